/*
 * Shows the rights of one level at a time as check boxes and lets the user change, add or delete
 * levels. Selecting a list row puts its name in m_schoosed, reads its flags and, if that succeeds,
 * fills the boxes and puts the same name in m_flagsLevel. Storing requires the two names to match,
 * so ticks never go to a level they were not read for. Adding swaps the list and boxes for a name
 * field, and both ways out of it end in cb_8_clicked, which reloads through onOpen. The database
 * work is done by the rights and session functions, whose results are handled here.
 */
#include "settings/operators/w_manager_power.h"

#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/operators/names.h"
#include "settings/operators/rights_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_imflatbutton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

// Text, column (0 left, 1 right) and row (1 to 9) of each box, box N for flag N.
struct BoxPlace {
    const char *text;
    int column;
    int row;
};
// The index, not the position on screen, ties a text to its flag: entry 16 is flag 17 and stands
// top left, while flag 1 stands top right. Moving an entry would put its text on another stored
// flag.
constexpr BoxPlace kBoxes[session::kRightFlags] = {
    {"前台收银(01)", 1, 1},   {"查询处理((02)", 0, 2}, {"经理查询(03)", 0, 3},    {"系统设置(04)", 0, 4},
    {"后台维护(05)", 0, 5},   {"操作员管理(06)", 0, 6}, {"人事工资(07)", 0, 7},    {"VIP客户管理(08)", 0, 8},
    {"修改房价(09)", 1, 2},   {"修改房态(10)", 1, 3},   {"客房管理(11)", 1, 4},    {"财务管理(12)", 1, 5},
    {"取消入住(13)", 1, 6},   {"库存管理(14)", 1, 7},   {"消费收银(15)", 0, 9},    {"商务中心(16)", 1, 9},
    {"前台接待", 0, 1},       {"夜审", 1, 8},
};

const QColor kCheckedColour(0, 0, 255);
const QColor kUncheckedColour(0, 0, 0);

const QString kCaption = QStringLiteral("权限设定");

uo_commandbutton *commandButton(QWidget *window, const char *name, const QString &text, int x, int y)
{
    auto *button = new uo_commandbutton(text, window);
    button->setObjectName(QString::fromUtf8(name));
    button->place(x, y, 402, 112);
    return button;
}

// Both flat buttons share one row, so only x is passed. Click focus keeps them out of the Tab
// chain.
uo_imflatbutton *flatButton(QWidget *window, const char *name, const QString &text, int x)
{
    auto *button = new uo_imflatbutton(text, window);
    button->setObjectName(QString::fromUtf8(name));
    button->setNormalpicname(QString());
    button->place(x, 420, 407, 124);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

} // namespace

w_manager_power::w_manager_power(QWidget *parent) : ResponseWindow(names::w_manager_power, parent)
{
    setWindowTitle(QStringLiteral("等级权限设置"));
    setFixedSize(units::toPixelsX(2000), units::toPixelsY(1240));

    lb_1 = new QListWidget(this);
    lb_1->setObjectName(QStringLiteral("lb_1"));
    // The list orders the names itself, so a row number need not match the name's position in what
    // addItems received.
    lb_1->setSortingEnabled(true);
    lb_1->setSelectionMode(QAbstractItemView::SingleSelection);
    lb_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lb_1->setGeometry(units::rect(32, 32, 640, 1172));

    gb_1 = new QGroupBox(kCaption, this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->setGeometry(units::rect(704, 16, 1260, 836));

    for (int k = 1; k <= session::kRightFlags; ++k) {
        const BoxPlace &place = kBoxes[k - 1];
        // The boxes are children of the window, not of gb_1, so hiding gb_1 leaves them visible
        // and add mode must hide and show each one.
        auto *box = new QCheckBox(QString::fromUtf8(place.text), this);
        box->setObjectName(QStringLiteral("cbx_%1").arg(k));
        // Rows are 84 units apart from 96: flag 10, in column 1 and row 3, lands at x 1340, y 96 +
        // 2 * 84 = 264.
        box->setGeometry(units::rect(place.column == 0 ? 750 : 1340, 96 + (place.row - 1) * 84, 560, 64));
        box->setFocusPolicy(Qt::ClickFocus);
        connect(box, &QCheckBox::clicked, this, [this, k] { cbx_clicked(k); });
        cbx[std::size_t(k - 1)] = box;
    }

    st_1 = new QLabel(QStringLiteral("输入你打算增加的权限等级名并按确定"), this);
    st_1->setObjectName(QStringLiteral("st_1"));
    st_1->setGeometry(units::rect(100, 160, 1700, 72));
    sle_1 = new nvo_color_singlelineedit(this);
    sle_1->setObjectName(QStringLiteral("sle_1"));
    sle_1->setMaxLength(20);
    sle_1->setGeometry(units::rect(100, 260, 1700, 92));
    sle_1->setFocusPolicy(Qt::ClickFocus);
    cb_7 = flatButton(this, "cb_7", QStringLiteral("确定"), 500);
    cb_8 = flatButton(this, "cb_8", QStringLiteral("取消"), 1000);

    // Over the two lowest rows of boxes and most of the first row of buttons.
    st_2 = new QLabel(this);
    st_2->setObjectName(QStringLiteral("st_2"));
    st_2->setEnabled(false);
    st_2->setAutoFillBackground(true);
    st_2->setGeometry(units::rect(690, 650, 1290, 330));
    st_2->hide();

    cb_1 = commandButton(this, "cb_1", QStringLiteral("刷新"), 704, 880);
    cb_4 = commandButton(this, "cb_4", QStringLiteral("增加"), 1130, 880);
    cb_5 = commandButton(this, "cb_5", QStringLiteral("删除"), 1556, 880);
    cb_6 = commandButton(this, "cb_6", QStringLiteral("修改"), 704, 1040);
    cb_2 = commandButton(this, "cb_2", QStringLiteral("退出"), 1130, 1040);
    cb_2->setCancel(true);
    // Later children stack above earlier ones, so without this the command buttons created after
    // st_2 would cover the panel.
    st_2->raise();

    ole_1 = new QWidget(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->hide();

    setTabOrder(lb_1, cb_1);
    setTabOrder(cb_1, cb_4);
    setTabOrder(cb_4, cb_5);
    setTabOrder(cb_5, cb_6);
    setTabOrder(cb_6, cb_2);

    connect(lb_1, &QListWidget::itemSelectionChanged, this, &w_manager_power::lb_1_selectionchanged);
    connect(cb_1, &QPushButton::clicked, this, &w_manager_power::cb_1_clicked);
    connect(cb_4, &QPushButton::clicked, this, &w_manager_power::cb_4_clicked);
    connect(cb_5, &QPushButton::clicked, this, &w_manager_power::cb_5_clicked);
    connect(cb_6, &QPushButton::clicked, this, &w_manager_power::cb_6_clicked);
    connect(cb_7, &QPushButton::clicked, this, &w_manager_power::cb_7_clicked);
    connect(cb_8, &QPushButton::clicked, this, &w_manager_power::cb_8_clicked);
    connect(cb_2, &QPushButton::clicked, this, [this] { closeLater(); });
    // The list is still empty, so this disables cb_6 until a level's flags have been read.
    updateModify();
}

void w_manager_power::onOpen()
{
    ole_1->hide();
    for (QWidget *control : {static_cast<QWidget *>(st_1), static_cast<QWidget *>(st_2), static_cast<QWidget *>(sle_1),
                             static_cast<QWidget *>(cb_7), static_cast<QWidget *>(cb_8)})
        control->hide();

    {
        // Blocked while the list is rebuilt, so that the selection handler does not run on the
        // way; onOpen calls it once at its end.
        const QSignalBlocker quiet(lb_1);
        lb_1->clear();
    }
    const std::optional<QStringList> names = rights::levelNames(db::sqlca());
    // No value means the read failed, and the window closes. An empty list is no error: the window
    // stays open so that a first level can be added.
    if (!names) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("权限等级读取错误！"));
        updateModify();
        closeLater();
        return;
    }
    {
        const QSignalBlocker quiet(lb_1);
        lb_1->addItems(*names);
    }
    if (lb_1->count() == 0) {
        updateModify();
        return;
    }
    m_ichoosed = 1;
    {
        const QSignalBlocker quiet(lb_1);
        lb_1->setCurrentRow(0);
    }
    lb_1_selectionchanged();
}

void w_manager_power::lb_1_selectionchanged()
{
    if (lb_1->count() == 0)
        return;
    QListWidgetItem *item = lb_1->currentItem();
    // Qt can keep a current item that is no longer selected, for example after Ctrl+click, so both
    // are tested.
    if (!item || !item->isSelected()) {
        // Nothing selected (the user took the selection away): no level to show or store.
        m_ichoosed = 0;
        m_schoosed.clear();
        clearFlags();
        return;
    }
    m_ichoosed = lb_1->row(item) + 1;
    m_schoosed = text::trimSpaces(item->text());

    const std::optional<session::Rights> flags = session::readRights(db::sqlca(), m_schoosed);
    // After a failed read m_schoosed is set but m_flagsLevel is empty: cb_6 is disabled, while
    // cb_5 can still delete the level.
    if (!flags) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("权限等级〖") + m_schoosed + QStringLiteral("〗从数据库中数取失败！"));
        // The boxes no longer show the selected level: they are neither shown nor stored for it.
        clearFlags();
        return;
    }
    showFlagsOf(m_schoosed, *flags);
}

// Takes the ticks as they stand without asking whose they are; cb_6_clicked compares the level
// names first.
session::Rights w_manager_power::boxes() const
{
    session::Rights flags;
    for (std::size_t i = 0; i < cbx.size(); ++i)
        flags.flags[i] = cbx[i]->isChecked() ? 1 : 0;
    return flags;
}

void w_manager_power::showFlagsOf(const QString &level, const session::Rights &flags)
{
    gb_1->setTitle(QStringLiteral("【") + level + QStringLiteral("】") + kCaption);
    for (int k = 1; k <= session::kRightFlags; ++k) {
        cbx[std::size_t(k - 1)]->setChecked(flags.granted(k));
        // setChecked does not emit clicked, so the colour has to be updated by hand.
        cbx_clicked(k);
    }
    // Set only once the boxes are filled, and before updateModify, which reads it.
    m_flagsLevel = level;
    updateModify();
}

void w_manager_power::clearFlags()
{
    gb_1->setTitle(kCaption);
    for (QCheckBox *box : cbx)
        box->setChecked(false);
    for (int k = 1; k <= session::kRightFlags; ++k)
        cbx_clicked(k);
    m_flagsLevel.clear();
    updateModify();
}

void w_manager_power::updateModify()
{
    // With nothing selected both names are empty and therefore equal; the isEmpty test keeps the
    // button disabled then.
    cb_6->setEnabled(lb_1->count() > 0 && !m_schoosed.isEmpty() && m_flagsLevel == m_schoosed);
}

// `flag` must be 1 to 18, as the array index is not checked.
void w_manager_power::cbx_clicked(int flag)
{
    QCheckBox *box = cbx[std::size_t(flag - 1)];
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, box->isChecked() ? kCheckedColour : kUncheckedColour);
    box->setPalette(palette);
}

// Drops unsaved ticks and reads the selected level's flags again; the list of names is not
// reloaded. Also runs after a successful store, so the boxes then show what the database holds.
void w_manager_power::cb_1_clicked()
{
    for (QCheckBox *box : cbx)
        box->setChecked(false);
    m_flagsLevel.clear();
    updateModify();
    lb_1_selectionchanged();
}

void w_manager_power::cb_4_clicked()
{
    st_1->show();
    sle_1->show();
    cb_7->show();
    cb_8->show();
    restartName();
    lb_1->hide();
    gb_1->hide();
    st_2->show();
    for (QCheckBox *box : cbx)
        box->hide();
}

void w_manager_power::restartName()
{
    sle_1->clear();
    sle_1->setFocus();
}

// Only a successful add leaves add mode; the other results empty the field for another try. The
// reload then selects the first level in sort order, which need not be the new one.
void w_manager_power::cb_7_clicked()
{
    switch (rights::addLevel(db::sqlca(), sle_1->text())) {
    case rights::AddResult::Added:
        cb_8_clicked();
        return;
    case rights::AddResult::Blank:
        break;
    case rights::AddResult::Exists:
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("对不起，该等级已经存在！"));
        break;
    case rights::AddResult::Failed:  // reported by the action
        break;
    }
    restartName();
}

// Cancelling reloads too, so the selection returns to the first level and unsaved ticks are lost.
void w_manager_power::cb_8_clicked()
{
    lb_1->show();
    gb_1->show();
    st_2->hide();
    for (QCheckBox *box : cbx)
        box->show();
    st_1->hide();
    sle_1->hide();
    cb_7->hide();
    cb_8->hide();
    onOpen();
}

void w_manager_power::cb_6_clicked()
{
    if (lb_1->count() == 0 || m_ichoosed < 1 || m_schoosed.isEmpty())
        return;
    // Boxes read for another level (or for none) are never stored under this one.
    if (m_flagsLevel != m_schoosed)
        return;
    const QString level = m_schoosed;
    switch (rights::storeFlags(db::sqlca(), level, boxes())) {
    case rights::WriteResult::Done:
        msg::messageBox(QStringLiteral("成功"),
                        QStringLiteral("权限等级资料修改保存成功(如果当前操作员权限有变更，将在下次启动授权！)"));
        cb_1_clicked();
        break;
    case rights::WriteResult::Failed:  // reported by the action
        break;
    // Nothing is read again here, so the user's ticks stay and can be corrected and stored once
    // more.
    case rights::WriteResult::LastManager:
        msg::messageBox(QStringLiteral("提示"),
                        QStringLiteral("权限等级〖") + level
                            + QStringLiteral("〗不能取消“操作员管理(06)”权限：\n否则系统中将没有可以登录的有账号管理权限的员工账号！"));
        break;
    }
}

// Does not look at m_flagsLevel, because deleting uses the name alone and not the boxes.
void w_manager_power::cb_5_clicked()
{
    if (lb_1->count() == 0 || m_ichoosed < 1 || m_schoosed.isEmpty())
        return;
    // A copy, so that the question, the deletion and the messages all name the same level even if
    // m_schoosed changes meanwhile.
    const QString level = m_schoosed;
    if (msg::messageBox(QStringLiteral("删除确认"),
                        QStringLiteral("你当真要从数据库中删除权限等级〖") + level
                            + QStringLiteral("〗吗？\n在该权限等级删除的同时，将删除所有该等级的操作员\n是否打算继续？"),
                        msg::Icon::Question, msg::Buttons::YesNo, 1)
        != 1)
        return;
    switch (rights::deleteLevel(db::sqlca(), level)) {
    case rights::WriteResult::Done:
        msg::messageBox(QStringLiteral("成功"),
                        QStringLiteral("权限等级〖") + level + QStringLiteral("〗资料与相关操作人员资料已经成功删除！"));
        // The deleted name must leave the list and m_schoosed, so everything is reloaded; the
        // other results keep the selection.
        onOpen();
        break;
    case rights::WriteResult::Failed:  // reported by the action
        break;
    case rights::WriteResult::LastManager:
        msg::messageBox(QStringLiteral("提示"),
                        QStringLiteral("权限等级〖") + level
                            + QStringLiteral("〗不能删除：\n否则系统中将没有可以登录的有账号管理权限的员工账号！"));
        break;
    }
}
