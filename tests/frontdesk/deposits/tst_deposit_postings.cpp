/*
 * Drives real deposit postings against a test database and compares balances, journal rows and
 * shift figures as plain text before and after. Fixture builds the hotel and sets the global
 * session, a test hands a Posting to post(), and state() and lastRows() then read back what was
 * stored. The session is process-wide, so Fixture resets it on the way in and out, and a test that
 * changes terminal or duty does so after building its Fixture. The checks on edition wording and
 * on amount fields call deposit_form directly and use no database.
 */
#include "frontdesk/deposits/deposit_edition.h"
#include "frontdesk/deposits/deposit_form.h"
#include "frontdesk/deposits/deposits_data.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "hotel/deposit_refund.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// Taking and paying back the deposit of a chosen stay: the exact changes of both balances, the
// journals and the shift; the refusals that leave everything as it was; and what the windows of
// each edition say and print after a commit.
using deposits::Direction;
using deposits::Outcome;
using PaidBy = cash_journal::PaidBy;

// The macro specialises a Qt template, so it has to stand at global scope, ahead of the test
// columns that carry these types.
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(PaidBy)
Q_DECLARE_METATYPE(Outcome::Kind)

namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("李四");
const QDateTime kClockNow = at(QStringLiteral("2026-05-10 14:30:00"));
// The time handed in with a posting is two seconds behind the fake server clock, so the two
// moments stay distinct.
const QDateTime kAt = at(QStringLiteral("2026-05-10 14:29:58"));
const QString kName = QStringLiteral("赵一");

// Takes text rather than a double, so an amount such as 200.05 has no binary rounding before it
// becomes Money.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// 赵一 stays in 101 and 102 with 300 and 100 of deposit; the clerk is on duty at this PC.
struct Fixture {
    TestDatabase database;
    // Members are built before the constructor body runs, so the clock is already faked when the
    // session is set up and the hotel is written.
    FakeServerClock clock{kClockNow};
    QString guest;

    // Returns early when there is no database, leaving guest empty. A test therefore has to pass
    // REQUIRE_DATABASE before it uses the fixture's data.
    Fixture()
    {
        // Clears what an earlier test row left in the session; the values set next would otherwise
        // be mixed with it. The person logged in and the person on duty are separate settings, and
        // both are 李四 here.
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kClockNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kClockNow);
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        // These figures are the ones kStart spells out. The two deposits give the stays 300 and
        // 100, the account 400 and jd_yjb two rows, while the shift starts at its own 1000 and the
        // movement and card journals stay empty. Changing a figure here means changing kStart and
        // the expected states of the data rows.
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .guest(kName)
            .stay(kName, QStringLiteral("101"), {.occupy = true})
            .stay(kName, QStringLiteral("102"), {.occupy = true})
            .deposit(kName, Money::fromYuan(300), {.room = QStringLiteral("101")})
            .deposit(kName, Money::fromYuan(100), {.room = QStringLiteral("102")})
            .terminal(kDesk)
            .shift(kDesk, {.periodDeposits = Money::fromYuan(1000)});
        guest = h.guestNumber(kName);
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // The amount is positive for a refund too; the direction alone decides the sign. A refund of
    // 300.00 is passed as 300.00 and appears in the journal as -300.00.
    deposits::Posting posting(Direction direction, const char *room, const char *amount, PaidBy paidBy = PaidBy::Cash) const
    {
        return {direction, guest, kName, QString::fromLatin1(room), yuan(amount), paidBy, kAt};
    }
    // Callers read the stored figures straight after this, with no commit of their own.
    Outcome post(const deposits::Posting &p) { return deposits::post(t(), p); }

    // Going through Money gives two decimals in the text whatever form the database returns the
    // number in, so one expected string serves either backend.
    Money money(const QString &sql, const QVariantList &binds = {}) const
    {
        return Money::fromVariant(database.scalar(sql, binds));
    }
    // "101 stay / 102 stay / account 预付款 / csyfk / shift qyf / rows of jd_yjb, 期内发生明细表, jd_yhjz".
    QString state() const
    {
        const QString stay = QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?");
        // A table name cannot be a bound parameter, so it is put into the statement text; only the
        // fixed names below are passed.
        const auto rows = [&](const char *table) {
            return database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromUtf8(table))).toString();
        };
        // The order of these eight figures is the format of kStart and of each expected state, so
        // a figure added or moved here changes them all.
        return QStringList{money(stay, {guest, QStringLiteral("101")}).toPlain(),
                           money(stay, {guest, QStringLiteral("102")}).toPlain(),
                           money(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}).toPlain(),
                           money(QStringLiteral("SELECT csyfk FROM 客人信息表 WHERE 客人编号 = ?"), {guest}).toPlain(),
                           money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}).toPlain(),
                           rows("jd_yjb"), rows("期内发生明细表"), rows("jd_yhjz")}
            .join(QLatin1Char(' '));
    }
    // The last rows of the journals: "fjh je sm" of jd_yjb, "房间名称 预付款" of the movement
    // journal, "fjh je flag" of the card journal; "-" for none.
    QString lastRows()
    {
        // The rollback ends the transaction the read was part of, and it would also drop
        // uncommitted writes on this connection. Test setup made through t() is therefore
        // committed before lastRows() is called.
        const auto last = [&](const QString &sql, const QStringList &columns) {
            const auto row = t().selectOne(sql);
            t().rollback();
            if (!row)
                return QStringLiteral("-");
            // The two amount columns are formatted as Money to get fixed decimals, as in 200.05 or
            // -300.00; other columns are taken as text.
            QStringList parts;
            for (const QString &column : columns)
                parts << (column == QStringLiteral("je") || column == QStringLiteral("预付款")
                              ? row->money(column).toPlain()
                              : row->text(column));
            return parts.join(QLatin1Char(' '));
        };
        // The highest u_id picks the newest row of jd_yjb and of jd_yhjz. The movement journal is
        // read without an order, so its part is definite only while it holds at most one row,
        // which is so because a test that calls this posts once per Fixture. The left join keeps a
        // card row that has no matching deposit row and shows its note as "-".
        return QStringList{last(QStringLiteral("SELECT fjh, je, sm FROM jd_yjb WHERE u_id = (SELECT MAX(u_id) FROM jd_yjb)"),
                                {QStringLiteral("fjh"), QStringLiteral("je"), QStringLiteral("sm")}),
                           last(QStringLiteral("SELECT 房间名称, 预付款 FROM 期内发生明细表"),
                                {QStringLiteral("房间名称"), QStringLiteral("预付款")}),
                           // The card row with the note of the deposit row it was written with.
                           last(QStringLiteral("SELECT c.fjh, c.je, c.flag, COALESCE(d.sm, '-') AS sm FROM jd_yhjz c "
                                               "LEFT JOIN jd_yjb d ON d.u_id = c.yjid WHERE c.u_id = (SELECT MAX(u_id) FROM jd_yhjz)"),
                                {QStringLiteral("fjh"), QStringLiteral("je"), QStringLiteral("flag"), QStringLiteral("sm")})}
            .join(QStringLiteral(" | "));
    }
};

// Stay 101, stay 102, account, csyfk and shift, then the row counts: 300 + 100 = 400 on the
// account, two deposit rows, and nothing yet in the movement and card journals.
const QString kStart = QStringLiteral("300.00 100.00 400.00 400.00 1000.00 2 0 0");

} // namespace

// Qt Test pairs a slot with the function of the same name ending in _data and runs it once per
// row. The database tests build a new Fixture in each run, so no row depends on the one before it.
class DepositPostingsTest : public QObject {
    Q_OBJECT
private slots:
    // Each posting changes the account, the chosen stay only, the shift (cash) and the journals by
    // exactly the amount; a refund of the whole deposit held passes, a cent more is refused, and
    // an amount of 0 changes no balance.
    void postingsChangeBalancesExactly_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<PaidBy>("paidBy");
        QTest::addColumn<Outcome::Kind>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("lastRows");  // empty: as before

        const auto take = Direction::Take;
        const auto refund = Direction::Refund;
        const auto posted = Outcome::Kind::Posted;
        const auto refused = Outcome::Kind::Refused;
        // 200.05 goes onto stay 102 (100.00 to 300.05), the account and csyfk (400.00 to 600.05)
        // and the shift (1000.00 to 1200.05), with one new row in jd_yjb and one in the movement
        // journal.
        QTest::newRow("take cash") << take << "102" << "200.05" << PaidBy::Cash << posted
                                   << "300.00 300.05 600.05 600.05 1200.05 3 1 0"
                                   << "102 200.05 入住押金 | 102 200.05 | -";
        // The balances move as for cash, but the shift stays at 1000.00 and the row goes to the
        // card journal instead of the movement journal.
        QTest::newRow("take by card") << take << "102" << "200.05" << PaidBy::BankCard << posted
                                      << "300.00 300.05 600.05 600.05 1000.00 3 0 1"
                                      << "102 200.05 入住押金 | - | 102 200.05 押金 入住押金";
        // Zero counts as posted, yet it writes no journal row either: the counts stay at 2 0 0.
        QTest::newRow("take 0") << take << "102" << "0" << PaidBy::Cash << posted << kStart << "";
        // The account falls by 300.00 to 100.00 while csyfk stays at 400.00, so a refund lowers
        // only the first of the two account figures that a deposit raises.
        QTest::newRow("refund the stay's whole deposit") << refund << "101" << "300.00" << PaidBy::Cash << posted
                                                         << "0.00 100.00 100.00 400.00 700.00 3 1 0"
                                                         << "101 -300.00 退返押金 | 101 -300.00 | -";
        // The account holds 400.00 and could cover 300.01, so this refusal comes from the 300.00
        // held by the stay itself.
        QTest::newRow("refund a cent more than the stay holds") << refund << "101" << "300.01" << PaidBy::Cash << refused
                                                                << kStart << "";
        QTest::newRow("refund more than the account holds") << refund << "101" << "400.01" << PaidBy::Cash << refused
                                                            << kStart << "";
        QTest::newRow("refund 0") << refund << "101" << "0" << PaidBy::Cash << posted << kStart << "";
        // Refused outright, so a take cannot be used as a refund by turning the sign.
        QTest::newRow("negative take") << take << "102" << "-5" << PaidBy::Cash << refused << kStart << "";
    }
    void postingsChangeBalancesExactly()
    {
        QFETCH(Direction, direction);
        QFETCH(QString, room);
        QFETCH(QString, amount);
        QFETCH(PaidBy, paidBy);
        QFETCH(Outcome::Kind, kind);
        QFETCH(QString, state);
        QFETCH(QString, lastRows);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Confirms the starting figures first, so a wrong setup fails here and is not mistaken for
        // a wrong posting.
        QCOMPARE(f.state(), kStart);
        const QString before = f.lastRows();

        // The pointers from qPrintable live only until the end of this statement; posting() copies
        // them into strings before that.
        const Outcome outcome = f.post(f.posting(direction, qPrintable(room), qPrintable(amount), paidBy));
        QVERIFY2(outcome.kind == kind, qPrintable(outcome.text));
        // The wording is checked for refunds only; the refused negative take is held to its kind
        // and to unchanged figures.
        if (kind == Outcome::Kind::Refused && direction == Direction::Refund)
            QCOMPARE(outcome.text, deposit_refund::kMoreThanHeld);
        QCOMPARE(f.state(), state);
        QCOMPARE(f.lastRows(), lastRows.isEmpty() ? before : lastRows);
    }

    // A refund goes back the way the deposit came: cash as far as the guest's cash deposit
    // reaches (his deposit less his card deposits), the rest back on his card; the shift gives out
    // only the cash.
    void refundGoesBackTheWayItCame_data()
    {
        QTest::addColumn<QString>("card");    // of the 400.00 held, paid by card
        QTest::addColumn<QString>("amount");  // paid back from 101
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("lastRows");
        // Cash held is 400.00 - 200.00 = 200.00, which covers 100.00. The shift drops to 900.00
        // and the only card row is the one the test inserted, whose note reads "-".
        QTest::newRow("cash covers it") << "200" << "100.00" << "200.00 100.00 300.00 400.00 900.00 3 1 1"
                                        << "101 -100.00 退返押金 | 101 -100.00 | 101 200.00 押金 -";
        // Of 300.00, the first 200.00 is cash and the remaining 100.00 goes to the card. The shift
        // drops by 200.00 to 800.00, while the deposit row carries the full -300.00.
        QTest::newRow("cash first, then the card") << "200" << "300.00" << "0.00 100.00 100.00 400.00 800.00 3 1 2"
                                                   << "101 -300.00 退返押金 | 101 -200.00 | 101 -100.00 押金 退返押金";
        // The card deposits equal the whole deposit, so the cash part is 400.00 - 400.00 = 0: the
        // shift keeps its 1000.00 and no movement row is written.
        QTest::newRow("all by card") << "400" << "300.00" << "0.00 100.00 100.00 400.00 1000.00 3 0 2"
                                     << "101 -300.00 退返押金 | - | 101 -300.00 押金 退返押金";
    }
    void refundGoesBackTheWayItCame()
    {
        QFETCH(QString, card);
        QFETCH(QString, amount);
        QFETCH(QString, state);
        QFETCH(QString, lastRows);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Only the card journal gets a row; the balances stay as built. That marks part of the
        // 400.00 already held as paid by card instead of adding to it. The row names no yjid,
        // hence the "-" where it is still the last one.
        QVERIFY(f.t().execute(QStringLiteral("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES (?, ?, '101', ?, ?, ?, '押金')"),
                              {f.guest, kName, card, kAt, kClerk}));
        QVERIFY(f.t().commit());

        const Outcome outcome = f.post(f.posting(Direction::Refund, "101", qPrintable(amount)));
        QVERIFY2(outcome.posted(), qPrintable(outcome.text));
        QCOMPARE(f.state(), state);
        QCOMPARE(f.lastRows(), lastRows);
    }

    // A terminal without its shift row cannot take cash (nothing stays written) but takes a card
    // deposit; an operator not on duty here takes and pays back nothing.
    void shiftRowAndDutyRules_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<PaidBy>("paidBy");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<QString>("failure");  // empty: posted

        const QString noShift = QStringLiteral("总台9");
        const QString system = QStringLiteral("写入 \"system\" 出错!");
        QTest::newRow("cash, no shift row") << Direction::Take << PaidBy::Cash << noShift << true << system;
        QTest::newRow("card, no shift row") << Direction::Take << PaidBy::BankCard << noShift << true << "";
        QTest::newRow("refund, no shift row") << Direction::Refund << PaidBy::Cash << noShift << true << system;
        // Paid by card at a terminal that has its shift row, so a missing shift cannot be the
        // cause and only the duty rule can refuse it.
        QTest::newRow("take, not on duty") << Direction::Take << PaidBy::BankCard << kDesk << false
                                           << deposit_top_up::kNotOnDuty;
        QTest::newRow("refund, not on duty") << Direction::Refund << PaidBy::Cash << kDesk << false
                                             << deposit_top_up::kNotOnDuty;
    }
    void shiftRowAndDutyRules()
    {
        QFETCH(Direction, direction);
        QFETCH(PaidBy, paidBy);
        QFETCH(QString, terminal);
        QFETCH(bool, onDuty);
        QFETCH(QString, failure);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Has to follow the Fixture, whose constructor sets the terminal back to 总台1. The same
        // goes for the duty change below, which leaves 李四 logged in while 王五 is on duty.
        session::setTerminal(terminal);
        if (!onDuty)
            session::setFrontDesk(QStringLiteral("王五"), kClockNow);

        const Outcome outcome = f.post(f.posting(direction, "101", "50.00", paidBy));
        if (failure.isEmpty()) {
            QVERIFY2(outcome.posted(), qPrintable(outcome.text));
            // The shift figure is read for 总台1, not for the terminal in use, and stays at 1000.00.
            // The 50.00 shows on stay 101, the account and csyfk, with one new deposit row and one
            // card row.
            QCOMPARE(f.state(), QStringLiteral("350.00 100.00 450.00 450.00 1000.00 3 0 1"));
            return;
        }
        QVERIFY(!outcome.posted());
        // Only the start is compared, since the message may go on after the fixed text.
        QVERIFY2(outcome.text.startsWith(failure), qPrintable(outcome.text));
        QCOMPARE(f.state(), kStart);
    }

    // The stay row is written before the account, taking and paying back alike (so two PCs never
    // hold one each and wait for the other): with both unusable the stay's text is reported. A
    // failure of either balance, the second one too, keeps nothing of the posting.
    void aFailedBalanceKeepsNothing_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("before");    // SQL run and committed first; empty: none
        QTest::addColumn<QString>("refusing");  // "table event"; empty: none
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("withDatabaseText");

        const QString stay = QStringLiteral("写入客房客人入住表出错!");
        const QString account = QStringLiteral("写入 \"user information\" 出错!");
        const QString left = QStringLiteral("UPDATE 客人信息表 SET 离开 = 1");
        const QString lessOnAccount = QStringLiteral("UPDATE 客人信息表 SET 预付款 = 250");
        const QString stays = QStringLiteral("客房客人入住表 UPDATE");
        const QString accounts = QStringLiteral("客人信息表 UPDATE");
        // Both directions run the same three cases, which pins the order of writing for taking and
        // for paying back.
        for (const Direction direction : {Direction::Take, Direction::Refund}) {
            const char *word = direction == Direction::Take ? "take" : "refund";
            QTest::addRow("%s, stay refused", word) << direction << "101" << "" << stays << stay << true;
            QTest::addRow("%s, account refused", word) << direction << "101" << "" << accounts << account << true;
            // Room 103 does not exist and the account is marked as left, so either write would
            // fail. Getting the stay's text shows that the stay is tried first.
            QTest::addRow("%s, no stay and the account has left", word) << direction << "103" << left << "" << stay << false;
        }
        // The stay holds 300.00 and passes, but the account was cut to 250. The refusal thus comes
        // at the second balance, after the stay was dealt with, and the stay must still read
        // 300.00 afterwards.
        QTest::newRow("refund, the account holds less than the stay")
            << Direction::Refund << "101" << lessOnAccount << "" << deposit_refund::kMoreThanHeld << false;
    }
    void aFailedBalanceKeepsNothing()
    {
        QFETCH(Direction, direction);
        QFETCH(QString, room);
        QFETCH(QString, before);
        QFETCH(QString, refusing);
        QFETCH(QString, failure);
        QFETCH(bool, withDatabaseText);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Committed at once, because lastRows() below rolls back and would undo the change before
        // the posting sees it.
        if (!before.isEmpty())
            QVERIFY(f.t().execute(before) && f.t().commit());
        // The text before the first space is the table and the rest is the event, as in "客人信息表
        // UPDATE".
        if (!refusing.isEmpty())
            QVERIFY(fixtures::refuseStatements(f.t(), refusing.section(QLatin1Char(' '), 0, 0),
                                               refusing.section(QLatin1Char(' '), 1)));
        // Taken after the setup rather than compared with kStart, because the setup may itself
        // change a figure: the account reads 250.00 instead of 400.00 in the last row.
        const QString state = f.state();
        const QString rows = f.lastRows();

        const Outcome outcome = f.post(f.posting(direction, qPrintable(room), "300.00"));
        QVERIFY(!outcome.posted());
        // A statement the database refuses is reported as the fixed text, a line break and the
        // database's own message. A row that is missing or holds too little gives the fixed text
        // alone, so that one is compared whole.
        if (withDatabaseText)
            QVERIFY2(outcome.text.startsWith(failure + QLatin1Char('\n')) && outcome.text.contains(QStringLiteral("refused")),
                     qPrintable(outcome.text));
        else
            QCOMPARE(outcome.text, failure);
        QCOMPARE(f.state(), state);
        QCOMPARE(f.lastRows(), rows);
    }

    // A guest without a name is written '' in the deposit and movement journals, not null.
    void anEmptyNameIsWrittenEmpty_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QString>("name");
        // Qt keeps a null string apart from an empty one, so a refund is tried with both.
        QTest::newRow("refund, null name") << Direction::Refund << QString();
        QTest::newRow("refund, empty name") << Direction::Refund << QStringLiteral("");
        QTest::newRow("take, null name") << Direction::Take << QString();
    }
    void anEmptyNameIsWrittenEmpty()
    {
        QFETCH(Direction, direction);
        QFETCH(QString, name);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        deposits::Posting posting = f.posting(direction, "101", "50.00");
        posting.name = name;

        const Outcome outcome = f.post(posting);
        QVERIFY2(outcome.posted(), qPrintable(outcome.text));
        // Quotes a stored text and spells out a null, so '' and a null cannot look alike in the
        // comparison. The result is a list, so the number of rows found is checked as well.
        const auto names = [&](const QString &sql) {
            QStringList found;
            for (const Row &row : f.t().select(sql))
                found << (row.isNull(QStringLiteral("n")) ? QStringLiteral("<null>") : "'" + row.text(QStringLiteral("n")) + "'");
            f.t().rollback();
            return found;
        };
        QCOMPARE(names(QStringLiteral("SELECT xm AS n FROM jd_yjb WHERE u_id = (SELECT MAX(u_id) FROM jd_yjb)")), QStringList{"''"});
        QCOMPARE(names(QStringLiteral("SELECT 姓名 AS n FROM 期内发生明细表")), QStringList{"''"});
    }

    // Two PCs paying back the same deposit at once: the second sees what the first left and is
    // refused, so the deposit never goes below 0.
    void refundAfterAnotherPcsRefundIsRefused()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        // The other PC books its 300.00 through its own connection. hold() has to come before the
        // posting here and finish() after it, so that the two refunds overlap.
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return deposit_refund::book(op, {f.guest, kName, QStringLiteral("101"), yuan("300"), kAt});
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const Outcome outcome = f.post(f.posting(Direction::Refund, "101", "300.00"));
        QVERIFY2(other.finish(), "the refund did not wait for the other PC");
        QCOMPARE(outcome.kind, Outcome::Kind::Refused);
        QCOMPARE(outcome.text, deposit_refund::kMoreThanHeld);
        // One refund only: stay 101 is at 0.00, the account at 100.00, the shift at 700.00, and
        // each of the two cash journals has one new row.
        QCOMPARE(f.state(), QStringLiteral("0.00 100.00 100.00 400.00 700.00 3 1 0"));
    }

    // What each edition says after the commit, what it asks the voucher window for, and the refund
    // refused before the question.
    void editionsWordTheSummaryAndVoucher_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("voucherLayout");
        QTest::addColumn<bool>("refusesAboveHeld");

        // The total is the new one, 300 + 50.50, and drops its trailing zero (350.5), whereas the
        // amount is shown as typed (50.50).
        QTest::newRow("take") << names::w_trans_jnyj << "交纳押金"
                              << "客人编号：K1\n姓名：赵一\n押金合计：￥350.5元\n此次收取押金：￥50.50元"
                                 "\n退房时根据实住天数计算应实收费用.\n\n现在是否打印住宿及押金凭证？"
                              << vouchers::layouts::dw_list_register_jnyj << false;
        // Here the amount is subtracted: 300 - 50.50 = 249.5.
        QTest::newRow("refund") << names::w_trans_tfyj << "退返押金"
                                << "客人编号：K1\n姓名：赵一\n押金合计：￥249.5元\n此次退返押金：￥50.50元"
                                   "\n退房时根据实住天数计算应实收费用.\n\n现在是否打印住宿及押金凭证？"
                                << vouchers::layouts::dw_list_register_tf << true;
        QTest::newRow("English take") << names::w_trans_jnyj_e << "Pay deposit"
                                      << "account no：K1\nname：赵一\ntotal deposit：￥350.5\npay deposit：￥50.50"
                                         "\n\nWhether print cash deposit certificate now?"
                                      << vouchers::layouts::dw_list_register_jnyj_e << false;
    }
    void editionsWordTheSummaryAndVoucher()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, summary);
        QFETCH(QString, voucherLayout);
        QFETCH(bool, refusesAboveHeld);
        const deposit_edition::Edition *e = deposit_edition::edition(window);
        QVERIFY(e);
        QCOMPARE(e->title, title);
        const Money held = yuan("300");
        // The spaces around the number, and those around the name below, must not reach the
        // summary or spoil the amount.
        const Money amount = deposit_form::amountOf(QStringLiteral(" 50.50 "));
        QCOMPARE(deposit_form::summaryText(*e, QStringLiteral("K1"), QStringLiteral(" 赵一 "),
                                           deposit_form::newTotal(*e, held, amount), QStringLiteral("50.50")),
                 summary);
        // The voucher carries the amount of this posting, not the new total, and it is positive
        // for a refund as well.
        const str_print_bill_parm parm = deposit_form::voucher(*e, QStringLiteral("K1"), kName, amount);
        QCOMPARE(parm.dwid, voucherLayout);
        QCOMPARE(parm.userid, QStringLiteral("K1"));
        QCOMPARE(parm.deposit, std::optional<Money>(amount));
        // Exactly the deposit held passes in each edition; one cent more is refused only by the
        // edition that pays back.
        QCOMPARE(deposit_form::refusal(*e, held, held).has_value(), false);
        QCOMPARE(deposit_form::refusal(*e, held, held + Money::fromCents(1)).has_value(), refusesAboveHeld);
    }

    // The amount fields as their mask shows them.
    void amountsAreReadToTheCent_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("amount");
        QTest::newRow("thousands") << "1,234,567.89" << "1234567.89";
        // A blank or unreadable field gives zero rather than an error, and a posting of zero
        // changes nothing.
        QTest::newRow("blank") << "  " << "0.00";
        QTest::newRow("garbage") << "abc" << "0.00";
    }
    void amountsAreReadToTheCent()
    {
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        QCOMPARE(deposit_form::amountOf(shown).toPlain(), amount);
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code is included below,
// after the class.
QTEST_MAIN(DepositPostingsTest)
#include "tst_deposit_postings.moc"
