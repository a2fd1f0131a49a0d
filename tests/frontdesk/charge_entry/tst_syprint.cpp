/*
 * Drives the receipt window against lines stored in a test database. A test builds a Fixture,
 * stores the roll width and the bill's lines, then calls Fixture::open, whose callback inspects or
 * clicks the window while it is open. Width and lines have to be stored before that call, since
 * the window is judged on what it shows of them. Messages and print jobs outlive the window and
 * are checked afterwards through the Fixture, while callbacks hand their own findings back through
 * captured locals.
 */
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/receipt_layouts.h"
#include "frontdesk/charge_entry/w_syprint.h"
#include "hotel/behaviour.h"
#include "message_recorder.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QTest>

// "消费帐单打印": the stored lines of one bill on the receipt of this PC's roll width, titled
// with the cash point; 打印 prints it on the current printer and closes, 取消 only closes.
namespace {

// The neighbouring bills in storeBillAmongOthers each differ from this number in a single digit. A
// match on part of the number would bring in their lines and break the expected count of three.
const QString kBill = QStringLiteral("2605100010001");
const QString kCashPoint = QStringLiteral("酒吧");
const QString kUnreadable = QStringLiteral("小票打印宽度设置读取出错！");

// Quantity, price and amount are text, so that 0.10 reaches the database as written and not as a
// rounded binary fraction. The discount is a percentage: 3 at 0.10 with 80 gives 0.24.
struct StoredLine {
    QString bill;
    QString item;
    const char *quantity;
    const char *price;
    int discount;
    const char *amount;
    QString time;
};

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;

    // Globals outlive a Fixture, so they are reset on both sides: a data row neither inherits
    // values from the row before it nor leaves its own behind.
    Fixture() { resetGlobals(); }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // xpkd as stored; none leaves it missing.
    static void storeWidth(const std::optional<QString> &width)
    {
        // No value means no write, which is how the missing setting is staged. A failed QVERIFY
        // returns from this helper only; the calling test runs on, already marked as failed.
        if (width)
            QVERIFY(behaviour::write(QStringLiteral("xpkd"), *width));
    }
    // Stores all the lines or none: the first insert that fails rolls the earlier ones back and
    // returns false. An empty list goes straight to the commit, which the bill without lines
    // relies on.
    bool store(const QList<StoredLine> &lines)
    {
        for (const StoredLine &l : lines) {
            // The bound values follow the question marks, not the field order of StoredLine: the
            // amount comes before the discount, and the quantity is last, after the cash point.
            const bool ok = t().execute(
                QStringLiteral("INSERT INTO u_xfsyb (krbh, krxm, fjmc, xmmc, gg, dj, je, zk, syy, rq, dh, jzfs, syd, sl, xfxmid)"
                               " VALUES ('', '', '', ?, '', ?, ?, ?, '王五', ?, ?, '1', ?, ?, 1)"),
                {l.item, QString::fromLatin1(l.price), QString::fromLatin1(l.amount), l.discount, at(l.time), l.bill,
                 kCashPoint, QString::fromLatin1(l.quantity)});
            if (!ok) {
                qWarning("%s", qPrintable(t().sqlerrtext));
                t().rollback();
                return false;
            }
        }
        return t().commit();
    }
    // Three lines of the bill, and lines of other bills around them.
    bool storeBillAmongOthers()
    {
        // Foreign lines stand before and between the bill's own, so neither the first row nor a
        // run of neighbouring rows would give the right answer. The amounts of kBill are 25, 0.10
        // and 0.24.
        return store({{QStringLiteral("2605100010002"), QStringLiteral("可乐"), "1", "5", 100, "5", "2026-05-10 09:00:00"},
                      {kBill, QStringLiteral("啤酒"), "2", "12.50", 100, "25", "2026-05-10 10:15:00"},
                      {QStringLiteral("2605100020001"), QStringLiteral("茶"), "1", "8", 100, "8", "2026-05-10 10:16:00"},
                      {kBill, QStringLiteral("花生"), "1", "0.10", 100, "0.10", "2026-05-10 10:16:30"},
                      {kBill, QStringLiteral("瓜子"), "3", "0.10", 80, "0.24", "2026-05-10 10:17:00"}});
    }

    // Opens the receipt window and runs `look` while it is open; false when it did not open.
    bool open(const QString &cashPoint, const QString &bill, const std::function<void(w_syprint &)> &look)
    {
        // Set only after the cast has succeeded. A failed check inside the handler leaves just the
        // handler, so callers verify the returned flag to learn that their callback was reached.
        bool looked = false;
        responses.on(QString::fromLatin1(names::w_syprint), [&](ResponseWindow &w) {
            auto *receipt = dynamic_cast<w_syprint *>(&w);
            QVERIFY(receipt);
            looked = true;
            look(*receipt);
        });
        windows::open(new w_syprint(cashPoint, bill));
        return looked;
    }
};

// Collects the texts whose name ends in "_t", in the order of the definition, so comparing the
// result checks the sequence of the headings as well as their wording.
QStringList headings(const dw::DataStore &receipt)
{
    QStringList shown;
    for (const dw::Text &t : receipt.definition().texts()) {
        if (t.name.endsWith(QStringLiteral("_t")))
            shown << t.text;
    }
    return shown;
}

// Only the detail band counts here; columns placed in other bands are skipped, and the expected
// lists name just the columns repeated for a line.
QStringList lineColumns(const dw::DataStore &receipt)
{
    QStringList columns;
    for (const dw::Placement &p : receipt.definition().placements()) {
        if (p.band == dw::Band::Detail)
            columns << p.column;
    }
    return columns;
}

QStringList items(const dw::DataStore &receipt)
{
    QStringList names;
    // DataStore rows count from 1 to rowCount() inclusive; with no rows the loop does not run and
    // the list is empty.
    for (int row = 1; row <= receipt.rowCount(); ++row)
        names << receipt.itemString(row, QStringLiteral("xmmc"));
    return names;
}

} // namespace

// QTest keeps test data in QVariant, so the optional needs a metatype before addColumn and QFETCH
// can use it. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

class ReceiptTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { driver::settle(); }

    // The roll width setting chooses the form; a setting that cannot be read is said so and the
    // 78 mm receipt still shows the bill.
    void formByRollWidth_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("rollMm");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("58") << std::optional<QString>(QStringLiteral("58")) << "d_syprint58" << 58 << QStringList();
        QTest::newRow("78") << std::optional<QString>(QStringLiteral("78")) << "d_syprint" << 78 << QStringList();
        // A width that is readable but not 58 falls back to the 78 mm form silently; the error
        // message is expected only where no setting is stored at all.
        QTest::newRow("other text") << std::optional<QString>(QStringLiteral("60")) << "d_syprint" << 78 << QStringList();
        QTest::newRow("empty text") << std::optional<QString>(QString()) << "d_syprint" << 78 << QStringList();
        QTest::newRow("missing") << std::optional<QString>() << "d_syprint" << 78 << QStringList{kUnreadable};
    }
    void formByRollWidth()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, form);
        QFETCH(int, rollMm);
        QFETCH(QStringList, messages);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Fixture::storeWidth(stored);
        QVERIFY(f.storeBillAmongOthers());
        // The narrow form leaves out the unit price, both the heading 单价 and the column dj; the
        // other four columns keep their order.
        const bool narrow = rollMm == 58;
        const QStringList expectedHeadings = narrow ? QStringList{"项目", "数量", "折扣", "金额"}
                                                    : QStringList{"项目", "数量", "单价", "折扣", "金额"};
        const QStringList expectedColumns = narrow ? QStringList{"xmmc", "sl", "zk", "je"}
                                                   : QStringList{"xmmc", "sl", "dj", "zk", "je"};
        const bool opened = f.open(kCashPoint, kBill, [&](w_syprint &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("消费帐单打印"));
            const dw::DataStore &receipt = w.receipt();
            QCOMPARE(receipt.definition().name(), form);
            QCOMPARE(charge_entry::receipts::rollWidthMm(receipt), rollMm);
            QCOMPARE(headings(receipt), expectedHeadings);
            QCOMPARE(lineColumns(receipt), expectedColumns);
            QCOMPARE(receipt.rowCount(), 3);
        });
        QVERIFY(opened);
        // Compared after the window has closed, so a message shown while opening or closing it
        // would be caught too.
        QCOMPARE(f.messages.texts(), messages);
        if (!messages.isEmpty())
            QCOMPARE(f.messages.last().title, QStringLiteral("出错"));
    }

    // The receipt holds the lines of its bill number only, in the order stored, the head shows
    // the first line's time and number, the close the exact sum of the amounts.
    void showsTheBillsLinesAndTotal()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Fixture::storeWidth(QStringLiteral("78"));
        QVERIFY(f.storeBillAmongOthers());
        const bool opened = f.open(kCashPoint, kBill, [](w_syprint &w) {
            const dw::DataStore &receipt = w.receipt();
            QCOMPARE(receipt.text(charge_entry::receipts::kTitle), QStringLiteral("酒吧结帐单"));
            QCOMPARE(items(receipt), (QStringList{"啤酒", "花生", "瓜子"}));
            QCOMPARE(receipt.itemString(1, QStringLiteral("dh")).trimmed(), kBill);
            QCOMPARE(receipt.itemDateTime(1, QStringLiteral("rq")), at(QStringLiteral("2026-05-10 10:15:00")));
            QCOMPARE(receipt.itemMoney(3, QStringLiteral("sl")).toShortText(), QStringLiteral("3"));
            QCOMPARE(receipt.itemLong(3, QStringLiteral("zk")), qint64(80));
            // 25.00 + 0.10 + 0.24 = 25.34, compared in cents so that no rounding can hide a
            // difference.
            QCOMPARE(receipt.evaluate(charge_entry::receipts::kTotal).value<Money>(), Money::fromCents(2534));
        });
        QVERIFY(opened);
        QCOMPARE(f.messages.count(), 0);
    }

    // 打印: one job on the current printer, on paper as wide as the roll and long enough for
    // every line on one page; then the window closes. A bill without lines prints its head and
    // close.
    void printsOnTheRoll_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("58 mm") << "58" << 3;
        QTest::newRow("78 mm") << "78" << 3;
        // Sixty lines must still come out as one page, so a fixed paper length that suits three
        // lines would fail here.
        QTest::newRow("58 mm, a long bill") << "58" << 60;
        QTest::newRow("78 mm, no lines") << "78" << 0;
    }
    void printsOnTheRoll()
    {
        QFETCH(QString, width);
        QFETCH(int, lines);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Fixture::storeWidth(width);
        QList<StoredLine> bill;
        for (int i = 0; i < lines; ++i)
            bill.append({kBill, QStringLiteral("项目%1").arg(i + 1), "1", "2", 100, "2", "2026-05-10 10:15:00"});
        QVERIFY(f.store(bill));
        bool closed = false;
        QVERIFY(f.open(kCashPoint, kBill, [&](w_syprint &w) {
            QCOMPARE(w.receipt().rowCount(), lines);
            driver::click(w, QStringLiteral("cb_1"));
            // Read inside the callback, while the window reference is still valid, and checked
            // after open() has returned.
            closed = w.closeRequested();
        }));
        QVERIFY(closed);
        QCOMPARE(f.messages.count(), 0);
        // Printing may not ask for a printer: the single job has to arrive without any choice
        // having been made.
        QCOMPARE(f.printer.timesChosen(), 0);
        QCOMPARE(f.printer.jobs().size(), 1);
        const RecordingPrinter::Job &job = f.printer.jobs().first();
        // The paper width is a floating-point number of millimetres, so it is rounded before it is
        // compared with the setting.
        QCOMPARE(qRound(job.job.paperMm.width()), width.toInt());
        QCOMPARE(RecordingPrinter::pdfPageCount(job.pdf), 1);
    }

    // 取消 closes without printing.
    void cancelPrintsNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Fixture::storeWidth(QStringLiteral("58"));
        QVERIFY(f.storeBillAmongOthers());
        bool closed = false;
        QVERIFY(f.open(kCashPoint, kBill, [&](w_syprint &w) {
            // The window is opened on a bill that has lines, so an empty job list shows that cb_2
            // skipped printing, not that there was nothing to print.
            driver::click(w, QStringLiteral("cb_2"));
            closed = w.closeRequested();
        }));
        QVERIFY(closed);
        QVERIFY(f.printer.jobs().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(ReceiptTest)
#include "tst_syprint.moc"
