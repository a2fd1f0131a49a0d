#include "platform/program_style.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace ui {
namespace {

QString &baseName()
{
    static QString name;
    return name;
}

// The classic desktop style's group box: the frame line runs through the title's middle behind
// a gap for it. The title stands with its ink at the box's top (a face whose line is taller than
// its characters would otherwise push them down over the first row) and gets the room it is
// written in.
class BoxStyle final : public QProxyStyle {
public:
    BoxStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box || box->text.isEmpty())
            return rect;
        const QFont font = widget ? widget->font() : QApplication::font();
        const QRect label = titleRoom(subControlRectOf(option, SC_GroupBoxLabel, widget), *box);
        const auto [inkTop, inkBottom] = inkRows(font, label.size(), box->text);
        if (sub == SC_GroupBoxLabel)
            return label.translated(0, -inkTop);
        if (sub == SC_GroupBoxFrame && !(box->features & QStyleOptionFrame::Flat))
            rect.setTop(qMax(0, label.top() + (inkBottom - inkTop) / 2));
        return rect;
    }

private:
    QRect subControlRectOf(const QStyleOptionComplex *option, SubControl sub, const QWidget *widget) const
    {
        return QProxyStyle::subControlRect(CC_GroupBox, option, sub, widget);
    }

    // The first and last rows of `size` where `text`, written as the box writes its title,
    // shows ink (a stroke's faint edge aside): a face whose line is taller than its characters
    // writes them lower than its line's top, by an amount no metric of the font tells exactly.
    static std::pair<int, int> inkRows(const QFont &font, QSize size, const QString &text)
    {
        static QHash<QString, std::pair<int, int>> measured;
        // In the screen's pixels: an image alone would take another resolution.
        QFont inPixels(font);
        inPixels.setPixelSize(QFontInfo(font).pixelSize());
        const QString key = inPixels.key() + QLatin1Char('|') + QString::number(size.height()) + QLatin1Char('|') + text;
        if (const auto found = measured.constFind(key); found != measured.constEnd())
            return *found;
        QImage image(qMax(1, size.width()), qMax(1, size.height()), QImage::Format_Grayscale8);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(inPixels);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
        }
        std::pair<int, int> rows{0, image.height() - 1};
        bool any = false;
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            if (std::any_of(line, line + image.width(), [](uchar grey) { return grey <= 255 - kVisibleInk; })) {
                rows = {any ? rows.first : y, y};
                any = true;
            }
        }
        measured.insert(key, rows);
        return rows;
    }
    static constexpr int kVisibleInk = 48;

    // The platform sizes a title by the ink of its characters, so one ending in a full-width
    // bracket would lose it: the title gets the room it is written in.
    static QRect titleRoom(QRect rect, const QStyleOptionGroupBox &box)
    {
        const QSize needed =
            box.fontMetrics.boundingRect(rect, Qt::AlignLeft | Qt::TextSingleLine | Qt::TextShowMnemonic, box.text).size();
        const int more = needed.width() - rect.width();
        if (more > 0) {
            if (box.textAlignment & Qt::AlignRight)
                rect.setLeft(rect.left() - more);
            else if (box.textAlignment & Qt::AlignHCenter)
                rect.adjust(-more / 2, 0, more - more / 2, 0);
            else
                rect.setRight(rect.right() + more);
        }
        if (needed.height() > rect.height())
            rect.setHeight(needed.height());
        return rect;
    }
};

// Group boxes by BoxStyle, everything else by the platform's style.
class ProgramStyle final : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle *platform) : QProxyStyle(platform), m_boxes(new BoxStyle)
    {
        m_boxes->setParent(this);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (control == CC_GroupBox)
            m_boxes->drawComplexControl(control, option, painter, widget);
        else
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        if (control == CC_GroupBox)
            return m_boxes->subControlRect(control, option, sub, widget);
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override
    {
        if (type == CT_GroupBox)
            return m_boxes->sizeFromContents(type, option, size, widget);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const override
    {
        if (hint == SH_GroupBox_TextLabelVerticalAlignment || hint == SH_GroupBox_TextLabelColor)
            return m_boxes->styleHint(hint, option, widget, data);
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    QStyle *m_boxes;
};

} // namespace

void useProgramStyle()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;  // no windows without widgets
    baseName() = QApplication::style()->name();
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(baseName())));
}

QString platformStyleName()
{
    return baseName().isEmpty() ? QApplication::style()->name() : baseName();
}

} // namespace ui
