#include "shell/w_lock.h"
#include "hotel/behaviour.h"
#include "hotel/session.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/password_field.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/units.h"
#include "shell/w_main.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "shell/names.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

namespace {

// Navy: red 0, green 0, blue 128.
constexpr long kNavy = 128L * 65536L;

// The window's icon: a padlock.
QIcon lockIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(9, 3, 14, 18), 0, 180 * 16);
    painter.drawLine(QPointF(9, 12), QPointF(9, 15));
    painter.drawLine(QPointF(23, 12), QPointF(23, 15));
    painter.setPen(QPen(QColor(120, 80, 0), 1));
    painter.setBrush(QColor(230, 180, 40));
    painter.drawRoundedRect(QRectF(5, 14, 22, 16), 3, 3);
    painter.setBrush(QColor(60, 40, 0));
    painter.drawEllipse(QPointF(16, 21), 2.5, 2.5);
    return QIcon(picture);
}

} // namespace

w_lock::w_lock(QWidget *frame, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_lock), parent), m_frame(frame ? frame : static_cast<QWidget *>(w_main::instance()))
{
    setWindowTitle(QStringLiteral("系统已锁定"));
    // No control menu, no boxes: the title bar offers no way to close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(lockIcon());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(units::toPixelsX(1257), units::toPixelsY(284));

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    arial.setWeight(QFont::Normal);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));

    gb_1 = new QGroupBox(QStringLiteral("未知..."), this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->setFont(arial);
    gb_1->setPalette(navy);
    // The row under the title moves down by what the title's line needs beyond the 15 pixels
    // the design leaves above the row; the box grows by as much.
    const int below = qMax(0, ui::lineHeight(arial) - units::toPixelsY(60));
    gb_1->setGeometry(units::rect(0, 0, 951, 172).adjusted(0, 0, 0, below));
    st_2 = new QLabel(QStringLiteral("密码："), this);
    st_2->setObjectName(QStringLiteral("st_2"));
    st_2->setFont(arial);
    st_2->setPalette(navy);
    st_2->setGeometry(units::rect(55, 76, 178, 60).translated(0, below));
    sle_1 = new nvo_color_singlelineedit(this);
    sle_1->setObjectName(QStringLiteral("sle_1"));
    ui::makePasswordField(sle_1);
    sle_1->setTextColor(kNavy);
    sle_1->setGeometry(units::rect(242, 60, 677, 88).translated(0, below));
    cb_1 = new uo_commandbutton(QStringLiteral("确定"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    ui::setTypeSize(cb_1, 9);
    cb_1->place(969, 64, 251, 88);
    cb_1->move(cb_1->pos() + QPoint(0, below));
    cb_1->setDefault(true);
    cb_1->setCancel(true);
    setTabOrder(sle_1, cb_1);

    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &w_lock::showTitle);
    connect(cb_1, &QPushButton::clicked, this, &w_lock::unlock);
}

QString w_lock::lockTitle()
{
    const QDateTime now = pcNow();
    return QStringLiteral("系统已锁定 ") + QLocale::system().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + now.time().toString(QStringLiteral("HH:mm:ss"));
}

void w_lock::showTitle()
{
    setWindowTitle(lockTitle());
}

void w_lock::onOpen()
{
    if (m_frame) {
        // The frame stays hidden, in the always-on-top layer, while the screen is locked.
        m_frame->hide();
        m_frame->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    showTitle();
    gb_1->setTitle(QStringLiteral("【") + session::current().login_name + QStringLiteral("】"));
    sle_1->clear();
    sle_1->setFocus();
    cflags = false;
    m_timer.start();
}

void w_lock::keyPressEvent(QKeyEvent *event)
{
    // A key the controls left to the window brings the focus back to the password.
    event->accept();
    sle_1->setFocus();
}

void w_lock::unlock()
{
    // The password as typed, blanks included; the login stored its digest.
    if (text::passwordMatches(session::current().login_pwd, sle_1->text())) {
        cflags = true;
        closeLater();
        return;
    }
    sle_1->clear();
    sle_1->setFocus();
}

void w_lock::onClose()
{
    m_timer.stop();
    if (!cflags) {
        program::end();
        return;
    }
    if (!m_frame)
        return;
    m_frame->show();
    // Only exactly "0" leaves the top layer (a missing value counts as "0").
    if (behaviour::text(QStringLiteral("aontop")) == QLatin1String("0")) {
        // Out of the always-on-top layer, behind the other windows.
        m_frame->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        m_frame->show();
        m_frame->lower();
    }
}
