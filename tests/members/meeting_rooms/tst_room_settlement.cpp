#include "room_desk.h"

#include "fault_sweep.h"
#include "invariants.h"
#include "members/meeting_rooms/room_state_data.h"
#include "members/meeting_rooms/settlement_data.h"
#include "members/meeting_rooms/w_hysjs.h"
#include "other_pc.h"
#include "uikit/nvo_color_edits.h"

#include <QLineEdit>
#include <QTest>

// 会议室结算 from the board's pop-up: the room's one open rental is closed with the end typed and
// the amount in the box, the room is free again, the deposit the rental holds leaves the shift
// and the amount enters its takings, in one journal row. No open rental, two of them, a second
// press or another PC's settlement first: a refusal and nothing written.
using driver::child;
using room_desk::kToday;
using namespace room_settlement;

namespace {

const QString kRoom = QStringLiteral("一号厅");
const QString kCustomer = QStringLiteral("华信公司");

// A message box and whether the transaction was still open while it showed.
struct Told {
    QString title;
    QString text;
    bool whileOpen = false;
};

// Passes every box on to the desk's recorder, noting whether sqlca was inside a transaction.
class OrderProbe final : public msg::Handler {
public:
    explicit OrderProbe(MessageRecorder &recorder) : m_recorder(recorder) { msg::setHandler(this); }
    ~OrderProbe() override { msg::setHandler(&m_recorder); }
    int show(const msg::Box &box) override
    {
        told << Told{box.title, box.text, db::sqlca().inTransaction()};
        return m_recorder.show(box);
    }
    QList<Told> told;

private:
    MessageRecorder &m_recorder;
};

struct Settling {
    room_desk::Desk desk;
    QPointer<w_hysgl> board;
    QPointer<w_hysjs> window;

    // The room and its open rental (deposit, amount), the board open.
    bool seed(qint64 depositCents = 30000, qint64 amountCents = 100000)
    {
        rooms_fixture::addRoom(desk.t(), kRoom);
        rooms_fixture::Rental rental;
        rental.room = kRoom;
        rental.start = QDateTime(kToday, QTime(9, 0));
        rental.end = QDateTime(kToday, QTime(17, 0));
        rental.deposit = Money::fromCents(depositCents);
        rental.amount = Money::fromCents(amountCents);
        return rooms_fixture::addRental(desk.t(), rental) > 0;
    }
    bool open()
    {
        board = desk.board();
        if (!board)
            return false;
        window = room_desk::choose<w_hysjs>(*board, kRoom, QStringLiteral("m_会议室结算"), names::w_hysjs);
        return window;
    }
    nvo_color_editmask *box(const char *name) const { return child<nvo_color_editmask>(*window, QString::fromLatin1(name)); }
    QString shown(const char *name) const { return child<QLineEdit>(*window, QString::fromLatin1(name))->text(); }
    void retype(const char *name, const QString &digits) const
    {
        nvo_color_editmask *field = box(name);
        field->setFocus();
        field->setText(QString());
        QTest::keyClick(field, Qt::Key_Home);
        driver::type(field, digits);
        driver::leave(field);
    }
    void press() const { driver::click(*window, QStringLiteral("cb_1")); }

    QVariant scalar(const QString &sql, const QVariantList &binds = {}) { return desk.database.scalar(sql, binds); }
    Money shift(const char *column)
    {
        return Money::fromVariant(scalar(QStringLiteral("SELECT %1 FROM u_zbyb WHERE zdh = ?").arg(QLatin1String(column)),
                                         {room_desk::kTerminal}));
    }
    qint64 settlementRows()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 客人编号 = ? AND 营业款 IS NOT NULL"),
                      {cash_journal::kMeetingRoomGuest})
            .toLongLong();
    }
};

} // namespace

class RoomSettlementTest : public QObject {
    Q_OBJECT
private slots:
    // The rental's deposit goes back and the amount in the box is taken: −300 / +1000; the amount
    // lowered to 800; a stored deposit with cents shown and returned exactly; a deposit of 0.
    void settlesTheOpenRental_data()
    {
        QTest::addColumn<qint64>("depositCents");
        QTest::addColumn<QString>("typedAmount");  // empty: the rental's 1000 kept
        QTest::addColumn<QString>("shownDeposit");
        QTest::addColumn<qint64>("amountCents");
        QTest::newRow("deposit 300, amount 1000 kept") << qint64(30000) << "" << "300" << qint64(100000);
        QTest::newRow("amount lowered to 800") << qint64(30000) << "800" << "300" << qint64(80000);
        QTest::newRow("deposit with cents") << qint64(30050) << "" << "300.50" << qint64(100000);
        QTest::newRow("deposit 0") << qint64(0) << "" << "0" << qint64(100000);
    }
    void settlesTheOpenRental()
    {
        QFETCH(qint64, depositCents);
        QFETCH(QString, typedAmount);
        QFETCH(qint64, amountCents);
        Settling f;
        REQUIRE_ROOM_DESK(f.desk);
        QVERIFY(f.seed(depositCents));
        QVERIFY(f.open());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("会议室结算"));
        QCOMPARE(f.shown("sle_1"), kRoom);
        QCOMPARE(f.shown("sle_rs"), QStringLiteral("30"));
        QCOMPARE(f.shown("sle_khmc"), kCustomer);
        QTEST(f.box("em_3")->text(), "shownDeposit");
        QCOMPARE(f.box("em_4")->text(), QStringLiteral("2026-12-21"));
        QCOMPARE(f.box("em_1")->text(), QStringLiteral("09:00"));
        QCOMPARE(f.box("em_5")->text(), QStringLiteral("2026-12-21"));
        const Money qyf = f.shift("qyf");
        const Money qyy = f.shift("qyy");

        f.retype("em_2", QStringLiteral("1830"));
        if (!typedAmount.isEmpty())
            f.retype("em_6", typedAmount);
        f.desk.server.set(QDateTime(kToday, QTime(18, 40)));
        f.press();

        QCOMPARE(f.desk.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.desk.messages.last().text, kSettledText);
        const Money deposit = Money::fromCents(depositCents);
        const Money amount = Money::fromCents(amountCents);
        Transaction &t = f.desk.t();
        const auto rental = t.selectOne(QStringLiteral("SELECT state, jcrq, je FROM jd_hysjzb WHERE hysmc = ?"), {kRoom});
        QVERIFY(rental);
        QCOMPARE(rental->text(QStringLiteral("state")), QStringLiteral("1"));
        QCOMPARE(rental->dateTime(QStringLiteral("jcrq")), QDateTime(kToday, QTime(18, 30)));
        QCOMPARE(rental->money(QStringLiteral("je")), amount);
        QCOMPARE(f.scalar(QStringLiteral("SELECT state FROM jd_hysb WHERE hysmc = ?"), {kRoom}).toString(), QStringLiteral("空闲"));
        const auto journal = t.selectOne(QStringLiteral("SELECT 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员 FROM 期内发生明细表 "
                                                        "WHERE 客人编号 = ? AND 营业款 IS NOT NULL"),
                                         {cash_journal::kMeetingRoomGuest});
        QVERIFY(journal);
        QCOMPARE(journal->text(QStringLiteral("姓名")), kCustomer);
        QCOMPARE(journal->text(QStringLiteral("房间名称")), kRoom);
        QCOMPARE(journal->money(QStringLiteral("预付款")), -deposit);
        QCOMPARE(journal->money(QStringLiteral("营业款")), amount);
        QCOMPARE(journal->dateTime(QStringLiteral("发生时间")), QDateTime(kToday, QTime(18, 40)));
        QCOMPARE(journal->text(QStringLiteral("操作人员")), fixtures::kSeededOperator);
        QCOMPARE(f.shift("qyf"), qyf - deposit);
        QCOMPARE(f.shift("qyy"), qyy + amount);
        QCOMPARE(invariants::describe(invariants::check(t)), QString());
        // The board shows the room free; the window stays open as entered.
        QCOMPARE(f.board->lv_1->item(room_desk::itemOf(*f.board, kRoom))->data(w_hysgl::kPictureRole).toInt(), 1);
        QVERIFY(f.window);
        QCOMPARE(f.box("em_2")->text(), QStringLiteral("18:30"));

        // A second press finds nothing open and books nothing again.
        f.press();
        QCOMPARE(f.desk.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.desk.messages.last().text, kNoOpenRentalText);
        QCOMPARE(f.settlementRows(), 1);
        QCOMPARE(f.shift("qyf"), qyf - deposit);
        QCOMPARE(f.shift("qyy"), qyy + amount);
    }

    // An end time left empty is the end date at 00:00.
    void emptyEndTimeIsMidnight()
    {
        Settling f;
        REQUIRE_ROOM_DESK(f.desk);
        QVERIFY(f.seed());
        QVERIFY(f.open());
        f.press();
        QCOMPARE(f.desk.messages.last().text, kSettledText);
        QCOMPARE(f.desk.database.scalar(QStringLiteral("SELECT jcrq FROM jd_hysjzb")).toDateTime(), QDateTime(kToday, QTime(0, 0)));
    }

    // A room taken without an open rental, or with two, is refused before anything is written.
    void refusesUnlessExactlyOneRentalIsOpen_data()
    {
        QTest::addColumn<int>("openRentals");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no open rental") << 0 << kNoOpenRentalText;
        QTest::newRow("two open rentals") << 2 << kSeveralOpenRentalsText;
    }
    void refusesUnlessExactlyOneRentalIsOpen()
    {
        QFETCH(int, openRentals);
        Settling f;
        REQUIRE_ROOM_DESK(f.desk);
        rooms_fixture::addRoom(f.desk.t(), kRoom, room_state::kTaken);
        rooms_fixture::Rental rental;
        rental.room = kRoom;
        rental.deposit = Money::fromYuan(300);
        for (int i = 0; i < openRentals; ++i)
            QVERIFY(rooms_fixture::addRental(f.desk.t(), rental) > 0);
        QVERIFY(f.open());
        // Neither shows a rental.
        QCOMPARE(f.shown("sle_khmc"), QString());
        QCOMPARE(f.box("em_3")->text(), QStringLiteral("0"));
        const faults::Snapshot before = faults::Snapshot::take(f.desk.t());
        f.press();
        QCOMPARE(f.desk.messages.count(), 1);
        QCOMPARE(f.desk.messages.last().title, QStringLiteral("错误"));
        QTEST(f.desk.messages.last().text, "refusal");
        QCOMPARE(before.difference(faults::Snapshot::take(f.desk.t())), QString());
    }

    // A PC whose terminal has no shift row takes no meeting money: the rental stays open.
    void noShiftRowSettlesNothing()
    {
        Settling f;
        REQUIRE_ROOM_DESK(f.desk);
        QVERIFY(f.seed());
        QVERIFY(f.desk.t().execute(QStringLiteral("DELETE FROM u_zbyb WHERE zdh = ?"), {room_desk::kTerminal}));
        QVERIFY(f.desk.t().commit());
        QVERIFY(f.open());
        const faults::Snapshot before = faults::Snapshot::take(f.desk.t());
        f.press();
        QCOMPARE(f.desk.messages.last().title, QStringLiteral("出错"));
        QVERIFY(f.desk.messages.last().text.startsWith(cash_journal::FailTexts().shift));
        QCOMPARE(before.difference(faults::Snapshot::take(f.desk.t())), QString());
    }

    // A fault at each statement and at the commit leaves nothing. The rental's and the room's
    // failures show "错误" and the database's text while the transaction is still open; the
    // journal's and the shift's are rolled back first and then show "出错".
    void aFaultAnywhereLeavesNothing()
    {
        Settling f;
        REQUIRE_ROOM_DESK(f.desk);
        QVERIFY(f.seed());
        QVERIFY(f.open());
        f.retype("em_2", QStringLiteral("1830"));
        OrderProbe probe(f.desk.messages);
        const cash_journal::FailTexts money;
        const faults::Result swept = faults::sweep(
            f.desk.t(),
            [&] {
                probe.told.clear();
                f.press();
            },
            [&](const QString &where) {
                if (probe.told.size() != 1)
                    return false;
                const Told &told = probe.told.first();
                const int statement = where.startsWith(QStringLiteral("statement "))
                                          ? where.section(QLatin1Char(' '), 1, 1).toInt()
                                          : 0;
                bool right = false;
                if (statement >= 1 && statement <= 3)  // the open rental read, closed; the room freed
                    right = told.title == QStringLiteral("错误") && told.text.contains(Transaction::kInjectedFault)
                            && (statement == 1 || told.whileOpen);
                else if (statement == 4)
                    right = told.title == QStringLiteral("出错") && told.text.startsWith(money.journal) && !told.whileOpen;
                else if (statement == 5 || statement == 6)  // the shift's row; its hand-overs since the movement
                    right = told.title == QStringLiteral("出错") && told.text.startsWith(money.shift) && !told.whileOpen;
                else  // the commit
                    right = told.title == QStringLiteral("出错") && !told.whileOpen;
                if (!right)
                    qWarning("%s: %s %s (open %d)", qPrintable(where), qPrintable(told.title), qPrintable(told.text),
                             int(told.whileOpen));
                return right && f.box("em_2")->text() == QLatin1String("18:30");
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(swept.statements, 6);
        QCOMPARE(f.desk.messages.last().text, kSettledText);
        QCOMPARE(f.settlementRows(), 1);
    }

    // Two PCs settle one rental at once: the second waits for the first and is then refused;
    // the deposit goes back and the amount is taken once.
    void twoPcsSettlingOneRental()
    {
        Settling f;
        REQUIRE_ROOM_DESK(f.desk);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        QVERIFY(f.seed());
        QVERIFY(f.open());
        const Money qyf = f.shift("qyf");
        const Settlement theirs{kRoom, QDateTime(kToday, QTime(17, 0)), Money::fromYuan(900), QDateTime(kToday, QTime(17, 5))};
        OtherPc other(f.desk.database.connectionSpec(), [&](Operation &op) { return settle(op, theirs); });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        f.press();
        QVERIFY2(other.finish(), "the settlement did not wait for the other PC's");

        QCOMPARE(f.desk.messages.last().text, kNoOpenRentalText);
        QCOMPARE(f.settlementRows(), 1);
        QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT je FROM jd_hysjzb"))), Money::fromYuan(900));
        QCOMPARE(f.shift("qyf"), qyf - Money::fromYuan(300));
        QCOMPARE(invariants::describe(invariants::check(f.desk.t())), QString());
    }
};

QTEST_MAIN(RoomSettlementTest)
#include "tst_room_settlement.moc"
