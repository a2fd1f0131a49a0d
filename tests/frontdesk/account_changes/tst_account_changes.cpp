/*
 * Runs the account actions transfer, merge and split against a real test database and compares the
 * tables before and after. A Fixture builds one small hotel with four guests, logs a clerk in and
 * commits, then a test calls an action directly and reads the result back through `rows`,
 * `account`, `trace` or `snapshot`. Success is checked by who owns which row and by deposits that
 * add up, refusal and failure by an unchanged `snapshot`. The later tests carry on into interim
 * settlement, final settlement and cancelled check-ins to see that shares and card deposits still
 * fit. Setup writes have to be committed before anything is read, because `rows` ends with a
 * rollback.
 */
#include "frontdesk/account_changes/merge.h"
#include "frontdesk/account_changes/split.h"
#include "frontdesk/account_changes/transfer.h"
#include "frontdesk/check_in_cancel/check_in_cancel_data.h"
#include "frontdesk/interim_settlement/interim_data.h"
#include "frontdesk/settlement/bill_data.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>
#include <optional>

// Transfer, merge and split: only open rows change owner, the deposit moves with a trace on both
// accounts, a stay clash or a rule refuses before any write, and any failure keeps nothing.
namespace {

using Kind = account_moves::Outcome::Kind;

// The server clock stands still at this moment, two and a half hours after the latest check-out of
// the fixture. Rows an action writes can therefore be found by this exact time, as the card
// deposit test does.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kClerk = QStringLiteral("张三");
// The four numbers sort in the order of these constants. Expected lists rely on that wherever a
// query orders by guest number. The number 26-05-08009 is left free and serves the tests as an
// account that does not exist.
const QString kZhao = QStringLiteral("26-05-08001");  // 赵一, the source
const QString kQian = QStringLiteral("26-05-08002");  // 钱二, in house in 103
const QString kSun = QStringLiteral("26-05-08003");   // 孙三, registered without a room
const QString kLi = QStringLiteral("26-05-08004");    // 李四, settled and gone
const QString kDesk = QStringLiteral("总台1");

// Takes plain ASCII amounts such as "123.45", since fromLatin1 turns each byte into one character.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// 赵一 in 101 (share 200) and, with `keeps102`, in 102 (share 100); or, `checkedOut`, gone from
// 101 leaving two unsettled history rows (shares 120 and 0) and keeping 102 as above. In both
// cases a settled history row of an earlier stay in 101, an open and a settled charge row of 101,
// a detail line posted before the settlement and one after. 钱二 in 103 with 50; 孙三
// registered; 李四 gone. 张三 is logged in.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    // Fixed time, so journal rows and postings get a date the tests can compare exactly.
    FakeServerClock clock{kNow};
    MessageRecorder messages;  // none may appear: the actions show nothing
    // Declared after the database because it is built on the database's transaction: members are
    // destroyed in reverse order, so the builder goes first. It stays empty when the database is
    // not ready.
    std::optional<fixtures::Hotel> hotel;
    // Becomes true only when the whole setup is committed. An early return leaves it false, and
    // the tests check it before they act, so a broken setup is not mistaken for a fault of the
    // action.
    bool ready = false;

    // The defaults give a guest in house in both rooms with a deposit of 200 + 100 = 300. With
    // `checkedOut` the deposit is 120 + 100 = 220, or 120 alone without 102.
    explicit Fixture(bool checkedOut = false, bool keeps102 = true)
    {
        // The test functions share one process, so globals set by an earlier one have to go before
        // the login writes new ones.
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        // Leaves the object usable but with `ready` false and `hotel` empty, so a test has to
        // check REQUIRE_DATABASE before it touches `hotel`.
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        // Guests and rooms come before the stays that name them. The settled stay is entered
        // before any unsettled one, which gives it the lowest history number: the expected lists
        // ordered by 历史编号 start with it. `left` 3 is a registered guest, 1 one who is gone, and a
        // guest without it is in house.
        hotel->type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .guest(QStringLiteral("赵一"), {.number = kZhao})
            .guest(QStringLiteral("钱二"), {.number = kQian})
            .guest(QStringLiteral("孙三"), {.number = kSun, .left = 3})
            .guest(QStringLiteral("李四"), {.number = kLi, .left = 1})
            .stay(kQian, QStringLiteral("103"), {.occupy = true})
            .deposit(kQian, yuan("50"), {.room = QStringLiteral("103")})
            .pastStay(kZhao, QStringLiteral("101"), {.checkOut = at(QStringLiteral("2026-04-02 12:00:00")), .settled = 1});
        if (checkedOut) {
            // Neither row gets `settled`, so both are still open. Their check-out times, noon on
            // the 9th and noon on the 10th, are what the update below uses to tell them apart.
            hotel->pastStay(kZhao, QStringLiteral("101"), {.checkOut = at(QStringLiteral("2026-05-09 12:00:00"))})
                .pastStay(kZhao, QStringLiteral("101"), {.checkOut = at(QStringLiteral("2026-05-10 12:00:00"))});
        } else {
            // The deposit names its room, so 200 goes on the share of this stay as well as on the
            // guest's account. Several tests depend on the two agreeing.
            hotel->stay(kZhao, QStringLiteral("101"), {.occupy = true}).deposit(kZhao, yuan("200"), {.room = QStringLiteral("101")});
        }
        if (keeps102)
            hotel->stay(kZhao, QStringLiteral("102"), {.occupy = true}).deposit(kZhao, yuan("100"), {.room = QStringLiteral("102")});
        // The builder is asked once at the end whether the whole chain went through; no raw
        // statement is run on a half-built hotel.
        if (!hotel->ok())
            return;
        // The chain stops at the first statement that fails, and the commit comes last, so `ready`
        // means everything is stored. For a checked-out guest the row that ended at noon on the
        // 9th gets 120 and the one of the 10th gets 0, the dividing time being 18:00 on the 9th.
        // The account is raised by the same 120 to keep it equal to its shares. The open charge is
        // 10 and the settled one 5; the detail lines have the same two amounts.
        ready = (!checkedOut
                 || (exec("UPDATE 客房客人入住历史表 SET 预付款 = CASE WHEN 退房时间 > ? THEN 0 ELSE 120 END "
                          "WHERE 客人编号 = ? AND 已结账 = 0",
                          {at(QStringLiteral("2026-05-09 18:00:00")), kZhao})
                     && exec("UPDATE 客人信息表 SET 预付款 = 预付款 + 120 WHERE 客人编号 = ?", {kZhao})))
            && exec("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, 结账日期) "
                    "VALUES ('101', ?, 10, 0, 0, 0, NULL), ('101', ?, 5, 0, 0, 1, ?)",
                    {kZhao, kZhao, at(QStringLiteral("2026-04-02 12:00:00"))})
            && exec("INSERT INTO u_dhfqd (krbh, fjh, je, rq) VALUES (?, '101', 5, ?), (?, '101', 10, ?)",
                    {kZhao, at(QStringLiteral("2026-04-01 12:00:00")), kZhao, at(QStringLiteral("2026-05-09 08:00:00"))})
            && t().commit();
    }
    // Runs before the members are destroyed and leaves no login behind for the next test function.
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    // Executes without committing. A following call of `rows`, `account`, `trace` or `snapshot`
    // would roll the change back, so setup code uses `commit` instead. The text is read as UTF-8
    // because the table and column names are Chinese.
    bool exec(const char *sql, const QVariantList &binds = {}) { return t().execute(QString::fromUtf8(sql), binds); }
    // Commits only when the statement succeeded. After a failure the transaction is left as it is
    // and false is returned.
    bool commit(const char *sql, const QVariantList &binds = {}) { return exec(sql, binds) && t().commit(); }

    // Each row's columns as text joined by '|', money to the cent.
    QStringList rows(const char *sql, const QVariantList &binds = {})
    {
        // Each row becomes one string, so a whole result can be compared with a list literal. The
        // order of the strings is that of the query, which therefore needs an ORDER BY whenever
        // more than one row can come back.
        QStringList found;
        for (const Row &row : t().select(QString::fromUtf8(sql), binds)) {
            QStringList values;
            for (const QString &column : row.columns()) {
                const QVariant v = row.value(column);
                // A column counts as money by its value type or by its name, because the type
                // alone depends on what the database driver hands back. An amount of 200 in 预付款
                // thus reads "200.00", while COUNT(*) stays "0". Sums are given the alias 预付款 or
                // je in the queries below so that they fall under this rule too.
                values << (v.typeId() == QMetaType::Double || column == QLatin1String("je") || column == QLatin1String("zff")
                                   || column.contains(QStringLiteral("预付款"))
                                   || column.contains(QStringLiteral("费"))
                               ? row.money(column).toPlain()
                               : row.text(column));
            }
            found << values.join(QLatin1Char('|'));
        }
        // Ends the transaction the read opened, so the next action does not start inside it. It
        // also throws away any write that was not committed yet.
        t().rollback();
        return found;
    }
    QString account(const QString &guest)
    {
        // Gives deposit and state as "300.00|0". For a number without an account there is no row,
        // and value(0) yields an empty string instead of failing, which the case of an unknown new
        // guest relies on.
        const QStringList found = rows("SELECT 预付款, 离开 FROM 客人信息表 WHERE 客人编号 = ?", {guest});
        return found.value(0);
    }
    QStringList trace(const QString &note)
    {
        // Ordering by amount puts the source's negative row before the target's positive one, for
        // example -200.00 and then 200.00, whatever order they were written in.
        return rows("SELECT krbh, xm, fjh, je, czr FROM jd_yjb WHERE sm = ? ORDER BY je", {note});
    }
    // Every table an account change writes.
    QStringList snapshot()
    {
        // The tables are read one after the other into a single list, each in a fixed order, so
        // two snapshots are equal exactly when the selected columns are. Posted room fees, their
        // totals and wake-up calls are not part of it; the tests that care about those read them
        // separately.
        return rows("SELECT 房间名称, 客人编号, 姓名, 预付款 FROM 客房客人入住表 ORDER BY 房间名称, 客人编号")
            + rows("SELECT 房间名称, 客人编号, 姓名, 已结账 FROM 客房客人入住历史表 ORDER BY 历史编号")
            + rows("SELECT 房间名称, 客人编号, 电话费, 结账 FROM 附加费用表 ORDER BY 附加编号")
            + rows("SELECT krbh, fjh, je FROM u_dhfqd ORDER BY je")
            + rows("SELECT 客人编号, 预付款, 离开 FROM 客人信息表 ORDER BY 客人编号")
            + rows("SELECT krbh, fjh, je, sm FROM jd_yjb ORDER BY u_id")
            + rows("SELECT krbh, fjh, je, flag FROM jd_yhjz ORDER BY u_id");
    }
};

// From now on the database refuses `event` on `table` for the rows of `guest` (OLD for UPDATE and
// DELETE, NEW for INSERT).
bool refuseFor(Transaction &t, const QString &table, const QString &event, const QString &column, const QString &guest)
{
    // An UPDATE in these actions changes the owner number itself. The old row still carries the
    // guest being moved, while the new one would already carry the target, so the condition has to
    // look at OLD.
    const QString row = event == QLatin1String("INSERT") ? QStringLiteral("NEW") : QStringLiteral("OLD");
    // PostgreSQL needs a function for a trigger to call. CREATE TRIGGER takes no bound values
    // there or in SQLite, so names and guest number are written into the text. The commit is
    // essential: without it the rollback of the tested action would remove the trigger as well.
    if (TestDatabase::backend() == QLatin1String("postgres"))
        return t.execute(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_for() RETURNS trigger AS $$ BEGIN "
                                        "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"))
            && t.execute(QStringLiteral("CREATE TRIGGER refuse_for BEFORE %2 ON %1 FOR EACH ROW WHEN (%3.%4 = '%5') "
                                        "EXECUTE FUNCTION refuse_for()")
                             .arg(table, event, row, column, guest))
            && t.commit();
    // SQLite takes the body inside the trigger. RAISE(ABORT) fails the statement with the text
    // "refused" but leaves the transaction open, so undoing earlier statements is up to the action
    // under test.
    return t.execute(QStringLiteral("CREATE TRIGGER refuse_for BEFORE %2 ON %1 WHEN %3.%4 = '%5' "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                         .arg(table, event, row, column, guest))
        && t.commit();
}

// A settlement asks nothing of a guest paying in cash.
struct NoQuestions final : settlement::Prompts {
    // Both answers are no, so a settlement that did ask would be declined and the caller's check
    // for Settled would fail.
    bool confirmRunAway(const QString &, const QString &) override { return false; }
    bool confirmCard(const QString &, const QString &, bool) override { return false; }
};

// The guest's settlement in cash of the bill as it stands.
settlement::Outcome settleInCash(Transaction &t, const QString &guest, const QString &name)
{
    // Builds the request from the same reads a bill is made of, then settles it. The payment kind
    // is left at the request's default.
    settlement::Request r;
    r.guest = guest;
    r.guestName = name;
    const auto stays = bill_data::readUnsettledStays(t, guest);
    const auto others = bill_data::readOpenCharges(t, guest);
    const auto account = bill_data::readGuest(t, guest, name);
    // Ends the transaction of the three reads before the settlement starts its own work.
    t.rollback();
    // A failed read gives an empty list here instead of stopping. The error then shows in the
    // outcome the caller checks.
    for (const bill_data::Stay &stay : stays.rows.value_or(QList<bill_data::Stay>()))
        r.rooms << settlement::RoomLine{stay.historyId, stay.room, stay.due};
    r.others = others.rows.value_or(QList<settlement::OtherCharges>());
    // What is asked for and what was loaded are the same, as nothing is edited in between. The
    // settlement is thus given a bill that has not changed since it was read.
    r.roomsAsLoaded = r.rooms;
    r.othersAsLoaded = r.others;
    // Without an account the deposit is taken as zero.
    r.deposit = account.guest ? account.guest->deposit : Money();
    NoQuestions prompts;
    return settlement::settle(r, prompts);
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name and `_data` added. Each
// run builds its own Fixture, so no case depends on what another left in the tables. No window is
// opened: the actions are plain functions that return an outcome.
class AccountChangesTest : public QObject {
    Q_OBJECT
private slots:
    void transferMovesTheOpenRows_data()
    {
        QTest::addColumn<bool>("checkedOut");
        QTest::addColumn<bool>("keeps102");
        QTest::addColumn<QString>("moved");   // the deposit that goes to 钱二
        QTest::addColumn<QString>("source");  // 赵一's 预付款|离开 afterwards
        // All of the source's open rows of 101 move, with their shares: 200 in house or 120 + 0
        // checked out. If nothing else is open the account ends at zero and state 3, that is, back
        // to registered. If 102 is kept, its 100 and state 0 remain.
        QTest::newRow("in house, nothing else") << false << false << "200.00" << "0.00|3";
        QTest::newRow("in house, keeps 102") << false << true << "200.00" << "100.00|0";
        QTest::newRow("checked out, nothing else") << true << false << "120.00" << "0.00|3";
        QTest::newRow("checked out, keeps 102") << true << true << "120.00" << "100.00|0";
    }
    void transferMovesTheOpenRows()
    {
        QFETCH(bool, checkedOut);
        QFETCH(bool, keeps102);
        QFETCH(QString, moved);
        QFETCH(QString, source);
        Fixture f(checkedOut, keeps102);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);

        // Room and target are passed with spaces around them on purpose: the transfer has to trim
        // them, or neither would match a row.
        const auto done = account_transfer::transfer({kZhao, QStringLiteral(" 101 "), checkedOut, QStringLiteral(" ") + kQian});

        // The text is compared before the kind, so that a failing run prints the message with its
        // reason and not just a number.
        QCOMPARE(done.text, account_transfer::kDoneText);
        QCOMPARE(done.kind, Kind::Done);
        // The outcome goes back to the caller; showing it is not the action's job.
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.account(kZhao), source);
        // 钱二 starts with 50 in house, so the cases end at 250.00 or 170.00 with state 0.
        QCOMPARE(f.account(kQian), (yuan("50") + Money::parseOrZero(moved)).toPlain() + QStringLiteral("|0"));
        // One journal row for each side with the same amount and opposite signs, both naming the
        // moved room and the logged-in clerk.
        QCOMPARE(f.trace(account_moves::kTransferNote),
                 QStringList({QStringLiteral("%1|赵一|101|-%2|张三").arg(kZhao, moved),
                              QStringLiteral("%1|钱二|101|%2|张三").arg(kQian, moved)}));
        // Open rows of 101 are 钱二's; the settled ones and 102 stay 赵一's.
        const QString stays = keeps102 ? QStringLiteral("102|%1|赵一").arg(kZhao) : QString();
        // The expected list is built in room order. In house it is 101, 102, 103; for a
        // checked-out guest 101 has no stay row, so 102 goes to position 0 instead of 1.
        QStringList expectedStays{QStringLiteral("103|%1|钱二").arg(kQian)};
        if (!checkedOut)
            expectedStays.prepend(QStringLiteral("101|%1|钱二").arg(kQian));
        if (keeps102)
            expectedStays.insert(checkedOut ? 0 : 1, stays);
        QCOMPARE(f.rows("SELECT 房间名称, 客人编号, 姓名 FROM 客房客人入住表 ORDER BY 房间名称"), expectedStays);
        // The settled row of April keeps its owner and name. The two open rows, present only when
        // checked out, go to the target together, including the one whose share is 0.
        QStringList history{QStringLiteral("101|%1|赵一|1").arg(kZhao)};
        if (checkedOut)
            history << QStringLiteral("101|%1|钱二|0").arg(kQian) << QStringLiteral("101|%1|钱二|0").arg(kQian);
        QCOMPARE(f.rows("SELECT 房间名称, 客人编号, 姓名, 已结账 FROM 客房客人入住历史表 ORDER BY 历史编号"), history);
        // Ordered by the settled flag: the open charge of 10 follows the room, the settled 5 does
        // not.
        QCOMPARE(f.rows("SELECT 客人编号, 电话费, 结账 FROM 附加费用表 ORDER BY 结账"),
                 QStringList({kQian + QStringLiteral("|10.00|0"), kZhao + QStringLiteral("|5.00|1")}));
        // These detail lines are told apart by date. The 5 of 1 April lies before the settlement
        // of 2 April and stays; the 10 of 9 May lies after it and moves.
        QCOMPARE(f.rows("SELECT krbh, je FROM u_dhfqd ORDER BY je"),
                 QStringList({kZhao + QStringLiteral("|5.00"), kQian + QStringLiteral("|10.00")}));
        // No till money moved.
        QCOMPARE(f.rows("SELECT COUNT(*) FROM 期内发生明细表"), QStringList{QStringLiteral("0")});
    }

    void transferRefusesBeforeAnyWrite_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("shares101");  // 钱二 also stays in 101
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        const int refused = int(Kind::Refused);
        // An empty source and a blank target both count as nothing chosen, so the texts are
        // trimmed before that check.
        QTest::newRow("no source chosen") << "" << "101" << kQian << false << account_transfer::kChooseGuests << refused;
        QTest::newRow("no target chosen") << kZhao << "101" << " " << false << account_transfer::kChooseGuests << refused;
        // The trailing space shows that the two numbers are compared after trimming. Compared as
        // typed they would look like two different accounts.
        QTest::newRow("same account, other room") << kZhao << "101" << kZhao + " " << false << account_transfer::kSameAccount
                                                  << refused;
        QTest::newRow("target already in the room") << kZhao << "101" << kQian << true << account_moves::targetStaysText("101")
                                                    << refused;
        QTest::newRow("target settled and gone") << kZhao << "101" << kLi << false << account_moves::kTargetLeft << refused;
        // 钱二 stays in 103 himself, so this case also fits the refusal for a target already in the
        // room. The expected text fixes the order: whether the source has something open there is
        // decided first.
        QTest::newRow("nothing open in the room") << kZhao << "103" << kQian << false << account_moves::nothingOpenText("103")
                                                  << refused;
        // This number has nothing open in 101 either. The missing account has to be reported, so
        // that check comes before the one on open rows.
        QTest::newRow("no source account") << "26-05-08009" << "101" << kQian << false << account_moves::kNoSource << refused;
        // The transfer fails on a target without an account, with nothing written.
        QTest::newRow("no target account") << kZhao << "101" << "26-05-08009" << false << account_transfer::kFailedText
                                           << int(Kind::Failed);
    }
    void transferRefusesBeforeAnyWrite()
    {
        QFETCH(QString, from);
        QFETCH(QString, room);
        QFETCH(QString, to);
        QFETCH(bool, shares101);
        QFETCH(QString, text);
        QFETCH(int, kind);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Added and committed by the builder before the snapshot is taken, so the extra stay
        // belongs to the state that must not change.
        if (shares101)
            QVERIFY(f.hotel->stay(kQian, QStringLiteral("101")).ok());
        const QStringList before = f.snapshot();

        const auto refused = account_transfer::transfer({from, room, false, to});

        QCOMPARE(refused.text, text);
        QCOMPARE(int(refused.kind), kind);
        // A refusal carries the title of an ordinary prompt, a failure the title of an error.
        // Text, kind and title have to agree.
        QCOMPARE(refused.title, kind == int(Kind::Failed) ? account_moves::kErrorTitle : account_moves::kPromptTitle);
        QCOMPARE(f.snapshot(), before);
    }

    void mergeMovesWholeAccounts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // 赵一 holds 300; 孙三 comes in with 0 and an unsettled history row of 101.
        QVERIFY(f.hotel->pastStay(kSun, QStringLiteral("101")).ok());
        // The account is set to 500 while the stay in 103 keeps its share of 50. The merge has to
        // add to the account's own figure: 500 + 300 + 0 = 800. Adding up the shares would give
        // 350.
        QVERIFY(f.commit("UPDATE 客人信息表 SET 预付款 = 500 WHERE 客人编号 = ?", {kQian}));

        // The main account is also in the list and has to be skipped there, or it would be emptied
        // and closed like the others. Its number is padded to see that it is trimmed.
        const auto done = account_merge::merge({QStringLiteral(" %1 ").arg(kQian), {kQian, kZhao, kSun}});

        QCOMPARE(done.text, account_merge::kDoneText);
        QCOMPARE(done.kind, Kind::Done);
        QCOMPARE(f.account(kQian), QStringLiteral("800.00|0"));
        // A merged account is left with no deposit and in state 3, registered, whether it was in
        // house before or not.
        QCOMPARE(f.account(kZhao), QStringLiteral("0.00|3"));
        QCOMPARE(f.account(kSun), QStringLiteral("0.00|3"));
        QCOMPARE(f.rows("SELECT 房间名称, 客人编号, 姓名 FROM 客房客人入住表 ORDER BY 房间名称"),
                 QStringList({QStringLiteral("101|%1|钱二").arg(kQian), QStringLiteral("102|%1|钱二").arg(kQian),
                              QStringLiteral("103|%1|钱二").arg(kQian)}));
        // The settled row stays with its old owner. The open row of the registered guest goes to
        // the main account although that guest had no room.
        QCOMPARE(f.rows("SELECT 客人编号, 已结账 FROM 客房客人入住历史表 ORDER BY 历史编号"),
                 QStringList({kZhao + QStringLiteral("|1"), kQian + QStringLiteral("|0")}));
        QCOMPARE(f.rows("SELECT 客人编号, 结账 FROM 附加费用表 ORDER BY 结账"),
                 QStringList({kQian + QStringLiteral("|0"), kZhao + QStringLiteral("|1")}));
        // 孙三 moved no deposit: no trace of 0.
        QCOMPARE(f.trace(account_moves::kMergeNote),
                 QStringList({QStringLiteral("%1|赵一|101;102|-300.00|张三").arg(kZhao),
                              QStringLiteral("%1|钱二|101;102|300.00|张三").arg(kQian)}));
    }

    // A listed number whose account is gone still gives up its stays, history and charges to the
    // main account, with no deposit; the merge goes on with the next listed guest.
    void mergeTakesTheRowsOfANumberWithoutAccount()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QString gone = QStringLiteral("26-05-08009");
        // The guest is created first so that stay, history and charge can be entered under a real
        // number. Removing the account afterwards leaves those rows without an owner.
        QVERIFY(f.hotel->guest(QStringLiteral("周五"), {.number = gone})
                    .room(QStringLiteral("104"))
                    .stay(gone, QStringLiteral("104"), {.occupy = true})
                    .pastStay(gone, QStringLiteral("104"))
                    .ok());
        QVERIFY(f.commit("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('104', ?, 8, 0, 0, 0)", {gone}));
        QVERIFY(f.commit("DELETE FROM 客人信息表 WHERE 客人编号 = ?", {gone}));

        // The number without an account is listed first, so a merge that stopped there would leave
        // the second guest unmoved.
        const auto done = account_merge::merge({kQian, {gone, kZhao}});

        QCOMPARE(done.text, account_merge::kDoneText);
        QCOMPARE(done.kind, Kind::Done);
        // The moved stay has to take the main guest's name along with the number; the history row
        // below is checked the same way.
        QCOMPARE(f.rows("SELECT 客人编号, 姓名 FROM 客房客人入住表 WHERE 房间名称 = '104'"), QStringList{kQian + QStringLiteral("|钱二")});
        QCOMPARE(f.rows("SELECT 客人编号, 姓名 FROM 客房客人入住历史表 WHERE 房间名称 = '104'"), QStringList{kQian + QStringLiteral("|钱二")});
        QCOMPARE(f.rows("SELECT 客人编号 FROM 附加费用表 WHERE 房间名称 = '104'"), QStringList{kQian});
        // 50 of his own and 300 from the second guest. The missing account adds nothing.
        QCOMPARE(f.account(kQian), QStringLiteral("350.00|0"));
        QCOMPARE(f.account(kZhao), QStringLiteral("0.00|3"));
        QCOMPARE(f.trace(account_moves::kMergeNote).size(), 2);  // 赵一's 300 alone moved
    }

    void mergeRefusesOrUndoesEverything_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("refusedTable");  // refused for 孙三's rows
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");          // the outcome's text starts with it
        // A blank or unknown main account is a refusal, although its text is the one also used for
        // a failed merge. Hence kind and text are separate columns.
        QTest::newRow("empty main account") << " " << "" << int(Kind::Refused) << account_merge::kFailedText;
        QTest::newRow("unknown main account") << "26-05-08009" << "" << int(Kind::Refused) << account_merge::kFailedText;
        QTest::newRow("main account gone") << kLi << "" << int(Kind::Refused) << account_merge::kMainLeft;
        // The refusal hits only the second listed guest. The first has been moved by then, so an
        // unchanged snapshot shows that his finished part is undone too.
        QTest::newRow("second guest's stay fails") << kQian << "客房客人入住表" << int(Kind::Failed) << account_merge::kFailedText;
        QTest::newRow("second guest's account fails") << kQian << "客人信息表" << int(Kind::Failed) << account_merge::kFailedText;
    }
    void mergeRefusesOrUndoesEverything()
    {
        QFETCH(QString, main);
        QFETCH(QString, refusedTable);
        QFETCH(int, kind);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Gives the second guest a stay and a deposit of 30. Without them there might be no stay
        // row to update and no money to move, and the refused table would not be reached.
        QVERIFY(f.hotel->room(QStringLiteral("104")).stay(kSun, QStringLiteral("104")).deposit(kSun, yuan("30"), {.room = QStringLiteral("104")}).ok());
        // The trigger is set after the setup above, which writes rows of the same guest itself.
        if (!refusedTable.isEmpty())
            QVERIFY(refuseFor(f.t(), refusedTable, QStringLiteral("UPDATE"), QStringLiteral("客人编号"), kSun));
        const QStringList before = f.snapshot();

        const auto outcome = account_merge::merge({main, {kZhao, kSun}});

        // A failure may have the database's own message after the fixed text, so only the
        // beginning is compared.
        QVERIFY2(outcome.text.startsWith(text), qPrintable(outcome.text));
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(f.snapshot(), before);
    }

    void mergeRefusesSharedRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // 孙三 shares 102 with 赵一. Neither clashes with the main account as it stands at the start,
        // since 钱二 is only in 103; the clash arises among the listed guests.
        QVERIFY(f.hotel->stay(kSun, QStringLiteral("102"), {.beds = 1}).ok());
        const QStringList before = f.snapshot();

        // 赵一 brings 102 to 钱二's account first; 孙三 then shares it.
        const auto refused = account_merge::merge({kQian, {kZhao, kSun}});

        // The text names the guest who comes second, and the room. A check of each guest against
        // the main account's present rooms alone would let this pair through.
        QCOMPARE(refused.text, account_merge::clashText(kSun, QStringLiteral("102")));
        QCOMPARE(refused.kind, Kind::Refused);
        QCOMPARE(f.snapshot(), before);
    }

    // 钱二 stayed in 101 before and left it, its night's fee posted. An account's room fees are
    // totalled per room and check-out charges that total, so 赵一's stay in 101 coming to his
    // account would have its check-out charge the earlier stay's fee again: refused, nothing
    // written. With no fee posted the move goes through.
    void refusesARoomTheTargetKeepsFeesOf_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const QString clash = account_moves::targetStaysText(QStringLiteral("101"));
        // Transfer and split say that the target has the room; merge has several sources, so its
        // text names the guest and the room.
        QTest::newRow("transfer") << "transfer" << true << int(Kind::Refused) << clash;
        QTest::newRow("split") << "split" << true << int(Kind::Refused) << clash;
        QTest::newRow("merge") << "merge" << true << int(Kind::Refused) << account_merge::clashText(kZhao, QStringLiteral("101"));
        // The control case: same earlier stay, no fee. It shows that the posted fee causes the
        // refusal and not the earlier stay.
        QTest::newRow("transfer, no fee posted") << "transfer" << false << int(Kind::Done) << account_transfer::kDoneText;
    }
    void refusesARoomTheTargetKeepsFeesOf()
    {
        QFETCH(QString, action);
        QFETCH(bool, posted);
        QFETCH(int, kind);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // The earlier stay is history, not a stay in house, so the ordinary check for a target
        // already staying in the room would not find it.
        QVERIFY(f.hotel->pastStay(kQian, QStringLiteral("101"), {.checkOut = at(QStringLiteral("2026-05-09 12:00:00"))}).ok());
        if (posted)
            QVERIFY(f.hotel->roomFee(kQian, QStringLiteral("101"), yuan("120"), {.posted = at(QStringLiteral("2026-05-09 02:00:00"))}).ok());
        const QStringList before = f.snapshot();
        // Fee totals are not in the snapshot, so they are read on their own and compared after a
        // refusal.
        const QStringList fees = f.rows("SELECT krbh, fjh, zff, gfcs FROM jd_gffzb ORDER BY krbh, fjh");

        const auto outcome = action == QLatin1String("transfer")
                                 ? account_transfer::transfer({kZhao, QStringLiteral("101"), false, kQian})
                             : action == QLatin1String("split")
                                 ? account_split::split({kZhao, QStringLiteral("101"), kQian, yuan("10")})
                                 : account_merge::merge({kQian, {kZhao}});

        QCOMPARE(outcome.text, text);
        QCOMPARE(int(outcome.kind), kind);
        // In the one case that goes through, the rows do change owner, so there is nothing to
        // compare with the earlier state.
        if (outcome.kind == Kind::Refused) {
            QCOMPARE(f.snapshot(), before);
            QCOMPARE(f.rows("SELECT krbh, fjh, zff, gfcs FROM jd_gffzb ORDER BY krbh, fjh"), fees);
        }
    }

    // A guest settled between the window's read and the action (a check-out settled on another PC
    // meanwhile): the account is held, seen gone, and nothing is written.
    void refusesAGuestSettledMeanwhile_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("transfer") << "transfer" << account_moves::kSourceLeft;
        QTest::newRow("split") << "split" << account_moves::kSourceLeft;
        QTest::newRow("merge") << "merge" << account_merge::guestLeftText(kZhao);
    }
    void refusesAGuestSettledMeanwhile()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Stands for the other PC's settlement. Only the state changes: rooms, charges and the
        // deposit of 300 are still there, so the refusal has to come from the account's state and
        // not from a lack of open rows or money.
        QVERIFY(f.commit("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?", {kZhao}));
        const QStringList before = f.snapshot();

        // Transfer and split go to a registered guest, merge into one in house. All of these are
        // valid targets, so the source alone can be the reason for the refusal.
        const auto refused = action == QLatin1String("transfer")
                                 ? account_transfer::transfer({kZhao, QStringLiteral("101"), false, kSun})
                             : action == QLatin1String("split")
                                 ? account_split::split({kZhao, QStringLiteral("101"), kSun, yuan("10")})
                                 : account_merge::merge({kQian, {kZhao}});

        QCOMPARE(refused.text, text);
        QCOMPARE(refused.kind, Kind::Refused);
        QCOMPARE(f.snapshot(), before);
    }

    void split_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("keeps102");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("source");  // 赵一's 预付款|离开 afterwards
        QTest::addColumn<QString>("target");  // the new guest's
        QTest::addColumn<bool>("targetIn101");  // the new guest already stays in 101
        // The limit is the account's whole deposit of 300, not the 200 on the room that moves.
        // Exactly 300 passes and 300.01 does not.
        QTest::newRow("whole deposit, keeps 102") << kQian << "300" << true << int(Kind::Done) << account_split::kDoneText
                                                  << "0.00|0" << "350.00|0" << false;
        QTest::newRow("0.01 more") << kQian << "300.01" << true << int(Kind::Refused) << account_split::kMoreThanDeposit
                                   << "300.00|0" << "50.00|0" << false;
        // 300 - 123.45 = 176.55 and 50 + 123.45 = 173.45; amounts are exact to the cent.
        QTest::newRow("amount with cents") << kQian << "123.45" << true << int(Kind::Done) << account_split::kDoneText
                                           << "176.55|0" << "173.45|0" << false;
        // Zero is a valid amount: the room changes hands without money, and the registered guest
        // becomes one in house, state 3 to 0.
        QTest::newRow("registered guest comes in, no amount") << kSun << "0" << true << int(Kind::Done)
                                                              << account_split::kDoneText << "300.00|0" << "0.00|0" << false;
        // Without 102 nothing would be left open on the source, and 200 - 100 = 100 would sit on
        // an empty account. So the full deposit is demanded.
        QTest::newRow("left empty, part of the deposit") << kQian << "100" << false << int(Kind::Refused)
                                                         << account_split::kWholeDepositNeeded << "200.00|0" << "50.00|0" << false;
        // A source left with nothing open ends in state 1, gone. The transfer leaves it in state 3
        // in the same situation, so the two must not be treated alike.
        QTest::newRow("left empty, whole deposit") << kSun << "200" << false << int(Kind::Done) << account_split::kDoneText
                                                   << "0.00|1" << "200.00|0" << false;
        QTest::newRow("new guest gone") << kLi << "0" << true << int(Kind::Refused) << account_split::kNewGuestLeft
                                        << "300.00|0" << "0.00|1" << false;
        // The expected target is empty because `account` finds no row for this number.
        QTest::newRow("unknown new guest") << "26-05-08009" << "0" << true << int(Kind::Refused) << account_split::kNoNewGuest
                                           << "300.00|0" << "" << false;
        // Splitting onto the same account counts as done, and source and target are then the same
        // row, so both columns show the same figures.
        QTest::newRow("same account") << kZhao << "0" << true << int(Kind::Done) << account_split::kDoneText
                                      << "300.00|0" << "300.00|0" << false;
        QTest::newRow("new guest already in the room") << kQian << "100" << true << int(Kind::Refused)
                                                      << account_moves::targetStaysText("101") << "300.00|0" << "50.00|0"
                                                      << true;
    }
    void split()
    {
        QFETCH(QString, to);
        QFETCH(QString, amount);
        QFETCH(bool, keeps102);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, targetIn101);
        Fixture f(false, keeps102);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (targetIn101)
            QVERIFY(f.hotel->stay(to, QStringLiteral("101"), {.beds = 1}).ok());
        const QStringList before = f.snapshot();

        const auto outcome = account_split::split({kZhao, QStringLiteral("101"), QStringLiteral(" %1 ").arg(to),
                                                   Money::parseOrZero(amount)});

        QCOMPARE(outcome.text, text);
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(f.account(kZhao), source);
        QCOMPARE(f.account(to), target);
        // Everything below describes a completed split. Any other outcome ends here with the
        // tables proven unchanged.
        if (outcome.kind != Kind::Done) {
            QCOMPARE(f.snapshot(), before);
            return;
        }
        // The stay row holds the guest's name as well as the number, and both have to change to
        // the new guest's.
        const QString name = to == kSun ? QStringLiteral("孙三") : to == kZhao ? QStringLiteral("赵一") : QStringLiteral("钱二");
        QCOMPARE(f.rows("SELECT 客人编号, 姓名 FROM 客房客人入住表 WHERE 房间名称 = '101'"),
                 QStringList{QStringLiteral("%1|%2").arg(to, name)});
        QCOMPARE(f.rows("SELECT 客人编号, 结账 FROM 附加费用表 ORDER BY 结账"),
                 QStringList({to + QStringLiteral("|0"), kZhao + QStringLiteral("|1")}));
        const Money moved = Money::parseOrZero(amount);
        // An amount of zero leaves no journal rows at all, not two rows of 0.00.
        QCOMPARE(f.trace(account_moves::kSplitNote),
                 moved.isZero() ? QStringList()
                                : QStringList({QStringLiteral("%1|赵一|101|-%2|张三").arg(kZhao, moved.toPlain()),
                                               QStringLiteral("%1|%2|101|%3|张三").arg(to, name, moved.toPlain())}));
    }

    // The split with no room chosen checks the new guest and the amount, then fails: nothing
    // matches. On the source's own account nothing moves: the amount is checked against the
    // deposit, the room's rows take the account's name, the account stays in house.
    void splitMovingNoRoom_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString prompt = account_moves::kPromptTitle;
        const QString error = account_moves::kErrorTitle;
        // With room and source both empty, the refusals about the new guest still come first, so
        // the checks run in the order new guest, amount, room.
        QTest::newRow("no room, unknown new guest") << "" << "" << "26-05-08009" << "0" << int(Kind::Refused) << prompt
                                                    << account_split::kNoNewGuest;
        QTest::newRow("no room, new guest gone") << "" << "" << kLi << "0" << int(Kind::Refused) << prompt
                                                 << account_split::kNewGuestLeft;
        // There is no source account, so its deposit counts as zero and any positive amount is too
        // much.
        QTest::newRow("no room, an amount") << "" << "" << kQian << "10" << int(Kind::Refused) << prompt
                                            << account_split::kMoreThanDeposit;
        // With a valid guest and no amount no check refuses, and the split fails only because it
        // finds nothing to move. That makes it an error with the error title, not a prompt.
        QTest::newRow("no room, no amount") << "" << "" << kQian << "0" << int(Kind::Failed) << error
                                            << account_split::kFailedText;
        QTest::newRow("own account, more than the deposit") << kZhao << "101" << kZhao << "300.01" << int(Kind::Refused) << prompt
                                                            << account_split::kMoreThanDeposit;
        // An amount of 120 is within the deposit of 300, yet it would leave and return to the same
        // account. The result is done, with no change of the deposit.
        QTest::newRow("own account") << kZhao << "101" << kZhao << "120" << int(Kind::Done) << prompt << account_split::kDoneText;
    }
    void splitMovingNoRoom()
    {
        QFETCH(QString, from);
        QFETCH(QString, room);
        QFETCH(QString, to);
        QFETCH(QString, amount);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.hotel->pastStay(kZhao, QStringLiteral("101")).ok());
        // Stay and history rows get a name that differs from the account's. Any row the split
        // rewrites then shows the account's name again, and untouched rows keep the longer one.
        QVERIFY(f.commit("UPDATE 客房客人入住表 SET 姓名 = '赵一一' WHERE 客人编号 = ?", {kZhao}));
        QVERIFY(f.commit("UPDATE 客房客人入住历史表 SET 姓名 = '赵一一' WHERE 客人编号 = ?", {kZhao}));
        const QStringList before = f.snapshot();

        const auto outcome = account_split::split({from, room, to, Money::parseOrZero(amount)});

        QCOMPARE(outcome.text, text);
        QCOMPARE(outcome.title, title);
        QCOMPARE(int(outcome.kind), kind);
        if (outcome.kind != Kind::Done) {
            QCOMPARE(f.snapshot(), before);
            return;
        }
        QCOMPARE(f.account(kZhao), QStringLiteral("300.00|0"));
        // Only the chosen room takes the account's name. 102 belongs to the same guest but was not
        // part of the split.
        QCOMPARE(f.rows("SELECT 房间名称, 姓名 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称", {kZhao}),
                 QStringList({QStringLiteral("101|赵一"), QStringLiteral("102|赵一一")}));
        // In the history the settled row keeps the altered name and the open one is rewritten, the
        // same line between settled and open that the other actions draw.
        QCOMPARE(f.rows("SELECT 姓名, 已结账 FROM 客房客人入住历史表 WHERE 客人编号 = ? ORDER BY 历史编号", {kZhao}),
                 QStringList({QStringLiteral("赵一一|1"), QStringLiteral("赵一|0")}));
        QCOMPARE(f.trace(account_moves::kSplitNote), QStringList());
    }

    void splitRollsBackAnyFailure_data()
    {
        // Each case makes one table refuse one kind of statement. Together they cover the owner
        // changes on stays, history, charges, fees and calls, the deposit update and the two
        // journal inserts.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("stay") << "客房客人入住表" << "UPDATE";
        QTest::newRow("history") << "客房客人入住历史表" << "UPDATE";
        QTest::newRow("charges") << "附加费用表" << "UPDATE";
        QTest::newRow("detail lines") << "u_dhfqd" << "UPDATE";
        QTest::newRow("posted room fees") << "jd_gffb" << "UPDATE";
        QTest::newRow("room fee totals") << "jd_gffzb" << "UPDATE";
        QTest::newRow("wake-up calls") << "u_krhx" << "UPDATE";
        QTest::newRow("accounts") << "客人信息表" << "UPDATE";
        QTest::newRow("deposit journal") << "jd_yjb" << "INSERT";
        QTest::newRow("card journal") << "jd_yhjz" << "INSERT";
    }
    void splitRollsBackAnyFailure()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // A room fee posted, a wake-up call, a part closed at an old price and the card deposit
        // for 赵一's stay in 101: all go with it.
        QVERIFY(f.hotel->pastStay(kZhao, QStringLiteral("101"), {.flag = QStringLiteral("异价续房")}).ok());
        // The total of 100 over one posting matches the single row in jd_gffb below, so this gives
        // the split a consistent pair of fee rows to move.
        QVERIFY(f.commit("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '101', '标准间', 100, 1)", {kZhao}));
        QVERIFY(f.commit("INSERT INTO jd_gffb (krbh, fjh, gg, ff, gfrq, bz) VALUES (?, '101', '标准间', 100, ?, '')",
                         {kZhao, at(QStringLiteral("2026-05-09 23:00:00"))}));
        QVERIFY(f.commit("INSERT INTO u_krhx (krbh, xm, fjh, bz) VALUES (?, '赵一', '101', '7点')", {kZhao}));
        // Paid by card: the amount moves as card.
        QVERIFY(f.commit("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES (?, '赵一', '101', 300, ?, '李四', '押金')",
                         {kZhao, at(QStringLiteral("2026-05-09 10:00:00"))}));
        // Set last, since the setup above writes to several of the same tables.
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        // Three tables outside the snapshot are added by hand, in the same order as in the
        // comparison at the end; the lists are compared position by position.
        const QStringList before = f.snapshot() + f.rows("SELECT krbh, zff FROM jd_gffzb") + f.rows("SELECT krbh FROM jd_gffb")
                                   + f.rows("SELECT krbh, xm FROM u_krhx");

        // The card entry of 300 covers the whole deposit, which leaves no cash. Moving 10
        // therefore needs card journal rows, and the case that refuses those inserts is reached.
        const auto failed = account_split::split({kZhao, QStringLiteral("101"), kQian, yuan("10")});

        // The database's own text has to be in the message, not just the fixed one, so the clerk
        // can see the cause.
        QVERIFY2(failed.text.startsWith(account_split::kFailedText) && failed.text.contains(QStringLiteral("refused")),
                 qPrintable(failed.text));
        QCOMPARE(failed.kind, Kind::Failed);
        QCOMPARE(f.snapshot() + f.rows("SELECT krbh, zff FROM jd_gffzb") + f.rows("SELECT krbh FROM jd_gffb")
                     + f.rows("SELECT krbh, xm FROM u_krhx"),
                 before);
    }

    // The room fees posted in this stay go along; those of 赵一's earlier stay in 101, settled on
    // 2026-04-02, stay on his account and in his total.
    void splitTakesPostedFeesAndCallsAlong()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // The total row covers both postings below: 30 + 100 = 130 in 2 nights. It has to be
        // divided, as only one of them belongs to the present stay.
        QVERIFY(f.commit("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '101', '标准间', 130, 2)", {kZhao}));
        QVERIFY(f.commit("INSERT INTO jd_gffb (krbh, fjh, gg, ff, gfrq, bz) VALUES (?, '101', '标准间', 30, ?, ''), "
                         "(?, '101', '标准间', 100, ?, '')",
                         {kZhao, at(QStringLiteral("2026-04-01 23:00:00")), kZhao, at(QStringLiteral("2026-05-09 23:00:00"))}));
        QVERIFY(f.commit("INSERT INTO u_krhx (krbh, xm, fjh, bz) VALUES (?, '赵一', '101', '7点')", {kZhao}));

        QCOMPARE(account_split::split({kZhao, QStringLiteral("101"), kQian, Money()}).kind, Kind::Done);

        // The total is split by posting: 30 with count 1 remains and 100 with count 1 goes to the
        // new guest. The settlement at noon on 2 April separates the posting of 1 April from that
        // of 9 May.
        QCOMPARE(f.rows("SELECT krbh, fjh, zff, gfcs FROM jd_gffzb ORDER BY krbh"),
                 QStringList({kZhao + QStringLiteral("|101|30.00|1"), kQian + QStringLiteral("|101|100.00|1")}));
        // 30 posted on 2026-04-01, 100 on 2026-05-09.
        QCOMPARE(f.rows("SELECT krbh FROM jd_gffb ORDER BY ff"), QStringList({kZhao, kQian}));
        QCOMPARE(f.rows("SELECT krbh, xm FROM u_krhx"), QStringList{kQian + QStringLiteral("|钱二")});
    }
    // The moved stay row carries what moved of the deposit and the rest of its share stays on the
    // source's other stay: each account's deposit stays the sum of its stays' shares, which the
    // itemised bill prints and deducts.
    void splitKeepsTheStaySharesWithTheAccounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("keeps102");
        QTest::addColumn<QStringList>("shares");  // room|guest|预付款 of 赵一's former stays
        // 101 starts with a share of 200 and 102 with 100. The moved room ends with exactly the
        // amount, and 102 takes the difference: for 123.45 it gets the remaining 76.55 and holds
        // 176.55. For 250 it gives up 50.
        QTest::newRow("the share proposed") << "200" << true << QStringList{"101|" + kQian + "|200.00", "102|" + kZhao + "|100.00"};
        QTest::newRow("less, with cents") << "123.45" << true
                                          << QStringList{"101|" + kQian + "|123.45", "102|" + kZhao + "|176.55"};
        QTest::newRow("none") << "0" << true << QStringList{"101|" + kQian + "|0.00", "102|" + kZhao + "|300.00"};
        QTest::newRow("more, the whole deposit") << "300" << true
                                                 << QStringList{"101|" + kQian + "|300.00", "102|" + kZhao + "|0.00"};
        QTest::newRow("more, part of the other share") << "250" << true
                                                       << QStringList{"101|" + kQian + "|250.00", "102|" + kZhao + "|50.00"};
        // No other stay exists to take a rest, which is why the amount here has to be the whole
        // 200.
        QTest::newRow("left empty") << "200" << false << QStringList{"101|" + kQian + "|200.00"};
    }
    void splitKeepsTheStaySharesWithTheAccounts()
    {
        QFETCH(QString, amount);
        QFETCH(bool, keeps102);
        QFETCH(QStringList, shares);
        Fixture f(false, keeps102);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);

        QCOMPARE(account_split::split({kZhao, QStringLiteral("101"), kQian, yuan(qPrintable(amount))}).kind, Kind::Done);

        // 103 is left out because it is the target's own stay with 50, which no case touches.
        QCOMPARE(f.rows("SELECT 房间名称, 客人编号, 预付款 FROM 客房客人入住表 WHERE 房间名称 <> '103' ORDER BY 房间名称"), shares);
        for (const QString &guest : {kZhao, kQian}) {
            // COALESCE covers the source left without any stay, whose sum would otherwise be NULL
            // and not match 0.00. The alias makes `rows` print the sum as money, in the same form
            // as the account.
            QCOMPARE(f.rows("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?", {guest}),
                     f.rows("SELECT COALESCE(SUM(预付款), 0) AS 预付款 FROM 客房客人入住表 WHERE 客人编号 = ?", {guest}));
        }
    }

    // 赵一 gone from 101 (shares 120 and 0 on its history rows) keeps 102 (100); with `backIn101`
    // he is in 101 again (30). What moves of the deposit and what stays keep each account's
    // deposit the sum of its shares, on stays and unsettled history alike: a split's rest goes to
    // the source's checked-out room when no other stay takes it, and a room in house moves with
    // the shares of its own history rows, none of them below 0.
    void sharesStayWithTheDeposit_data()
    {
        QTest::addColumn<bool>("split");  // else a transfer of the room in house
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("amount");  // of the split
        QTest::addColumn<bool>("backIn101");
        QTest::addColumn<QString>("source");  // 赵一's 预付款|离开 afterwards
        // 102 holds only 100, so the other 50 come from the history share of 101: 120 - 50 = 70
        // stays with the source.
        QTest::newRow("split more than the share") << true << "102" << "150" << false << "70.00|0";
        // The 60 left of the share of 102 has no other stay to go to and is added to the history
        // of 101: 120 + 60 = 180.
        QTest::newRow("split less than the share") << true << "102" << "40" << false << "180.00|0";
        // With the new stay the account holds 250. The transfer takes the stay's 30 and the 120 of
        // the earlier rows of that room, 150 in all, and leaves the 100 of 102.
        QTest::newRow("transfer a room he had left before") << false << "101" << "" << true << "100.00|0";
        QTest::newRow("split a room he had left before") << true << "101" << "50" << true << "200.00|0";
    }
    void sharesStayWithTheDeposit()
    {
        QFETCH(bool, split);
        QFETCH(QString, room);
        QFETCH(QString, amount);
        QFETCH(bool, backIn101);
        QFETCH(QString, source);
        Fixture f(true, true);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (backIn101) {
            f.hotel->stay(kZhao, QStringLiteral("101"), {.occupy = true}).deposit(kZhao, yuan("30"), {.room = QStringLiteral("101")});
            QVERIFY(f.hotel->ok());
        }

        const auto done = split ? account_split::split({kZhao, room, kQian, yuan(qPrintable(amount))})
                                : account_transfer::transfer({kZhao, room, false, kQian});

        QVERIFY2(done.kind == Kind::Done, qPrintable(done.text));
        QCOMPARE(f.account(kZhao), source);
        for (const QString &guest : {kZhao, kQian}) {
            // Open shares can sit on stays or on unsettled history, so both are added. Either sum
            // can be without rows, hence a COALESCE for each; one NULL would make the whole sum
            // NULL.
            QCOMPARE(f.rows("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?", {guest}),
                     f.rows("SELECT COALESCE((SELECT SUM(预付款) FROM 客房客人入住表 WHERE 客人编号 = ?), 0) "
                            "+ COALESCE((SELECT SUM(预付款) FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 0), 0) AS 预付款",
                            {guest, guest}));
        }
        // Equal sums alone would also hold with one share too high and another below zero. These
        // two counts rule that out.
        QCOMPARE(f.rows("SELECT COUNT(*) FROM 客房客人入住表 WHERE 预付款 < 0"), QStringList{QStringLiteral("0")});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 预付款 < 0"), QStringList{QStringLiteral("0")});
    }

    // 赵一 has paid 101 (its share 120 on its history) by bank card at an interim settlement and
    // keeps 102 (100), with `backIn101` also 101 again (30). His deposit is still the sum of the
    // shares on his stays and all his stay history: what leaves him with nothing open takes along
    // the shares on the rooms he paid, his whole deposit with them; a split of more than his open
    // shares takes the rest from the rooms he paid; a cancelled check-in of his last room in house
    // leaves him in house with his deposit (his stay history keeps the account), the room he paid
    // taking the cancelled stay's share.
    void sharesOfRoomsPaidAtInterimSettlements_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("backIn101");
        QTest::addColumn<QString>("source");  // 赵一's 预付款|离开 afterwards
        QTest::addColumn<QString>("paidShares");  // the shares left on the rooms he paid
        QTest::addColumn<QString>("target");  // 钱二's 预付款 afterwards (50 before)
        // The account holds 120 + 100 = 220. Once nothing is open any more, all of it goes to the
        // target: 50 + 220 = 270. Merge and transfer leave the source in state 3, the split in
        // state 1.
        QTest::newRow("merge") << "merge" << false << "0.00|3" << "0.00" << "270.00";
        QTest::newRow("transfer of the last room") << "transfer" << false << "0.00|3" << "0.00" << "270.00";
        QTest::newRow("split of the last room") << "split 220" << false << "0.00|1" << "0.00" << "270.00";
        // Open shares are 100 on 102 and 30 on the new stay, 130 together. A split of 200 takes
        // the missing 70 from the paid room, which keeps 120 - 70 = 50.
        QTest::newRow("split of more than the open shares") << "split 200" << true << "50.00|0" << "50.00" << "250.00";
        // Nothing goes to another guest here. The 100 of the cancelled stay joins the 120 on the
        // paid room, so the deposit stays 220 and the target stays at 50.
        QTest::newRow("last room in house cancelled") << "cancel" << false << "220.00|0" << "220.00" << "50.00";
    }
    void sharesOfRoomsPaidAtInterimSettlements()
    {
        QFETCH(QString, action);
        QFETCH(bool, backIn101);
        QFETCH(QString, source);
        QFETCH(QString, paidShares);
        QFETCH(QString, target);
        Fixture f(true, true);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        // The interim settlement needs a terminal and an open shift. Its deposits are set to what
        // the guests hold: 220 + 50 = 270.
        QVERIFY(f.hotel->terminal(kDesk, {.onDuty = kClerk}).shift(kDesk, {.onDuty = kClerk, .periodDeposits = yuan("270")}).ok());
        // Removes the open charge so that the interim bill comes down to the single line checked
        // below.
        QVERIFY(f.commit("DELETE FROM 附加费用表 WHERE 结账 = 0"));
        const interim::BillRead bill = interim::readBill(f.t(), kZhao, QStringLiteral("赵一"));
        f.t().rollback();
        QVERIFY(bill.bill && bill.bill->lines.size() == 1);
        // Pays the lines just read. This is what turns the history of 101 into settled rows that
        // still carry a share of the deposit, the state this test is about.
        const interim::Outcome paid =
            interim::post({kZhao, QStringLiteral("赵一"), settlement::PaymentKind::BankCard, std::nullopt, bill.bill->lines});
        QVERIFY2(paid.kind == interim::Outcome::Kind::Settled, qPrintable(paid.text));
        // Done after the payment, so the new stay in 101 is open and not part of what was paid.
        if (backIn101) {
            f.hotel->stay(kZhao, QStringLiteral("101"), {.occupy = true}).deposit(kZhao, yuan("30"), {.room = QStringLiteral("101")});
            QVERIFY(f.hotel->ok());
        }

        account_moves::Outcome moved;
        // The branch for the cancelled check-in has an outcome type of its own and does not set
        // `moved`. Starting at Done lets the common check below pass for it.
        moved.kind = Kind::Done;
        if (action == QLatin1String("merge"))
            moved = account_merge::merge({kQian, {kZhao}});
        else if (action == QLatin1String("transfer"))
            moved = account_transfer::transfer({kZhao, QStringLiteral("102"), false, kQian});
        else if (action.startsWith(QLatin1String("split")))
            moved = account_split::split({kZhao, QStringLiteral("102"), kQian, yuan(qPrintable(action.mid(6)))});
        else {
            // 102 is the last room in house, so this is the case where the cancellation would
            // otherwise put the guest back to registered.
            const auto cancelled = check_in_cancel::cancel(f.t(), {kZhao, QStringLiteral("102"), QString(), {}});
            QVERIFY2(cancelled.cancelled(), qPrintable(cancelled.text));
        }
        QVERIFY2(moved.kind == Kind::Done, qPrintable(moved.text));

        QCOMPARE(f.account(kZhao), source);
        // Adds up settled history only, which is where the paid room's share is found after the
        // interim settlement.
        QCOMPARE(f.rows("SELECT COALESCE(SUM(预付款), 0) AS 预付款 FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 1", {kZhao}),
                 QStringList{paidShares});
        QCOMPARE(f.rows("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?", {kQian}), QStringList{target});
        for (const QString &guest : {kZhao, kQian}) {
            // All history counts here, settled or not. The sum over unsettled rows used in the
            // test before would miss the shares on the paid room.
            QCOMPARE(f.rows("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?", {guest}),
                     f.rows("SELECT COALESCE((SELECT SUM(预付款) FROM 客房客人入住表 WHERE 客人编号 = ?), 0) "
                            "+ COALESCE((SELECT SUM(预付款) FROM 客房客人入住历史表 WHERE 客人编号 = ?), 0) AS 预付款",
                            {guest, guest}));
        }
        QCOMPARE(f.rows("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 预付款 < 0"), QStringList{QStringLiteral("0")});
    }

    // The main account's state: a registered one comes in with what is merged; one settled and
    // gone is refused whether or not anything is listed; with nothing to merge nothing changes.
    void mergeAndTheMainAccountState_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mainAfter");  // 预付款|离开
        // A registered main account takes over 300 and open stays, so its state goes from 3 to 0.
        QTest::newRow("registered main account comes in") << kSun << QStringList{kZhao} << int(Kind::Done)
                                                          << account_merge::kDoneText << "300.00|0";
        // With an empty list the merge reports success but must not bring the guest in: the state
        // stays 3.
        QTest::newRow("registered, nothing listed") << kSun << QStringList{} << int(Kind::Done) << account_merge::kDoneText
                                                    << "0.00|3";
        QTest::newRow("in house, only itself listed") << kQian << QStringList{kQian} << int(Kind::Done)
                                                      << account_merge::kDoneText << "50.00|0";
        QTest::newRow("gone, nothing listed") << kLi << QStringList{} << int(Kind::Refused) << account_merge::kMainLeft
                                              << "0.00|1";
        // The main account's state is checked before the list is looked at; a list holding only
        // itself would otherwise end as done.
        QTest::newRow("gone, only itself listed") << kLi << QStringList{kLi} << int(Kind::Refused) << account_merge::kMainLeft
                                                  << "0.00|1";
    }
    void mergeAndTheMainAccountState()
    {
        QFETCH(QString, main);
        QFETCH(QStringList, listed);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, mainAfter);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QStringList before = f.snapshot();

        const auto outcome = account_merge::merge({main, listed});

        QCOMPARE(outcome.text, text);
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(f.account(main), mainAfter);
        // Only one case lists a second guest. In all the others nothing may be written, also where
        // the outcome is Done.
        if (listed.contains(kZhao))
            QCOMPARE(f.account(kZhao), QStringLiteral("0.00|3"));
        else
            QCOMPARE(f.snapshot(), before);
    }

    // A commit the database refuses is a failure and keeps nothing.
    void refusedCommitKeepsNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("transfer") << "transfer" << account_transfer::kFailedText;
        QTest::newRow("split") << "split" << account_split::kFailedText;
        QTest::newRow("merge") << "merge" << account_merge::kFailedText;
    }
    void refusedCommitKeepsNothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Only PostgreSQL is used for this, so the case is skipped on the other backend.
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a refused commit is made on PostgreSQL");
        QVERIFY(f.ready);
        // The refusal is tied to an insert into the deposit journal, and each of the three actions
        // below moves money and so writes there. A split of 0 would leave no journal row and its
        // commit would pass.
        QVERIFY(fixtures::refuseCommitsAfterInsert(f.t(), QStringLiteral("jd_yjb")));
        const QStringList before = f.snapshot();

        const auto failed = action == QLatin1String("transfer")
                                ? account_transfer::transfer({kZhao, QStringLiteral("101"), false, kQian})
                            : action == QLatin1String("split")
                                ? account_split::split({kZhao, QStringLiteral("101"), kQian, yuan("10")})
                                : account_merge::merge({kQian, {kZhao}});

        // All statements have succeeded by now and only the commit fails. An action that ignored
        // its result would report done with nothing stored.
        QVERIFY2(failed.text.startsWith(text) && failed.text.contains(QStringLiteral("refused at commit")),
                 qPrintable(failed.text));
        QCOMPARE(failed.kind, Kind::Failed);
        QCOMPARE(f.snapshot(), before);
    }

    // The card part of a deposit follows what moves, the source's cash moving first, so that the
    // target's deposit later goes back the way it came: the shift's cash deposits then still equal
    // the cash deposits held. 赵一 paid all but 50 of his deposit by card (all but 20 when he has
    // checked out); 钱二 holds 50 in cash. The target then settles in cash, or has his check-ins
    // cancelled.
    void cardDepositFollowsTheMove_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("amount");        // the split's
        // The move's jd_yhjz rows: krbh|fjh|je|flag|czr, and the guest of the deposit journal row
        // each was written with.
        QTest::addColumn<QStringList>("cardRows");
        QTest::addColumn<QString>("cashOut");       // what leaves the shift's cash deposits afterwards
        QTest::addColumn<QString>("cardLeft");      // 赵一's card deposits at the end
        // Deposit 120, of which 20 is cash and 100 card. All of it moves, so the card rows show
        // 100 and the later settlement takes 20 from the shift's cash.
        QTest::newRow("merge, then settled") << "merge" << ""
                                             << QStringList{kZhao + "|101|-100.00|押金|张三|" + kZhao,
                                                            kSun + "|101|100.00|押金|张三|" + kSun}
                                             << "20.00" << "0.00";
        // 200 moves out of 50 cash and 250 card: the 50 first, then 150 by card, leaving 100 on
        // the source's card. The target's own 50 in cash comes on top, so 100 in cash is paid out.
        QTest::newRow("transfer, then cancelled") << "transfer" << ""
                                                  << QStringList{kZhao + "|101|-150.00|押金|张三|" + kZhao,
                                                                 kQian + "|101|150.00|押金|张三|" + kQian}
                                                  << "100.00" << "100.00";
        // 123.45 uses up the 50 in cash and needs 73.45 by card; 250 - 73.45 = 176.55 remains. The
        // new guest had no deposit, so just the 50 goes out in cash.
        QTest::newRow("split beyond the cash, then cancelled")
            << "split" << "123.45" << QStringList{kZhao + "|101|-73.45|押金|张三|" + kZhao, kSun + "|101|73.45|押金|张三|" + kSun}
            << "50.00" << "176.55";
        // 40 fits into the 50 of cash, so no card row may be written and the card deposit stays at
        // 250.
        QTest::newRow("split within the cash, then cancelled") << "split" << "40" << QStringList{} << "40.00" << "250.00";
    }
    void cardDepositFollowsTheMove()
    {
        QFETCH(QString, action);
        QFETCH(QString, amount);
        QFETCH(QStringList, cardRows);
        QFETCH(QString, cashOut);
        QFETCH(QString, cardLeft);
        const bool merge = action == QLatin1String("merge");
        // The merge runs on a guest who has checked out and keeps no room, so the target ends with
        // nothing in house and can be settled. The other actions use a guest in house, whose moved
        // stay can be cancelled.
        Fixture f(merge, !merge);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        const Money cash = merge ? yuan("20") : yuan("50");
        // The card part is what is left of the source's deposit after the cash: 120 - 20 = 100 or
        // 300 - 50 = 250.
        const Money card = (merge ? yuan("120") : yuan("300")) - cash;
        // The shift starts with the cash held for both guests, the source's part and the target's
        // or bystander's 50, so any later difference comes from the actions.
        QVERIFY(f.hotel->terminal(kDesk, {.onDuty = kClerk}).shift(kDesk, {.onDuty = kClerk, .periodDeposits = cash + yuan("50")}).ok());
        QVERIFY(f.commit("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES (?, '赵一', '101', ?, ?, '李四', '押金')",
                         {kZhao, card.toSql(), at(QStringLiteral("2026-05-09 10:00:00"))}));
        // Without the open charge, settlement and cancellation have only rooms and deposit to deal
        // with.
        QVERIFY(f.commit("DELETE FROM 附加费用表 WHERE 结账 = 0"));

        const QString target = action == QLatin1String("transfer") ? kQian : kSun;
        const auto moved = merge ? account_merge::merge({kSun, {kZhao}})
                           : action == QLatin1String("transfer")
                               ? account_transfer::transfer({kZhao, QStringLiteral("101"), false, kQian})
                               : account_split::split({kZhao, QStringLiteral("101"), kSun, yuan(qPrintable(amount))});
        QCOMPARE(moved.kind, Kind::Done);
        // The clock stands at kNow and the card row from the setup is dated the day before, so the
        // time selects just the rows of the move. The join follows each card row to its deposit
        // journal row, which has to belong to the same guest.
        QCOMPARE(f.rows("SELECT c.krbh, c.fjh, c.je, c.flag, c.czr, d.krbh AS yjkrbh FROM jd_yhjz c "
                        "LEFT JOIN jd_yjb d ON d.u_id = c.yjid WHERE c.rq = ? ORDER BY c.je",
                        {kNow}),
                 cardRows);

        if (merge) {
            const settlement::Outcome settled = settleInCash(f.t(), kSun, QStringLiteral("孙三"));
            QVERIFY2(settled.kind == settlement::Outcome::Kind::Settled, qPrintable(settled.text));
        } else {
            // The list of rooms is read completely before the loop starts, so cancelling a stay
            // does not disturb it. For the transfer these are 101 and 103, and both have to go
            // before the guest is back to registered.
            for (const QString &room : f.rows("SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称", {target})) {
                const auto cancelled = check_in_cancel::cancel(f.t(), {target, room, QString(), {}});
                QVERIFY2(cancelled.cancelled(), qPrintable(cancelled.text));
            }
        }

        // Settled and gone, or back to registered.
        QCOMPARE(f.rows("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?", {target}),
                 QStringList{merge ? QStringLiteral("1") : QStringLiteral("3")});
        // The alias is there for the money format in `rows`. In the transfer case the shift goes
        // from 100 to 0: cash of 50 from each guest has been returned.
        QCOMPARE(f.rows("SELECT qyf AS 预付款 FROM u_zbyb WHERE zdh = ?", {kDesk}),
                 QStringList{(cash + yuan("50") - yuan(qPrintable(cashOut))).toPlain()});
        // The till detail records the same payout with a negative sign, so shift total and detail
        // agree.
        QCOMPARE(f.rows("SELECT COALESCE(SUM(预付款), 0) AS 预付款 FROM 期内发生明细表"),
                 QStringList{(-yuan(qPrintable(cashOut))).toPlain()});
        // Whatever reached the target by card has been given back by card, so the entries cancel
        // out. COALESCE covers the case in which no card row was ever written for him.
        QCOMPARE(f.rows("SELECT COALESCE(SUM(je), 0) AS je FROM jd_yhjz WHERE krbh = ? AND flag = '押金'", {target}),
                 QStringList{QStringLiteral("0.00")});
        QCOMPARE(f.rows("SELECT COALESCE(SUM(je), 0) AS je FROM jd_yhjz WHERE krbh = ? AND flag = '押金'", {kZhao}),
                 QStringList{cardLeft});
    }
};

// Supplies main() and runs the slots above. The include after it is needed because a Q_OBJECT
// class defined in a source file has its meta-object code in the generated .moc file.
QTEST_MAIN(AccountChangesTest)
#include "tst_account_changes.moc"
