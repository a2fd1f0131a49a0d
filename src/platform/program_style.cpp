#include "platform/program_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace ui {
namespace {

QString &baseName()
{
    static QString name;
    return name;
}

// Group boxes are drawn by the classic desktop style, whose frame line runs through the title's
// middle behind a gap for the title; everything else by the platform's.
class ProgramStyle final : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle *platform) : QProxyStyle(platform), m_boxes(QStyleFactory::create(QStringLiteral("Windows")))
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
        if (control != CC_GroupBox)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        QRect rect = m_boxes->subControlRect(control, option, sub, widget);
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (sub != SC_GroupBoxLabel || !box || box->text.isEmpty())
            return rect;
        const QSize needed =
            option->fontMetrics.boundingRect(rect, Qt::AlignLeft | Qt::TextSingleLine | Qt::TextShowMnemonic, box->text).size();
        const int more = needed.width() - rect.width();
        if (more > 0) {
            if (box->textAlignment & Qt::AlignRight)
                rect.setLeft(rect.left() - more);
            else if (box->textAlignment & Qt::AlignHCenter)
                rect.adjust(-more / 2, 0, more - more / 2, 0);
            else
                rect.setRight(rect.right() + more);
        }
        if (needed.height() > rect.height())
            rect.setHeight(needed.height());
        return rect;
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
