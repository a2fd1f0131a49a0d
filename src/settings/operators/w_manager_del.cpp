/*
 * Fills a two-column list with the operator accounts and deletes the selected one after a chain of
 * checks. Hidden buttons link the steps: onOpen and a finished delete click cb_3 to run readList,
 * and deleteOperator clicks cb_4 to run checkManagers. The steps share two members: m_sname must
 * be set before the check, which filters on it, and the check leaves its answer in m_flagd. onOpen
 * gives dw_1 its transaction before any check can retrieve through it.
 */
#include "settings/operators/w_manager_del.h"

#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/operators/names.h"
#include "settings/operators/operators_data.h"
#include "uikit/image_handles.h"
#include "uikit/uo_commandbutton.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

w_manager_del::w_manager_del(QWidget *parent) : ResponseWindow(names::w_manager_del, parent)
{
    setWindowTitle(QStringLiteral("删除管理员"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1545), units::toPixelsY(1108));

    st_1 = new QLabel(QStringLiteral("请选择你要删除的员工(&S)："), this);
    st_1->setObjectName(QStringLiteral("st_1"));
    st_1->setGeometry(units::rect(50, 48, 731, 60));
    p_1 = new QLabel(this);
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->setGeometry(units::rect(1294, 8, 174, 124));
    p_1->setScaledContents(true);
    p_1->setPixmap(QPixmap(image_handles::pictureFile(QStringLiteral("837.bmp"))));

    lv_1 = new QTreeWidget(this);
    lv_1->setObjectName(QStringLiteral("lv_1"));
    lv_1->setGeometry(units::rect(46, 152, 1431, 700));
    lv_1->setFrameShadow(QFrame::Sunken);
    lv_1->setRootIsDecorated(false);
    lv_1->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_1->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont listFont(QStringLiteral("宋体"));
    listFont.setPointSize(9);
    lv_1->setFont(listFont);
    // Item views get their mouse events on the viewport, so a filter on lv_1 itself would miss the
    // double-click.
    lv_1->viewport()->installEventFilter(this);
    st_1->setBuddy(lv_1);

    cb_1 = new uo_commandbutton(QStringLiteral("删除(&D)"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->place(754, 892, 343, 88);
    cb_1->setDefault(true);
    cb_2 = new uo_commandbutton(QStringLiteral("取消"), this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->place(1134, 892, 343, 88);
    cb_2->setCancel(true);
    cb_3 = new QPushButton(QStringLiteral("fresh"), this);
    cb_3->setObjectName(QStringLiteral("cb_3"));
    cb_4 = new QPushButton(QStringLiteral("only"), this);
    cb_4->setObjectName(QStringLiteral("cb_4"));
    dw_1 = new dw::DataWindow(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(operators::dw_mana_del_only());
    // The casts give the braced list one element type, which the loop needs. Hiding does not
    // disable a button, so click() on cb_3 and cb_4 still emits clicked.
    for (QWidget *hidden : {static_cast<QWidget *>(cb_3), static_cast<QWidget *>(cb_4), static_cast<QWidget *>(dw_1)}) {
        hidden->setFocusPolicy(Qt::NoFocus);
        hidden->hide();
    }

    setTabOrder(lv_1, cb_1);
    setTabOrder(cb_1, cb_2);

    connect(cb_1, &QPushButton::clicked, this, &w_manager_del::deleteOperator);
    connect(cb_2, &QPushButton::clicked, this, [this] { closeLater(); });
    connect(cb_3, &QPushButton::clicked, this, &w_manager_del::readList);
    connect(cb_4, &QPushButton::clicked, this, &w_manager_del::checkManagers);
}

void w_manager_del::onOpen()
{
    cb_3->hide();
    cb_4->hide();
    dw_1->hide();
    dw_1->setTransObject(db::sqlca());
    cb_3->click();
}

bool w_manager_del::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click anywhere in the list deletes, as the button does.
    if (watched == lv_1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        cb_1->click();
        // The event is consumed here, so the tree does no double-click handling of its own
        // afterwards.
        return true;
    }
    return ResponseWindow::eventFilter(watched, event);
}

void w_manager_del::readList()
{
    lv_1->clear();
    lv_1->setColumnCount(2);
    lv_1->setHeaderLabels({QStringLiteral("员工姓名"), QStringLiteral("所属职位")});
    lv_1->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lv_1->setColumnWidth(0, units::toPixelsX(800));
    lv_1->setColumnWidth(1, units::toPixelsX(585));

    const auto rows = operators::accounts(db::sqlca());
    // An unset result means the read failed and closes the window; an empty set of rows is no
    // error and just leaves the list empty.
    if (!rows) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("员工资料读取错误！"));
        closeLater();
        return;
    }
    // Each item adds itself to lv_1, which then owns it. Column 0 must stay the account name, as
    // deleteOperator reads it back as the key.
    for (const operators::Account &account : *rows)
        new QTreeWidgetItem(lv_1, {account.name, account.level});
}

void w_manager_del::checkManagers()
{
    // The filter is built from the current m_sname and goes in before the retrieve, so each check
    // counts rows for the operator now being deleted.
    dw_1->store().setFilter(operators::otherLoginManager(m_sname));
    // A failed read counts as no row.
    m_flagd = dw_1->retrieve() > 0;
}

void w_manager_del::deleteOperator()
{
    // With 0 or 1 rows nothing may be deleted, whatever is selected; with 2 rows the checks go on.
    if (lv_1->topLevelItemCount() <= 1) {
        msg::messageBox(QStringLiteral("提示"), operators::kOnlyAccount);
        lv_1->setFocus();
        return;
    }
    const QList<QTreeWidgetItem *> selected = lv_1->selectedItems();
    if (selected.isEmpty() || selected.first()->text(0).isEmpty())
        return;
    m_sname = selected.first()->text(0);

    // The click runs checkManagers synchronously, so m_flagd is already fresh on the next line.
    cb_4->click();
    if (!m_flagd) {
        msg::messageBox(QStringLiteral("提示"), operators::kLastManagerDelete);
        lv_1->setFocus();
        return;
    }
    // Only an answer of 1 goes on to the delete; any other one returns to the list with the
    // account untouched.
    if (msg::messageBox(QStringLiteral("警告"),
                        QStringLiteral("你确实要删除该用户吗？\n如果是最后一个有员工操作权限的\n删除后系统将不能再使用！"),
                        msg::Icon::Question, msg::Buttons::YesNo, 2)
        != 1) {
        lv_1->setFocus();
        return;
    }

    // The list is read again after the call, so it shows what the database now holds. m_sname is
    // cleared last, because the delete still needs it.
    operators::deleteAccount(db::sqlca(), m_sname);
    cb_3->click();
    m_sname.clear();
}
