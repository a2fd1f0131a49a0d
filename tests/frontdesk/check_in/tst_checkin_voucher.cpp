/*
 * Checks the check-in form on three levels: where layout() puts the values, what readForms()
 * collects from the database, and how printForms() asks, prints and reports. The layout tests work
 * on a form built in memory. The other tests create a Fixture, which resets the globals, logs an
 * operator in and books one guest into two rooms, and they hand over a CheckedIn that matches
 * those rows. Answers to the message boxes are queued, and a printer object created, before
 * printForms() runs, because the boxes come up inside that call.
 */
#include "frontdesk/check_in/checkin_voucher.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_print.h"
#include "platform/globals.h"
#include "recording_printer.h"
#include "test_database.h"
#include "test_environment.h"

#include <QFile>
#include <QTest>

// The check-in form: each value at its place on the pre-printed form, and one job per room the
// operator wants printed.
using checkin_voucher::Form;
using checkin_voucher::Placed;

// QTest::addColumn<Form>() and QFETCH keep the form in a QVariant, which needs this declaration at
// global scope ahead of the first use.
Q_DECLARE_METATYPE(checkin_voucher::Form)
Q_DECLARE_METATYPE(QList<checkin_voucher::Placed>)

namespace {

// Two minutes before kPcNow, so a form that took its minute from the wrong clock would show 30
// instead of 32.
const QDateTime kCheckIn = at(QStringLiteral("2026-05-10 14:30:00"));  // the server's time
const QDateTime kPcNow = at(QStringLiteral("2026-05-10 14:32:07"));
const QString kGuest = QStringLiteral("26-05-10001");
const QString kType = QStringLiteral("标准间");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

checkin_voucher::Guest zhao()
{
    // Has the same name as the guest in the Fixture but another nationality, birth date, document
    // and payment, so these values cannot be mistaken for those read from the database.
    checkin_voucher::Guest guest;
    guest.name = QStringLiteral("赵一");
    guest.nationality = QStringLiteral("中国");
    guest.male = true;
    guest.birth = at(QStringLiteral("1980-03-07 00:00:00"));
    guest.documentType = QStringLiteral("身份证");
    guest.documentNumber = QStringLiteral("110101198003070011");
    guest.payment = 1;
    guest.registeredBy = QStringLiteral("王五");
    return guest;
}

// Room 101, 300 for 3 days, 95 percent, a deposit share of 600, printed at 14:32.
Form form()
{
    Form f;
    f.guest = zhao();
    // The spaces around the room name must be gone from the layout, which is expected to show
    // "101". The price covers the whole stay: 300 over 3 days prints as 100 a day.
    f.room = {QStringLiteral(" 101 "), kType, 3, yuan("300"), 95, yuan("600")};
    f.checkedInAt = kCheckIn;
    f.printedAt = kPcNow.time();
    f.loggedIn = QStringLiteral("张三");
    return f;
}

// The text placed at (x, y); empty when nothing is.
QString textAt(const QList<Placed> &placed, int x, int y)
{
    // The first entry at the place wins. An entry with an empty text and no entry at all look the
    // same to the caller; placesOfAForm() compares the whole list and does tell them apart.
    for (const Placed &value : placed) {
        if (value.x == x && value.y == y)
            return value.text;
    }
    return {};
}

// A printer that cannot start a job (none installed, or it is offline).
class MissingPrinter final : public dw::Printer {
public:
    // Becomes the current printer for as long as it lives. The destructor leaves no printer set
    // instead of restoring an earlier one, so the lifetimes of two such objects must not overlap.
    MissingPrinter() { dw::setCurrentPrinter(this); }
    ~MissingPrinter() override { dw::setCurrentPrinter(nullptr); }
    QPagedPaintDevice *begin(const dw::PrintJob &) override
    {
        // Counted before giving up, so a test can see that a job was tried although nothing was
        // printed.
        ++attempts;
        return nullptr;
    }
    bool end() override { return true; }
    int attempts = 0;
};

// The members are built in this order and before the constructor body, so the database and both
// fake clocks are in place when the hotel's rows are written. The hotel is optional because it
// needs a ready database; it is destroyed before the database it was given.
struct Fixture {
    TestDatabase database;
    FakeServerClock serverClock{kCheckIn};
    FakePcClock pcClock{kPcNow};
    MessageRecorder messages;
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        // The reset comes before the login, so that the session is set up on clean globals.
        resetGlobals();
        session::logIn(QStringLiteral("张三"), QStringLiteral("前台"), QString(), kCheckIn);
        session::recordButtonLogin();
        // Without a database the hotel stays empty, so a test must call REQUIRE_DATABASE before it
        // relies on the rows below.
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        // The two stays differ on purpose in what they set: 101 has a discount of 90, while 102
        // leaves it to the builder, and formsOfACheckIn() expects 100 there.
        hotel->type(kType, {yuan("100")})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .guest(QStringLiteral("赵一"), {.number = kGuest, .payment = 2, .idType = QStringLiteral("护照"),
                                             .idNumber = QStringLiteral("E1234567")})
            .stay(kGuest, QStringLiteral("101"), {.checkIn = kCheckIn, .days = 2, .price = yuan("200"), .discount = 90})
            .stay(kGuest, QStringLiteral("102"), {.checkIn = kCheckIn, .price = yuan("100")});
        Transaction &t = database.sqlca();
        // Nationality and birth date are not among the values given to the builder above, so they
        // are written directly; formsOfACheckIn() looks for exactly these two.
        QVERIFY(t.execute(QStringLiteral("UPDATE 客人信息表 SET gb = ?, 出生日期 = ? WHERE 客人编号 = ?"),
                          {QStringLiteral("日本"), at(QStringLiteral("1975-12-31 00:00:00")), kGuest})
                && t.commit());
    }
    ~Fixture() { resetGlobals(); }

    // What the check-in handed back for rooms 101 (200, 2 days) and 102 (100), deposit 300.
    static check_in::CheckedIn checkedIn()
    {
        // Written by hand to agree with the rows the constructor books, so a change there has to
        // be repeated here. The rooms' shares, 200 and 100, make up the deposit of 300.
        check_in::CheckedIn done;
        done.guest = kGuest;
        done.name = QStringLiteral("赵一");
        done.at = kCheckIn;
        done.deposit = yuan("300");
        done.rooms << check_in::CheckedInRoom{QStringLiteral("101"), 2, QStringLiteral("1"), 1, yuan("200"), yuan("200")}
                   << check_in::CheckedInRoom{QStringLiteral("102"), 1, QStringLiteral("1"), 1, yuan("100"), yuan("100")};
        return done;
    }
};

} // namespace

class CheckInVoucherTest : public QObject {
    Q_OBJECT
private slots:
    // Every value of a room's form at its place, in the order printed.
    void placesOfAForm()
    {
        // Payment 1 becomes 现金, and the month and day of birth are padded to 03 and 07. In the
        // line at y = 2500 the date comes from checkedInAt, but 14 and 32 come from printedAt.
        const QList<Placed> expected = {
            {1200, 700, QStringLiteral("赵一")},
            {3200, 700, QStringLiteral("中国")},
            {5400, 700, QStringLiteral("男")},
            {5900, 1000, QStringLiteral("1980")},
            {6300, 1000, QStringLiteral("03")},
            {6550, 1000, QStringLiteral("07")},
            {1200, 1300, QStringLiteral("身份证")},
            {3300, 1300, QStringLiteral("110101198003070011")},
            {4300, 2500, QStringLiteral("2026")},
            {4700, 2500, QStringLiteral("05")},
            {5300, 2500, QStringLiteral("10")},
            {5600, 2500, QStringLiteral("14")},
            {5900, 2500, QStringLiteral("32")},
            {3200, 3100, kType},
            {5400, 3100, QStringLiteral("101")},
            {3200, 3400, QStringLiteral("100")},
            {5400, 3400, QStringLiteral("95")},
            {1200, 3700, QStringLiteral("现金")},
            {1200, 4000, QStringLiteral("600")},
            {3200, 4300, QStringLiteral("王五")},
            {5400, 4300, QStringLiteral("张三")},
        };
        // Comparing the lists also checks order and length, so an extra, lost or moved value
        // fails.
        QCOMPARE(checkin_voucher::layout(form()), expected);
    }

    // The values that depend on what the guest and the room hold; an empty text: nothing at
    // that place.
    void valuesOfAForm_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("text");

        // The rows share f, and a change lasts until the next f = form(). The row without days,
        // for instance, still has the price of 268.50 from the row before it.
        Form f = form();
        f.guest->male = false;
        QTest::newRow("性别 0 prints 女") << f << 5400 << 700 << QStringLiteral("女");
        f = form();
        f.guest->payment = 2;
        QTest::newRow("付费方式 2 prints 挂帐") << f << 1200 << 3700 << QStringLiteral("挂帐");
        f.guest->payment = 4;
        QTest::newRow("付费方式 4 prints nothing") << f << 1200 << 3700 << QString();
        f = form();
        // The first day of 1900 is printed like another date, with the day padded to 01; a birth
        // date that is not set leaves its place blank.
        f.guest->birth = at(QStringLiteral("1900-01-01 00:00:00"));
        QTest::newRow("birth 1900-01-01: day") << f << 6550 << 1000 << QStringLiteral("01");
        f.guest->birth = QDateTime();
        QTest::newRow("no birth date: no year") << f << 5900 << 1000 << QString();
        f = form();
        // 100 / 3 = 33.333..., rounded to 33.33. A whole result is printed without decimals, as
        // the 100 of the unchanged form shows.
        f.room.price = yuan("100");
        QTest::newRow("100 over 3 days to the cent") << f << 3200 << 3400 << QStringLiteral("33.33");
        f.room.price = yuan("268.50");
        f.room.days = 1;
        QTest::newRow("a price with cents keeps them") << f << 3200 << 3400 << QStringLiteral("268.50");
        // There is nothing to divide by, so the place stays blank although a price is known.
        f.room.days = 0;
        QTest::newRow("no days: no daily price") << f << 3200 << 3400 << QString();
        f = form();
        // Zero is a known amount and is printed. An unknown discount, in the next row, leaves its
        // place blank.
        f.room.deposit = Money();
        QTest::newRow("no deposit prints 0") << f << 1200 << 4000 << QStringLiteral("0");
        f.room.discount.reset();
        QTest::newRow("discount not known: nothing") << f << 5400 << 3400 << QString();
        f = form();
        f.guest.reset();
        QTest::newRow("no account: no name") << f << 1200 << 700 << QString();
        QTest::newRow("no account: no sex") << f << 5400 << 700 << QString();
        QTest::newRow("no account: no payment") << f << 1200 << 3700 << QString();
        QTest::newRow("no account: the room still") << f << 5400 << 3100 << QStringLiteral("101");
        f = form();
        // checkedInAt is still 14:30, so 09 and 05 can come only from printedAt.
        f.printedAt = QTime(9, 5);
        QTest::newRow("hour from the PC, two digits") << f << 5600 << 2500 << QStringLiteral("09");
        QTest::newRow("minute from the PC") << f << 5900 << 2500 << QStringLiteral("05");
    }
    void valuesOfAForm()
    {
        QFETCH(Form, form);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, text);
        QCOMPARE(textAt(checkin_voucher::layout(form), x, y), text);
    }

    // What the forms take from the database: the account's values, each room's type and
    // discount; the rest as the check-in booked it.
    void formsOfACheckIn()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QString failure;

        // When the result is empty, the text left in failure explains why in the test log.
        const auto forms = checkin_voucher::readForms(f.database.sqlca(), Fixture::checkedIn(), QStringLiteral("张三"), failure);

        QVERIFY2(forms, qPrintable(failure));
        QCOMPARE(forms->size(), 2);
        const Form &first = forms->at(0);
        QVERIFY(first.guest);
        QCOMPARE(first.guest->name, QStringLiteral("赵一"));
        QCOMPARE(first.guest->nationality, QStringLiteral("日本"));
        QVERIFY(first.guest->male);
        QCOMPARE(first.guest->birth.date(), QDate(1975, 12, 31));
        QCOMPARE(first.guest->documentType, QStringLiteral("护照"));
        QCOMPARE(first.guest->documentNumber, QStringLiteral("E1234567"));
        QCOMPARE(first.guest->payment, 2);
        // The operator who registered the account is the one the builder wrote, not 张三, who is
        // logged in; the form carries both.
        QCOMPARE(first.guest->registeredBy, fixtures::kSeededOperator);
        QCOMPARE(first.room.room, QStringLiteral("101"));
        QCOMPARE(first.room.type, kType);
        QCOMPARE(first.room.discount, std::optional<int>(90));
        QCOMPARE(first.room.days, 2);
        QCOMPARE(first.room.price, yuan("200"));
        QCOMPARE(first.room.deposit, yuan("200"));
        QCOMPARE(first.checkedInAt, kCheckIn);
        QCOMPARE(first.loggedIn, QStringLiteral("张三"));
        QCOMPARE(forms->at(1).room.room, QStringLiteral("102"));
        QCOMPARE(forms->at(1).room.discount, std::optional<int>(100));
        QCOMPARE(forms->at(1).room.deposit, yuan("100"));
    }

    // A guest number without an account still gets its rooms' forms, without the guest's values.
    void formsWithoutAnAccount()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        check_in::CheckedIn done = Fixture::checkedIn();
        // Rooms 101 and 102 still have their stays, but under kGuest. Type and discount come back
        // unset all the same, so finding them depends on the guest number and not on the room
        // alone.
        done.guest = QStringLiteral("26-05-10999");
        QString failure;

        const auto forms = checkin_voucher::readForms(f.database.sqlca(), done, QStringLiteral("张三"), failure);

        QVERIFY2(forms, qPrintable(failure));
        QCOMPARE(forms->size(), 2);
        QVERIFY(!forms->at(0).guest);
        QVERIFY(forms->at(0).room.type.isEmpty());
        QVERIFY(!forms->at(0).room.discount);
    }

    // The operator is asked room by room (No preselected) and each room answered Yes is one job
    // of one page on the current printer.
    void oneJobPerRoomAnsweredYes_data()
    {
        QTest::addColumn<QList<int>>("answers");  // 1 Yes, 2 No, per room
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("yes, no") << QList<int>{1, 2} << QStringList{QStringLiteral("101")};
        QTest::newRow("no, yes") << QList<int>{2, 1} << QStringList{QStringLiteral("102")};
        QTest::newRow("yes, yes") << QList<int>{1, 1} << QStringList{QStringLiteral("101"), QStringLiteral("102")};
        QTest::newRow("no, no") << QList<int>{2, 2} << QStringList();
    }
    void oneJobPerRoomAnsweredYes()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, printed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        RecordingPrinter printer;
        // The answers are queued in room order, ahead of the call that asks for them.
        for (const int answer : answers)
            f.messages.answer(answer);

        QCOMPARE(checkin_voucher::printForms(Fixture::checkedIn()), printed);

        // Two boxes whatever the answers are: a No for 101 does not end the asking, and a job that
        // succeeds adds no message.
        QCOMPARE(f.messages.count(), 2);
        const QStringList rooms{QStringLiteral("101"), QStringLiteral("102")};
        for (int i = 0; i < 2; ++i) {
            const msg::Box box = f.messages.boxes().at(i);
            QCOMPARE(box.title, QStringLiteral("询问"));
            QCOMPARE(box.text, QStringLiteral("是否开始打印[%1]入住单").arg(rooms[i]));
            QCOMPARE(box.icon, msg::Icon::Question);
            QCOMPARE(box.buttons, msg::Buttons::YesNo);
            QCOMPARE(box.defaultButton, 2);
        }
        QCOMPARE(printer.jobs().size(), printed.size());
        for (const RecordingPrinter::Job &job : printer.jobs()) {
            QVERIFY(job.job.documentName.isEmpty());
            QCOMPARE(RecordingPrinter::pdfPageCount(job.pdf), 1);
            QFile pdf(job.pdf);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            // Searches the raw bytes of the PDF for the descriptor of an embedded font. This shows
            // that text was drawn, not which text.
            QVERIFY2(pdf.readAll().contains("/FontDescriptor"), "the page holds no text");
        }
    }

    // A printer that cannot print is reported for the room, and the next room is still asked.
    void printerThatCannotPrint()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        MissingPrinter printer;
        // Two answers for the four boxes expected below: a Yes for each question and nothing for
        // the notices.
        f.messages.answer(1).answer(1);

        QVERIFY(checkin_voucher::printForms(Fixture::checkedIn()).isEmpty());

        // The second attempt shows that the failure for 101 did not end the loop over the rooms.
        QCOMPARE(printer.attempts, 2);
        QCOMPARE(f.messages.texts(),
                 (QStringList{QStringLiteral("是否开始打印[101]入住单"), checkin_voucher::notPrintedText(QStringLiteral("101")),
                              QStringLiteral("是否开始打印[102]入住单"), checkin_voucher::notPrintedText(QStringLiteral("102"))}));
        QCOMPARE(f.messages.boxes().at(1).icon, msg::Icon::StopSign);
    }

    // A check-in without rooms asks nothing and prints nothing.
    void noRoomsNoQuestion()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        RecordingPrinter printer;
        check_in::CheckedIn done = Fixture::checkedIn();
        // Guest and deposit are kept, so it is the empty room list alone that leaves nothing to
        // ask.
        done.rooms.clear();

        QVERIFY(checkin_voucher::printForms(done).isEmpty());

        QCOMPARE(f.messages.count(), 0);
        QVERIFY(printer.jobs().isEmpty());
    }
};

// QTEST_MAIN creates the application object that windows and fonts need. The .moc is included
// below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(CheckInVoucherTest)
#include "tst_checkin_voucher.moc"
