/*
 * Shows the goods list and starts entry, deletion and printing from its flat buttons. The rows
 * come from dw_spb and are read on opening and again whenever refresh is called. Entry happens in
 * a separate window opened by name, while deletion runs directly against the database and then
 * takes the row off the list.
 */
#include "stock/goods/w_spsz.h"

#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "stock/goods/goods_data.h"
#include "stock/goods/names.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"
#include "uikit/w_renskin.h"

#include <QTableView>

w_spsz::w_spsz(QWidget *parent) : w_pub_window_dw<SheetWindow>(QString::fromLatin1(names::w_spsz), parent)
{
    setWindowTitle(QStringLiteral("商品设置"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ole_1 = new ole_skin(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->hide();

    dw_1->setDataObject(stock_goods::dw_spb());
    // Nothing in this class writes edits back, so the grid takes none.
    dw_1->setReadOnly(true);
    dw_1->grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    uo_5->hide();
    layoutList();

    connect(uo_1, &uo_flat_button::mouseup, this, [] { windows::openByName(QString::fromLatin1(names::w_splr)); });
    connect(uo_2, &uo_flat_button::mouseup, this, &w_spsz::deleteGoods);
    connect(uo_3, &uo_flat_button::mouseup, this, [this] { print_preview::open(dw_1); });
    connect(uo_4, &uo_flat_button::mouseup, this, [this] { closeLater(); });
    setEscapeButton(uo_4);
}

void w_spsz::onOpen()
{
    w_pub_window_dw<SheetWindow>::onOpen();
    skin_loading::load(this, ole_1);
    uo_1->uo_setcaption(QStringLiteral("增加"), 1);
    uo_2->uo_setcaption(QStringLiteral("删除"), 2);
    uo_3->uo_setcaption(QStringLiteral("打印"), 4);
    uo_4->uo_setcaption(QStringLiteral("关闭"), 5);
    refresh();
}

void w_spsz::refresh()
{
    dw_1->retrieve();
}

void w_spsz::deleteGoods()
{
    const int row = dw_1->getRow();
    // Rows count from 1; a lower number means there is no current row.
    if (dw_1->rowCount() == 0 || row < 1)
        return;
    // Key and name are taken before the question, so the row deleted is the one the question
    // names.
    const std::optional<qint64> id = dw_1->store().itemKey(row, QStringLiteral("u_id"));
    const QString name = dw_1->store().itemString(row, QStringLiteral("spmc"));
    // Only answer 1, Yes, goes on; any other leaves the row alone.
    if (msg::messageBox(QStringLiteral("询问:"), stock_goods::deleteQuestion(name), msg::Icon::Question,
                        msg::Buttons::YesNo, 2)
        != 1)
        return;
    // Without a key nothing is sent to the database. Past this line the deletion is already
    // committed.
    if (!id || !stock_goods::removeGoods(*id))
        return;
    dw_1->store().deleteRow(row);
    // Removing the row from the buffer leaves a pending delete behind; it is dropped here because
    // the database row is already gone.
    dw_1->store().resetUpdate();
}
