#include "app/all_windows.h"
#include "frontdesk/vouchers/bill_list_data.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "frontdesk/vouchers/w_list_bill.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QPushButton>
#include <QTest>

using driver::child;

// The bill reprint window: the lists it shows, the search, the guest a click chooses and the
// voucher window each bill kind reprints with.
namespace {

const QString kCheckIn = QStringLiteral("入住单");
const QString kSettlement = QStringLiteral("结账单");
const QString kByGuest = QStringLiteral("客人编号");
const QString kByName = QStringLiteral("客人姓名");
const QString kByRoom = QStringLiteral("房间编号");

// A voucher window opened by the reprint: its name and the parameter it was given.
struct Opening {
    QString window;
    str_print_bill_parm parm;
};
QList<Opening> &openings()
{
    static QList<Opening> list;
    return list;
}

// Stands in for a voucher window: notes its opening and closes.
class RecordingVoucher : public ResponseWindow {
public:
    explicit RecordingVoucher(const char *name) : ResponseWindow(QString::fromLatin1(name)) {}
    void onOpen() override
    {
        openings() << Opening{windowName(), message().powerObjectParm.value<str_print_bill_parm>()};
        closeLater();
    }
};

// In house: G1 in 101, G2 (name stored with blanks) in 210 and 305, G3 "A%B" in 120 and G4
// "C_D" in 330. Left and settled: G5 in 101 and 210, and an unsettled row in 305 that is not
// listed. G6 is in house with a settled row from an earlier room, G7 has left without settling.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;

    Fixture()
    {
        resetGlobals();
        openings().clear();
        if (!database.isReady())
            return;
        fixtures::Hotel(database.sqlca())
            .type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("120"))
            .room(QStringLiteral("210"))
            .room(QStringLiteral("305"))
            .room(QStringLiteral("330"))
            .guest(QStringLiteral("赵一"), {.number = "26-05-10001"})
            .guest(QStringLiteral(" 钱二 "), {.number = "26-05-10002"})
            .guest(QStringLiteral("A%B"), {.number = "26-05-10003"})
            .guest(QStringLiteral("C_D"), {.number = "26-05-10004"})
            .guest(QStringLiteral(" 李四 "), {.number = "26-05-09005", .left = 1})
            .guest(QStringLiteral("周六"), {.number = "26-05-09006"})
            .guest(QStringLiteral("吴七"), {.number = "26-05-09007", .left = 1})
            .stay(QStringLiteral("26-05-10001"), QStringLiteral("101"))
            .stay(QStringLiteral("26-05-10002"), QStringLiteral("210"))
            .stay(QStringLiteral("26-05-10002"), QStringLiteral("305"))
            .stay(QStringLiteral("26-05-10003"), QStringLiteral("120"))
            .stay(QStringLiteral("26-05-10004"), QStringLiteral("330"))
            .pastStay(QStringLiteral("26-05-09005"), QStringLiteral("101"), {.settled = 1})
            .pastStay(QStringLiteral("26-05-09005"), QStringLiteral("210"), {.settled = 1})
            .pastStay(QStringLiteral("26-05-09005"), QStringLiteral("305"))
            .pastStay(QStringLiteral("26-05-09006"), QStringLiteral("120"), {.settled = 1})
            .pastStay(QStringLiteral("26-05-09007"), QStringLiteral("330"));
    }
    ~Fixture() { resetGlobals(); }

    // Opens the reprint window by name and runs `act` while it is open.
    void open(const std::function<void(w_list_bill &)> &act)
    {
        bool acted = false;
        responses.on(QString::fromLatin1(names::w_list_bill), [&](ResponseWindow &window) {
            auto *reprint = dynamic_cast<w_list_bill *>(&window);
            QVERIFY(reprint);
            acted = true;
            act(*reprint);
        });
        bool opened = false;
        windows::openByName(QString::fromLatin1(names::w_list_bill), &opened);
        QVERIFY(opened);
        QVERIFY(acted);
        driver::settle();
    }
};

dw::DataWindow *list(w_list_bill &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}

nvo_color_dropdownlist *dropDown(w_list_bill &w, const char *name)
{
    return child<nvo_color_dropdownlist>(w, QString::fromLatin1(name));
}

nvo_color_singlelineedit *searchText(w_list_bill &w)
{
    return child<nvo_color_singlelineedit>(w, QStringLiteral("sle_1"));
}

// The rows shown, each "guest number/room", sorted.
QStringList listed(w_list_bill &w)
{
    const dw::DataStore &rows = list(w)->store();
    const QString room = bill_list::roomColumn(bill_list::kindOf(dropDown(w, "ddlb_1")->currentText()));
    QStringList shown;
    for (int row = 1; row <= rows.rowCount(); ++row)
        shown << rows.itemString(row, bill_list::kGuestColumn) + QLatin1Char('/') + rows.itemString(row, room);
    shown.sort();
    return shown;
}

int rowOf(w_list_bill &w, const QString &entry)
{
    const dw::DataStore &rows = list(w)->store();
    const QString room = bill_list::roomColumn(bill_list::kindOf(dropDown(w, "ddlb_1")->currentText()));
    for (int row = 1; row <= rows.rowCount(); ++row) {
        if (rows.itemString(row, bill_list::kGuestColumn) + QLatin1Char('/') + rows.itemString(row, room) == entry)
            return row;
    }
    return 0;
}

// A click on the row's name cell, as the list reports it.
void clickRow(w_list_bill &w, const QString &entry)
{
    const int row = rowOf(w, entry);
    QVERIFY2(row > 0, qPrintable(entry + QStringLiteral(" is not listed")));
    Q_EMIT list(w)->clicked(row, bill_list::kNameColumn);
}

// Replaces the search text as the user does: select it, type, press Enter.
void typeSearchText(w_list_bill &w, const QString &typed)
{
    nvo_color_singlelineedit *sle = searchText(w);
    sle->setFocus();
    sle->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(sle, &del);
    driver::type(sle, typed);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(sle, &enter);
    driver::settle();
}

QString describe(const Opening &o)
{
    return QStringList{o.window, o.parm.dwid, o.parm.roomid, o.parm.nameid, o.parm.userid}.join(QLatin1Char('|'));
}

QStringList opened()
{
    QStringList described;
    for (const Opening &o : std::as_const(openings()))
        described << describe(o);
    return described;
}

} // namespace

class BillReprintTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const char *name : {names::w_list_dwprint, names::w_list_dwprint_zs})
            windows::registerResponseWindow(QString::fromLatin1(name), [name] { return new RecordingVoucher(name); });
    }
    void cleanup() { driver::settle(); }

    // At open: every in-house stay, unfiltered, the first kind and field chosen, the search
    // button hidden, the text limited to 20 characters; nothing is chosen yet.
    void opensOnTheCheckInList()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.open([](w_list_bill &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("票据打印"));
            QCOMPARE(dropDown(w, "ddlb_1")->currentText(), kCheckIn);
            QCOMPARE(dropDown(w, "ddlb_2")->currentText(), kByGuest);
            QCOMPARE(searchText(w)->text(), QString());
            QCOMPARE(searchText(w)->maxLength(), 20);
            QVERIFY(!child<QPushButton>(w, QStringLiteral("cb_3"))->isVisibleTo(&w));
            QCOMPARE(list(w)->store().definition().name(), QStringLiteral("dw_list_bill12"));
            QCOMPARE(listed(w), (QStringList{"26-05-10001/101", "26-05-10002/210", "26-05-10002/305",
                                             "26-05-10003/120", "26-05-10004/330"}));
            QCOMPARE(w.selection(), bill_list::Selection{});
        });
    }

    // The settlement list: settled rows of guests who have left; unsettled rows and guests
    // still in house stay out. Its room and time columns are the history's.
    void settlementList()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.open([](w_list_bill &w) {
            driver::choose(dropDown(w, "ddlb_1"), kSettlement);
            const dw::Definition &d = list(w)->store().definition();
            QCOMPARE(d.name(), QStringLiteral("dw_list_bill22"));
            QCOMPARE(d.findColumn(QStringLiteral("客房客人入住历史表_退房时间"))->headingText, QStringLiteral("退房时间"));
            QCOMPARE(d.findColumn(QStringLiteral("客房客人入住历史表_入住时间"))->format, QStringLiteral("yy-mm-dd hh:mm"));
            QCOMPARE(listed(w), (QStringList{"26-05-09005/101", "26-05-09005/210"}));
        });
    }

    // The text is typed first, then the kind and the field are chosen: each choice filters
    // again with the same text. The text is trimmed and matched literally anywhere in the value.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("room in house") << "10" << kCheckIn << kByRoom << QStringList{"26-05-10001/101", "26-05-10002/210"};
        QTest::newRow("room settled") << "10" << kSettlement << kByRoom
                                      << QStringList{"26-05-09005/101", "26-05-09005/210"};
        QTest::newRow("guest number") << "10002" << kCheckIn << kByGuest
                                      << QStringList{"26-05-10002/210", "26-05-10002/305"};
        QTest::newRow("name trimmed") << QStringLiteral("  钱二 ") << kCheckIn << kByName
                                      << QStringList{"26-05-10002/210", "26-05-10002/305"};
        QTest::newRow("percent is a plain character") << "%" << kCheckIn << kByName << QStringList{"26-05-10003/120"};
        QTest::newRow("underscore is a plain character") << "_" << kCheckIn << kByName << QStringList{"26-05-10004/330"};
        QTest::newRow("quote") << "'" << kCheckIn << kByName << QStringList{};
        QTest::newRow("blanks only") << "   " << kCheckIn << kByRoom
                                     << QStringList{"26-05-10001/101", "26-05-10002/210", "26-05-10002/305",
                                                    "26-05-10003/120", "26-05-10004/330"};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QStringList, rows);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.open([&](w_list_bill &w) {
            typeSearchText(w, typed);
            driver::choose(dropDown(w, "ddlb_1"), kind);
            driver::choose(dropDown(w, "ddlb_2"), field);
            QCOMPARE(listed(w), rows);
            QVERIFY(f.messages.boxes().isEmpty());
        });
    }

    // Which voucher window each kind opens, by g_print, with the clicked row's room, its name
    // trimmed and its guest number.
    void reprint_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("g_print");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expected");
        const QString inHouse = QStringLiteral("26-05-10002/305");
        const QString checkIn = QStringLiteral("w_list_dwprint|dw_list_register_bd|305|钱二|26-05-10002");
        const QString settled = QStringLiteral("26-05-09005/210");
        QTest::newRow("check-in") << kCheckIn << 0 << inHouse << checkIn;
        QTest::newRow("check-in whatever g_print") << kCheckIn << 1 << inHouse << checkIn;
        QTest::newRow("itemised bill") << kSettlement << 1 << settled
                                       << QStringLiteral("w_list_dwprint_zs|dw_list_leave_zs|210|李四|26-05-09005");
        QTest::newRow("settlement voucher") << kSettlement << 0 << settled
                                            << QStringLiteral("w_list_dwprint|dw_list_leave6|210|李四|26-05-09005");
        QTest::newRow("other g_print") << kSettlement << 2 << settled
                                       << QStringLiteral("w_list_dwprint|dw_list_leave6|210|李四|26-05-09005");
    }
    void reprint()
    {
        QFETCH(QString, kind);
        QFETCH(int, g_print);
        QFETCH(QString, row);
        QFETCH(QString, expected);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        tavrinel().g_print = g_print;
        f.open([&](w_list_bill &w) {
            driver::choose(dropDown(w, "ddlb_1"), kind);
            clickRow(w, row);
            driver::click(w, QStringLiteral("cb_1"));
            QCOMPARE(opened(), QStringList{expected});
            QVERIFY(!w.isClosed());
        });
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // Nothing opens without a chosen row: before any click, after a click on no cell, and
    // after the bill kind changed; other searches keep the choice.
    void selectionLivesUntilTheKindChanges()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.open([](w_list_bill &w) {
            auto nothingChosen = [&w] {
                const int before = int(openings().size());
                driver::click(w, QStringLiteral("cb_1"));
                return int(openings().size()) == before;
            };
            QVERIFY(nothingChosen());
            Q_EMIT list(w)->clicked(0, QString());
            Q_EMIT list(w)->clicked(1, QString());
            QVERIFY(nothingChosen());

            clickRow(w, QStringLiteral("26-05-10001/101"));
            typeSearchText(w, QStringLiteral("305"));
            driver::choose(dropDown(w, "ddlb_2"), kByRoom);
            driver::choose(dropDown(w, "ddlb_1"), kCheckIn);  // the same kind again
            Q_EMIT list(w)->clicked(0, QString());
            driver::click(w, QStringLiteral("cb_1"));
            QCOMPARE(opened(), QStringList{"w_list_dwprint|dw_list_register_bd|101|赵一|26-05-10001"});

            driver::choose(dropDown(w, "ddlb_1"), kSettlement);
            QVERIFY(nothingChosen());
            QCOMPARE(w.selection(), bill_list::Selection{});
        });
        QCOMPARE(f.messages.boxes().size(), 3);
        for (const msg::Box &box : f.messages.boxes()) {
            QCOMPARE(box.title, QStringLiteral("提示"));
            QCOMPARE(box.text, QStringLiteral("请选定打算打印的房间与客人账单！"));
        }
    }

    // A double click chooses its row and opens the voucher at once.
    void doubleClickOpens()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        tavrinel().g_print = 1;
        f.open([](w_list_bill &w) {
            clickRow(w, QStringLiteral("26-05-10001/101"));
            driver::choose(dropDown(w, "ddlb_1"), kSettlement);
            Q_EMIT list(w)->doubleClicked(rowOf(w, QStringLiteral("26-05-09005/101")), bill_list::kNameColumn);
            QCOMPARE(opened(), QStringList{"w_list_dwprint_zs|dw_list_leave_zs|101|李四|26-05-09005"});
        });
        QVERIFY(f.messages.boxes().isEmpty());
    }
};

QTEST_MAIN(BillReprintTest)
#include "tst_w_list_bill.moc"
