#include "app/all_windows.h"
#include "hotel/behaviour.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/controls.h"
#include "platform/keys.h"
#include "platform/money.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "printing/preview/names.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_picbutton.h"
#include "window_driver.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <functional>

// Every registered window's keyboard as the operator meets it, as it opens and on each page of
// its tab controls: no two controls answer one mnemonic, and Tab stops only where a field can
// be seen and used.
namespace {

const QString kTerminal = QStringLiteral("总台1");

// What the windows read: rooms, a type with three prices in use, a terminal on duty.
bool furnish(Transaction &t)
{
    fixtures::Hotel h(t);
    h.type(QStringLiteral("标准间"), {Money::fromYuan(300), Money::fromYuan(280), Money::fromYuan(260)})
        .floor(QStringLiteral("一楼"))
        .room(QStringLiteral("101"))
        .room(QStringLiteral("102"), {.state = room_state::Occupied})
        .setting(2, {.integer = 3});
    const char *const prices[] = {"标准价", "会员价", "团体价"};
    for (int n = 1; n <= 3; ++n)
        h.setting(n + 2, {.text30 = QString::fromUtf8(prices[n - 1])});
    h.shift(kTerminal, {});
    return h.ok();
}

struct Desk {
    Desk()
    {
        resetGlobals();
        tavrinel().hotel_name = QStringLiteral("岚舟国际大酒店");
        tavrinel().dirt = kSettingsSection;
        for (const behaviour::Value &value : behaviour::values())
            f_set_file(kSettingsSection, QString::fromUtf8(value.name), QString::fromUtf8(value.optionsShows));
        session::logIn(QStringLiteral("系统管理员"), QStringLiteral("系统管理员"), QString(), QDateTime());
        session::setTerminal(kTerminal);
        session::setFrontDesk(QStringLiteral("系统管理员"), at(QStringLiteral("2009-06-20 08:00:00")));
    }
    bool ready() { return database.isReady() && session::loadRights(database.sqlca()) && furnish(database.sqlca()); }

    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript responses;
    FakeServerClock server{at(QStringLiteral("2009-06-20 20:00:00"))};
};

QString describe(const QWidget *control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// What a check finds in a window as it shows now.
using Check = std::function<QStringList(QWidget *)>;

// The check on the window as it opened, then on every other page of each tab control.
QStringList onEveryPage(QWidget *shown, const Check &check)
{
    QPointer<QWidget> window = shown;
    window->show();
    driver::settle();
    if (!window)
        return {};
    QStringList problems = check(window);
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const int first = tabs->currentIndex();
        for (int page = 0; page < tabs->count() && window; ++page) {
            if (page == first || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            driver::settle();
            if (!window)
                break;
            for (const QString &problem : check(window)) {
                if (!problems.contains(problem))
                    problems << problem;
            }
        }
    }
    return problems;
}

// Opens the registered window, runs the check on each of its pages and closes it.
QStringList checkWindow(Desk &desk, const QString &name, const Check &check)
{
    dw::DataStore store(dw::Definition(QStringLiteral("d_keys")));
    const QVariant parm = name == QLatin1String(names::w_print_preview) ? QVariant::fromValue<QObject *>(&store) : QVariant();
    QStringList problems;
    desk.responses.on(name, [&](ResponseWindow &response) { problems = onEveryPage(&response, check); });
    bool opened = false;
    QPointer<SheetWindow> sheet = parm.isValid() ? windows::openByNameWithParm(name, parm, &opened)
                                                 : windows::openByName(name, &opened);
    if (!opened)
        return {name + QStringLiteral(" did not open")};
    if (sheet) {
        problems = onEveryPage(sheet, check);
        if (sheet)
            sheet->close();
    }
    driver::settle();
    return problems;
}

// Two controls that one Alt+letter reaches.
QStringList sharedMnemonics(QWidget *window)
{
    QMap<QChar, QStringList> owners;
    for (const keys::Mnemonic &m : keys::mnemonics(window))
        owners[m.key] << QStringLiteral("\"%1\" (%2)").arg(m.text, describe(m.control));
    QStringList problems;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        if (it->size() > 1)
            problems << QStringLiteral("%1: Alt+%2 reaches %3").arg(window->objectName(), it.key(), it->join(QStringLiteral(", ")));
    }
    return problems;
}

// Tab stops the operator cannot see (outside the window, under another control) or cannot use.
QStringList blindStops(QWidget *window)
{
    QStringList problems;
    // A window that works unseen (a card routine) shows nothing to stop at.
    if (window->testAttribute(Qt::WA_DontShowOnScreen))
        return problems;
    for (QWidget *stop : keys::tabStops(window)) {
        // A picture button's push button lies under the face it draws: the face is what shows.
        const QWidget *shows = qobject_cast<uo_picbutton *>(stop->parentWidget()) ? stop->parentWidget() : stop;
        if (shows->visibleRegion().isEmpty())
            problems << QStringLiteral("%1: Tab stops at %2, which cannot be seen").arg(window->objectName(), describe(stop));
        else if (!stop->isEnabled())
            problems << QStringLiteral("%1: Tab stops at %2, which is disabled").arg(window->objectName(), describe(stop));
    }
    return problems;
}

// Fields the operator can type into that show a number as the window opens, but whose text is
// not selected on entry, so that a click and a typed amount run into the number shown. A field
// whose design keeps the cursor is not one.
QStringList numbersKeptOnEntry(QWidget *window)
{
    static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9,]*\\.?[0-9]+\\s*$"));
    QStringList problems;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        QWidget *field = edit;
        if (auto *box = qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            field = box;
        else if (qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;  // a list's edit: what is typed picks an item
        if (edit->isReadOnly() || !field->isEnabled() || !field->isVisibleTo(window) || field->focusPolicy() == Qt::NoFocus)
            continue;
        if (!number.match(edit->displayText()).hasMatch())
            continue;
        if (!ui::selectsOnEntry(field) && !ui::keepsCaretOnEntry(field))
            problems << QStringLiteral("%1: %2 shows \"%3\" and keeps it when entered")
                            .arg(window->objectName(), describe(field), edit->displayText());
    }
    return problems;
}

QString listed(const QStringList &problems)
{
    for (const QString &problem : problems)
        qInfo().noquote() << problem;
    return QStringLiteral("%1 problem(s), listed above").arg(problems.size());
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : windows::registeredNames())
            QTest::newRow(qPrintable(name)) << name;
    }

private:
    // The window of the row: the check finds nothing in it.
    void checkTheFetchedWindow(const Check &check)
    {
        QFETCH(QString, window);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        const QStringList problems = checkWindow(desk, window, check);
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

private slots:
    void noTwoControlsShareAMnemonic_data() { everyWindow_data(); }
    void noTwoControlsShareAMnemonic() { checkTheFetchedWindow(sharedMnemonics); }

    void tabStopsAreSeen_data() { everyWindow_data(); }
    void tabStopsAreSeen() { checkTheFetchedWindow(blindStops); }

    void numbersSelectOnEntry_data() { everyWindow_data(); }
    void numbersSelectOnEntry() { checkTheFetchedWindow(numbersKeptOnEntry); }

    // The mnemonic and Tab as keys: on the rooms page of 添加新客房 Alt+S saves, it does not
    // move to the state; on its types page each price typed after Tab lands in its own field.
    void roomSetUpKeys()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        QStringList prices;
        bool answered = false;
        desk.responses.on(QStringLiteral("w_room_add"), [&](ResponseWindow &w) {
            answered = true;
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            driver::settle();
            auto *number = driver::child<QLineEdit>(w, QStringLiteral("sle_1"));
            number->setFocus();
            driver::type(number, QStringLiteral("103"));
            QVERIFY(driver::choose(driver::child<QComboBox>(w, QStringLiteral("ddlb_1")), QStringLiteral("标准间")));
            QVERIFY(driver::choose(driver::child<QComboBox>(w, QStringLiteral("ddlb_3")), QStringLiteral("一楼")));
            number->setFocus();
            QTest::keyClick(number, Qt::Key_S, Qt::AltModifier);
            driver::settle();
            QTRY_COMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房信息表 WHERE 房间名称 = '103'")).toInt(), 1);

            auto *pages = driver::child<QTabWidget>(w, QStringLiteral("tab_1"));
            pages->setCurrentIndex(1);
            driver::settle();
            auto *name = driver::child<QLineEdit>(w, QStringLiteral("sle_2"));
            name->setFocus();
            name->clear();
            driver::type(name, QStringLiteral("大床房"));
            // The list of types comes between the name and the prices.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lb_1"));
            for (const char *price : {"11", "22", "33"}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                driver::type(QApplication::focusWidget(), QString::fromLatin1(price));
            }
            driver::leave(QApplication::focusWidget());
            for (const char *field : {"em_3", "em_4", "em_5"})
                prices << driver::child<QAbstractSpinBox>(w, QString::fromLatin1(field))->text().trimmed();
        });
        windows::openByName(QStringLiteral("w_room_add"));
        driver::settle();
        QVERIFY(answered);
        QCOMPARE(prices, (QStringList{QStringLiteral("11.00"), QStringLiteral("22.00"), QStringLiteral("33.00")}));
    }
};

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
