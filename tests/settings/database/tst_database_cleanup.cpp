/*
 * Drives the business data clean-up window through its menu item against a test database holding
 * one row in each of six tables. Each test seeds and commits those rows, opens the window on
 * November 2026, ticks boxes, sets the answer to the question and clicks the button. The outcome
 * is read from the recorded messages, the row counts or snapshots, and whether the window still
 * exists. Box, table and count share one index from 0 to 5, so cleanup::targets() and the window's
 * cbx must keep the same order.
 */
#include "app/all_windows.h"
#include "fault_sweep.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "settings/database/cleanup_data.h"
#include "settings/database/names.h"
#include "settings/database/w_datawh.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QPointer>
#include <QTest>
#include <optional>

// 营业数据清理: the finished rows of the ticked kinds whose date lies in the span are deleted in
// one transaction; Yes at the question keeps the deletes, No gives every row back.
namespace {

const QString kMenuItem = QStringLiteral("m_营业数据清理");
const QString kQuestion = QStringLiteral("数据清理已经完成！\n是否确认完成执行?");
const QString kCancelled = QStringLiteral("数据清理操作已取消!");
// Only the start of the failure message; the database's own text follows it, so it is compared
// with startsWith.
const QString kFailed = QStringLiteral("数据清理出现如下错误：\n");
const QDate kFirst(2026, 11, 1);
const QDate kLast(2026, 11, 30);
const QDateTime kToday(QDate(2026, 12, 21), QTime(9, 0));

// Where a row's date lies against the default span (00:00 of the first day to 23:59 of the last).
enum class Stamp { StartOfFirstDay, LastMinute, HalfPastLastMinute, None };

QDateTime stampTime(Stamp stamp)
{
    switch (stamp) {
    case Stamp::StartOfFirstDay: return QDateTime(kFirst, QTime(0, 0));
    case Stamp::LastMinute: return QDateTime(kLast, QTime(23, 59));
    // Thirty seconds past the span's end of 23:59:00, so this row is kept although it falls on the
    // last day.
    case Stamp::HalfPastLastMinute: return QDateTime(kLast, QTime(23, 59, 30));
    case Stamp::None: break;
    }
    // 11 November at noon lies inside the span, so a row whose date was not nulled afterwards
    // would be deleted and the NULL cases would fail.
    return QDateTime(kFirst.addDays(10), QTime(12, 0));  // set null after it is written
}

} // namespace

// QTest calls init() and cleanup() around every data row, so no case sees rows or settings left by
// another. The members are optional so that they can be built and destroyed in a chosen order.
class DatabaseCleanupTest : public QObject {
    Q_OBJECT
private:
    std::optional<TemporarySettings> settings;
    std::optional<FakeServerClock> server;
    std::optional<FakePcClock> pc;
    std::optional<TestDatabase> database;
    std::optional<MessageRecorder> messages;
    std::optional<frame_drive::Frame> frame;

    // Valid only while `database` is set, that is between init() and cleanup().
    Transaction &t() { return database->sqlca(); }

    // One row in each of the six tables, dated `stamp`, finished (settled, left, collected) or not.
    void oneRowEach(Stamp stamp, bool finished)
    {
        const QDateTime when = stampTime(stamp);
        // The guest, the past stay, the signed bill and the luggage carry this state; the sundry
        // and point-of-sale rows have none, so `finished` does not change them.
        const int flag = finished ? 1 : 0;
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .guest(QStringLiteral("赵一"), {.left = finished ? 1 : 0, .leftAt = when})
            .pastStay(QStringLiteral("赵一"), QStringLiteral("101"), {.checkOut = when, .settled = flag})
            .creditUnit(QStringLiteral("大华公司"))
            .signBill(QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(80),
                      {.unit = QStringLiteral("大华公司"), .settled = flag, .paidAt = when})
            .sundry(QStringLiteral("洗衣"), Money::fromYuan(20), {.room = QStringLiteral("101"), .when = when});
        // A failed check returns from this helper only: the test is marked as failed, but its
        // caller goes on.
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // The point-of-sale line and the left luggage, which the builder does not make.
        QVERIFY2(t().execute(QStringLiteral("INSERT INTO u_xfsyb (rq) VALUES (?)"), {when}), qPrintable(t().sqlerrtext));
        QVERIFY2(t().execute(QStringLiteral("INSERT INTO 物品寄存表 (已取回, 取回时间) VALUES (?, ?)"), {flag, when}),
                 qPrintable(t().sqlerrtext));
        if (stamp == Stamp::None) {
            // Table and column names cannot be bound as parameters, so they are put into the text
            // from the targets.
            for (const cleanup::Target &target : cleanup::targets())
                QVERIFY(t().execute(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(target.table, target.dateColumn)));
        }
        // Committed so that a rollback by the window undoes its own deletes and not these rows.
        QVERIFY(t().commit());
    }

    // The rows of each of the six tables, in the boxes' order.
    QList<int> counts()
    {
        QList<int> rows;
        for (const cleanup::Target &target : cleanup::targets())
            rows << database->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + target.table).toInt();
        return rows;
    }

    QPointer<w_datawh> open()
    {
        // The QPointer turns null when the window is destroyed, which is how the tests tell a
        // closed window from an open one.
        QPointer<w_datawh> w = frame_drive::fromMenu<w_datawh>(kMenuItem, names::w_datawh);
        if (w) {
            // Only the day matters here: a row at 00:00 of the first day is still expected to go,
            // although noon is set.
            w->uo_1->of_setdatetime(QDateTime(kFirst, QTime(12, 0)));
            w->uo_2->of_setdatetime(QDateTime(kLast, QTime(12, 0)));
        }
        return w;
    }

private slots:
    void init()
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        settings.emplace();
        server.emplace(kToday);
        pc.emplace(kToday);
        database.emplace();
        // If init() ends here, the recorder and the frame stay empty; cleanup() still works, since
        // resetting an empty optional does nothing.
        REQUIRE_DATABASE(*database);
        messages.emplace();
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), kToday);
        registerAllWindows();
        frame.emplace(QList<int>{5});
    }
    void cleanup()
    {
        // The frame and the work windows go before the database, so none of them outlives the
        // connection.
        frame.reset();
        driver::closeWorkWindows();
        messages.reset();
        database.reset();
        pc.reset();
        server.reset();
        settings.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
    }

    // The window as it opens: the default times, nothing ticked, the boxes' captions.
    void opensWithTheDefaults()
    {
        QPointer<w_datawh> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("营业数据清理"));
        // open() sets the two dates but not this field, so it still shows its default.
        QCOMPARE(w->em_2->text(), QStringLiteral("23:59"));
        QStringList captions;
        for (QCheckBox *box : w->cbx) {
            QVERIFY(!box->isChecked());
            captions << box->objectName() + QLatin1Char('=') + box->text();
        }
        QCOMPARE(captions, (QStringList{"cbx_1=客房费用", "cbx_2=消费收银", "cbx_3=挂帐信息", "cbx_4=客人信息",
                                        "cbx_5=杂费详单", "cbx_6=物品寄存"}));
    }

    // One box ticked, Yes at the question: only its table loses the row, when the row's date lies
    // in the span and it is finished (where its table says so).
    void cleansTheTickedKind_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("stamp");
        QTest::addColumn<bool>("deleted");
        const struct {
            Stamp stamp;
            const char *name;
            bool inSpan;
        } stamps[] = {{Stamp::StartOfFirstDay, "00:00", true},
                      {Stamp::LastMinute, "23:59:00", true},
                      {Stamp::HalfPastLastMinute, "23:59:30", false},
                      {Stamp::None, "NULL", false}};
        for (int box = 0; box < 6; ++box) {
            // A kind without a condition has no finished state, so its open rows are deleted too.
            const bool flagged = !cleanup::targets().at(box).condition.isEmpty();
            for (const bool finished : {true, false}) {
                for (const auto &s : stamps) {
                    const QString name = QStringLiteral("%1 %2 %3")
                                             .arg(cleanup::targets().at(box).caption, finished ? "finished" : "open",
                                                  QString::fromLatin1(s.name));
                    // An open row at 23:59:00 gives true && (false || !flagged): deleted for an
                    // unflagged kind, kept for a flagged one. The stamp travels as an int and is
                    // cast back in the test.
                    QTest::newRow(qPrintable(name)) << box << finished << int(s.stamp)
                                                    << (s.inSpan && (finished || !flagged));
                }
            }
        }
    }
    void cleansTheTickedKind()
    {
        QFETCH(int, box);
        QFETCH(bool, finished);
        QFETCH(int, stamp);
        QFETCH(bool, deleted);
        oneRowEach(Stamp(stamp), finished);
        QPointer<w_datawh> w = open();
        QVERIFY(w);
        QVERIFY(driver::click(w->cbx[box]));
        // Set before the click, because the question comes up while the click is being handled.
        messages->answer(1);
        QVERIFY(driver::click(w->cb_1));
        driver::settle();
        QCOMPARE(messages->texts(), QStringList{kQuestion});
        // Button 2 is No, so the default choice gives the rows back.
        QCOMPARE(messages->last().defaultButton, 2);
        // Ticking box 2 on a row that qualifies, for example, expects 1, 1, 0, 1, 1, 1.
        QList<int> expected(6, 1);
        if (deleted)
            expected[box] = 0;
        QCOMPARE(counts(), expected);
        QVERIFY(w);  // stays open for another clean-up
        QVERIFY(!t().inTransaction());
    }

    // A start after the end or no box ticked deletes nothing, the question asked all the same; No
    // at it gives every row back and closes the window.
    void nothingDeleted_data()
    {
        QTest::addColumn<bool>("startAfterEnd");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("answer");
        QTest::newRow("start after end, yes") << true << true << 1;
        QTest::newRow("no box, yes") << false << false << 1;
        QTest::newRow("no box, no") << false << false << 2;
        QTest::newRow("all six, no") << false << true << 2;
    }
    void nothingDeleted()
    {
        QFETCH(bool, startAfterEnd);
        QFETCH(bool, ticked);
        QFETCH(int, answer);
        // Finished and in the span, every row would qualify, so only the dates, the ticks or the
        // answer can be what keeps it.
        oneRowEach(Stamp::LastMinute, true);
        const faults::Snapshot before = faults::Snapshot::take(t());
        QPointer<w_datawh> w = open();
        QVERIFY(w);
        // Must follow open(), which sets the start to 1 November; this moves it to 1 December, a
        // day past the end.
        if (startAfterEnd)
            w->uo_1->of_setdatetime(QDateTime(kLast.addDays(1), QTime(12, 0)));
        for (QCheckBox *box : w->cbx) {
            if (ticked)
                QVERIFY(driver::click(box));
        }
        messages->answer(answer);
        QVERIFY(driver::click(w->cb_1));
        driver::settle();
        QCOMPARE(before.difference(faults::Snapshot::take(t())), QString());
        if (answer == 2) {
            QCOMPARE(messages->texts(), (QStringList{kQuestion, kCancelled}));
            QCOMPARE(messages->last().title, QStringLiteral("完成"));
            QVERIFY(!w);
        } else {
            QCOMPARE(messages->texts(), QStringList{kQuestion});
            QVERIFY(w);
        }
    }

    // A failing delete (or commit) rolls back every delete before it, shows the database's text
    // and asks nothing; the window stays open.
    void failingDeleteChangesNothing()
    {
        // Seeded once for the whole sweep: each failing run has to put the rows back for the next
        // one to delete.
        oneRowEach(Stamp::LastMinute, true);
        QPointer<w_datawh> w = open();
        QVERIFY(w);
        for (QCheckBox *box : w->cbx)
            QVERIFY(driver::click(box));
        const faults::Result swept = faults::sweep(
            t(),
            [&] {
                // Drops the previous run's messages, so the check below sees this run's alone.
                messages->clear();
                // The answer is tied to the question's text because a run whose delete fails never
                // asks it.
                messages->answerTo(kQuestion, 1);
                QVERIFY(driver::click(w->cb_1));
                driver::settle();
            },
            [&](const QString &where) {
                const QStringList texts = messages->texts();
                const bool statementFailed = texts.size() == 1 && texts.first().startsWith(kFailed) &&
                                             texts.first().endsWith(Transaction::kInjectedFault);
                // The commit comes after Yes, so its failure shows two messages, the question
                // first.
                const bool commitFailed = texts.size() == 2 && texts.first() == kQuestion;
                const bool shown = (where == QLatin1String("the commit") ? commitFailed : statementFailed) && w;
                if (!shown)
                    qWarning("%s: %s", qPrintable(where), qPrintable(texts.join(QLatin1String(" / "))));
                return shown;
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // One delete for each ticked box; the commit is not counted.
        QCOMPARE(swept.statements, 6);
        // The sweep ends with a run without a fault, which empties all six tables.
        QCOMPARE(counts(), QList<int>(6, 0));
    }
};

QTEST_MAIN(DatabaseCleanupTest)
#include "tst_database_cleanup.moc"
