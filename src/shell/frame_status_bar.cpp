/*
 * Shows two rows of labels and paints the etched lines around them. Setters store a value or label
 * text and finish in place(), which lays the labels out again because their widths follow their
 * texts. Positions arrive in layout units through applyObjects() and are converted to pixels where
 * they are used, by place() for the labels and by paintEvent() for the lines.
 */
#include "shell/frame_status_bar.h"

#include "platform/controls.h"
#include "platform/units.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Both arrays start on Monday, to match dayOfWeek() - 1 in weekname().
const char *const kChineseDays[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期天"};
const char *const kEnglishDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Row geometry, layout units.
constexpr int kRow1 = 12;
constexpr int kRow2 = 92;
constexpr int kRowHeight = 64;

} // namespace

frame_status_bar::frame_status_bar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("dw_frame_status_bar"));
    setAutoFillBackground(true);
    m_user = label(QStringLiteral("user"));
    m_dateLabel = label(QStringLiteral("t_sys_date"), QStringLiteral("取服务器时间："));
    m_sysDateText = label(QStringLiteral("sys_date"));
    m_day = label(QStringLiteral("day"));
    m_weekname = label(QStringLiteral("weekname"));
    m_mess = label(QStringLiteral("st_mess"));
    m_unitname = label(QStringLiteral("st_unitname"));
    m_user->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    // Has to come after the labels are created: it runs refreshDate() and place(), which use all
    // of them.
    setDataObject(QStringLiteral("d_cm_status_bar"));
    resize(width(), units::toPixelsY(kDesignHeight));
}

// The bar owns the label as its parent. The object name is the key for setText() and text(), and
// the value doubleClicked() reports.
QLabel *frame_status_bar::label(const QString &name, const QString &text)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(name);
    // Double-clicks are the bar's: it tells which field was hit.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

void frame_status_bar::setDataObject(const QString &dataObject)
{
    m_dataObject = dataObject;
    refreshDate();
}

void frame_status_bar::setUser(const QString &user)
{
    m_user->setText(user);
    place();
}

QString frame_status_bar::user() const
{
    return m_user->text();
}

void frame_status_bar::setSysDate(const QDateTime &sysDate)
{
    m_sysDate = sysDate;
    refreshDate();
}

QString frame_status_bar::day() const
{
    if (!m_sysDate.isValid())
        return {};
    // The fifth of March reads 3月5日 after the year in the Chinese layout and 03-05 in the other.
    return m_sysDate.date().toString(isChinese() ? QStringLiteral("yyyy年M月d日") : QStringLiteral("yyyy-MM-dd"));
}

QString frame_status_bar::weekname() const
{
    if (!m_sysDate.isValid())
        return {};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, giving 0 to 6. An invalid date would
    // give 0 and index -1, which the check above prevents.
    const int index = m_sysDate.date().dayOfWeek() - 1;
    return QString::fromUtf8(isChinese() ? kChineseDays[index] : kEnglishDays[index]);
}

bool frame_status_bar::weekendColour() const
{
    return m_sysDate.isValid() && m_sysDate.date().dayOfWeek() >= 6;
}

// Rebuilds the texts that depend on the date or on the layout's language, so both setSysDate() and
// setDataObject() end here. An invalid date empties them.
void frame_status_bar::refreshDate()
{
    m_sysDateText->setText(m_sysDate.isValid() ? m_sysDate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString());
    m_day->setText(day());
    m_weekname->setText(weekname());
    m_weekname->setStyleSheet(weekendColour() ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: rgb(0, 0, 0);"));
    place();
}

// An unknown name is ignored. Text set this way on sys_date, day or weekname lasts only until the
// next refreshDate().
void frame_status_bar::setText(const QString &object, const QString &text)
{
    if (auto *l = findChild<QLabel *>(object, Qt::FindDirectChildrenOnly)) {
        l->setText(text);
        place();
    }
}

QString frame_status_bar::text(const QString &object) const
{
    const auto *l = findChild<QLabel *>(object, Qt::FindDirectChildrenOnly);
    return l ? l->text() : QString();
}

// place() moves the labels, but the lines exist only as painting, so update() is needed to redraw
// them.
void frame_status_bar::applyObjects(const frame_layout::StatusObjects &objects)
{
    m_objects = objects;
    place();
    update();
}

void frame_status_bar::place()
{
    // Row 1 from the left: hotel, server time, date and weekday; the telephone line at the right.
    // A row is as high as the design's, or as a line of the labels' font where that is higher.
    const int rowHeight = qMax(units::toPixelsY(kRowHeight), ui::lineHeight(m_user->font()));
    int x = units::toPixelsX(m_line1X1.value_or(0) + 44);
    for (QLabel *l : {m_user, m_dateLabel, m_sysDateText, m_day, m_weekname}) {
        l->adjustSize();
        l->setGeometry(x, units::toPixelsY(kRow1), l->width(), rowHeight);
        // The time follows its caption without a gap; other fields are 16 pixels apart. A 50 pixel
        // field at x = 10 puts the next one at 76.
        x += l->width() + (l == m_dateLabel ? 0 : 16);
    }
    m_unitname->adjustSize();
    // Until a layout has been applied line2X2 is 0, and the bar's own width serves as the right
    // edge.
    const int right = m_objects.line2X2 > 0 ? units::toPixelsX(m_objects.line2X2) : width();
    // Right-aligned, but never over the fields on the left. With right = 800 and a width of 120 it
    // starts at 672; if those fields reach 700, it starts at 700.
    m_unitname->setGeometry(std::max(x, right - m_unitname->width() - 8), units::toPixelsY(kRow1), m_unitname->width(),
                            rowHeight);
    // Row 2: the greeting across the bar.
    const int messWidth = m_objects.stMessWidth > 0 ? units::toPixelsX(m_objects.stMessWidth) : width();
    // A frame 200 units wide gives stMessWidth = 200 - 44 - 184 = -28, and the greeting then takes
    // the whole bar width instead.
    m_mess->setGeometry(units::toPixelsX(m_line1X1.value_or(0) + 44), units::toPixelsY(kRow2), std::max(0, messWidth),
                        rowHeight);
}

void frame_status_bar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    place();
}

void frame_status_bar::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const int x1 = units::toPixelsX(m_line1X1.value_or(0));
    // Draws a dark line and a light one beside it, one pixel lower for a horizontal line and one
    // pixel to the right for a vertical line.
    auto etched = [&](int ax, int ay, int bx, int by) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(ax, ay, bx, by);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(ax + (ax == bx ? 1 : 0), ay + (ay == by ? 1 : 0), bx + (ax == bx ? 1 : 0), by + (ay == by ? 1 : 0));
    };
    // An end of 0 means that no full layout has been applied, so the line is left out; the other
    // two are tested likewise.
    if (m_objects.line1X2 > 0)
        etched(x1, 0, units::toPixelsX(m_objects.line1X2) - 1, 0);
    if (m_objects.line2X2 > 0) {
        const int y = units::toPixelsY(kRow2) - 2;
        etched(x1, y, units::toPixelsX(m_objects.line2X2), y);
    }
    if (m_objects.line3X1 > 0) {
        const int x = units::toPixelsX(m_objects.line3X1) - 2;
        etched(x, 0, units::toPixelsX(m_objects.line3X2) - 2, height());
    }
}

void frame_status_bar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QString column;
    const QPoint at = event->position().toPoint();
    for (const QLabel *l : {m_user, m_sysDateText, m_day, m_weekname, m_mess, m_unitname, m_dateLabel}) {
        // Label geometry and the event position are both in the bar's coordinates. No hit leaves
        // column empty, and the signal is still sent.
        if (l->geometry().contains(at)) {
            column = l->objectName();
            break;
        }
    }
    emit doubleClicked(column);
    QFrame::mouseDoubleClickEvent(event);
}
