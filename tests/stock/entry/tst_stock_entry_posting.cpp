/*
 * Posts stock documents into a test database and checks what reached the tables, what was shown
 * and that no transaction stays open. Each test builds its own Fixture, seeds batches or stock
 * through it where needed, and calls postReceipt, postIssue or postTransfer. The stored rows are
 * then read over a second connection and compared as text with what storedReceipt, storedIssue,
 * madeStock and seededStock spell out. Batch numbers follow the fake PC clock, so the expected
 * numbers hold on whatever day the tests run.
 */
#include "stock/entry/stock_posting.h"

#include "platform/dialect.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include "fault_sweep.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The stock documents' posting: a stock-in or department-return line with the day's batch
// number and its receipt into the stock, an issue line with its guarded take; one transaction
// each, which a failure or a refusal leaves without a trace.
using namespace stock_posting;

// Lets Outcome be a column of test data. It has to stand outside any namespace and before the
// first addColumn<Outcome>.
Q_DECLARE_METATYPE(stock_posting::Outcome)

namespace {

const QString kWarehouse = QStringLiteral("总仓");
const QDateTime kPcTime(QDate(2024, 3, 5), QTime(9, 15, 30));

// One test's surroundings: database, recorded messages, PC clock and a single item. The seeding
// methods commit at once, so what they add is there both for the posting and for the reading
// connection.
struct Fixture {
    TestDatabase database;
    MessageRecorder messages;
    FakePcClock pc{kPcTime};
    // Members are built in the order declared and addItem() uses the database, so item must stay
    // below it.
    qint64 item = addItem();

    Transaction &t() { return database.sqlca(); }

    qint64 addItem()
    {
        // The item is added while the Fixture is being built, before a test can reach
        // REQUIRE_DATABASE, so without a database it becomes -1 and no statement is sent.
        if (!database.isReady())
            return -1;
        // The code KSQ set here comes back as cjf in the stock rows a posting makes. The lines
        // built below do not carry it, so it must have been read from the item.
        const auto row = t().selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, kcjs) VALUES ('矿泉水', 'KSQ', 5, '是') "
                                                      "RETURNING u_id"));
        return row && t().commit() ? row->integer(QStringLiteral("u_id")) : -1;
    }
    bool addBatch(const QString &batch, const QString &kind = QStringLiteral("rk"))
    {
        // spmc stays null, which keeps these rows out of receiptLines() while batches() still
        // lists them.
        return t().execute(QStringLiteral("INSERT INTO u_rkb (kh, flag) VALUES (?, ?)"), {batch, kind}) && t().commit();
    }
    // A stock row as an earlier receipt left it.
    bool addStock(const QVariant &onHand, const QString &warehouse = kWarehouse)
    {
        // Name, cjf and gjsl differ from what the item and the posted lines carry, so a posting
        // that overwrote them instead of changing kc alone would show in stockRows().
        return t().execute(QStringLiteral("INSERT INTO u_kcb (kh, spmc, cjf, xfxmid, kc, gjsl, ckmc) VALUES ('K0', '旧名', 'OLD', ?, ?, 1, ?)"),
                           {item, onHand, warehouse})
            && t().commit();
    }

    // The rows of a select as another PC reads them: columns joined by "|" ("~" for a null),
    // rows by " / ". Columns named kc or dj read as money, jhrq and fhrq as date-times.
    QString rows(const QString &select, const QVariantList &binds = {}) const
    {
        // A connection of its own takes no part in the posting's transaction, so uncommitted work
        // does not pass for stored.
        Transaction reader(QStringLiteral("reader"));
        // A text instead of an empty result, because a test that expects no rows would otherwise
        // pass without having read anything.
        if (!reader.connect(database.connectionSpec()))
            return QStringLiteral("<no connection>");
        QStringList texts;
        for (const Row &row : reader.select(select, binds)) {
            QStringList values;
            for (const QString &column : row.columns()) {
                const QString name = column.toLower();
                // Null is tested first so that it stays apart from an empty text: "崂山||瓶" has an
                // empty supplier, "崂山|~|瓶" would have a null one.
                if (row.isNull(column))
                    values << QStringLiteral("~");
                else if (name == QLatin1String("kc") || name == QLatin1String("dj"))
                    values << row.money(column).toPlain();
                else if (name == QLatin1String("jhrq") || name == QLatin1String("fhrq"))
                    values << Dialect::canonical(row.dateTime(column));
                else
                    values << row.text(column);
            }
            texts << values.join(QLatin1Char('|'));
        }
        return texts.join(QStringLiteral(" / "));
    }
    QString receiptLines() const
    {
        return rows(QStringLiteral("SELECT rkdh, kh, spmc, gg, cd, jxs, sl, dw, dj, cfck, jsr, jhrq, gjsl, bz, xfxmid, czr, flag "
                                   "FROM u_rkb WHERE spmc IS NOT NULL ORDER BY u_id"));
    }
    QString issueLines() const
    {
        return rows(QStringLiteral("SELECT ckmc, spmc, ckdh, gg, dw, sl, cd, fhrq, jsr, shr, czr, shbm, bz, kh, xfxmid, flag "
                                   "FROM u_ckb ORDER BY u_id"));
    }
    // The stock rows of the warehouse.
    QString stockRows(const QString &warehouse = kWarehouse) const
    {
        return rows(QStringLiteral("SELECT kh, spmc, cjf, gg, cd, jxs, dw, jhrq, kc, gjsl, ckmc FROM u_kcb WHERE ckmc = ? ORDER BY u_id"),
                    {warehouse});
    }
    QString batches() const { return rows(QStringLiteral("SELECT kh FROM u_rkb ORDER BY u_id")); }
};

ReceiptLine receipt(const QString &kind, qint64 item, qint64 quantity)
{
    ReceiptLine line;
    line.kind = kind;
    line.documentNumber = QStringLiteral("RK-7");
    line.itemId = item;
    line.name = QStringLiteral("矿泉水");
    line.model = QStringLiteral("500ml");
    line.origin = QStringLiteral("崂山");
    line.supplier = QStringLiteral("青岛饮料");
    line.quantity = quantity;
    line.unit = QStringLiteral("瓶");
    line.price = Money::fromCents(150);
    line.warehouse = kWarehouse;
    line.handler = QStringLiteral("王五");
    // One day before the PC's date on purpose: jhrq must keep this time while the batch number
    // takes the PC's day, so 2024-03-04 stands beside K240305001.
    line.received = QDateTime(QDate(2024, 3, 4), QTime(9, 15, 30));
    line.alarm = 5;
    line.remark = QStringLiteral("整箱");
    line.operatorName = QStringLiteral("张三");
    return line;
}

IssueLine issueOf(qint64 item, qint64 quantity)
{
    IssueLine line;
    line.kind = QStringLiteral("ck");
    line.warehouse = kWarehouse;
    line.documentNumber = QStringLiteral("CK-9");
    line.itemId = item;
    // The batch of the seeded stock row. The stored issue line repeats it, and a give-back that
    // finds no stock row makes the new one under it.
    line.batch = QStringLiteral("K0");
    line.name = QStringLiteral("矿泉水");
    line.model = QStringLiteral("500ml");
    line.origin = QStringLiteral("崂山");
    line.unit = QStringLiteral("瓶");
    line.quantity = quantity;
    line.issued = QDateTime(QDate(2024, 3, 5), QTime(9, 15, 30));
    line.issuer = QStringLiteral("王五");
    line.receiver = QStringLiteral("赵六");
    line.department = QStringLiteral("客房部");
    line.remark = QStringLiteral("补货");
    line.operatorName = QStringLiteral("张三");
    return line;
}

// A transfer of the item from the fixture's warehouse to 吧台.
TransferLine transferOf(qint64 item, const char *quantity)
{
    TransferLine line;
    line.documentNumber = QStringLiteral("DB-3");
    line.source = kWarehouse;
    line.target = QStringLiteral("吧台");
    line.itemId = item;
    line.name = QStringLiteral("矿泉水");
    line.unit = QStringLiteral("瓶");
    // Unpacks the parsed quantity without a check, so callers must pass a positive number as text,
    // such as "1" or "9".
    line.quantity = *stock_moves::Quantity::parsePositive(QString::fromLatin1(quantity));
    line.day = kPcTime.date();
    line.operatorName = QStringLiteral("张三");
    return line;
}

QString storedReceipt(const QString &kind, qint64 quantity, const QString &batch = QStringLiteral("K240305001"))
{
    // The ~ is xfxmid, expected to be null although the line carries an itemId. The quantity is a
    // plain number with its sign, -3 for a correction, while the price reads as money, 1.50 from
    // 150 cents.
    return QStringLiteral("RK-7|%1|矿泉水|500ml|崂山|青岛饮料|%2|瓶|1.50|总仓|王五|2024-03-04 09:15:30|5|整箱|~|张三|%3")
        .arg(batch)
        .arg(quantity)
        .arg(kind);
}

QString storedIssue(qint64 quantity)
{
    // A give-back keeps its sign in the stored line, so a quantity of -2 reads "瓶|-2|崂山". The ~
    // before the last field is xfxmid, null here as well.
    return QStringLiteral("总仓|矿泉水|CK-9|500ml|瓶|%1|崂山|2024-03-05 09:15:30|王五|赵六|张三|客房部|补货|K0|~|ck").arg(quantity);
}

// The stock row a first receipt makes, and the row Fixture::addStock seeds.
QString madeStock(const char *kc, const QString &batch = QStringLiteral("K240305001"))
{
    // The values come from three places: KSQ from the item, the batch from the day's numbering and
    // the rest from the line, whose alarm of 5 becomes gjsl.
    return QStringLiteral("%1|矿泉水|KSQ|500ml|崂山|青岛饮料|瓶|2024-03-04 09:15:30|%2|5|总仓").arg(batch, QLatin1String(kc));
}
QString seededStock(const char *kc)
{
    // Just kc is a parameter, since a posting may not alter the other columns of a row already
    // there. The five ~ are the columns addStock() leaves unset.
    return QStringLiteral("K0|旧名|OLD|~|~|~|~|~|%1|1|总仓").arg(QLatin1String(kc));
}

// Notes, for every box shown, whether the posting's transaction still held its work.
class OpenAtEachBox final : public msg::Handler {
public:
    // Takes over the message boxes from the handler set before, and the destructor sets none
    // instead of putting that one back. Messages after its lifetime therefore do not reach the
    // earlier handler again.
    explicit OpenAtEachBox(Transaction &t) : m_t(t) { msg::setHandler(this); }
    ~OpenAtEachBox() override { msg::setHandler(nullptr); }
    int show(const msg::Box &) override
    {
        // Asked at the moment of the box, because once the posting has returned the transaction is
        // over and the answer is lost.
        m_open << m_t.inTransaction();
        return 1;
    }
    const QList<bool> &open() const { return m_open; }

private:
    Transaction &m_t;
    QList<bool> m_open;
};

bool isRefusal(const msg::Box &box)
{
    // Title, text and icon must all match, so a database error, which comes as 错误 with a stop
    // sign, cannot pass for a refusal.
    return box.title == QStringLiteral("提示:") && box.text == QStringLiteral("所输数量超出了库存量!")
           && box.icon == msg::Icon::Information;
}

} // namespace

class StockPostingTest : public QObject {
    Q_OBJECT
private slots:
    // "K", the PC's yymmdd and the day's running number, by value past 999; stock-in lines and
    // department returns share it, other days do not count.
    void drawsTheDaysNextBatchNumber_data()
    {
        QTest::addColumn<QStringList>("taken");  // "kh" or "kh kind"
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("batch");
        const QDate day(2024, 3, 5);
        QTest::newRow("first of the day") << QStringList{} << day << "rk" << "K240305001";
        QTest::newRow("after 009") << QStringList{"K240305009"} << day << "rk" << "K240305010";
        QTest::newRow("after 099") << QStringList{"K240305099"} << day << "rk" << "K240305100";
        // Three digits are the least, not the limit: after 999 the number grows to 1000 and the
        // batch gets one character longer.
        QTest::newRow("after 999") << QStringList{"K240305998", "K240305999"} << day << "rk" << "K2403051000";
        // Compared as text, K240305999 is higher than K2403051000, and the next draw would give
        // 1000 a second time. By value 1000 is the highest, so 1001 follows.
        QTest::newRow("past 1000 by value") << QStringList{"K240305999", "K2403051000"} << day << "llth" << "K2403051001";
        // Gaps are not filled: 002 and 004 lead to 005 although 001 and 003 are free.
        QTest::newRow("returns share the day") << QStringList{"K240305002", "K240305004 llth"} << day << "rk" << "K240305005";
        QTest::newRow("a return after stock-in") << QStringList{"K240305006"} << day << "llth" << "K240305007";
        QTest::newRow("the next day") << QStringList{"K240305007"} << day.addDays(1) << "rk" << "K240306001";
        // K2403041200 is number 1200 of the day before. It must not be read as a number of the
        // 5th, however high it is.
        QTest::newRow("other days") << QStringList{"K240304007", "K240306003", "K2403041200"} << day << "rk" << "K240305001";
        QTest::newRow("a new year") << QStringList{"K231231005"} << QDate(2024, 1, 1) << "rk" << "K240101001";
    }
    void drawsTheDaysNextBatchNumber()
    {
        QFETCH(QStringList, taken);
        QFETCH(QDate, day);
        QFETCH(QString, kind);
        QFETCH(QString, batch);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const QString &entry : taken) {
            // An entry without a kind is seeded as stock-in: "K240305002" becomes an rk row,
            // "K240305004 llth" a return.
            const QStringList fields = entry.split(QLatin1Char(' '));
            QVERIFY(f.addBatch(fields.first(), fields.value(1, QStringLiteral("rk"))));
        }
        {
            // The block ends this operation before postReceipt() starts its own. Drawing alone
            // does not use a number up: no line is inserted here, so the posting below must arrive
            // at the same one.
            Operation op(f.t());
            QCOMPARE(nextBatchNumber(op, day), batch);
            QVERIFY(!op.failed());
        }
        // The posting is given no day and takes it from the PC clock, here the last second that
        // still belongs to the wanted day.
        f.pc.set(QDateTime(day, QTime(23, 59, 59)));
        QCOMPARE(postReceipt(f.t(), receipt(kind, f.item, 1)), Outcome::Stored);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT kh FROM u_rkb WHERE spmc IS NOT NULL")).toString(), batch);
        QCOMPARE(f.messages.count(), 0);
    }

    // Two PCs post at the same moment: each line its own batch number.
    void twoPcsDrawTheirOwnBatchNumbers()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The other PC's part: it draws a number and stores a bare row with it. Having no spmc,
        // that row appears in batches() but not in receiptLines().
        const auto otherPosts = [&](Operation &op) {
            const QString batch = nextBatchNumber(op, kPcTime.date());
            return !batch.isEmpty()
                   && op.execute(QStringLiteral("INSERT INTO u_rkb (kh, flag) VALUES (?, 'llth')"), {batch}, QString());
        };
        // On the server this PC draws the number the other PC holds, waits, and draws again.
        Outcome outcome = Outcome::Failed;
        const QString race = raceWithOtherPc(f.database.connectionSpec(), otherPosts, [&] {
            outcome = postReceipt(f.t(), receipt(QStringLiteral("rk"), f.item, 4));
        });
        QVERIFY2(race.isEmpty(), qPrintable(race));
        // The variable started as Failed, so Stored shows that this PC's posting really ran.
        QCOMPARE(outcome, Outcome::Stored);
        QCOMPARE(f.batches(), QStringLiteral("K240305001 / K240305002"));
        QCOMPARE(f.receiptLines(), storedReceipt(QStringLiteral("rk"), 4, QStringLiteral("K240305002")));
        // Line and stock row must agree on the second number; a stock row under K240305001 would
        // be a remnant of the first draw.
        QCOMPARE(f.stockRows(), madeStock("4.00", QStringLiteral("K240305002")));
        QCOMPARE(f.messages.count(), 0);
    }

    // A received line is stored with every value and its quantity reaches the stock; a negative
    // one, a correction, is refused when the stock cannot cover it, storing nothing.
    void postsReceipts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stock");  // kc of the seeded row; "none" for no row
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("after");
        QTest::newRow("first receipt") << "rk" << "none" << qint64(10) << Outcome::Stored << madeStock("10.00");
        // The row already there takes the quantity, 5 + 10 = 15.00, and keeps its batch K0 and old
        // name. No second row is made for the new batch.
        QTest::newRow("second receipt") << "rk" << "5" << qint64(10) << Outcome::Stored << seededStock("15.00");
        QTest::newRow("department return") << "llth" << "none" << qint64(3) << Outcome::Stored << madeStock("3.00");
        QTest::newRow("return to a row") << "llth" << "0.5" << qint64(3) << Outcome::Stored << seededStock("3.50");
        QTest::newRow("correction") << "rk" << "5" << qint64(-3) << Outcome::Stored << seededStock("2.00");
        // 2 - 3 would leave -1, so the correction is refused and the stock stays at 2.00.
        QTest::newRow("correction beyond the stock") << "rk" << "2" << qint64(-3) << Outcome::NotEnough << seededStock("2.00");
        // A missing stock row counts as nothing on hand, and no row with -1 may come into being.
        QTest::newRow("correction without a row") << "rk" << "none" << qint64(-1) << Outcome::NotEnough << "";
    }
    void postsReceipts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, stock);
        QFETCH(qint64, quantity);
        QFETCH(Outcome, outcome);
        QFETCH(QString, after);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (stock != QLatin1String("none"))
            QVERIFY(f.addStock(stock));
        QCOMPARE(postReceipt(f.t(), receipt(kind, f.item, quantity)), outcome);
        QCOMPARE(f.stockRows(), after);
        if (outcome == Outcome::Stored) {
            QCOMPARE(f.receiptLines(), storedReceipt(kind, quantity));
            QCOMPARE(f.messages.count(), 0);
        } else {
            // No batch was seeded in this test, so an empty list means the refused line gave up
            // its number too.
            QCOMPARE(f.batches(), QString());
            QCOMPARE(f.messages.count(), 1);
            QVERIFY(isRefusal(f.messages.last()));
        }
        // Applies to both outcomes: the posting ends its own transaction and leaves none for the
        // caller to close.
        QVERIFY(!f.t().inTransaction());
    }

    // An issue line is stored and its whole quantity taken in one guarded statement, refused when
    // the stock cannot cover it; a negative one gives back to the stock.
    void postsIssues_data()
    {
        QTest::addColumn<QString>("stock");  // kc of the seeded row; "none" for no row
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("offered");  // rows of the warehouse with stock on hand afterwards
        QTest::newRow("some") << "5" << qint64(2) << Outcome::Stored << seededStock("3.00") << 1;
        // The last piece may be taken. The row remains with 0.00 instead of being deleted, but no
        // longer counts as offered.
        QTest::newRow("all") << "5" << qint64(5) << Outcome::Stored << seededStock("0.00") << 0;
        QTest::newRow("more than on hand") << "5.5" << qint64(6) << Outcome::NotEnough << seededStock("5.50") << 1;
        // The comparison is exact: 4.99 would round to 5, yet it does not cover 5.
        QTest::newRow("a fraction short") << "4.99" << qint64(5) << Outcome::NotEnough << seededStock("4.99") << 1;
        QTest::newRow("nothing on hand") << "0" << qint64(1) << Outcome::NotEnough << seededStock("0.00") << 0;
        QTest::newRow("no row") << "none" << qint64(1) << Outcome::NotEnough << "" << 0;
        QTest::newRow("given back") << "5" << qint64(-2) << Outcome::Stored << seededStock("7.00") << 1;
        // With no row to add to, one is made from the issue line, with its batch K0, the issue
        // time as jhrq and 2.00 on hand. issueOf() gives no supplier and no alarm level, so jxs is
        // empty and gjsl null.
        QTest::newRow("given back without a row")
            << "none" << qint64(-2) << Outcome::Stored << "K0|矿泉水|KSQ|500ml|崂山||瓶|2024-03-05 09:15:30|2.00|~|总仓" << 1;
    }
    void postsIssues()
    {
        QFETCH(QString, stock);
        QFETCH(qint64, quantity);
        QFETCH(Outcome, outcome);
        QFETCH(QString, after);
        QFETCH(int, offered);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (stock != QLatin1String("none"))
            QVERIFY(f.addStock(stock));
        // The same item in a second warehouse. Its 9 pieces must not cover an issue from 总仓, which
        // "no row" would show, and must still read 9.00 afterwards.
        QVERIFY(f.addStock(9, QStringLiteral("吧台")));
        QCOMPARE(postIssue(f.t(), issueOf(f.item, quantity)), outcome);
        QCOMPARE(f.stockRows(), after);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_kcb WHERE ckmc = ? AND kc > 0"), {kWarehouse}).toInt(),
                 offered);
        QCOMPARE(f.stockRows(QStringLiteral("吧台")), QStringLiteral("K0|旧名|OLD|~|~|~|~|~|9.00|1|吧台"));
        if (outcome == Outcome::Stored) {
            QCOMPARE(f.issueLines(), storedIssue(quantity));
            QCOMPARE(f.messages.count(), 0);
        } else {
            QCOMPARE(f.issueLines(), QString());
            QCOMPARE(f.messages.count(), 1);
            QVERIFY(isRefusal(f.messages.last()));
        }
        QVERIFY(!f.t().inTransaction());
    }

    // A text longer than its column is cut to the column's GBK bytes, never splitting a character.
    void cutsLongTextsToTheirColumns()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The three postings build on one another, so their order matters: 2 received, 1 issued, 1
        // left for the transfer.
        ReceiptLine in = receipt(QStringLiteral("rk"), f.item, 2);
        // Two characters of two bytes each and 16 digits make 20 bytes, so 14 of the 30 sevens are
        // cut.
        in.documentNumber = QStringLiteral("单号") + QString(30, QLatin1Char('7'));
        in.remark = QString(26, QChar(0x5907));  // 备: two bytes each
        // The single byte in front puts the characters out of step with an even limit: a and four
        // 瓶 make 9 bytes, and the fifth would end at byte 11. It is dropped whole, not halved.
        in.unit = QStringLiteral("a") + QString(5, QChar(0x74F6));  // 瓶
        QCOMPARE(postReceipt(f.t(), in), Outcome::Stored);
        QCOMPARE(f.rows(QStringLiteral("SELECT rkdh, bz, dw FROM u_rkb")),
                 QStringLiteral("单号%1|%2|a瓶瓶瓶瓶").arg(QString(16, QLatin1Char('7')), QString(25, QChar(0x5907))));
        // This line names batch K0 while the stock row carries the receipt's number, so Stored
        // also shows that the take does not go by batch.
        IssueLine out = issueOf(f.item, 1);
        out.receiver = QString(11, QChar(0x8D75));  // 赵
        // 20 characters come back as 18, which is 36 bytes; the receiver above goes from 11 to 10,
        // which is 20 bytes.
        out.department = QString(20, QChar(0x90E8));  // 部
        QCOMPARE(postIssue(f.t(), out), Outcome::Stored);
        QCOMPARE(f.rows(QStringLiteral("SELECT shr, shbm FROM u_ckb")),
                 QStringLiteral("%1|%2").arg(QString(10, QChar(0x8D75)), QString(18, QChar(0x90E8))));
        TransferLine moved = transferOf(f.item, "1");  // what the issue left
        // A transfer's remark keeps 18 characters where the receipt's kept 25, so the cut follows
        // the table and not the kind of field.
        moved.remark = QString(19, QChar(0x5907));
        QCOMPARE(postTransfer(f.t(), moved), Outcome::Stored);
        QCOMPARE(f.rows(QStringLiteral("SELECT bz FROM u_ckdbb")), QString(18, QChar(0x5907)));
    }

    // A statement the database refuses ends the posting: "错误" with the database's text, nothing
    // stored; a refused line is not taken for a batch number another PC holds.
    void aRefusedStatementStoresNothing_data()
    {
        QTest::addColumn<QString>("document");  // "receipt" or "issue"
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("stock");
        QTest::newRow("receipt line") << "receipt" << "u_rkb" << "INSERT" << "5";
        // The seeded stock decides which statement runs: without a row the receipt inserts one,
        // with 5 on hand, as in the next row, it updates.
        QTest::newRow("new stock row") << "receipt" << "u_kcb" << "INSERT" << "none";
        QTest::newRow("addition") << "receipt" << "u_kcb" << "UPDATE" << "5";
        QTest::newRow("issue line") << "issue" << "u_ckb" << "INSERT" << "5";
        QTest::newRow("take") << "issue" << "u_kcb" << "UPDATE" << "5";
    }
    void aRefusedStatementStoresNothing()
    {
        QFETCH(QString, document);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, stock);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (stock != QLatin1String("none"))
            QVERIFY(f.addStock(stock));
        const QString before = f.stockRows();
        // Comes after the seeding, because addStock() inserts into u_kcb itself and would be
        // refused as well.
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        const Outcome outcome = document == QLatin1String("receipt") ? postReceipt(f.t(), receipt(QStringLiteral("rk"), f.item, 2))
                                                                     : postIssue(f.t(), issueOf(f.item, 2));
        QCOMPARE(outcome, Outcome::Failed);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.messages.last().icon, msg::Icon::StopSign);
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("refused")), qPrintable(f.messages.last().text));
        QCOMPARE(f.stockRows(), before);
        QCOMPARE(f.batches(), QString());
        QCOMPARE(f.issueLines(), QString());
        QVERIFY(!f.t().inTransaction());
    }

    // A refusal or a failure is shown while the line is still held, and rolled back after.
    void showsBeforeTheRollback_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("refused");  // u_kcb's statement the database refuses, if any
        // -9 against the 5 on hand cannot be covered, nor can the 9 of the issue and the transfer.
        // The 2 of the failing rows can, so there the refused statement alone stops the posting.
        QTest::newRow("receipt correction refused") << "receipt" << qint64(-9) << "";
        QTest::newRow("receipt failed") << "receipt" << qint64(2) << "UPDATE";
        QTest::newRow("issue refused") << "issue" << qint64(9) << "";
        QTest::newRow("issue failed") << "issue" << qint64(2) << "UPDATE";
        QTest::newRow("transfer refused") << "transfer" << qint64(9) << "";
        // The target 吧台 has no stock row yet, so the arriving goods need an INSERT where the
        // receipt and the issue need an UPDATE.
        QTest::newRow("transfer failed") << "transfer" << qint64(2) << "INSERT";
    }
    void showsBeforeTheRollback()
    {
        QFETCH(QString, document);
        QFETCH(qint64, quantity);
        QFETCH(QString, refused);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addStock(5));
        if (!refused.isEmpty())
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("u_kcb"), refused));
        // Declared after f, so it is destroyed before the transaction it refers to. The seeding is
        // already done by then.
        OpenAtEachBox boxes(f.t());
        // QByteArray::number() makes a temporary that lives until the end of the whole expression,
        // so the pointer from constData() stays valid throughout the call.
        const Outcome outcome =
            document == QLatin1String("receipt") ? postReceipt(f.t(), receipt(QStringLiteral("rk"), f.item, quantity))
            : document == QLatin1String("issue") ? postIssue(f.t(), issueOf(f.item, quantity))
                                                 : postTransfer(f.t(), transferOf(f.item, QByteArray::number(quantity).constData()));
        QCOMPARE(outcome, refused.isEmpty() ? Outcome::NotEnough : Outcome::Failed);
        // Exactly one entry, and true: a single box, shown while the transaction was open. An
        // empty list would mean that nothing was shown.
        QCOMPARE(boxes.open(), QList<bool>{true});
        QVERIFY(!f.t().inTransaction());
        // Three results joined into one text, which is empty only when receipts, issues and
        // transfers all are.
        QCOMPARE(f.batches() + f.issueLines() + f.rows(QStringLiteral("SELECT dbdh FROM u_ckdbb")), QString());
        QCOMPARE(f.stockRows(), seededStock("5.00"));
    }

    // A fault at any statement or at the commit: "错误" with the database's text alone, and
    // nothing of the line or the stock stays.
    void aFaultAnywhereLeavesNothing_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<qint64>("quantity");
        // The quantities never lead to a refusal: -4 against 5 leaves 1. Rows with "none" pass
        // through the making of a stock row, those with 5 through the change of one.
        QTest::newRow("first receipt") << "receipt" << "none" << qint64(4);
        QTest::newRow("second receipt") << "receipt" << "5" << qint64(4);
        QTest::newRow("receipt correction") << "receipt" << "5" << qint64(-4);
        QTest::newRow("issue") << "issue" << "5" << qint64(4);
        QTest::newRow("issue given back") << "issue" << "none" << qint64(-4);
    }
    void aFaultAnywhereLeavesNothing()
    {
        QFETCH(QString, document);
        QFETCH(QString, stock);
        QFETCH(qint64, quantity);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (stock != QLatin1String("none"))
            QVERIFY(f.addStock(stock));
        // With 001 taken, the receipt must end at 002. A failed run that left its line behind
        // would hold 002 itself and push the final number on to 003.
        QVERIFY(f.addBatch(QStringLiteral("K240305001")));
        Outcome outcome = Outcome::Stored;
        const auto action = [&] {
            // Each run starts without messages, so the count of 1 checked below belongs to that
            // run alone.
            f.messages.clear();
            outcome = document == QLatin1String("receipt") ? postReceipt(f.t(), receipt(QStringLiteral("rk"), f.item, quantity))
                                                           : postIssue(f.t(), issueOf(f.item, quantity));
        };
        const faults::Result swept = faults::sweep(f.t(), action, [&](const QString &where) {
            const bool shown = outcome == Outcome::Failed && f.messages.count() == 1
                               && f.messages.last().title == QStringLiteral("错误")
                               && f.messages.last().text == Transaction::kInjectedFault;
            // Names the messages shown at the failing place, which would otherwise be lost when
            // the next run clears them.
            if (!shown)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
            return shown && !f.t().inTransaction();
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // The check above accepts nothing but Failed, so Stored can only come from a last run that
        // met no fault. The failures before it must not have spoiled it.
        QCOMPARE(outcome, Outcome::Stored);
        QCOMPARE(f.messages.count(), 0);
        if (document == QLatin1String("receipt"))
            QCOMPARE(f.batches(), QStringLiteral("K240305001 / K240305002"));
        else
            QCOMPARE(f.issueLines(), storedIssue(quantity));
    }
};

// Runs without a GUI application, which is enough because the message boxes go to handlers.
QTEST_GUILESS_MAIN(StockPostingTest)
#include "tst_stock_entry_posting.moc"
