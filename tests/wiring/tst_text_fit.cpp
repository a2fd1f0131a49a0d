#include "app/all_windows.h"
#include "app/names.h"
#include "app/w_first_password.h"
#include "app/w_login_e.h"
#include "app/w_login_ls.h"
#include "app/w_settime.h"
#include "app/w_ztzdpz.h"
#include "frame_drive.h"
#include "frame_fixture.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_syprint.h"
#include "frontdesk/charge_entry/w_xflr.h"
#include "frontdesk/charge_entry/w_xfxg.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/settlement/names.h"
#include "hotel/behaviour.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_definition.h"
#include "platform/money.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "printing/preview/names.h"
#include "reports/flow/w_jjgg.h"
#include "reports/guests/names.h"
#include "response_script.h"
#include "shell/names.h"
#include "shell/w_main.h"
#include "test_database.h"
#include "test_environment.h"
#include "text_fit.h"
#include "window_driver.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>

// Every window drawn headless with the fonts this machine has (text_fit.h): no text is cut by
// its control, written over another text or hidden under another control, no room picture is
// drawn smaller than its tile, and no hidden button shows. Each page of a tab control counts.
// Set HOTEL_TEXT_FIT_SHOTS to a folder to keep a picture of each window measured.
namespace {

// Makes a window of the start-up (a work window or a response window).
using Make = std::function<QWidget *()>;

const QString kTerminal = QStringLiteral("总台1");

// What the windows read: a terminal on duty with money on hand, and rooms in every state.
bool furnish(Transaction &t)
{
    fixtures::Hotel h(t);
    h.type(QStringLiteral("标准间"), {Money::fromYuan(3000)})
        .type(QStringLiteral("豪华套房"), {Money::fromCents(1288800)})
        .floor(QStringLiteral("一楼"));
    int number = 101;
    for (const int state : {room_state::Vacant, room_state::Occupied, room_state::ToClean, room_state::Held,
                            room_state::OutOfOrder, room_state::PartlyOccupied, room_state::HouseUse})
        h.room(QString::number(number++), {.state = state});
    // All eight room prices in use.
    h.setting(2, {.integer = 8});
    const char *const prices[] = {"标准价", "会员价", "团体价", "钟点价", "包月价", "协议价", "网络价", "长包价"};
    for (int n = 1; n <= 8; ++n)
        h.setting(n + 2, {.text30 = QString::fromUtf8(prices[n - 1])});
    h.shift(kTerminal, {.carriedDeposits = Money::fromYuan(3000),
                        .carriedTakings = Money::fromCents(1234567),
                        .periodDeposits = Money::fromYuan(3000),
                        .periodTakings = Money::fromCents(9876543),
                        .upTakings = Money::fromYuan(1000)});
    return h.ok();
}

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void keepShot(QWidget *window, const QString &page = {})
{
    const QString folder = qEnvironmentVariable("HOTEL_TEXT_FIT_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(window->objectName() + page + QStringLiteral(".png")));
}

// Shows the window (a response window is not shown while a test answers it), lets its layout
// settle and lists what does not fit.
QStringList problemsOf(QWidget *shown)
{
    const QString name = shown->objectName();
    QPointer<QWidget> window = shown;
    window->show();
    settle();
    if (!window)
        return {name + QStringLiteral(" closed as it opened")};
    keepShot(window);
    QStringList problems = text_fit::everyProblem(window);
    // Every page of every tab control, each as it shows when chosen.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const int shownPage = tabs->currentIndex();
        for (int page = 0; page < tabs->count() && window; ++page) {
            if (page == shownPage || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            settle();
            if (!window)
                return problems << name + QStringLiteral(" closed as a page was chosen");
            keepShot(window, QStringLiteral("_%1_%2").arg(tabs->objectName()).arg(page + 1));
            for (const QString &problem : text_fit::everyProblem(window)) {
                if (!problems.contains(problem))
                    problems << problem;
            }
        }
    }
    return problems;
}

// The problems one a line (a long failure message would be cut), and what the failure says.
QString listed(const QStringList &problems)
{
    for (const QString &problem : problems)
        qInfo().noquote() << problem;
    return QStringLiteral("%1 problem(s), listed above").arg(problems.size());
}

// A logged-in system administrator on this PC's terminal, with the furnished hotel.
struct Desk {
    Desk()
    {
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().hotel_name = QStringLiteral("岚舟国际大酒店");
        tavrinel().dirt = kSettingsSection;
        // Every value of the options' first tab stored, as on a PC whose options were saved once,
        // and the toolbar's as the first run writes them.
        for (const behaviour::Value &value : behaviour::values())
            f_set_file(kSettingsSection, QString::fromUtf8(value.name), QString::fromUtf8(value.optionsShows));
        for (const auto &[name, text] : behaviour::toolbar::firstRunValues())
            f_set_file(kSettingsSection, name, text);
        session::logIn(QStringLiteral("系统管理员"), QStringLiteral("系统管理员"), QString(), QDateTime());
        session::setTerminal(kTerminal);
        session::setFrontDesk(QStringLiteral("系统管理员"), at(QStringLiteral("2009-06-20 08:00:00")));
    }
    ~Desk()
    {
        program::setEndHandler(nullptr);
        program::resetEnded();
    }
    bool ready() { return database.isReady() && session::loadRights(database.sqlca()) && furnish(database.sqlca()); }

    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript responses;
    FakeServerClock server{at(QStringLiteral("2009-06-20 20:00:00"))};
};

// Opens a response window and measures it while it is open.
QStringList problemsOfResponse(Desk &desk, const QString &name, const std::function<void()> &open)
{
    QStringList problems;
    bool answered = false;
    desk.responses.on(name, [&](ResponseWindow &window) {
        problems = problemsOf(&window);
        answered = true;
    });
    open();
    if (!answered)
        problems << name + QStringLiteral(" did not open");
    return problems;
}


// The kind of text a grid column holds, by its heading (Chinese or English).
enum class Held { Operator, PersonName, OtherText };

Held heldBy(const QString &heading)
{
    static const QRegularExpression operatorHeading(QStringLiteral(
        "操作员|操作人|结账人|签单人|收银员|经手人|服务员|业务员姓名|制单人|录入人|Operator|Cashier|Clerk"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression personHeading(QStringLiteral("姓名|客人$|联系人|负责人|预定人|Guest name|^Name$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    if (heading.contains(QRegularExpression(QStringLiteral("编号|号码|No\\.|ID"))))
        return Held::OtherText;
    if (heading.contains(operatorHeading))
        return Held::Operator;
    if (heading.contains(personHeading))
        return Held::PersonName;
    return Held::OtherText;
}

// One sample row's value of a column: the longest dates of the lists (a late-evening time, a
// birthday of 1949), amounts with two decimals, negative ones and whole ones, the operator's name
// and a long guest's name; a text column holding amounts gets them as the database gives them.
QVariant sampleCell(const dw::Column &column, const QString &heading, int row)
{
    static const QRegularExpression numberPicture(QStringLiteral("[#0]"));
    switch (column.type) {
    case dw::Type::Date:
        return row == 1 ? QDate(1949, 10, 1) : QDate(2026, 12, 27);
    case dw::Type::DateTime:
        return row == 1 ? QDateTime(QDate(1949, 10, 1), QTime(8, 30, 5)) : QDateTime(QDate(2026, 12, 27), QTime(23, 59, 58));
    case dw::Type::Decimal:
        return QVariant::fromValue(row == 0 ? Money::fromCents(-1234567) : row == 1 ? Money::fromCents(9876543) : Money::fromYuan(5));
    case dw::Type::Long:
        return row == 0 ? 12345 : row == 1 ? -10 : 5;
    case dw::Type::Real:
        return row == 0 ? -12345.67 : row == 1 ? 98765.43 : 5.0;
    case dw::Type::String:
        break;
    }
    if (!column.codes.isEmpty() || column.editStyle == dw::EditStyle::CheckBox)
        return {};
    if (numberPicture.match(column.format).hasMatch())
        return row == 0 ? QStringLiteral("5.0") : row == 1 ? QStringLiteral("-10") : QStringLiteral("12345.67");
    switch (heldBy(heading)) {
    case Held::Operator: return QStringLiteral("系统管理员");
    case Held::PersonName: return QStringLiteral("欧阳晓梅");
    case Held::OtherText: return {};
    }
    return {};
}

// Every list of the window with three sample rows added to what it shows.
void addSampleRows(QWidget *window)
{
    for (dw::DataWindow *list : window->findChildren<dw::DataWindow *>()) {
        if (!list->grid() || list->store().definition().columns().isEmpty())
            continue;
        const dw::Definition &definition = list->store().definition();
        for (int row = 0; row < 3; ++row) {
            QVector<QVariant> values;
            for (const dw::Column &column : definition.columns())
                values << sampleCell(column, column.headingText, row);
            list->store().appendRow(values);
        }
    }
}

// Measures a window as problemsOf does, with sample rows in its lists.
QStringList problemsWithSampleRows(QWidget *shown)
{
    QPointer<QWidget> window = shown;
    window->show();
    settle();
    if (window)
        addSampleRows(window);
    return window ? problemsOf(window) : QStringList{shown->objectName() + QStringLiteral(" closed as it opened")};
}

// Opens a registered window by name as the menu does (the print preview with a list to show)
// and measures it while it is open.
QStringList measureRegistered(Desk &desk, const QString &window, const std::function<QStringList(QWidget *)> &measure)
{
    dw::DataStore store(dw::Definition(QStringLiteral("d_text_fit")));
    // The guest detail is opened with a guest's number, as the guest query opens it.
    const QVariant parm = window == QLatin1String(names::w_print_preview)       ? QVariant::fromValue<QObject *>(&store)
                          : window == QLatin1String(names::w_search_user_info) ? QVariant(QStringLiteral("09-06-19001"))
                                                                               : QVariant();
    QStringList problems;
    bool answered = false;
    desk.responses.on(window, [&](ResponseWindow &response) {
        problems = measure(&response);
        answered = true;
    });
    bool opened = false;
    QPointer<SheetWindow> sheet = parm.isValid() ? windows::openByNameWithParm(window, parm, &opened)
                                                 : windows::openByName(window, &opened);
    if (!opened)
        return {window + QStringLiteral(" did not open")};
    if (sheet) {
        problems = measure(sheet);
        if (sheet)
            sheet->close();
    } else if (!answered) {
        problems << window + QStringLiteral(" opened no window");
    }
    driver::settle();
    return problems;
}

// A guest in room 102 with a stay of two days, a deposit and a note.
bool furnishGuest(Transaction &t)
{
    fixtures::Hotel h(t);
    h.guest(QStringLiteral("林晓梅"), {.number = QStringLiteral("09-06-19001"), .registered = at(QStringLiteral("2009-06-19 10:28:38"))})
        .stay(QStringLiteral("林晓梅"), QStringLiteral("102"),
              {.checkIn = at(QStringLiteral("2009-06-19 10:28:38")), .days = 2, .deposit = Money::fromCents(1288800),
               .note = QStringLiteral("加床一张，早餐两份")})
        .deposit(QStringLiteral("林晓梅"), Money::fromCents(1288800));
    return h.ok();
}

// The room board's hotel: ten rooms or more in every state the counts show, guests in the
// occupied and the partly occupied ones (one by the hour), 12 of the 32 vacant, occupied and
// to-be-cleaned rooms occupied: every count of two digits, and the occupancy rate.
bool furnishBoard(Transaction &t)
{
    const QDateTime yesterday = at(QStringLiteral("2009-06-19 10:28:38"));
    fixtures::Hotel h(t);
    h.type(QStringLiteral("标准间"), {Money::fromYuan(300)}).floor(QStringLiteral("一楼"));
    const std::pair<int, int> states[] = {{room_state::Vacant, 10},     {room_state::Occupied, 12},
                                          {room_state::ToClean, 10},    {room_state::OutOfOrder, 10},
                                          {room_state::HouseUse, 10},   {room_state::PartlyOccupied, 10}};
    int number = 101;
    int guest = 1;
    for (const auto &[state, rooms] : states) {
        for (int n = 0; n < rooms; ++n, ++number) {
            const QString room = QString::number(number);
            h.room(room, {.state = state});
            if (state != room_state::Occupied && state != room_state::PartlyOccupied)
                continue;
            const QString name = QStringLiteral("客人%1").arg(guest);
            h.guest(name, {.number = QStringLiteral("09-06-19%1").arg(guest, 3, 10, QLatin1Char('0')), .registered = yesterday})
                .stay(name, room,
                      {.checkIn = yesterday, .days = 2, .pricing = guest == 1 ? QStringLiteral("0") : QStringLiteral("1"),
                       .beds = state == room_state::PartlyOccupied ? std::optional<int>(1) : std::nullopt});
            ++guest;
        }
    }
    return h.ok();
}

// Texts that are the hotel's data as furnished (they show as typed, in any language).
bool isHotelData(QString text)
{
    for (const char *data : {"岚舟国际大酒店", "标准间", "豪华套房", "一楼", "标准价", "会员价", "团体价", "钟点价", "包月价",
                             "协议价", "网络价", "长包价", "系统管理员", "总台1"})
        text.remove(QString::fromUtf8(data));
    return !text.contains(QRegularExpression(QStringLiteral("[\\x{3400}-\\x{9fff}]")));
}

// The texts an English window keeps in Chinese because its design gives them so ("*": the
// whole window keeps the texts of the window it copies).
bool chineseInItsPart(const QString &window, const QString &control)
{
    static const QHash<QString, QStringList> kept = {
        {QStringLiteral("w_trans_continue2_e"), {QStringLiteral("*")}},
        {QStringLiteral("w_trans_continue_yjf_e"), {QStringLiteral("*")}},
        {QStringLiteral("w_trans_continue_e"), {QStringLiteral("gb_1/st_26")}},  // "元"
        {QStringLiteral("w_trans_leave_e"), {QStringLiteral("st_50")}},          // "元"
        {QStringLiteral("w_trans_stay_e"), {QStringLiteral("st_17")}},           // "元"
        {QStringLiteral("w_trans_pay_e"), {QStringLiteral("dw_1/t_1"), QStringLiteral("st_23")}},
        {QStringLiteral("w_trans_replace22_e"), {QStringLiteral("title")}},
    };
    const QStringList controls = kept.value(window);
    return controls.contains(QStringLiteral("*")) || controls.contains(control);
}

// The sweeps over every registered window run on SQLite only: what a window draws does not
// depend on the database, and a server database made for each of some three hundred windows
// takes minutes.
bool sweepsHere()
{
    return TestDatabase::backend() != QLatin1String("postgres");
}

} // namespace

Q_DECLARE_METATYPE(Make)

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // What is measured is what the operators see: the Chinese texts fall back on Noto CJK.
        if (const QString missing = text_fit::missingFont(); !missing.isEmpty())
            QFAIL(qPrintable(missing));
        // Dates as the front desk reads them, as the program sets them at start.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        registerAllWindows();
    }

    void registeredWindowsFit_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : windows::registeredNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void registeredWindowsFit()
    {
        QFETCH(QString, window);
        if (!sweepsHere())
            QSKIP("every registered window is measured on SQLite");
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        if (window == QLatin1String(names::w_search_user_info))
            QVERIFY(furnishGuest(desk.database.sqlca()));
        QStringList problems = measureRegistered(desk, window, problemsWithSampleRows);
        problems << desk.recorder.texts();
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // An English window writes its own texts in English, where its Chinese window writes
    // Chinese; the hotel's data (its name, room types, price names) stays as typed.
    void englishWindowsSpeakEnglish_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : windows::registeredNames()) {
            if (name.endsWith(QLatin1String("_e")))
                QTest::newRow(qPrintable(name)) << name;
        }
    }
    void englishWindowsSpeakEnglish()
    {
        QFETCH(QString, window);
        if (!sweepsHere())
            QSKIP("every registered window is measured on SQLite");
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        const QStringList problems = measureRegistered(desk, window, [](QWidget *shown) {
            QPointer<QWidget> opened = shown;
            shown->show();
            settle();
            if (!opened)
                return QStringList{QStringLiteral("closed as it opened")};
            QStringList chinese;
            for (const text_fit::Misfit &text : text_fit::chineseTexts(shown)) {
                if (!isHotelData(text.what) && !chineseInItsPart(shown->objectName(), text.control))
                    chinese << shown->objectName() + QStringLiteral(": ") + text.control + QStringLiteral(" \"") + text.what + QLatin1Char('"');
            }
            return chinese;
        });
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // The windows that are not registered by name: those of the start-up (the login window is)
    // and those charge entry opens itself, on a bill of one line.
    void startWindowsFit_data()
    {
        QTest::addColumn<Make>("make");
        static charge_entry::Bill bill = [] {
            charge_entry::Bill b;
            b.cashPoint = {QStringLiteral("一号吧"), QStringLiteral("1"), QStringLiteral("1"), QString()};
            charge_entry::Line line;
            line.item = QStringLiteral("青岛啤酒");
            line.model = QStringLiteral("500毫升");
            line.unitPrice = Money::fromCents(1250);
            line.amount = line.unitPrice;
            b.lines << line;
            return b;
        }();
        QTest::newRow(names::w_xflr) << Make([] { return new w_xflr(bill, {}); });
        QTest::newRow(names::w_xfxg) << Make([] { return new w_xfxg(bill, 0); });
        QTest::newRow(names::w_syprint) << Make([] { return new w_syprint(QStringLiteral("一号吧"), QStringLiteral("26121810001")); });
        QTest::newRow(names::w_login_e) << Make([] { return new w_login_e; });
        QTest::newRow(names::w_login_ls) << Make([] { return new w_login_ls; });
        QTest::newRow(names::w_ztzdpz) << Make([] { return new w_ztzdpz; });
        QTest::newRow(names::w_first_password) << Make([] { return new w_first_password; });
        QTest::newRow(names::w_settime) << Make([] { return new w_settime; });
        // The hand-over records' dialog, on a list of its own.
        QTest::newRow("w_jjgg") << Make([] {
            static dw::DataWindow *list = new dw::DataWindow;
            return new w_jjgg(*list);
        });
    }
    void startWindowsFit()
    {
        QFETCH(Make, make);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());

        QStringList problems;
        QWidget *made = make();
        if (auto *response = qobject_cast<ResponseWindow *>(made)) {
            problems = problemsOfResponse(desk, response->windowName(), [response] { windows::open(response); });
        } else {
            QPointer<SheetWindow> sheet = windows::open(qobject_cast<SheetWindow *>(made));
            problems = problemsOf(sheet);
            if (sheet)
                sheet->close();
        }
        driver::settle();
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // A guest's departure as the operator makes it, in either language: the check-out window
    // from the room board's pop-up with the guest's rooms, its confirmation and the settlement
    // window it opens; the dates, amounts and notes of a stay fit where they are shown.
    void departureWindowsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Chinese") << QStringLiteral("c");
        QTest::newRow("English") << QStringLiteral("e");
    }
    void departureWindowsFit()
    {
        QFETCH(QString, language);
        const bool english = language == QLatin1String("e");
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        tavrinel().g_v = language;
        f_set_file(kSettingsSection, QStringLiteral("leavetopay"), QStringLiteral("1"));  // check-out goes on to settle
        QVERIFY(furnishGuest(desk.database.sqlca()));

        const char *boardName = english ? names::w_search_room_info_e : names::w_search_room_info;
        const char *leaveName = english ? names::w_trans_leave_e : names::w_trans_leave;
        const char *boxName = english ? names::w_trans_leave_box_e : names::w_trans_leave_box;
        const char *payName = english ? names::w_trans_pay_e : names::w_trans_pay;
        QPointer<SheetWindow> opened = windows::openByName(QString::fromLatin1(boardName));
        auto *board = qobject_cast<w_search_room_info *>(opened.data());
        QVERIFY(board);
        settle();
        QPointer<SheetWindow> leave = frame_drive::popUp(*board, QStringLiteral("102"), 4,
                                                         english ? QStringLiteral("Check out") : QStringLiteral("退房结帐"), leaveName);
        QVERIFY2(leave, qPrintable(desk.recorder.texts().join(QLatin1Char('\n'))));
        QVERIFY(driver::click(*leave, QStringLiteral("cb_2")));  // >>: every room
        QStringList problems = problemsOf(leave);
        bool confirmed = false;
        desk.responses.on(QString::fromLatin1(boxName), [&](ResponseWindow &box) {
            problems << problemsOf(&box);
            confirmed = true;
            driver::click(box, QStringLiteral("cb_1"));
        });
        QVERIFY(driver::click(*leave, QStringLiteral("cb_4")));
        driver::settle();
        QVERIFY2(confirmed, qPrintable(desk.recorder.texts().join(QLatin1Char('\n'))));
        QPointer<SheetWindow> pay = qobject_cast<SheetWindow *>(windows::find(QString::fromLatin1(payName)));
        QVERIFY2(pay, qPrintable(desk.recorder.texts().join(QLatin1Char('\n'))));
        problems << problemsOf(pay);
        for (QPointer<SheetWindow> window : {pay, leave, opened}) {
            if (window)
                window->close();
        }
        driver::settle();
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // The guest finder as check-out opens it (选择客人), with an in-house guest found and his
    // details shown, in either language.
    void finderFits_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("finder");
        QTest::newRow("Chinese") << QString::fromLatin1(names::w_trans_leave) << QString::fromLatin1(names::w_select_user);
        QTest::newRow("English") << QString::fromLatin1(names::w_trans_leave_e) << QString::fromLatin1(names::w_select_user_e);
    }
    void finderFits()
    {
        QFETCH(QString, leave);
        QFETCH(QString, finder);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        QVERIFY(furnishGuest(desk.database.sqlca()));
        QStringList problems;
        bool shown = false;
        desk.responses.on(finder, [&](ResponseWindow &window) {
            window.show();
            settle();
            auto *list = driver::child<dw::DataWindow>(window, QStringLiteral("dw_1"));
            QVERIFY(list->grid() && list->rowCount() > 0);
            const QRect cell = list->grid()->visualRect(list->grid()->model()->index(0, 1));
            QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
            settle();
            QVERIFY(driver::click(window, QStringLiteral("cbx_1")));  // the guest's details
            settle();
            shown = driver::child<QWidget>(window, QStringLiteral("gb_3"))->isVisible();
            problems = problemsOf(&window);
        });
        QPointer<SheetWindow> checkOut = windows::openByName(leave);
        QVERIFY(checkOut);
        QVERIFY(driver::click(*checkOut, QStringLiteral("cb_3")));
        driver::settle();
        if (checkOut)
            checkOut->close();
        driver::settle();
        QVERIFY2(shown, qPrintable(desk.recorder.texts().join(QLatin1Char('\n'))));
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // The frame with its toolbar and outlook bar, every right granted, in either language, as
    // this platform shows it (maximized); then at its first size, where no window manager
    // maximizes it (an X display), with the room board of its language in it as the frame opens
    // it at start or as its toolbar button does, on a hotel with guests in (every count and the
    // occupancy rate of two digits).
    void frameFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("boardAtStart");  // else from the toolbar
        QTest::newRow("Chinese, board from the toolbar") << QStringLiteral("c") << false;
        QTest::newRow("Chinese, board at start") << QStringLiteral("c") << true;
        QTest::newRow("English, board from the toolbar") << QStringLiteral("e") << false;
        QTest::newRow("English, board at start") << QStringLiteral("e") << true;
    }
    void frameFits()
    {
        QFETCH(QString, language);
        QFETCH(bool, boardAtStart);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        MessageRecorder recorder;
        tavrinel().g_v = language;
        QVERIFY(furnishBoard(f.database.sqlca()));
        // Every option stored, as on a PC whose options were saved once: the board reads them.
        for (const behaviour::Value &value : behaviour::values())
            f.set(QString::fromUtf8(value.name), QString::fromUtf8(value.optionsShows));
        f.set(QStringLiteral("ftt"), boardAtStart ? QStringLiteral("1") : QStringLiteral("0"));
        QList<int> every;
        for (int flag = 1; flag <= session::kRightFlags; ++flag)
            every << flag;
        QVERIFY(f.logIn(every));
        QPointer<w_main> frame = w_main::open();
        settle();
        QStringList problems = boardAtStart ? QStringList() : problemsOf(frame);
        frame->showNormal();
        settle();
        QCOMPARE(frame->size(), QSize(883, 416));
        if (!boardAtStart)
            QVERIFY(frame_drive::clickToolbarButton(QStringLiteral("m_客房状态图示")));
        const char *boardName = language == QLatin1String("c") ? names::w_search_room_info : names::w_search_room_info_e;
        QWidget *board = windows::find(QString::fromLatin1(boardName));
        QVERIFY2(board && board->isVisible(), qPrintable(QStringLiteral("the board is not shown: ") + recorder.texts().join(QLatin1Char('\n'))));
        // The counts as the board shows them: each of two digits, the rate too.
        QStringList counts;
        for (const char *count : {"st_13", "st_14", "st_15", "st_16", "st_17", "st_18", "st_19"}) {
            const auto *label = driver::child<QLabel>(*board, QString::fromLatin1(count));
            if (label->isVisibleTo(board))
                counts << label->text();
        }
        const QStringList shownCounts = language == QLatin1String("c")
            ? QStringList{QStringLiteral("空闲房:10"), QStringLiteral("入住房:12"), QStringLiteral("打扫房:10"),
                          QStringLiteral("维修房:10"), QStringLiteral("自用房:10"), QStringLiteral("未满房:10"),
                          QStringLiteral("入住率:38%")}
            : QStringList{QStringLiteral("Vacant room:10"), QStringLiteral("Occupied room:12"), QStringLiteral("Dirty room:10"),
                          QStringLiteral("Oo room:10"), QStringLiteral("Hu room:10"), QStringLiteral("Occupancy rate:38%")};
        QCOMPARE(counts, shownCounts);
        const QStringList atFirstSize = problemsOf(frame) + recorder.texts();
        for (const QString &problem : atFirstSize) {
            if (!problems.contains(problem))
                problems << problem;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }
};

QTEST_MAIN(TextFitTest)
#include "tst_text_fit.moc"
