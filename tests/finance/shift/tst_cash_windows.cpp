/*
 * Drives the three cash-transfer windows through a real frame, a test database, a fixed server
 * clock, scripted message answers and a recording printer. Fixture seeds one terminal's account,
 * logs the clerk in and only then creates the frame; a test opens a window through Fixture::open,
 * types with fill and typeInto, and presses cb_1 or cb_2. The outcome is read back as plain text
 * from the messages, from records(), account() and vouchers(), and from whether the window pointer
 * has become null. Answers must be queued before the click that raises the messages.
 * Window-specific titles and texts come from the money_transfer editions, so most tests run the
 * same steps on several windows.
 */
#include "frame_drive.h"
#include "app/all_windows.h"
#include "clipboard_input.h"
#include "fault_sweep.h"
#include "finance/shift/money_transfer.h"
#include "finance/shift/names.h"
#include "hotel/session.h"
#include "hotel/two_person_check.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/text.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "type_sizes.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_qq_header.h"
#include "window_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

// The front-desk cash drop, the hand-up to finance and the hand-down from finance as the
// operator on duty and the finance operator meet them: opened from the frame's menu and outlook
// bar with the rights they ask, the figures read at opening, the limits, the passwords, the
// rows the commit writes and the voucher it prints; and a fault at every statement.
using driver::child;
using money_transfer::Edition;

namespace {

// The fake server clock gives this time, which is why expected records end in 15:20:00 and the
// confirmation texts quote it in full.
const QDateTime kNow = at(QStringLiteral("2026-06-01 15:20:00"));
const QDateTime kShiftStart = at(QStringLiteral("2026-06-01 08:00:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");     // on duty; also a finance operator, never listed
const QString kFinance = QStringLiteral("王财");   // finance, password "wang88"
const QString kFinance2 = QStringLiteral("李财");  // finance, password "中文" (four GBK bytes)
// Two characters, but four bytes in GBK, so it sits exactly on the minimum password length. It
// belongs to the operator the list preselects, so a test that chooses nobody types this one.
const QString kFinancePassword2 = QStringLiteral("中文");

// The menu item (and the outlook button) that opens each window.
struct Entry {
    // Window names are compared as Latin-1, while the menu and outlook names hold Chinese text and
    // have to be read as UTF-8.
    const char *window;
    const char *menuItem;
    // Null for a window without an outlook button; such a window can be opened from the menu only.
    const char *outlook;
};
const Entry kEntries[] = {
    {names::w_money_tkk, "m_前台投款", nullptr},
    {names::w_money_up, "m_上缴营业款", "财务管理-1"},
    {names::w_money_down, "m_下放营业款", "财务管理-2"},
};
// The reference points into the static table, so it stays valid. An unknown name ends the whole
// test program through qFatal, which does not return; that is why nothing is returned after the
// loop.
const Entry &entryOf(const QString &window)
{
    for (const Entry &entry : kEntries) {
        if (window == QLatin1String(entry.window))
            return entry;
    }
    qFatal("no entry for %s", qPrintable(window));
}
// Finds the edition whose window name matches, so that tests can take titles, texts and the
// one-person or two-person layout from the program's own definition. As in entryOf, an unknown
// name aborts the run.
const Edition &editionOf(const QString &window)
{
    for (const Edition *edition : money_transfer::editions()) {
        if (window == QLatin1String(edition->windowName))
            return *edition;
    }
    qFatal("no edition %s", qPrintable(window));
}

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromUtf8(text));
}

// The terminal's account: deposits in hand 200 + 100 + 30 − 50 = 280, takings in hand
// 300 + 500 + 20 − 100 = 720; finance holds 150 of the terminal's deposits.
struct Fixture {
    // Members are constructed in this order and destroyed in reverse: the clock, messages,
    // responses and printer exist before the frame is made and outlive it.
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    // Optional so that it can be created after the session and the rows exist, and destroyed by
    // hand before the globals are reset.
    std::optional<frame_drive::Frame> frame;
    // Stays false when the constructor leaves early, because a constructor cannot stop the test
    // itself. Each test checks it before opening a window.
    bool ready = false;

    Fixture()
    {
        // Windows and globals left by a previous data row are cleared first, since each row builds
        // its own Fixture in the same process.
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("主管"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kShiftStart);
        // The test's REQUIRE_DATABASE deals with this case; nothing below can run without a
        // connection.
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        // Accounts follow the level they belong to. Four of them each miss one condition of the
        // finance operator list: one is barred, one has a level without right 12, one names a
        // level that does not exist, and the clerk holds right 12 but is the operator on duty. The
        // opens test relies on none of them being listed.
        h.terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk,
                           .start = kShiftStart,
                           .carriedDeposits = yuan("200"),
                           .carriedTakings = yuan("300"),
                           .periodDeposits = yuan("100"),
                           .periodTakings = yuan("500"),
                           .upDeposits = yuan("50"),
                           .upTakings = yuan("100"),
                           .downDeposits = yuan("30"),
                           .downTakings = yuan("20")})
            .level(QStringLiteral("财务"), {12})
            .account(kFinance, {.password = QStringLiteral("wang88")})
            .account(kFinance2, {.password = QStringLiteral("中文")})
            .account(QStringLiteral("赵禁"), {.password = QStringLiteral("zhao99"), .barred = 1})
            .level(QStringLiteral("前台"), {1})
            .account(QStringLiteral("钱前"), {.password = QStringLiteral("qian99")})
            .account(QStringLiteral("孙无"), {.password = QStringLiteral("sun999"), .level = QStringLiteral("无此等级")})
            // The operator on duty holds the cashier and the finance rights.
            .level(QStringLiteral("主管"), {1, 12})
            .account(kClerk, {.password = QStringLiteral("zs1234")});
        // Sets the deposits finance holds for this terminal, which become the hand-down's limit of
        // 150 in sle_7.
        exec(QStringLiteral("UPDATE u_zdszb SET zsjyf = 150 WHERE zdh = ?"), {kDesk});
        if (!h.ok())
            return;
        // The frame comes last, when the session, the registered windows and the operator's rights
        // are all in place.
        frame.emplace();
        ready = frame->frame;
    }
    ~Fixture()
    {
        // The frame goes before the remaining windows are closed and before the globals are reset,
        // so it is not alive while they are cleared.
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    // The connection used for seeding and for reading results; the fault sweep is given this same
    // transaction.
    Transaction &t() { return database.sqlca(); }
    // The vouchers printed, as their print jobs are named: "dw_list_payoff <id>".
    QStringList vouchers() const
    {
        QStringList printed;
        for (const RecordingPrinter::Job &job : printer.jobs())
            printed << job.job.documentName;
        return printed;
    }
    // Must match the document name of the print job character for character: id 7 gives
    // "dw_list_payoff 7".
    static QString voucherOf(qint64 id) { return QStringLiteral("dw_list_payoff %1").arg(id); }
    // Commits at once, so that a prepared change is not undone when a window rolls back its own
    // work. A failure marks the test as failed, but QFAIL returns from this function only, not
    // from the calling test.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    Money money(const QString &sql, const QVariantList &binds = {}) const { return Money::fromVariant(scalar(sql, binds)); }

    // The window from its menu item, or from its outlook button.
    QPointer<SheetWindow> open(const QString &window, bool fromOutlook = false)
    {
        const Entry &entry = entryOf(window);
        if (fromOutlook) {
            // The group opens with a click on its header; a second click ends its slide at once.
            for (int click = 0; click < 2; ++click) {
                // The panel is found by its header text on both passes, and events are processed
                // after each click so that the second one meets a group already opening.
                for (uo_qq_panel *panel : frame->frame->uo_look->panels()) {
                    if (panel->header()->of_text() == QStringLiteral("财务管理"))
                        QTest::mouseClick(panel->header(), Qt::LeftButton);
                }
                driver::settle();
            }
            frame_drive::clickOutlookButton(QString::fromUtf8(entry.outlook));
        }
        else
            frame_drive::chooseMenuItem(QString::fromUtf8(entry.menuItem));
        // Null when the window did not open, so callers verify it first. The QPointer also turns
        // null when the window is destroyed, which is how tests recognise that it closed.
        return windows::find<SheetWindow>(window);
    }

    // The transfer records as "kind|交班|接班|预付款|营业款|说明|time".
    QStringList records()
    {
        // Sorting by the record number gives a fixed order when a test writes more than one
        // record.
        QStringList rows;
        t().selectEach(QStringLiteral("SELECT 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明, 交缴时间 FROM 交缴接表 "
                                      "ORDER BY 交缴编号"),
                       {}, [&rows](const QStringList &, QVector<QVariant> &v) {
                           // All seven values go into one arg() call, which replaces the markers
                           // in a single pass; a remark containing "%1" would not be expanded
                           // again. Amounts are in short form, so 100.25 stays "100.25" and 50.00
                           // reads "50". A drop has no receiving operator, which leaves that field
                           // empty: "1|张三||0|450|…".
                           rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                                       .arg(v[0].toString(), v[1].toString(), v[2].toString(),
                                            Money::fromVariant(v[3]).toShortText(), Money::fromVariant(v[4]).toShortText(),
                                            v[5].toString(), v[6].toDateTime().toString(QStringLiteral("HH:mm:ss")));
                       });
        return rows;
    }
    // The handed-up and handed-down columns of the account and the terminal's zsjyf:
    // "sjyf sjyy xfyf xfyy | zsjyf".
    QString account()
    {
        // The seeded state reads "50 100 30 20 | 150". Comparing the whole string also shows that
        // the columns a transfer should leave alone did not move.
        QStringList parts;
        // A column name cannot be a bound value, so it is put into the statement text from this
        // fixed list; the terminal is bound.
        for (const char *column : {"sjyf", "sjyy", "xfyf", "xfyy"})
            parts << money(QStringLiteral("SELECT %1 FROM u_zbyb WHERE zdh = ?").arg(QLatin1String(column)), {kDesk})
                         .toShortText();
        const QVariant zsjyf = scalar(QStringLiteral("SELECT zsjyf FROM u_zdszb WHERE zdh = ?"), {kDesk});
        // Null is spelled out because it differs from zero here: a hand-down of everything held
        // ends at "0", while a refused one must leave a null column null.
        return parts.join(QLatin1Char(' ')) + QStringLiteral(" | ")
               + (zsjyf.isNull() ? QStringLiteral("null") : Money::fromVariant(zsjyf).toShortText());
    }
};

// Reads a control by its object name whatever its kind. Kinds not handled here give an empty
// string, and the multi-line remark is one of them, so mle_1 has to be read through
// QPlainTextEdit.
QString textOf(QWidget &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    // The mask holds its QLineEdit as a child instead of being one, so the cast above does not
    // catch it.
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    return {};
}

QStringList items(QWidget &w, const char *name)
{
    // The combo is used without a null check, so the window must be one of the two-person ones.
    auto *combo = child<QComboBox>(w, QString::fromLatin1(name));
    QStringList all;
    for (int i = 0; i < combo->count(); ++i)
        all << combo->itemText(i);
    return all;
}

// Replaces the content of a field the way an operator would: focus, empty, type, leave. Leaving
// matters because whatever the window does at that point has then happened before the caller reads
// totals or presses a button.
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
    // The result is not checked, so text the field takes only in part, such as the 205 characters
    // in remarkAndCancel, does not stop the caller.
    driver::type(control, text);
    driver::leave(control);
}

// Types the amounts (the drop's one amount is `takings`) and the passwords.
void fill(QWidget &w, const Edition &e, const QString &deposits, const QString &takings, const QString &onDuty,
          const QString &finance = QString())
{
    // em_1 means different things: deposits in the two-person windows, takings in the drop. For
    // the drop, `deposits` and `finance` are ignored, so shared tests may pass them for every
    // window.
    if (e.twoPerson()) {
        typeInto(w, "em_1", deposits);
        typeInto(w, "em_2", takings);
        typeInto(w, "sle_3", finance);
    } else {
        typeInto(w, "em_1", takings);
    }
    typeInto(w, "sle_2", onDuty);
}

// What the operator typed and chose, as "field=text": the finance operator, the passwords, the
// amounts, the total after them and the remark.
QStringList typedState(QWidget &w, const Edition &e)
{
    // Two snapshots compare equal only if nothing was cleared or reset between them, passwords and
    // chosen operator included. Both must be taken with the same edition, since it decides which
    // fields are listed.
    QStringList state;
    QList<const char *> fields{"sle_2", "em_1", "sle_4"};
    if (e.twoPerson())
        fields << "ddlb_1" << "sle_3" << "em_2";
    for (const char *name : fields)
        state << QLatin1String(name) + QLatin1Char('=') + textOf(w, name);
    // The remark is read apart because textOf does not handle a QPlainTextEdit.
    state << QStringLiteral("mle_1=") + child<QPlainTextEdit>(w, QStringLiteral("mle_1"))->toPlainText();
    return state;
}

QString focused(QWidget &w)
{
    // Asks the window for its own focus child, not the application, so the answer does not depend
    // on which window is active.
    return w.focusWidget() ? w.focusWidget()->objectName() : QString();
}

} // namespace

// Qt Test runs each slot once for every row of the slot of the same name ending in _data. Each run
// builds a new Fixture, so no test depends on rows or windows left by another, and the tests can
// be run singly.
class CashWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Each window opens from its menu item (and the outlook bar) with the figures of the
    // terminal's account read once; the drop counts its deposits in hand as the other windows do.
    void opens_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fromOutlook");
        QTest::addColumn<QString>("title");
        // Empty for a window that has no sle_7. Only the hand-down shows a limit, the 150 that
        // Fixture writes to zsjyf.
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("focus");
        QTest::newRow("drop") << QString::fromLatin1(names::w_money_tkk) << false << QStringLiteral("前台投款") << QString()
                              << QStringLiteral("em_1");
        QTest::newRow("up, menu") << QString::fromLatin1(names::w_money_up) << false << QStringLiteral("上缴金额")
                                  << QString() << QStringLiteral("ddlb_1");
        QTest::newRow("up, outlook") << QString::fromLatin1(names::w_money_up) << true << QStringLiteral("上缴金额")
                                     << QString() << QStringLiteral("ddlb_1");
        QTest::newRow("down, menu") << QString::fromLatin1(names::w_money_down) << false << QStringLiteral("下放金额")
                                    << QStringLiteral("150") << QStringLiteral("ddlb_1");
        QTest::newRow("down, outlook") << QString::fromLatin1(names::w_money_down) << true << QStringLiteral("下放金额")
                                       << QStringLiteral("150") << QStringLiteral("ddlb_1");
    }
    void opens()
    {
        QFETCH(QString, window);
        QFETCH(bool, fromOutlook);
        QFETCH(QString, title);
        QFETCH(QString, limit);
        QFETCH(QString, focus);
        Fixture f;
        // This check has to come before f.ready, which is false without a database too; after it,
        // a false f.ready means that seeding or the frame failed. The other tests begin with the
        // same pair.
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(window, fromOutlook);
        QVERIFY(w);
        const Edition &e = editionOf(window);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(textOf(*w, "sle_1"), kClerk);
        QCOMPARE(textOf(*w, "sle_5"), QStringLiteral("280"));
        QCOMPARE(textOf(*w, "sle_6"), QStringLiteral("720"));
        // The total of both figures, 280 + 720.
        QCOMPARE(textOf(*w, "sle_4"), QStringLiteral("1000"));
        // The drop takes whole yuan and so opens with "0"; the other two take two decimal places
        // and open with "0.00".
        QCOMPARE(textOf(*w, "em_1"), e.kind == money_transfer::Kind::Drop ? QStringLiteral("0") : QStringLiteral("0.00"));
        QCOMPARE(focused(*w), focus);
        if (e.twoPerson()) {
            // Right 12, not barred, a level that exists, not the operator on duty.
            QCOMPARE(items(*w, "ddlb_1"), (QStringList{kFinance2, kFinance, fixtures::kSeededOperator}));
            // The first operator listed is preselected. Tests that choose nobody therefore work
            // with kFinance2 and must type that operator's password.
            QCOMPARE(textOf(*w, "ddlb_1"), kFinance2);
            QCOMPARE(textOf(*w, "em_2"), QString());
        }
        // The field must exist exactly when the row names a limit, so a stray sle_7 in the other
        // windows fails as well.
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("sle_7")) != nullptr, !limit.isEmpty());
        if (!limit.isEmpty())
            QCOMPARE(textOf(*w, "sle_7"), limit);
        // Postings made meanwhile do not change what the window shows.
        f.exec(QStringLiteral("UPDATE u_zbyb SET qyy = qyy + 1000"));
        QCOMPARE(textOf(*w, "sle_6"), QStringLiteral("720"));
        QCOMPARE(f.messages.count(), 0);
    }

    // Labels and fields are 9-point Arial, the amounts 10-point bold; the hand-down's buttons are
    // 9-point too, the others' keep their class's 12.
    void editionsInTheirDesignedType_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {names::w_money_up, names::w_money_tkk, names::w_money_down})
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void editionsInTheirDesignedType()
    {
        QFETCH(QString, window);
        // Each entry gives the control, its point size, whether it is bold and, for the amounts,
        // the family.
        const QHash<QString, QList<TypeSize>> designed{
            {QString::fromLatin1(names::w_money_up),
             {{"cb_1", 12, false}, {"cb_2", 12, false}, {"em_1", 10, true, "Arial"}, {"em_2", 10, true, "Arial"},
              {"sle_1", 9, false}, {"ddlb_1", 9, false}}},
            {QString::fromLatin1(names::w_money_tkk),
             {{"cb_1", 12, false}, {"cb_2", 12, false}, {"em_1", 10, true, "Arial"}, {"sle_1", 9, false},
              {"sle_2", 9, false}}},
            {QString::fromLatin1(names::w_money_down),
             {{"cb_1", 9, false}, {"cb_2", 9, false}, {"em_1", 10, true, "Arial"}, {"em_2", 10, true, "Arial"},
              {"sle_1", 9, false}, {"sle_7", 9, false}, {"ddlb_1", 9, false}}},
        };
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(window, false);
        QVERIFY(w);
        // The result describes the controls that do not fit, so a failure prints them. A window
        // missing from the table would get an empty list and nothing would be checked, so a new
        // data row needs an entry there.
        QCOMPARE(wrongTypeSizes(w, designed.value(window)), QString());
    }

    // The amount the window opens with, focused there or entered by a click, is replaced by what
    // is typed; a click after typing puts the cursor where it falls.
    void typedAmountReplacesTheShownOne_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("steps");  // "click", else keys typed
        QTest::addColumn<QString>("shown");
        const QString drop = QString::fromLatin1(names::w_money_tkk);
        const QString up = QString::fromLatin1(names::w_money_up);
        // No click here: the keys go to whatever has the focus, so this row also depends on the
        // drop opening in its amount field.
        QTest::newRow("drop, typed as it opens") << drop << QStringList{QStringLiteral("30")} << QStringLiteral("30");
        QTest::newRow("drop, clicked and typed") << drop << QStringList{QStringLiteral("click"), QStringLiteral("30")}
                                                 << QStringLiteral("30");
        // The second click must only place the cursor. If it selected the amount again, the "0"
        // would replace the "3" and the field would end as "0" instead of "30".
        QTest::newRow("drop, clicked again while typing")
            << drop << QStringList{QStringLiteral("click"), QStringLiteral("3"), QStringLiteral("click"), QStringLiteral("0")}
            << QStringLiteral("30");
        // The hand-up opens with the focus in ddlb_1, so its amount has to be clicked before
        // anything is typed.
        QTest::newRow("up, clicked and typed") << up << QStringList{QStringLiteral("click"), QStringLiteral("30")}
                                               << QStringLiteral("30");
    }
    void typedAmountReplacesTheShownOne()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(window);
        QVERIFY(w);
        auto *amount = child<nvo_color_editmask>(*w, QStringLiteral("em_1"));
        // Mouse clicks must go to the line edit inside the mask, which is also where the text is
        // read.
        QLineEdit *typed = amount->findChild<QLineEdit *>();
        for (const QString &step : std::as_const(steps)) {
            if (step == QLatin1String("click")) {
                // Clicks near the right edge, at mid-height, so that a cursor placed there follows
                // the digits already typed.
                QTest::mouseClick(typed, Qt::LeftButton, Qt::NoModifier, QPoint(typed->width() - 4, typed->height() / 2));
                driver::settle();
            } else {
                // Types into the widget that really has the focus rather than into the amount
                // directly; a click that failed to move the focus would show up in the final text.
                QVERIFY(driver::type(QApplication::focusWidget(), step));
            }
        }
        QCOMPARE(typed->text(), shown);
    }

    // A decimal point typed into the drop's whole-yuan amount is refused at the key, with the
    // digits typed after it, and said; what is saved is the whole yuan typed. A two-place amount
    // takes its point without a word.
    void decimalPointInAnAmount_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("said");
        // Empty when the row ends with the typing check and saves nothing.
        QTest::addColumn<QString>("record");
        const QString drop = QString::fromLatin1(names::w_money_tkk);
        const QString up = QString::fromLatin1(names::w_money_up);
        // One message for the whole entry: in "30.125" the point is reported, and the three digits
        // after it are swallowed without further messages.
        const QStringList refused{text::kWholeYuanOnly};
        QTest::newRow("drop, one place") << drop << QStringLiteral("30.5") << QStringLiteral("30") << refused
                                         << QStringLiteral("1|张三||0|30|前台投款|15:20:00");
        QTest::newRow("drop, three places") << drop << QStringLiteral("30.125") << QStringLiteral("30") << refused
                                            << QStringLiteral("1|张三||0|30|前台投款|15:20:00");
        QTest::newRow("drop, full-width point") << drop << QStringLiteral("30．5") << QStringLiteral("30") << refused
                                                << QStringLiteral("1|张三||0|30|前台投款|15:20:00");
        // The fraction is dropped, not rounded: 700.99 leaves 700, and 700 is what gets saved.
        QTest::newRow("drop, two places") << drop << QStringLiteral("700.99") << QStringLiteral("700") << refused
                                          << QStringLiteral("1|张三||0|700|前台投款|15:20:00");
        QTest::newRow("up, two places") << up << QStringLiteral("30.5") << QStringLiteral("30.5") << QStringList()
                                        << QString();
    }
    void decimalPointInAnAmount()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, said);
        QFETCH(QString, record);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(window);
        QVERIFY(w);
        QLineEdit *amount = child<nvo_color_editmask>(*w, QStringLiteral("em_1"))->findChild<QLineEdit *>();
        // Entering by a click makes the typed text replace the "0" the window opened with.
        QTest::mouseClick(amount, Qt::LeftButton, Qt::NoModifier, QPoint(amount->width() - 4, amount->height() / 2));
        driver::settle();
        QVERIFY(driver::type(QApplication::focusWidget(), typed));
        QCOMPARE(amount->text(), shown);
        QCOMPARE(f.messages.texts(), said);
        if (record.isEmpty())
            return;
        typeInto(*w, "sle_2", QStringLiteral("zs1234"));
        // The messages about the point have been compared by now; clearing them leaves the list to
        // the save.
        f.messages.clear();
        // Answer 1 is Yes to the confirmation and 2 is No to the voucher question, so the transfer
        // is committed without printing.
        f.messages.answer(1).answer(2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.records(), QStringList{record});
    }

    // However a point reaches the drop's whole-yuan amount after "30" is typed (an input method's
    // commit, a paste over the amount), it is refused and said, the amount keeps what it held and
    // the digits typed after a committed point go with it; what is saved is 30. A whole amount
    // pasted is taken without a word. The edit mask takes no drop, whatever it holds.
    void decimalPointByAnyWay_data()
    {
        QTest::addColumn<QStringList>("steps");  // "commit:", "paste:" (over the amount), "drop:", else keys typed
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("said");
        const QStringList refused{text::kWholeYuanOnly};
        // The "5" typed after the committed point must vanish too; otherwise the amount would
        // become 305.
        QTest::newRow("input method's 。") << QStringList{QStringLiteral("commit:。"), QStringLiteral("5")}
                                            << QStringLiteral("30") << refused;
        QTest::newRow("input method's full-width point")
            << QStringList{QStringLiteral("commit:．"), QStringLiteral("5")} << QStringLiteral("30") << refused;
        // Committed text that contains a point is refused as a whole, so its "30" is not added to
        // the 30 already there.
        QTest::newRow("input method's 30.5") << QStringList{QStringLiteral("commit:30.5")} << QStringLiteral("30") << refused;
        QTest::newRow("pasted 30.5") << QStringList{QStringLiteral("paste:30.5")} << QStringLiteral("30") << refused;
        // The paste replaces the selected amount, giving 45. Together with the row above it shows
        // that the point is what gets refused, not pasting.
        QTest::newRow("pasted 45") << QStringList{QStringLiteral("paste:45")} << QStringLiteral("45") << QStringList();
        // A drop is turned away by the field itself before its text matters, so there is no
        // message, unlike the same text pasted.
        QTest::newRow("dropped 30.5") << QStringList{QStringLiteral("drop:30.5")} << QStringLiteral("30") << QStringList();
        QTest::newRow("dropped 45") << QStringList{QStringLiteral("drop:45")} << QStringLiteral("30") << QStringList();
    }
    void decimalPointByAnyWay()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QStringList, said);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(QString::fromLatin1(names::w_money_tkk));
        QVERIFY(w);
        auto *field = child<nvo_color_editmask>(*w, QStringLiteral("em_1"));
        QLineEdit *amount = field->findChild<QLineEdit *>();
        QTest::mouseClick(amount, Qt::LeftButton, Qt::NoModifier, QPoint(amount->width() - 4, amount->height() / 2));
        driver::settle();
        QVERIFY(driver::type(QApplication::focusWidget(), QStringLiteral("30")));
        for (const QString &step : std::as_const(steps)) {
            // Everything after the first colon. A step without a prefix gives an empty string here
            // and is typed from `step` instead.
            const QString text = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("commit:"))) {
                QVERIFY(driver::commitInput(QApplication::focusWidget(), text));
            } else if (step.startsWith(QLatin1String("paste:"))) {
                // Select all first, so that the paste goes over the 30; without it "45" would be
                // added to the digits already there.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QVERIFY(driver::paste(QApplication::focusWidget(), text));
            } else if (step.startsWith(QLatin1String("drop:"))) {
                // Offered to the mask rather than to its inner line edit, and expected to be
                // refused.
                QVERIFY(!driver::drop(field, text));
            } else {
                QVERIFY(driver::type(QApplication::focusWidget(), step));
            }
        }
        QCOMPARE(amount->text(), shown);
        QCOMPARE(f.messages.texts(), said);
        typeInto(*w, "sle_2", QStringLiteral("zs1234"));
        f.messages.clear();
        f.messages.answer(1).answer(2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        // The amount saved must be the amount displayed, so the expected record is built from
        // `shown`.
        QCOMPARE(f.records(), QStringList{QStringLiteral("1|张三||0|%1|前台投款|15:20:00").arg(shown)});
    }

    // The limits against the figures shown, enforced without a message: the focus goes back to
    // the amount and nothing is written; an amount that passes reaches the confirmation.
    void limits_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("deposits");
        QTest::addColumn<QString>("takings");
        QTest::addColumn<bool>("nullZsjyf");
        QTest::addColumn<QString>("refusedAt");  // empty: passes
        const QString drop = QString::fromLatin1(names::w_money_tkk);
        const QString up = QString::fromLatin1(names::w_money_up);
        const QString down = QString::fromLatin1(names::w_money_down);
        // The drop is measured against the total in hand, 280 + 720 = 1000, not against the
        // takings alone.
        QTest::newRow("drop all in hand") << drop << QString() << QStringLiteral("1000") << false << QString();
        QTest::newRow("drop a yuan more") << drop << QString() << QStringLiteral("1001") << false << QStringLiteral("em_1");
        QTest::newRow("drop 0") << drop << QString() << QStringLiteral("0") << false << QStringLiteral("em_1");
        // The hand-up checks each amount against its own figure: deposits up to 280 and takings up
        // to 720. One hundredth more sends the focus to the field that is over.
        QTest::newRow("up deposits in hand") << up << QStringLiteral("280") << QStringLiteral("0") << false << QString();
        QTest::newRow("up deposits +0.01") << up << QStringLiteral("280.01") << QStringLiteral("0") << false
                                           << QStringLiteral("em_1");
        QTest::newRow("up takings in hand") << up << QStringLiteral("0") << QStringLiteral("720") << false << QString();
        QTest::newRow("up takings +0.01") << up << QStringLiteral("0") << QStringLiteral("720.01") << false
                                          << QStringLiteral("em_2");
        QTest::newRow("up both 0") << up << QStringLiteral("0") << QStringLiteral("0") << false << QStringLiteral("em_1");
        // Both negative amounts count as zero, which makes this the same case as "up both 0" and
        // returns the focus to the first amount.
        QTest::newRow("up negative takings are 0") << up << QStringLiteral("-5") << QStringLiteral("-5") << false
                                                   << QStringLiteral("em_1");
        // The hand-down's deposits are limited by the 150 finance holds for the terminal, not by
        // the 280 in hand.
        QTest::newRow("down deposits held") << down << QStringLiteral("150") << QString() << false << QString();
        QTest::newRow("down deposits +0.01") << down << QStringLiteral("150.01") << QString() << false
                                             << QStringLiteral("em_1");
        // Takings handed down have no upper limit, so an amount far above every figure shown still
        // reaches the confirmation.
        QTest::newRow("down takings unlimited") << down << QStringLiteral("0") << QStringLiteral("99999") << false << QString();
        QTest::newRow("down both 0") << down << QStringLiteral("0") << QStringLiteral("0") << false << QStringLiteral("em_1");
        // A null zsjyf counts as nothing held, so even 0.01 of deposits is over the limit, while
        // the next row passes with takings alone.
        QTest::newRow("down null zsjyf holds 0") << down << QStringLiteral("0.01") << QStringLiteral("10") << true
                                                 << QStringLiteral("em_1");
        QTest::newRow("down null zsjyf, takings") << down << QStringLiteral("0") << QStringLiteral("10") << true << QString();
        // The -20 becomes 0 and the 10 of takings is enough for the transfer to pass.
        QTest::newRow("down negative deposits are 0") << down << QStringLiteral("-20") << QStringLiteral("10") << false
                                                      << QString();
    }
    void limits()
    {
        QFETCH(QString, window);
        QFETCH(QString, deposits);
        QFETCH(QString, takings);
        QFETCH(bool, nullZsjyf);
        QFETCH(QString, refusedAt);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Must happen before the window opens, because the limit is read once at opening.
        if (nullZsjyf)
            f.exec(QStringLiteral("UPDATE u_zdszb SET zsjyf = NULL"));
        QPointer<SheetWindow> w = f.open(window);
        QVERIFY(w);
        const Edition &e = editionOf(window);
        // Both passwords are right, the second being that of the preselected operator, so only the
        // amounts can cause a refusal.
        fill(*w, e, deposits, takings, QStringLiteral("zs1234"), kFinancePassword2);
        // The field itself must already hold zero, before the button tests any limit.
        if (deposits.startsWith(QLatin1Char('-')))
            QCOMPARE(Money::parseOrZero(textOf(*w, "em_1")), Money());
        f.messages.answer(2);  // No at the confirmation of an amount that passes
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QVERIFY(w);
        if (refusedAt.isEmpty()) {
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().title, e.confirmTitle);
        } else {
            // The answer queued above goes unused here, because a refused amount raises no message
            // at all.
            QCOMPARE(f.messages.count(), 0);
            QCOMPARE(focused(*w), refusedAt);
        }
        QCOMPARE(f.records(), QStringList());
        // Holds for both outcomes: a refused amount and a No at the confirmation leave the account
        // as seeded.
        QCOMPARE(f.account(), nullZsjyf ? QStringLiteral("50 100 30 20 | null") : QStringLiteral("50 100 30 20 | 150"));
    }

    // The passwords: both stored ones read before either typed one is tested, each typed one
    // trimmed and at least four GBK bytes, an empty stored one never matching; each window's
    // refusal empties its field and puts the focus there; a failed read disables the button.
    void passwords_data()
    {
        QTest::addColumn<QString>("window");
        // Run after opening so that an operator whose row is deleted is still in the list and can
        // be chosen; the row is then missing when the button reads the password.
        QTest::addColumn<QString>("before");  // run after opening
        QTest::addColumn<QString>("finance");
        QTest::addColumn<QString>("onDutyTyped");
        QTest::addColumn<QString>("financeTyped");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("emptied");  // the field emptied and focused; empty: none
        // False only in the rows where an operator's stored password cannot be read. A password
        // that is merely wrong leaves the button usable for another try.
        QTest::addColumn<bool>("enabled");
        const QString drop = QString::fromLatin1(names::w_money_tkk);
        const QString up = QString::fromLatin1(names::w_money_up);
        const QString down = QString::fromLatin1(names::w_money_down);
        // The stored digest is set to match what is typed, so the length of three bytes is the
        // only thing left to refuse it.
        const QString digestAbc = text::passwordDigest(QStringLiteral("abc"));
        const QString setAbc = QStringLiteral("UPDATE 操作员工表 SET 密码 = '%1' WHERE 姓名 = '张三'").arg(digestAbc);
        const QString clearDigest = QStringLiteral("UPDATE 操作员工表 SET 密码 = NULL WHERE 姓名 = '张三'");
        const QString noClerk = QStringLiteral("DELETE FROM 操作员工表 WHERE 姓名 = '张三'");
        const QString noFinance = QStringLiteral("DELETE FROM 操作员工表 WHERE 姓名 = '王财'");
        // Marks rows whose passwords are accepted: the one message expected is then the
        // confirmation instead of an error.
        const QString asked = QStringLiteral("<asked>");
        QTest::newRow("drop wrong") << drop << QString() << QString() << "zs9999" << QString() << two_person_check::kOnDutyRefused
                                    << "sle_2" << true;
        QTest::newRow("drop trimmed") << drop << QString() << QString() << "  zs1234  " << QString() << asked << QString()
                                      << true;
        QTest::newRow("drop three bytes") << drop << setAbc << QString() << "abc" << QString()
                                          << two_person_check::kOnDutyRefused << "sle_2" << true;
        // A null digest and an empty entry must not count as equal, or an operator without a
        // password could confirm a drop by typing nothing.
        QTest::newRow("drop empty digest") << drop << clearDigest << QString() << "" << QString()
                                           << two_person_check::kOnDutyRefused << "sle_2" << true;
        QTest::newRow("drop no operator") << drop << noClerk << QString() << "zs1234" << QString()
                                          << two_person_check::kOnDutyUnreadable << QString() << false;
        QTest::newRow("up wrong finance") << up << QString() << kFinance << "zs1234" << "wang00"
                                          << editionOf(up).secondRefused << "sle_3" << true;
        QTest::newRow("down wrong finance") << down << QString() << kFinance << "zs1234" << "wang00"
                                            << editionOf(down).secondRefused << "sle_3" << true;
        // "zs12" is exactly four bytes long, so it passes the length rule and is refused because
        // it does not match.
        QTest::newRow("up wrong on duty") << up << QString() << kFinance << "zs12" << "wang88"
                                          << two_person_check::kOnDutyRefused << "sle_2" << true;
        // After trimming, two characters remain. They pass because the length is counted in GBK
        // bytes, 2 + 2 = 4; counted in characters they would be too short.
        QTest::newRow("up two Chinese characters") << up << QString() << kFinance2 << "zs1234" << " 中文 " << asked
                                                   << QString() << true;
        // Two things are wrong here, the on-duty password and the missing finance row. The message
        // is about the missing row, which shows that both reads come before either comparison.
        QTest::newRow("up finance gone, both read first") << up << noFinance << kFinance << "wrong1" << "wang88"
                                                          << two_person_check::kOtherUnreadable << QString() << false;
        QTest::newRow("down on duty gone") << down << noClerk << kFinance << "zs1234" << "wang88"
                                           << two_person_check::kOnDutyUnreadable << QString() << false;
    }
    void passwords()
    {
        QFETCH(QString, window);
        QFETCH(QString, before);
        QFETCH(QString, finance);
        QFETCH(QString, onDutyTyped);
        QFETCH(QString, financeTyped);
        QFETCH(QString, shown);
        QFETCH(QString, emptied);
        QFETCH(bool, enabled);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(window);
        QVERIFY(w);
        const Edition &e = editionOf(window);
        if (!before.isEmpty())
            f.exec(before);
        if (!finance.isEmpty())
            QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), finance));
        // Ten is within the limits of all three windows, so the password checks are reached.
        fill(*w, e, QStringLiteral("10"), QStringLiteral("10"), onDutyTyped, financeTyped);
        // One answer serves both outcomes: it is No at the confirmation, or it closes the error
        // box.
        f.messages.answer(2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QVERIFY(w);
        QCOMPARE(f.messages.count(), 1);
        if (shown == QLatin1String("<asked>")) {
            QCOMPARE(f.messages.last().title, e.confirmTitle);
        } else {
            QCOMPARE(f.messages.last().title, money_transfer::kErrorTitle);
            QCOMPARE(f.messages.last().text, shown);
        }
        if (!emptied.isEmpty()) {
            QCOMPARE(textOf(*w, qPrintable(emptied)), QString());
            QCOMPARE(focused(*w), emptied);
        }
        auto *button = child<QWidget>(*w, QStringLiteral("cb_1"));
        QCOMPARE(button->isEnabled(), enabled);
        // Only the two-person windows have a list to change. Choosing someone whose password can
        // be read must not bring the button back after a failed read.
        if (!enabled && e.twoPerson()) {
            // Another finance operator does not enable it again.
            QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), kFinance2));
            QVERIFY(!button->isEnabled());
        }
        QCOMPARE(f.records(), QStringList());
    }

    // A committed transfer: the record, the account and the terminal's deposits held by
    // finance, the confirmation with the total left, the voucher of the new record, the window
    // closed.
    void commits_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("deposits");
        QTest::addColumn<QString>("takings");
        QTest::addColumn<QString>("remark");
        // The total left in sle_4 as soon as the amounts are typed, before the button is pressed.
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("question");
        // 1000 − 450 leaves 550.00. The remark is trimmed and the drop's own text follows it
        // directly, giving 零钱前台投款. Takings handed up go from 100 to 550, and the 150 of deposits
        // held by finance does not change.
        QTest::newRow("drop") << QString::fromLatin1(names::w_money_tkk) << QString() << QStringLiteral("450")
                              << QStringLiteral("  零钱  ") << QStringLiteral("550.00")
                              << QStringLiteral("1|张三||0|450|零钱前台投款|15:20:00")
                              << QStringLiteral("50 550 30 20 | 150")
                              << QStringLiteral("当班操作员：张三，投款时间：2026-06-01 15:20:00\n投款金额：￥450元，"
                                                "此次投款后在手金额为：￥550.00元\n以投款款数据如果正确请按\"是\"完成交接，"
                                                "如果不正确请按\"否\"取消交接！");
        // 100.25 + 50 = 150.25 goes up, leaving 849.75. Deposits handed up become 50 + 100.25 =
        // 150.25, takings 100 + 50 = 150, and finance now holds 150 + 100.25 = 250.25.
        QTest::newRow("up") << QString::fromLatin1(names::w_money_up) << QStringLiteral("100.25") << QStringLiteral("50")
                            << QString() << QStringLiteral("849.75")
                            << QStringLiteral("1|张三|王财|100.25|50||15:20:00")
                            << QStringLiteral("150.25 150 30 20 | 250.25")
                            << QStringLiteral("当班操作员：张三，上缴账号：王财，缴款时间：2026-06-01 15:20:00\n"
                                              "上缴金额：￥150.25元，此次上缴后在手金额为：￥849.75元\n"
                                              "以上缴款数据如果正确请按\"是\"完成交接，如果不正确请按\"否\"取消交接！");
        // A hand-down has kind 2 and adds to the cash in hand: 1000 + 450 = 1450.00. The
        // handed-down columns become 30 + 150 = 180 and 20 + 300 = 320, and the deposits held fall
        // from 150 to 0.
        QTest::newRow("down") << QString::fromLatin1(names::w_money_down) << QStringLiteral("150") << QStringLiteral("300")
                              << QStringLiteral(" 备用金 ") << QStringLiteral("1450.00")
                              << QStringLiteral("2|张三|王财|150|300|备用金|15:20:00")
                              << QStringLiteral("50 100 180 320 | 0")
                              << QStringLiteral("当班操作员：张三，下放账号：王财，下放款时间：2026-06-01 15:20:00\n"
                                                "下放金额：￥450元，此次下放后在手总金额：￥1450.00元\n"
                                                "以上缴款数据如果正确请按\"是\"完成交接，如果不正确请按\"否\"取消交接！");
    }
    void commits()
    {
        QFETCH(QString, window);
        QFETCH(QString, deposits);
        QFETCH(QString, takings);
        QFETCH(QString, remark);
        QFETCH(QString, after);
        QFETCH(QString, record);
        QFETCH(QString, account);
        QFETCH(QString, question);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(window);
        QVERIFY(w);
        const Edition &e = editionOf(window);
        if (e.twoPerson())
            QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), kFinance));
        fill(*w, e, deposits, takings, QStringLiteral("zs1234"), QStringLiteral("wang88"));
        typeInto(*w, "mle_1", remark);
        QCOMPARE(textOf(*w, "sle_4"), after);
        // Yes to the confirmation and Yes to the voucher question.
        f.messages.answer(1).answer(1);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();

        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.boxes()[0].title, e.confirmTitle);
        QCOMPARE(f.messages.boxes()[0].text, question);
        // The default is No before money is moved, so a stray Enter commits nothing. The voucher
        // question, asked after the commit, defaults to Yes.
        QCOMPARE(f.messages.boxes()[0].defaultButton, 2);
        QCOMPARE(f.messages.boxes()[1].title, money_transfer::kSuccessTitle);
        QCOMPARE(f.messages.boxes()[1].text, e.successQuestion);
        QCOMPARE(f.messages.boxes()[1].defaultButton, 1);
        QCOMPARE(f.records(), QStringList{record});
        QCOMPARE(f.account(), account);
        // The comparison above has shown that there is exactly one record, so the highest number
        // is its number.
        const qint64 id = f.scalar(QStringLiteral("SELECT MAX(交缴编号) FROM 交缴接表")).toLongLong();
        QCOMPARE(f.vouchers(), QStringList{Fixture::voucherOf(id)});
        // Checked after settle(), which lets the closing finish; the pointer turns null once the
        // window has been destroyed.
        QVERIFY(!w);
    }

    // Two drops of the same amount in the same second: each voucher is its own record's.
    void equalRecordsKeepTheirVouchers()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // The clock stands still and the amounts are equal, so the two records differ only in
        // their number. A voucher looked up by time and amount could not tell them apart. Both
        // drops fit: 1000, then 900 in hand.
        for (int drop = 0; drop < 2; ++drop) {
            QPointer<SheetWindow> w = f.open(QString::fromLatin1(names::w_money_tkk));
            QVERIFY(w);
            fill(*w, money_transfer::drop(), QString(), QStringLiteral("100"), QStringLiteral("zs1234"));
            f.messages.answer(1).answer(1);
            QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
            driver::settle();
        }
        const QList<qint64> ids = [&f] {
            QList<qint64> all;
            f.t().selectEach(QStringLiteral("SELECT 交缴编号 FROM 交缴接表 ORDER BY 交缴编号"), {},
                             [&all](const QStringList &, QVector<QVariant> &v) { all << v[0].toLongLong(); });
            return all;
        }();
        QCOMPARE(ids.size(), 2);
        // Compares order as well as content: the first print job must carry the first record's
        // number.
        QCOMPARE(f.vouchers(), (QStringList{Fixture::voucherOf(ids[0]), Fixture::voucherOf(ids[1])}));
        // Keeps only the messages that contain the word for error and expects none to be left.
        QCOMPARE(f.messages.texts().filter(QStringLiteral("错误")), QStringList());
    }

    // A terminal without its account row shows zeros, so only the hand-down's takings get past
    // the limits, and then its account update, finding no row, fails and rolls back, the window
    // left open as typed; a terminal without its terminal row hands takings down and gets no
    // such row.
    void withoutRows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("deposits");
        QTest::addColumn<QString>("takings");
        // Otherwise either the beginning of the last message's text, for a failure, or its title,
        // for a success.
        QTest::addColumn<QString>("shown");  // empty: refused without a message
        QTest::addColumn<int>("records");
        // With nothing in hand even 1 yuan is over the limit, so the refusal is silent, as in the
        // limits test.
        QTest::newRow("drop, no account") << QString::fromLatin1(names::w_money_tkk) << QStringLiteral("u_zbyb") << QString()
                                          << QStringLiteral("1") << QString() << 0;
        QTest::newRow("up, no account") << QString::fromLatin1(names::w_money_up) << QStringLiteral("u_zbyb")
                                        << QStringLiteral("0") << QStringLiteral("1") << QString() << 0;
        // Takings handed down are not limited, so this gets as far as the commit. Zero records
        // means that the transfer record was undone together with the failed account update.
        QTest::newRow("down, no account") << QString::fromLatin1(names::w_money_down) << QStringLiteral("u_zbyb")
                                          << QStringLiteral("0") << QStringLiteral("10") << money_transfer::down().writeFailed
                                          << 0;
        // A missing terminal row is no failure when no deposits are moved: the transfer is
        // recorded and the window reports success.
        QTest::newRow("down, no terminal") << QString::fromLatin1(names::w_money_down) << QStringLiteral("u_zdszb")
                                           << QStringLiteral("0") << QStringLiteral("10") << money_transfer::kSuccessTitle
                                           << 1;
    }
    void withoutRows()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, deposits);
        QFETCH(QString, takings);
        QFETCH(QString, shown);
        QFETCH(int, records);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Done before opening, so that the figures are read without the row. The table name comes
        // from the data rows above.
        f.exec(QStringLiteral("DELETE FROM %1").arg(table));
        QPointer<SheetWindow> w = f.open(window);
        QVERIFY(w);
        const Edition &e = editionOf(window);
        if (table == QLatin1String("u_zbyb")) {
            QCOMPARE(textOf(*w, "sle_5"), QStringLiteral("0"));
            QCOMPARE(textOf(*w, "sle_6"), QStringLiteral("0"));
        }
        fill(*w, e, deposits, takings, QStringLiteral("zs1234"), kFinancePassword2);
        // Taken before the click, so that it can be compared with what a failed commit leaves in
        // the fields.
        const QStringList typed = typedState(*w, e);
        // Yes to the confirmation; the second answer closes the failure box or says No to the
        // voucher, whichever comes.
        f.messages.answer(1).answer(2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        if (shown.isEmpty()) {
            QCOMPARE(f.messages.count(), 0);
            QVERIFY(w);
        } else {
            QCOMPARE(f.messages.count(), 2);
            // A failure text may go on after the fixed beginning, so only its start is compared; a
            // success is recognised by its title.
            QVERIFY(f.messages.last().text.startsWith(shown) || f.messages.last().title == shown);
            const bool committed = shown == money_transfer::kSuccessTitle;
            // The window closes exactly when the transfer was committed.
            QCOMPARE(bool(w), !committed);
            if (!committed)
                QCOMPARE(typedState(*w, e), typed);
        }
        QCOMPARE(f.records().size(), records);
        // The update must not turn into an insert: the table is still empty after the successful
        // hand-down.
        if (table == QLatin1String("u_zdszb"))
            QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zdszb")).toInt(), 0);
    }

    // With nobody else holding the finance right the list is empty and the button does nothing.
    void noFinanceOperator_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("up") << QString::fromLatin1(names::w_money_up);
        QTest::newRow("down") << QString::fromLatin1(names::w_money_down);
    }
    void noFinanceOperator()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Bars everyone but the clerk. The clerk holds the finance right too but is on duty and so
        // is not offered, which leaves the list empty.
        f.exec(QStringLiteral("UPDATE 操作员工表 SET 禁止登录 = 1 WHERE 姓名 <> ?"), {kClerk});
        QPointer<SheetWindow> w = f.open(window);
        QVERIFY(w);
        QCOMPARE(items(*w, "ddlb_1"), QStringList());
        // The amounts and the on-duty password are acceptable, so the missing finance operator is
        // the only thing that can stop the button.
        fill(*w, editionOf(window), QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("zs1234"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(f.messages.count(), 0);
        // Unlike a failed password read, an empty list does not disable the button.
        QVERIFY(child<QWidget>(*w, QStringLiteral("cb_1"))->isEnabled());
        QCOMPARE(f.records(), QStringList());
    }

    // The remark takes 200 characters, what its column keeps with the drop's own text; 取消/关闭
    // closes the window and writes nothing.
    void remarkAndCancel()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(QString::fromLatin1(names::w_money_tkk));
        QVERIFY(w);
        // Five characters more than the limit; the first 200 are kept and the rest have no effect.
        typeInto(*w, "mle_1", QString(205, QLatin1Char('x')));
        QCOMPARE(child<QPlainTextEdit>(*w, QStringLiteral("mle_1"))->toPlainText(), QString(200, QLatin1Char('x')));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(f.records(), QStringList());
        // Closing asks nothing, even with a remark already typed.
        QCOMPARE(f.messages.count(), 0);
    }

    // The remark, a box without a byte limit, takes no character GBK cannot hold: letters it
    // lacks and an emoji from the input method are refused with the message and never stored.
    void remarkRefusesWhatGbkCannotHold()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(QString::fromLatin1(names::w_money_tkk));
        QVERIFY(w);
        fill(*w, editionOf(QString::fromLatin1(names::w_money_tkk)), QString(), QStringLiteral("450"), QStringLiteral("zs1234"));
        auto *remark = child<QPlainTextEdit>(*w, QStringLiteral("mle_1"));
        // The two letters in the middle are refused and the characters around them stay, with a
        // single message for the whole text.
        typeInto(*w, "mle_1", QStringLiteral("零ẞϡ钱"));
        QCOMPARE(f.messages.texts(), QStringList{text::kNotEncodable});
        // typeInto ends by leaving the field, so the focus has to be put back before the input
        // method commits.
        remark->setFocus();
        // An emoji outside the basic plane takes two UTF-16 units. Both must be refused, or half
        // of a pair would remain in the remark.
        driver::commitInput(remark, QStringLiteral("\U0001F600"));
        driver::settle();
        QCOMPARE(remark->toPlainText(), QStringLiteral("零钱"));
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().text, text::kNotEncodable);
        // Drops the two refusals already checked, before the answers for the save are queued.
        f.messages.clear();
        f.messages.answer(1).answer(2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.records(), QStringList{QStringLiteral("1|张三||0|450|零钱前台投款|15:20:00")});
    }

    // No at the voucher question: committed, nothing printed, the window closed.
    void noVoucher()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(QString::fromLatin1(names::w_money_up));
        QVERIFY(w);
        fill(*w, money_transfer::up(), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("zs1234"),
             QStringLiteral("中文"));
        // Yes to the transfer, No to the voucher. The transfer is already committed when the
        // second question comes, so No there takes nothing back.
        f.messages.answer(1).answer(2);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.records(), QStringList{QStringLiteral("1|张三|李财|0|100||15:20:00")});
        // Only the takings move, 100 + 100 = 200; zero deposits leave the 150 held by finance as
        // it was.
        QCOMPARE(f.account(), QStringLiteral("50 200 30 20 | 150"));
        QCOMPARE(f.vouchers(), QStringList());
        QVERIFY(!w);
    }

    // Yes at the voucher question on a PC without a printer, in each window: committed, the
    // missing printer said, nothing printed.
    void voucherWithoutPrinter_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("record");
        QTest::newRow("drop") << QString::fromLatin1(names::w_money_tkk) << QStringLiteral("1|张三||0|100|前台投款|15:20:00");
        QTest::newRow("up") << QString::fromLatin1(names::w_money_up) << QStringLiteral("1|张三|李财|0|100||15:20:00");
        QTest::newRow("down") << QString::fromLatin1(names::w_money_down) << QStringLiteral("2|张三|李财|0|100||15:20:00");
    }
    void voucherWithoutPrinter()
    {
        QFETCH(QString, window);
        QFETCH(QString, record);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<SheetWindow> w = f.open(window);
        QVERIFY(w);
        fill(*w, editionOf(window), QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("zs1234"),
             QStringLiteral("中文"));
        // The printer disappears after the window has opened, so only the printing at the end
        // meets its absence.
        f.printer.unplug();
        f.messages.answer(1).answer(1);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.records(), QStringList{record});
        QCOMPARE(f.vouchers(), QStringList());
        // The confirmation, the voucher question and the missing printer. Only the first two need
        // an answer.
        QCOMPARE(f.messages.count(), 3);
        QCOMPARE(f.messages.last().text, QStringLiteral("没有可用的打印机，无法打印。"));
        QVERIFY(!w);
    }

    // A fault at each statement of each transfer: the rollback leaves the database as it was,
    // the window's failure is shown, nothing is printed and the window stays open with what was
    // typed and chosen, from which the clean run then commits and prints.
    void faultAtEachStatement_data()
    {
        QTest::addColumn<QString>("window");
        for (const Entry &entry : kEntries)
            QTest::newRow(entry.window) << QString::fromLatin1(entry.window);
    }
    void faultAtEachStatement()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const Edition &e = editionOf(window);
        QPointer<SheetWindow> w = f.open(window);
        QVERIFY(w);
        // Chooses an operator other than the preselected one, so that a failure that reset the
        // list would show up in typedState.
        if (e.twoPerson())
            QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), kFinance));
        // 100 is within every limit of every window, so each run reaches the statements of the
        // commit.
        fill(*w, e, QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("zs1234"), QStringLiteral("wang88"));
        typeInto(*w, "mle_1", QStringLiteral("零钱"));
        const QStringList typed = typedState(*w, e);
        // The sweep runs this again for each fault. Messages are cleared every time, so the count
        // checked below belongs to one run, and nothing is typed again: each run starts from what
        // the previous failure left in the window.
        const auto action = [&] {
            f.messages.clear();
            // After a committed run the window is gone, and there is nothing left to click.
            if (!w)
                return;
            f.messages.answer(1).answer(1);
            driver::click(*w, QStringLiteral("cb_1"));
            driver::settle();
        };
        const faults::Result swept = faults::sweep(f.t(), action, [&](const QString &where) {
            // Exactly two messages: the confirmation, then this window's own failure text. The
            // voucher question must not appear after a rollback.
            const bool shown = f.messages.count() == 2 && f.messages.last().text.startsWith(e.writeFailed);
            if (!shown)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
            // Has to come before typedState, which reads the window's controls.
            if (!w) {
                qWarning("%s: the window closed", qPrintable(where));
                return false;
            }
            const QStringList kept = typedState(*w, e);
            if (kept != typed)
                qWarning("%s: %s", qPrintable(where), qPrintable(kept.join(QLatin1String(" / "))));
            // The warnings above name the statement and say what differed; this result tells the
            // sweep whether the run was right.
            return shown && f.printer.jobs().isEmpty() && kept == typed;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        // Guards against a sweep that passes because it met hardly any statement to fail.
        QVERIFY(swept.statements >= 2);
        driver::settle();
        QVERIFY(!w);
        // The one record is that of the final clean run; a failed run that had left its record
        // behind would raise the count.
        QCOMPARE(f.records().size(), 1);
        QVERIFY(f.records().first().contains(QStringLiteral("零钱")));
        // There is just one record, so no condition is needed to find the one the voucher must
        // name.
        const qint64 id = f.scalar(QStringLiteral("SELECT 交缴编号 FROM 交缴接表")).toLongLong();
        QCOMPARE(f.vouchers(), QStringList{Fixture::voucherOf(id)});
    }
};

// Creates the QApplication the widgets need and runs the test slots. Because the Q_OBJECT class is
// defined in a .cpp file, the moc output has to be included after it, or the class's meta-object
// code would be missing at link time.
QTEST_MAIN(CashWindowsTest)
#include "tst_cash_windows.moc"
