/*
 * Seeds a small hotel, calls the guest_finder functions on it and compares their results with
 * exact guest numbers, rooms and texts. Tests that need the database build their own Fixture, once
 * per data row, and change seeded rows through Fixture::run before the call under test. Guest
 * lists land in a DataStore made from dw_select_user6 and are read back with numbers() and
 * roomsOf(), while details and plans come back as return values. Wording of list items and the
 * room search are checked without a database.
 */
#include "frontdesk/guest_finder/guest_finder_data.h"
#include "hotel_builder.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

using guest_finder::Conditions;
using guest_finder::Field;
using guest_finder::Language;
using guest_finder::Payment;

// addColumn and QFETCH carry these enums through QMetaType. The macro has to stand at global scope
// and before the first use of the type in a column. Language and SignBill travel as bool and int
// columns instead.
Q_DECLARE_METATYPE(guest_finder::Field)
Q_DECLARE_METATYPE(guest_finder::Payment)

// The guest finder's list (which guests, the room lists, finding a room), the detail of a
// guest and the hand-over plan of the settlement with its merged bills.
namespace {

// G1 in house paying cash, in 101 and 102 and twice in 205 before; G2 registered only, by sign
// bill; G3 settled; G4 in house by cheque; G5 in house without a payment kind; G6 in house by
// bank card, in 301 before.
struct Fixture {
    // Members are built in the order declared and destroyed in reverse. hotel is initialised from
    // database.sqlca(), so database must stay above it.
    TemporarySettings settings;
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};

    Fixture()
    {
        // The reset comes before any seeding, so the hotel below is built on fresh globals.
        resetGlobals();
        // The seeded texts are chosen for the tests: blanks around G1's name for readDetail, and a
        // quote, a backslash and an underscore in the names of G4, G5 and G6 for the text search.
        // G3, G5 and G6 are given no ID number, which the ID searches rely on.
        hotel.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("205"))
            .room(QStringLiteral("301"))
            .guest(QStringLiteral(" 赵一 "), {.number = "G1", .idNumber = "110101199001011234"})
            .guest(QStringLiteral("钱二"), {.number = "G2", .left = 3, .payment = 2, .idNumber = "A1B2"})
            .guest(QStringLiteral("孙三"), {.number = "G3", .left = 1})
            .guest(QStringLiteral("O'Neil"), {.number = "G4", .payment = 3, .idNumber = "x%y"})
            .guest(QStringLiteral("Back\\Slash"), {.number = "G5"})
            .guest(QStringLiteral("李_五"), {.number = "G6", .payment = 4})
            .stay(QStringLiteral("G1"), QStringLiteral("101"))
            .stay(QStringLiteral("G1"), QStringLiteral("102"))
            .pastStay(QStringLiteral("G1"), QStringLiteral("205"))
            .pastStay(QStringLiteral("G1"), QStringLiteral("205"))
            .pastStay(QStringLiteral("G6"), QStringLiteral("301"));
        // In SQL a comparison with NULL is never true, so a test such as "not 1 and not 2" does
        // not pick up G5 either. The listing row for other payers depends on this.
        run(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = NULL WHERE 客人编号 = 'G5'"));
    }

    // Succeeds only if both the statement and the commit do; a statement that fails is not
    // committed. The binds fill the question marks from left to right.
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        return database.sqlca().execute(sql, binds) && database.sqlca().commit();
    }
};

// The guest numbers listed, sorted, and each guest's room list.
QStringList numbers(const dw::DataStore &guests)
{
    // DataStore rows count from 1, so the loop includes rowCount(). Sorting makes the comparison
    // independent of the order the query returns, which means expected lists must be written in
    // ascending text order, where G10 would come before G2.
    QStringList listed;
    for (int row = 1; row <= guests.rowCount(); ++row)
        listed << guests.itemString(row, QStringLiteral("no"));
    listed.sort();
    return listed;
}

// Returns the room list of the first row with this number. The marker text keeps a guest who is
// missing from the list apart from one who is listed with no rooms, which gives an empty string.
QString roomsOf(const dw::DataStore &guests, const QString &number)
{
    for (int row = 1; row <= guests.rowCount(); ++row) {
        if (guests.itemString(row, QStringLiteral("no")) == number)
            return guests.itemString(row, QStringLiteral("room"));
    }
    return QStringLiteral("(not listed)");
}

} // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data runs first and fills the
// table for the slot of the same name, which is then called once per row, so both names must
// change together. QFETCH finds a column by its name and needs the exact type given to addColumn.
class GuestFinderDataTest : public QObject {
    Q_OBJECT
private slots:
    // Which guests each opener gets, narrowed by payment kind and by a part of the name or ID
    // number (trimmed; letter case ignored; quotes and backslashes as typed, % and _ wildcards). A
    // guest without a payment kind is never among the "other" payers.
    void listing_data()
    {
        QTest::addColumn<int>("stayor");
        QTest::addColumn<Payment>("payment");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        // G3 has left = 1 and is in neither list. G2 has left = 3, registered but not arrived, so
        // it counts as not settled yet is not in house.
        const QStringList notSettled{"G1", "G2", "G4", "G5", "G6"};
        const QStringList inHouse{"G1", "G4", "G5", "G6"};
        // This loop and the next cover the selectors 1 to 9, each once.
        for (int stayor : {1, 5, 8})
            QTest::addRow("selector %d: not settled", stayor) << stayor << Payment::All << Field::Room << "" << notSettled;
        for (int stayor : {2, 3, 4, 6, 7, 9})
            QTest::addRow("selector %d: in house", stayor) << stayor << Payment::All << Field::Room << "" << inHouse;
        // 0 and 10 lie just outside the range 1 to 9. An unknown selector has to give an empty
        // list without a failure text, since listing() checks both.
        for (int stayor : {0, 10, -1})
            QTest::addRow("selector %d: nobody", stayor) << stayor << Payment::All << Field::Room << "" << QStringList{};
        // Fixture names no payment for G1, so this row also relies on the hotel builder's default
        // being cash.
        QTest::newRow("cash") << 1 << Payment::Cash << Field::Room << "" << QStringList{"G1"};
        QTest::newRow("sign bill") << 1 << Payment::SignBill << Field::Room << "" << QStringList{"G2"};
        // Kinds 3 (cheque, G4) and 4 (bank card, G6) both fall under Other.
        QTest::newRow("other, not null") << 1 << Payment::Other << Field::Room << "" << QStringList{"G4", "G6"};
        // G4 has no stay in 101 and is still expected: a room text does not filter the list. Rooms
        // are looked up afterwards in the finished list with roomRow().
        QTest::newRow("room field narrows nothing") << 2 << Payment::All << Field::Room << "101" << inHouse;
        // The text would match G1 alone if it were used; without a field it is ignored.
        QTest::newRow("empty field narrows nothing") << 2 << Payment::All << Field::None << "赵" << inHouse;
        // The stored name has one blank before 赵 and none directly after it, so the untrimmed text
        // would match nothing.
        QTest::newRow("name, trimmed") << 1 << Payment::All << Field::Name << "  赵 " << QStringList{"G1"};
        QTest::newRow("name, letter case") << 1 << Payment::All << Field::Name << "o'NEIL" << QStringList{"G4"};
        QTest::newRow("name, quote") << 1 << Payment::All << Field::Name << "'" << QStringList{"G4"};
        // No name contains this text, so nobody is listed. If its quotes ended the SQL text early,
        // the condition would hold for every guest instead.
        QTest::newRow("name, quote breaks nothing") << 1 << Payment::All << Field::Name << "' OR '1'='1"
                                                    << QStringList{};
        // As a wildcard it matches every name of at least one letter. Taken literally it would
        // find only G6, whose name contains an underscore.
        QTest::newRow("name, _ any one letter") << 1 << Payment::All << Field::Name << "_" << notSettled;
        // The underscore stands for the quote in O'Neil.
        QTest::newRow("name, _ a wildcard") << 1 << Payment::All << Field::Name << "O_N" << QStringList{"G4"};
        // No name contains a percent sign, so a literal reading would list nobody.
        QTest::newRow("name, % any run") << 1 << Payment::All << Field::Name << "%" << notSettled;
        QTest::newRow("name, % a wildcard") << 1 << Payment::All << Field::Name << "O%l" << QStringList{"G4"};
        // The C++ literal is k\s, which matches the k\S in Back\Slash because case is ignored.
        QTest::newRow("name, backslash itself") << 1 << Payment::All << Field::Name << "k\\s" << QStringList{"G5"};
        QTest::newRow("name, empty: every name") << 1 << Payment::All << Field::Name << "" << notSettled;
        QTest::newRow("ID number") << 1 << Payment::All << Field::IdNumber << "1234" << QStringList{"G1"};
        // Unlike an empty name, an empty ID number text still narrows the list: G5 and G6 have no
        // number and drop out. The single blank is trimmed to empty first.
        QTest::newRow("ID number, empty: none without") << 1 << Payment::All << Field::IdNumber << " "
                                                        << QStringList{"G1", "G2", "G4"};
        QTest::newRow("ID number, % in the text") << 1 << Payment::All << Field::IdNumber << "x%y" << QStringList{"G4"};
        QTest::newRow("ID number, % alone: every one there is") << 1 << Payment::All << Field::IdNumber << "%"
                                                               << QStringList{"G1", "G2", "G4"};
        // Conditions must hold together. G1 pays cash but has no O in the name, and G4 has the O
        // but pays by cheque.
        QTest::newRow("payment and name together") << 1 << Payment::Cash << Field::Name << "O" << QStringList{};
        // The letter b matches A1B2 of G2, who is not in house and so is outside selector 2.
        QTest::newRow("opener and name together") << 2 << Payment::All << Field::IdNumber << "b" << QStringList{};
    }
    void listing()
    {
        QFETCH(int, stayor);
        QFETCH(Payment, payment);
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        dw::DataStore guests(guest_finder::dw_select_user6());

        Conditions conditions;
        // withText() hands back the conditions it was given with the text added, so the payment
        // set here has to survive that call.
        conditions.payment = payment;
        conditions = guest_finder::withText(conditions, field, text);
        const guest_finder::Listing listing = guest_finder::listGuests(f.database.sqlca(), guests, stayor, conditions);

        // Compared first, so that a database error shows its own message rather than a mere
        // difference between lists.
        QCOMPARE(listing.failureText, QString());
        QCOMPARE(numbers(guests), listed);
        // QCOMPARE wants both sides of one type, hence the int around size().
        QCOMPARE(listing.rows, int(listed.size()));
    }

    // The items of the two lists as each finder words them.
    void itemsGiveConditions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("english");
        QTest::addColumn<Field>("field");
        QTest::newRow("房间名称") << "房间名称" << false << Field::Room;
        QTest::newRow("姓名") << "姓名" << false << Field::Name;
        QTest::newRow("证件号码") << "证件号码" << false << Field::IdNumber;
        QTest::newRow("empty item") << "" << false << Field::None;
        QTest::newRow("Room no") << "Room no" << true << Field::Room;
        QTest::newRow("Guest name") << "Guest name" << true << Field::Name;
        QTest::newRow("Credential no") << "Credential no" << true << Field::IdNumber;
        // Items are recognised only in the finder's own language. Anything else gives Field::None,
        // which then narrows nothing in a listing.
        QTest::newRow("Chinese item in the English finder") << "姓名" << true << Field::None;
    }
    void itemsGiveConditions()
    {
        QFETCH(QString, item);
        QFETCH(bool, english);
        QFETCH(Field, field);
        QCOMPARE(guest_finder::fieldOf(item, english ? Language::English : Language::Chinese), field);
    }
    void paymentItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Payment>("payment");
        QTest::newRow("全部支付") << "全部支付" << Payment::All;
        // A blank item counts as all payments, as if nothing had been chosen.
        QTest::newRow("empty") << "  " << Payment::All;
        QTest::newRow("现金支付, blanks around") << " 现金支付 " << Payment::Cash;
        QTest::newRow("签单支付") << "签单支付" << Payment::SignBill;
        QTest::newRow("其它支付") << "其它支付" << Payment::Other;
    }
    void paymentItems()
    {
        QFETCH(QString, item);
        QFETCH(Payment, payment);
        QCOMPARE(guest_finder::paymentOf(item), payment);
    }

    // Each guest's rooms: current stays first, then past stays marked "*", in the order written.
    void roomLists()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // G7 stays now in 205, the room G1 had before. The star belongs to a guest's stay and not
        // to the room, so G7 must show it without one.
        f.hotel.guest(QStringLiteral("周七"), {.number = "G7"}).stay(QStringLiteral("G7"), QStringLiteral("205"));
        dw::DataStore guests(guest_finder::dw_select_user6());

        // Default conditions narrow nothing: guests of different payment kinds appear below.
        guest_finder::listGuests(f.database.sqlca(), guests, 2, {});

        // Each stay gives its own entry, so two past stays in one room appear twice.
        QCOMPARE(roomsOf(guests, QStringLiteral("G1")), QStringLiteral("101;102;205*;205*"));
        QCOMPARE(roomsOf(guests, QStringLiteral("G6")), QStringLiteral("301*"));
        QCOMPARE(roomsOf(guests, QStringLiteral("G7")), QStringLiteral("205"));
        // An empty list here means G4 is listed without any stay; a missing row would read "(not
        // listed)".
        QCOMPARE(roomsOf(guests, QStringLiteral("G4")), QString());
        // The table's own room is not shown.
        QVERIFY(f.run(QStringLiteral("UPDATE 客人信息表 SET 房间名称 = '999' WHERE 客人编号 = 'G4'")));
        guest_finder::listGuests(f.database.sqlca(), guests, 2, {});
        QCOMPARE(roomsOf(guests, QStringLiteral("G4")), QString());
    }

    // A read that fails leaves the list empty and says why, with the database's text.
    void unreadableRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        dw::DataStore guests(guest_finder::dw_select_user6());
        // Filled once while the tables are intact, so that the zero rows expected after the
        // failure show the old rows were cleared and not that none were ever read.
        guest_finder::listGuests(f.database.sqlca(), guests, 2, {});
        QVERIFY(guests.rowCount() > 0);
        QVERIFY(f.run(QStringLiteral("DROP TABLE 客房客人入住历史表")));

        const guest_finder::Listing listing = guest_finder::listGuests(f.database.sqlca(), guests, 2, {});

        QCOMPARE(guests.rowCount(), 0);
        QVERIFY2(listing.failureText.startsWith(guest_finder::kListUnreadable + QLatin1Char('\n')),
                 qPrintable(listing.failureText));
        // One character more than the prefix and its line break proves that some database text
        // follows. Its wording is left open because it depends on the database.
        QVERIFY(listing.failureText.size() > guest_finder::kListUnreadable.size() + 1);
    }

    // The first row whose room list contains the text as typed (untrimmed, % and _ wildcards).
    void findingARoom_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // The expected numbers refer to the five rows built in findingARoom(), counted from 1; 0
        // means not found. An empty text matches even the empty list in row 1.
        QTest::newRow("empty: the first row") << "" << 1;
        QTest::newRow("part of a room") << "10" << 3;
        QTest::newRow("past stay") << "05*" << 4;
        // Matches the 210 in row 3; the 205 in row 4 has no 0 two places after its 2.
        QTest::newRow("_ a wildcard") << "2_0" << 3;
        // Rows 2, 3 and 4 all match, and the first one wins: in 301* the wildcard covers the 1.
        QTest::newRow("% a wildcard") << "0%*" << 2;
        QTest::newRow("% as typed") << "9%" << 5;
        QTest::newRow("blanks stay in the text") << " 101" << 0;
        QTest::newRow("nowhere") << "999" << 0;
    }
    void findingARoom()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        dw::DataStore guests(guest_finder::dw_select_user6());
        // The order of this list decides the row numbers in the table, so a new entry belongs at
        // the end.
        for (const char *rooms : {"", "301*", "101;210*", "205*", "A9%"})
            guests.setItem(guests.insertRow(), QStringLiteral("room"), QString::fromUtf8(rooms));
        QCOMPARE(guest_finder::roomRow(guests, typed), row);
    }

    // What the panel shows of a guest, by payment kind and sex; a settled guest, or a name that
    // differs from the stored one, has no detail.
    void detail_data()
    {
        // QVariant columns let a row pass an empty value, which is bound as NULL in the update.
        QTest::addColumn<QVariant>("payment");
        QTest::addColumn<QVariant>("sex");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("signBill");
        QTest::addColumn<QString>("sexShown");
        const int keep = int(guest_finder::SignBill::Keep);
        const int hide = int(guest_finder::SignBill::Hide);
        const int show = int(guest_finder::SignBill::Show);
        QTest::newRow("cash, male") << QVariant(1) << QVariant(1) << "现金" << hide << "男";
        QTest::newRow("sign bill, female") << QVariant(2) << QVariant(0) << "签单" << show << "女";
        QTest::newRow("cheque, no sex") << QVariant(3) << QVariant() << "支票" << hide << "女";
        // Only sex 1 shows as 男; 0, 2 and NULL all show as 女.
        QTest::newRow("bank card, sex 2") << QVariant(4) << QVariant(2) << "银行卡" << hide << "女";
        // "(kept)" is the test's own marker for a detail without a payment text. It goes with
        // SignBill::Keep, for kinds outside 1 to 4 and for NULL.
        QTest::newRow("settled kind 5") << QVariant(5) << QVariant(1) << "(kept)" << keep << "男";
        QTest::newRow("no kind") << QVariant() << QVariant(1) << "(kept)" << keep << "男";
    }
    void detail()
    {
        QFETCH(QVariant, payment);
        QFETCH(QVariant, sex);
        QFETCH(QString, shown);
        QFETCH(int, signBill);
        QFETCH(QString, sexShown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Several values are stored with blanks around them to show that the detail trims them,
        // and the deposit 120.5 is to come out as 120.50. The three binds follow the question
        // marks: payment, sex, registration time.
        QVERIFY(f.run(QStringLiteral(
                          "UPDATE 客人信息表 SET 付费方式 = ?, 性别 = ?, 民族 = ' 汉 ', 从何处 = '上海 ', 随行人数 = 2, "
                          "登记时间 = ?, 登记处理服务员 = ' 王五', 客人类型 = '标准价', 证件类型 = '身份证', 住址 = '北京路 1 号', "
                          "签单部门 = ' 市政府 ', 具体签单人 = '张局', 预付款 = 120.5 WHERE 客人编号 = 'G1'"),
                      {payment, sex, QDateTime(QDate(2026, 5, 9), QTime(14, 30, 5))}));

        const auto d = guest_finder::readDetail(f.database.sqlca(), {QStringLiteral("G1"), QStringLiteral("赵一")});
        QVERIFY(!d);  // the stored name has blanks around it
        QVERIFY(f.run(QStringLiteral("UPDATE 客人信息表 SET 姓名 = '赵一' WHERE 客人编号 = 'G1'")));
        const auto detail = guest_finder::readDetail(f.database.sqlca(), {QStringLiteral("G1"), QStringLiteral("赵一")});
        QVERIFY(detail);

        const QStringList texts{detail->number, detail->name,     detail->nation,     detail->sex,     detail->guestType,
                                detail->from,   detail->companions, detail->idType,   detail->idNumber, detail->registered,
                                detail->address, detail->clerk,   detail->deposit};
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(texts, (QStringList{"G1", "赵一", "汉", sexShown, "标准价", "上海", "2", "身份证", "110101199001011234",
                                     "2026-05-09 14:30:05", "北京路 1 号", "王五", "120.50"}));
        QCOMPARE(detail->payment.value_or(QStringLiteral("(kept)")), shown);
        QCOMPARE(int(detail->signBill), signBill);
        // The unit and signer are stored for every row of the table, but the detail may carry them
        // only when the sign bill is shown.
        const bool signs = signBill == int(guest_finder::SignBill::Show);
        QCOMPARE(detail->signUnit, signs ? QStringLiteral("市政府") : QString());
        QCOMPARE(detail->signer, signs ? QStringLiteral("张局") : QString());

        // Number and name still match, so being settled is the only reason left for having no
        // detail.
        QVERIFY(f.run(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = 'G1'")));
        QVERIFY(!guest_finder::readDetail(f.database.sqlca(), {QStringLiteral("G1"), QStringLiteral("赵一")}));
    }

    // The settlement's hand-over: a guest of a merged bill goes to settlement as the bill's
    // guest (its name as stored), and the bill becomes i_zbh; the chosen guest still goes to
    // registration.
    void mergedBill_data()
    {
        QTest::addColumn<QStringList>("bills");  // zbh of G1's rows in u_bzb
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mergedBill");
        // Without a merged bill the chosen guest settles in person, and the plan holds an empty
        // bill number rather than none.
        QTest::newRow("no merged bill") << QStringList{} << "G1" << "赵一" << "";
        QTest::newRow("settles with another guest") << QStringList{"G2"} << "G2" << "钱二" << "G2";
        // The blanks in the name are kept here, unlike in the texts of readDetail().
        QTest::newRow("name as stored") << QStringList{"G9"} << "G9" << " 团 长 " << "G9";
        // No guest G8 exists. The plan is still made, with the bill's number and an empty name.
        QTest::newRow("bill guest gone") << QStringList{"G8"} << "G8" << "" << "G8";
        // G4 is inserted first, so the expected G2 shows that the lowest number decides and not
        // the order of writing.
        QTest::newRow("in two bills: the lowest") << QStringList{"G4", "G2"} << "G2" << "钱二" << "G2";
    }
    void mergedBill()
    {
        QFETCH(QStringList, bills);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, mergedBill);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.guest(QStringLiteral(" 团 长 "), {.number = "G9"});
        for (const QString &bill : bills)
            QVERIFY(f.run(QStringLiteral("INSERT INTO u_bzb (zbh, krbh, xm) VALUES (?, 'G1', '赵一')"), {bill}));
        // Another guest's bill is none of G1's business.
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_bzb (zbh, krbh, xm) VALUES ('G4', 'G6', '李_五')")));

        // The plan for this opener must be the same in both languages.
        for (const Language language : {Language::Chinese, Language::English}) {
            const guest_finder::PlanOutcome outcome = guest_finder::planHandover(
                f.database.sqlca(), 3, language, {QStringLiteral("G1"), QStringLiteral("赵一")});
            // QVERIFY leaves the test when it fails, so the lines below use the plan only if there
            // is one.
            QVERIFY(outcome.plan);
            QCOMPARE(outcome.failureText, QString());
            QCOMPARE(outcome.plan->registration, (guest_finder::GuestPair{"G1", "赵一"}));
            // A missing settlement turns into an empty pair, which equals no row of the table and
            // so fails the comparison.
            QCOMPARE(outcome.plan->settlement.value_or(guest_finder::GuestPair{}), (guest_finder::GuestPair{number, name}));
            // The "(none)" marker makes an absent bill number differ from an empty one.
            QCOMPARE(outcome.plan->mergedBill.value_or(QStringLiteral("(none)")), mergedBill);
            QVERIFY(!outcome.plan->extendStay);
        }
    }

    // A merged bill that cannot be read gives no plan, but the message with the database's text.
    void unreadableMergedBill()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("DROP TABLE u_bzb")));

        const guest_finder::PlanOutcome outcome = guest_finder::planHandover(
            f.database.sqlca(), 3, Language::Chinese, {QStringLiteral("G1"), QStringLiteral("赵一")});

        QVERIFY(!outcome.plan);
        QVERIFY2(outcome.failureText.startsWith(guest_finder::kMergedBillUnreadable + QLatin1Char('\n')),
                 qPrintable(outcome.failureText));
        QVERIFY(outcome.failureText.size() > guest_finder::kMergedBillUnreadable.size() + 1);
        // The other openers read nothing.
        QVERIFY(guest_finder::planHandover(f.database.sqlca(), 6, Language::Chinese,
                                           {QStringLiteral("G1"), QStringLiteral("赵一")})
                    .plan);
    }
};

// Supplies main() and runs the class. The include after it is needed because a Q_OBJECT class
// defined in a .cpp file gets its moc code from there, under this file's own base name.
QTEST_MAIN(GuestFinderDataTest)
#include "tst_guest_finder_data.moc"
