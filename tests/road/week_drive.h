#pragma once

#include "../charges/business_centre/till_drive.h"
#include "charges/business_centre/w_swsz.h"
#include "../members/meeting_rooms/room_desk.h"
#include "../members/meeting_rooms/room_forms.h"
#include "finance/credit/names.h"
#include "members/vip/names.h"
#include "members/vip/w_vipjfdh.h"
#include "members/meeting_rooms/booking_data.h"
#include "members/meeting_rooms/conversion_data.h"
#include "members/meeting_rooms/settlement_data.h"
#include "members/meeting_rooms/w_hyssz.h"
#include "finance/night_audit/names.h"
#include "finance/shift/names.h"
#include "frontdesk/boards/names.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "printing/preview/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/check_in/w_trans_stay.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_trans_pay.h"
#include "hotel_day_drive.h"
#include "uikit/nvo_color_edits.h"
#include "message_recorder.h"
#include "platform/program.h"
#include "response_script.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

// The steps of a hotel's working day as the operators work them through the frame menu, shared by
// the road tests: the front desk's check-in, charge, interim settlement and check-out; the shift's
// hand-over, hand-up, hand-down, cash drop and takings correction; finance's write-off and income
// and expense; the night audit's corrections and room-fee posting; housekeeping's pass. Each step
// fails the running test where its window does not do what the operator expects.
namespace week_drive {

using driver::child;
using hotel_day::retype;
using hotel_day::text;

// What a step needs of the test: the recorded message boxes and the scripted response windows.
struct Hands {
    MessageRecorder &messages;
    ResponseScript &responses;
    QString boxes() const { return messages.texts().join(QLatin1Char('\n')); }
};

// The work window a frame menu item opened, brought to the front.
template <typename W = SheetWindow>
QPointer<W> fromMenu(const char *item, const char *window, const driver::Where &where = driver::Where::current())
{
    if (!frame_drive::chooseMenuItem(QString::fromUtf8(item), where))
        return nullptr;
    return hotel_day::activeWindow<W>(window);
}

// A press of a mouse button on a line of a list.
inline void press(dw::DataWindow *list, int row, Qt::MouseButton button)
{
    QTableView *grid = list->grid();
    const int column = grid->horizontalHeader()->logicalIndexAt(5);
    const QPoint where = grid->visualRect(grid->model()->index(row - 1, column)).center();
    QTest::mousePress(grid->viewport(), button, {}, where);
    QTest::mouseRelease(grid->viewport(), button, {}, where);
    driver::settle();
}

// Replaces what a masked field holds as the operator types it (the mask's separators skipped).
inline void typeMasked(QWidget &w, const char *name, const QString &digits)
{
    auto *field = child<nvo_color_editmask>(w, QString::fromLatin1(name));
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    driver::type(field, digits);
    driver::leave(field);
}

// The lines of a list as "column|column|..." (amounts in their short text).
inline QStringList lines(const dw::DataStore &shown, const QStringList &columns)
{
    QStringList all;
    for (int row = 1; row <= shown.rowCount(); ++row) {
        QStringList cells;
        for (const QString &column : columns) {
            const QVariant value = shown.item(row, column);
            cells << (value.isNull() ? QString()
                      : value.typeId() == qMetaTypeId<Money>() ? value.value<Money>().toShortText()
                                                               : value.toString().trimmed());
        }
        all << cells.join(QLatin1Char('|'));
    }
    return all;
}

// The preview a print button opened, printed on the printer and closed; the lines it showed.
inline QStringList printPreview(MessageRecorder &messages, const QStringList &columns)
{
    QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
    if (!preview)
        return {QStringLiteral("<no preview>")};
    const QStringList shown = lines(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store(), columns);
    messages.answer(1);
    driver::click(*preview, QStringLiteral("cb_print"));
    if (preview)
        preview->close();
    driver::settle();
    return shown;
}

// ---- the front desk ----

struct Arrival {
    QString name;
    QString idNumber;
    QString room;
    QString deposit;  // in cash
    QString unit{};    // the credit unit he signs his bill to; empty: he pays himself
    QString signer{};  // who signs for the unit
    QString salesperson{};  // whose guest he is; empty: nobody's
    QString card{};    // his one-card account: registered as a member (会员登记); empty: 客人登记
};

// 客人登记 (会员登记 with his card) of a walk-in going on to 客房入住: the room at its list price
// for a night, the deposit in cash, no voucher. The guest's number is returned in `number`.
inline void checkIn(Hands h, const Arrival &a, QString *number)
{
    QPointer<SheetWindow> w = a.card.isEmpty() ? fromMenu("m_客人登记", names::w_trans_register)
                                               : fromMenu("m_会员登记", names::w_trans_registerhy);
    QVERIFY2(w, qPrintable(h.boxes()));
    if (!a.card.isEmpty())
        retype(*w, "sle_hy", a.card);
    if (!a.salesperson.isEmpty())
        QVERIFY(hotel_day::choose(*w, "ddlb_ywy", a.salesperson));
    if (!a.unit.isEmpty()) {
        QVERIFY(driver::click(*w, QStringLiteral("rb_7")));
        QVERIFY(hotel_day::choose(*w, "ddlb_7", a.unit));
        retype(*w, "sle_1", a.signer);
    }
    retype(*w, "sle_2", a.name);
    QVERIFY(hotel_day::choose(*w, "ddlb_3", QStringLiteral("身份证")));
    retype(*w, "sle_7", a.idNumber);
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    driver::settle();
    QVERIFY2(!w, qPrintable(a.name + QLatin1Char(' ') + h.boxes()));
    QPointer<w_trans_stay> stay = hotel_day::activeWindow<w_trans_stay>(names::w_trans_stay);
    QVERIFY(stay);
    *number = text(*stay, "st_22");
    QVERIFY(!number->isEmpty());
    QVERIFY2(frame_drive::clickRoom(*stay, a.room), qPrintable(a.room));
    QVERIFY(driver::click(*stay, QStringLiteral("cb_1")));
    QCOMPARE(frame_drive::listedRooms(*stay, "dw_2"), QStringList{a.room});
    retype(*stay, "em_3", a.deposit);
    h.messages.answer(2);  // no voucher
    QVERIFY(driver::click(*stay, QStringLiteral("cb_5")));
    driver::settle();
    QVERIFY2(!stay, qPrintable(a.name + QLatin1Char(' ') + h.boxes()));
    driver::closeWorkWindows();
}

// 餐饮费入账 of `amount` on the guest's room.
inline void postDining(Hands h, const QString &room, const QString &guest, const QString &amount)
{
    QPointer<SheetWindow> w = fromMenu("m_餐饮费入账", names::w_trans_restaurant);
    QVERIFY(w);
    QVERIFY2(frame_drive::doubleClickStay(*w, room, guest), qPrintable(room));
    retype(*w, "em_2", amount);
    h.messages.answer(1);
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    driver::closeWorkWindows();
}

// 其他费中途结帐: the room's dining paid in cash before the guest leaves.
inline void interimDining(Hands h, const QString &room, const QString &amount)
{
    QPointer<SheetWindow> w = fromMenu("m_中途结帐", names::w_kfztjz);
    QVERIFY(w);
    auto *stays = child<QTableWidget>(*w, QStringLiteral("dw_2"));
    int line = -1;
    for (int row = 0; row < stays->rowCount(); ++row) {
        for (int column = 0; column < stays->columnCount(); ++column) {
            if (stays->item(row, column) && stays->item(row, column)->text() == room)
                line = row;
        }
    }
    QVERIFY2(line >= 0, qPrintable(room));
    Q_EMIT stays->cellDoubleClicked(line, 1);
    QVERIFY(hotel_day::choose(*w, "ddlb_1", QStringLiteral("餐饮费")));
    QCOMPARE(text(*w, "sle_wj"), amount);
    retype(*w, "sle_jz", amount);
    h.messages.answer(2);  // no voucher
    QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
    driver::closeWorkWindows();
}

// 退房结帐 from the room board's pop-up on the room, then the settlement as the guest registered
// (in cash, signed to his unit, or from his stored-value card with `cardPassword` typed when it is
// asked), no voucher; the bill's total and what the window asked for are returned.
inline void checkOut(Hands h, const QString &room, Money *total, Money *collected, const QString &cardPassword = {})
{
    QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客房状态图示")));
    QPointer<w_search_room_info> board = windows::find<w_search_room_info>(QString::fromLatin1(names::w_search_room_info));
    QVERIFY(board);
    QPointer<SheetWindow> leave = frame_drive::popUp(*board, room, 4, QStringLiteral("退房结帐"), names::w_trans_leave);
    QVERIFY2(leave, qPrintable(room + QLatin1Char(' ') + h.boxes()));
    driver::click(*leave, QStringLiteral("cb_2"));  // >>: every room
    bool confirmed = false;
    h.responses.on(QString::fromLatin1(names::w_trans_leave_box), [&confirmed](ResponseWindow &dialog) {
        confirmed = true;
        driver::click(dialog, QStringLiteral("cb_1"));
    });
    driver::click(*leave, QStringLiteral("cb_4"));
    driver::settle();
    QVERIFY2(confirmed && !leave, qPrintable(room + QLatin1Char(' ') + h.boxes()));
    QPointer<w_trans_pay> pay = windows::find<w_trans_pay>(QString::fromLatin1(names::w_trans_pay));
    QVERIFY2(pay, qPrintable(room + QLatin1Char(' ') + h.boxes()));
    *total = pay->bill().total();
    *collected = pay->bill().amountToCollect();
    if (!cardPassword.isEmpty()) {
        h.responses.on(QString::fromLatin1(names::w_hymm), [cardPassword](ResponseWindow &prompt) {
            retype(prompt, "sle_1", cardPassword);
            driver::click(prompt, QStringLiteral("cb_2"));
        });
    }
    h.messages.answer(2);  // no voucher
    QVERIFY(driver::click(*pay, QStringLiteral("cb_2")));
    driver::settle();
    QVERIFY2(!pay, qPrintable(room + QLatin1Char(' ') + h.boxes()));
    driver::closeWorkWindows();
}

// 签单结款: the unit's open sign bills all chosen and paid at the desk by `payer`; `amount` is what
// the window sums them to.
inline void unitPaysItsBills(Hands h, const QString &unit, const QString &payer, const QString &amount)
{
    QPointer<SheetWindow> w = fromMenu("m_签单结款", names::w_trans_deppay);
    QVERIFY(w);
    auto *units = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
    auto *open = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
    auto *chosen = child<dw::DataWindow>(*w, QStringLiteral("dw_3"));
    const int unitRow = frame_drive::rowOf(units, QStringLiteral("depname"), unit);
    QVERIFY2(unitRow > 0, qPrintable(unit));
    Q_EMIT units->clicked(unitRow, QStringLiteral("depname"));
    driver::settle();
    QVERIFY(open->rowCount() > 0);
    while (open->rowCount() > 0) {
        const int before = open->rowCount();
        Q_EMIT open->doubleClicked(1, QStringLiteral("name"));
        driver::settle();
        QCOMPARE(open->rowCount(), before - 1);
    }
    QVERIFY(chosen->rowCount() > 0);
    QCOMPARE(text(*w, "sle_2"), amount);
    retype(*w, "sle_3", payer);
    h.messages.answer(1);
    QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
    QCOMPARE(h.messages.last().text, QStringLiteral("结账处理完成，增加营业款￥%1元").arg(amount));
    driver::closeWorkWindows();
}

// 基本设置 of the business centre: its service items kept, each (code, name).
inline void keepBusinessItems(const QList<std::pair<QString, QString>> &items)
{
    QPointer<w_swsz> w = frame_drive::fromMenu<w_swsz>(QStringLiteral("m_基本设置0"), names::w_swsz);
    QVERIFY(w);
    for (const auto &[code, name] : items) {
        QVERIFY(driver::click(w->uo_1));
        const int row = w->dw_1->getRow();
        QVERIFY(frame_drive::typeInCell(w->dw_1, row, QStringLiteral("bh"), code));
        QVERIFY(frame_drive::typeInCell(w->dw_1, row, QStringLiteral("xm"), name));
    }
    QVERIFY(driver::click(w->uo_3));
    w->close();
    driver::settle();
}

// 收费管理: an item charged to the guest's room account, then one paid in cash by a walk-in.
inline void businessCharges(Hands h, const QString &guest, const QString &room, const QString &onAccount,
                            const QString &accountAmount, const QString &inCash, const QString &cashAmount)
{
    QPointer<SheetWindow> till = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_收费管理"), names::w_swsf);
    QVERIFY(till);
    till_drive::pickGuestAndRoom(*till, h.responses, guest, room);
    till_drive::chooseRoomAccount(*till);
    till_drive::addLine(*till, onAccount, accountAmount);
    h.messages.clear();
    till_drive::save(*till);
    driver::settle();
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("入账操作成功！")});
    QVERIFY(driver::click(child<QRadioButton>(*till, QStringLiteral("rb_1"))));
    till_drive::addLine(*till, inCash, cashAmount);
    till_drive::save(*till);
    driver::settle();
    till->close();
    driver::settle();
}

// 会议室设置 (hidden): a meeting room kept. Then, from the rooms' board, it is booked for a
// customer on `day` 14:00-17:00 with `deposit`, the booking turned into a rental with `more`
// deposit and `planned` to pay, and the rental settled at `planned`, ended at 18:00.
inline void meetingRoomBookedRentedSettled(Hands h, const QString &room, const QString &customer, const QDate &day,
                                           const QString &deposit, const QString &more, const QString &planned)
{
    QVERIFY(frame_drive::chooseHiddenMenuItem(QStringLiteral("m_会议室设置")));
    QPointer<w_hyssz> setUp = windows::find<w_hyssz>(QString::fromLatin1(names::w_hyssz));
    QVERIFY(setUp);
    auto *list = child<dw::DataWindow>(*setUp, QStringLiteral("dw_1"));
    QVERIFY(driver::click(*setUp, QStringLiteral("cb_1")));
    QVERIFY(frame_drive::typeInCell(list, list->getRow(), QStringLiteral("hysmc"), room));
    QVERIFY(frame_drive::typeInCell(list, list->getRow(), QStringLiteral("rnrs"), QStringLiteral("40")));
    QVERIFY(driver::click(*setUp, QStringLiteral("cb_3")));
    setUp->close();
    driver::settle();

    QVERIFY(frame_drive::chooseHiddenMenuItem(QStringLiteral("m_会议室管理")));
    QPointer<w_hysgl> board = windows::find<w_hysgl>(QString::fromLatin1(names::w_hysgl));
    QVERIFY(board);
    const auto party = [&](QWidget &w) {
        room_forms::typeInto(w, "sle_khmc", customer);
        room_forms::typeInto(w, "sle_ydr", QStringLiteral("李明"));
        room_forms::typeInto(w, "sle_dh", QStringLiteral("13800000000"));
        room_forms::typeInto(w, "sle_zjmc", QStringLiteral("身份证"));
        room_forms::typeInto(w, "sle_zjhm", QStringLiteral("110101199001011234"));
    };
    const auto span = [&](QWidget &w) {
        room_forms::setDay(w, "uo_1", day);
        room_forms::setDay(w, "uo_2", day);
        room_forms::setBox(w, "em_1", QStringLiteral("14:00"));
        room_forms::setBox(w, "em_2", QStringLiteral("17:00"));
    };
    QPointer<SheetWindow> booking = room_desk::choose(*board, room, QStringLiteral("m_会议室预定"), names::w_hysyd);
    QVERIFY(booking);
    party(*booking);
    span(*booking);
    room_forms::setBox(*booking, "em_3", deposit);
    QVERIFY(driver::click(*booking, QStringLiteral("cb_1")));
    QCOMPARE(h.messages.last().text, room_booking::kBookedText);
    booking->close();
    driver::settle();
    const QVariant bookingId = db::sqlca().selectOne(QStringLiteral("SELECT MAX(u_id) AS id FROM jd_hysydb"))->value(0);
    db::sqlca().rollback();

    QPointer<SheetWindow> conversion = room_desk::choose(*board, room, QStringLiteral("m_预定转租用"), names::w_hysyzz);
    QVERIFY(conversion);
    QVERIFY(room_forms::chooseBooking(*conversion, bookingId.toLongLong()));
    room_forms::typeInto(*conversion, "sle_zjmc", QStringLiteral("身份证"));
    span(*conversion);
    room_forms::setBox(*conversion, "em_4", more);
    room_forms::setBox(*conversion, "em_3", planned);
    QVERIFY(driver::click(*conversion, QStringLiteral("cb_1")));
    QCOMPARE(h.messages.last().text, room_conversion::kConvertedText);
    conversion->close();
    driver::settle();

    QPointer<SheetWindow> settling = room_desk::choose(*board, room, QStringLiteral("m_会议室结算"), names::w_hysjs);
    QVERIFY(settling);
    room_forms::setBox(*settling, "em_2", QStringLiteral("18:00"));
    QVERIFY(driver::click(*settling, QStringLiteral("cb_1")));
    QCOMPARE(h.messages.last().text, room_settlement::kSettledText);
    settling->close();
    driver::settle();
    driver::closeWorkWindows();
}

// ---- the shift ----

// 员工交班 to `receiving`: the shift detail and the period movements looked at, both passwords and
// a note typed, the amounts confirmed and the voucher printed; the program then ends. The rows the
// two reports listed are returned.
inline void handOver(Hands h, const QString &receiving, const QString &handingPassword, const QString &receivingPassword,
                     const QString &note, int *detailRows, int *movementRows)
{
    *detailRows = -1;
    *movementRows = -1;
    h.responses.on(QString::fromLatin1(names::w_printmx), [detailRows](ResponseWindow &w) {
        *detailRows = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->rowCount();
        driver::click(w, QStringLiteral("uo_2"));
    });
    h.responses.on(QString::fromLatin1(names::w_operation_turn_mx), [movementRows](ResponseWindow &w) {
        *movementRows = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->rowCount();
        driver::click(w, QStringLiteral("cb_2"));
    });
    bool opened = false;
    h.responses.on(QString::fromLatin1(names::w_operation_turn), [&](ResponseWindow &w) {
        opened = true;
        driver::click(w, QStringLiteral("cb_4"));
        driver::settle();
        driver::click(w, QStringLiteral("cb_3"));
        driver::settle();
        QVERIFY(hotel_day::choose(w, "ddlb_1", receiving));
        driver::type(child<QLineEdit>(w, QStringLiteral("sle_2")), handingPassword);
        driver::type(child<QLineEdit>(w, QStringLiteral("sle_3")), receivingPassword);
        driver::type(child<QPlainTextEdit>(w, QStringLiteral("mle_1")), note);
        h.messages.answer(1).answer(1);  // the amounts are right; print the voucher
        driver::click(w, QStringLiteral("cb_1"));
    });
    QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_员工交班")));
    QVERIFY(opened);
    QVERIFY2(program::hasEnded(), qPrintable(h.boxes()));
    QCOMPARE(session::current().login_name, receiving);
}

// Money handed between the operator and a finance operator through `window` from `menu`:
// deposits, and takings where the window has them (empty: not typed), both passwords, the
// voucher printed.
inline void financeTransfer(Hands h, const char *menu, const char *window, const QString &finance,
                            const QString &deposits, const QString &takings, const QString &password,
                            const QString &financePassword)
{
    QPointer<SheetWindow> w = fromMenu(menu, window);
    QVERIFY(w);
    QVERIFY(hotel_day::choose(*w, "ddlb_1", finance));
    retype(*w, "em_1", deposits);
    if (!takings.isEmpty())
        retype(*w, "em_2", takings);
    driver::type(child<QLineEdit>(*w, QStringLiteral("sle_2")), password);
    driver::type(child<QLineEdit>(*w, QStringLiteral("sle_3")), financePassword);
    h.messages.answer(1).answer(1);
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    driver::settle();
    QVERIFY2(!w, qPrintable(h.boxes()));
}

// 上缴金额 of deposits and takings to a finance operator.
inline void handUp(Hands h, const QString &finance, const QString &deposits, const QString &takings, const QString &password,
                   const QString &financePassword)
{
    financeTransfer(h, "m_上缴营业款", names::w_money_up, finance, deposits, takings, password, financePassword);
}

// 下放金额 of deposits from a finance operator.
inline void handDown(Hands h, const QString &finance, const QString &deposits, const QString &password,
                     const QString &financePassword)
{
    financeTransfer(h, "m_下放营业款", names::w_money_down, finance, deposits, QString(), password, financePassword);
}

// 前台投款 of takings, the operator's password alone, the voucher printed.
inline void cashDrop(Hands h, const QString &takings, const QString &password)
{
    QPointer<SheetWindow> w = fromMenu("m_前台投款", names::w_money_tkk);
    QVERIFY(w);
    retype(*w, "em_1", takings);
    driver::type(child<QLineEdit>(*w, QStringLiteral("sle_2")), password);
    h.messages.answer(1).answer(1);
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    driver::settle();
    QVERIFY2(!w, qPrintable(h.boxes()));
}

// 金额修改 (built hidden): the takings handed up in this shift set from `from` to `to`, with a
// finance operator's password beside the operator's, the voucher printed.
inline void correctHandedUpTakings(Hands h, const QString &from, const QString &to, const QString &finance,
                                   const QString &password, const QString &financePassword)
{
    bool opened = false;
    QString shown;
    h.responses.on(QString::fromLatin1(names::w_money_change), [&](ResponseWindow &w) {
        opened = true;
        driver::click(w, QStringLiteral("rb_3"));
        shown = text(w, "sle_5");
        retype(w, "em_1", to);
        QVERIFY(hotel_day::choose(w, "ddlb_1", finance));
        retype(w, "sle_2", password);
        retype(w, "sle_3", financePassword);
        h.messages.answer(1).answer(1);
        driver::click(w, QStringLiteral("cb_1"));
    });
    QVERIFY(frame_drive::chooseHiddenMenuItem(QStringLiteral("m_金额修改")));
    QVERIFY(opened);
    QCOMPARE(shown, from);
    QCOMPARE(h.messages.last().text.isEmpty(), false);
}

// ---- finance ----

// 客房冲帐: a write-off line for the terminal, saved.
inline void writeOff(Hands h, const QString &terminal, const QString &what, const QString &amount)
{
    QPointer<SheetWindow> w = fromMenu("m_冲帐", names::w_cz);
    QVERIFY(w);
    auto *list = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
    const int before = list->rowCount();
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    QCOMPARE(list->rowCount(), before + 1);
    const int row = list->getRow();
    QVERIFY(row > 0);
    QVERIFY(hotel_day::chooseCell(*list, row, QStringLiteral("zdh"), terminal));
    QVERIFY(hotel_day::typeCell(*list, row, QStringLiteral("cznr"), what));
    QVERIFY(hotel_day::typeCell(*list, row, QStringLiteral("je"), amount));
    QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
    driver::settle();
    QVERIFY(driver::click(*w, QStringLiteral("cb_4")));
    driver::settle();
    QVERIFY2(h.messages.unanswered().isEmpty(), qPrintable(h.boxes()));
}

// 收支帐录入: a line of income and one of expense.
inline void incomeAndExpense(Hands h, const QString &income, const QString &incomeAmount, const QString &expense,
                             const QString &expenseAmount, const QString &approver)
{
    QPointer<SheetWindow> w = fromMenu("m_收支帐录入", names::w_szlr);
    QVERIFY(w);
    QVERIFY(child<QRadioButton>(*w, QStringLiteral("rb_1"))->isChecked());
    retype(*w, "sle_xm", income);
    retype(*w, "sle_je", incomeAmount);
    retype(*w, "sle_spr", approver);
    h.messages.clear();
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("录入成功!")});
    QVERIFY(driver::click(*w, QStringLiteral("rb_2")));
    retype(*w, "sle_xm", expense);
    retype(*w, "sle_je", expenseAmount);
    h.messages.clear();
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("录入成功!")});
    QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
    driver::settle();
}

// 月末处理 (under the hidden 应收帐管理): the ledger's current month closed.
inline void closeLedgerMonth(Hands h, const QString &month)
{
    QVERIFY(frame_drive::chooseHiddenMenuItem(QStringLiteral("m_月末处理")));
    QPointer<SheetWindow> w = hotel_day::activeWindow(names::w_gzymcl);
    QVERIFY(w);
    QCOMPARE(text(*w, "em_1"), month);
    h.messages.clear();
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("操作成功!")});
    driver::closeWorkWindows();
}

// 帐户余额表 of a month (yyyyMM), shown and printed: its lines "unit|opening|debits|credits|closing".
inline void balanceTable(Hands h, const QString &month, QStringList *shown, QStringList *printed)
{
    QVERIFY(frame_drive::chooseHiddenMenuItem(QStringLiteral("m_帐户余额表")));
    QPointer<SheetWindow> w = hotel_day::activeWindow(names::w_gzzhyeb);
    QVERIFY(w);
    typeMasked(*w, "em_1", month);
    typeMasked(*w, "em_2", month);
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    const QStringList columns{"gzdw", "qcye", "bqjf", "bqdf", "qmye"};
    *shown = lines(child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->store(), columns);
    QVERIFY(driver::click(*w, QStringLiteral("cb_4")));
    *printed = printPreview(h.messages, columns);
    driver::closeWorkWindows();
}

// 客户对帐单 of a unit (found by its short code) between two days (yyyyMMdd), shown and printed:
// its lines "summary|debit|credit".
inline void unitStatement(Hands h, const QString &shortCode, const QString &unit, const QString &from, const QString &to,
                          QStringList *shown, QStringList *printed)
{
    QVERIFY(frame_drive::chooseHiddenMenuItem(QStringLiteral("m_客户对帐单")));
    QPointer<SheetWindow> w = hotel_day::activeWindow(names::w_gzkhdzd);
    QVERIFY(w);
    typeMasked(*w, "em_1", from);
    typeMasked(*w, "em_2", to);
    retype(*w, "ddlb_7", shortCode);
    QCOMPARE(text(*w, "ddlb_7"), unit);
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    const QStringList columns{"zy", "jfje", "dfje"};
    *shown = lines(child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->store(), columns);
    QVERIFY(driver::click(*w, QStringLiteral("cb_4")));
    *printed = printPreview(h.messages, columns);
    driver::closeWorkWindows();
}

// 业务员管理: the salesperson clicked, his stays not yet commissioned listed ("guest|room|charge");
// the commission the window works out is posted and its voucher printed.
inline void postCommission(Hands h, const QString &number, QStringList *stays, QString *commission)
{
    QPointer<SheetWindow> w = fromMenu("m_业务员管理", names::w_ywy);
    QVERIFY(w);
    auto *people = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
    const int row = frame_drive::rowOf(people, QStringLiteral("业务员编号"), number);
    QVERIFY2(row > 0, qPrintable(number));
    QTableView *grid = people->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row - 1, 1)).center());
    driver::settle();
    *stays = lines(child<dw::DataWindow>(*w, QStringLiteral("dw_2"))->store(), {"客人编号", "房间名称", "应付价格"});
    *commission = text(*w, "em_3");
    h.messages.answer(1);  // print the voucher
    QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
    driver::settle();
    driver::closeWorkWindows();
}

// 客户会员积分兑换: the VIP's row double-clicked, `points` of his points redeemed at `rate`; the
// points he held and the cash the window works out are returned.
inline void redeemPoints(Hands h, const QString &vip, const QString &points, const QString &rate, QString *held, QString *cash)
{
    QPointer<w_vipjfdh> w = frame_drive::fromMenu<w_vipjfdh>(QStringLiteral("m_客户积分兑换"), names::w_vipjfdh);
    QVERIFY(w);
    auto *list = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
    const int row = frame_drive::rowOf(list, QStringLiteral("vipbh"), vip);
    QVERIFY2(row > 0, qPrintable(vip));
    QTableView *grid = list->grid();
    const QPoint centre =
        grid->visualRect(grid->model()->index(row - 1, list->store().columnNumber(QStringLiteral("khmc")) - 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    driver::settle();
    *held = child<QLineEdit>(*w, QStringLiteral("sle_2"))->text();
    for (const auto &[field, value] : {std::pair{"sle_3", points}, std::pair{"sle_4", rate}}) {
        auto *line = child<QLineEdit>(*w, QString::fromLatin1(field));
        line->setFocus();
        line->selectAll();
        driver::type(line, value);
    }
    *cash = child<QLineEdit>(*w, QStringLiteral("sle_5"))->text();
    h.messages.answer(1);
    QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
    QCOMPARE(h.messages.texts().last(), QStringLiteral("兑换积分成功!"));
    driver::closeWorkWindows();
}

// ---- the night ----

// 夜审: a right-click on the room's line of `list`, the correction window `window` setting its
// amount to `amount`.
inline void correctByRightClick(Hands h, QWidget &audit, const char *list, const char *window, const QString &room,
                                const QString &amount)
{
    auto *lines = child<dw::DataWindow>(audit, QString::fromLatin1(list));
    const int row = frame_drive::rowOf(lines, QStringLiteral("房间名称"), room);
    QVERIFY2(row > 0, qPrintable(room));
    bool opened = false;
    h.responses.on(QString::fromLatin1(window), [&](ResponseWindow &c) {
        opened = true;
        retype(c, "em_1", amount);
        h.messages.answer(1);
        driver::click(c, QStringLiteral("cb_1"));
    });
    press(lines, row, Qt::RightButton);
    QVERIFY2(opened, qPrintable(h.boxes()));
}

// 夜审: the room's line of today's check-ins, its prepayment set to `amount`.
inline void correctPrepayment(Hands h, QWidget &audit, const QString &room, const QString &amount)
{
    correctByRightClick(h, audit, "dw_1", names::w_ys2, room, amount);
}

// 夜审: the room's line of today's settled accounts, its charge set to `amount`.
inline void correctSettledCharge(Hands h, QWidget &audit, const QString &room, const QString &amount)
{
    correctByRightClick(h, audit, "dw_2", names::w_ys5, room, amount);
}

// 夜审's 过房费: the night's room fees posted.
inline void postRoomFees(Hands h, QWidget &audit)
{
    QVERIFY(driver::click(audit, QStringLiteral("cb_6")));
    QPointer<SheetWindow> w = hotel_day::activeWindow(names::w_gffcl);
    QVERIFY(w);
    h.messages.clear();
    QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
    QCOMPARE(h.messages.texts(), QStringList{QStringLiteral("操作成功!")});
    QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
    driver::settle();
}

// 房务中心: every room waiting for cleaning set free.
inline void housekeepingPass(Hands h)
{
    QPointer<SheetWindow> w = fromMenu("m_房务中心", names::w_search_fwcl);
    QVERIFY(w);
    h.messages.answer(1);
    QVERIFY(driver::click(*w, QStringLiteral("cb_5")));
    driver::closeWorkWindows();
}

} // namespace week_drive
