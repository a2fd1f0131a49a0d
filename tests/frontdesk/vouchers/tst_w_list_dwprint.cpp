/*
 * Opens the voucher window by name on a seeded database and compares its texts, buttons, print
 * jobs and messages with expected values. A test builds a Fixture, checks that the database is
 * there, seeds a guest and his stays, fills a str_print_bill_parm and passes it to Fixture::open
 * with a callback. The callback runs while the window is open; printer and message counts belong
 * to the Fixture and can also be read after it closes. The order matters: the Fixture resets the
 * globals, so anything a test sets in the session must come after it, and the rows must exist
 * before the window opens.
 */
#include "app/all_windows.h"
#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/check_in_data.h"
#include "frontdesk/check_in/check_in_form.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "frontdesk/vouchers/w_list_dwprint.h"
#include "hotel/pending_windows.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "printed_texts.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

// The voucher window: the layout the parameter names, retrieved for its guest and filled; its
// buttons in both editions; printing on the current printer as often as asked.
using vouchers::Language;
namespace l = vouchers::layouts;

// Lets the enum travel as a test data column, through addColumn and QFETCH. It has to stand at
// global scope and before the first use of the type in a column.
Q_DECLARE_METATYPE(vouchers::Language)

namespace {

// One instant for both fake clocks, the login and the front desk session, so that nothing in a
// test depends on the real time.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kHotel = QStringLiteral("山水宾馆");
// Used both as the session's terminal and as the terminal and shift seeded in the database; the
// two must agree.
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("王五");
const QString kGuest = QStringLiteral("26-05-10001");
// Written to the settings file by the Fixture and expected back, unchanged, in the voucher's t_2.
const QString kNotice = QStringLiteral("贵重物品请交前台寄存");

// Takes text and not a double, so that an expected amount is exactly the decimal written in the
// test.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// Chooses between the two registered window names; a value other than Chinese gives the English
// one. Both names open the same class, w_list_dwprint.
const char *windowOf(Language language)
{
    return language == Language::Chinese ? names::w_list_dwprint : names::w_list_dwprint_e;
}

// Builds the parameter with the guest and the layout name only. The deposit and the settlement
// figures keep their defaults until a test sets them, so a test shows just the amounts it is
// about.
str_print_bill_parm parmFor(const char *dwid)
{
    str_print_bill_parm parm;
    parm.userid = kGuest;
    parm.nameid = QStringLiteral("赵一");
    parm.dwid = QString::fromLatin1(dwid);
    return parm;
}

// Holds the surroundings of one test. Members are built in the order declared, before the
// constructor body, so the fake clocks and the database exist when the body logs in and seeds.
// They are destroyed after the destructor body, so resetGlobals still runs with them in place.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    FakePcClock pcClock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;

    Fixture()
    {
        // Must come first: it clears what an earlier test left, and would also wipe the hotel name
        // and session set below.
        resetGlobals();
        tavrinel().hotel_name = kHotel;
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        // Only infor1 is written. The deposit test therefore expects the notice in t_2 and an
        // empty t_3.
        settings.writeProgramFile(QStringLiteral("vestral.ini"), QStringLiteral("[inform]\ninfor1=%1\n").arg(kNotice).toUtf8());
        // Without a database the seeding is skipped, but the object is still complete; the
        // REQUIRE_DATABASE that follows in each test deals with that case.
        if (!database.isReady())
            return;
        // Two rooms, because several tests need a guest with more than one stay. Guests are left
        // to the tests.
        fixtures::Hotel(database.sqlca())
            .type(QStringLiteral("标准间"), {Money::fromYuan(300)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .terminal(kDesk)
            .shift(kDesk);
        // These values are the source of the footer that settlementVoucher compares piece by
        // piece; a change here must be repeated there.
        run(QStringLiteral("UPDATE 酒店信息表 SET 电话号码 = '0871-1234567', 传真号码 = '0871-7654321', 详细地址 = '春城路8号',"
                           " 邮政编码 = '650000', 公司主页 = 'www.shanshui.cn', 电子信箱 = 'desk@shanshui.cn'"));
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // Executes and commits as one step: if the statement fails, the commit is not attempted. The
    // SQL and the database's error go to the test log, and the result lets a caller stop with
    // QVERIFY.
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }

    // Opens the voucher window by name with the parameter and runs `look` while it is open.
    // False when no window of that name opened.
    bool open(const char *window, const QVariant &parm, const std::function<void(w_list_dwprint &)> &look)
    {
        // Tells "opened and inspected" from "opened as something else". A failing QVERIFY in the
        // callback leaves only the callback, so with a wrong window class this stays false and
        // open() returns false to the caller. Once it is set, failed checks inside look() no
        // longer change the result; the test framework records them itself.
        bool looked = false;
        // The response is registered before the window is opened, because it has to be waiting
        // when the window appears. It captures locals by reference, which holds as long as it runs
        // during the open call below.
        responses.on(QString::fromLatin1(window), [&](ResponseWindow &w) {
            auto *voucher = dynamic_cast<w_list_dwprint *>(&w);
            QVERIFY(voucher);
            looked = true;
            look(*voucher);
        });
        bool opened = false;
        windows::openByNameWithParm(QString::fromLatin1(window), parm, &opened);
        return opened && looked;
    }
    // Shorthand for the usual case. Tests that need an empty QVariant or another window name use
    // the overload above directly.
    bool open(Language language, const str_print_bill_parm &parm, const std::function<void(w_list_dwprint &)> &look)
    {
        return open(windowOf(language), QVariant::fromValue(parm), look);
    }
};

// Finds a button by its object name, cb_1 to cb_5 in these tests, so that checks do not depend on
// the caption, which differs between editions.
QPushButton *button(const w_list_dwprint &w, const char *name)
{
    return driver::child<QPushButton>(w, QString::fromLatin1(name));
}

} // namespace

class VoucherWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Windows are opened by name throughout, so the names must be registered before the first test
    // runs.
    void initTestCase() { registerAllWindows(); }
    // Lets pending events finish between tests, so that work left by one window does not run
    // inside the next test.
    void cleanup() { driver::settle(); }

    // A check-in voucher: the guest's rooms, the deposit handed over, the hotel's title and the
    // notice lines of vestral.ini; no "改打印费用".
    void depositVoucher()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The prices are for the whole stay: 600 over 2 days and 500 over 2 days. The voucher
        // shows the price per day, so compute_2 is expected to be 300 on the first row and 250 on
        // the second.
        fixtures::Hotel(f.t())
            .guest(QStringLiteral("赵一"), {.number = kGuest})
            .stay(kGuest, QStringLiteral("101"), {.days = 2, .price = yuan("600")})
            .stay(kGuest, QStringLiteral("102"), {.days = 2, .price = yuan("500")});
        str_print_bill_parm parm = parmFor(l::dw_list_register_sz);
        parm.deposit = yuan("800");
        QVERIFY(f.open(Language::Chinese, parm, [](w_list_dwprint &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("住宿及押金凭证"));
            const dw::DataStore &v = w.voucher();
            QCOMPARE(v.definition().name(), QString::fromLatin1(l::dw_list_register_sz));
            QCOMPARE(v.rowCount(), 2);
            QCOMPARE(v.text(QStringLiteral("t_1")), kHotel + QStringLiteral("住宿及押金凭证"));
            QCOMPARE(v.text(QStringLiteral("t_2")), kNotice);
            QCOMPARE(v.text(QStringLiteral("t_3")), QString());
            QCOMPARE(v.text(QStringLiteral("t_yj")), QStringLiteral("800"));
            // Rows are counted from 1 here, so 1 is room 101 and 2 is room 102.
            QCOMPARE(v.evaluate(QStringLiteral("compute_2"), 1).value<Money>(), yuan("300"));
            QCOMPARE(v.evaluate(QStringLiteral("compute_2"), 2).value<Money>(), yuan("250"));
            // The button for changing printed amounts is hidden on a deposit voucher; the
            // settlement tests below check that it is visible there.
            QVERIFY(!button(w, "cb_5")->isVisibleTo(&w));
            QCOMPARE(button(w, "cb_3")->text(), QStringLiteral("打　印"));
            QCOMPARE(button(w, "cb_4")->text(), QStringLiteral("关　闭"));
        }));
    }

    // The extension's deposit voucher of a guest with two rooms: a block for each room, then
    // the guest and the deposit handed over once.
    void extensionVoucherPrintsTheGuestOnce_data()
    {
        // The language goes with the layout in each row, because the English layout is opened in
        // the English window.
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("dwid");
        QTest::newRow("extension") << Language::Chinese << QString::fromLatin1(l::dw_list_register_yf);
        QTest::newRow("extension at a new price") << Language::Chinese << QString::fromLatin1(l::dw_list_register_yjyf);
        QTest::newRow("English extension") << Language::English << QString::fromLatin1(l::dw_list_register_yf_e);
    }
    void extensionVoucherPrintsTheGuestOnce()
    {
        QFETCH(Language, language);
        QFETCH(QString, dwid);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel(f.t())
            .guest(QStringLiteral("赵一"), {.number = kGuest, .idType = QStringLiteral("身份证"),
                                            .idNumber = QStringLiteral("530102199001011234")})
            .stay(kGuest, QStringLiteral("101"), {.days = 2, .price = yuan("600")})
            .stay(kGuest, QStringLiteral("102"), {.days = 2, .price = yuan("500")});
        // The layout comes from the test data as a QString, so the helper is called with an empty
        // name and the field is set afterwards.
        str_print_bill_parm parm = parmFor("");
        parm.dwid = dwid;
        // Chosen to differ from both stay prices, 600 and 500, so that a printed 200 can be
        // recognised as the deposit.
        parm.deposit = yuan("200");
        QVERIFY(f.open(language, parm, [&](w_list_dwprint &w) {
            // Two rows are retrieved, yet the deposit, the guest number and the identity number
            // are each expected once in the printed texts. A layout that put them in the repeated
            // room block would print them twice and fail here.
            QCOMPARE(w.voucher().rowCount(), 2);
            const QStringList printed = printed_texts::of(w.voucher());
            QCOMPARE(printed_texts::timesPrinted(printed, QStringLiteral("101")), 1);
            QCOMPARE(printed_texts::timesPrinted(printed, QStringLiteral("102")), 1);
            QCOMPARE(printed_texts::timesPrinted(printed, QStringLiteral("200")), 1);
            QCOMPARE(printed_texts::timesPrinted(printed, kGuest), 1);
            QCOMPARE(printed_texts::timesPrinted(printed, QStringLiteral("530102199001011234")), 1);
        }));
    }

    // The voucher printed at the end of a settlement: the settled stays, this settlement's
    // figures from the parameter, the balance against its deposit, the hotel's footer.
    void settlementVoucher()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The stay is stored as settled (settled = 1), the state in which the voucher is printed
        // at the end of a settlement.
        fixtures::Hotel(f.t())
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 1, .payment = 7})
            .pastStay(kGuest, QStringLiteral("101"), {.due = yuan("300"), .settled = 1});
        str_print_bill_parm parm = parmFor(l::dw_list_leave61);
        // Filled by position, so the order of the values matters. The first, 300, comes back in
        // t_kff and the 20 in t_dhf; they add up to the 320 expected in t_je. A field inserted in
        // the middle of the struct would silently shift these figures.
        parm.settlement = {yuan("300"), yuan("20"), yuan("0"), yuan("0"), yuan("320"), yuan("500"), yuan("320"), {}, {}, yuan("320")};
        QVERIFY(f.open(Language::Chinese, parm, [](w_list_dwprint &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("结账凭证"));
            const dw::DataStore &v = w.voucher();
            QCOMPARE(v.rowCount(), 1);
            QCOMPARE(v.text(QStringLiteral("t_1")), kHotel + QStringLiteral("结账凭证"));
            QCOMPARE(v.text(QStringLiteral("t_2")),
                     QStringLiteral("感谢你的光临，欢迎下次惠顾！\u3000联系电话：0871-1234567\u3000传真：0871-7654321"));
            QCOMPARE(v.text(QStringLiteral("t_3")), QStringLiteral("地址：春城路8号\u3000邮编：650000"));
            QCOMPARE(v.text(QStringLiteral("t_4")), QStringLiteral("主页：www.shanshui.cn 电子邮件：desk@shanshui.cn"));
            QCOMPARE(v.text(QStringLiteral("t_je")), QStringLiteral("320"));
            // The deposit of 500 exceeds the 320 due, so the label is the one for money handed
            // back and t_zh holds the difference, 500 - 320 = 180.
            QCOMPARE(v.text(QStringLiteral("t_17")), QStringLiteral("退回："));
            QCOMPARE(v.text(QStringLiteral("t_zh")), QStringLiteral("180"));
            QCOMPARE(v.text(QStringLiteral("t_kff")), QStringLiteral("300"));
            QCOMPARE(v.text(QStringLiteral("t_dhf")), QStringLiteral("20"));
            QCOMPARE(v.text(QStringLiteral("t_xj")), QStringLiteral("320"));
            QCOMPARE(v.text(QStringLiteral("t_gzdw")), QString());
            QVERIFY(button(w, "cb_5")->isVisibleTo(&w));
        }));
    }

    // The reprint takes the settled figures stored: settled charges less the parts an interim
    // settlement paid; still-open charges and the parameter's figures do not count.
    void reprint()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Two settled stays, 300 and 180. Their sum, 480, is the room charge the reprint must show
        // in t_kff.
        fixtures::Hotel(f.t())
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 1})
            .pastStay(kGuest, QStringLiteral("101"), {.due = yuan("300"), .settled = 1})
            .pastStay(kGuest, QStringLiteral("102"), {.due = yuan("180"), .settled = 1});
        // Room 101 is settled with interim parts: telephone 50 - 20 = 30, dining 80 - 30 = 50,
        // sundry 10 - 0 = 10. Room 102's row is still open; its nines would turn the results into
        // 39, 59 and 19 if it were counted by mistake.
        QVERIFY(f.run(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf)"
                                     " VALUES ('101', ?, 50, 80, 10, 1, 20, 30, 0), ('102', ?, 9, 9, 9, 0, 0, 0, 0)"),
                      {kGuest, kGuest}));
        // Each value set here has its own check below: the guest type changes the label ts_t to
        // months, the department appears in t_gzdw, and the stored xj of 100 appears in t_xj.
        QVERIFY(f.run(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = '包月', 签单部门 = '市政府', xj = 100 WHERE 客人编号 = ?"),
                      {kGuest}));
        str_print_bill_parm parm = parmFor(l::dw_list_leave6);
        // A decoy. The stored stays give 480, so a 1 or a 481 in t_kff would show that the
        // parameter's figure had been used.
        parm.settlement.room = yuan("1");
        QVERIFY(f.open(Language::Chinese, parm, [](w_list_dwprint &w) {
            const dw::DataStore &v = w.voucher();
            QCOMPARE(v.rowCount(), 2);
            QCOMPARE(v.text(QStringLiteral("t_kff")), QStringLiteral("480"));
            QCOMPARE(v.text(QStringLiteral("t_dhf")), QStringLiteral("30"));
            QCOMPARE(v.text(QStringLiteral("t_cyf")), QStringLiteral("50"));
            QCOMPARE(v.text(QStringLiteral("t_zf")), QStringLiteral("10"));
            QCOMPARE(v.text(QStringLiteral("t_xj")), QStringLiteral("100"));
            // Nothing was stored for this one, and the voucher leaves it blank; it does not print
            // a 0.
            QCOMPARE(v.text(QStringLiteral("t_gz")), QString());
            QCOMPARE(v.text(QStringLiteral("t_gzdw")), QStringLiteral("市政府"));
            QCOMPARE(v.text(QStringLiteral("ts_t")), QStringLiteral("实住月数"));
            QVERIFY(button(w, "cb_5")->isVisibleTo(&w));
        }));
    }

    // The English copy: the visible buttons in English, the hidden ones and "改打印费用" in
    // Chinese, English titles.
    void englishEdition_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        // The window title and the printed heading are separate texts: the heading starts with the
        // hotel's name, and for the settlement the rest differs too, "Guestroom Receipt" against
        // "Receipt". The plain literals are turned into QString by the test framework.
        QTest::newRow("check-in") << QString::fromLatin1(l::dw_list_register_sz_e) << "Cash Deposit Certificate"
                                  << kHotel + QStringLiteral(" Cash Deposit Certificate");
        QTest::newRow("settlement") << QString::fromLatin1(l::dw_list_leave61) << "Guestroom Receipt"
                                    << kHotel + QStringLiteral(" Receipt");
        // This title stays Chinese even in the English window, so the language of the window alone
        // does not decide the title.
        QTest::newRow("interim") << QString::fromLatin1(l::dw_list_leave62) << "中途结账凭证" << kHotel + QStringLiteral("中途结账凭证");
    }
    void englishEdition()
    {
        QFETCH(QString, dwid);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // No guest is seeded here. Titles, heading and captions must therefore be right even when
        // the voucher retrieves no rows.
        str_print_bill_parm parm = parmFor("");
        parm.dwid = dwid;
        QVERIFY(f.open(Language::English, parm, [&](w_list_dwprint &w) {
            // Both editions are the same class, so the object name is what shows that the English
            // one was opened.
            QCOMPARE(w.objectName(), QString::fromLatin1(names::w_list_dwprint_e));
            QCOMPARE(w.windowTitle(), title);
            QCOMPARE(w.voucher().text(QStringLiteral("t_1")), heading);
            QCOMPARE(button(w, "cb_3")->text(), QStringLiteral("Print"));
            QCOMPARE(button(w, "cb_4")->text(), QStringLiteral("Exit"));
            QCOMPARE(button(w, "cb_5")->text(), QStringLiteral("改打印费用"));
            QCOMPARE(button(w, "cb_1")->text(), QStringLiteral("打　印"));
            QCOMPARE(button(w, "cb_2")->text(), QStringLiteral("关　闭"));
        }));
    }

    // Each print is one job on the current printer and the window stays open; Enter prints
    // too, through the hidden default button; Esc and 关闭 close.
    void printing()
    {
        // The Fixture is declared outside the callback, so its printer keeps counting across both
        // openings of the window below.
        Fixture f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel(f.t()).guest(QStringLiteral("赵一"), {.number = kGuest}).stay(kGuest, QStringLiteral("101"));
        QVERIFY(f.open(Language::Chinese, parmFor(l::dw_list_register_zs), [&](w_list_dwprint &w) {
            QVERIFY(driver::click(button(w, "cb_3")));
            QVERIFY(driver::click(button(w, "cb_3")));
            QCOMPARE(f.printer.jobs().size(), 2);
            QVERIFY(!w.closeRequested());
            // Sent to the window and not to a button, so it tests the default button. Events are
            // settled before the jobs are counted.
            QTest::keyClick(&w, Qt::Key_Return);
            driver::settle();
            QCOMPARE(f.printer.jobs().size(), 3);
            // The job's document name is the layout name, and the voucher of this one-room guest
            // must fit on one page.
            for (const RecordingPrinter::Job &job : f.printer.jobs()) {
                QCOMPARE(RecordingPrinter::pdfPageCount(job.pdf), 1);
                QCOMPARE(job.job.documentName, QString::fromLatin1(l::dw_list_register_zs));
            }
            QVERIFY(!w.closeRequested());
            QTest::keyClick(&w, Qt::Key_Escape);
            driver::settle();
            // Either state is accepted as closed, since the window may have been asked to close or
            // already be gone from the screen.
            QVERIFY(w.closeRequested() || w.isClosed());
        }));
        QVERIFY(f.open(Language::Chinese, parmFor(l::dw_list_register_zs), [](w_list_dwprint &w) {
            QVERIFY(driver::click(button(w, "cb_4")));
            QVERIFY(w.closeRequested() || w.isClosed());
        }));
        // Still 3 after the second opening: neither opening nor closing the window prints. No
        // message may have appeared either.
        QCOMPARE(f.printer.jobs().size(), 3);
        QCOMPARE(f.messages.count(), 0);
    }

    // On a PC without a printer, Print says so, in the window's language, and prints nothing.
    void withoutPrinter_data()
    {
        // The language travels as an int in this table and is cast back before use.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("Chinese") << int(Language::Chinese) << QStringLiteral("提示") << QStringLiteral("没有可用的打印机，无法打印。");
        QTest::newRow("English") << int(Language::English) << QStringLiteral("Information")
                                 << QStringLiteral("No printer is installed, nothing can be printed.");
    }
    void withoutPrinter()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // This test uses the PC's real printers, so on a machine that has one the click would
        // start a real print job. It is skipped before anything is set up.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has a printer");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel(f.t()).guest(QStringLiteral("赵一"), {.number = kGuest}).stay(kGuest, QStringLiteral("101"));
        // Has to follow the Fixture, whose recording printer would otherwise take the job and hide
        // the case under test.
        dw::setCurrentPrinter(nullptr);  // the PC's own printers: none
        const str_print_bill_parm parm = parmFor(Language(language) == Language::Chinese ? l::dw_list_register_zs : l::dw_list_register_sz_e);
        QVERIFY(f.open(Language(language), parm, [&](w_list_dwprint &w) {
            QVERIFY(driver::click(button(w, "cb_3")));
            QVERIFY(!w.closeRequested());
        }));
        // Exactly one message for one click, with title and text both in the window's language.
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, title);
        QCOMPARE(f.messages.last().text, text);
    }

    // No layout of the name given (or no parameter at all): an empty voucher titled as a
    // settlement voucher, which prints nothing.
    void withoutLayout_data()
    {
        // The column is a QVariant and not the struct, so that the last row can pass an invalid
        // value, as when the window is opened with no parameter.
        QTest::addColumn<QVariant>("parm");
        str_print_bill_parm unknown = parmFor("dw_nothing");
        QTest::newRow("unknown layout") << QVariant::fromValue(unknown);
        QTest::newRow("no layout named") << QVariant::fromValue(parmFor(""));
        QTest::newRow("English layout never designed") << QVariant::fromValue(parmFor(l::dw_list_register_yjyf_e));
        QTest::newRow("no parameter") << QVariant();
    }
    void withoutLayout()
    {
        QFETCH(QVariant, parm);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.open(names::w_list_dwprint, parm, [&](w_list_dwprint &w) {
            QVERIFY(!w.hasLayout());
            QCOMPARE(w.voucher().rowCount(), 0);
            QCOMPARE(w.windowTitle(), QStringLiteral("结账凭证"));
            // The click itself must work, but it has no effect: the checks after closing expect
            // neither a job nor a message.
            QVERIFY(driver::click(button(w, "cb_3")));
        }));
        QCOMPARE(f.printer.jobs().size(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // "改打印费用" opens the window that changes the printed amounts (for an operator with the
    // room-price right), which finds the voucher open and rewrites its texts.
    void changePrintedAmounts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Set after the Fixture, which resets the session. The button needs this right before it
        // opens the editor.
        session::setMenuGrants(1, QStringLiteral("0"));
        const QString editor = QString::fromLatin1(names::w_gprint);
        // Registers a bare window under the editor's name, so the test depends on the voucher's
        // side only. The name is captured by value because the factory stays registered after this
        // function has returned.
        windows::registerResponseWindow(editor, [editor] { return new ResponseWindow(editor); });
        // Plays the editor's part: finds the voucher by window name while it is still open and
        // changes one text in it. If the voucher could not be found by that name, the QVERIFY here
        // would fail.
        f.responses.on(editor, [](ResponseWindow &) {
            auto *voucher = windows::find<w_list_dwprint>(QString::fromLatin1(names::w_list_dwprint));
            QVERIFY(voucher);
            voucher->voucher().setText(QStringLiteral("t_kff"), QStringLiteral("250"));
        });
        QVERIFY(f.open(Language::Chinese, parmFor(l::dw_list_leave61), [&](w_list_dwprint &w) {
            QVERIFY(driver::click(button(w, "cb_5")));
            // Read right after the click, so the editor must have opened and finished within it,
            // and the voucher must not have overwritten the changed text afterwards.
            QCOMPARE(w.voucher().text(QStringLiteral("t_kff")), QStringLiteral("250"));
        }));
        QVERIFY(f.responses.opened().contains(editor));
    }

    // A committed check-in hands its voucher over as a deposit voucher: every room of the stay
    // and the deposit taken.
    void checkInVoucher_data()
    {
        // The print mode selects the layout of the deposit voucher: 0 gives the sz layout and 1
        // the zs layout.
        QTest::addColumn<int>("printMode");
        QTest::addColumn<QString>("layout");
        QTest::newRow("g_print 0") << 0 << QString::fromLatin1(l::dw_list_register_sz);
        QTest::newRow("g_print 1") << 1 << QString::fromLatin1(l::dw_list_register_zs);
    }
    void checkInVoucher()
    {
        QFETCH(int, printMode);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel(f.t()).guest(QStringLiteral("赵一"), {.number = kGuest, .left = 3});
        // Both rooms go into the basket for the same guest, at 600 for 2 days, which is why
        // compute_2 is expected to be 300 below.
        for (const QString &room : {QStringLiteral("101"), QStringLiteral("102")}) {
            basket::Entry entry;
            entry.room = room;
            entry.type = QStringLiteral("标准间");
            entry.days = 2;
            entry.price = yuan("600");
            entry.guest = kGuest;
            // A new reporter for each room, so that a failure lists the messages of that room
            // alone.
            CollectingReporter reporter;
            QVERIFY2(basket::addRoom(entry, &reporter), qPrintable(reporter.texts().join(QLatin1Char('\n'))));
        }
        check_in::Request request;
        request.guest = kGuest;
        request.deposit = yuan("800");
        const check_in::Outcome outcome = check_in::completeCheckIn(request);
        // Must be checked first: checkedIn is dereferenced below, and only a completed check-in is
        // expected to have filled it.
        QCOMPARE(outcome.kind, check_in::Outcome::Kind::Done);
        const check_in_form::Edition &edition = check_in_form::edition(check_in::Language::Chinese);
        const str_print_bill_parm parm = check_in_form::voucherParm(*outcome.checkedIn, edition, printMode);
        // Compares with the "layout" column by name, which is why that column is not fetched at
        // the top.
        QTEST(parm.dwid, "layout");
        QVERIFY(f.open(edition.voucherWindow, QVariant::fromValue(parm), [](w_list_dwprint &w) {
            const dw::DataStore &v = w.voucher();
            QCOMPARE(w.windowTitle(), QStringLiteral("住宿及押金凭证"));
            QCOMPARE(v.rowCount(), 2);
            // The rooms are expected in the order 101, 102, the order in which they were put in
            // the basket.
            QCOMPARE(v.itemString(1, QStringLiteral("客房信息表_房间名称")), QStringLiteral("101"));
            QCOMPARE(v.itemString(2, QStringLiteral("客房信息表_房间名称")), QStringLiteral("102"));
            QCOMPARE(v.text(QStringLiteral("t_yj")), QStringLiteral("800"));
            QCOMPARE(v.evaluate(QStringLiteral("compute_2"), 1).value<Money>(), yuan("300"));
        }));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(VoucherWindowTest)
#include "tst_w_list_dwprint.moc"
