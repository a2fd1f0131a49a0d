/*
 * Seeds a small hotel in a test database, posts settlements against it and compares the returned
 * outcome and the tables with worked figures. Fixture logs a clerk in, builds the bill and reads
 * it back as a request, much as the settlement window would; a test then changes the request, the
 * data or the scripted answers, and calls settle. Chain-mode tests add a HeadOffice with a
 * connection of its own and point the global member transaction at it until a scope guard resets
 * it. Order matters: the request is loaded before the situation is changed, snapshots are taken
 * last before the settlement, and fault plans are disarmed before results are read.
 */
#include "frontdesk/settlement/bill_data.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/charge_posting.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "hotel/stored_value.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "schema/migrations.h"
#include "test_database.h"
#include "test_environment.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// Posting a settlement: what each payment kind records, the checks that refuse before anything
// is written, a failure at any statement leaving nothing on either connection, the run-away
// guest, the cent splits, and what follows the commit (points, merged bills).
using settlement::Outcome;
using settlement::PaymentKind;
using Kind = settlement::Outcome::Kind;

// QTest carries the values of addColumn and QFETCH in QVariants, which needs these types declared
// as metatypes. The macro specialises a template, so it has to stand at global scope, ahead of the
// anonymous namespace and the test class that use the types.
Q_DECLARE_METATYPE(settlement::PaymentKind)
Q_DECLARE_METATYPE(settlement::Outcome::Kind)
Q_DECLARE_METATYPE(settlement::Language)

namespace {

// The one moment of every fixture: the log-in and the fake server clock both use it. Tests
// therefore look for posted rows with a time equal to kNow, and earlier rows are given kNow less
// some days so that such a query passes them over.
const QDateTime kNow = at(QStringLiteral("2026-06-01 11:00:00"));
const QString kClerk = QStringLiteral("王五");
const QString kTerminal = QStringLiteral("前台二号机");
const QString kStore = QStringLiteral("城南店");
const QString kGuest = QStringLiteral("26-05-28001");  // 赵一: stays in 301 (300) and 302 (200)
const QString kName = QStringLiteral("赵一");
const QString kIdNumber = QStringLiteral("110101199001011234");
const QString kOther = QStringLiteral("26-05-28002");  // 钱二: his own bill, for merged bills and splits
const QString kOtherName = QStringLiteral("钱二");
const QString kCard = QStringLiteral("8001");          // a stored-value card with 1000.00
const QString kDiscountCard = QStringLiteral("8002");
const QString kUnit = QStringLiteral("财务部");
const QString kSigner = QStringLiteral("钱经理");

// Amounts are written as text so that a literal such as 460.01 is not first rounded to a double.
// The conversion is from Latin-1, so keep to plain digits, point and sign.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The operator's answers to the posting's questions, and what he was asked.
struct ScriptedPrompts final : settlement::Prompts {
    // Both answers default to yes, so a test that is not about a question settles without
    // preparing anything. A test that wants a no sets the field before it calls settle.
    bool runAway = true;
    bool card = true;
    // A question is recorded before it is answered, so one that was declined counts too. The tests
    // compare the size to learn whether a refusal came before or after the operator was asked.
    QStringList asked;

    bool confirmRunAway(const QString &title, const QString &text) override
    {
        asked << title + QLatin1Char('|') + text;
        return runAway;
    }
    bool confirmCard(const QString &number, const QString &text, bool passwordRequired) override
    {
        // The password flag becomes the last field: "8001|text|password", or "8001|text|" with a
        // trailing bar when no password is wanted. The three values go into one arg() call, so a
        // percent sign within the text is not taken for a placeholder.
        asked << QStringLiteral("%1|%2|%3").arg(number, text, passwordRequired ? QStringLiteral("password") : QString());
        return card;
    }
};

// Members are destroyed in reverse order, so the hotel builder, which was given the database's
// connection, goes before the database. Its optional stays empty until the database is known to be
// ready.
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;  // the posting shows nothing itself
    ScriptedPrompts prompts;
    std::optional<fixtures::Hotel> hotel;

    // `oneBill`: only 赵一's stay in 301 (300, no deposit) on a fresh shift, books that balance.
    explicit Fixture(bool oneBill = false)
    {
        // The reset comes first so that it cannot undo the log-in. settle() receives just a
        // request and the prompts; the clerk 王五, the terminal whose shift account is changed and
        // the store name 城南店 on a card movement reach it through the session set here.
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kTerminal);
        session::setStore(kStore);
        // Without a database the constructor stops here and leaves `hotel` empty. Tests put
        // REQUIRE_DATABASE directly after the fixture, before they touch f.hotel or run a
        // statement; keep that order in a new test.
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        // The small bill is 300 with no other charges and no deposit, so paying by card leaves
        // 1000 - 300 = 700 and earns 300 / 10 = 30 points. The tests that run the invariants over
        // the books use this variant; the larger one below inserts charges and shift totals
        // directly, without the entries that would lead to them.
        if (oneBill) {
            hotel->type(QStringLiteral("标准间"), {Money::fromYuan(300)})
                .floor(QStringLiteral("三楼"))
                .room(QStringLiteral("301"))
                .guest(kName, {.number = kGuest, .idType = QStringLiteral("身份证"), .idNumber = kIdNumber})
                .pastStay(kGuest, QStringLiteral("301"), {.due = yuan("300")})
                .terminal(kTerminal)
                .shift(kTerminal);
            fixtures::Members(t()).card(kCard, {.balance = yuan("1000")});
            exec(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')"));
            return;
        }
        // The default bill comes to 300 + 200 for the two stays, 10 for telephone and 50 - 20 = 30
        // for dining: 540. The 99 of room 303 and the 5 on 302's charge row are settled already
        // and stay out. The shift starts from 1000 in deposits and 2000 in takings, so a posting
        // shows as a difference from round figures.
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(200)})
            .floor(QStringLiteral("三楼"))
            .room(QStringLiteral("301"))
            .room(QStringLiteral("302"))
            .room(QStringLiteral("303"))
            .guest(kName, {.number = kGuest, .idType = QStringLiteral("身份证"), .idNumber = kIdNumber})
            .guest(kOtherName, {.number = kOther})
            .pastStay(kGuest, QStringLiteral("301"), {.due = yuan("300")})
            .pastStay(kGuest, QStringLiteral("302"), {.due = yuan("200")})
            .pastStay(kGuest, QStringLiteral("303"), {.due = yuan("99"), .settled = 1})  // an earlier bill
            .deposit(kGuest, yuan("300"))
            .terminal(kTerminal)
            .shift(kTerminal, {.periodDeposits = yuan("1000"), .periodTakings = yuan("2000")});
        // Room 301's open charges: telephone 10, dining 50 of which 20 paid at an interim
        // settlement; 302's row was settled before and stays as it is.
        exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                            "VALUES ('301', ?, 10, 50, 0, 0, 0, 20, 0)"),
             {kGuest});
        // This row carries another operator, 张三. A posting that settled more than the open rows
        // would replace that name with the clerk's, and the test of each payment kind would see
        // it.
        exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf, 操作员) "
                            "VALUES ('302', ?, 5, 0, 0, 1, 0, 0, 0, '张三')"),
             {kGuest});
        // The discount card was a stored-value card once: it still holds money it cannot pay with.
        fixtures::Members(t()).card(kCard, {.balance = yuan("1000")}).card(kDiscountCard, {.balance = yuan("5000")});
        // The type is changed after the card was created with its 5000. As that would cover the
        // bill of 540, a refusal of this card can come from its type alone and not from its
        // balance.
        exec(QStringLiteral("UPDATE xy_hygl SET hyklx = '折扣卡' WHERE hybh = ?"), {kDiscountCard});
        // The points rule: 10 yuan make one point, so the bill of 540 earns 54.
        exec(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')"));
        // The VIP customer is 赵一 with his document number; a namesake with another number.
        exec(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, sfz, ljjf) VALUES ('V1', ?, ?, 5), ('V2', ?, '999', 7)"),
             {kName, kIdNumber, kName});
    }
    // Runs before the members are destroyed, so the session is cleared while the database is still
    // open, and the next test row starts without this one's clerk, terminal and store.
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // QFAIL leaves just this helper: the test is marked failed, but its body runs on with the next
    // statement. When a failed preparation would make the rest meaningless, use QVERIFY on execute
    // and commit in the test itself.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        // Each preparation is committed at once, so it is visible to other connections and a
        // rollback in the settlement cannot take it away. When execute fails the commit is not
        // tried, and the text shown belongs to the statement.
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }

    // The request the settlement window makes of the bill as loaded: 赵一's by default.
    settlement::Request request(PaymentKind kind = PaymentKind::Cash, const QString &guest = kGuest,
                                const QString &name = kName)
    {
        settlement::Request r;
        r.guest = guest;
        r.guestName = name;
        r.kind = kind;
        // The price-change right is granted by default. It matters once a charge differs from the
        // loaded one; the tests about the right switch it off.
        r.mayCorrectCharges = true;
        // The bill is read through the program's own readers rather than typed in, so a request
        // carries real history ids and the amounts still owed: dining comes back as 30, not as the
        // 50 stored.
        const auto stays = bill_data::readUnsettledStays(t(), guest);
        const auto others = bill_data::readOpenCharges(t(), guest);
        const auto account = bill_data::readGuest(t(), guest, name);
        // Ends the transaction the three reads opened. The settlement then starts on an idle
        // connection, and another PC's change is not kept waiting by this loading.
        t().rollback();
        for (const bill_data::Stay &stay : stays.rows.value_or(QList<bill_data::Stay>()))
            r.rooms << settlement::RoomLine{stay.historyId, stay.room, stay.due};
        // A read that failed leaves an empty list here instead of stopping the test, so a test
        // whose request suddenly has no stays or charges should look at the readers first.
        r.others = others.rows.value_or(QList<settlement::OtherCharges>());
        // The copies keep the bill as it was loaded while tests edit `rooms` and `others`. With
        // both, the posting can tell a correction by the operator (the request differs from its
        // copy) from a change made elsewhere (the database differs from the copy).
        r.roomsAsLoaded = r.rooms;
        r.othersAsLoaded = r.others;
        r.deposit = account.guest ? account.guest->deposit : Money();
        // Each detail is filled in for its own kind and left empty for the others, as a test of a
        // missing detail must find it missing for that reason alone.
        if (kind == PaymentKind::SignBill)
            r.signBill = settlement::SignBill{kUnit, kSigner};
        // The blanks around the number are deliberate: the card is still found and is recorded as
        // "8001", so the posting has to trim what was typed.
        if (kind == PaymentKind::StoredValue)
            r.storedValueCard = QStringLiteral(" ") + kCard + QStringLiteral(" ");
        // 100 + 240 + 200 = 540 fits the default guest's bill and no other. A test that settles
        // another bill jointly has to replace these parts, or it is refused for not adding up.
        if (kind == PaymentKind::Joint)
            r.joint = settlement::JointParts{yuan("100"), yuan("240"), yuan("200"), {kUnit, kSigner}};
        return r;
    }

    Outcome settle(const settlement::Request &request) { return settlement::settle(request, prompts); }

    // Settles `request` while another PC has done `meanwhile` and holds it uncommitted; the other
    // PC commits once it has seen this settlement wait for it. Nothing, with the reason in
    // `failure`, when the other PC's work failed or it saw no wait.
    std::optional<Outcome> settleWhileAnotherPcHolds(const settlement::Request &request,
                                                     std::function<bool(Operation &)> meanwhile, QString &failure)
    {
        // The second PC gets a connection of its own from the same specification, so the two
        // really compete for locks. This needs a server; the tests that call it skip on other
        // backends.
        OtherPc other(database.connectionSpec(), std::move(meanwhile));
        // The other PC's change has to be in place, uncommitted, before the settlement starts.
        // That fixes who comes first, and the settlement must run into the lock rather than win
        // the race.
        if (!other.hold()) {
            failure = other.failure();
            return std::nullopt;
        }
        const Outcome outcome = settle(request);
        // The outcome is thrown away when no wait was seen. Otherwise a test could pass with the
        // two having run one after the other, without the overlap it is about.
        if (!other.finish()) {
            failure = QStringLiteral("the other PC saw no wait or did not commit");
            return std::nullopt;
        }
        return outcome;
    }

    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    Money amount(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(scalar(sql, binds)); }

    // The rows of a query as "a|b|c"; columns named with a leading '$' are amounts ("540.00",
    // empty when null), so that the lines read the same on every server.
    QStringList lines(const QString &table, const QStringList &columns, const QString &where = {},
                      const QVariantList &binds = {})
    {
        // `names` loses the '$' for the SQL and for looking values up, while `columns` keeps it,
        // so the loop below still knows which fields to format as amounts. The two lists run in
        // step by index.
        QStringList names;
        for (const QString &column : columns)
            names << (column.startsWith(QLatin1Char('$')) ? column.mid(1) : column);
        // Table, columns and condition are pasted into the statement as they stand; values belong
        // in `binds`. Without an ORDER BY in `where` the server may return rows in any order, so
        // add one when more than one row is expected.
        const QList<Row> rows = t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, where),
                                           binds);
        // A failed query returns one line holding the error. An empty list would satisfy the tests
        // that expect no rows, such as an empty journal.
        if (t().sqlcode == -1)
            return {QStringLiteral("<%1>").arg(t().sqlerrtext)};
        // Ends the reading transaction, so that looking at a table does not leave one open for the
        // settlement or the next check to run in.
        t().rollback();
        QStringList result;
        for (const Row &row : rows) {
            QStringList fields;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (!columns[i].startsWith(QLatin1Char('$')))
                    fields << row.text(names[i]).trimmed();
                else
                    fields << (row.isNull(names[i]) ? QString() : row.money(names[i]).toPlain());
            }
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }

    // Sorted by the row number, so the lines also fix the order of posting: the takings row comes
    // before the row with the deposit leaving.
    QStringList journal() { return lines(QStringLiteral("期内发生明细表"), {"$预付款", "$营业款", "房间名称"}, "ORDER BY 序号"); }
    QStringList cardJournal() { return lines(QStringLiteral("jd_yhjz"), {"fjh", "$je", "flag"}, "ORDER BY u_id"); }
    // This and the next one read the running totals of the fixture's terminal: qyf for deposits
    // held, qyy for takings. The default fixture starts them at 1000 and 2000.
    Money shiftDeposits() const { return amount(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kTerminal}); }
    Money shiftTakings() const { return amount(QStringLiteral("SELECT qyy FROM u_zbyb WHERE zdh = ?"), {kTerminal}); }

    // Everything a settlement may write, to compare before and after.
    QStringList snapshot()
    {
        // The tests take this once everything is prepared and again after the settlement, and
        // compare the two lists whole. It reads the store's connection; in chain mode the card at
        // the head office has to be checked through HeadOffice.
        QStringList all;
        const auto dump = [&](const QString &table, const QStringList &columns, const QString &order) {
            // The table's name goes ahead of its rows, so a row missing in one table cannot be
            // made up for by a line of the next, and a failed comparison shows where it happened.
            // The order column keeps two equal states from listing their rows differently.
            all << table << lines(table, columns, QStringLiteral("ORDER BY ") + order);
        };
        dump(QStringLiteral("客人信息表"), {"客人编号", "付费方式", "离开", "离开时间", "$实付款", "签单编号", "$xj", "$ykt", "$qd",
                                           "$yhk", "黑名单", "理由", "$预付款"},
             QStringLiteral("客人编号"));
        dump(QStringLiteral("客房客人入住历史表"), {"历史编号", "已结账", "$应付价格", "说明", "结帐处理服务员"}, QStringLiteral("历史编号"));
        dump(QStringLiteral("附加费用表"), {"附加编号", "$电话费", "$餐饮费", "$杂费", "结账", "操作员"}, QStringLiteral("附加编号"));
        dump(QStringLiteral("期内发生明细表"), {"序号", "$预付款", "$营业款"}, QStringLiteral("序号"));
        dump(QStringLiteral("u_zbyb"), {"zdh", "$qyf", "$qyy"}, QStringLiteral("zdh"));
        dump(QStringLiteral("jd_yhjz"), {"u_id", "$je", "flag"}, QStringLiteral("u_id"));
        dump(QStringLiteral("签单结账表"), {"签单编号", "$签单金额"}, QStringLiteral("签单编号"));
        dump(QStringLiteral("jd_gzmxb"), {"u_id", "$jfje"}, QStringLiteral("u_id"));
        dump(QStringLiteral("jd_krtz"), {"u_id", "$tzje"}, QStringLiteral("u_id"));
        dump(QStringLiteral("xy_hygl"), {"hybh", "$czje", "dqjf", "$xfje", "xfcs"}, QStringLiteral("hybh"));
        // These lines have two fields, card and amount, so they contain a single bar. The test of
        // refused commits picks them out by that; adding a column here means changing its filter
        // too.
        dump(QStringLiteral("xy_hyxf"), {"hykh", "$zj"}, QStringLiteral("hykh"));
        dump(QStringLiteral("u_vipkh"), {"vipbh", "ljjf"}, QStringLiteral("vipbh"));
        dump(QStringLiteral("u_bzb"), {"zbh", "krbh"}, QStringLiteral("u_id"));
        return all;
    }
};

// A member database of its own (chain mode), holding the card and the points rule.
struct HeadOffice {
    // The folder is declared ahead of the connection and so outlives it: the database file is
    // closed before the temporary folder is removed.
    QTemporaryDir folder;
    Transaction t{QStringLiteral("head_office")};

    bool open()
    {
        // A file database in a folder of its own, independent of the server the store's side is
        // tested on. The refusing triggers made here are therefore in SQLite's syntax.
        ConnectionSpec where;
        where.database = folder.filePath(QStringLiteral("head_office.db"));
        QString error;
        // The steps depend on each other from left to right: the schema must exist before the card
        // and the rule can be inserted. The first failure ends the chain with false, and callers
        // print t.sqlerrtext as the reason.
        return t.connect(where) && schema::upgrade(t, &error) && fixtures::Members(t).card(kCard, {.balance = yuan("1000")}).ok()
               && t.execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')")) && t.commit();
    }
    QString card()
    {
        // Gives the balance and the number of card movements as one text, for example "460.00|1"
        // after the bill of 540 was paid, and an empty text when the card is not found.
        const auto row = t.selectOne(QStringLiteral("SELECT czje, (SELECT COUNT(*) FROM xy_hyxf) AS n FROM xy_hygl WHERE hybh = ?"),
                                     {kCard});
        t.rollback();
        return row ? row->money(QStringLiteral("czje")).toPlain() + QLatin1Char('|') + row->text(QStringLiteral("n")) : QString();
    }
    // What the card holds and has spent: czje|xfje|xfcs|dqjf, and the movements' sum and points.
    QString spending()
    {
        // The sums over the movements tell apart two states that the balance cannot. Without any
        // movement the points' sum is null and the line ends in an empty field; after a debit and
        // its reversal it is 0. That is the difference between kCardUntouched and kCardTakenBack.
        const auto row = t.selectOne(QStringLiteral("SELECT czje, xfje, xfcs, dqjf, (SELECT SUM(zj) FROM xy_hyxf) AS zj, "
                                                    "(SELECT SUM(bcjf) FROM xy_hyxf) AS bcjf FROM xy_hygl WHERE hybh = ?"),
                                     {kCard});
        t.rollback();
        // The error text stands in for the figures, so a comparison with one of the kCard
        // constants fails and shows the reason.
        if (!row)
            return t.sqlerrtext;
        return QStringList{row->money(QStringLiteral("czje")).toPlain(), row->money(QStringLiteral("xfje")).toPlain(),
                           row->text(QStringLiteral("xfcs")), row->text(QStringLiteral("dqjf")),
                           row->money(QStringLiteral("zj")).toPlain(), row->text(QStringLiteral("bcjf"))}
            .join(QLatin1Char('|'));
    }
    // The card's journal: lx|je|dh, in order.
    QStringList journal()
    {
        // Sorted by id, so the lines give the order of events: the issue of the card, the debit,
        // then the reversal if there was one.
        const QList<Row> rows = t.select(QStringLiteral("SELECT lx, je, dh FROM xy_hygl_mx WHERE hybh = ? ORDER BY id"), {kCard});
        t.rollback();
        QStringList lines;
        for (const Row &row : rows)
            lines << QStringList{row.text(QStringLiteral("lx")), row.money(QStringLiteral("je")).toPlain(),
                                 row.text(QStringLiteral("dh"))}
                         .join(QLatin1Char('|'));
        return lines;
    }
    // From now on the head office refuses `event` on `table` where `when` holds.
    bool refuse(const QString &table, const QString &event, const QString &when)
    {
        // The condition lets one kind of row through and stops another: with NEW.lx = '冲正' the
        // debit is written and just its reversal is refused. The trigger is named after the table,
        // so a table can have one refusal at a time, and accept() finds it by that name.
        return t.execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                             .arg(table, event, when))
               && t.commit();
    }
    bool accept(const QString &table) { return t.execute(QStringLiteral("DROP TRIGGER refuse_%1").arg(table)) && t.commit(); }
    // The payments kept for the store's bills: dh|je|jf|zt, in order.
    QStringList kept()
    {
        // The last field is the state of the payment: 待定 while it is undecided, 已结 once its bill
        // is settled, 冲正 once the debit was taken back. Tests compare it with the card's figures,
        // since a pending payment and a settled one leave the same balance.
        const QList<Row> rows = t.select(QStringLiteral("SELECT dh, je, jf, zt FROM xy_hyfk WHERE hybh = ? ORDER BY id"), {kCard});
        t.rollback();
        QStringList lines;
        for (const Row &row : rows)
            lines << QStringList{row.text(QStringLiteral("dh")), row.money(QStringLiteral("je")).toPlain(),
                                 row.text(QStringLiteral("jf")), row.text(QStringLiteral("zt"))}
                         .join(QLatin1Char('|'));
        return lines;
    }
};

// The card's state seen by a settlement in chain mode: untouched, or debited by the bill.
// (The one bill of Fixture(true): 300.00, 30 points.)
const QString kCardUntouched = QStringLiteral("1000.00|0.00|0|0|0.00|");
// 1000 - 300 = 700 left, 300 spent in one purchase for 300 / 10 = 30 points, and the movements add
// up to the same 300 and 30.
const QString kCardDebited = QStringLiteral("700.00|300.00|1|30|300.00|30");
// Debited and taken back: what it holds and has spent as before, the two movements cancelling.
const QString kCardTakenBack = QStringLiteral("1000.00|0.00|0|0|0.00|0");
const QString kCommitFailedText = QStringLiteral("提交结账数据出错!");

} // namespace

// QTest runs each private slot as a test, once for every row of the slot with the same name and
// the suffix _data. There is no shared init or cleanup: each run builds its own Fixture, so rows
// can be added or reordered without affecting one another.
class SettleTest : public QObject {
    Q_OBJECT

private slots:
    // Each payment kind: the guest's payment, the stays and other charges settled, the money of
    // the kind (takings, sign bill, bank card, card debit) and the deposit leaving the shift.
    void postingPerKind_data()
    {
        QTest::addColumn<PaymentKind>("kind");
        QTest::addColumn<int>("code");               // 付费方式
        QTest::addColumn<QString>("parts");          // xj|ykt|qd|yhk
        QTest::addColumn<QStringList>("journal");    // 预付款|营业款|房间名称
        QTest::addColumn<QStringList>("cardRows");   // jd_yhjz fjh|je|flag
        QTest::addColumn<QString>("signBill");       // 签单结账表 客人编号|房间号|部门名称|签单人|签单金额|已结账
        QTest::addColumn<QString>("credit");         // jd_gzmxb gzdw|zy|jfje
        QTest::addColumn<QString>("card");           // xy_hygl czje|dqjf|xfje|xfcs
        QTest::addColumn<QStringList>("cardMoves");  // xy_hyxf hykh|zj|xfze|czy|czd|mdmc|bcjf
        QTest::addColumn<QString>("voucherPaid");    // cash|cheque|sign bill|bank card|stored value

        // The deposit goes back in full whatever the kind of payment. Its row has a negative 预付款
        // and no 营业款, and names both rooms joined by a semicolon.
        const QString deposit = QStringLiteral("-300.00||301;302");
        // The takings row carries the bill before the deposit: 540, not 540 - 300. The deposit
        // leaves through a row of its own.
        const QString takings = QStringLiteral("|540.00|301;302");
        const QString cardUntouched = QStringLiteral("1000.00|0|0.00|0");
        // The expected journal has two rows for kinds the desk holds as money and one for those it
        // does not. The test body derives the shift's takings from that number.
        QTest::newRow("cash") << PaymentKind::Cash << 1 << "|||" << QStringList{takings, deposit} << QStringList{} << ""
                              << "" << cardUntouched << QStringList{} << "540.00|0.00|0.00|0.00|0.00";
        // A cheque is money the desk holds and hands up with its takings, like cash.
        QTest::newRow("cheque") << PaymentKind::Cheque << 3 << "|||" << QStringList{takings, deposit} << QStringList{}
                                << "" << "" << cardUntouched << QStringList{} << "0.00|540.00|0.00|0.00|0.00";
        // An unknown kind is recorded with code 1 and treated as cash all the way through:
        // takings, journal and the cash amount on the voucher.
        QTest::newRow("unknown kind, cash") << PaymentKind::UnknownCash << 1 << "|||" << QStringList{takings, deposit}
                                            << QStringList{} << "" << "" << cardUntouched << QStringList{}
                                            << "540.00|0.00|0.00|0.00|0.00";
        // No takings row: the 540 is owed by the unit, so it appears once in 签单结账表 and once in the
        // credit ledger, and just the deposit moves through the shift.
        QTest::newRow("sign bill") << PaymentKind::SignBill << 2 << "|||" << QStringList{deposit} << QStringList{}
                                   << "26-05-28001|301;302|财务部|钱经理|540.00|0" << "财务部|前台费用301;302|540.00"
                                   << cardUntouched << QStringList{} << "0.00|0.00|540.00|0.00|0.00";
        // The card payment is divided evenly over the stays, 540 / 2 = 270 each, and not by their
        // charges of 300 and 200.
        QTest::newRow("bank card") << PaymentKind::BankCard << 5 << "|||" << QStringList{deposit}
                                   << QStringList{"301|270.00|结帐", "302|270.00|结帐"} << "" << "" << cardUntouched
                                   << QStringList{} << "0.00|0.00|0.00|540.00|0.00";
        // The card ends at 1000 - 540 = 460 with 540 / 10 = 54 points and one purchase. The
        // movement repeats the amount and the points and adds clerk, place and store.
        QTest::newRow("stored value") << PaymentKind::StoredValue << 6 << "|||" << QStringList{deposit} << QStringList{}
                                      << "" << "" << "460.00|54|540.00|1"
                                      << QStringList{"8001|540.00|540.00|王五|客房中心|城南店|54"}
                                      << "0.00|0.00|0.00|0.00|540.00";
        // Each part goes its own way: 100 in cash to the takings, 240 to the sign bill and the
        // credit ledger, 200 by bank card as 100 for each stay. The sign-bill row of a joint
        // payment has no room numbers, unlike that of a plain sign bill.
        QTest::newRow("joint") << PaymentKind::Joint << 7 << "100.00|0.00|240.00|200.00"
                               << QStringList{"|100.00|301;302", deposit}
                               << QStringList{"301|100.00|结帐", "302|100.00|结帐"} << "26-05-28001||财务部|钱经理|240.00|0"
                               << "财务部|前台费用|240.00" << cardUntouched << QStringList{} << "100.00|0.00|240.00|200.00|0.00";
    }
    void postingPerKind()
    {
        QFETCH(PaymentKind, kind);
        QFETCH(int, code);
        QFETCH(QString, parts);
        QFETCH(QStringList, journal);
        QFETCH(QStringList, cardRows);
        QFETCH(QString, signBill);
        QFETCH(QString, credit);
        QFETCH(QString, card);
        QFETCH(QStringList, cardMoves);
        QFETCH(QString, voucherPaid);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        const Outcome outcome = f.settle(f.request(kind));

        QCOMPARE(outcome.kind, Kind::Settled);
        // A notice would mean that a step after the commit had failed, so its absence shows that
        // the points were posted without trouble.
        QCOMPARE(outcome.notices.size(), 0);
        QVERIFY(outcome.askToPrint);
        QCOMPARE(outcome.title, settlement::kNoteTitle);
        // The text says that the money was booked, except for a sign bill, where it says that the
        // unit has yet to pay. The amount is given as 540 without decimals.
        QCOMPARE(outcome.text, kind == PaymentKind::SignBill
                                   ? QStringLiteral("结账操作成功，实结款540元等待签单单位来结账！\n现在是否打印结账凭证？")
                                   : QStringLiteral("结账操作成功，实结款540元已记账！\n现在是否打印结账凭证？"));
        QCOMPARE(f.messages.count(), 0);
        // The guest.
        const QString signNumber = signBill.isEmpty() ? QString() : f.scalar(QStringLiteral("SELECT MAX(签单编号) FROM 签单结账表")).toString();
        // The sign-bill number is expected on the guest's row for a plain sign bill and for the
        // joint payment, which has a sign-bill part; for the other kinds the field has to be
        // empty.
        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"付费方式", "离开", "离开处理服务员", "$实付款", "签单编号", "黑名单"},
                         QStringLiteral("WHERE 客人编号 = ?"), {kGuest}),
                 QStringList{QStringLiteral("%1|1|王五|540.00|%2|0").arg(code).arg(signNumber)});
        // The time is compared by the server with a bound value, as a date read back as text could
        // look different from one backend to another.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客人信息表 WHERE 离开时间 = ?"), {kNow}).toInt(), 1);
        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"$xj", "$ykt", "$qd", "$yhk"}, QStringLiteral("WHERE 客人编号 = ?"), {kGuest}),
                 QStringList{parts});
        // The stays at their charges, the open charges settled, the earlier rows untouched.
        QCOMPARE(f.lines(QStringLiteral("客房客人入住历史表"), {"房间名称", "已结账", "$应付价格", "结帐处理服务员"}, "ORDER BY 历史编号"),
                 (QStringList{"301|1|300.00|王五", "302|1|200.00|王五", "303|1|99.00|系统管理员"}));
        // Two rows and not three: the stay in 303 was settled earlier and must get neither this
        // time nor this clerk.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 结帐时间 = ? AND 结帐处理服务员 = ?"),
                          {kNow, kClerk})
                     .toInt(),
                 2);
        // The dining charge keeps its full 50 after settling. The 20 paid at the interim
        // settlement lower what the guest owes now, not what is stored as the charge.
        QCOMPARE(f.lines(QStringLiteral("附加费用表"), {"房间名称", "$电话费", "$餐饮费", "结账", "操作员"}, "ORDER BY 附加编号"),
                 (QStringList{"301|10.00|50.00|1|王五", "302|5.00|0.00|1|张三"}));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 附加费用表 WHERE 结账日期 = ?"), {kNow}).toInt(), 1);
        // The money.
        QCOMPARE(f.journal(), journal);
        // The number found must equal the number of journal rows, so takings and deposit rows
        // alike have to carry time, clerk, guest number and name.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 发生时间 = ? AND 操作人员 = ? AND 客人编号 = ? "
                                         "AND 姓名 = ?"),
                          {kNow, kClerk, kGuest, kName})
                     .toInt(),
                 journal.size());
        // Two journal rows mean that the whole bill went into the takings, except for the joint
        // payment, where just the cash part of 100 did; with one row, nothing was taken in.
        const Money takings = kind == PaymentKind::Joint ? yuan("100") : journal.size() == 2 ? yuan("540") : Money();
        QCOMPARE(f.shiftTakings(), yuan("2000") + takings);
        // 1000 - 300, the same for each kind: the deposit leaves the shift however the bill is
        // paid.
        QCOMPARE(f.shiftDeposits(), yuan("700"));
        QCOMPARE(f.cardJournal(), cardRows);
        QCOMPARE(f.lines(QStringLiteral("签单结账表"), {"客人编号", "房间号", "部门名称", "签单人", "$签单金额", "已结账"}),
                 signBill.isEmpty() ? QStringList{} : QStringList{signBill});
        QCOMPARE(f.lines(QStringLiteral("jd_gzmxb"), {"gzdw", "zy", "$jfje"}), credit.isEmpty() ? QStringList{} : QStringList{credit});
        QCOMPARE(f.lines(QStringLiteral("xy_hygl"), {"$czje", "dqjf", "$xfje", "xfcs"}, QStringLiteral("WHERE hybh = ?"), {kCard}),
                 QStringList{card});
        QCOMPARE(f.lines(QStringLiteral("xy_hyxf"), {"hykh", "$zj", "$xfze", "czy", "czd", "mdmc", "bcjf"}), cardMoves);
        // After the commit: 540 / 10 points for the VIP of that name and document number only.
        QCOMPARE(f.lines(QStringLiteral("u_vipkh"), {"vipbh", "ljjf"}, "ORDER BY vipbh"), (QStringList{"V1|59", "V2|7"}));
        // What the vouchers print.
        const settlement::VoucherAmounts &v = outcome.voucher;
        // The parts must add up to the total: 500 + 10 + 30 + 0 = 540. Dining is the 30 still
        // owed, and the deposit is shown beside the total, not deducted from it.
        QCOMPARE((QList<Money>{v.total, v.room, v.telephone, v.dining, v.sundry, v.deposit}),
                 (QList<Money>{yuan("540"), yuan("500"), yuan("10"), yuan("30"), Money(), yuan("300")}));
        QCOMPARE((QStringList{v.cash.toPlain(), v.cheque.toPlain(), v.signBill.toPlain(), v.bankCard.toPlain(),
                              v.storedValue.toPlain()})
                     .join(QLatin1Char('|')),
                 voucherPaid);
        // Of all the kinds just the stored-value card puts a question, and it also tells the clerk
        // to hand back the deposit of 300.
        QCOMPARE(f.prompts.asked, kind == PaymentKind::StoredValue
                                      ? QStringList{"8001|使用储值卡结帐,请输入储值卡密码,并退客人押金:300元|password"}
                                      : QStringList{});
    }

    // Corrected charges are posted as corrected, only with the price-change right, only while
    // the night audit has not passed the bill, and never below 0.
    void corrections_data()
    {
        QTest::addColumn<QString>("roomCharge");  // 301's charge as corrected; empty: as stored
        QTest::addColumn<QString>("dining");      // 301's dining still owed as corrected
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("audited");        // 301's stay passed the night audit
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");      // 应付价格 of 301 | 餐饮费 of 301's row, after
        QTest::addColumn<QString>("takings");

        // 250 + 200 + 10 + 30 = 490: the corrected charge replaces the stored one and the takings
        // follow it.
        QTest::newRow("room charge") << "250" << "30" << true << false << Kind::Settled << "" << "250.00|50.00" << "490.00";
        // The correction is to what is still owed, so the stored charge becomes 20 paid + 25.5
        // owed = 45.50, and the bill 500 + 10 + 25.5 = 535.50.
        QTest::newRow("dining") << "" << "25.5" << true << false << Kind::Settled << "" << "300.00|45.50" << "535.50";
        // 0 is the lowest charge allowed. The stored dining charge still keeps the 20 paid
        // earlier, and the bill is 200 + 10 = 210.
        QTest::newRow("to 0") << "0" << "0" << true << false << Kind::Settled << "" << "0.00|20.00" << "210.00";
        QTest::newRow("without the right") << "250" << "30" << false << false << Kind::Refused
                                           << settlement::kNoRightToCorrect << "300.00|50.00" << "0.00";
        QTest::newRow("other charge without the right") << "" << "25" << false << false << Kind::Refused
                                                        << settlement::kNoRightToCorrect << "300.00|50.00" << "0.00";
        QTest::newRow("below 0") << "-1" << "30" << true << false << Kind::Refused << settlement::kNegativeCharge
                                 << "300.00|50.00" << "0.00";
        QTest::newRow("dining below 0") << "" << "-0.01" << true << false << Kind::Refused << settlement::kNegativeCharge
                                        << "300.00|50.00" << "0.00";
        QTest::newRow("audited") << "250" << "30" << true << true << Kind::Refused << settlement::kAuditedBill
                                 << "300.00|50.00" << "0.00";
        // The audit stops corrections, not the settlement. This row also lacks the right, which
        // shows that neither check applies to a bill posted as loaded: dining "30" is what was
        // read.
        QTest::newRow("audited, nothing corrected") << "" << "30" << false << true << Kind::Settled << "" << "300.00|50.00"
                                                    << "540.00";
    }
    void corrections()
    {
        QFETCH(QString, roomCharge);
        QFETCH(QString, dining);
        QFETCH(bool, right);
        QFETCH(bool, audited);
        QFETCH(Kind, kind);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, takings);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (audited)
            f.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET ys_flag = '1' WHERE 房间名称 = '301'"));
        // The request is read after the audit mark was set, so the mark is part of the loaded
        // state and is not mistaken for a change made since.
        settlement::Request r = f.request();
        r.mayCorrectCharges = right;
        if (!roomCharge.isEmpty())
            r.rooms[0].due = Money::parseOrZero(roomCharge);
        // The field holds the amount still owed, already less the interim payment, so "30" means
        // uncorrected. The first entry is room 301's row, the one open charge row of this guest.
        r.others[0].dining = Money::parseOrZero(dining);
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, kind);
        if (kind == Kind::Refused) {
            QCOMPARE(outcome.text, message);
            QCOMPARE(f.snapshot(), before);
        }
        QCOMPARE(f.amount(QStringLiteral("SELECT 应付价格 FROM 客房客人入住历史表 WHERE 房间名称 = '301'")).toPlain() + QLatin1Char('|')
                     + f.amount(QStringLiteral("SELECT 餐饮费 FROM 附加费用表 WHERE 房间名称 = '301'")).toPlain(),
                 stored);
        // Compared as the growth over the 2000 the shift began with, so a refusal has to show 0.
        QCOMPARE(f.shiftTakings() - yuan("2000"), Money::parseOrZero(takings));
    }

    // Every refusal comes before anything is written and leaves the database as it was.
    void refusalsWriteNothing_data()
    {
        // The text is more than a label: the test body reads the payment kind from its beginning
        // (card, discount, password, joint, sign), the language from its end, and the run-away
        // from "run away" anywhere in it. A new row has to follow that pattern, or it runs as a
        // plain cash settlement.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cardFocus");
        // The number pins the order of the checks. An unknown, wrong or too poor card is refused
        // with 0 questions, so the password is asked for just when the card could pay; likewise a
        // room still in house stops a run-away before its confirmation.
        QTest::addColumn<int>("questions");  // questions asked before the refusal

        QTest::newRow("room still in house") << "in house" << Kind::Refused << settlement::kRoomsInHouse << false << 0;
        QTest::newRow("room still in house, English") << "in house, English" << Kind::Refused
                                                      << settlement::kRoomsInHouseEnglish << false << 0;
        QTest::newRow("run-away with a room in house") << "in house, run away" << Kind::Refused << settlement::kRoomsInHouse
                                                       << false << 0;
        QTest::newRow("settled already") << "settled" << Kind::Refused << settlement::kGuestGone << false << 0;
        QTest::newRow("another name") << "other name" << Kind::Refused << settlement::kGuestGone << false << 0;
        QTest::newRow("stay checked out since") << "new stay" << Kind::Refused << settlement::kBillChanged << false << 0;
        QTest::newRow("stay settled since") << "stay settled" << Kind::Refused << settlement::kBillChanged << false << 0;
        QTest::newRow("deposit taken since") << "deposit" << Kind::Refused << settlement::kBillChanged << false << 0;
        QTest::newRow("charges posted to a new room since") << "new charges" << Kind::Refused << settlement::kBillChanged
                                                            << false << 0;
        QTest::newRow("run-away without stays") << "run away without stays" << Kind::Refused
                                                << settlement::kRunAwayWithoutStays << false << 0;
        // Declining is an outcome of its own with no message, as the operator has just answered no
        // himself.
        QTest::newRow("run-away declined") << "run away declined" << Kind::Declined << "" << false << 1;
        QTest::newRow("sign bill without unit") << "sign bill without unit" << Kind::Refused << settlement::kNoSignBillUnit
                                                << false << 0;
        QTest::newRow("joint not adding up") << "joint 539.99" << Kind::Refused << settlement::kJointMismatch << false << 0;
        QTest::newRow("joint sign part without unit") << "joint without unit" << Kind::Refused
                                                      << settlement::kNoSignBillUnit << false << 0;
        QTest::newRow("joint negative part") << "joint negative" << Kind::Refused << settlement::kJointNegative << false << 0;
        QTest::newRow("joint without parts") << "joint missing" << Kind::Refused << settlement::kJointMissing << false << 0;
        QTest::newRow("unknown card") << "card 9999" << Kind::Refused
                                      << stored_value::refusalText(stored_value::Refusal::UnknownCard) << true << 0;
        QTest::newRow("not a stored-value card") << "discount card" << Kind::Refused
                                                 << stored_value::refusalText(stored_value::Refusal::NotStoredValue) << true
                                                 << 0;
        QTest::newRow("card 0.01 short") << "card 539.99" << Kind::Refused
                                         << stored_value::refusalText(stored_value::Refusal::NotEnough) << true << 0;
        QTest::newRow("password refused") << "password" << Kind::Refused << stored_value::kPasswordRefused << false << 1;
        QTest::newRow("password refused, English") << "password, English" << Kind::Refused
                                                   << settlement::kCardPasswordEnglish << false << 1;
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, situation);
        QFETCH(Kind, kind);
        QFETCH(QString, message);
        QFETCH(bool, cardFocus);
        QFETCH(int, questions);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const bool card = situation.startsWith(QLatin1String("card")) || situation.startsWith(QLatin1String("discount"))
                          || situation.startsWith(QLatin1String("password"));
        const bool joint = situation.startsWith(QLatin1String("joint"));
        // The bill is loaded here, ahead of the changes below. A stay, deposit or charge added
        // afterwards is therefore missing from the request and plays the part of another PC's
        // work.
        settlement::Request r = f.request(card ? PaymentKind::StoredValue
                                               : joint ? PaymentKind::Joint
                                                       : situation.startsWith(QLatin1String("sign")) ? PaymentKind::SignBill
                                                                                                     : PaymentKind::Cash);
        if (situation.endsWith(QLatin1String("English")))
            r.language = settlement::Language::English;
        // The prefix covers three rows, among them the one marked as a run-away: a room in house
        // stops both ways of closing the bill.
        if (situation.startsWith(QLatin1String("in house")))
            f.hotel->stay(kGuest, QStringLiteral("303"));
        r.runAway = situation.contains(QLatin1String("run away"));
        if (situation == QLatin1String("settled"))
            f.exec(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?"), {kGuest});
        if (situation == QLatin1String("other name"))
            r.guestName = kOtherName;
        if (situation == QLatin1String("new stay"))
            f.hotel->pastStay(kGuest, QStringLiteral("303"), {.due = yuan("80")});
        if (situation == QLatin1String("stay settled"))
            f.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1 WHERE 房间名称 = '302'"));
        if (situation == QLatin1String("deposit"))
            f.hotel->deposit(kGuest, yuan("50"));
        if (situation == QLatin1String("new charges"))
            f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('303', ?, 8, 0, 0, 0)"),
                   {kGuest});
        // The second guest has no stays in the default fixture. The whole request is replaced, so
        // the run-away flag set above is lost and has to be set again.
        if (situation == QLatin1String("run away without stays"))
            r = f.request(PaymentKind::Cash, kOther, kOtherName), r.runAway = true;
        if (situation == QLatin1String("run away declined"))
            f.prompts.runAway = false;
        // Blanks rather than an empty text: a unit of spaces must count as none.
        if (situation == QLatin1String("sign bill without unit"))
            r.signBill->unit = QStringLiteral("  ");
        // 99.99 + 240 + 200 = 539.99, one cent short of the bill.
        if (situation == QLatin1String("joint 539.99"))
            r.joint->cash = yuan("99.99");
        if (situation == QLatin1String("joint without unit"))
            r.joint->signer.unit.clear();
        // -100 + 240 + 400 = 540: the parts add up, so the refusal can come from the negative part
        // alone.
        if (situation == QLatin1String("joint negative"))
            r.joint->cash = yuan("-100"), r.joint->bankCard = yuan("400");
        if (situation == QLatin1String("joint missing"))
            r.joint.reset();
        if (situation == QLatin1String("card 9999"))
            r.storedValueCard = QStringLiteral("9999");
        if (situation == QLatin1String("discount card"))
            r.storedValueCard = kDiscountCard;
        // 1000 - 460.01 = 539.99, one cent less than the bill needs.
        if (situation == QLatin1String("card 539.99"))
            QVERIFY(fixtures::Members(f.t()).spend(kCard, yuan("460.01")).ok());
        if (situation.startsWith(QLatin1String("password")))
            f.prompts.card = false;
        // Taken after all the preparations, so that these are not counted as changes made by the
        // settlement.
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.text, message);
        if (kind == Kind::Refused)
            QCOMPARE(outcome.title, r.language == settlement::Language::English ? settlement::kNoteTitleEnglish
                                                                                : settlement::kNoteTitle);
        // The three refusals about the card itself send the operator back to its number. A refused
        // password does not, since the number was right.
        QCOMPARE(outcome.focus == Outcome::Focus::CardNumber, cardFocus);
        QCOMPARE(f.prompts.asked.size(), questions);
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.messages.count(), 0);
    }

    // A card holding exactly the bill pays it and is left empty; no password asked when the
    // hotel wants none.
    void cardHoldingExactlyTheBillPays()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // 1000 - 460 = 540, the bill to the cent; the row that is one cent short is among the
        // refusals.
        QVERIFY(fixtures::Members(f.t()).spend(kCard, yuan("460")).ok());
        // With this table empty the card needs no password: the question comes without the words
        // about it and with an empty last field. It is still asked, because the operator has to
        // confirm the card and hand back the deposit.
        f.exec(QStringLiteral("DELETE FROM xy_yesno"));

        QCOMPARE(f.settle(f.request(PaymentKind::StoredValue)).kind, Kind::Settled);

        QCOMPARE(f.amount(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kCard}), Money());
        // The card journal has the payment, naming the guest paid for.
        QCOMPARE(f.lines(QStringLiteral("xy_hygl_mx"), {"lx", "$je", "$ye", "dh"}, QStringLiteral("WHERE hybh = ? ORDER BY id"), {kCard}),
                 (QStringList{"发卡|1000.00|1000.00|", "消费|-460.00|540.00|", "消费|-540.00|0.00|" + kGuest}));
        QCOMPARE(f.prompts.asked, QStringList{"8001|使用储值卡结帐,请退客人押金:300元|"});
    }

    // A statement refused anywhere in the posting rolls every statement back, on both connections;
    // the posting's failure comes under an empty title, the card's under "错误".
    void faultAtEachStatementLeavesNothing_data()
    {
        // Each row names a statement by table and event, and the kind of payment decides whether
        // that statement is reached. When the posting begins to write another table, a row here
        // covers its failure.
        QTest::addColumn<PaymentKind>("kind");
        QTest::addColumn<bool>("runAway");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");

        QTest::newRow("guest") << PaymentKind::Cash << false << "客人信息表" << "UPDATE";
        QTest::newRow("stay") << PaymentKind::Cash << false << "客房客人入住历史表" << "UPDATE";
        QTest::newRow("other charges") << PaymentKind::Cash << false << "附加费用表" << "UPDATE";
        QTest::newRow("movement journal") << PaymentKind::Cash << false << "期内发生明细表" << "INSERT";
        QTest::newRow("shift account") << PaymentKind::Cash << false << "u_zbyb" << "UPDATE";
        // A sign bill writes no takings row, so the insert refused here is the one with the
        // deposit leaving; under cash the first insert to fail is the takings row.
        QTest::newRow("deposit leaving, sign bill") << PaymentKind::SignBill << false << "期内发生明细表" << "INSERT";
        QTest::newRow("credit ledger") << PaymentKind::SignBill << false << "jd_gzmxb" << "INSERT";
        QTest::newRow("sign bill") << PaymentKind::SignBill << false << "签单结账表" << "INSERT";
        QTest::newRow("bank card") << PaymentKind::BankCard << false << "jd_yhjz" << "INSERT";
        QTest::newRow("joint bank part") << PaymentKind::Joint << false << "jd_yhjz" << "INSERT";
        QTest::newRow("joint sign part") << PaymentKind::Joint << false << "签单结账表" << "INSERT";
        QTest::newRow("card debit") << PaymentKind::StoredValue << false << "xy_hygl" << "UPDATE";
        QTest::newRow("card journal") << PaymentKind::StoredValue << false << "xy_hyxf" << "INSERT";
        QTest::newRow("run-away guest") << PaymentKind::Cash << true << "客人信息表" << "UPDATE";
        QTest::newRow("run-away stay") << PaymentKind::Cash << true << "客房客人入住历史表" << "UPDATE";
        QTest::newRow("run-away charges") << PaymentKind::Cash << true << "附加费用表" << "UPDATE";
        QTest::newRow("run-away journal") << PaymentKind::Cash << true << "期内发生明细表" << "INSERT";
        QTest::newRow("run-away register") << PaymentKind::Cash << true << "jd_krtz" << "INSERT";
    }
    void faultAtEachStatementLeavesNothing()
    {
        QFETCH(PaymentKind, kind);
        QFETCH(bool, runAway);
        QFETCH(QString, table);
        QFETCH(QString, event);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        settlement::Request r = f.request(kind);
        r.runAway = runAway;
        // The refusal is set up after the bill was read and ahead of the snapshot, so neither the
        // loading nor the comparison depends on it.
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, Kind::Failed);
        QVERIFY2(outcome.text.contains(QStringLiteral("refused")), qPrintable(outcome.text));
        // A failure on one of the xy_ tables is reported as the card's, with its own opening text
        // and title. The payment kind is checked too, as other kinds do not write to the card.
        const bool cardFailed = kind == PaymentKind::StoredValue && table.startsWith(QLatin1String("xy_"));
        QVERIFY2(outcome.text.startsWith(cardFailed ? settlement::kCardFailed : settlement::kFailed), qPrintable(outcome.text));
        QCOMPARE(outcome.title, cardFailed ? settlement::kErrorTitle : QString());
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.messages.count(), 0);
    }

    // In chain mode the card is at the head office, behind a connection of its own: a failure
    // on either side leaves nothing on both.
    void memberConnectionApart_data()
    {
        QTest::addColumn<QString>("refusedAtHeadOffice");  // table|event
        QTest::addColumn<QString>("refusedHere");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("both committed") << "" << "" << Kind::Settled;
        QTest::newRow("card journal refused") << "xy_hyxf|INSERT" << "" << Kind::Failed;
        QTest::newRow("deposit leaving refused") << "" << "期内发生明细表|INSERT" << Kind::Failed;
    }
    void memberConnectionApart()
    {
        QFETCH(QString, refusedAtHeadOffice);
        QFETCH(QString, refusedHere);
        QFETCH(Kind, kind);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        HeadOffice office;
        QVERIFY2(office.open(), qPrintable(office.t.sqlerrtext));
        // Refused by a trigger made directly on the head office, as its database is always a file,
        // whatever backend the store uses. The store's refusals go through the fixture helper.
        if (!refusedAtHeadOffice.isEmpty()) {
            const QStringList what = refusedAtHeadOffice.split(QLatin1Char('|'));
            QVERIFY(office.t.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE %2 ON %1 BEGIN SELECT "
                                                    "RAISE(ABORT, 'refused'); END")
                                         .arg(what[0], what[1]))
                    && office.t.commit());
        }
        if (!refusedHere.isEmpty()) {
            const QStringList what = refusedHere.split(QLatin1Char('|'));
            QVERIFY(fixtures::refuseStatements(f.t(), what[0], what[1]));
        }
        // Built while the member transaction still points at the store. The bill itself lives in
        // the store, so the request is the same either way.
        const settlement::Request r = f.request(PaymentKind::StoredValue);
        db::setMemberTransaction(&office.t);
        // A failing QVERIFY or QCOMPARE returns from the test, so the reset has to be a guard and
        // not a last statement. It is declared after `office` and so runs before that is
        // destroyed; the global pointer never outlives the connection.
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, kind);
        if (kind == Kind::Settled) {
            QCOMPARE(office.card(), QStringLiteral("460.00|1"));
            QCOMPARE(f.scalar(QStringLiteral("SELECT 付费方式 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 6);
            // The store has a card 8001 as well, also with 1000. That it still holds all of it
            // shows that the debit went through the member connection and not the main one.
            QCOMPARE(f.amount(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kCard}), yuan("1000"));  // the main one untouched
        } else {
            QVERIFY2(outcome.text.contains(QStringLiteral("refused")), qPrintable(outcome.text));
            QCOMPARE(office.card(), QStringLiteral("1000.00|0"));
            // The failure can be on either side, and both are checked each time: the card holds
            // 1000 with no movement, and the store's tables are as before.
            QCOMPARE(f.snapshot(), before);
        }
    }

    // In chain mode the VIP points are the head office's: its rule, its customer; the hotel's
    // own rule and customer row are left alone.
    void vipPointsAtTheHeadOffice()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        HeadOffice office;
        QVERIFY2(office.open(), qPrintable(office.t.sqlerrtext));
        // A rule of 100 yuan a point, against the store's 10, makes the two distinguishable: the
        // bill gives 5 points here and would give 54 under the store's rule.
        QVERIFY(office.t.execute(QStringLiteral("UPDATE xy_hysz_hyzc SET jfjf = '100'"))
                && office.t.execute(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, sfz, ljjf) VALUES ('V1', ?, ?, 5)"),
                                    {kName, kIdNumber})
                && office.t.commit());
        const settlement::Request r = f.request();
        db::setMemberTransaction(&office.t);
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.notices.size(), 0);
        const auto points = office.t.selectOne(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = 'V1'"));
        office.t.rollback();
        QVERIFY(points);
        QCOMPARE(points->integer(QStringLiteral("ljjf")), 10);  // 540 / 100 points
        // The store's customer stays at 5. If the points went to the wrong database he would have
        // 10 or 59, depending on the rule used.
        QCOMPARE(f.lines(QStringLiteral("u_vipkh"), {"vipbh", "ljjf"}, "ORDER BY vipbh"), (QStringList{"V1|5", "V2|7"}));
    }

    // In chain mode the card's debit commits at the head office first, then the bill: a commit
    // that fails leaves the bill open and the card untouched, or the bill settled and the card
    // debited, never a settled bill whose card was not debited. A bill that cannot be saved after
    // the debit takes the debit back (冲正) in an operation of its own, or says that it could not.
    void secondCommitLosesNothing_data()
    {
        QTest::addColumn<bool>("officeCommitFails");
        QTest::addColumn<bool>("storeCommitFails");
        QTest::addColumn<bool>("reversalRefused");
        QTest::addColumn<QString>("card");        // kCard... of HeadOffice::spending()
        QTest::addColumn<QStringList>("journal"); // the card's journal
        QTest::addColumn<QString>("message");     // after kFailed, the count 1 and a new line; empty: settled
        const QString start = QStringLiteral("发卡|1000.00|");
        const QString debit = QStringLiteral("消费|-300.00|") + kGuest;
        const QString reversal = QStringLiteral("冲正|300.00|") + kGuest;
        const QString reversed = QStringLiteral("账单%1未能保存，储值卡8001已扣的300.00元已退回卡中。").arg(kGuest);
        const QString notReversed = QStringLiteral("账单%1未能保存，但储值卡8001已扣的300.00元未能退回，请手工冲正！").arg(kGuest);
        QTest::newRow("both commit") << false << false << false << kCardDebited << QStringList{start, debit} << "";
        // The card commits first, so when that fails there is nothing to take back: no reversal in
        // the journal, no payment kept, and the bill is not saved either.
        QTest::newRow("head-office commit fails") << true << false << false << kCardUntouched << QStringList{start}
                                                  << kCommitFailedText + "\n" + Transaction::kInjectedFault;
        // The reversal is a new journal row of +300, and the debit stays on record. The message
        // tells the clerk first what became of the card, then why the bill was not saved.
        QTest::newRow("store commit fails: the debit taken back")
            << false << true << false << kCardTakenBack << QStringList{start, debit, reversal}
            << reversed + "\n" + kCommitFailedText + "\n" + Transaction::kInjectedFault;
        // Two failures are reported in one message: the store's commit, then the head office's
        // refusal of the reversal. The clerk learns which card, which amount and which bill to put
        // right by hand.
        QTest::newRow("store commit fails, the head office refuses the reversal")
            << false << true << true << kCardDebited << QStringList{start, debit}
            << notReversed + "\n" + kCommitFailedText + "\n" + Transaction::kInjectedFault + "\n" + settlement::kCardFailed
                   + "\nrefused";
    }
    // After each: the payment the head office keeps for the bill (dh|je|jf|zt); a debit the
    // reversal could not take back stays pending, the books say so, and the next resolution
    // takes it back.
    void secondCommitLosesNothing()
    {
        QFETCH(bool, officeCommitFails);
        QFETCH(bool, storeCommitFails);
        QFETCH(bool, reversalRefused);
        QFETCH(QString, card);
        QFETCH(QStringList, journal);
        QFETCH(QString, message);
        Fixture f(true);
        REQUIRE_DATABASE(f.database);
        HeadOffice office;
        QVERIFY2(office.open(), qPrintable(office.t.sqlerrtext));
        if (reversalRefused)
            QVERIFY2(office.refuse(QStringLiteral("xy_hygl_mx"), QStringLiteral("INSERT"), QStringLiteral("NEW.lx = '冲正'")),
                     qPrintable(office.t.sqlerrtext));
        const settlement::Request r = f.request(PaymentKind::StoredValue);
        db::setMemberTransaction(&office.t);
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });
        // Read before the plans are armed, so that no fault can strike the test's own queries.
        const QStringList before = f.snapshot();
        office.t.armFaults({.failStatement = 0, .failCommit = officeCommitFails, .atStatement = {}});
        // Just the bill's own commit fails. The store's later commits go through, which the
        // reversal depends on: the store's mark has to be claimed before the card gets its money
        // back.
        f.t().armFaults({.failStatement = 0, .failCommit = storeCommitFails, .atStatement = {}, .firstCommitOnly = true});

        const Outcome outcome = f.settle(r);
        office.t.disarmFaults();
        f.t().disarmFaults();

        // Each way out, reversals included, must end its transactions on both connections. One
        // left open would hold locks and carry later work along with it.
        QVERIFY(!office.t.inTransaction());
        QVERIFY(!f.t().inTransaction());
        QCOMPARE(office.spending(), card);
        QCOMPARE(office.journal(), journal);
        if (message.isEmpty()) {
            QCOMPARE(outcome.kind, Kind::Settled);
            QCOMPARE(outcome.notices.size(), 0);
            QCOMPARE(f.scalar(QStringLiteral("SELECT 付费方式 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 6);
        } else {
            QCOMPARE(outcome.kind, Kind::Failed);
            // The opening is followed by the count 1, a blank and a new line; the rest is the
            // row's message, compared word for word.
            QCOMPARE(outcome.text, settlement::kFailed + QStringLiteral("1 \n") + message);
            QCOMPARE(f.snapshot(), before);  // the bill open as it was
        }
        const QString payment = kGuest + QStringLiteral("|300.00|30|");
        // The payment is written together with the debit, so it is absent when the head office's
        // commit failed. Otherwise its state follows the bill: settled, pending when the reversal
        // was refused, or reversed.
        QCOMPARE(office.kept(), officeCommitFails ? QStringList()
                                : QStringList{payment + (!storeCommitFails ? "已结" : reversalRefused ? "待定" : "冲正")});
        if (reversalRefused) {
            // The pending debit has to show up as exactly one broken rule. The books checked
            // below, after the resolution, must then show none.
            const auto violations = invariants::check(f.t(), office.t);
            QCOMPARE(violations.size(), 1);
            QVERIFY2(violations.first().rule.startsWith(QStringLiteral("no card debit without its settled bill")),
                     qPrintable(invariants::describe(violations)));
            QVERIFY(office.accept(QStringLiteral("xy_hygl_mx")));
            // The refusal is lifted first, then the pending payments of this store are worked
            // through. As the bill was never saved, the debit is returned and reported, and the
            // store's own tables are left alone.
            const stored_value::Resolution resolution = stored_value::resolvePending(f.t(), office.t, kStore);
            QCOMPARE(resolution.unresolved, QStringList());
            QCOMPARE(resolution.reversed,
                     QStringList{QStringLiteral("储值卡8001为账单%1扣的300.00元已退回卡中(账单未能保存)。").arg(kGuest)});
            QCOMPARE(office.spending(), kCardTakenBack);
            QCOMPARE(office.kept(), QStringList{payment + "冲正"});
            QCOMPARE(f.snapshot(), before);
        }
        const auto violations = invariants::check(f.t(), office.t);
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // The head office failing at each of its steps in turn (a statement refused, or its commits
    // failing from there on), with the store's commit going through or failing too: the bill
    // stays open with the card as it was (or, when even the reversal fails, the debit left for
    // the message to name), or it is settled with the card debited; never settled unpaid.
    void headOfficeFailingAtEachStep_data()
    {
        QTest::addColumn<bool>("commitsFail");  // from the step on, else the step's statement refused
        QTest::addColumn<bool>("storeCommitFails");
        QTest::newRow("statement refused") << false << false;
        QTest::newRow("commits fail") << true << false;
        QTest::newRow("statement refused, the store's commit failing") << false << true;
        QTest::newRow("commits fail, the store's commit failing") << true << true;
    }
    void headOfficeFailingAtEachStep()
    {
        QFETCH(bool, commitsFail);
        QFETCH(bool, storeCommitFails);
        const QString notReversed = QStringLiteral("账单%1未能保存，但储值卡8001已扣的300.00元未能退回，请手工冲正！").arg(kGuest);
        // The number of steps is not written down but found: the loop raises `step` until a
        // settlement ends without meeting the fault. A statement added to the debit or the
        // reversal is therefore covered without a change here.
        bool reached = true;
        int steps = 0;
        for (int step = 1; reached; ++step) {
            // Each step gets new databases, as the one before may have left a settled bill or a
            // debited card.
            Fixture f(true);
            REQUIRE_DATABASE(f.database);
            HeadOffice office;
            QVERIFY2(office.open(), qPrintable(office.t.sqlerrtext));
            const settlement::Request r = f.request(PaymentKind::StoredValue);
            db::setMemberTransaction(&office.t);
            const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });
            const QStringList before = f.snapshot();
            Transaction &headOffice = office.t;
            Transaction::FaultPlan plan{.failStatement = step, .failCommit = false, .atStatement = {}};
            // At the chosen statement the plan is replaced by one that fails commits, so commits
            // made before that step still succeed. This is how the debit can be committed and the
            // commit of its reversal fail.
            if (commitsFail)
                plan.atStatement = [&headOffice] { headOffice.armFaults({.failStatement = 0, .failCommit = true, .atStatement = {}}); };
            headOffice.armFaults(plan);
            f.t().armFaults({.failStatement = 0, .failCommit = storeCommitFails, .atStatement = {}, .firstCommitOnly = true});

            const Outcome outcome = f.settle(r);
            // False means that the settlement had no such step left. This round is still checked
            // to its end, as a run without any fault at the head office, and then the loop stops.
            reached = headOffice.faultHit();
            headOffice.disarmFaults();
            f.t().disarmFaults();

            const QString where = QStringLiteral("step %1: ").arg(step);
            QVERIFY2(!headOffice.inTransaction() && !f.t().inTransaction(), qPrintable(where + "a transaction left open"));
            const QString card = office.spending();
            // Asked of the database and not of the outcome, so that the outcome can be checked
            // against it: a saved bill must be reported as settled, an open one as failed.
            const bool settled = f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt() == 1;
            if (settled) {
                QVERIFY2(card == kCardDebited, qPrintable(where + "settled, the card " + card));
                QVERIFY2(outcome.kind == Kind::Settled, qPrintable(where + outcome.text));
            } else {
                QVERIFY2(outcome.kind == Kind::Failed, qPrintable(where + "the bill open, yet told " + outcome.text));
                QVERIFY2(f.snapshot() == before, qPrintable(where + "the bill changed"));
                // A debit left on the card is named: card, amount and bill.
                const bool debited = card == kCardDebited;
                // The card may be in one of three states. Anything else, such as a lower balance
                // without its movement, would be a debit recorded by halves.
                QVERIFY2(debited || card == kCardUntouched || card == kCardTakenBack, qPrintable(where + "the card " + card));
                // The two checks together make the warning exact: it stands in the message when
                // the 300 is still off the card, and is absent when the card is whole, where a
                // correction by hand would pay the guest twice.
                QVERIFY2(!debited || outcome.text.contains(notReversed), qPrintable(where + outcome.text));
                QVERIFY2(debited || !outcome.text.contains(notReversed), qPrintable(where + outcome.text));
            }
            // Past its last step (the VIP points' follow-up included) the head office fails nothing.
            if (!reached)
                QVERIFY2(settled != storeCommitFails, qPrintable(where + outcome.text));
            // A debit left on the card of an open bill is taken back by the next resolution; a
            // settled bill's payment is only marked settled.
            const stored_value::Resolution resolution = stored_value::resolvePending(f.t(), office.t, kStore);
            QVERIFY2(resolution.unresolved.isEmpty(), qPrintable(where + resolution.unresolved.join('\n')));
            // One reversal is expected just for an open bill with the debit still on the card. For
            // a settled bill the resolution must return nothing, whatever state its payment was
            // left in.
            QVERIFY2(resolution.reversed.size() == (!settled && card == kCardDebited ? 1 : 0),
                     qPrintable(where + resolution.reversed.join('\n')));
            const QString after = office.spending();
            // A settled bill keeps its debit, a card never debited stays without movements, and a
            // debit taken back, be it by the settlement or now, ends with the two movements
            // cancelling.
            QVERIFY2(after == (settled ? kCardDebited : card == kCardUntouched ? kCardUntouched : kCardTakenBack),
                     qPrintable(where + "after the resolution, the card " + after));
            QVERIFY2(!office.kept().join('\n').contains(QStringLiteral("待定")), qPrintable(where + office.kept().join('\n')));
            const auto violations = invariants::check(f.t(), office.t);
            QVERIFY2(violations.isEmpty(), qPrintable(where + invariants::describe(violations)));
            steps = step;
        }
        // The debit's statements and, with the store's commit failing, the reversal's.
        QVERIFY2(steps > (storeCommitFails ? 10 : 5), qPrintable(QString::number(steps)));
    }

    // A connection lost during the store's COMMIT leaves the program not knowing whether the bill
    // was saved: the store's mark is claimed first. The bill stands saved here, so its debit is
    // kept and settled; while the store cannot be asked yet the debit stays pending and is named,
    // and the next resolution settles it. The card is never given back the money of a saved bill.
    void storeCommitLostAfterSaving_data()
    {
        QTest::addColumn<bool>("storeAnswers");  // after the lost commit
        QTest::newRow("the store answers again") << true;
        QTest::newRow("the store cannot be asked yet") << false;
    }
    void storeCommitLostAfterSaving()
    {
        QFETCH(bool, storeAnswers);
        Fixture f(true);
        REQUIRE_DATABASE(f.database);
        HeadOffice office;
        QVERIFY2(office.open(), qPrintable(office.t.sqlerrtext));
        const settlement::Request r = f.request(PaymentKind::StoredValue);
        db::setMemberTransaction(&office.t);
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });
        Transaction &store = f.t();
        // With committedFirst the commit takes effect and is then reported as failed, which is
        // what a connection lost during COMMIT looks like from the program's side.
        Transaction::FaultPlan lost{.failStatement = 0, .failCommit = true, .atStatement = {}, .firstCommitOnly = true,
                                    .committedFirst = true};
        // Armed from within the lost commit, the second plan makes the store's next statement
        // fail, so the question whether the bill was saved gets no answer.
        if (!storeAnswers)
            lost.afterCommit = [&store] { store.armFaults({.failStatement = 1, .failCommit = false, .atStatement = {}}); };
        store.armFaults(lost);

        const Outcome outcome = f.settle(r);
        store.disarmFaults();

        QVERIFY(!store.inTransaction() && !office.t.inTransaction());
        // The bill is saved in both rows, and in both the card must stay debited. The rows differ
        // in what the program can know, and so in the outcome and in the payment's state.
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);
        QCOMPARE(office.spending(), kCardDebited);
        const QString payment = kGuest + QStringLiteral("|300.00|30|");
        if (storeAnswers) {
            QCOMPARE(outcome.kind, Kind::Settled);
            QCOMPARE(office.kept(), QStringList{payment + "已结"});
        } else {
            // Reported as failed although the bill stands, because the program could not confirm
            // it. The message says undecided instead of asking for a reversal by hand, which would
            // give back the money of a saved bill.
            QCOMPARE(outcome.kind, Kind::Failed);
            const QString undecided =
                QStringLiteral("账单%1是否已保存尚不能确定，储值卡8001已扣的300.00元暂留待定，能读取门店数据时再处理。").arg(kGuest);
            QVERIFY2(outcome.text.contains(undecided), qPrintable(outcome.text));
            QCOMPARE(office.kept(), QStringList{payment + "待定"});
            // The store answers again, so the resolution finds the bill saved: it marks the
            // payment settled, returns nothing to the card and reports no reversal.
            const stored_value::Resolution resolution = stored_value::resolvePending(f.t(), office.t, kStore);
            QCOMPARE(resolution.unresolved, QStringList());
            QCOMPARE(resolution.reversed, QStringList());
            QCOMPARE(office.kept(), QStringList{payment + "已结"});
            QCOMPARE(office.spending(), kCardDebited);
        }
        const auto violations = invariants::check(f.t(), office.t);
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // A bill whose card debit is pending (its save failed and the store could not be asked) is
    // settled by card again: the pending debit is resolved first (its bill was never saved, so it
    // is taken back) and the card pays once; while the store cannot be asked the second settlement
    // is refused with the debit named, and the card keeps what it holds.
    void secondSettlementResolvesThePendingDebit_data()
    {
        QTest::addColumn<bool>("reversalRefused");  // else the store could not be asked at the first
        QTest::addColumn<bool>("storeAnswers");     // at the second settlement
        QTest::newRow("the reversal refused, the store answers") << true << true;
        QTest::newRow("not known whether saved, the store answers") << false << true;
        QTest::newRow("not known whether saved, the store cannot be asked") << false << false;
    }
    void secondSettlementResolvesThePendingDebit()
    {
        QFETCH(bool, reversalRefused);
        QFETCH(bool, storeAnswers);
        Fixture f(true);
        REQUIRE_DATABASE(f.database);
        HeadOffice office;
        QVERIFY2(office.open(), qPrintable(office.t.sqlerrtext));
        const settlement::Request r = f.request(PaymentKind::StoredValue);
        db::setMemberTransaction(&office.t);
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });
        Transaction &store = f.t();
        const QStringList before = f.snapshot();
        // The bill's commit fails; then the head office refuses to take the debit back, or every
        // later commit of the store fails too, so that its mark cannot be claimed.
        if (reversalRefused)
            QVERIFY2(office.refuse(QStringLiteral("xy_hygl_mx"), QStringLiteral("INSERT"), QStringLiteral("NEW.lx = '冲正'")),
                     qPrintable(office.t.sqlerrtext));
        // With firstCommitOnly the store can still claim its mark, and the refused reversal is
        // what leaves the debit pending. Without it the claim fails as well, and the program
        // cannot tell whether the bill was saved.
        store.armFaults({.failStatement = 0, .failCommit = true, .atStatement = {}, .firstCommitOnly = reversalRefused});
        const Outcome first = f.settle(r);
        store.disarmFaults();
        if (reversalRefused)
            QVERIFY(office.accept(QStringLiteral("xy_hygl_mx")));
        QCOMPARE(first.kind, Kind::Failed);
        QVERIFY2(first.text.contains(reversalRefused ? QStringLiteral("请手工冲正") : QStringLiteral("暂留待定")), qPrintable(first.text));
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(office.spending(), kCardDebited);
        const QString payment = kGuest + QStringLiteral("|300.00|30|");
        // Both ways lead to the same state, bill open and 300 debited with the payment pending;
        // just the message differs. The second settlement starts from here.
        QCOMPARE(office.kept(), QStringList{payment + "待定"});

        if (!storeAnswers)
            store.armFaults({.failStatement = 1, .failCommit = false, .atStatement = {}});
        // The same request is used again. It still matches the bill, as the first attempt left the
        // store's tables unchanged.
        const Outcome second = f.settle(r);
        store.disarmFaults();
        if (storeAnswers) {
            QCOMPARE(second.kind, Kind::Settled);
            QCOMPARE(office.spending(), kCardDebited);
            // Two payments for one bill: the first reversed, the second settled. The card shows
            // one debit of 300, not two, because the old one was returned before the new one was
            // taken.
            QCOMPARE(office.kept(), (QStringList{payment + "冲正", payment + "已结"}));
        } else {
            QCOMPARE(second.kind, Kind::Failed);
            QVERIFY2(second.text.contains(QStringLiteral("储值卡8001为账单%1扣的300.00元：账单是否已保存尚不能确定").arg(kGuest)),
                     qPrintable(second.text));
            QCOMPARE(f.snapshot(), before);
            // Still 700: a second debit on top of the pending one would have left 400.
            QCOMPARE(office.spending(), kCardDebited);
            QCOMPARE(office.kept(), QStringList{payment + "待定"});
            // Once the store answers, the debit of the bill never saved is taken back.
            const stored_value::Resolution resolution = stored_value::resolvePending(f.t(), office.t, kStore);
            QCOMPARE(resolution.reversed.size(), 1);
            QCOMPARE(office.spending(), kCardTakenBack);
        }
        const auto violations = invariants::check(f.t(), office.t);
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // On the server a check deferred to the commit refuses it: at the head office nothing is
    // left; at the store the debit already committed is taken back.
    void refusedCommits_data()
    {
        QTest::addColumn<bool>("atHeadOffice");
        QTest::newRow("main connection") << false;
        QTest::newRow("member connection") << true;
    }
    void refusedCommits()
    {
        QFETCH(bool, atHeadOffice);
        Fixture f(true);
        REQUIRE_DATABASE(f.database);
        // The refusal has to come at the commit itself, after all statements were accepted. The
        // armed fault plans imitate that elsewhere; here the server does it.
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a check deferred to the commit needs the server");
        // This head office is a second connection to the store's own database. The card and its
        // movements are therefore in the store's snapshot too, which the checks below make use of.
        Transaction headOffice(QStringLiteral("head_office"));
        QVERIFY(headOffice.connect(f.database.connectionSpec()));
        Transaction &refusing = atHeadOffice ? headOffice : f.t();
        // The table decides whose commit is refused: card movements are written on the member
        // connection, the movement journal on the main one.
        QVERIFY(fixtures::refuseCommitsAfterInsert(
            refusing, atHeadOffice ? QStringLiteral("xy_hyxf") : QStringLiteral("期内发生明细表")));
        const settlement::Request r = f.request(PaymentKind::StoredValue);
        db::setMemberTransaction(&headOffice);
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, Kind::Failed);
        QVERIFY2(outcome.text.contains(QStringLiteral("refused at commit")), qPrintable(outcome.text));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 0);
        // 1000 in both rows, for different reasons: at the head office the debit never took
        // effect, at the store it was committed and then returned.
        QCOMPARE(f.amount(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kCard}), yuan("1000"));
        if (atHeadOffice) {
            QCOMPARE(f.snapshot(), before);
        } else {
            QVERIFY2(outcome.text.contains(QStringLiteral("储值卡8001已扣的300.00元已退回卡中")), qPrintable(outcome.text));
            // The payment's movement and its negative, the rest as before.
            QCOMPARE(f.lines(QStringLiteral("xy_hyxf"), {"hykh", "$zj", "bcjf"}, "ORDER BY zj"),
                     (QStringList{"8001|-300.00|-30", "8001|300.00|30"}));
            // The snapshot's movement lines are hykh|zj.
            const auto withoutMovements = [](QStringList all) {
                // Drops the card's movement lines, which begin with "8001|" and hold one bar. The
                // card's own line begins the same way but has four bars, so it stays and must be
                // unchanged.
                all.removeIf([](const QString &line) { return line.startsWith(QLatin1String("8001|")) && line.count('|') == 1; });
                return all;
            };
            QCOMPARE(withoutMovements(f.snapshot()), withoutMovements(before));
        }
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // A guest who left without paying: blacklisted, his deposit kept as the only money received
    // (cash into the takings, a card deposit as a card payment), the stays re-priced to shares of
    // the deposit in cents, the loss in the register.
    void runAway_data()
    {
        QTest::addColumn<QStringList>("dues");      // the stays' charges
        QTest::addColumn<QString>("cashDeposit");
        QTest::addColumn<QString>("cardDeposit");
        QTest::addColumn<QStringList>("shares");    // 应付价格 after
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QStringList>("cardRows");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("registerRow");   // jd_krtz fjh|yjje|sjje|tzje|czr

        // The deposit is shared evenly, 300 / 2 = 150 for each stay, whatever their charges of 500
        // and 300. The loss is 800 - 300 = 500, and one journal row moves the 300 from deposits to
        // takings.
        QTest::newRow("800 due, 300 deposit, two rooms")
            << QStringList{"500", "300"} << "300" << "0" << QStringList{"150.00", "150.00"}
            << QStringList{"-300.00|300.00|301;302"} << QStringList{} << "逃账500" << "301;302|800.00|300.00|500.00|王五";
        // 100 / 3 is 33.33 in cents; the last stay takes the remaining 33.34, so the shares add up
        // to the deposit again.
        QTest::newRow("a third each, remainder last")
            << QStringList{"100", "100", "100"} << "100" << "0" << QStringList{"33.33", "33.33", "33.34"}
            << QStringList{"-100.00|100.00|301;302;303"} << QStringList{} << "逃账200"
            << "301;302;303|300.00|100.00|200.00|王五";
        // Of the deposit of 300, 100 came by card. The shift moves just the 200 in cash; the card
        // part is cancelled as a deposit with -100 and booked as a payment with +100.
        QTest::newRow("part of the deposit by card")
            << QStringList{"500", "300"} << "200" << "100" << QStringList{"150.00", "150.00"}
            << QStringList{"-200.00|200.00|301;302"} << QStringList{"301;302|-100.00|押金", "301;302|100.00|结帐"}
            << "逃账500" << "301;302|800.00|300.00|500.00|王五";
        // The loss may be negative: 100 - 150 = -50. The guest is blacklisted and registered all
        // the same.
        QTest::newRow("deposit above the bill") << QStringList{"100"} << "150" << "0" << QStringList{"150.00"}
                                                << QStringList{"-150.00|150.00|301"} << QStringList{} << "逃账-50"
                                                << "301|100.00|150.00|-50.00|王五";
    }
    void runAway()
    {
        QFETCH(QStringList, dues);
        QFETCH(QString, cashDeposit);
        QFETCH(QString, cardDeposit);
        QFETCH(QStringList, shares);
        QFETCH(QStringList, journal);
        QFETCH(QStringList, cardRows);
        QFETCH(QString, reason);
        QFETCH(QString, registerRow);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QStringList rooms{"301", "302", "303"};
        for (qsizetype i = 0; i < dues.size(); ++i)
            f.hotel->pastStay(kOther, rooms[i], {.due = Money::parseOrZero(dues[i])});
        // The account gets the whole deposit. The card rows inserted next say how much of it came
        // by card, and the cash part is what remains.
        f.hotel->deposit(kOther, Money::parseOrZero(cashDeposit) + Money::parseOrZero(cardDeposit));
        if (cardDeposit != QLatin1String("0"))
            f.exec(QStringLiteral("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES (?, ?, '301', ?, ?, '张三', '押金')"),
                   {kOther, kOtherName, Money::parseOrZero(cardDeposit).toSql(), kNow.addDays(-2)});
        // The card deposit is there already, so the expected journal is this list followed by the
        // row's new lines.
        const QStringList cardBefore = f.cardJournal();
        settlement::Request r = f.request(PaymentKind::SignBill, kOther, kOtherName);  // the kind plays no part
        r.runAway = true;

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, Kind::Settled);
        const Money deposit = Money::parseOrZero(cashDeposit) + Money::parseOrZero(cardDeposit);
        QCOMPARE(outcome.text, QStringLiteral("结账操作成功，实结款%1元已记账！").arg(settlement::plainAmount(deposit)));
        QVERIFY(!outcome.askToPrint);
        QCOMPARE(f.prompts.asked, QStringList{"提示|你确认该客人已逃账？该操作不可恢复！"});
        // Code 1 although the request says sign bill: a run-away is recorded as cash with the
        // deposit as the amount paid.
        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"付费方式", "离开", "离开处理服务员", "$实付款", "黑名单", "理由"},
                         QStringLiteral("WHERE 客人编号 = ?"), {kOther}),
                 QStringList{QStringLiteral("1|1|王五|%1|1|%2").arg(deposit.toPlain(), reason)});
        QStringList settled;
        for (const QString &share : shares)
            settled << share + QStringLiteral("|1|逃账|王五");
        QCOMPARE(f.lines(QStringLiteral("客房客人入住历史表"), {"$应付价格", "已结账", "说明", "结帐处理服务员"},
                         QStringLiteral("WHERE 客人编号 = ? ORDER BY 历史编号"), {kOther}),
                 settled);
        QCOMPARE(f.journal(), journal);
        const Money cash = Money::parseOrZero(cashDeposit);
        // Just cash counts. In the row with 100 by card the shift goes to 1000 - 200 = 800 in
        // deposits and 2000 + 200 = 2200 in takings.
        QCOMPARE(f.shiftDeposits(), yuan("1000") - cash);
        QCOMPARE(f.shiftTakings(), yuan("2000") + cash);
        QCOMPARE(f.cardJournal(), cardBefore + cardRows);
        QCOMPARE(f.lines(QStringLiteral("jd_krtz"), {"fjh", "$yjje", "$sjje", "$tzje", "czr"}), QStringList{registerRow});
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_krtz WHERE rq = ? AND krbh = ? AND xm = ?"),
                          {kNow, kOther, kOtherName})
                     .toInt(),
                 1);
        // No points for a run-away guest, and 赵一's bill is untouched.
        QCOMPARE(f.lines(QStringLiteral("u_vipkh"), {"ljjf"}, "ORDER BY vipbh"), (QStringList{"5", "7"}));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 0"), {kGuest}).toInt(), 2);
    }

    // A bank card pays in cents per stay with the remainder on the last, and a deposit paid by
    // card goes back in jd_yhjz while only the cash part leaves the shift.
    void bankCardSplitAndCardDeposit()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The charges of 40, 30 and 30 make 100, which three stays cannot share evenly in cents.
        f.hotel->pastStay(kOther, QStringLiteral("301"), {.due = yuan("40")})
            .pastStay(kOther, QStringLiteral("302"), {.due = yuan("30")})
            .pastStay(kOther, QStringLiteral("303"), {.due = yuan("30")})
            .deposit(kOther, yuan("300"));
        // Two card rows, 150 taken and 50 given back, leave 100 of the deposit on the card. The
        // other 200 of the 300 was cash.
        f.exec(QStringLiteral("INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES (?, ?, '301', 150, ?, '张三', '押金'), "
                              "(?, ?, '301', -50, ?, '张三', '押金')"),
               {kOther, kOtherName, kNow.addDays(-3), kOther, kOtherName, kNow.addDays(-2)});

        const Outcome outcome = f.settle(f.request(PaymentKind::BankCard, kOther, kOtherName));

        QCOMPARE(outcome.kind, Kind::Settled);
        // The query on kNow leaves out the two earlier deposit rows. What remains is 33.33 + 33.33
        // + 33.34 = 100 for the bill and one row returning the 100 of deposit.
        QCOMPARE(f.lines(QStringLiteral("jd_yhjz"), {"fjh", "$je", "flag", "czr"}, QStringLiteral("WHERE rq = ? ORDER BY u_id"), {kNow}),
                 (QStringList{"301|33.33|结帐|王五", "302|33.33|结帐|王五", "303|33.34|结帐|王五", "301;302;303|-100.00|押金|王五"}));
        QCOMPARE(f.journal(), QStringList{"-200.00||301;302;303"});
        QCOMPARE(f.shiftDeposits(), yuan("800"));
        QCOMPARE(f.shiftTakings(), yuan("2000"));
    }

    // Two stays in one room are both settled, each at its own charge.
    void twoStaysInOneRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->pastStay(kOther, QStringLiteral("301"), {.due = yuan("120")})
            .pastStay(kOther, QStringLiteral("301"), {.due = yuan("80")})
            .pastStay(kOther, QStringLiteral("302"), {.due = yuan("100")});
        settlement::Request r = f.request(PaymentKind::Cash, kOther, kOtherName);
        // Corrects the second stay in room 301 from 80 to 60. A posting that found stays by room
        // name would put one charge on both; the history id in each line keeps them apart. The
        // bill becomes 120 + 60 + 100 = 280.
        r.rooms[1].due = yuan("60");

        QCOMPARE(f.settle(r).kind, Kind::Settled);

        QCOMPARE(f.lines(QStringLiteral("客房客人入住历史表"), {"房间名称", "$应付价格", "已结账"},
                         QStringLiteral("WHERE 客人编号 = ? ORDER BY 历史编号"), {kOther}),
                 (QStringList{"301|120.00|1", "301|60.00|1", "302|100.00|1"}));
        // No deposit: its row goes back 0 all the same.
        QCOMPARE(f.journal(), (QStringList{"|280.00|301;301;302", "0.00||301;301;302"}));
    }

    // The joint split's checks, in cents: parts that add up exactly pass, whatever binary
    // floating point would make of them.
    void jointRefusal_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("signBill");
        QTest::addColumn<QString>("bankCard");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("refusal");

        QTest::newRow("50.1 + 50.2 = 100.3") << "50.1" << "50.2" << "0" << "财务部" << "100.3" << "";
        QTest::newRow("all cash") << "540" << "0" << "0" << "" << "540" << "";
        QTest::newRow("no unit without a sign-bill part") << "100" << "0" << "440" << "" << "540" << "";
        QTest::newRow("a cent short") << "100" << "240" << "199.99" << "财务部" << "540" << settlement::kJointMismatch;
        QTest::newRow("a cent over") << "100.01" << "240" << "200" << "财务部" << "540" << settlement::kJointMismatch;
        QTest::newRow("sign-bill part without unit") << "100" << "240" << "200" << " " << "540" << settlement::kNoSignBillUnit;
        // -100 + 240 + 400 = 540, so the sum alone would let it pass.
        QTest::newRow("negative part adding up") << "-100" << "240" << "400" << "财务部" << "540" << settlement::kJointNegative;
        // A bill of 0 with three parts of 0 is accepted; it needs no unit, since the sign-bill
        // part is 0.
        QTest::newRow("nothing to pay") << "0" << "0" << "0" << "" << "0" << "";
    }
    void jointRefusal()
    {
        QFETCH(QString, cash);
        QFETCH(QString, signBill);
        QFETCH(QString, bankCard);
        QFETCH(QString, unit);
        QFETCH(QString, total);
        QFETCH(QString, refusal);
        const settlement::JointParts parts{Money::parseOrZero(cash), Money::parseOrZero(signBill), Money::parseOrZero(bankCard),
                                           {unit, QString()}};
        // A plain function of parts and total, so this test needs neither a fixture nor a
        // database.
        QCOMPARE(settlement::jointRefusal(parts, Money::parseOrZero(total)), refusal);
    }

    // 50.1 + 50.2 against a bill of 100.3 posts.
    void jointInCentsPosts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->pastStay(kOther, QStringLiteral("301"), {.due = yuan("100.3")});
        settlement::Request r = f.request(PaymentKind::Joint, kOther, kOtherName);
        // Replaces the parts made for 540. The signer is left empty, which is allowed; the unit is
        // what a sign-bill part cannot do without.
        r.joint = settlement::JointParts{yuan("50.1"), yuan("50.2"), Money(), {kUnit, QString()}};

        QCOMPARE(f.settle(r).kind, Kind::Settled);
        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"付费方式", "$xj", "$qd", "$yhk"}, QStringLiteral("WHERE 客人编号 = ?"), {kOther}),
                 QStringList{"7|50.10|50.20|0.00"});
        QCOMPARE(f.lines(QStringLiteral("签单结账表"), {"部门名称", "签单人", "$签单金额"}), QStringList{"财务部||50.20"});
        // The bank-card part is 0 and leaves no row in the card journal, though the guest's row
        // records it as 0.00.
        QCOMPARE(f.cardJournal(), QStringList{});
    }

    // The sign-bill number is the key of the row inserted, also when an equal row exists.
    void signBillNumberIsTheNewRowsKey()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The row agrees with the coming one in guest, unit, signer and amount. A number looked up
        // by those values could be the old row's, so the test expects the highest key, that of the
        // row just inserted.
        f.exec(QStringLiteral("INSERT INTO 签单结账表 (客人编号, 部门名称, 签单人, 签单金额, 已结账) VALUES (?, ?, ?, 540, 0)"),
               {kGuest, kUnit, kSigner});

        QCOMPARE(f.settle(f.request(PaymentKind::SignBill)).kind, Kind::Settled);

        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 签单结账表")).toInt(), 2);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 签单编号 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toLongLong(),
                 f.scalar(QStringLiteral("SELECT MAX(签单编号) FROM 签单结账表")).toLongLong());
    }

    // The success message in each language.
    void successMessages_data()
    {
        QTest::addColumn<settlement::Language>("language");
        QTest::addColumn<PaymentKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The texts are compared as they stand, spelling, spacing and full-width marks included,
        // and the titles of the two rows differ in their first letter. A change of wording in the
        // program has to be made here too.
        QTest::newRow("English") << settlement::Language::English << PaymentKind::Cash << "Information"
                                 << "Settle accounts successfully，amount 540 is keeped accounts！\nWhether prints the "
                                    "guestroom recepit now?";
        QTest::newRow("English sign bill") << settlement::Language::English << PaymentKind::SignBill << "information"
                                           << "operate successfully，amount:540 wait signed man to pay later!\n whether to "
                                              "print check out bill？";
    }
    void successMessages()
    {
        QFETCH(settlement::Language, language);
        QFETCH(PaymentKind, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        settlement::Request r = f.request(kind);
        r.language = language;

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.text, text);
    }

    // A merged bill goes on with its next unsettled member; after the last one the group goes.
    void mergedBill()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->pastStay(kOther, QStringLiteral("303"), {.due = yuan("60")});
        // The two guests form one group under the first one's number. The X row belongs to a group
        // of its own and must survive when this one is removed.
        f.exec(QStringLiteral("INSERT INTO u_bzb (zbh, krbh, xm) VALUES (?, ?, ?), (?, ?, ?), ('X', 'Y', 'Z')"),
               {kGuest, kGuest, kName, kGuest, kOther, kOtherName});
        settlement::Request head = f.request();
        head.mergedBill = kGuest;

        const Outcome first = f.settle(head);

        QCOMPARE(first.kind, Kind::Settled);
        QVERIFY(first.next);
        QCOMPARE(first.next->guest, kOther);
        QCOMPARE(settlement::nextMemberText(*first.next), QStringLiteral("将继续对26-05-28002姓名:钱二进行结帐操作!"));
        // All three rows are still there: the group is removed after its last member, not thinned
        // out with each one settled.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM u_bzb")).toInt(), 3);

        // The window would load the next member now, so the request is read anew for him and given
        // the same group number.
        settlement::Request member = f.request(PaymentKind::Cash, kOther, kOtherName);
        member.mergedBill = kGuest;
        const Outcome last = f.settle(member);

        QCOMPARE(last.kind, Kind::Settled);
        QVERIFY(!last.next);
        QCOMPARE(last.notices.size(), 0);
        QCOMPARE(f.lines(QStringLiteral("u_bzb"), {"zbh", "krbh"}), QStringList{"X|Y"});
    }

    // The steps after the commit fail on their own: the settlement stays and a notice says what
    // was lost.
    void lateFailuresKeepTheSettlement_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("VIP points") << "u_vipkh" << "UPDATE";
        QTest::newRow("end of the merged bill") << "u_bzb" << "DELETE";
    }
    void lateFailuresKeepTheSettlement()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // A group of one, so this settlement is also its last and reaches the DELETE. In the row
        // about points that DELETE succeeds, which is why one notice is expected either way.
        f.exec(QStringLiteral("INSERT INTO u_bzb (zbh, krbh, xm) VALUES (?, ?, ?)"), {kGuest, kGuest, kName});
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        settlement::Request r = f.request();
        r.mergedBill = kGuest;

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.notices.size(), 1);
        QVERIFY(outcome.notices[0].error);
        QVERIFY2(outcome.notices[0].text.contains(QStringLiteral("refused")), qPrintable(outcome.notices[0].text));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);
        // 2000 + 540: the takings were committed before the late step failed and stay booked.
        QCOMPARE(f.shiftTakings(), yuan("2540"));
    }

    // No guest loaded: nothing happens.
    void noGuestDoesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        settlement::Request r = f.request();
        // A missing name alone is enough for the bill to count as not loaded, although the guest's
        // number and the stays are still in the request.
        r.guestName.clear();
        const QStringList before = f.snapshot();

        QCOMPARE(f.settle(r).kind, Kind::NotLoaded);
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.prompts.asked, QStringList{});
    }

    // Two PCs paying from one card: the second debit sees the first and finds too little left,
    // and its whole settlement is rolled back.
    void twoPcsOnOneCard()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two PCs at once need the server");
        const settlement::Request r = f.request(PaymentKind::StoredValue);
        const auto meanwhile = [](Operation &op) {
            // 600 of the 1000 is held uncommitted, so the settlement's first look still finds
            // enough for its 540. After the other PC's commit just 400 is left.
            return stored_value::pay(op, {kCard, yuan("600"), kNow, QStringLiteral("客房中心"), kStore, QStringLiteral("张三")},
                                     QStringLiteral("出错"), QStringLiteral("不足"));
        };
        QString failure;
        const std::optional<Outcome> settled = f.settleWhileAnotherPcHolds(r, meanwhile, failure);
        QVERIFY2(settled, qPrintable(failure));
        const Outcome &outcome = *settled;
        // Failed, not Refused: the shortage came to light in the posting and not in the checks
        // ahead of it. The text is the same as for a card found short from the start.
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.text, stored_value::refusalText(stored_value::Refusal::NotEnough));
        QCOMPARE(f.amount(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kCard}), yuan("400"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 0);
        QCOMPARE(f.journal(), QStringList{});
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hyxf")).toInt(), 1);
    }

    // A settlement that asks the operator nothing reads the bill it checks and posts in its own
    // transaction, with the guest's account locked: its first statement already runs inside it.
    void billReadInsideItsTransaction_data()
    {
        // The stored-value kind has no row, as it asks the operator about the card.
        QTest::addColumn<PaymentKind>("kind");
        QTest::newRow("cash") << PaymentKind::Cash;
        QTest::newRow("sign bill") << PaymentKind::SignBill;
        QTest::newRow("bank card") << PaymentKind::BankCard;
        QTest::newRow("joint") << PaymentKind::Joint;
    }
    void billReadInsideItsTransaction()
    {
        QFETCH(PaymentKind, kind);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const settlement::Request r = f.request(kind);
        Transaction &t = f.t();
        std::optional<bool> firstInTransaction;
        Outcome outcome;
        {
            // The fault plan counts inside an operation: this one holds what runs before the
            // settlement's own.
            CollectingReporter silent;
            Operation around(t, QString(), &silent);
            // The plan watches instead of breaking anything: with a callback the first statement
            // runs on, as the settled outcome shows, and the callback notes whether a transaction
            // was open.
            t.armFaults({.failStatement = 1, .failCommit = false, .atStatement = [&] { firstInTransaction = t.inTransaction(); }});
            outcome = f.settle(r);
            t.disarmFaults();
        }
        // The flag is optional, so a callback that never ran leaves it empty and fails the
        // comparison below instead of passing for false.
        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(firstInTransaction, std::optional<bool>(true));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);
    }

    // A charge committed on another PC after the bill was loaded is no correction of the operator:
    // the bill no longer stands as loaded and nothing is written (the charge stays owed).
    void chargeCommittedAfterLoading()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const settlement::Request r = f.request();
        // The request was read just before and still says 30 for dining, while the table now owes
        // 45. Neither the request nor its loaded copy knows of the 15.
        f.exec(QStringLiteral("UPDATE 附加费用表 SET 餐饮费 = 餐饮费 + 15 WHERE 客人编号 = ? AND 房间名称 = '301' AND 结账 = 0"),
                {kGuest});

        const Outcome outcome = f.settle(r);

        QCOMPARE(outcome.kind, Kind::Refused);
        QVERIFY2(outcome.text.endsWith(settlement::kBillChanged), qPrintable(outcome.text));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 0);
        // 50 + 15 = 65 and still open: the other PC's charge is kept and will be on the bill when
        // it is loaded again.
        QCOMPARE(f.lines(QStringLiteral("附加费用表"), {"$餐饮费", "结账"}, QStringLiteral("WHERE 房间名称 = '301'")),
                 QStringList{"65.00|0"});
        QCOMPARE(f.journal(), QStringList{});
    }

    // A charge posted on another PC while the settlement waits for the guest's account makes the
    // bill the operator saw out of date: refused as a change made before the confirm is, nothing
    // settled.
    void chargePostedMeanwhile()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two PCs at once need the server");
        const settlement::Request r = f.request();
        // Posted through the program's own charge posting and not by a plain UPDATE, so that it
        // takes the locks a real second PC would and the settlement has to wait for them.
        const auto meanwhile = [](Operation &op) {
            charge_posting::Charge charge;
            charge.kind = charge_posting::Kind::Dining;
            charge.guest = kGuest;
            charge.room = QStringLiteral("301");
            charge.amount = yuan("15");
            charge.at = kNow;
            charge.operatorCode = QStringLiteral("张三");
            return charge_posting::post(op, charge, charge_posting::Target::byGuestAndRoom(),
                                        charge_posting::Presence::InHouseOrLeftUnsettled);
        };
        QString failure;
        const std::optional<Outcome> settled = f.settleWhileAnotherPcHolds(r, meanwhile, failure);
        QVERIFY2(settled, qPrintable(failure));
        const Outcome &outcome = *settled;
        // Refused, as the change is found when the bill is read again under the lock, before
        // anything is written.
        QCOMPARE(outcome.kind, Kind::Refused);
        QVERIFY2(outcome.text.endsWith(settlement::kBillChanged), qPrintable(outcome.text));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 0);
        QCOMPARE(f.lines(QStringLiteral("附加费用表"), {"$餐饮费", "结账"}, QStringLiteral("WHERE 房间名称 = '301'")),
                 QStringList{"65.00|0"});
        QCOMPARE(f.journal(), QStringList{});
    }

    // A deposit taken on another PC while the settlement waits for the guest's account: the
    // deposit on screen is no longer the account's; refused, nothing settled.
    void depositTakenMeanwhile()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two PCs at once need the server");
        const settlement::Request r = f.request();
        // Just the guest's account is credited, without the journal and shift entries of a real
        // top-up. That is enough to hold the account, and it keeps the journal empty for the check
        // below.
        const auto meanwhile = [](Operation &op) {
            return deposit_top_up::creditAccount(op, kGuest, yuan("50"), QStringLiteral("出错"), QStringLiteral("无此客人"))
                .has_value();
        };
        QString failure;
        const std::optional<Outcome> settled = f.settleWhileAnotherPcHolds(r, meanwhile, failure);
        QVERIFY2(settled, qPrintable(failure));
        const Outcome &outcome = *settled;
        QCOMPARE(outcome.kind, Kind::Refused);
        QVERIFY2(outcome.text.endsWith(settlement::kBillChanged), qPrintable(outcome.text));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 0);
        // 300 + 50 = 350: the other PC's deposit stands, and the settlement has not returned the
        // 300 it knew of.
        QCOMPARE(f.amount(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}), yuan("350"));
        QCOMPARE(f.journal(), QStringList{});
    }
};

// Supplies main() and runs the class. The class with Q_OBJECT is defined in this .cpp and not in a
// header, so its generated code has to be included after it.
QTEST_MAIN(SettleTest)
#include "tst_settle.moc"
