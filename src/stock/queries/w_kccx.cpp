/*
 * Shows the stock rows and narrows them by goods, category and warehouse. The filters work on the
 * rows dw_1 holds: query() reads first and applies all three choices, while chooseWarehouse()
 * applies the warehouse alone without a read. dropEmpty() changes the database and then reads the
 * list again. The list reads through the connection the frame binds in onOpen(), so the frame's
 * part comes before the first retrieve().
 */
#include "stock/queries/w_kccx.h"

#include "charges/cash_points/cash_points_data.h"
#include "charges/items/categories_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/text.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "stock/queries/names.h"
#include "stock/queries/query_controls.h"
#include "stock/queries/stock_list.h"
#include "stock/queries/stock_query_data.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"
#include "uikit/w_renskin.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

using stock_queries::commandButton;

// Choice only: with no typing allowed, currentText() is either empty or one of the listed items.
QComboBox *pickList(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *list = ui::make<QComboBox>(parent, name, geometry);
    list->setEditable(false);
    return list;
}

} // namespace

w_kccx::w_kccx(QWidget *parent) : w_pub_window_dw<SheetWindow>(QString::fromLatin1(names::w_kccx), parent)
{
    setWindowTitle(QStringLiteral("库存查询"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    st_4 = ui::label(this, "st_4", QStringLiteral("商品名称/简称："), units::rect(41, 44, 407, 60));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(439, 44, 485, 84));
    st_1 = ui::label(this, "st_1", QStringLiteral("商品类别："), units::rect(992, 48, 302, 60));
    ddlb_1 = pickList(this, "ddlb_1", units::rect(1303, 40, 411, 84));
    st_7 = ui::label(this, "st_7", QStringLiteral("选择仓库："), units::rect(32, 176, 315, 68));
    ddlb_ck = pickList(this, "ddlb_ck", units::rect(325, 168, 398, 84));
    cb_2 = commandButton(this, "cb_2", QStringLiteral("查询"), QRect(887, 148, 229, 100));
    cb_3 = commandButton(this, "cb_3", QStringLiteral("打印"), QRect(1115, 148, 229, 100));
    cb_5 = commandButton(this, "cb_5", QStringLiteral("退出"), QRect(1344, 148, 229, 100));
    cb_1 = commandButton(this, "cb_1", QStringLiteral("删除零库存"), QRect(1769, 160, 347, 84));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();

    for (uo_flat_button *button : flatButtons())
        button->hide();
    // Only the corner of the rect is used; its zero width and height have no effect.
    r_1->move(units::rect(0, 268, 0, 0).topLeft());
    dw_1->move(units::rect(14, 280, 0, 0).topLeft());
    dw_1->setDataObject(stock_list::dw_kcb2());
    dw_1->setReadOnly(true);
    setFixedSize(units::toPixelsX(2171), units::toPixelsY(1960));
    layoutList();

    ui::setTabOrder({cb_1, sle_1, cb_5, ddlb_1, cb_3, cb_2, ddlb_ck, dw_1});
    connect(cb_2, &QPushButton::clicked, this, &w_kccx::query);
    connect(cb_3, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
    connect(cb_1, &QPushButton::clicked, this, &w_kccx::dropEmpty);
    // activated comes from a choice made by the user, not from setCurrentIndex(), so filling the
    // list in onOpen() does not trigger a filter.
    connect(ddlb_ck, &QComboBox::activated, this, &w_kccx::chooseWarehouse);
}

void w_kccx::onOpen()
{
    // The frame captions its (hidden) buttons and binds the list to sqlca.
    w_pub_window_dw<SheetWindow>::onOpen();
    skin_loading::load(this, ole_1);
    Transaction &t = db::sqlca();
    ddlb_ck->clear();
    ddlb_ck->addItems(cash_points::readWarehouseNames(t).value_or(QStringList()));
    ddlb_ck->setCurrentIndex(-1);
    dw_1->retrieve();
    ddlb_1->clear();
    // The entry for all categories goes in ahead of the ones read, so index 0 exists and can be
    // preselected even when their read fails.
    ddlb_1->addItem(stock_query::kAllCategories);
    ddlb_1->addItems(item_categories::dddw_xmlb(t).value_or(QStringList()));
    ddlb_1->setCurrentIndex(0);
    centre();
}

void w_kccx::query()
{
    dw_1->retrieve();
    dw::keep(dw_1->store(), stock_query::stockRows({sle_1->text(), ddlb_1->currentText(), ddlb_ck->currentText()}));
}

void w_kccx::chooseWarehouse()
{
    // No choice, or one of spaces only, leaves the rows as they are.
    const QString warehouse = text::trimSpaces(ddlb_ck->currentText());
    if (warehouse.isEmpty())
        return;
    // Name and category are passed empty, so text in sle_1 and a category in ddlb_1 count only
    // when 查询 is pressed.
    dw::keep(dw_1->store(), stock_query::stockRows({QString(), QString(), warehouse}));
}

void w_kccx::dropEmpty()
{
    // Gets the connection and nothing else: the warehouse and filters on screen do not limit what
    // is removed.
    stock_query::dropEmptyStock(db::sqlca());
    dw_1->retrieve();
}
