#include "shell/w_about.h"
#include "shell/names.h"

#include "platform/build_settings.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "uikit/type_size.h"
#include "uikit/w_renskin.h"
#include "uikit/uo_xpbutton.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

const QString w_about::kRightsNotice = QStringLiteral("本软件版权归以下公司所有，未经许可不得复制：");
const QString w_about::kSystemAboutCredit = QStringLiteral("酒店客房综合管理系统 版权所有\n");

statichyperlink::statichyperlink(QWidget *parent) : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette linkColour = palette();
    linkColour.setColor(QPalette::WindowText, linkColour.color(QPalette::Link));
    setPalette(linkColour);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
}

QString statichyperlink::resolvedUrl(const QString &url)
{
    const QString target = url.trimmed();
    if (target.isEmpty() || target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return target;
    if (target.contains(QLatin1Char('@')))
        return QStringLiteral("mailto:") + target;
    return QStringLiteral("http://") + target;
}

void statichyperlink::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        const QString target = resolvedUrl(m_url);
        if (!target.isEmpty())
            QDesktopServices::openUrl(QUrl(target));
    }
    QLabel::mouseReleaseEvent(event);
}

namespace {

// The product logo: a small house roof over the letter H.
QPixmap logoPicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    painter.setPen(QPen(QColor(0, 70, 150), 2));
    painter.setBrush(QColor(210, 40, 40));
    const QPointF roof[3] = {QPointF(w * 0.1, h * 0.45), QPointF(w * 0.5, h * 0.08), QPointF(w * 0.9, h * 0.45)};
    painter.drawPolygon(roof, 3);
    painter.setBrush(QColor(0, 90, 180));
    painter.drawRect(QRectF(w * 0.2, h * 0.45, w * 0.6, h * 0.47));
    QFont letter(QStringLiteral("Arial"));
    letter.setBold(true);
    letter.setPixelSize(qMax(6, int(h * 0.36)));
    painter.setFont(letter);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(w * 0.2, h * 0.45, w * 0.6, h * 0.47), Qt::AlignCenter, QStringLiteral("H"));
    return picture;
}

QLabel *staticText(QWidget *window, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, window);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QGroupBox *rule(QWidget *window, const char *name, const QRect &geometry)
{
    auto *box = new QGroupBox(window);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setEnabled(false);
    return box;
}

} // namespace

w_about::w_about(QWidget *parent) : ResponseWindow(names::w_about, parent)
{
    setWindowTitle(QStringLiteral("关于系统"));
    // A title bar without a control menu: it offers no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(units::toPixelsX(1961), units::toPixelsY(1240));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    arial.setWeight(QFont::Normal);
    setFont(arial);

    st_1 = staticText(this, "st_1", QString(), units::rect(23, 68, 1760, 88));
    QFont title(QStringLiteral("Arial"));
    title.setPointSize(10);
    title.setBold(true);
    st_1->setFont(title);
    st_2 = staticText(this, "st_2", QStringLiteral("版本：") + QLatin1Char(' ') + build::kVersion, units::rect(1179, 152, 475, 60));
    p_1 = new QLabel(this);
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->setGeometry(units::rect(1778, 40, 119, 104));
    p_1->setPixmap(logoPicture(p_1->size()));
    gb_2 = rule(this, "gb_2", units::rect(0, 212, 1911, 24));
    st_3 = staticText(this, "st_3", QString(), units::rect(146, 424, 1541, 60));
    QFont bold = arial;
    bold.setBold(true);
    st_3->setFont(bold);
    st_7 = staticText(this, "st_7", QStringLiteral("电子信箱："), units::rect(73, 596, 288, 60));
    shl_2 = new statichyperlink(this);
    shl_2->setObjectName(QStringLiteral("shl_2"));
    shl_2->setGeometry(units::rect(379, 596, 869, 60));
    st_6 = staticText(this, "st_6", QStringLiteral("联系方式："), units::rect(73, 668, 288, 60));
    st_12 = staticText(this, "st_12", QString(), units::rect(379, 668, 1097, 60));
    st_13 = staticText(this, "st_13", QStringLiteral("通信地址："), units::rect(73, 740, 288, 60));
    st_14 = staticText(this, "st_14", QString(), units::rect(379, 740, 1376, 60));
    st_4 = staticText(this, "st_4", QStringLiteral("公司网址："), units::rect(73, 812, 297, 60));
    shl_1 = new statichyperlink(this);
    shl_1->setObjectName(QStringLiteral("shl_1"));
    shl_1->setGeometry(units::rect(384, 812, 901, 60));
    gb_1 = rule(this, "gb_1", units::rect(0, 856, 1911, 36));

    cb_1 = new uo_xpbutton(QStringLiteral("确定(&Y)"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setGeometry(units::rect(1541, 940, 352, 88));
    cb_3 = new uo_xpbutton(QStringLiteral("系统(&S)"), this);
    cb_3->setObjectName(QStringLiteral("cb_3"));
    cb_3->setGeometry(units::rect(1536, 1064, 352, 88));
    cb_3->setVisible(false);
    ui::setTypeSize({cb_1, cb_3}, 9);
    setTabOrder(cb_1, cb_3);

    ole_1 = new ole_skin(this);
    ole_1->setVisible(false);

    connect(cb_1, &uo_xpbutton::clicked, this, [this] {
        m_confirmed = true;
        closeLater();
    });
    connect(cb_3, &uo_xpbutton::clicked, this, &w_about::systemAbout);
    // Esc does what 确定 does.
    setEscapeButton(cb_1);
}

void w_about::onOpen()
{
    const ApplicationState &g = tavrinel();
    st_3->setText(kRightsNotice + g.g_company);
    st_12->setText(QStringLiteral("电话:") + g.g_phone);
    shl_2->setText(g.g_email);
    shl_2->setUrl(g.g_email);
    shl_1->setText(g.g_www);
    shl_1->setUrl(g.g_www);
    st_14->setText(g.g_add);
    const QString t_ver = g.g_ver == 1 ? QStringLiteral("标准版") : QStringLiteral("星级版");
    QString mode;
    if (g.g_con == 1)
        mode = QStringLiteral("单机");
    else if (g.g_lsd == 1)
        mode = QStringLiteral("网络连锁");
    else
        mode = QStringLiteral("网络");
    st_1->setText(g.g_xyname + mode + t_ver);
}

bool w_about::onCloseQuery()
{
    return m_confirmed;
}

// The system's standard about box; the window stays open.
void w_about::systemAbout()
{
    const QString application = tavrinel().hotel_name + QStringLiteral("管理系统") + QLatin1Char(' ') + build::kVersion;
    msg::messageBox(QStringLiteral("关于 ") + application, application + QLatin1Char('\n') + kSystemAboutCredit);
}
