/*
 * Drives the register window and its entry dialog through their controls against a test database,
 * then checks the list, the table's rows, the message boxes and the print jobs. A test builds a
 * Fixture, stores deposits through luggage::store or the dialog, calls open() and then clicks.
 * Answers to questions and the script for the dialog are set before the click that brings them up.
 * The clock is fixed at kNow, which is the time the collection question shows. CollectedAtQuestion
 * steps in as message handler to change a deposit between the question and the window's update.
 */
#include "app/all_windows.h"
#include "frontdesk/left_luggage/entry_form.h"
#include "frontdesk/left_luggage/luggage_data.h"
#include "frontdesk/left_luggage/luggage_layouts.h"
#include "platform/dw_store.h"
#include "frontdesk/left_luggage/names.h"
#include "frontdesk/left_luggage/w_trans_check_print.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "recording_printer.h"
#include "refused_updates.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

// The left-luggage register as the operator uses it: the list under its filter, a deposit
// chosen by a click and kept through filter changes, collection, deletion and purge with their
// questions, and a new deposit through the entry dialog, whose voucher prints after the commit
// for the number the insert gave.
using driver::child;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kHotel = QStringLiteral("东方宾馆");
const QString kName = QStringLiteral("赵一");

// The deposit numbers the print jobs were named after, in order.
QList<qint64> printedNumbers(const RecordingPrinter &printer)
{
    QList<qint64> numbers;
    // Takes what follows the first space of the job's name: a name such as "x 12" gives 12. Text
    // that is no number gives 0.
    for (const RecordingPrinter::Job &job : printer.jobs())
        numbers << job.job.documentName.section(QLatin1Char(' '), 1).toLongLong();
    return numbers;
}

// What one test works with, built anew in each so that no rows, messages or print jobs are shared
// between tests.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    QPointer<SheetWindow> window;

    Fixture()
    {
        // The reset comes before the hotel name is set below, so that it can't undo it.
        resetGlobals();
        driver::closeWorkWindows();
        registerAllWindows();
        tavrinel().hotel_name = kHotel;
    }
    ~Fixture()
    {
        // The members are destroyed after this body, so the windows close while the database,
        // recorder and printer still exist.
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    qint64 store(const QString &name, const QString &articles = QStringLiteral("行李箱"))
    {
        // The room is fixed at 101; a store that fails gives 0 in place of a number.
        const luggage::Outcome outcome = luggage::store(t(), {name, QStringLiteral("101"), articles});
        return outcome.done ? outcome.number : 0;
    }
    bool collect(qint64 number, const QString &name) { return luggage::collect(t(), number, name).done; }

    void open()
    {
        window = windows::openByName(QString::fromLatin1(names::w_trans_check));
        driver::settle();
    }
    // Dereferences the window, so open() must have run.
    dw::DataWindow *list() const { return child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    QList<qint64> listed() const
    {
        QList<qint64> numbers;
        for (int row = 1; row <= list()->rowCount(); ++row)
            numbers << list()->store().itemLong(row, QStringLiteral("寄存编号"));
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    void clickRow(qint64 number)
    {
        // The deposit must be listed at this moment, since the signal below carries a row of the
        // list. On a miss QVERIFY marks the test failed but returns from this helper only; the
        // calling test goes on.
        const int row = list()->store().find(dw::where(QStringLiteral("寄存编号"), dw::Op::Eq, number));
        QVERIFY(row > 0);
        emit list()->clicked(row, QStringLiteral("寄存者姓名"));
    }
    void click(const char *name) { driver::click(*window, QString::fromLatin1(name)); }
    qint64 count(const QString &where = QStringLiteral("1 = 1")) const
    {
        // The condition is joined on as SQL text, so callers write their own quotes; the default
        // counts the whole table.
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 物品寄存表 WHERE ") + where).toLongLong();
    }

    // The next entry dialog: types the fields, leaves or clears 打印寄存单, presses 确认, and
    // tells whether the dialog was closing and what its fields held afterwards.
    struct Entry {
        QString name;
        QString room;
        QString articles;
        bool print = true;
    };
    struct EntryAfter {
        bool closing = false;
        QString name;
        QString articles;
    };
    void enter(const Entry &entry, EntryAfter *after = nullptr)
    {
        // The script has to be in place before cb_3 opens the dialog. It holds a copy of the entry
        // but a bare pointer to the result, which must therefore live until the script has run.
        responses.on(QString::fromLatin1(names::w_trans_check_add), [entry, after](ResponseWindow &dialog) {
            driver::type(child<QLineEdit>(dialog, QStringLiteral("sle_1")), entry.name);
            driver::type(child<QLineEdit>(dialog, QStringLiteral("sle_2")), entry.room);
            driver::type(child<QPlainTextEdit>(dialog, QStringLiteral("mle_1")), entry.articles);
            // A click toggles the box, so this clears it only because the dialog opens with it
            // ticked.
            if (!entry.print)
                driver::click(dialog, QStringLiteral("cbx_1"));
            driver::click(dialog, QStringLiteral("cb_1"));
            if (after) {
                // Read inside the script, while the dialog and its fields still exist.
                after->closing = dialog.closeRequested();
                after->name = child<QLineEdit>(dialog, QStringLiteral("sle_1"))->text();
                after->articles = child<QPlainTextEdit>(dialog, QStringLiteral("mle_1"))->toPlainText();
            }
        });
        click("cb_3");
    }
};

// Passes every box on to the fixture's recorder; while the collection question is shown,
// another PC collects the deposit.
class CollectedAtQuestion final : public msg::Handler {
public:
    // Takes the handler's place for its own lifetime. The destructor hands it back to the
    // fixture's recorder, so this object must end before the fixture does.
    CollectedAtQuestion(Fixture &f, qint64 number) : m_f(f), m_number(number) { msg::setHandler(this); }
    ~CollectedAtQuestion() override { msg::setHandler(&m_f.messages); }
    int show(const msg::Box &box) override
    {
        // The window has already decided to ask, and its update comes after show() returns. The
        // other collection falls in between, on a connection of its own.
        if (box.title == QStringLiteral("确认")) {
            Transaction other(QStringLiteral("other_pc"));
            // Stays false when the connection fails, as luggage::collect is then not called.
            collected = other.connect(m_f.database.connectionSpec()) && luggage::collect(other, m_number, kName).done;
        }
        return m_f.messages.show(box);
    }
    bool collected = false;

private:
    Fixture &m_f;
    qint64 m_number;
};

} // namespace

class TestWTransCheck : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheKeptDeposits()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 kept = f.store(kName);
        const qint64 collected = f.store(QStringLiteral("钱二"));
        QVERIFY(f.collect(collected, QStringLiteral("钱二")));
        f.open();
        QVERIFY(f.window);
        QVERIFY(child<QAbstractButton>(*f.window, QStringLiteral("rb_2"))->isChecked());
        QVERIFY(child<QCheckBox>(*f.window, QStringLiteral("cbx_1"))->isChecked());
        QCOMPARE(f.listed(), QList<qint64>{kept});

        // A number found whatever the state shown; a name with a quote found by its letters.
        driver::type(child<nvo_color_editmask>(*f.window, QStringLiteral("em_1")),
                     QStringLiteral("%1").arg(collected, 4, 10, QLatin1Char('0')));
        // The number was typed with zeros in front, 2 as 0002. The deposit it finds is collected
        // while the list shows the kept ones, so the number overrides the state.
        f.click("cb_1");
        QCOMPARE(f.listed(), QList<qint64>{collected});
        // Stored after the window opened: finding it below means the query reads the table again.
        const qint64 quoted = f.store(QStringLiteral("O'Brien"));
        // Emptied first, because a number in this field would win over the name.
        child<nvo_color_editmask>(*f.window, QStringLiteral("em_1"))->setText(QString());
        // This is a part of O'Brien, not the whole, so the hit needs the search by part of a name.
        driver::type(child<QLineEdit>(*f.window, QStringLiteral("sle_1")), QStringLiteral("'Bri"));
        f.click("cb_1");
        QCOMPARE(f.listed(), QList<qint64>{quoted});
        QCOMPARE(f.messages.count(), 0);
    }

    void theChoiceOutlivesAFilterChange()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 first = f.store(kName);
        const qint64 second = f.store(QStringLiteral("钱二"));
        f.open();
        f.clickRow(first);
        // Shows the collected deposits, of which there are none: the clicked row leaves the list
        // while the choice stays.
        f.click("rb_3");
        QCOMPARE(f.listed(), QList<qint64>{});

        f.messages.answer(1);
        f.click("cb_5");
        QCOMPARE(f.messages.count(), 1);
        const msg::Box question = f.messages.last();
        QCOMPARE(question.title, QStringLiteral("确认"));
        QCOMPARE(question.text, QStringLiteral("是否真的要删除编号：%1，寄存者：赵一所寄存的物品？").arg(first));
        // One row in all and, below, one with the second number: the chosen deposit is gone and
        // its neighbour untouched.
        QCOMPARE(f.count(), 1);
        QCOMPARE(f.count(QStringLiteral("寄存编号 = %1").arg(second)), 1);

        // The choice is spent: a second press asks nothing.
        f.click("cb_5");
        // Collection finds no choice either, so its question stays away as well.
        f.click("cb_4");
        QCOMPARE(f.messages.count(), 1);
    }

    void collectingTwiceIsRefused()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 number = f.store(kName);
        f.open();
        f.clickRow(number);
        f.messages.answer(1);
        f.click("cb_4");
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().text,
                 QStringLiteral("是否立即取出编号：%1，寄存者：赵一\n于2026-05-10 14:30:00所寄存的物品？").arg(number));
        QCOMPARE(f.count(QStringLiteral("已取回 = 1")), 1);
        QCOMPARE(f.listed(), QList<qint64>{});  // gone from 未取

        // Lists deposits of both states, so that the collected one can be clicked again.
        f.click("rb_1");
        f.clickRow(number);
        f.click("cb_4");
        // One box more, not two: the refusal comes in place of the question.
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.messages.last().text, luggage::kMaybeCollected + QLatin1Char('\n'));
        QCOMPARE(f.listed(), QList<qint64>{number});
    }

    // Collected by another PC while the question is shown: the guarded update changes no row,
    // which fails as an update does; the deposit keeps its first collection.
    void collectedMeanwhileFails()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 number = f.store(kName);
        f.open();
        f.clickRow(number);
        f.messages.answer(1);
        {
            // The inner block limits the time this handler is in force. The question still gets
            // the recorder's answer 1, because show() passes it on.
            CollectedAtQuestion meanwhile(f, number);
            f.click("cb_4");
            // Makes sure the other connection did collect, so that the failure below has that
            // cause.
            QVERIFY(meanwhile.collected);
        }
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(f.messages.last().text, QStringLiteral("取回寄存失败！"));
        QCOMPARE(f.count(QStringLiteral("已取回 = 1")), 1);
    }

    void purgeWithNothingCollectedFails()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 number = f.store(kName);
        f.open();
        f.clickRow(number);
        f.messages.answer(1);
        f.click("cb_6");
        // The question and then the failure. The one deposit is still kept, so the purge finds no
        // row to delete, and that counts as failed.
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.boxes().at(0).text,
                 QStringLiteral("您是否真的清除全部已取的寄存历史记录？\n[要清除的数据并非局限当前查询结果！]"));
        QCOMPARE(f.messages.last().text, luggage::kPurgeFailed);
        QCOMPARE(f.count(), 1);
        // The choice stays after a purge.
        f.messages.answer(2);
        // A question comes up, so the click from before the purge still holds; answer 2 declines
        // it and the row stays.
        f.click("cb_5");
        QCOMPARE(f.messages.count(), 3);
        QCOMPARE(f.count(), 1);
    }

    void aNewDepositIsListedAndPrintsItsOwnVoucher()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.open();
        // Two identical deposits: each voucher shows its own deposit.
        for (int i = 0; i < 2; ++i)
            f.enter({QStringLiteral(" 赵一 "), QStringLiteral("101"), QStringLiteral("黑色行李箱 ")});
        QCOMPARE(f.messages.count(), 0);
        // The outer spaces typed into the name and articles are gone from the stored row.
        QCOMPARE(f.count(QStringLiteral("寄存者姓名 = '赵一' AND 寄存物品 = '黑色行李箱' AND 已取回 = 0")), 2);
        const QList<qint64> numbers = f.listed();
        QCOMPARE(numbers.size(), 2);
        // Jobs stand in print order and listed() sorts ascending, so the two agree when the later
        // deposit has the higher number.
        QCOMPARE(printedNumbers(f.printer), numbers);
        // The two deposits were entered alike, so a single row here shows that the voucher is read
        // by number and not by name or articles.
        const auto voucher = luggage::voucher(f.t(), numbers[1], kHotel);
        QCOMPARE(voucher->rowCount(), 1);
        QCOMPARE(voucher->itemString(1, QStringLiteral("寄存者姓名")), kName);
        QCOMPARE(voucher->itemString(1, QStringLiteral("寄存物品")), QStringLiteral("黑色行李箱"));
        QCOMPARE(voucher->text(luggage::kVoucherTitle), kHotel + QStringLiteral("物品寄存单"));

        // Without 打印寄存单 nothing prints.
        f.enter({QStringLiteral("钱二"), QString(), QStringLiteral("伞"), false});
        // Three deposits are listed, but the jobs below are still the two from the loop.
        QCOMPARE(f.listed().size(), 3);
        QCOMPARE(f.printer.jobs().size(), 2);
    }

    // On a PC without a printer the deposit is kept and the missing printer is said.
    void withoutPrinterTheVoucherIsNotPrinted()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.open();
        f.printer.unplug();
        f.enter({QStringLiteral("赵一"), QStringLiteral("101"), QStringLiteral("伞")});
        // The deposit was committed before printing was tried, so a missing printer takes nothing
        // back.
        QCOMPARE(f.listed().size(), 1);
        QVERIFY(f.printer.jobs().isEmpty());
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("没有可用的打印机，无法打印。")});
    }

    void aRefusedEntryKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refuseInsert");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("name of spaces") << QStringLiteral("  ") << false << QStringLiteral("提示")
                                        << luggage::kNameAndArticlesRequired;
        QTest::newRow("insert refused") << kName << true << QStringLiteral("错误") << luggage::kStoreFailed + QStringLiteral("\n");
    }
    void aRefusedEntryKeepsWhatWasTyped()
    {
        QFETCH(QString, name);
        QFETCH(bool, refuseInsert);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Has the database turn down inserts into this table, so the entry passes the field checks
        // and fails at the store.
        if (refuseInsert)
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("物品寄存表"), QStringLiteral("INSERT")));
        f.open();
        Fixture::EntryAfter after;
        f.enter({name, QStringLiteral("101"), QStringLiteral("箱子")}, &after);
        QVERIFY(!after.closing);
        // Compared as typed: a name of two spaces is still two spaces, not trimmed.
        QCOMPARE(after.name, name);
        QCOMPARE(after.articles, QStringLiteral("箱子"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, title);
        // The beginning alone is compared, which leaves room for the database's own text after the
        // line break.
        QVERIFY2(f.messages.last().text.startsWith(text), qPrintable(f.messages.last().text));
        QCOMPARE(f.count(), 0);
        QVERIFY(f.printer.jobs().isEmpty());
    }

    void aVoucherWithoutANumberReadsNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // With a deposit in the table, the empty voucher is due to the number 0 and not to an
        // empty table.
        f.store(kName);
        const auto voucher = luggage::voucher(f.t(), 0, kHotel);
        QCOMPARE(voucher->rowCount(), 0);
        QCOMPARE(voucher->text(luggage::kVoucherTitle), kHotel + QStringLiteral("物品寄存单"));
        // Opened with 0, the print window still sends one job, and its number reads as 0.
        windows::openWithParm(new w_trans_check_print, 0);
        QCOMPARE(printedNumbers(f.printer), QList<qint64>{0});
    }
};

QTEST_MAIN(TestWTransCheck)
#include "tst_w_trans_check.moc"
