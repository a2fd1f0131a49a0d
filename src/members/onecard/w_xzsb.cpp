/*
 * Lists the goods and hands the code of the double-clicked one back to the opener. Category choice
 * and text search each replace the other's narrowing, so a search covers all offered items
 * whatever category the box shows. Both work on the rows of dw_1's store: the category keeps its
 * filter set, while a search empties its own after use.
 */
#include "members/onecard/w_xzsb.h"

#include "members/onecard/caption_buttons.h"
#include "members/onecard/goods_data.h"
#include "members/onecard/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

w_xzsb::w_xzsb(QWidget *parent) : w_renskin(QString::fromLatin1(names::w_xzsb), parent)
{
    setWindowTitle(QStringLiteral("增加消费"));
    resize(units::toPixelsX(1719), units::toPixelsY(1560));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(41, 20, 1618, 1372));
    cb_1 = caption_buttons::caption(this, "cb_1", QStringLiteral("项目清单"), units::rect(41, 16, 1618, 88));
    cb_3 = caption_buttons::caption(this, "cb_3", QStringLiteral("项目编码/简拼:"), units::rect(82, 128, 430, 92));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(512, 136, 361, 84));
    cb_9 = caption_buttons::caption(this, "cb_9", QStringLiteral("类别:"), units::rect(864, 128, 219, 92));
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1", units::rect(1083, 132, 544, 84));
    dw_1 = ui::named(new dw::DataWindow(this), "dw_1");
    dw_1->setGeometry(units::rect(55, 256, 1582, 1100));
    dw_1->setDataObject(goods::dataw_sp());
    dw_1->setReadOnly(true);
    dw_1->setCurrentRowColour(QColor(160, 200, 240));
    // The pinyin initials lie beyond the list's right edge: no scrolling to them.
    dw_1->grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gb_1->lower();
    ui::setTabOrder({dw_1->grid(), ddlb_1, sle_1});

    // The field's key releases reach search() through eventFilter(), so the list follows the
    // typing without Enter.
    sle_1->installEventFilter(this);
    // activated fires for the user's choice only; setting the index in onOpen() does not start a
    // second reading.
    connect(ddlb_1, &QComboBox::activated, this, &w_xzsb::categoryChosen);
    connect(dw_1, &dw::DataWindow::doubleClicked, this, [this](int row, const QString &) { choose(row); });
}

void w_xzsb::onOpen()
{
    w_renskin::onOpen();
    dw_1->setTransObject(db::sqlca());
    dw_1->retrieve();
    ddlb_1->clear();
    ddlb_1->addItem(goods::kAllGoods);
    ddlb_1->addItems(goods::categories(db::sqlca()));
    ddlb_1->setCurrentIndex(0);
    dw_1->grid()->setFocus();
}

bool w_xzsb::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sle_1 && event->type() == QEvent::KeyRelease)
        search();
    // The event is passed on, so the field handles the key as usual.
    return w_renskin::eventFilter(watched, event);
}

void w_xzsb::categoryChosen()
{
    dw::DataStore &items = dw_1->store();
    if (ddlb_1->currentText() == goods::kAllGoods) {
        // Emptied before the reading, so that no earlier category applies to the fresh rows.
        items.setFilter(dw::Predicate());
        dw_1->retrieve();
        return;
    }
    // Over every row read, those an earlier search hid included.
    items.setFilter(goods::inCategory(ddlb_1->currentText()));
    items.filter();
}

void w_xzsb::retrieveNarrowed(const dw::Predicate &filter)
{
    dw::DataStore &items = dw_1->store();
    // Setting a filter hides nothing until filter() runs. Emptying it afterwards leaves the
    // narrowed rows in view but keeps the condition from lasting into later readings.
    dw_1->retrieve();
    items.setFilter(filter);
    items.filter();
    items.setFilter(dw::Predicate());
}

void w_xzsb::search()
{
    const QString typed = sle_1->text();
    retrieveNarrowed(goods::codeStartsWith(typed));
    // Initials are tried only when no code matches: if "kl" begins no code, the items whose
    // initials begin with "kl" are listed, but one matching code is enough to leave them out.
    if (dw_1->rowCount() == 0)
        retrieveNarrowed(goods::initialsStartWith(typed));
    // An emptied box brings the whole list back.
    if (typed.isEmpty())
        dw_1->retrieve();
}

void w_xzsb::choose(int row)
{
    // Rows count from 1; a double-click outside the rows keeps the picker open.
    if (row < 1 || row > dw_1->rowCount())
        return;
    ls_xmbm = dw_1->store().itemString(row, QStringLiteral("xmbm"));
    closeWithReturn(ls_xmbm);
}
