/*
 * Drives the windows by control name and then reads the database back with plain SQL. One test
 * slot holds the whole scenario, and each step needs the rows the previous one left, so the steps
 * cannot be reordered or run alone. The party and span helpers fill whichever window they are
 * given, a button click submits it, and the last message shown tells whether the step succeeded.
 * The amounts typed while booking, converting and renting are the source of the totals expected at
 * the end.
 */
#include "invariants.h"
#include "members/meeting_rooms/booking_data.h"
#include "members/meeting_rooms/conversion_data.h"
#include "members/meeting_rooms/rental_data.h"
#include "members/meeting_rooms/settlement_data.h"
#include "members/meeting_rooms/w_hyssz.h"
#include "members/meeting_rooms/w_search_hyscx.h"
#include "platform/dw_control.h"
#include "room_desk.h"
#include "room_forms.h"

#include <QTest>

// A day of the meeting rooms as the operators go, every window opened as the hidden items would
// open it: two rooms set up; 一号厅 booked with 200 deposit, the booking turned into a rental
// with 100 more; 二号厅 rented with 300; both settled (800 and 1000). The board, the rentals, the
// journal and the terminal's shift agree, the books balance, and the settlement report shows
// the day's totals.
using namespace room_forms;

namespace {

const QString kFirst = QStringLiteral("一号厅");
const QString kSecond = QStringLiteral("二号厅");
const QDate kDay = room_desk::kToday;

// Flattens each row to its columns joined by a bar, with NULL as "-" so that it stays distinct
// from 0: 一号厅, 200, NULL becomes "一号厅|200|-". Trimming lets blank-padded text compare equal. Rows
// keep the query's order, so a query expected to return several needs an ORDER BY.
QStringList rows(Transaction &t, const QString &sql)
{
    QStringList result;
    for (const Row &row : t.select(sql)) {
        QStringList values;
        for (int c = 0; c < row.columnCount(); ++c)
            values << (row.value(c).isNull() ? QStringLiteral("-") : row.value(c).toString().trimmed());
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

void fillParty(QWidget &w, const QString &customer)
{
    typeInto(w, "sle_khmc", customer);
    typeInto(w, "sle_ydr", QStringLiteral("李明"));
    typeInto(w, "sle_dh", QStringLiteral("13800000000"));
    typeInto(w, "sle_zjmc", QStringLiteral("身份证"));
    typeInto(w, "sle_zjhm", QStringLiteral("110101199001011234"));
}

// Both dates are the same day, so the two times alone decide the length of the span.
void fillSpan(QWidget &w, const QString &from, const QString &to)
{
    setDay(w, "uo_1", kDay);
    setDay(w, "uo_2", kDay);
    setBox(w, "em_1", from);
    setBox(w, "em_2", to);
}

} // namespace

class MeetingRoomsRoadTest : public QObject {
    Q_OBJECT
private slots:
    // A failed QVERIFY or QCOMPARE returns from the slot, so no later step runs on a state that is
    // already wrong.
    void roomsFromSetUpToTheSettlementReport()
    {
        room_desk::Desk desk;
        REQUIRE_ROOM_DESK(desk);
        Transaction &t = desk.t();

        // 会议室设置: two rooms.
        QPointer<w_hyssz> setUp = desk.fromHiddenItem<w_hyssz>(QStringLiteral("m_会议室设置"), names::w_hyssz);
        QVERIFY(setUp);
        auto *list = driver::child<dw::DataWindow>(*setUp, QStringLiteral("dw_1"));
        for (const auto &[room, capacity] : {std::pair{kFirst, QStringLiteral("40")}, std::pair{kSecond, QStringLiteral("80")}}) {
            QVERIFY(driver::click(*setUp, QStringLiteral("cb_1")));
            // Asked again on each pass, since the cells to type in belong to whichever row is
            // current after the click on cb_1.
            const int row = list->getRow();
            QVERIFY(frame_drive::typeInCell(list, row, QStringLiteral("hysmc"), room));
            QVERIFY(frame_drive::typeInCell(list, row, QStringLiteral("rnrs"), capacity));
        }
        QVERIFY(driver::click(*setUp, QStringLiteral("cb_3")));
        // The state 空闲 was never typed, so it has to come from the set-up itself. The expected
        // order relies on 一 sorting before 二, as it does by code point.
        QCOMPARE(rows(t, QStringLiteral("SELECT hysmc, rnrs, state FROM jd_hysb ORDER BY hysmc")),
                 (QStringList{QStringLiteral("一号厅|40|空闲"), QStringLiteral("二号厅|80|空闲")}));
        setUp->close();

        QPointer<w_hysgl> board = desk.board();
        QVERIFY(board);
        QCOMPARE(board->lv_1->count(), 2);

        // 一号厅 booked 14:00-17:00 with 200.
        QPointer<SheetWindow> booking = room_desk::choose(*board, kFirst, QStringLiteral("m_会议室预定"), names::w_hysyd);
        QVERIFY(booking);
        fillParty(*booking, QStringLiteral("华信公司"));
        fillSpan(*booking, QStringLiteral("14:00"), QStringLiteral("17:00"));
        setBox(*booking, "em_3", QStringLiteral("200"));
        QVERIFY(driver::click(*booking, QStringLiteral("cb_1")));
        QCOMPARE(desk.messages.last().text, room_booking::kBookedText);
        booking->close();
        // No WHERE is needed because this is the only booking so far. Its id is what picks it in
        // the conversion window.
        const QVariant bookingId = desk.database.scalar(QStringLiteral("SELECT u_id FROM jd_hysydb"));
        QVERIFY(bookingId.isValid());

        // The booking becomes a rental: 100 more deposit, 800 planned.
        QPointer<SheetWindow> conversion = room_desk::choose(*board, kFirst, QStringLiteral("m_预定转租用"), names::w_hysyzz);
        QVERIFY(conversion);
        // The customer is not typed in this window, yet the rental is later expected under 华信公司,
        // so the name has to come from the chosen booking.
        QVERIFY(chooseBooking(*conversion, bookingId.toLongLong()));
        typeInto(*conversion, "sle_zjmc", QStringLiteral("身份证"));
        fillSpan(*conversion, QStringLiteral("14:00"), QStringLiteral("17:00"));
        // The boxes swap roles here: em_4 takes the extra deposit and em_3 the amount, while in
        // the rental window em_3 is the deposit and em_4 the amount.
        setBox(*conversion, "em_4", QStringLiteral("100"));
        setBox(*conversion, "em_3", QStringLiteral("800"));
        QVERIFY(driver::click(*conversion, QStringLiteral("cb_1")));
        QCOMPARE(desk.messages.last().text, room_conversion::kConvertedText);
        conversion->close();

        // 二号厅 rented straight away: 300 deposit, 1000 planned.
        QPointer<SheetWindow> rental = room_desk::choose(*board, kSecond, QStringLiteral("m_会议室租用"), names::w_hyszy);
        QVERIFY(rental);
        fillParty(*rental, QStringLiteral("宏达公司"));
        fillSpan(*rental, QStringLiteral("09:00"), QStringLiteral("12:00"));
        setBox(*rental, "em_3", QStringLiteral("300"));
        setBox(*rental, "em_4", QStringLiteral("1000"));
        QVERIFY(driver::click(*rental, QStringLiteral("cb_1")));
        QCOMPARE(desk.messages.last().text, room_rental::kRentedText);
        rental->close();
        driver::settle();

        // Both taken on the board, as the books say.
        for (const QString &room : {kFirst, kSecond})
            QCOMPARE(board->lv_1->item(room_desk::itemOf(*board, room))->data(w_hysgl::kPictureRole).toInt(), 3);
        // Checked here with 600 of deposits taken and nothing settled, and again once both rentals
        // are settled.
        REQUIRE_BOOKS_BALANCE(t);

        // Both settled, each at its amount, ended at 18:00.
        for (const QString &room : {kFirst, kSecond}) {
            QPointer<SheetWindow> settling = room_desk::choose(*board, room, QStringLiteral("m_会议室结算"), names::w_hysjs);
            QVERIFY(settling);
            // Only the end time is entered. It lies after both planned ends, 17:00 and 12:00, yet
            // the amounts expected below are still the planned 800 and 1000.
            setBox(*settling, "em_2", QStringLiteral("18:00"));
            QVERIFY(driver::click(*settling, QStringLiteral("cb_1")));
            QCOMPARE(desk.messages.last().text, room_settlement::kSettledText);
            settling->close();
            driver::settle();
        }

        for (const QString &room : {kFirst, kSecond})
            QCOMPARE(board->lv_1->item(room_desk::itemOf(*board, room))->data(w_hysgl::kPictureRole).toInt(), 1);
        // The only booking was used up by its conversion.
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_hysydb")).toInt(), 0);
        // The first room's 300 is the booked 200 plus the extra 100, and settling leaves that
        // figure on the rental. The casts make the text independent of how decimals are printed,
        // which works because every amount is whole.
        QCOMPARE(rows(t, QStringLiteral("SELECT hysmc, khmc, CAST(yj AS INTEGER), CAST(je AS INTEGER), state FROM jd_hysjzb "
                                        "ORDER BY hysmc")),
                 (QStringList{QStringLiteral("一号厅|华信公司|300|800|1"), QStringLiteral("二号厅|宏达公司|300|1000|1")}));
        // Settling writes one row that takes the whole deposit back as a negative and enters the
        // amount as takings. The deposits therefore cancel out: 200 + 100 + 300 - 300 - 300 = 0.
        // Ordering by 序号 also pins the sequence in which the rooms were settled.
        QCOMPARE(rows(t, QStringLiteral("SELECT 房间名称, CAST(预付款 AS INTEGER), CAST(营业款 AS INTEGER) FROM 期内发生明细表 "
                                        "WHERE 客人编号 = '会议室租用' ORDER BY 序号")),
                 (QStringList{QStringLiteral("一号厅|200|-"), QStringLiteral("一号厅|100|-"), QStringLiteral("二号厅|300|-"),
                              QStringLiteral("一号厅|-300|800"), QStringLiteral("二号厅|-300|1000")}));
        // The shift carries the same sums as the journal: deposits back at 0, takings 800 + 1000 =
        // 1800.
        QCOMPARE(rows(t, QStringLiteral("SELECT CAST(qyf AS INTEGER), CAST(qyy AS INTEGER) FROM u_zbyb WHERE zdh = '总台1'")),
                 QStringList{QStringLiteral("0|1800")});
        REQUIRE_BOOKS_BALANCE(t);

        // The day's settlement report: both settled, nothing open.
        QPointer<w_search_hyscx> report = desk.fromHiddenItem<w_search_hyscx>(QStringLiteral("m_会议室结算报表"), names::w_search_hyscx);
        QVERIFY(report);
        setDay(*report, "uo_1", kDay);
        setDay(*report, "uo_2", kDay);
        QVERIFY(driver::click(*report, QStringLiteral("cb_2")));
        QCOMPARE(report->store().rowCount(), 2);
        // These compare displayed text, so a total shown with decimals would fail.
        QCOMPARE(report->store().text(QStringLiteral("t_6")), QStringLiteral("0"));
        QCOMPARE(report->store().text(QStringLiteral("t_7")), QStringLiteral("1800"));
    }
};

// Supplies main. The moc include after it is needed because the Q_OBJECT class is declared in a
// source file, not a header.
QTEST_MAIN(MeetingRoomsRoadTest)
#include "tst_meeting_rooms_road.moc"
