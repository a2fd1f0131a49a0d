/*
 * Asks at start-up whether the time is right and sets the PC clock when the user enters another
 * one. onOpen fills the fields and remembers what they show; changeTime compares against that, so
 * an untouched window only confirms. An edited date and time go through uo_settime, which turns
 * local time into a UTC record and hands it to the current clock setter. The outcome leaves the
 * window both as flag and as the return value 1.
 */
#include "app/w_settime.h"

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "app/names.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

int uo_settime::of_settime(const QDateTime &ad_time) const
{
    // An invalid date-time and a refusal by the clock setter both come out as -1, so the caller
    // cannot tell them apart.
    const auto lstr_stru = of_systemtime(ad_time, QTimeZone::systemTimeZone());
    if (!lstr_stru)
        return -1;
    return clock_setter::current().setSystemTime(*lstr_stru) ? 1 : -1;
}

std::optional<str_systemtime> uo_settime::of_systemtime(const QDateTime &ad_time, const QTimeZone &zone)
{
    if (!ad_time.isValid() || !zone.isValid())
        return std::nullopt;
    const QTime entered = ad_time.time();
    // Only the date and time digits of ad_time count; its own time zone is ignored and fractions
    // of a second are dropped. In a zone 8 hours ahead of UTC, 10:30:15.500 becomes 02:30:15.
    const QDateTime utc = QDateTime(ad_time.date(), QTime(entered.hour(), entered.minute(), entered.second()), zone).toUTC();
    if (!utc.isValid())
        return std::nullopt;
    str_systemtime record;
    // The date fields have to come from utc, since the day can change: 07:30 on 1 May in a zone 8
    // hours ahead is 23:30 on 30 April.
    record.iyear = quint16(utc.date().year());
    record.imonth = quint16(utc.date().month());
    // Qt counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0 and the added 1
    // makes Sunday 1, Monday 2 and Saturday 7.
    record.idayofweek = quint16(utc.date().dayOfWeek() % 7 + 1);
    record.iday = quint16(utc.date().day());
    record.ihour = quint16(utc.time().hour());
    record.iminute = quint16(utc.time().minute());
    record.isecond = quint16(utc.time().second());
    record.imilliseconds = 1;
    return record;
}

namespace {

// The decoration of p_1: a small clock face.
QPixmap clockPicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 4 pixels leave room for the pen around the circle. A picture of 60 by 44 gives a side of
    // 40, with the face starting at x 10 and y 2.
    const int side = qMin(size.width(), size.height()) - 4;
    const QRectF face((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    painter.setPen(QPen(Qt::darkGray, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(face);
    const QPointF centre = face.center();
    painter.setPen(QPen(Qt::black, 2));
    // The long hand points straight up and the short one to the right, so the face shows three
    // o'clock.
    painter.drawLine(centre, centre + QPointF(0, -side * 0.35));
    painter.drawLine(centre, centre + QPointF(side * 0.25, 0));
    return picture;
}

} // namespace

w_settime::w_settime(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_settime), parent)
{
    setWindowTitle(QStringLiteral("时间正确吗？"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The design's outer size less its title bar.
    setFixedSize(units::toPixelsX(1742), units::toPixelsY(640));

    QFont textFont = font();
    textFont.setPointSize(9);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(9);

    // The box is a sibling of the controls it frames, not their parent. It is created first so
    // that it lies beneath them, and moving or resizing it does not carry them along.
    gb_1 = new QGroupBox(QStringLiteral("询问"), this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->setFont(textFont);
    gb_1->setGeometry(units::rect(251, 40, 1390, 416));
    p_1 = new QLabel(this);
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->setGeometry(units::rect(37, 40, 187, 152));
    // The picture is drawn in the label's size, so the geometry has to be set before.
    p_1->setPixmap(clockPicture(p_1->size()));
    p_1->setEnabled(false);
    st_1 = new QLabel(QStringLiteral("现在时间是"), this);
    st_1->setObjectName(QStringLiteral("st_1"));
    st_1->setFont(labelFont);
    st_1->setGeometry(units::rect(311, 140, 283, 60));
    uo_1 = new uo_comctl_datetime(this);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->setFont(textFont);
    uo_1->setGeometry(units::rect(594, 128, 498, 80));
    em_1 = new nvo_color_editmask(this);
    em_1->setObjectName(QStringLiteral("em_1"));
    ui::setTypeSize(em_1, 9);
    em_1->setMask(nvo_color_editmask::MaskType::Time, QStringLiteral("hh:mm:ss"));
    em_1->setSpin(true);
    em_1->setGeometry(units::rect(1102, 128, 366, 80));
    st_2 = new QLabel(QStringLiteral("吗？"), this);
    st_2->setObjectName(QStringLiteral("st_2"));
    st_2->setFont(labelFont);
    st_2->setGeometry(units::rect(1490, 140, 105, 60));
    st_3 = new QLabel(QStringLiteral("        系统时间不对有可能会造成系统出现严重错误。如果系统时间错误，请重新输入一个正确的日期和时间，"
                                     "然后单击“更改时间”按钮。"),
                      this);
    st_3->setObjectName(QStringLiteral("st_3"));
    st_3->setFont(labelFont);
    st_3->setWordWrap(true);
    st_3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    st_3->setGeometry(units::rect(288, 248, 1317, 176));
    QPalette blue = st_3->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    st_3->setPalette(blue);

    cb_1 = new uo_commandbutton(QStringLiteral("更改时间(&S)"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->place(251, 492, 375, 88);
    cb_2 = new uo_commandbutton(QStringLiteral("是的(&Y)"), this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->place(864, 492, 375, 88);
    cb_3 = new uo_commandbutton(QStringLiteral("退出(&N)"), this);
    cb_3->setObjectName(QStringLiteral("cb_3"));
    // 1266 + 375 is 1641, the right edge of the box (251 + 1390); makeRoomForTexts keeps the two
    // in line.
    cb_3->place(1266, 492, 375, 88);
    cb_3->setCancel(true);
    ui::setTypeSize({cb_1, cb_2, cb_3}, 9);
    // Has to come after the fonts, texts and positions are set, because it measures the first two
    // and shifts the last.
    makeRoomForTexts();

    setTabOrder(em_1, uo_1);
    setTabOrder(uo_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);

    cb_1->setDefault(true);  // Enter

    connect(cb_1, &QPushButton::clicked, this, &w_settime::changeTime);
    connect(cb_2, &QPushButton::clicked, this, &w_settime::confirm);
    connect(cb_3, &QPushButton::clicked, this, [this] {
        flag = false;
        closeLater();
    });
}

// The design's sizes hold a 9-point font 12 pixels high. Where the picker's long date needs
// more, the picker grows, and the time, "吗？", the box, the window and the buttons under the
// box's right edge follow; where the hint needs more lines, the box and the window grow
// downwards and the buttons move down.
void w_settime::makeRoomForTexts()
{
    const QSize picker = uo_1->sizeHint();
    const int wider = qMax(0, picker.width() - uo_1->width());
    const int higher = qMax(0, picker.height() - uo_1->height());
    // The extra height is split above and below so that the picker stays level with its
    // neighbours. For 7 pixels the top moves up 3 and the bottom down 4, which also covers odd
    // numbers.
    uo_1->setGeometry(uo_1->geometry().adjusted(0, -higher / 2, wider, higher - higher / 2));
    for (QWidget *right : std::initializer_list<QWidget *>{em_1, st_2, cb_2, cb_3})
        right->move(right->x() + wider, right->y());
    // The hint is widened before its height is measured, since a wider label may wrap into fewer
    // lines. qMax keeps each growth at 0 or more, so nothing shrinks below the design.
    st_3->resize(st_3->width() + wider, st_3->height());
    const int taller = qMax(0, st_3->heightForWidth(st_3->width()) - st_3->height());
    st_3->resize(st_3->width(), st_3->height() + taller);
    gb_1->resize(gb_1->width() + wider, gb_1->height() + taller);
    for (QWidget *button : std::initializer_list<QWidget *>{cb_1, cb_2, cb_3})
        button->move(button->x(), button->y() + taller);
    setFixedSize(width() + wider, height() + taller);
}

// The PC's date (as the picker was created) with the server's time.
void w_settime::onOpen()
{
    em_1->setText(f_getdate().time().toString(QStringLiteral("HH:mm:ss")));
    em_1->setFocus();
    // Both values are read back from the controls, not taken from the source, so that changeTime
    // compares texts of the same format.
    m_shownDate = f_getdata(uo_1);
    m_shownTime = em_1->text();
}

void w_settime::confirm()
{
    // flag is set before the window closes, so it holds the answer by then. It starts as false,
    // and a window closed by its title bar leaves it so.
    flag = true;
    closeWithReturn(1);
}

// Enter runs this button too: with the date and the time as shown there is nothing to set, and
// the time counts as confirmed.
void w_settime::changeTime()
{
    // The texts are compared, not the act of editing: a value changed and then put back counts as
    // unchanged.
    if (f_getdata(uo_1) == m_shownDate && em_1->text() == m_shownTime) {
        confirm();
        return;
    }
    const QDate date = QDate::fromString(f_getdata(uo_1), QStringLiteral("yyyy-MM-dd"));
    const QTime time = em_1->time();
    // If either part does not parse, an invalid date-time is passed on. of_settime answers it with
    // -1, so bad input and a refused change share the message below, and the window stays open for
    // another try.
    const QDateTime ld_time = date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
    const uo_settime luo_settime;
    if (luo_settime.of_settime(ld_time) == 1) {
        msg::messageBox(QStringLiteral("确认"), QStringLiteral("设置时间成功！"));
        flag = true;
        closeWithReturn(1);
        return;
    }
    msg::messageBox(QStringLiteral("错误"), QStringLiteral("时间设置失败，请检查格式是否正确，应该是yyyy/mm/dd hh:mm:ss"),
                    msg::Icon::StopSign);
}
