/*
 * Drives the correction window end to end on a test database, with both clocks fixed and with
 * message boxes, window responses and printing captured by recorders. Fixture fills the database
 * first and builds the frame last; a test then passes open() a callback that works the controls
 * while the window is up. Answers to message boxes are queued before the click that raises them.
 * What the controls show is checked inside the callback, what was written or printed after open()
 * returns. The data-driven tests share the same starting account, so their expected sums all
 * derive from the Fixture's amounts.
 */
#include "app/all_windows.h"
#include "fault_sweep.h"
#include "finance/shift/names.h"
#include "finance/shift/takings_correction_data.h"
#include "frame_drive.h"
#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "hotel/transfers.h"
#include "hotel/two_person_check.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// "金额修改" of the finance menu (a hidden item, reached through its action): the takings figures
// of this terminal's account before and after the amount typed, both passwords, the kind-3
// journal row and the figure set to the amount typed, the voucher, and a fault at each statement.
using driver::child;
using takings_correction::Figure;

namespace {

// Both fake clocks stand at this time, so the confirmation text can be compared literally and
// exactCents can plant a row with the very time the posting will use.
const QDateTime kNow = at(QStringLiteral("2026-06-01 15:20:00"));
const QDateTime kShiftStart = at(QStringLiteral("2026-06-01 08:00:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");     // on duty, holds the finance right too: never listed
const QString kFinance = QStringLiteral("王财");   // finance, password "wang88"
const QString kFinance2 = QStringLiteral("李财");  // finance, password "中文"
const QString kWindow = QString::fromLatin1(names::w_money_change);

// The terminal's account, built from its journals so that the books balance: carried deposits
// 200 and takings 300 (the last hand-over), deposits 100 and takings `periodTakings` taken in,
// 50 deposits and 100 takings handed up, 30 deposits and 20 takings handed down:
// jyf 200, jyy 300, qyf 100, qyy periodTakings, sjyy 100, xfyy 20.
struct Fixture {
    // The constructor body needs the database, clocks and recorders, so they are plain members,
    // built before it runs and destroyed only after the destructor body has finished.
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    FakePcClock pc{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    // Optional because the frame may be built only once the globals, the windows and the hotel
    // data are in place; the destructor can also drop it ahead of the other members.
    std::optional<frame_drive::Frame> frame;
    // Stays false when any step of the constructor returns early. A constructor cannot report
    // failure to QTest, so the tests check this flag with QVERIFY before they touch the window.
    bool ready = false;

    // The amount becomes qyy, the takings of the period. With the default 500 the takings in hand
    // are 300 + 500 - 100 + 20 = 720, the figure most expectations start from.
    explicit Fixture(Money periodTakings = Money::fromYuan(500))
    {
        // Windows and globals outlive a single test, so both are cleared before the session is set
        // up as well as in the destructor; a test cannot then inherit the operator or terminal of
        // the one before.
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("主管"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kShiftStart);
        if (!database.isReady())
            return;
        registerAllWindows();
        // The accounts are chosen to test the finance list: two usable ones under right 12, one
        // barred, one whose level has 13 but not 12, and the operator on duty, who has right 12
        // and must still be left out.
        fixtures::Hotel h(t());
        h.terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk, .start = kShiftStart})
            .earlierShift(kDesk, {.deposits = Money::fromYuan(200), .takings = Money::fromYuan(300)})
            .level(QStringLiteral("财务"), {12})
            .account(kFinance, {.password = QStringLiteral("wang88")})
            .account(kFinance2, {.password = QStringLiteral("中文")})
            .account(QStringLiteral("赵禁"), {.password = QStringLiteral("zhao99"), .barred = 1})
            // The right the window once asked for instead: 取消入住 (13).
            .level(QStringLiteral("前台"), {1, 13})
            .account(QStringLiteral("钱前"), {.password = QStringLiteral("qian99")})
            .level(QStringLiteral("主管"), {1, 12})
            .account(kClerk, {.password = QStringLiteral("zs1234")})
            // The deposits the terminal and finance hold: 280 + 20.
            .type(QStringLiteral("标准间"))
            .room(QStringLiteral("101"))
            .guest(QStringLiteral("赵一"), {.registered = kShiftStart})
            .stay(QStringLiteral("赵一"), QStringLiteral("101"), {.checkIn = kShiftStart, .occupy = true})
            .deposit(QStringLiteral("赵一"), Money::fromYuan(300), {.room = QStringLiteral("101")});
        // A failed build leaves ready false and the frame unbuilt, so a test stops at its QVERIFY
        // instead of comparing figures from half-filled tables.
        if (!h.ok())
            return;
        {
            // The four movements share one operation and one commit, so the account gets all of
            // them or the setup is given up. The block ends the operation before the frame is
            // built.
            Operation op(t());
            const cash_journal::Party guest{QStringLiteral("26-05-31001"), QStringLiteral("钱二"), {QStringLiteral("102")}};
            // Lies between the shift start at 08:00 and the current time 15:20, so the movements
            // belong to the running shift.
            const QDateTime taken = at(QStringLiteral("2026-06-01 09:00:00"));
            if (!cash_journal::record(op, cash_journal::Movement::takingsIn(guest, periodTakings, taken))
                || !cash_journal::record(op, cash_journal::Movement::depositIn(guest, Money::fromYuan(100), taken))
                || !transfers::handUp(op, {kFinance, taken, Money::fromYuan(50), Money::fromYuan(100), QString()})
                || !transfers::handDown(op, {kFinance, taken, Money::fromYuan(30), Money::fromYuan(20), QString()})
                || !op.commit())
                return;
        }
        frame.emplace();
        ready = frame->frame;
    }
    ~Fixture()
    {
        // The frame goes before the windows are closed and the globals reset, while the database
        // and the recorders still exist for anything its teardown may call.
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        // QFAIL marks the test as failed but returns from this helper only; the caller goes on
        // with its next statement.
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }

    // The menu item "金额修改" chosen, with `play` acting on the window while it is open. The item
    // is built hidden and no switch shows it.
    bool open(const std::function<void(ResponseWindow &)> &play)
    {
        bool played = false;
        // The handler must be registered before the menu item is chosen, because the window is
        // worked while that call is still running.
        responses.on(kWindow, [&](ResponseWindow &w) {
            played = true;
            play(w);
        });
        // Both parts are needed: without played, a window that did not come up would skip every
        // check inside the callback and the test could still pass. The operand order matters too,
        // since played is set during the call on the left.
        return frame_drive::chooseHiddenMenuItem(QStringLiteral("m_金额修改")) && played;
    }

    // The corrections written, as "kind|交班|接班|预付款|营业款|说明".
    QStringList corrections()
    {
        QStringList rows;
        // The kind filter keeps out the rows the Fixture itself causes through the earlier shift,
        // the hand-up and the hand-down, so an empty list means no correction was posted. Ordering
        // by key gives posting order.
        for (const Row &r : t().select(QStringLiteral("SELECT 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明 FROM 交缴接表 "
                                                      "WHERE 交缴方式 = 3 ORDER BY 交缴编号"))) {
            // The two amounts are formatted differently on purpose of the expected strings: a zero
            // deposit reads "0", while takings keep two decimals, as in "0|50.00".
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(r.text(QStringLiteral("交缴方式")), r.text(QStringLiteral("交班人员")), r.text(QStringLiteral("接班人员")),
                             r.money(QStringLiteral("预付款")).toShortText(), r.money(QStringLiteral("营业款")).toPlain(),
                             r.text(QStringLiteral("说明")));
        }
        return rows;
    }
    // The takings columns: "jyy qyy sjyy xfyy".
    QString takings()
    {
        QStringList parts;
        // A column name cannot be a bound value, so it is put into the statement from this fixed
        // list; the terminal is bound. The list order is the order of the numbers in the expected
        // strings.
        for (const char *column : {"jyy", "qyy", "sjyy", "xfyy"})
            parts << Money::fromVariant(database.scalar(QStringLiteral("SELECT %1 FROM u_zbyb WHERE zdh = ?").arg(QLatin1String(column)),
                                                        {kDesk}))
                         .toPlain();
        return parts.join(QLatin1Char(' '));
    }
    QStringList vouchers() const
    {
        QStringList printed;
        for (const RecordingPrinter::Job &job : printer.jobs())
            printed << job.job.documentName;
        return printed;
    }
    // The newest journal key. Once a posting has succeeded this is its row, which is how the tests
    // know the number expected in the voucher's document name.
    qint64 lastId() { return database.scalar(QStringLiteral("SELECT MAX(交缴编号) FROM 交缴接表")).toLongLong(); }
};

// Reads line edits, edit masks and the current choice of a combo box. A control of another type,
// such as a plain text edit, gives an empty string, so comparing with empty proves something only
// for the three types handled.
QString textOf(QWidget &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    return {};
}

// Enters text as a user would: focus, empty, type, leave. Emptying matters because em_1 is already
// filled with the current amount, and leaving matters because the tests read the recalculated
// figures and the refusal message straight after this call.
void typeInto(QWidget &w, const char *name, const QString &text)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    control->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->clear();
    else if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        mask->setText(QString());
    else if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        box->clear();
    driver::type(control, text);
    driver::leave(control);
}

bool enabled(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isEnabled();
}

// Maps a figure to its radio button. The switch has no default, so a compiler that warns about
// unhandled enumerators will point here when one is added; the last return covers values outside
// the enumeration.
const char *buttonOf(Figure figure)
{
    switch (figure) {
    case Figure::CarriedTakings:
        return "rb_1";
    case Figure::PeriodTakings:
        return "rb_2";
    case Figure::HandedUp:
        return "rb_3";
    case Figure::HandedDown:
        return "rb_4";
    }
    return "rb_1";
}

} // namespace

// Lets Figure be a column type for addColumn and QFETCH. The macro specializes a Qt template, so
// it has to stand at global scope with the qualified name, outside the unnamed namespace.
Q_DECLARE_METATYPE(takings_correction::Figure)

class MoneyChangeTest : public QObject {
    Q_OBJECT

private slots:
    // The window as it opens: the operator on duty, the finance operators of right 12 (by name,
    // without the operator on duty, the barred and those of right 13 only), 接手营业款 chosen with
    // the figures of this terminal's account.
    void opens()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // A check that fails inside the callback returns from the lambda only. The test is then
        // marked as failed, but the statements after open() still run.
        QVERIFY(f.open([&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("修改营业款数据"));
            QCOMPARE(textOf(w, "sle_1"), kClerk);
            auto *list = child<QComboBox>(w, QStringLiteral("ddlb_1"));
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            // The seeded operator is not one of the Fixture's accounts but belongs to the list as
            // well. 李财 comes first and is preselected, so a test that types the password of 王财 has
            // to choose him first.
            QCOMPARE(items, (QStringList{kFinance2, kFinance, fixtures::kSeededOperator}));
            QCOMPARE(list->currentText(), kFinance2);
            QVERIFY(child<QAbstractButton>(w, QStringLiteral("rb_1"))->isChecked());
            QCOMPARE(textOf(w, "sle_5"), QStringLiteral("300"));
            QCOMPARE(textOf(w, "em_1"), QStringLiteral("300.00"));
            // 300 carried + 500 taken in - 100 handed up + 20 handed down = 720. The totals in
            // sle_9 and sle_10 lie 300 above, and before anything is typed the "after" boxes equal
            // the "before" boxes.
            QCOMPARE(textOf(w, "sle_7"), QStringLiteral("720"));
            QCOMPARE(textOf(w, "sle_8"), QStringLiteral("720"));
            QCOMPARE(textOf(w, "sle_9"), QStringLiteral("1020"));
            QCOMPARE(textOf(w, "sle_10"), QStringLiteral("1020"));
            QVERIFY(enabled(w, "cb_1"));
            driver::click(w, QStringLiteral("cb_2"));
        }));
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.corrections(), QStringList());
    }

    // Per figure: the old amount, the in-hand figures after the amount typed (上缴 the other
    // way round), the refusals, and what the posting writes: the kind-3 row of old − new and the
    // figure set to the amount typed, the others untouched, the voucher of the row, the books
    // balanced.
    void figures_data()
    {
        QTest::addColumn<Figure>("figure");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("takingsAfter");
        QTest::addColumn<QString>("totalAfter");
        QTest::addColumn<QString>("refusal");  // empty: posted
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("takings");  // jyy qyy sjyy xfyy after the posting
        // 250 + 500 - 100 + 20 = 670, and 300 more is 970. The journal row holds old minus new,
        // 300 - 250 = 50.00. In the remark the old amount is short (￥300) and the new one has two
        // decimals (￥250.00).
        QTest::newRow("接手营业款") << Figure::CarriedTakings << "250" << "300" << "670" << "970" << QString()
                               << "3|张三|王财|0|50.00|【系统消息：将接手营业款从￥300修改为￥250.00】备注"
                               << "250.00 500.00 100.00 20.00";
        QTest::newRow("期内营业款") << Figure::PeriodTakings << "300" << "500" << "520" << "820" << QString()
                               << "3|张三|王财|0|200.00|【系统消息：将期内营业款从￥500修改为￥300.00】备注"
                               << "300.00 300.00 100.00 20.00";
        // Money handed up is subtracted, so lowering it raises what is in hand: 300 + 500 - 60 +
        // 20 = 760. The journal row is still old minus new, 100 - 60 = 40.00.
        QTest::newRow("期内上缴款") << Figure::HandedUp << "60" << "100" << "760" << "1060" << QString()
                               << "3|张三|王财|0|40.00|【系统消息：将期内上缴款从￥100修改为￥60.00】备注"
                               << "300.00 500.00 60.00 20.00";
        // Raising a figure makes the journal amount negative: 20 - 1120 = -1100.00. The amount
        // above a thousand also covers the comma in the remark.
        QTest::newRow("期内下放款 raised") << Figure::HandedDown << "1120" << "20" << "1820" << "2120" << QString()
                                      << "3|张三|王财|0|-1100.00|【系统消息：将期内下放款从￥20修改为￥1,120.00】备注"
                                      << "300.00 500.00 100.00 1120.00";
        // A difference of zero is not refused: the row with 0.00 is written and the voucher
        // printed like any other.
        QTest::newRow("unchanged") << Figure::HandedDown << "20" << "20" << "720" << "1020" << QString()
                                   << "3|张三|王财|0|0.00|【系统消息：将期内下放款从￥20修改为￥20.00】备注"
                                   << "300.00 500.00 100.00 20.00";
        // Zero is a valid amount, the lower bound next to the refused -5: 300 + 0 - 100 + 20 = 220
        // in hand.
        QTest::newRow("期内营业款 to 0") << Figure::PeriodTakings << "0" << "500" << "220" << "520" << QString()
                                     << "3|张三|王财|0|500.00|【系统消息：将期内营业款从￥500修改为￥0.00】备注"
                                     << "300.00 0.00 100.00 20.00";
        // 300 + 500 - 900 + 20 = -80. The total is still 220, so it is the negative takings that
        // lead to the refusal.
        QTest::newRow("negative in hand") << Figure::HandedUp << "900" << "100" << "-80" << "220"
                                          << takings_correction::kNegativeResult << QString() << "300.00 500.00 100.00 20.00";
        // The amount is turned down before it is used: the figures stay at 720 and 1020, where
        // calculating with -5 would give 415.
        QTest::newRow("negative amount") << Figure::CarriedTakings << "-5" << "300" << "720" << "1020"
                                         << takings_correction::kNegativeAmount << QString() << "300.00 500.00 100.00 20.00";
    }
    void figures()
    {
        QFETCH(Figure, figure);
        QFETCH(QString, typed);
        QFETCH(QString, old);
        QFETCH(QString, takingsAfter);
        QFETCH(QString, totalAfter);
        QFETCH(QString, refusal);
        QFETCH(QString, record);
        QFETCH(QString, takings);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        bool closed = false;
        QVERIFY(f.open([&](ResponseWindow &w) {
            driver::click(w, QString::fromLatin1(buttonOf(figure)));
            QCOMPARE(textOf(w, "sle_5"), old);
            QCOMPARE(textOf(w, "sle_7"), QStringLiteral("720"));
            QCOMPARE(textOf(w, "sle_9"), QStringLiteral("1020"));
            typeInto(w, "em_1", typed);
            QCOMPARE(textOf(w, "sle_8"), takingsAfter);
            QCOMPARE(textOf(w, "sle_10"), totalAfter);
            if (!refusal.isEmpty()) {
                // The refusal comes on leaving the amount box, before cb_1 is clicked.
                QCOMPARE(f.messages.count(), 1);
                QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
                QCOMPARE(f.messages.last().text, refusal);
                QVERIFY(!enabled(w, "cb_1"));
                // Another figure does not enable the button again.
                driver::click(w, "rb_2");
                QVERIFY(!enabled(w, "cb_1"));
                return;
            }
            QCOMPARE(f.messages.count(), 0);
            // The list opens on 李财, whose password is another one; the journal row is also
            // expected to name 王财.
            QVERIFY(driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_1")), kFinance));
            typeInto(w, "sle_2", QStringLiteral("zs1234"));
            typeInto(w, "sle_3", QStringLiteral("wang88"));
            // Typed with blanks on both sides; the expected remark ends in 备注 without them.
            typeInto(w, "mle_1", QStringLiteral(" 备注 "));
            // One answer for the confirmation and one for the question after success; with 1 to
            // both, the voucher is printed.
            f.messages.answer(1).answer(1);
            driver::click(w, QStringLiteral("cb_1"));
            closed = w.closeRequested();
        }));
        // Checked ahead of the branch, so the refused rows also prove that the account was left as
        // it was.
        QCOMPARE(f.takings(), takings);
        if (!refusal.isEmpty()) {
            QCOMPARE(f.corrections(), QStringList());
            QCOMPARE(f.vouchers(), QStringList());
            return;
        }
        QVERIFY(closed);
        QCOMPARE(f.corrections(), QStringList{record});
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.boxes()[0].title, takings_correction::kConfirmTitle);
        // The question before posting defaults to button 2, No, so a stray Enter writes nothing;
        // the question after success defaults to button 1.
        QCOMPARE(f.messages.boxes()[0].defaultButton, 2);
        QCOMPARE(f.messages.boxes()[1].title, QStringLiteral("成功"));
        QCOMPARE(f.messages.boxes()[1].text, takings_correction::kSuccessQuestion);
        QCOMPARE(f.messages.boxes()[1].defaultButton, 1);
        QCOMPARE(f.vouchers(), QStringList{QStringLiteral("dw_list_payoff %1").arg(f.lastId())});
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // 123.45 corrected to 100.10 posts exactly 23.35; the voucher is the new row's, found by the
    // insert's key, though an earlier row holds the same values at the same time.
    void exactCents()
    {
        Fixture f(Money::fromCents(12345));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QString note = QStringLiteral("【系统消息：将期内营业款从￥123.45修改为￥100.10】");
        // The planted row equals the coming one in time, kind, names, amounts and remark. A search
        // by values would find two rows, so the checks below pass only if the voucher follows the
        // new key.
        f.exec(QStringLiteral("INSERT INTO 交缴接表 (交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明) "
                              "VALUES (?, 3, ?, ?, 0, 23.35, ?)"),
               {kNow, kClerk, kFinance, note});
        const qint64 earlier = f.lastId();
        QVERIFY(f.open([&](ResponseWindow &w) {
            driver::click(w, QStringLiteral("rb_2"));
            QCOMPARE(textOf(w, "sle_5"), QStringLiteral("123.45"));
            typeInto(w, "em_1", QStringLiteral("100.10"));
            QVERIFY(driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_1")), kFinance));
            typeInto(w, "sle_2", QStringLiteral("zs1234"));
            typeInto(w, "sle_3", QStringLiteral("wang88"));
            f.messages.answer(1).answer(1);
            driver::click(w, QStringLiteral("cb_1"));
        }));
        QCOMPARE(f.messages.boxes().value(0).text,
                 QStringLiteral("当班操作员：张三，财务账号：王财，修改时间：2026-06-01 15:20:00\n修改前金额数据：￥123.45元，"
                                "修改后金额数据为：￥100.10元\n修改具体金额为￥23.35元\n以上修改数据如果正确请按\"是\"完成交接，"
                                "如果不正确请按\"否\"取消交接！"));
        QCOMPARE(f.takings(), QStringLiteral("300.00 100.10 100.00 20.00"));
        const qint64 id = f.lastId();
        QVERIFY(id > earlier);
        // Only the first five characters are compared, so further decimals in the column's text
        // form do not matter.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 营业款 FROM 交缴接表 WHERE 交缴编号 = ?"), {id}).toString().left(5),
                 QStringLiteral("23.35"));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 说明 FROM 交缴接表 WHERE 交缴编号 = ?"), {id}).toString(), note);
        QCOMPARE(f.vouchers(), QStringList{QStringLiteral("dw_list_payoff %1").arg(id)});
        // The planted row was inserted without changing the takings figure, so it has to go before
        // journal and account can agree.
        f.exec(QStringLiteral("DELETE FROM 交缴接表 WHERE 交缴编号 = ?"), {earlier});
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // The passwords: the duty operator's first, each refusal emptying its box; a stored password
    // that cannot be read disables the button. No at the question writes nothing either.
    void refused_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("onDutyTyped");
        QTest::addColumn<QString>("financeTyped");
        QTest::addColumn<QString>("shown");  // empty: the question, answered No
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<bool>("enabledAfter");
        const QString setAbc = QStringLiteral("UPDATE 操作员工表 SET 密码 = '%1' WHERE 姓名 = '张三'")
                                   .arg(text::passwordDigest(QStringLiteral("abc")));
        QTest::newRow("wrong on duty") << QString() << "zs9999" << "wang88" << two_person_check::kOnDutyRefused << "sle_2" << true;
        QTest::newRow("both wrong: the first") << QString() << "zs9999" << "wang00" << two_person_check::kOnDutyRefused << "sle_2"
                                              << true;
        // The stored digest is that of the text typed, so the passwords match and the refusal is
        // due to the length alone.
        QTest::newRow("three bytes") << setAbc << "abc" << "wang88" << two_person_check::kOnDutyRefused << "sle_2" << true;
        // The blanks around the duty password do no harm: the check gets past it and refuses the
        // finance password.
        QTest::newRow("wrong finance") << QString() << " zs1234 " << "wang00" << takings_correction::kFinanceRefused << "sle_3"
                                       << true;
        // The account is deleted after the window has filled its list, so 王财 can still be chosen
        // although his password can no longer be read.
        QTest::newRow("finance unreadable") << QStringLiteral("DELETE FROM 操作员工表 WHERE 姓名 = '王财'") << "zs1234" << "wang88"
                                            << two_person_check::kOtherUnreadable << QString() << false;
        QTest::newRow("No at the question") << QString() << "zs1234" << "wang88" << QString() << QString() << true;
    }
    void refused()
    {
        QFETCH(QString, before);
        QFETCH(QString, onDutyTyped);
        QFETCH(QString, financeTyped);
        QFETCH(QString, shown);
        QFETCH(QString, emptied);
        QFETCH(bool, enabledAfter);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open([&](ResponseWindow &w) {
            // Runs with the window already open, so the list and figures come from the data as it
            // was before the change.
            if (!before.isEmpty())
                f.exec(before);
            driver::click(w, QStringLiteral("rb_2"));
            typeInto(w, "em_1", QStringLiteral("300"));
            QVERIFY(driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_1")), kFinance));
            typeInto(w, "sle_2", onDutyTyped);
            typeInto(w, "sle_3", financeTyped);
            // Answers whichever single box appears: No at the confirmation, or simply closing an
            // error. The count of 1 below also shows that two wrong passwords give one message.
            f.messages.answer(2);
            driver::click(w, QStringLiteral("cb_1"));
            QCOMPARE(f.messages.count(), 1);
            if (shown.isEmpty()) {
                QCOMPARE(f.messages.last().title, takings_correction::kConfirmTitle);
            } else {
                QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
                QCOMPARE(f.messages.last().text, shown);
            }
            if (!emptied.isEmpty())
                QCOMPARE(textOf(w, qPrintable(emptied)), QString());
            QCOMPARE(enabled(w, "cb_1"), enabledAfter);
            QVERIFY(!w.closeRequested());
        }));
        QCOMPARE(f.corrections(), QStringList());
        QCOMPARE(f.takings(), QStringLiteral("300.00 500.00 100.00 20.00"));
    }

    // The two passwords guard the posting, not the right of the operator logged in: without
    // right 12 the correction posts all the same. Without a finance operator the button does
    // nothing.
    void withoutRightOrFinance_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("posted");
        QTest::newRow("no right 12: posted") << QStringLiteral("UPDATE 权限等级表 SET 权限位12 = 0 WHERE 等级名称 = '主管'") << true;
        // Bars everyone but the operator on duty, who is not listed for himself, so the list ends
        // up empty.
        QTest::newRow("no finance operator") << QStringLiteral("UPDATE 操作员工表 SET 禁止登录 = 1 WHERE 姓名 <> '张三'") << false;
    }
    void withoutRightOrFinance()
    {
        QFETCH(QString, change);
        QFETCH(bool, posted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.exec(change);
        // The rights were changed in the table, so the session reads them again; otherwise the
        // operator would keep the old ones and the first row would prove nothing.
        QVERIFY(session::loadRights(f.t()));
        bool closed = false;
        QVERIFY(f.open([&](ResponseWindow &w) {
            if (posted)
                QVERIFY(driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_1")), kFinance));
            // No radio button is clicked, so the amount goes to the preselected rb_1: jyy drops
            // from 300 to 100 in the expected figures.
            typeInto(w, "em_1", QStringLiteral("100"));
            typeInto(w, "sle_2", QStringLiteral("zs1234"));
            typeInto(w, "sle_3", QStringLiteral("wang88"));
            // The 2 declines the question after success; the posting stands and the window closes
            // all the same.
            f.messages.answer(1).answer(2);
            driver::click(w, QStringLiteral("cb_1"));
            closed = w.closeRequested();
        }));
        QCOMPARE(closed, posted);
        if (!posted) {
            QCOMPARE(f.messages.texts(), QStringList());
            QCOMPARE(f.corrections(), QStringList());
            QCOMPARE(f.takings(), QStringLiteral("300.00 500.00 100.00 20.00"));
            return;
        }
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.boxes()[0].title, takings_correction::kConfirmTitle);
        QCOMPARE(f.messages.boxes()[1].text, takings_correction::kSuccessQuestion);
        QCOMPARE(f.corrections().size(), 1);
        QCOMPARE(f.takings(), QStringLiteral("100.00 500.00 100.00 20.00"));
    }

    // A fault at each statement of the posting: rolled back, the failure shown, nothing printed,
    // the window closed; the clean run posts once.
    void faultAtEachStatement()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Declared outside the action because the check passed to the sweep reads them after each
        // run.
        qsizetype printed = 0;
        bool closed = false;
        // Run again for every fault, so it resets its own state: messages are cleared, closed goes
        // back to false, and the print count is noted because the printer keeps the jobs of
        // earlier runs.
        const auto action = [&] {
            f.messages.clear();
            printed = f.printer.jobs().size();
            closed = false;
            f.open([&](ResponseWindow &w) {
                driver::click(w, QStringLiteral("rb_2"));
                typeInto(w, "em_1", QStringLiteral("300"));
                typeInto(w, "sle_2", QStringLiteral("zs1234"));
                // The password of 李财, who is preselected; no choice from the list is needed here.
                typeInto(w, "sle_3", QStringLiteral("中文"));
                f.messages.answer(1).answer(1);
                driver::click(w, QStringLiteral("cb_1"));
                closed = w.closeRequested();
            });
        };
        const faults::Result swept = faults::sweep(f.t(), action, [&](const QString &where) {
            // Two boxes are expected: the confirmation, then the error in place of the success
            // question. The text is compared by its beginning, which leaves room for details after
            // it.
            const bool shown = f.messages.count() == 2 && f.messages.last().title == QStringLiteral("错误")
                               && f.messages.last().text.startsWith(transfers::kCorrectionFailed);
            if (!shown)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
            return shown && f.printer.jobs().size() == printed && closed;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // Guards against a sweep that met hardly any statements and so proved nothing; a posting
        // writes at least the journal row and the account figure.
        QVERIFY(swept.statements >= 2);
        // One row after all the runs: had a failed run left its insert behind, there would be
        // more.
        QCOMPARE(f.corrections().size(), 1);
        QCOMPARE(f.takings(), QStringLiteral("300.00 300.00 100.00 20.00"));
        QCOMPARE(f.vouchers(), QStringList{QStringLiteral("dw_list_payoff %1").arg(f.lastId())});
        REQUIRE_BOOKS_BALANCE(f.t());
    }
};

QTEST_MAIN(MoneyChangeTest)
#include "tst_w_money_change.moc"
