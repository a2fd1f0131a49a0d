#include "fault_sweep.h"
#include "members/meeting_rooms/booking_data.h"
#include "members/meeting_rooms/conversion_data.h"
#include "members/meeting_rooms/rental_data.h"
#include "members/meeting_rooms/room_state_data.h"
#include "other_pc.h"
#include "room_desk.h"
#include "room_forms.h"
#include "uikit/colors.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

// Booking, renting and turning a booking into a rental, each from the board's pop-up: the money
// each takes into the journal and this terminal's shift, a fault at every statement leaving
// nothing, a second press and another PC refused by the room's guard.
namespace {

const QString kRoom = QStringLiteral("一号厅");
const QString kOtherRoom = QStringLiteral("二号厅");
const QDate kDay = room_desk::kToday.addDays(1);
const QString kErrorTitle = QStringLiteral("错误");
const QString kJournalTitle = QStringLiteral("出错");
const QString kNoticeTitle = QStringLiteral("提示");

enum class Kind { Booking, Rental, Conversion };

struct Window {
    QString item;
    const char *name;
};
Window windowOf(Kind kind)
{
    switch (kind) {
    case Kind::Booking: return {QStringLiteral("m_会议室预定"), names::w_hysyd};
    case Kind::Rental: return {QStringLiteral("m_会议室租用"), names::w_hyszy};
    case Kind::Conversion: return {QStringLiteral("m_预定转租用"), names::w_hysyzz};
    }
    return {};
}

// What the operator types; the boxes a window lacks are left out.
struct Typed {
    QString from = QStringLiteral("10:00");
    QString to = QStringLiteral("12:00");
    QString deposit;  // em_3 of the booking and the rental, em_4 (extra) of the conversion
    QString amount = QStringLiteral("800");
};

using room_forms::chooseBooking;
using room_forms::field;
using room_forms::setBox;
using room_forms::typeInto;

void fill(QWidget &w, Kind kind, const Typed &typed)
{
    typeInto(w, "sle_khmc", QStringLiteral("华信公司"));
    typeInto(w, "sle_ydr", QStringLiteral("李明"));
    typeInto(w, "sle_dh", QStringLiteral("13800000000"));
    typeInto(w, "sle_zjmc", QStringLiteral("身份证"));
    typeInto(w, "sle_zjhm", QStringLiteral("110101199001011234"));
    typeInto(w, "sle_bz", QStringLiteral("年会"));
    field<uo_comctl_datetime>(w, "uo_1")->of_setdatetime(QDateTime(kDay, QTime(0, 0)));
    field<uo_comctl_datetime>(w, "uo_2")->of_setdatetime(QDateTime(kDay, QTime(0, 0)));
    setBox(w, "em_1", typed.from);
    setBox(w, "em_2", typed.to);
    if (kind == Kind::Conversion) {
        setBox(w, "em_4", typed.deposit);
        setBox(w, "em_3", typed.amount);
    } else {
        setBox(w, "em_3", typed.deposit);
        setBox(w, "em_4", typed.amount);
    }
}

QStringList rowsOf(Transaction &t, const QString &sql, const QStringList &columns, const QStringList &money = {})
{
    QStringList rows;
    for (const Row &row : t.select(sql, {})) {
        QStringList values;
        for (const QString &column : columns)
            values << (row.isNull(column) ? QStringLiteral("-")
                       : money.contains(column)                               ? row.money(column).toPlain()
                       : row.value(column).typeId() == QMetaType::QDateTime
                           ? row.value(column).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                           : row.text(column).trimmed());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList journal(Transaction &t)
{
    return rowsOf(t, QStringLiteral("SELECT 客人编号, 姓名, 房间名称, 预付款, 营业款, 操作人员 FROM 期内发生明细表 ORDER BY 序号"),
                  {"客人编号", "姓名", "房间名称", "预付款", "营业款", "操作人员"}, {"预付款", "营业款"});
}

// The journal and this terminal's shift before an operation, so that what it added shows.
struct Before {
    qsizetype journalRows = 0;
    Money qyf;
    Money qyy;
};
Before before(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT qyf, qyy FROM u_zbyb WHERE zdh = ?"), {room_desk::kTerminal});
    return {journal(t).size(), row ? row->money(QStringLiteral("qyf")) : Money(), row ? row->money(QStringLiteral("qyy")) : Money()};
}
QStringList journalSince(Transaction &t, const Before &b)
{
    return journal(t).mid(b.journalRows);
}
// The shift's deposits and takings added since: "qyf|qyy".
QString shiftSince(Transaction &t, const Before &b)
{
    const Before now = before(t);
    return (now.qyf - b.qyf).toPlain() + QLatin1Char('|') + (now.qyy - b.qyy).toPlain();
}

QStringList bookings(Transaction &t)
{
    return rowsOf(t, QStringLiteral("SELECT hysmc, khmc, ydr, lxdh, ksrq, jcrq, yj, bz FROM jd_hysydb ORDER BY u_id"),
                  {"hysmc", "khmc", "ydr", "lxdh", "ksrq", "jcrq", "yj", "bz"}, {"yj"});
}

QStringList rentals(Transaction &t)
{
    return rowsOf(t, QStringLiteral("SELECT hysmc, khmc, zyr, zjmc, ksrq, jcrq, yj, je, zyczy, state FROM jd_hysjzb ORDER BY u_id"),
                  {"hysmc", "khmc", "zyr", "zjmc", "ksrq", "jcrq", "yj", "je", "zyczy", "state"}, {"yj", "je"});
}

QStringList states(Transaction &t)
{
    return rowsOf(t, QStringLiteral("SELECT hysmc, state FROM jd_hysb ORDER BY hysmc"), {"hysmc", "state"});
}

// A message box and whether the operation's transaction was still open when it showed.
struct Shown {
    msg::Box box;
    bool open = false;
};
class OrderRecorder final : public msg::Handler {
public:
    explicit OrderRecorder(MessageRecorder &next) : m_next(next) { msg::setHandler(this); }
    ~OrderRecorder() override { msg::setHandler(&m_next); }
    int show(const msg::Box &box) override
    {
        shown.append({box, db::sqlca().inTransaction()});
        return m_next.show(box);
    }
    QList<Shown> shown;

private:
    MessageRecorder &m_next;
};

const QString kBooker = QStringLiteral("李明");
const QString kOperator = fixtures::kSeededOperator;
QString at(int hour)
{
    return QDateTime(kDay, QTime(hour, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

class RoomBookingRentalTest : public QObject {
    Q_OBJECT

    // The board's window of `kind` for the room, or null.
    static QPointer<SheetWindow> open(room_desk::Desk &desk, Kind kind, const QString &room = kRoom)
    {
        QPointer<w_hysgl> board = desk.board();
        if (!board)
            return nullptr;
        const Window window = windowOf(kind);
        return room_desk::choose(*board, room, window.item, window.name);
    }

    // Rooms 一号厅 and 二号厅, a booking of 一号厅 from 14:00 to 16:00 with 200 deposit, the window
    // of `kind` for 一号厅 opened from the board, the booking double-clicked for a conversion and
    // the form filled with a deposit (or extra deposit) of 300.
    struct Ready {
        QPointer<SheetWindow> window;
        qint64 bookingId = 0;
    };
    static Ready prepare(room_desk::Desk &desk, Kind kind, const Typed &typed = {.deposit = QStringLiteral("300")})
    {
        rooms_fixture::addRoom(desk.t(), kRoom);
        rooms_fixture::addRoom(desk.t(), kOtherRoom);
        Ready ready;
        ready.bookingId = rooms_fixture::addBooking(
            desk.t(), {.room = kRoom, .start = QDateTime(kDay, QTime(14, 0)), .end = QDateTime(kDay, QTime(16, 0)),
                       .deposit = Money::fromYuan(200), .note = {}});
        ready.window = open(desk, kind);
        if (!ready.window || (kind == Kind::Conversion && !chooseBooking(*ready.window, ready.bookingId)))
            return {};
        fill(*ready.window, kind, typed);
        return ready;
    }

private slots:
    // One row per operation: what it writes, the journal row and the terminal's shift after it
    // (the shift starts at 0/0).
    void moneyPerOperation_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("booked");  // deposit of the fixture's booking (conversion only)
        QTest::addColumn<QString>("bookedRoom");
        QTest::addColumn<QString>("typed");   // deposit, or the conversion's extra deposit
        QTest::addColumn<QStringList>("journalRows");
        QTest::addColumn<QString>("shiftDelta");
        QTest::addColumn<QStringList>("bookingRows");
        QTest::addColumn<QStringList>("rentalRows");
        QTest::addColumn<QString>("roomState");
        QTest::addColumn<QString>("done");

        const QString booking = QStringLiteral("一号厅|华信公司|李明|13800000000|%1|%2|%3|年会");
        const QString rental = QStringLiteral("一号厅|华信公司|李明|身份证|%1|%2|%3|800.00|%4|0");
        const auto journalRow = [](const QString &deposit) {
            return QStringList{QStringLiteral("会议室租用|华信公司|一号厅|%1|-|%2").arg(deposit, kOperator)};
        };
        QTest::newRow("booking 300") << int(Kind::Booking) << "" << "" << "300" << journalRow("300.00")
                                     << "300.00|0.00" << QStringList{booking.arg(at(10), at(12), "300.00")}
                                     << QStringList() << "空闲" << room_booking::kBookedText;
        QTest::newRow("booking 0") << int(Kind::Booking) << "" << "" << "0" << journalRow("0.00") << "0.00|0.00"
                                   << QStringList{booking.arg(at(10), at(12), "0.00")} << QStringList() << "空闲"
                                   << room_booking::kBookedText;
        QTest::newRow("rental 300") << int(Kind::Rental) << "" << "" << "300" << journalRow("300.00")
                                    << "300.00|0.00" << QStringList()
                                    << QStringList{rental.arg(at(10), at(12), "300.00", kOperator)} << "占用"
                                    << room_rental::kRentedText;
        QTest::newRow("conversion of 200 with 100 extra") << int(Kind::Conversion) << "200" << kRoom << "100" << journalRow("100.00")
                                                          << "100.00|0.00" << QStringList()
                                                          << QStringList{rental.arg(at(10), at(12), "300.00", kOperator)}
                                                          << "占用" << room_conversion::kConvertedText;
        // The booked deposit comes from the booking row, cents and all; a booking of another room
        // moves to the window's room.
        QTest::newRow("conversion of another room's 200.50") << int(Kind::Conversion) << "200.50" << kOtherRoom << "100"
                                                             << journalRow("100.00") << "100.00|0.00"
                                                             << QStringList()
                                                             << QStringList{rental.arg(at(10), at(12), "300.50", kOperator)}
                                                             << "占用" << room_conversion::kConvertedText;
    }
    void moneyPerOperation()
    {
        QFETCH(int, kind);
        QFETCH(QString, booked);
        QFETCH(QString, bookedRoom);
        QFETCH(QString, typed);
        room_desk::Desk desk;
        REQUIRE_ROOM_DESK(desk);
        rooms_fixture::addRoom(desk.t(), kRoom);
        rooms_fixture::addRoom(desk.t(), kOtherRoom);
        qint64 bookingId = 0;
        if (!booked.isEmpty())
            bookingId = rooms_fixture::addBooking(desk.t(), {.room = bookedRoom, .start = QDateTime(kDay, QTime(9, 0)),
                                                             .end = QDateTime(kDay, QTime(11, 0)),
                                                             .deposit = *Money::parse(booked), .note = QStringLiteral("年会")});
        QPointer<SheetWindow> w = open(desk, Kind(kind));
        QVERIFY(w);
        QCOMPARE(field<QLineEdit>(*w, "sle_1")->text(), kRoom);
        QCOMPARE(field<QLineEdit>(*w, "sle_rs")->text(), QStringLiteral("30"));
        if (bookingId) {
            QVERIFY(chooseBooking(*w, bookingId));
            QCOMPARE(field<nvo_color_editmask>(*w, "em_5")->text(), booked);
            QCOMPARE(field<QLineEdit>(*w, "sle_ydr")->text(), kBooker);
        }
        fill(*w, Kind(kind), {.deposit = typed});
        const Before was = before(desk.t());
        desk.messages.clear();
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QFETCH(QString, done);
        QCOMPARE(desk.messages.texts(), QStringList{done});
        QCOMPARE(desk.messages.last().title, kNoticeTitle);
        QTEST(journalSince(desk.t(), was), "journalRows");
        QTEST(shiftSince(desk.t(), was), "shiftDelta");
        QTEST(bookings(desk.t()), "bookingRows");
        QTEST(rentals(desk.t()), "rentalRows");
        QTEST(rowsOf(desk.t(), QStringLiteral("SELECT state FROM jd_hysb WHERE hysmc = '一号厅'"), {"state"}).value(0),
              "roomState");
        // The window stays open as entered, the board shows the room's new state.
        QVERIFY(w);
        QCOMPARE(field<QLineEdit>(*w, "sle_khmc")->text(), QStringLiteral("华信公司"));
        if (!booked.isEmpty())  // the booking's room is left as it was
            QCOMPARE(states(desk.t()), (QStringList{"一号厅|占用", "二号厅|空闲"}));
    }

    // The rental's texts are 9-point Arial, its time boxes too; its money row is 12-point bold,
    // the figures white on the colour of an active title bar.
    void rentalMoneyRowStandsOut()
    {
        room_desk::Desk desk;
        REQUIRE_ROOM_DESK(desk);
        rooms_fixture::addRoom(desk.t(), kRoom);
        QPointer<SheetWindow> w = open(desk, Kind::Rental);
        QVERIFY(w);
        const auto typeOf = [](const QWidget *control) {
            const QFont font = control->font();
            return QStringLiteral("%1 %2%3").arg(font.family()).arg(font.pointSize()).arg(font.bold() ? " bold" : "");
        };
        const auto label = [&](const QString &text) -> QWidget * {
            for (QLabel *l : w->findChildren<QLabel *>())
                if (l->text() == text)
                    return l;
            return nullptr;
        };
        QWidget *deposit = label(QStringLiteral("押金￥"));
        QWidget *amount = label(QStringLiteral("金额￥"));
        QVERIFY(deposit && amount);
        QCOMPARE(typeOf(field<QLineEdit>(*w, "sle_khmc")), QStringLiteral("Arial 9"));
        QCOMPARE(typeOf(label(QStringLiteral("客户名称："))), QStringLiteral("Arial 9"));
        QCOMPARE(typeOf(field<QWidget>(*w, "cb_1")), QStringLiteral("Arial 9"));
        for (const char *time : {"em_1", "em_2"})  // the time boxes, though their class carries 12
            QCOMPARE(typeOf(field<QWidget>(*w, time)), QStringLiteral("Arial 9"));
        for (QWidget *money : {deposit, amount, field<QWidget>(*w, "em_3"), field<QWidget>(*w, "em_4")})
            QCOMPARE(typeOf(money), QStringLiteral("Arial 12 bold"));
        for (const char *name : {"em_3", "em_4"}) {
            const auto *box = field<nvo_color_editmask>(*w, name);
            QCOMPARE(box->textColor(), colors::kWhite);
            QCOMPARE(box->backColor(), colors::kActiveTitle);
        }
    }

    // A fault at each statement and at the commit leaves nothing; a meeting-room table's failure
    // shows "错误" with the database's text before the rollback, the journal's and the shift's
    // roll back first and then show "出错".
    void faultAtEachStatementLeavesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("roomStatements");  // those on jd_hysb, jd_hysydb, jd_hysjzb, first
        QTest::newRow("booking") << int(Kind::Booking) << 3;
        QTest::newRow("rental") << int(Kind::Rental) << 6;
        QTest::newRow("conversion") << int(Kind::Conversion) << 6;
    }
    void faultAtEachStatementLeavesNothing()
    {
        QFETCH(int, kind);
        QFETCH(int, roomStatements);
        room_desk::Desk desk;
        REQUIRE_ROOM_DESK(desk);
        const Ready ready = prepare(desk, Kind(kind));
        QVERIFY(ready.window);
        SheetWindow *w = ready.window;
        const Before was = before(desk.t());
        OrderRecorder order(desk.messages);
        const faults::Result swept = faults::sweep(desk.t(), [&] {
            order.shown.clear();
            driver::click(*w, QStringLiteral("cb_1"));
        }, [&](const QString &where) {
            if (order.shown.size() != 1) {
                qWarning("%s: %lld messages", qPrintable(where), qlonglong(order.shown.size()));
                return false;
            }
            const Shown shown = order.shown.first();
            const int statement = where.startsWith(QLatin1String("statement ")) ? where.section(QLatin1Char(' '), 1, 1).toInt() : 0;
            const bool roomTable = statement > 0 && statement <= roomStatements;
            const bool told = roomTable ? shown.box.title == kErrorTitle && shown.open
                                              && shown.box.text.contains(Transaction::kInjectedFault)
                                        : shown.box.title == kJournalTitle && !shown.open
                                              && shown.box.text.contains(Transaction::kInjectedFault);
            if (!told)
                qWarning("%s: %s / %s (%s)", qPrintable(where), qPrintable(shown.box.title), qPrintable(shown.box.text),
                         shown.open ? "open" : "rolled back");
            return told;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(journalSince(desk.t(), was).size(), 1);
    }

    // After a success a second 确定 takes no second deposit: the booking meets itself, the room is
    // rented. A span running into a booking of the room, and one ending before it starts, are
    // refused; a booking converted meanwhile too. Nothing is written then.
    void refusedPresses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("journalRows");  // after the first and the second press
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("bookingGone");  // converted on another PC before 确定
        QTest::newRow("booking again") << int(Kind::Booking) << "12:00" << 1 << room_booking::kSpanTakenText << kNoticeTitle << false;
        QTest::newRow("rental again") << int(Kind::Rental) << "12:00" << 1 << room_state::kRentedText << kErrorTitle << false;
        QTest::newRow("conversion again") << int(Kind::Conversion) << "12:00" << 1 << room_state::kRentedText << kErrorTitle << false;
        QTest::newRow("conversion of a booking converted meanwhile") << int(Kind::Conversion) << "12:00" << 0
                                                                     << room_conversion::kBookingGoneText << kErrorTitle << true;
        // 10:00 to 15:00 runs into the booking of 14:00 to 16:00.
        QTest::newRow("booking over a booking") << int(Kind::Booking) << "15:00" << 0 << room_booking::kSpanTakenText
                                                << kNoticeTitle << false;
        QTest::newRow("rental over a booking") << int(Kind::Rental) << "15:00" << 0 << room_booking::kSpanTakenText
                                               << kNoticeTitle << false;
        QTest::newRow("booking ending before it starts") << int(Kind::Booking) << "09:59" << 0
                                                         << room_booking::kEndBeforeStartText << kNoticeTitle << false;
        QTest::newRow("rental ending before it starts") << int(Kind::Rental) << "09:59" << 0
                                                        << room_booking::kEndBeforeStartText << kNoticeTitle << false;
    }
    void refusedPresses()
    {
        QFETCH(int, kind);
        QFETCH(QString, to);
        QFETCH(int, journalRows);
        QFETCH(bool, bookingGone);
        room_desk::Desk desk;
        REQUIRE_ROOM_DESK(desk);
        const Ready ready = prepare(desk, Kind(kind), {.to = to, .deposit = QStringLiteral("300")});
        QVERIFY(ready.window);
        SheetWindow *w = ready.window;
        const qint64 bookingId = ready.bookingId;
        const Before was = before(desk.t());
        if (bookingGone) {
            QVERIFY(desk.t().execute(QStringLiteral("DELETE FROM jd_hysydb WHERE u_id = ?"), {bookingId}));
            QVERIFY(desk.t().commit());
        }
        desk.messages.clear();
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        if (journalRows == 1) {
            QCOMPARE(desk.messages.last().title, kNoticeTitle);
            desk.messages.clear();
            QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        }
        QFETCH(QString, refusal);
        QCOMPARE(desk.messages.texts(), QStringList{refusal});
        QTEST(desk.messages.last().title, "title");
        QCOMPARE(journalSince(desk.t(), was).size(), journalRows);
        QCOMPARE(shiftSince(desk.t(), was), journalRows ? "300.00|0.00" : "0.00|0.00");
        QCOMPARE(rentals(desk.t()).size(), Kind(kind) == Kind::Booking ? 0 : journalRows);
        const int bookingsLeft = Kind(kind) == Kind::Booking      ? 1 + journalRows
                                 : Kind(kind) == Kind::Rental ? 1
                                 : bookingGone || journalRows ? 0
                                                              : 1;
        QCOMPARE(bookings(desk.t()).size(), bookingsLeft);
        QCOMPARE(states(desk.t()).value(0), journalRows && Kind(kind) != Kind::Booking ? "一号厅|占用" : "一号厅|空闲");
    }

    // Two PCs at one moment: the other PC rents the room, or converts the booking into another
    // room, and holds its rows; this PC's rental or conversion waits for it and is refused.
    void anotherPcWinsTheRoom_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("renting one room") << int(Kind::Rental) << room_state::kRentedText;
        QTest::newRow("converting one booking") << int(Kind::Conversion) << room_conversion::kBookingGoneText;
    }
    void anotherPcWinsTheRoom()
    {
        QFETCH(int, kind);
        room_desk::Desk desk;
        REQUIRE_ROOM_DESK(desk);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        const Ready ready = prepare(desk, Kind(kind));
        QVERIFY(ready.window);
        SheetWindow *w = ready.window;
        const qint64 bookingId = ready.bookingId;

        room_rental::Rental theirs{kRoom, QStringLiteral("远方公司"), QStringLiteral("王强"), {}, {}, {},
                                   QDateTime(kDay, QTime(8, 0)), QDateTime(kDay, QTime(9, 0)), Money::fromYuan(50),
                                   Money::fromYuan(100), {}};
        std::function<bool(Operation &)> work = [theirs](Operation &op) { return room_rental::rent(op, theirs); };
        if (Kind(kind) == Kind::Conversion) {
            theirs.room = kOtherRoom;
            work = [theirs, bookingId](Operation &op) {
                return room_conversion::convert(op, {bookingId, theirs, Money::fromYuan(50)});
            };
        }
        const Before was = before(desk.t());
        OtherPc other(desk.database.connectionSpec(), work);
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        desk.messages.clear();
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QVERIFY2(other.finish(), "this PC did not wait for the other PC");

        QFETCH(QString, refusal);
        QCOMPARE(desk.messages.texts(), QStringList{refusal});
        // Only the other PC's rental, its deposit in the journal; this terminal's shift untouched
        // but for the other PC's deposit (both PCs are this terminal).
        QCOMPARE(rentals(desk.t()).size(), 1);
        QCOMPARE(rowsOf(desk.t(), QStringLiteral("SELECT khmc FROM jd_hysjzb"), {"khmc"}), QStringList{"远方公司"});
        QCOMPARE(journalSince(desk.t(), was).size(), 1);
        QCOMPARE(shiftSince(desk.t(), was), QStringLiteral("50.00|0.00"));
        QCOMPARE(bookings(desk.t()).size(), Kind(kind) == Kind::Conversion ? 0 : 1);
        QCOMPARE(states(desk.t()), (QStringList{Kind(kind) == Kind::Conversion ? "一号厅|空闲" : "一号厅|占用",
                                                Kind(kind) == Kind::Conversion ? "二号厅|占用" : "二号厅|空闲"}));
    }
};

QTEST_MAIN(RoomBookingRentalTest)
#include "tst_room_booking_rental.moc"
