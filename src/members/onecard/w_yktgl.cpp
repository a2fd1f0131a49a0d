/*
 * Lists the one-card accounts and starts the work on them: issuing, changing, deleting, topping
 * up, exporting and printing. The card acted on is ls_hybh, which follows clicks and row moves in
 * dw_1 and is cleared whenever the list is read or narrowed, so that no command hits a card no
 * longer in view. Card dialogs announce their saves through CardEvents, on which the list is read
 * again and the saved card selected.
 */
#include "members/onecard/w_yktgl.h"

#include "hotel/card_events.h"
#include "hotel/pending_saves.h"
#include "hotel/session.h"
#include "members/onecard/card_issue_data.h"
#include "members/onecard/caption_buttons.h"
#include "members/onecard/names.h"
#include "members/onecard/onecard_list_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/print_tool/print_tool_data.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>

namespace {

const QString kDeleteTitle = QStringLiteral("删除提示");

// What a card still holds, in words; empty when it holds nothing.
QString holdingText(const card_journal::Figures &held)
{
    // A card with 3 uses and no value gives "计次卡余次 3 次"; with both, the value comes first and the
    // two are joined by "、".
    QStringList parts;
    if (!held.value.isZero())
        parts << QStringLiteral("储值金额 %1 元").arg(held.value.toPlain());
    if (held.uses != 0)
        parts << QStringLiteral("计次卡余次 %1 次").arg(held.uses);
    return parts.join(QStringLiteral("、"));
}

} // namespace

w_yktgl::w_yktgl(QWidget *parent) : w_renskin(QString::fromLatin1(names::w_yktgl), parent)
{
    setWindowTitle(QStringLiteral("一卡通管理"));
    setFixedSize(units::toPixelsX(4443), units::toPixelsY(2192));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(0, 0, 1559, 236));
    cb_1 = caption_buttons::command(this, "cb_1", QStringLiteral("发卡"), units::rect(105, 84, 219, 100));
    cb_12 = caption_buttons::command(this, "cb_12", QStringLiteral("批量发卡"), units::rect(320, 84, 274, 100));
    cb_2 = caption_buttons::command(this, "cb_2", QStringLiteral("修改"), units::rect(594, 84, 219, 100));
    cb_3 = caption_buttons::command(this, "cb_3", QStringLiteral("删除"), units::rect(814, 84, 219, 100));
    cb_4 = caption_buttons::command(this, "cb_4", QStringLiteral("充值"), units::rect(1033, 84, 219, 100));
    cb_11 = caption_buttons::command(this, "cb_11", QStringLiteral("充次"), units::rect(1253, 84, 219, 100));

    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(1591, 0, 2802, 236));
    cb_5 = caption_buttons::caption(this, "cb_5", QStringLiteral("编号/姓名:"), units::rect(1614, 84, 329, 92));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(1943, 88, 402, 84));
    cb_6 = caption_buttons::caption(this, "cb_6", QStringLiteral("按等级过滤:"), units::rect(2382, 84, 366, 92));
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1", units::rect(2752, 92, 530, 84));
    cb_7 = caption_buttons::command(this, "cb_7", QStringLiteral("刷新"), units::rect(3351, 84, 219, 92));
    cb_8 = caption_buttons::command(this, "cb_8", QStringLiteral("导出"), units::rect(3611, 84, 219, 92));
    cb_9 = caption_buttons::command(this, "cb_9", QStringLiteral("打印"), units::rect(3872, 84, 219, 92));
    cb_10 = caption_buttons::command(this, "cb_10", QStringLiteral("离开"), units::rect(4133, 80, 219, 92));

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(5, 256, 4393, 1748));
    dw_1->setDataObject(onecard_list::dataw_hygl());
    dw_1->setReadOnly(true);
    dw_1->setCurrentRowColour(onecard_list::kCurrentRowColour);
    // Never shown: it only reads the levels whose names fill ddlb_1.
    dw_2 = ui::make<dw::DataWindow>(this, "dw_2", units::rect(64, 960, 3026, 1184));
    dw_2->setDataObject(onecard_list::dataw_hysz());
    dw_2->setReadOnly(true);
    dw_2->hide();

    st_1 = ui::label(this, "st_1", QStringLiteral("注：客房系统一卡通充值充次所收金额不计入前台，可直接进一卡通充值充次查询里查询"),
                     units::rect(18, 2028, 2267, 52));
    ole_1->hide();

    ui::setTabOrder({cb_1, cb_2, cb_3, cb_4, cb_11, sle_1, ddlb_1, cb_12, cb_7, cb_8, cb_9, cb_10});
    // The list has no tab position; a click still gives it the keys.
    if (dw_1->grid())
        dw_1->grid()->setFocusPolicy(Qt::ClickFocus);

    connect(cb_1, &QPushButton::clicked, this, [] { windows::openByName(QString::fromLatin1(names::w_zjhy)); });
    connect(cb_12, &QPushButton::clicked, this, [] { windows::openByName(QString::fromLatin1(names::w_plzjhy)); });
    connect(cb_2, &QPushButton::clicked, this, &w_yktgl::change);
    connect(cb_3, &QPushButton::clicked, this, &w_yktgl::remove);
    connect(cb_4, &QPushButton::clicked, this, [this] {
        topUp(card_issue::kStoredValueCard, QStringLiteral("非储值卡不能充值."), names::w_hygl_hycz);
    });
    connect(cb_11, &QPushButton::clicked, this, [this] {
        topUp(card_issue::kCountCard, QStringLiteral("非计次卡不能充次."), names::w_hygl_hycc);
    });
    // editingFinished comes on Enter and again on leaving the field; searchTyped() sorts out the
    // repeats.
    connect(sle_1, &QLineEdit::editingFinished, this, &w_yktgl::searchTyped);
    connect(ddlb_1, &QComboBox::activated, this, &w_yktgl::levelChosen);
    connect(cb_7, &QPushButton::clicked, this, &w_yktgl::refresh);
    connect(cb_8, &QPushButton::clicked, this, &w_yktgl::exportList);
    connect(cb_9, &QPushButton::clicked, this, &w_yktgl::print);
    connect(cb_10, &QPushButton::clicked, this, [this] { closeLater(); });
    // Both signals are needed: the keys move the row without a click, and a click on the row that
    // is already current moves nothing, yet has to select it after the selection was cleared.
    connect(dw_1, &dw::DataWindow::clicked, this, [this](int row, const QString &) { select(row); });
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, &w_yktgl::select);
    connect(&CardEvents::instance(), &CardEvents::accountSaved, this, [this](const QString &card) {
        // The order matters: refresh() clears the selection, and standOn() then sets it to the
        // saved card.
        refresh();
        standOn(card);
    });
}

void w_yktgl::onOpen()
{
    w_renskin::onOpen();
    Transaction &members = db::sqlhy();
    dw_1->setTransObject(members);
    dw_2->setTransObject(members);
    // The levels are read first, as the loop below takes its items from these rows.
    dw_2->retrieve();
    ddlb_1->addItem(onecard_list::kAllLevels);
    for (int row = 1; row <= dw_2->rowCount(); ++row)
        ddlb_1->addItem(dw_2->store().itemString(row, QStringLiteral("hydj")));
    // Does not emit activated, so levelChosen() is not run while the window is opening.
    ddlb_1->setCurrentIndex(0);

    // The card saves a store left pending are resolved before the cards are shown.
    pending_saves::resolveAndTell();
    // Comes before the reading, so that whatever it changes already shows in the list.
    onecard_list::regradeAll(members);
    if (onecard_list::readWithGoodsNames(dw_1->store(), members, db::sqlca()) < 0)
        msg::messageBox(QStringLiteral("错误"), dw_1->store().errorText(), msg::Icon::StopSign);
    onecard_list::fillStoreFigures(dw_1->store(), members, session::current().g_mdmc);
    sle_1->setFocus();
}

void w_yktgl::select(int row)
{
    // Reached from two signals and from standOn(); a row outside the list leaves the selection
    // unchanged.
    if (row < 1 || row > dw_1->rowCount())
        return;
    ls_hybh = dw_1->store().itemString(row, QStringLiteral("hybh"));
}

void w_yktgl::clearSelection()
{
    ls_hybh.clear();
}

void w_yktgl::retrieve()
{
    dw_1->retrieve();
    clearSelection();
}

void w_yktgl::refresh()
{
    // The selection is cleared after a failed reading too, since the rows may no longer be those
    // it was taken from.
    if (onecard_list::readWithGoodsNames(dw_1->store(), db::sqlhy(), db::sqlca()) < 0)
        msg::messageBox(QStringLiteral("错误"), dw_1->store().errorText(), msg::Icon::StopSign);
    clearSelection();
}

bool w_yktgl::lists(const QString &card) const
{
    return dw_1->store().find(dw::where(QStringLiteral("hybh"), dw::Op::Eq, card)) >= 1;
}

void w_yktgl::standOn(const QString &card)
{
    const int row = dw_1->store().find(dw::where(QStringLiteral("hybh"), dw::Op::Eq, card));
    // A card that the list does not hold leaves the current row alone and, after refresh(),
    // nothing selected.
    if (row < 1)
        return;
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
    // Called directly, so that the card is selected even if it already was the current row and no
    // focus change is signalled.
    select(row);
}

void w_yktgl::searchTyped()
{
    if (!sle_1->isModified())
        return;
    // Reset at once: after Enter, leaving the field signals again and would otherwise repeat the
    // search.
    sle_1->setModified(false);
    onecard_list::search(dw_1->store(), sle_1->text());
    clearSelection();
}

void w_yktgl::levelChosen(int index)
{
    // An index of -1 stands for no item and changes nothing.
    if (index < 0)
        return;
    const QString level = ddlb_1->itemText(index);
    // The filter is replaced in either case; a level then narrows the rows already read, while the
    // entry for all levels reads them again.
    dw_1->store().setFilter(onecard_list::ofLevel(level));
    if (level == onecard_list::kAllLevels) {
        retrieve();
        return;
    }
    dw_1->store().filter();
    clearSelection();
}

void w_yktgl::change()
{
    if (ls_hybh.isEmpty())
        return;
    // A copy is needed because refresh() clears ls_hybh, and a save announced from the dialog does
    // so too while it is open.
    const QString card = ls_hybh;
    windows::openByNameWithParm(QString::fromLatin1(names::w_xghy), card);
    // Done after a cancelled dialog as well; the card is then selected again, so the user can go
    // on with it.
    refresh();
    standOn(card);
}

void w_yktgl::remove()
{
    if (ls_hybh.isEmpty())
        return;
    const QString card = ls_hybh;
    if (msg::messageBox(kDeleteTitle, QStringLiteral("您确认要删除此项记录吗?"), msg::Icon::Question, msg::Buttons::YesNo) != 1)
        return;
    Transaction &members = db::sqlhy();
    const std::optional<card_journal::Figures> held = onecard_list::holdingOf(members, card);
    // Without a result the figures are the default ones. They decide whether a second question is
    // asked and go on to the removal.
    const card_journal::Figures confirmed = held.value_or(card_journal::Figures{});
    const QString holding = holdingText(confirmed);
    // A card that holds nothing needs one Yes. One with, say, 3 uses left needs a second, to a
    // question naming the card and what is lost with it.
    if (!holding.isEmpty()
        && msg::messageBox(kDeleteTitle,
                           QStringLiteral("卡号 %1 尚有%2，删除后一并注销。确认要删除此卡吗?").arg(card, holding),
                           msg::Icon::Question, msg::Buttons::YesNo, 2)
               != 1)
        return;
    const Session &operatorSession = session::current();
    const card_journal::Entry entry{card, QString(), QDateTime(), operatorSession.login_name, operatorSession.g_mdmc};
    // Gets the same figures the user has just confirmed, not ones read anew. If it fails, the list
    // and the selection stay as they are.
    if (!onecard_list::removeCard(members, entry, confirmed))
        return;
    // No standOn() here: the card is gone, and the cleared selection makes another press of the
    // button do nothing.
    refresh();
}

void w_yktgl::topUp(const QString &requiredType, const QString &refusal, const char *window)
{
    if (ls_hybh.isEmpty())
        return;
    // The type is asked from the database rather than taken from the row shown. With a count card
    // selected, 充值 ends here with its refusal and no window opens.
    if (onecard_list::cardType(db::sqlhy(), ls_hybh) != requiredType) {
        msg::messageBox(QStringLiteral("提示"), refusal, msg::Icon::StopSign);
        return;
    }
    windows::openByNameWithParm(QString::fromLatin1(window), ls_hybh);
}

void w_yktgl::exportList()
{
    // Saves from the list's own store, the one that searches and level choices narrow.
    dw::saveAsTextChosen(dw_1->store(), this);
}

void w_yktgl::print()
{
    // An empty list is not handed to the print tool.
    if (dw_1->rowCount() < 1)
        return;
    gf_print(dw_1);
}
