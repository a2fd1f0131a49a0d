/*
 * Lists stock and lets the user set one row's quantity to a counted figure. onOpen() binds and
 * reads the list; pick() copies the clicked row into m_picked and shows its quantity; correct()
 * checks the typed figure, asks, and hands both to stock_take::correct. m_picked links the two
 * steps: it is empty until a first valid click, and correct() goes no further without it. query()
 * narrows the list by warehouse.
 */
#include "stock/queries/w_kcbs.h"

#include "charges/cash_points/cash_points_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_predicate.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "stock/queries/names.h"
#include "stock/queries/query_controls.h"
#include "stock/queries/stock_list.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"
#include "uikit/w_renskin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using stock_queries::commandButton;

const QString kNotice = QStringLiteral("提示:");

} // namespace

// Rearranges the inherited list frame: its flat buttons are hidden, and r_1 and dw_1 move to fit
// beneath the row of controls. No data is read here; that waits for onOpen().
w_kcbs::w_kcbs(QWidget *parent) : w_pub_window_dw<SheetWindow>(QString::fromLatin1(names::w_kcbs), parent)
{
    setWindowTitle(QStringLiteral("库存盘存"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    st_7 = ui::label(this, "st_7", QStringLiteral("选择仓库："), units::rect(18, 56, 315, 68));
    ddlb_ck = ui::make<QComboBox>(this, "ddlb_ck", units::rect(311, 48, 398, 88));
    cb_2 = commandButton(this, "cb_2", QStringLiteral("查询"), QRect(782, 52, 201, 100));
    cb_3 = commandButton(this, "cb_3", QStringLiteral("打印"), QRect(983, 52, 201, 100));
    cb_5 = commandButton(this, "cb_5", QStringLiteral("退出"), QRect(1189, 52, 201, 100));
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(1477, 0, 974, 180));
    st_1 = ui::label(this, "st_1", QStringLiteral("输入新库存量："), units::rect(1495, 72, 393, 72));
    sle_kc = ui::make<QLineEdit>(this, "sle_kc", units::rect(1897, 72, 238, 88));
    ui::markNumeric(sle_kc);
    cb_4 = commandButton(this, "cb_4", QStringLiteral("确定(&Y)"), QRect(2153, 68, 265, 88));
    st_2 = ui::label(this, "st_2", QStringLiteral("注：先单击某行再修改库存量"), units::rect(14, 1560, 965, 72));
    ui::setTextColour(st_2, QColor(0, 0, 255));
    ole_1 = ui::make<ole_skin>(this, "ole_1", units::rect(41, 148, 146, 128));
    ole_1->hide();
    gb_1->lower();

    for (uo_flat_button *button : flatButtons())
        button->hide();
    r_1->move(r_1->x(), units::toPixelsY(200));
    dw_1->move(units::toPixelsX(18), units::toPixelsY(208));
    dw_1->setDataObject(stock_list::dw_kcb2());
    dw_1->setReadOnly(true);
    setFixedSize(units::toPixelsX(2501), units::toPixelsY(1752));
    // The hint stands under the list.
    keepBelowList(st_2);

    ui::setTabOrder({sle_kc, cb_4, cb_5, cb_2, cb_3, ddlb_ck, dw_1});
    connect(cb_2, &QPushButton::clicked, this, &w_kcbs::query);
    connect(cb_3, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
    setEscapeButton(cb_5);
    connect(cb_4, &QPushButton::clicked, this, &w_kcbs::correct);
    connect(dw_1, &dw::DataWindow::clicked, this, [this](int row, const QString &) { pick(row); });
}

void w_kcbs::onOpen()
{
    // The frame captions its (hidden) buttons and binds the list to sqlca.
    w_pub_window_dw<SheetWindow>::onOpen();
    skin_loading::load(this, ole_1);
    readWarehouses();
    // Has to follow the frame's onOpen(), which gives the list the connection it reads through.
    dw_1->retrieve();
    centre();
}

void w_kcbs::readWarehouses()
{
    ddlb_ck->clear();
    // A failed read leaves the choice empty: the list then shows every warehouse.
    ddlb_ck->addItems(cash_points::readWarehouseNames(db::sqlca()).value_or(QStringList()));
    ddlb_ck->setCurrentIndex(-1);
}

void w_kcbs::query()
{
    // The warehouse is not part of the read: the rows of all warehouses come in afresh, and the
    // next line keeps the chosen one's.
    dw_1->retrieve();
    dw::keepEqual(dw_1->store(), QStringLiteral("ckmc"), ddlb_ck->currentText());
}

void w_kcbs::pick(int row)
{
    // With 12 rows, 1 to 12 pass while 0 and 13 are ignored; the earlier pick and the text in
    // sle_kc then stay as they were.
    if (row < 1 || row > dw_1->rowCount())
        return;
    const dw::DataStore &rows = dw_1->store();
    dw_1->setRow(row);
    // The pick holds the row's values, not its number, so a list read or narrowed again cannot
    // make it point at another row's goods.
    m_picked = stock_take::PickedRow{.itemId = rows.itemLong(row, QStringLiteral("xfxmid")),
                                     .warehouse = rows.itemString(row, QStringLiteral("ckmc")),
                                     .name = rows.itemString(row, QStringLiteral("spmc")),
                                     .model = rows.itemString(row, QStringLiteral("gg")),
                                     .origin = rows.itemString(row, QStringLiteral("cd")),
                                     .code = rows.itemString(row, QStringLiteral("cjf"))};
    // A null stock is shown as an empty field, so it can be told from a stock of 0.
    const QVariant kc = rows.item(row, QStringLiteral("kc"));
    sle_kc->setText(kc.isNull() ? QString() : rows.itemMoney(row, QStringLiteral("kc")).toShortText());
    // Row 0 stands for all rows: the old highlight goes before the new one is set, leaving one row
    // marked.
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
}

void w_kcbs::correct()
{
    if (!m_picked) {
        msg::messageBox(kNotice, QStringLiteral("请先单击某行!"), msg::Icon::Information);
        return;
    }
    // Parsed before the question, so a figure that cannot be used is turned down without asking;
    // the focus goes back to the field and the pick is kept.
    const std::optional<stock_moves::Quantity> counted = stock_moves::Quantity::parseCount(sle_kc->text());
    if (!counted) {
        msg::messageBox(kNotice, QStringLiteral("请输入正确的库存量!"), msg::Icon::Information);
        sle_kc->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The closing 1 preselects Yes, and 1 is also the answer for Yes; any other answer leaves the
    // stock as it is.
    if (msg::messageBox(QStringLiteral("询问："), QStringLiteral("确认进行该操作吗?"), msg::Icon::Question,
                        msg::Buttons::YesNo, 1)
        != 1)
        return;
    switch (stock_take::correct(db::sqlca(), *m_picked, *counted, session::current().login_name, f_getdate())) {
    case stock_take::Outcome::Corrected:
        msg::messageBox(kNotice, QStringLiteral("修改库存成功!"), msg::Icon::Information);
        // Read again so that the list shows the corrected quantity.
        dw_1->retrieve();
        break;
    case stock_take::Outcome::Gone:
        msg::messageBox(kNotice, QStringLiteral("该库存记录已不存在!"), msg::Icon::Information);
        break;
    case stock_take::Outcome::Failed:
        break;
    }
}
