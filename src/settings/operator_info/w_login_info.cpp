#include "settings/operator_info/w_login_info.h"
#include "hotel/session.h"
#include "hotel/shift_account.h"

#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/w_renskin.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "settings/operator_info/names.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Colours as long values (blue * 65536 + green * 256 + red).
constexpr long kFieldBack = 240L * 65536L + 251L * 256L + 255L;  // RGB(255, 251, 240)
constexpr long kRed = 255L;

// The boxes in screen order, four to a row: number, text, the flag shown (0: an account flag).
struct BoxRow {
    int box;
    const char *text;
    int flag;
};
const BoxRow kBoxes[] = {
    {1, "禁止登陆     （前台操作员）", 0}, {11, "锁定账号", 0}, {15, "修改房态", 10}, {16, "消费收银", 15},
    {17, "前台接待", 17}, {2, "前台收银", 1}, {3, "查询处理", 2}, {4, "经理查询", 3},
    {5, "系统设置", 4}, {6, "后台维护", 5}, {7, "操作员管理", 6}, {13, "财务管理", 12},
    {12, "客房管理", 11}, {18, "夜审", 18}, {10, "修改房价", 9}, {14, "取消入住", 13},
    {8, "人事工资", 7}, {9, "VIP客户管理", 8},
};

// Boxes 1 to 14 only show; 15 to 18 toggle on a click, and nothing reads them back.
constexpr int kLastFixedBox = 14;

} // namespace

w_login_info::w_login_info(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_login_info), parent)
{
    setWindowTitle(QStringLiteral("终端信息"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    tab_1 = new QTabWidget(this);
    tab_1->setObjectName(QStringLiteral("tab_1"));
    tab_1->setFocusPolicy(Qt::NoFocus);

    auto label = [this](QLabel *&st, const char *name, const char *caption) {
        st = new QLabel(QString::fromUtf8(caption), this);
        st->setObjectName(QString::fromLatin1(name));
        return st;
    };
    auto field = [this](nvo_color_singlelineedit *&sle, const char *name) {
        sle = new nvo_color_singlelineedit(this);
        sle->setObjectName(QString::fromLatin1(name));
        sle->setDisplayOnly(true);
        sle->setBackColor(kFieldBack);
        return sle;
    };
    auto plainField = [this](QLineEdit *&sle, const char *name) {
        sle = new QLineEdit(this);
        sle->setObjectName(QString::fromLatin1(name));
        QPalette back = sle->palette();
        back.setColor(QPalette::Base, QColor(255, 251, 240));
        sle->setPalette(back);
        return sle;
    };

    auto *grid = new QGridLayout;
    auto pair = [grid](int row, int column, QLabel *st, QWidget *sle) {
        grid->addWidget(st, row, column * 2);
        grid->addWidget(sle, row, column * 2 + 1);
    };
    pair(0, 0, label(st_1, "st_1", "酒店名"), field(sle_1, "sle_1"));
    pair(0, 1, label(st_16, "st_16", "总台终端"), plainField(sle_zd, "sle_zd"));
    pair(1, 0, label(st_2, "st_2", "前台值班员"), field(sle_2, "sle_2"));
    pair(1, 1, label(st_10, "st_10", "接班时间"), field(sle_3, "sle_3"));
    pair(2, 0, label(st_12, "st_12", "接班预付款"), field(sle_4, "sle_4"));
    pair(2, 1, label(st_13, "st_13", "接班营业款"), field(sle_5, "sle_5"));
    pair(3, 0, label(st_14, "st_14", "期内预付款"), field(sle_6, "sle_6"));
    pair(3, 1, label(st_7, "st_7", "期内营业额"), field(sle_7, "sle_7"));
    pair(4, 0, label(st_11, "st_11", "在手预付款"), field(sle_8, "sle_8"));
    pair(4, 1, label(st_6, "st_6", "在手营业款"), field(sle_9, "sle_9"));
    pair(5, 0, label(st_15, "st_15", "已缴金额"), field(sle_10, "sle_10"));
    pair(5, 1, label(st_5, "st_5", "已放金额"), field(sle_14, "sle_14"));
    pair(6, 0, label(st_8, "st_8", "冲帐金额"), plainField(sle_15, "sle_15"));
    pair(6, 1, label(st_9, "st_9", "在手总款额"), field(sle_11, "sle_11"));
    gb_3 = new QGroupBox(this);
    gb_3->setObjectName(QStringLiteral("gb_3"));
    gb_3->setFixedHeight(units::toPixelsY(12));
    grid->addWidget(gb_3, 7, 0, 1, 4);
    pair(8, 0, label(st_4, "st_4", "当前操作人员"), field(sle_12, "sle_12"));
    grid->addWidget(label(st_3, "st_3", "登陆时间"), 9, 0);
    grid->addWidget(field(sle_13, "sle_13"), 9, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    sle_15->setReadOnly(true);
    sle_11->setTextColor(kRed);
    QFont bold = sle_11->font();
    bold.setBold(true);
    sle_11->setFont(bold);

    gb_2 = new QGroupBox(this);
    gb_2->setObjectName(QStringLiteral("gb_2"));
    auto *boxGrid = new QGridLayout(gb_2);
    int index = 0;
    for (const BoxRow &row : kBoxes) {
        auto *box = new QCheckBox(QString::fromUtf8(row.text), gb_2);
        box->setObjectName(QStringLiteral("cbx_%1").arg(row.box));
        if (row.flag == 0) {
            QPalette blue = box->palette();
            blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
            box->setPalette(blue);
        }
        if (row.box <= kLastFixedBox) {
            box->setFocusPolicy(Qt::NoFocus);
            box->installEventFilter(this);
        }
        boxGrid->addWidget(box, index / 4, index % 4);
        m_boxes.insert(row.box, box);
        ++index;
    }

    cb_1 = new uo_commandbutton(QStringLiteral("关闭(&X)"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setCancel(true);
    cb_1->setFixedSize(cb_1->sizeHint().expandedTo(QSize(units::toPixelsX(370), units::toPixelsY(100))));
    cb_2 = new QPushButton(QString(), this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_3 = new QPushButton(QString(), this);
    cb_3->setObjectName(QStringLiteral("cb_3"));
    ole_1 = new ole_skin(this);
    ole_1->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cb_1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(gb_2);
    layout->addLayout(buttons);
    resize(units::toPixelsX(1728), units::toPixelsY(1640));
    tab_1->lower();

    connect(cb_1, &QPushButton::clicked, this, [this] { closeLater(); });
    connect(cb_2, &QPushButton::clicked, this, &w_login_info::shiftStep);
    connect(cb_3, &QPushButton::clicked, this, &w_login_info::rightsStep);
}

void w_login_info::resizeEvent(QResizeEvent *event)
{
    // The empty tab control is the background panel behind everything.
    tab_1->setGeometry(rect());
    ResponseWindow::resizeEvent(event);
}

bool w_login_info::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (qobject_cast<QCheckBox *>(watched))
            return true;
        break;
    default:
        break;
    }
    return ResponseWindow::eventFilter(watched, event);
}

void w_login_info::onOpen()
{
    skin_loading::loadShort(this, ole_1);
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{sle_1, sle_2, sle_zd, sle_3, sle_4, sle_5, sle_6, sle_7,
                                                              sle_8, sle_9, sle_10, sle_11, sle_12, sle_13, sle_14, sle_15})
        edit->setText(QString());
    cb_2->hide();
    cb_3->hide();
    cb_2->click();
    cb_3->click();
}

void w_login_info::shiftStep()
{
    const Session &g = session::current();
    if (g.g_zd.isEmpty())
        return;
    sle_1->setText(tavrinel().hotel_name);
    sle_zd->setText(g.g_zd);
    sle_2->setText(g.login_front_name);
    sle_3->setText(g.login_front_time.toString(kTimeFormat));

    Transaction &sqlca = db::sqlca();
    // No row (or a failed read) leaves the four fields empty and counts every sum as 0.
    const shift_account::Figures money = shift_account::read(sqlca, g.g_zd);
    if (money.found) {
        sle_4->setText(money.carriedDeposits.toPlain());
        sle_5->setText(money.carriedTakings.toPlain());
        sle_6->setText(money.periodDeposits.toPlain());
        sle_7->setText(money.periodTakings.toPlain());
    }
    sle_10->setText((money.upTakings + money.upDeposits).toPlain());
    sle_14->setText((money.downTakings + money.downDeposits).toPlain());
    sle_8->setText(money.depositsInHand().toPlain());
    sle_9->setText(money.takingsInHand().toPlain());

    // The corrections of this terminal from the shift start to now, both ends included.
    const Money corrections = shift_account::corrections(sqlca, g.g_zd, g.login_front_time, f_getdate(),
                                                         shift_account::Bounds::Inclusive);
    sle_15->setText(corrections.toPlain());
    sle_11->setText((money.depositsInHand() + money.takingsInHand() + corrections).toPlain());
}

void w_login_info::rightsStep()
{
    const Session &g = session::current();
    Transaction &sqlca = db::sqlca();
    bool barred = false;
    bool locked = false;
    QString level;
    if (const auto row = sqlca.selectOne(
            QStringLiteral("SELECT 禁止登录, 锁定, 等级名称 FROM 操作员工表 WHERE 姓名 = ? AND 等级名称 = ?"),
            {g.login_name, g.login_type})) {
        barred = row->integer(QStringLiteral("禁止登录")) != 0;
        locked = row->integer(QStringLiteral("锁定")) != 0;
        level = row->text(QStringLiteral("等级名称"));
    }
    level = text::trimSpaces(level);

    QStringList columns;
    for (int flag = 1; flag <= 18; ++flag)
        columns << QStringLiteral("权限位%1").arg(flag);
    const auto rights = sqlca.selectOne(
        QStringLiteral("SELECT %1 FROM 权限等级表 WHERE 等级名称 = ?").arg(columns.join(QStringLiteral(", "))), {level});
    if (sqlca.sqlcode != 0 || !rights) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("权限等级〖") + level + QStringLiteral("〗从数据库中数取失败！"));
        return;
    }

    m_boxes.value(1)->setChecked(barred);
    m_boxes.value(11)->setChecked(locked);
    sle_12->setText(g.login_name);
    sle_13->setText(g.login_time.toString(kTimeFormat));
    for (const BoxRow &row : kBoxes) {
        if (row.flag > 0)
            m_boxes.value(row.box)->setChecked(rights->integer(QStringLiteral("权限位%1").arg(row.flag)) != 0);
    }
}
