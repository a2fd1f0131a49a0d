#include "stated_keys.h"

#include "frame_drive.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_out_undo/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/guest_finder/w_select_user.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/left_luggage/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/room_views/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "hotel/behaviour.h"
#include "hotel_builder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/money.h"
#include "printing/preview/names.h"
#include "response_script.h"
#include "shell/names.h"
#include "window_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// The front desk's windows and their English editions.
namespace stated_keys {

namespace {

const QString kGuest = QStringLiteral("张三");  // in house in 102

// --- openers ---------------------------------------------------------------------------------------

// The frame's item as an operator who works in English chooses it: it opens the English window.
Open inEnglish(const QString &item)
{
    return [item](ResponseScript &) {
        tavrinel().g_v = QStringLiteral("e");
        return frame_drive::chooseMenuItem(item);
    };
}

// The frame's item in English, then a click on `button` of the English work window it opened.
Open inEnglishButton(const QString &item, const QString &window, const QString &button)
{
    return [item, window, button](ResponseScript &responses) {
        if (!inEnglish(item)(responses))
            return false;
        QWidget *opened = windows::find(window);
        return opened && driver::click(*opened, button);
    };
}

// The frame's item on a PC past its first run, whose settings the window reads as it opens.
Open pastFirstRun(const QString &item)
{
    return [item](ResponseScript &) {
        for (const auto &[setting, value] : behaviour::firstRunValues())
            behaviour::write(setting, value);
        return frame_drive::chooseMenuItem(item);
    };
}

// 客人结账's 选择客人, the guest in house chosen with a click on his row and 选定: the settlement
// window loads his bill.
Open settlementOfGuest()
{
    return [](ResponseScript &responses) {
        responses.on(name(names::w_select_user), [](ResponseWindow &finder) {
            auto *list = finder.findChild<dw::DataWindow *>(QStringLiteral("dw_1"));
            const int row = list ? frame_drive::rowOf(list, QStringLiteral("name"), kGuest) : 0;
            if (row == 0)
                return;
            Q_EMIT list->clicked(row, QStringLiteral("name"));
            driver::click(finder, QStringLiteral("cb_4"));
        });
        if (!frame_drive::chooseMenuItem(QStringLiteral("m_客人结账")))
            return false;
        QWidget *pay = windows::find(name(names::w_trans_pay));
        if (!pay || !driver::click(*pay, QStringLiteral("cb_1")))
            return false;
        driver::settle();  // the finder's hand-over loads the bill
        return true;
    };
}

// 客人消费收银 at the only cash point, then 录入 of the cashier, paid in cash.
Open toChargeEntry()
{
    return [](ResponseScript &responses) {
        responses.on(name(names::w_xzsyd), [](ResponseWindow &chooser) { driver::click(chooser, QStringLiteral("uo_1")); });
        if (!frame_drive::chooseMenuItem(QStringLiteral("m_客人消费收银")))
            return false;
        QWidget *cashier = windows::find(name(names::w_krxf));
        return cashier && driver::click(*cashier, QStringLiteral("uo_2"));
    };
}

// A line of 啤酒 in the entry window, then its 修改 with a quantity of 12 confirmed, then 修改
// again: the quantity dialog opens on a line of 12. The first dialog is answered by a script of
// its own (the row's answers the second), and the row's script answers again afterwards.
Open quantityOfTwelve()
{
    return [](ResponseScript &responses) {
        auto own = std::make_unique<ResponseScript>();
        own->on(name(names::w_xzsyd), [](ResponseWindow &chooser) { driver::click(chooser, QStringLiteral("uo_1")); });
        own->on(name(names::w_xfxg), [](ResponseWindow &dialog) {
            auto *quantity = dialog.findChild<QWidget *>(QStringLiteral("sle_sl"));
            if (auto *typing = quantity ? quantity->findChild<QLineEdit *>() : nullptr) {
                typing->selectAll();
                driver::type(typing, QStringLiteral("12"));
            }
            driver::click(dialog, QStringLiteral("uo_1"));
        });
        bool again = false;
        own->on(name(names::w_xflr), [&](ResponseWindow &entry) {
            auto *mnemonic = entry.findChild<QLineEdit *>(QStringLiteral("sle_1"));
            if (!mnemonic)
                return;
            driver::type(mnemonic, QStringLiteral("pj"));
            QTest::keyClick(mnemonic, Qt::Key_Return);
            driver::settle();
            if (auto *quantity = entry.findChild<QLineEdit *>(QStringLiteral("sle_sl")))
                QTest::keyClick(quantity, Qt::Key_Return);  // the line is added
            driver::settle();
            driver::click(entry, QStringLiteral("uo_4"));
            windows::setResponseAnswerer(&responses);
            again = driver::click(entry, QStringLiteral("uo_4"));
        });
        bool opened = frame_drive::chooseMenuItem(QStringLiteral("m_客人消费收银"));
        QWidget *cashier = windows::find(name(names::w_krxf));
        opened = opened && cashier && driver::click(*cashier, QStringLiteral("uo_2"));
        own.reset();
        windows::setResponseAnswerer(&responses);
        return opened && again;
    };
}

// 未来房态图's print preview, then its 选项.
Open printOptionsOfPreview()
{
    return [](ResponseScript &) {
        if (!frame_drive::chooseMenuItem(QStringLiteral("m_未来房态")))
            return false;
        QWidget *rooms = windows::find(name(names::w_wlft));
        if (!rooms || !driver::click(*rooms, QStringLiteral("uo_4")))
            return false;
        QWidget *preview = windows::find(name(names::w_print_preview));
        return preview && driver::click(*preview, QStringLiteral("cb_option"));
    };
}

// The change of 张三 from 102 to 201, of another type, confirmed: the dialog of the new room's
// terms opens. Every question on the way is answered with its first button (Yes).
class FirstButtons final : public msg::Handler {
public:
    int show(const msg::Box &) override { return 1; }
};
Open termsOfRoomChange(const Open &toRoomChange)
{
    return [toRoomChange](ResponseScript &responses) {
        static FirstButtons yes;
        if (!toRoomChange(responses))
            return false;
        QWidget *change = windows::find(name(names::w_trans_replace));
        if (!change)
            change = windows::find(name(names::w_trans_replace_e));
        if (!change || !frame_drive::chooseInTree(*change, QStringLiteral("102")))
            return false;
        auto *rooms = change->findChild<QListWidget *>(QStringLiteral("lb_2"));
        for (int row = 0; rooms && row < rooms->count(); ++row) {
            if (rooms->item(row)->text().trimmed().startsWith(QLatin1String("201")))
                rooms->setCurrentRow(row);
        }
        msg::setHandler(&yes);  // for the rest of the row; the next row's desk records the boxes again
        return driver::click(*change, QStringLiteral("cb_1"));
    };
}

// --- prepares ----------------------------------------------------------------------------------------

// The registration windows offer the earlier guests as a name is typed.
Prepare offeringEarlierGuests()
{
    return [](QWidget &) { return behaviour::write(QStringLiteral("dj"), QStringLiteral("1")); };
}

// A mouse click on a row of a list (the list takes the focus).
Prepare clickRow(const QString &list, int row)
{
    return [list, row](QWidget &window) {
        auto *data = window.findChild<dw::DataWindow *>(list);
        QTableView *view = data ? data->grid() : nullptr;
        if (!view || view->model()->rowCount() < row)
            return false;
        const QRect cell = view->visualRect(view->model()->index(row - 1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        driver::settle();
        return true;
    };
}

// A double-click on the item of a tree (the press before it selects it).
Prepare doubleClickItem(const QString &tree, const QString &label)
{
    return [tree, label](QWidget &window) {
        auto *view = window.findChild<QTreeWidget *>(tree);
        const QList<QTreeWidgetItem *> items = view ? view->findItems(label, Qt::MatchExactly) : QList<QTreeWidgetItem *>();
        if (items.isEmpty())
            return false;
        const QPoint centre = view->visualItemRect(items.first()).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
        driver::settle();
        return true;
    };
}

// A key pressed in the control with the focus.
Prepare pressed(int key)
{
    return [key](QWidget &) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return false;
        QTest::keyClick(focused, Qt::Key(key));
        driver::settle();
        return true;
    };
}

// The focus in a list (its grid).
Prepare focusInList(const QString &list)
{
    return [list](QWidget &window) {
        auto *data = window.findChild<dw::DataWindow *>(list);
        if (!data || !data->grid())
            return false;
        data->grid()->setFocus(Qt::TabFocusReason);
        return data->grid()->hasFocus();
    };
}

// The chosen guest of the tree loaded (a double-click on his room).
Prepare chosenInTree(const QString &room)
{
    return [room](QWidget &window) { return frame_drive::chooseInTree(window, room); };
}

// --- seeds ---------------------------------------------------------------------------------------------

// 张三 heads a merged bill of his own.
bool headsMergedBill(Transaction &t)
{
    return t.execute(QStringLiteral("INSERT INTO u_bzb (krbh, zbh, xm) SELECT 客人编号, 客人编号, 姓名 FROM 客人信息表 "
                                    "WHERE 姓名 = ?"),
                     {kGuest});
}

// 李四 in house in 101 too.
bool secondGuestInHouse(Transaction &t)
{
    fixtures::Hotel h(t);
    h.guest(QStringLiteral("李四"), {.number = QStringLiteral("09-06-20901")}).stay(QStringLiteral("李四"), QStringLiteral("101"));
    return h.ok();
}

// Room 201 of another type, free.
bool roomOfAnotherType(Transaction &t)
{
    fixtures::Hotel h(t);
    h.type(QStringLiteral("豪华间"), {Money::fromYuan(500), Money::fromYuan(480), Money::fromYuan(460)})
        .room(QStringLiteral("201"), {.type = QStringLiteral("豪华间"), .floor = QStringLiteral("一楼")});
    return h.ok();
}

// A bar with a warehouse and price column 1, selling 啤酒 (pj) and 花生 (hs) of two categories.
bool barWithItems(Transaction &t)
{
    return t.execute(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('01', '酒吧', '1', '吧台仓')"))
           && t.execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('01', '酒水')"))
           && t.execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('02', '小吃')"))
           && t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, jg2, jg3, ggsm, xmlb, kcjs) "
                                       "VALUES ('啤酒', 'pj', 12.5, 11, 10, '瓶', '酒水', '否')"))
           && t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, jg2, jg3, ggsm, xmlb, kcjs) "
                                       "VALUES ('花生', 'hs', 5.5, 5, 4.5, '袋', '小吃', '否')"));
}

// --- checks ----------------------------------------------------------------------------------------------

// The items the entry window's list shows.
Check listsItems(const QStringList &items)
{
    return [items](QWidget &window) -> QString {
        auto *list = window.findChild<dw::DataWindow *>(QStringLiteral("dw_2"));
        QStringList shown;
        for (int row = 1; list && row <= list->rowCount(); ++row)
            shown << list->store().itemString(row, QStringLiteral("xmmc")).trimmed();
        return shown == items ? QString() : QStringLiteral("the list shows %1").arg(shown.join(QStringLiteral(", ")));
    };
}

// The finder's choice is the guest of the list's first row.
Check choiceIsFirstRow()
{
    return [](QWidget &window) -> QString {
        auto *finder = qobject_cast<w_select_user *>(&window);
        auto *list = window.findChild<dw::DataWindow *>(QStringLiteral("dw_1"));
        if (!finder || !list || list->rowCount() < 2)
            return QStringLiteral("the finder lists fewer than two guests");
        const QString first = list->store().itemString(1, QStringLiteral("no"));
        return finder->choice().number == first ? QString()
                                                : QStringLiteral("the choice is %1, not %2").arg(finder->choice().number, first);
    };
}


} // namespace

QList<Case> frontDeskCases()
{
    const Open leaveUndo = fromMenu(QStringLiteral("m_取消退房"));
    const Open registration = fromMenu(QStringLiteral("m_客人登记"));
    const Open luggage = fromMenu(QStringLiteral("m_物品寄存"));
    const Open checkIn = pastFirstRun(QStringLiteral("m_客房入住"));
    // The note left empty: it shows its hint.
    const Prepare noteHinted = all({focusOn(QStringLiteral("mle_2")), focusOn(QStringLiteral("em_1"))});
    const Open deposit = fromMenu(QStringLiteral("m_交纳押金"));
    const Open depositInEnglish = inEnglish(QStringLiteral("m_交纳押金"));
    const Open replaceTerms = termsOfRoomChange(fromMenu(QStringLiteral("m_客人换房")));
    const Open replaceTermsInEnglish = termsOfRoomChange(inEnglish(QStringLiteral("m_客人换房")));
    const Open englishFinder = inEnglishButton(QStringLiteral("m_客人结账"), name(names::w_trans_pay_e), QStringLiteral("cb_1"));
    return {
        // 退房恢复: neither button is the default or the cancel button.
        {.name = "w_trans_leave2: Esc presses neither button", .window = name(names::w_trans_leave2), .open = leaveUndo,
         .prepare = focusOn(QStringLiteral("cb_1")), .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen},
        {.name = "w_trans_leave2: Enter presses neither button", .window = name(names::w_trans_leave2), .open = leaveUndo,
         .prepare = focusOn(QStringLiteral("sle_bh")), .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen},

        // 并帐客人列表: Enter closes it, every other key does nothing.
        {.name = "w_bzlb: Esc leaves it open", .window = name(names::w_bzlb), .open = settlementOfGuest(),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen, .seed = headsMergedBill},
        {.name = "w_bzlb: Enter closes it", .window = name(names::w_bzlb), .open = settlementOfGuest(),
         .presses = {key(Qt::Key_Return)}, .effect = Effect::Closes, .seed = headsMergedBill},
        // 联合结帐: neither button is the default or the cancel button.
        {.name = "w_lhjz: Esc leaves it open", .window = name(names::w_lhjz),
         .open = fromMenuButton(QStringLiteral("m_客人结账"), name(names::w_trans_pay), QStringLiteral("cb_5")),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen},
        {.name = "w_lhjz: Enter presses neither button", .window = name(names::w_lhjz),
         .open = fromMenuButton(QStringLiteral("m_客人结账"), name(names::w_trans_pay), QStringLiteral("cb_5")),
         .prepare = focusOn(QStringLiteral("sle_1")), .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen},
        escapeClicks(names::w_trans_pay, fromMenu(QStringLiteral("m_客人结账")), "cb_3"),

        // 票据打印: the hidden find button is the default; the search text selects itself.
        {.name = "w_list_bill: Enter runs the search", .window = name(names::w_list_bill),
         .open = fromMenu(QStringLiteral("m_票据打印")), .presses = {key(Qt::Key_Return)}, .effect = Effect::Clicks,
         .targets = {QStringLiteral("cb_3")}},
        {.name = "w_list_bill: sle_1 clicked selects its text", .window = name(names::w_list_bill),
         .open = fromMenu(QStringLiteral("m_票据打印")),
         .prepare = all({typeInto(QStringLiteral("sle_1"), QStringLiteral("10")), pressed(Qt::Key_Return),
                         focusOn(QStringLiteral("ddlb_2"))}),
         .presses = {clickOn(QStringLiteral("sle_1"))}, .effect = Effect::SelectsAll, .targets = {QStringLiteral("sle_1")}},
        // 打印参数: neither button is the default or the cancel button.
        {.name = "w_print_setup: Esc leaves it open", .window = name(names::w_print_setup), .open = printOptionsOfPreview(),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen},

        // 消费录入: every key released in the mnemonic searches, an arrow too; the quantity dialog
        // selects the first character of the quantity.
        {.name = "w_xflr: an arrow released in sle_1 searches again", .window = name(names::w_xflr),
         .open = toChargeEntry(),
         .prepare = all({typeInto(QStringLiteral("sle_1"), QStringLiteral("pj")),
                         doubleClickItem(QStringLiteral("tv_1"), QStringLiteral("小吃")), focusOn(QStringLiteral("sle_1"))}),
         .presses = {key(Qt::Key_Left)}, .effect = Effect::FocusIn, .targets = {QStringLiteral("sle_1")},
         .seed = barWithItems, .check = listsItems({QStringLiteral("啤酒")})},
        {.name = "w_xfxg: the quantity opens with its first character selected", .window = name(names::w_xfxg),
         .open = quantityOfTwelve(), .effect = Effect::SelectsFirst, .targets = {QStringLiteral("sle_sl")},
         .seed = barWithItems},

        // 客人登记: Esc closes the earlier-guest list or the native-place picker, not the form;
        // without them it presses 取消.
        {.name = "w_trans_register: Esc hides only the earlier-guest list", .window = name(names::w_trans_register),
         .open = registration, .prepare = all({offeringEarlierGuests(), typeInto(QStringLiteral("sle_2"), QStringLiteral("a"))}),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::Hides, .targets = {QStringLiteral("tab_1")}},
        {.name = "w_trans_register: Esc hides only the native-place picker", .window = name(names::w_trans_register),
         .open = registration, .prepare = focusOn(QStringLiteral("sle_6")), .presses = {key(Qt::Key_Escape)},
         .effect = Effect::Hides, .targets = {QStringLiteral("dw_2")}},
        escapeClicks(names::w_trans_register, registration, "cb_3"),
        {.name = "w_trans_registerhy_e: Esc hides only the native-place picker", .window = name(names::w_trans_registerhy_e),
         .open = inEnglish(QStringLiteral("m_会员登记")), .prepare = focusOn(QStringLiteral("sle_6")),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::Hides, .targets = {QStringLiteral("dw_2")}},
        // 客人历史资料: its close box is the only way out.
        {.name = "w_krls: Esc leaves it open", .window = name(names::w_krls),
         .open = fromMenuButton(QStringLiteral("m_客人登记"), name(names::w_trans_register), QStringLiteral("cb_4")),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen},
        {.name = "w_trans_register_e: Tab follows the design", .window = name(names::w_trans_register_e),
         .open = inEnglish(QStringLiteral("m_客人登记")), .effect = Effect::TabOrder,
         .targets = {QStringLiteral("sle_2"), QStringLiteral("cb_4"), QStringLiteral("rb_1"), QStringLiteral("ddlb_gb"),
                     QStringLiteral("em_1")}},
        {.name = "w_trans_register_e: cb_6 is the last Tab stop", .window = name(names::w_trans_register_e),
         .open = inEnglish(QStringLiteral("m_客人登记")), .effect = Effect::TabOrder,
         .targets = {QStringLiteral("cb_2"), QStringLiteral("cb_3"), QStringLiteral("cb_6")}},

        // 客房入住 and 团体入住: the note selects its whole text as it takes the focus, by a click too.
        escapeClicks(names::w_trans_stay, checkIn, "cb_6"),
        {.name = "w_trans_stay: mle_2 clicked selects its text", .window = name(names::w_trans_stay),
         .open = checkIn, .prepare = noteHinted, .presses = {clickOn(QStringLiteral("mle_2"))},
         .effect = Effect::SelectsAll, .targets = {QStringLiteral("mle_2")}},
        {.name = "w_trans_stay_tt: mle_2 clicked selects its text", .window = name(names::w_trans_stay_tt),
         .open = pastFirstRun(QStringLiteral("m_团体入住")), .prepare = noteHinted, .presses = {clickOn(QStringLiteral("mle_2"))},
         .effect = Effect::SelectsAll, .targets = {QStringLiteral("mle_2")}, .seed = fullEdition},

        // 客人退房: 退出 is the cancel button, no button the default; the English design's Tab
        // stops are the remark and the four amount and card fields.
        escapeClicks(names::w_trans_leave, fromMenu(QStringLiteral("m_客人退房")), "cb_5"),
        {.name = "w_trans_leave_e: Enter presses no button", .window = name(names::w_trans_leave_e),
         .open = inEnglish(QStringLiteral("m_客人退房")), .prepare = focusOn(QStringLiteral("em_2")),
         .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen},
        {.name = "w_trans_leave_e: Tab goes through the remark and the amounts only", .window = name(names::w_trans_leave_e),
         .open = inEnglish(QStringLiteral("m_客人退房")), .prepare = ticked(QStringLiteral("cbx_2")),
         .effect = Effect::TabOrder,
         .targets = {QStringLiteral("mle_1"), QStringLiteral("em_1"), QStringLiteral("em_2"), QStringLiteral("sle_1")}},
        // Settle accounts: the English design's Tab order, the check boxes out of it.
        {.name = "w_trans_pay_e: Tab follows the design", .window = name(names::w_trans_pay_e),
         .open = inEnglish(QStringLiteral("m_客人结账")), .effect = Effect::TabOrder,
         // (cb_2 and sle_5 are disabled without a guest.)
         .targets = {QStringLiteral("dw_1"), QStringLiteral("cb_1"), QStringLiteral("dw_2"), QStringLiteral("dw_3"),
                     QStringLiteral("sle_2"), QStringLiteral("sle_1"), QStringLiteral("em_1"), QStringLiteral("sle_4"),
                     QStringLiteral("sle_3"), QStringLiteral("cb_5"), QStringLiteral("cb_3")}},

        // 交纳押金: a click in the room list leaves the focus there; in the English window it puts
        // the focus in the amount, and the tree is the first Tab stop.
        escapeClicks(names::w_trans_jnyj, deposit, "cb_2"),
        {.name = "w_trans_jnyj: a click in the room list leaves the focus there", .window = name(names::w_trans_jnyj),
         .open = deposit, .prepare = all({chosenInTree(QStringLiteral("102")), clickRow(QStringLiteral("dw_1"), 1)}),
         .effect = Effect::FocusIn, .targets = {QStringLiteral("dw_1")}},
        {.name = "w_trans_jnyj_e: a click in the room list puts the focus in the amount",
         .window = name(names::w_trans_jnyj_e), .open = depositInEnglish,
         .prepare = all({chosenInTree(QStringLiteral("102")), focusOn(QStringLiteral("sle_bh")), clickRow(QStringLiteral("dw_1"), 1)}),
         .effect = Effect::FocusIn, .targets = {QStringLiteral("em_2")}},
        {.name = "w_trans_jnyj_e: the tree is the first Tab stop", .window = name(names::w_trans_jnyj_e),
         .open = depositInEnglish, .effect = Effect::FocusIn, .targets = {QStringLiteral("tv_1")}},

        // 客人换房's 输入信息: the Chinese dialog's Esc presses 退出; the English one has no cancel
        // button and no default one; each keeps its design's Tab order.
        escapeClicks(names::w_trans_replace, fromMenu(QStringLiteral("m_客人换房")), "cb_2"),
        {.name = "w_trans_replace22: Esc presses 退出", .window = name(names::w_trans_replace22), .open = replaceTerms,
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::Clicks, .targets = {QStringLiteral("uo_2")},
         .seed = roomOfAnotherType},
        {.name = "w_trans_replace22: Tab follows the design", .window = name(names::w_trans_replace22), .open = replaceTerms,
         .effect = Effect::TabOrder,
         .targets = {QStringLiteral("em_1"), QStringLiteral("em_3"), QStringLiteral("uo_1"), QStringLiteral("em_2"),
                     QStringLiteral("uo_2")}, .seed = roomOfAnotherType},
        {.name = "w_trans_replace22_e: Esc leaves it open", .window = name(names::w_trans_replace22_e),
         .open = replaceTermsInEnglish, .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen,
         .seed = roomOfAnotherType},
        {.name = "w_trans_replace22_e: Enter presses neither button", .window = name(names::w_trans_replace22_e),
         .open = replaceTermsInEnglish, .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen,
         .seed = roomOfAnotherType},
        {.name = "w_trans_replace22_e: Tab follows the design", .window = name(names::w_trans_replace22_e),
         .open = replaceTermsInEnglish, .effect = Effect::TabOrder,
         .targets = {QStringLiteral("em_1"), QStringLiteral("em_3"), QStringLiteral("cb_1"), QStringLiteral("cb_2"),
                     QStringLiteral("em_2")}, .seed = roomOfAnotherType},

        // 客人预定: the note selects its whole text as it takes the focus; the English design's
        // room list is no Tab stop.
        escapeClicks(names::w_trans_reserve, fromMenu(QStringLiteral("m_客人预定")), "cb_6"),
        {.name = "w_trans_reserve: mle_2 clicked selects its text", .window = name(names::w_trans_reserve),
         .open = fromMenu(QStringLiteral("m_客人预定")), .presses = {clickOn(QStringLiteral("mle_2"))},
         .effect = Effect::SelectsAll, .targets = {QStringLiteral("mle_2")}},
        {.name = "w_trans_reserve_e: Tab from the basket reaches the arrival date", .window = name(names::w_trans_reserve_e),
         .open = inEnglish(QStringLiteral("m_客人预定")), .prepare = focusInList(QStringLiteral("dw_2")),
         .presses = {key(Qt::Key_Tab)}, .effect = Effect::FocusIn, .targets = {QStringLiteral("uo_1")}},
        {.name = "w_trans_reserve_e: Tab round the window passes the room list by",
         .window = name(names::w_trans_reserve_e), .open = inEnglish(QStringLiteral("m_客人预定")),
         .prepare = focusOn(QStringLiteral("cb_6")), .effect = Effect::StaysOpen, .check = [](QWidget &w) {
             QWidget *list = w.findChild<QWidget *>(QStringLiteral("dw_1"));
             for (int stop = 0; list && stop < 40; ++stop) {
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                 if (list->isAncestorOf(QApplication::focusWidget()))
                     return QStringLiteral("Tab stopped in dw_1");
             }
             return list ? QString() : QStringLiteral("no dw_1");
         }},
        escapeClicks(names::w_trans_restostay, fromMenu(QStringLiteral("m_预定处理")), "cb_6"),

        // 客房续住: 退出 is the cancel button, no button the default.
        escapeClicks(names::w_trans_continue, fromMenu(QStringLiteral("m_客房续住")), "cb_4"),
        {.name = "w_trans_continue: Enter presses no button", .window = name(names::w_trans_continue),
         .open = fromMenu(QStringLiteral("m_客房续住")), .prepare = focusOn(QStringLiteral("em_1")),
         .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen},
        escapeClicks(names::w_trans_cf, fromMenu(QStringLiteral("m_杂费入账")), "cb_2"),
        escapeClicks(names::w_trans_pay2, fromMenu(QStringLiteral("m_客房中途结帐")), "cb_3"),

        // 物品寄存: 查询 is the default button, 关闭 the cancel button; the name and the number select
        // their whole text as they take the focus, by a click too.
        {.name = "w_trans_check: Enter presses 查询", .window = name(names::w_trans_check), .open = luggage,
         .prepare = focusOn(QStringLiteral("sle_1")), .presses = {key(Qt::Key_Return)}, .effect = Effect::Clicks,
         .targets = {QStringLiteral("cb_1")}},
        escapeClicks(names::w_trans_check, luggage, "cb_2"),
        {.name = "w_trans_check: sle_1 clicked selects its text", .window = name(names::w_trans_check), .open = luggage,
         .prepare = all({typeInto(QStringLiteral("sle_1"), QStringLiteral("ab")), focusOn(QStringLiteral("em_1"))}),
         .presses = {clickOn(QStringLiteral("sle_1"))}, .effect = Effect::SelectsAll, .targets = {QStringLiteral("sle_1")}},
        {.name = "w_trans_check: em_1 clicked selects its text", .window = name(names::w_trans_check), .open = luggage,
         .prepare = all({typeInto(QStringLiteral("em_1"), QStringLiteral("12")), focusOn(QStringLiteral("sle_1"))}),
         .presses = {clickOn(QStringLiteral("em_1"))}, .effect = Effect::SelectsAll, .targets = {QStringLiteral("em_1")}},
        // 寄存: 取消 is the cancel button, no button the default.
        escapeClicks(names::w_trans_check_add, fromMenuButton(QStringLiteral("m_物品寄存"), name(names::w_trans_check),
                                                              QStringLiteral("cb_3")),
                     "cb_2"),
        {.name = "w_trans_check_add: Enter presses no button", .window = name(names::w_trans_check_add),
         .open = fromMenuButton(QStringLiteral("m_物品寄存"), name(names::w_trans_check), QStringLiteral("cb_3")),
         .prepare = focusOn(QStringLiteral("sle_1")), .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen},

        // 查找选择客人: only the mouse chooses; 取消 is the cancel button.
        {.name = "w_select_user: Down and Enter leave the choice and the finder", .window = name(names::w_select_user),
         .open = fromMenuButton(QStringLiteral("m_客人结账"), name(names::w_trans_pay), QStringLiteral("cb_1")),
         .prepare = clickRow(QStringLiteral("dw_1"), 1), .presses = {key(Qt::Key_Down), key(Qt::Key_Return)},
         .effect = Effect::StaysOpen, .seed = secondGuestInHouse, .check = choiceIsFirstRow()},
        escapeClicks(names::w_select_user,
                     fromMenuButton(QStringLiteral("m_客人结账"), name(names::w_trans_pay), QStringLiteral("cb_1")),
                     "cb_3"),
        // find guest, from Settle accounts: the same keys, the search text taking the focus and
        // selected by each search, and the list no Tab stop.
        {.name = "w_select_user_e: Down and Enter leave the choice and the finder", .window = name(names::w_select_user_e),
         .open = englishFinder, .prepare = clickRow(QStringLiteral("dw_1"), 1),
         .presses = {key(Qt::Key_Down), key(Qt::Key_Return)}, .effect = Effect::StaysOpen, .seed = secondGuestInHouse,
         .check = choiceIsFirstRow()},
        escapeClicks(names::w_select_user_e, englishFinder, "cb_3"),
        opensFocused(names::w_select_user_e, englishFinder, "sle_1"),
        {.name = "w_select_user_e: Enter in the search text searches and selects it", .window = name(names::w_select_user_e),
         .open = englishFinder, .prepare = typeInto(QStringLiteral("sle_1"), QStringLiteral("10")),
         .presses = {key(Qt::Key_Return)}, .effect = Effect::SelectsAll, .targets = {QStringLiteral("sle_1")}},
        {.name = "w_select_user_e: Tab passes the list by", .window = name(names::w_select_user_e), .open = englishFinder,
         .effect = Effect::TabOrder,
         .targets = {QStringLiteral("ddlb_2"), QStringLiteral("ddlb_3"), QStringLiteral("sle_1"), QStringLiteral("cb_2"),
                     QStringLiteral("cbx_1"), QStringLiteral("cb_4"), QStringLiteral("cb_3"), QStringLiteral("ddlb_2")}},

        // The room board and the shell.
        escapeClicks(names::w_room_info, pastFirstRun(QStringLiteral("m_客房状态")), "cb_2"),
        {.name = "w_help_hotkey: Esc leaves it open", .window = name(names::w_help_hotkey),
         .open = fromMenu(QStringLiteral("m_快捷键说明")), .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen},
        // 界面设置 with the classic interface chosen: only its control menu closes it.
        {.name = "w_jmsz: Esc leaves it open with the classic interface", .window = name(names::w_jmsz),
         .open = fromMenu(QStringLiteral("m_界面设置")), .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen},
    };
}

} // namespace stated_keys
