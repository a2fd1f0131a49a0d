/*
 * Drives the registration functions against a test database and checks both what they return and
 * what they leave in the tables. Each test builds its own Fixture, puts the rows it needs in
 * place, calls the function and compares the result, often by reading the stored row back. The
 * clock and the logged-in user are set before each test, because numbers and stored columns derive
 * from them. Most tests start from the one guest that aGuest returns and change just the field
 * under test. Tests with a _data partner run once per row of its table.
 */
#include "frontdesk/registration/registration_data.h"
#include "hotel/session.h"
#include "hotel/short_codes.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"

#include <QTest>

// The registration core: the lists of a reset, the card lookup, the checks before a save, the
// guest insert and the VIP step.
namespace {

// The expected numbers rest on this date: 2026-12-18 gives guest numbers beginning 26-12-18 and
// the VIP number 261218001. Changing it means changing those literals too.
const QDateTime kNow(QDate(2026, 12, 18), QTime(10, 15));

// A guest that passes every check before a save, so a test that changes one field knows which one
// caused the outcome. The fields agree with each other: digits 7 to 14 of the document number are
// the birth date 19491231, and its 17th digit, 2, is even, as for a woman.
registration::Guest aGuest()
{
    registration::Guest g;
    g.memberCard = QStringLiteral("HY001");
    g.name = QStringLiteral("李四");
    g.male = false;
    g.companions = 2;
    g.documentType = QStringLiteral("身份证");
    g.documentNumber = QStringLiteral("11010519491231002X");
    g.birth = QDate(1949, 12, 31);
    g.guestType = QStringLiteral("标准入住");
    g.salesperson = registration::kNoSalesperson;
    g.category = QStringLiteral("散客");
    g.nationality = QStringLiteral("中国");
    return g;
}

// Holds the database and the recorded messages for one test or one data row. Exact lists and
// counts, such as no guests after a failed insert, hold only if no rows from another test are
// present.
struct Fixture {
    TestDatabase database;
    MessageRecorder messages;
    // Setup, the calls that take a transaction and the checks afterwards share this one object.
    Transaction &t() { return database.sqlca(); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        // QVERIFY2 returns from exec only, not from the test that called it. After a refused
        // statement the test counts as failed but runs on, so later failures in the same test may
        // just follow from this one.
        QVERIFY2(t().execute(sql, binds), qPrintable(t().sqlerrtext));
        // Commits at once, so that a rollback in the function under test cannot take the prepared
        // rows, or a dropped table, back with it.
        QVERIFY(t().commit());
    }
};

} // namespace

class RegistrationDataTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again for every data row. The user and
    // time set here are the ones registerStoresTheGuest finds in 登记处理服务员 and 登记时间.
    void init()
    {
        clocks::setServerClock([] { return kNow; });
        session::logIn(QStringLiteral("王五"), QStringLiteral("系统管理员"), QString(), kNow);
    }
    // Runs after each test, failed ones included, and replaces the fixed clock with an empty
    // function.
    void cleanup() { clocks::setServerClock({}); }

    // A reset reads every list; the guest types are the named price types in use, then 协议入住.
    void listsOfAReset()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Setting row 4 gets a name of two blanks, which must not appear as a guest type. It is
        // the case that separates "has a text" from "has a visible text".
        fixtures::Hotel(f.t()).setting(2, {.integer = 3}).setting(4, {.text200 = QStringLiteral("  ")});
        f.exec("INSERT INTO 业务员表 (业务员编号, 业务员姓名) VALUES ('01', '赵六')");
        // Inserted with 乙公司 first, while the list is expected to begin with 甲公司, so the order of
        // insertion does not decide the result.
        f.exec("INSERT INTO u_xydwb (xydwmc, jc) VALUES ('乙公司', 'YGS'), ('甲公司', 'JGS')");
        // The name is stored with a blank on either side and expected without them, so the list is
        // trimmed on reading.
        f.exec("INSERT INTO 签单部门表 (部门名称, 简称) VALUES (' 销售部 ', 'XSB')");

        const registration::Lists lists = registration::readLists(f.t());
        QVERIFY(!lists.failed);
        QCOMPARE(lists.documentTypes->value(0), QStringLiteral("身份证"));
        // 无 is not in the table: the reading puts it in front of the names found there.
        QCOMPARE(*lists.salespersons, (QStringList{"无", "赵六"}));
        QCOMPARE(*lists.contractUnits, (QStringList{"甲公司", "乙公司"}));
        QVERIFY(lists.occupations->contains("其他"));
        // The contract type is appended after the named price types, whatever their number, so it
        // must stay last.
        QCOMPARE(lists.guestTypes->last(), registration::kContractGuestType);
        QCOMPARE(lists.guestTypes->size(), 3);  // rows 3 and 5; row 4 holds blanks only
        QCOMPARE(*lists.signBillUnits, QStringList{"销售部"});
        QCOMPARE(lists.homeCountry, QStringLiteral("中国"));
    }

    // A code list that cannot be read ends the reading there: earlier lists stand, later ones
    // were not read.
    void aFailedCodeListEndsTheReading()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // With the code table gone the first list read from it fails. The document types are named
        // as the failure, so they come before the other code lists in the reading.
        f.exec("DROP TABLE 信息代码表");
        const registration::Lists lists = registration::readLists(f.t());
        QCOMPARE(lists.failed, std::optional(registration::CodeList::DocumentTypes));
        // Each list is optional: unset means not read, which differs from a list that was read and
        // is empty. Code using the result after a failure has to test a list before dereferencing
        // it.
        QVERIFY(!lists.salespersons && !lists.guestTypes && !lists.nationalities);
        QCOMPARE(registration::readFailureText(registration::CodeList::Occupations),
                 QStringLiteral("数据读取错误(zy)\n请重试或与系统管理员联系"));
    }

    // The card fills from the one-card account and the VIP profile; the profile's name wins.
    void cardLookup_data()
    {
        QTest::addColumn<bool>("account");
        QTest::addColumn<bool>("profile");
        QTest::newRow("neither") << false << false;
        QTest::newRow("account only") << true << false;
        QTest::newRow("profile only") << false << true;
        QTest::newRow("both") << true << true;
    }
    void cardLookup()
    {
        // Account and profile are inserted independently, so the four rows cover every
        // combination.
        QFETCH(bool, account);
        QFETCH(bool, profile);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (account)
            f.exec("INSERT INTO xy_hygl (hybh, hyxm, hyxb, csrq, dqjf) VALUES ('C9', '账户名', '男 ', '1980-05-06 00:00:00', 88)");
        if (profile)
            f.exec("INSERT INTO u_vipkh (vipbh, hykh, khmc, xb, sfz, mc, jg, csrq) "
                   "VALUES ('V1', 'C9', '贵宾名', '男', '110105', '回族', '北京', '1970-01-02 00:00:00')");
        // The card number is passed with blanks around it and must still match the stored C9.
        const registration::Card card = registration::lookUpCard(f.t(), QStringLiteral(" C9 "));
        // The two sources come back as separate optionals, each set exactly when its row exists.
        // With both present neither hides the other, and the caller can still tell which one a
        // value came from.
        QCOMPARE(card.account.has_value(), account);
        QCOMPARE(card.profile.has_value(), profile);
        if (account) {
            QCOMPARE(card.account->points, QStringLiteral("88"));
            // The account was stored as "男 " with a trailing blank, which is not equal to "男" and
            // therefore reads as not male. The profile below is stored without the blank and reads
            // as male.
            QVERIFY(!card.account->male);  // only "男" exactly is male
            QCOMPARE(card.account->birth, QDate(1980, 5, 6));
        }
        if (profile) {
            QCOMPARE(card.profile->name, QStringLiteral("贵宾名"));
            QVERIFY(card.profile->male);
            QCOMPARE(card.profile->ethnicGroup, QStringLiteral("回族"));
        }
    }

    // The unit fields find a unit by the beginning of its short code, typed as a LIKE pattern:
    // a "%" or "_" keeps its meaning, and of several matches the first the database returns wins.
    void unitShortCodes_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("units");  // the units that may be found; empty: none
        using short_codes::List;
        // The typed text is trimmed and its case ignored, then matched as a beginning: " jg " acts
        // as JG followed by anything and finds JGS.
        QTest::newRow("contract, lower case, blanks") << int(List::ContractUnits) << " jg " << QStringList{"甲公司"};
        QTest::newRow("credit unit") << int(List::CreditUnits) << "xs" << QStringList{"销售部"};
        // Both agencies have codes beginning with L, LXY and LXJ, and no order between them is
        // promised. The row therefore accepts either name.
        QTest::newRow("travel agency, one of two") << int(List::TravelAgencies) << "L"
                                                   << QStringList{"旅行社甲", "旅行社乙"};
        QTest::newRow("no such code") << int(List::CreditUnits) << "zz" << QStringList{};
        // J, anything, S matches JGS. The other unit's code, A%B, does not begin with J and stays
        // out.
        QTest::newRow("% is a wildcard") << int(List::ContractUnits) << "j%s" << QStringList{"甲公司"};
        // The underscore stands for exactly one character, here the S of XSB.
        QTest::newRow("_ is a wildcard") << int(List::CreditUnits) << "X_B" << QStringList{"销售部"};
        QTest::newRow("% alone matches any") << int(List::ContractUnits) << "%" << QStringList{"甲公司", "百分公司"};
        // A quote in the typed code is a character like any other.
        QTest::newRow("quote") << int(List::ContractUnits) << "' OR '1'='1" << QStringList{};
    }
    void unitShortCodes()
    {
        QFETCH(int, list);
        QFETCH(QString, typed);
        QFETCH(QStringList, units);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec("INSERT INTO u_xydwb (xydwmc, jc) VALUES ('甲公司', 'JGS'), ('百分公司', 'A%B')");
        f.exec("INSERT INTO 签单部门表 (部门名称, 简称) VALUES ('销售部', 'XSB')");
        f.exec("INSERT INTO u_lxs (mc, jc) VALUES ('旅行社乙', 'LXY'), ('旅行社甲', 'LXJ')");
        // The list travels through the data table as an int and is cast back to the enum here.
        const std::optional<QString> found = short_codes::nameByCode(f.t(), short_codes::List(list), typed);
        // An empty list of units means that nothing may be found. Otherwise a name must be found
        // and be one of those listed; the failure message shows what came back.
        if (units.isEmpty())
            QVERIFY2(!found, qPrintable(found.value_or(QString())));
        else
            QVERIFY2(found && units.contains(*found), qPrintable(found.value_or(QStringLiteral("(none)"))));
    }

    // The checks before a save, in order: required fields, the ID number, the blacklist. The
    // English forms do not require the document number and refuse without a text.
    void refusalsBeforeSave_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("payment");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("text");
        // An empty field name changes nothing, so this row checks that the unmodified guest is
        // accepted.
        QTest::newRow("accepted") << false << "" << "" << 1 << false << "";
        QTest::newRow("name of spaces") << false << "name" << "  " << 1 << true << registration::kRequiredText;
        // The missing number is answered with the text for required fields and not with the one
        // for a wrong ID number, which shows that the required fields are checked first.
        QTest::newRow("no number") << false << "number" << "" << 1 << true << registration::kRequiredText;
        QTest::newRow("cash, no unit needed") << false << "unit" << "" << 1 << false << "";
        // The unit is required only with payment 2; the cash row above leaves the same field empty
        // and is accepted.
        QTest::newRow("sign bill without unit") << false << "unit" << "" << 2 << true
                                                << registration::kRequiredSignBillText;
        // Only the last character differs from the valid number. The first 17 digits, multiplied
        // by the standard's weights, add up to 167; 167 mod 11 is 2, and remainder 2 calls for X,
        // so a final 1 is wrong.
        QTest::newRow("wrong check character") << false << "number" << "110105194912310021" << 1 << true
                                               << "身份证号码出错code，请重输！";
        QTest::newRow("passport not checked") << false << "type" << "护照" << 1 << false << "";
        // Refused, yet with no text: the caller has to go by the presence of a refusal and not by
        // whether it has something to show.
        QTest::newRow("English, name of spaces") << true << "name" << "  " << 1 << true << "";
        QTest::newRow("English, sign bill without unit") << true << "unit" << "" << 2 << true << "";
        QTest::newRow("English, no number") << true << "number" << "" << 1 << false << "";
        // The English form drops the text only for required fields. A number that is filled in is
        // still checked, and its refusal carries the same Chinese text.
        QTest::newRow("English, wrong check character") << true << "number" << "110105194912310021" << 1 << true
                                                        << "身份证号码出错code，请重输！";
    }
    void refusalsBeforeSave()
    {
        QFETCH(bool, english);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, payment);
        QFETCH(bool, refused);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        registration::Guest g = aGuest();
        g.payment = payment;
        // Filled for every row, so that a missing unit occurs only where the row clears it.
        g.signBillUnit = QStringLiteral("销售部");
        if (field == "name") g.name = value;
        if (field == "number") g.documentNumber = value;
        if (field == "unit") g.signBillUnit = value;
        if (field == "type") g.documentType = value;
        const auto form = english ? registration::RequiredFields::English : registration::RequiredFields::Chinese;
        const auto refusal = registration::refusalBeforeSave(f.t(), g, form);
        // Compared apart from the text, because an accepted guest and a silent English refusal
        // both give an empty text on the next line.
        QCOMPARE(refusal.has_value(), refused);
        QCOMPARE(refusal ? refusal->text : QString(), text);
    }

    // A blacklisted guest is found by name or by document; a reason that is null reads empty;
    // two matches cannot be told apart and refuse as a read error.
    void blacklist_data()
    {
        QTest::addColumn<QStringList>("listed");  // name|type|number|reason per blacklisted row
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList{} << "";
        // Name and document are tested apart: this row shares only the name with the guest, the
        // next one only document type and number.
        QTest::newRow("by name") << QStringList{"李四|护照|P1|逃账"}
                                 << "对不起，该客人【李四】因为逃账被加入黑名单\n在未消除黑名单之前，不得登记！";
        // The listed row is called 别名, but the message names 李四, the guest being registered.
        QTest::newRow("by document") << QStringList{"别名|身份证|11010519491231002X|损坏物品"}
                                     << "对不起，该客人【李四】因为损坏物品被加入黑名单\n在未消除黑名单之前，不得登记！";
        QTest::newRow("null reason") << QStringList{"李四|护照|P1|"}
                                     << "对不起，该客人【李四】因为被加入黑名单\n在未消除黑名单之前，不得登记！";
        // One row matches by name and the other by document. Although both give the same reason,
        // the lookup reports a failed reading and does not pick one.
        QTest::newRow("two matches") << QStringList{"李四|护照|P1|逃账", "别名|身份证|11010519491231002X|逃账"}
                                     << registration::kBlacklistReadFailed;
    }
    void blacklist()
    {
        QFETCH(QStringList, listed);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        fixtures::Hotel h(f.t());
        for (const QString &entry : listed) {
            // split keeps empty parts, so an entry ending in "|" still has a fourth part and p[3]
            // exists.
            const QStringList p = entry.split('|');
            // The listed guests are stored with 离开 1, so the blacklist applies to guests who are
            // not in house as well.
            h.guest(p[0], {.left = 1, .blacklisted = 1, .idType = p[1], .idNumber = p[2], .reason = p[3]});
        }
        const auto refusal = registration::blacklisted(f.t(), aGuest());
        QCOMPARE(refusal ? refusal->text : QString(), text);
        // The stop icon is checked only for a real match; a failed reading is left out here.
        if (refusal && text != registration::kBlacklistReadFailed)
            QVERIFY(refusal->stopIcon);
    }

    // Only guests in house (离开 0) with the same name or document count.
    void namesakesInHouse()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The first two share the name but have left values 3 and 1, so neither counts. The third
        // is in house with the same document type and number and counts. The fourth has the same
        // number under another type and does not, which leaves 1: a document matches by type and
        // number together.
        fixtures::Hotel(f.t())
            .guest("李四", {.left = 3})
            .guest("李四", {.left = 1})
            .guest("别名", {.left = 0, .idType = "身份证", .idNumber = "11010519491231002X"})
            .guest("别名二", {.left = 0, .idType = "护照", .idNumber = "11010519491231002X"});
        QCOMPARE(registration::inHouseNamesakes(f.t(), aGuest()), 1);
    }

    void salespersonNumbers()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec("INSERT INTO 业务员表 (业务员编号, 业务员姓名) VALUES ('01', '赵六'), ('02', '钱七')");
        // The word for none is returned as it is, though no row of the table has that name.
        QCOMPARE(registration::salespersonNumber(f.t(), "无"), QStringLiteral("无"));
        QCOMPARE(registration::salespersonNumber(f.t(), "赵六"), QStringLiteral("01"));
        QCOMPARE(registration::salespersonNumber(f.t(), "钱七"), QStringLiteral("02"));
        // A name that is not in the table gives an empty number. This differs from a table that
        // cannot be read, which makes the registration fail.
        QCOMPARE(registration::salespersonNumber(f.t(), "孙八"), QString());
    }

    // The registration stores the guest as registered under the day's next number; the sign-bill
    // columns only with payment kind 2.
    void registerStoresTheGuest_data()
    {
        QTest::addColumn<int>("payment");
        QTest::addColumn<QString>("storedUnit");
        QTest::newRow("cash") << 1 << "";
        QTest::newRow("sign bill") << 2 << "销售部";
    }
    void registerStoresTheGuest()
    {
        QFETCH(int, payment);
        QFETCH(QString, storedUnit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Gives the day a highest number of 007, so the next one must be 008. The day's part comes
        // from the fixed clock.
        fixtures::Hotel(f.t()).guest("早客", {.number = "26-12-18007", .left = 3});
        registration::Guest g = aGuest();
        g.payment = payment;
        // Set for the cash row too: there the stored unit must be empty although the guest carries
        // one, so the payment kind decides and not the field.
        g.signBillUnit = QStringLiteral("销售部");
        g.signer = QStringLiteral("周九");

        const auto number = registration::registerGuest(g);
        // A mismatch ends the test here, so the number can be dereferenced below.
        QCOMPARE(number, std::optional<QString>("26-12-18008"));
        const auto row = f.t().selectOne(
            "SELECT 姓名, 性别, 随行人数, 离开, 黑名单, yd_flag, yktkh, gb, 签单部门, 登记处理服务员, 登记时间, 业务员编号, 出生日期 "
            "FROM 客人信息表 WHERE 客人编号 = ?",
            {*number});
        QVERIFY(row);
        QCOMPARE(row->text("姓名"), QStringLiteral("李四"));
        QCOMPARE(row->integer("性别"), 0);
        QCOMPARE(row->integer("随行人数"), 2);
        // The new guest gets 离开 3, not the 0 that marks a guest in house, and so is not counted by
        // inHouseNamesakes yet.
        QCOMPARE(row->integer("离开"), 3);
        QCOMPARE(row->integer("黑名单"), 0);
        QCOMPARE(row->text("yd_flag"), QStringLiteral("0"));
        QCOMPARE(row->text("yktkh"), QStringLiteral("HY001"));
        QCOMPARE(row->text("gb"), QStringLiteral("中国"));
        QCOMPARE(row->text("签单部门"), storedUnit);
        QCOMPARE(row->text("登记处理服务员"), QStringLiteral("王五"));
        QCOMPARE(row->dateTime("登记时间"), kNow);
        QCOMPARE(row->text("业务员编号"), QStringLiteral("无"));
        // The column holds a date and time; a plain date is stored as its midnight.
        QCOMPARE(row->dateTime("出生日期"), QDateTime(QDate(1949, 12, 31), QTime(0, 0)));
    }

    // The walk-in form writes the Latin names and the visa's end instead of a member card; a
    // birth date the form could not read is stored as 1900-01-01.
    void walkInColumns()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        registration::Guest g = aGuest();
        // An unset card must be stored as null, not as an empty text; isNull below tells the two
        // apart.
        g.memberCard.reset();
        // The three values end up in ex, em and qzyxq, in this order.
        g.foreign = registration::Guest::Foreign{"LI", "SI", "2027-03-01"};
        // A default QDate is invalid, which is how an unreadable birth date reaches the
        // registration.
        g.birth = QDate();
        const auto number = registration::registerGuest(g);
        QVERIFY(number);
        const auto row = f.t().selectOne("SELECT ex, em, qzyxq, yktkh, 出生日期 FROM 客人信息表 WHERE 客人编号 = ?", {*number});
        QVERIFY(row);
        QCOMPARE(row->text("ex"), QStringLiteral("LI"));
        QCOMPARE(row->text("em"), QStringLiteral("SI"));
        QCOMPARE(row->text("qzyxq"), QStringLiteral("2027-03-01"));
        QVERIFY(row->isNull("yktkh"));
        QCOMPARE(row->dateTime("出生日期"), QDateTime(registration::kUnknownBirth, QTime(0, 0)));
    }

    // A failed insert stores nothing and reports the database's text after the fixed words.
    void aFailedInsertStoresNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Makes the database refuse inserts into the guest table alone, so everything before the
        // insert still works and the failure arises at that step.
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("客人信息表"), QStringLiteral("INSERT")));
        QCOMPARE(registration::registerGuest(aGuest()), std::nullopt);
        // Only the beginning is compared, because the text after the line break comes from the
        // database.
        QVERIFY(f.messages.last().text.startsWith(registration::insertFailedText("李四") + "\n"));
        QCOMPARE(f.database.scalar("SELECT COUNT(*) FROM 客人信息表").toInt(), 0);
    }

    // A salesperson who cannot be read is not stored as none: the registration fails with the
    // database's text, as a failed insert does, and stores nothing.
    void anUnreadSalespersonStoresNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec("DROP TABLE 业务员表");
        registration::Guest g = aGuest();
        // aGuest has no salesperson, so a real name is set to make the registration depend on the
        // dropped table.
        g.salesperson = QStringLiteral("赵六");
        QCOMPARE(registration::registerGuest(g), std::nullopt);
        QVERIFY(f.messages.last().text.startsWith(registration::insertFailedText("李四") + "\n"));
        QCOMPARE(f.database.scalar("SELECT COUNT(*) FROM 客人信息表").toInt(), 0);
    }

    // The VIP step: a known VIP shows the profile (null values empty); a new one is made only
    // for a resident ID card with the setting on.
    void vipStep_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("createVips");
        QTest::addColumn<QString>("documentType");
        QTest::addColumn<int>("kind");
        // The setting is on here as well, so a profile that exists takes precedence over making a
        // new one.
        QTest::newRow("known") << true << true << "身份证" << int(registration::VipOutcome::Known);
        QTest::newRow("new, setting on") << false << true << "身份证" << int(registration::VipOutcome::Created);
        QTest::newRow("new, setting off") << false << false << "身份证" << int(registration::VipOutcome::Nothing);
        QTest::newRow("new, passport") << false << true << "护照" << int(registration::VipOutcome::Nothing);
    }
    void vipStep()
    {
        QFETCH(bool, known);
        QFETCH(bool, createVips);
        QFETCH(QString, documentType);
        QFETCH(int, kind);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Carries the guest's name and document number. Only the telephone is filled; the other
        // profile fields stay null and must show as nothing after their labels.
        if (known)
            f.exec("INSERT INTO u_vipkh (vipbh, khmc, sfz, lxdh) VALUES ('26-12-01001', '李四', '11010519491231002X', '123')");
        registration::Guest g = aGuest();
        g.documentType = documentType;
        const registration::VipOutcome outcome = registration::vipStep(f.t(), g, createVips);
        // Compared as ints, like the column in the data table.
        QCOMPARE(int(outcome.kind), kind);
        if (outcome.kind == registration::VipOutcome::Known) {
            QCOMPARE(registration::vipProfileText(outcome.profile),
                     QStringLiteral("联系电话:123QQ:E_mail:\n家庭住址:\n个人爱好:\n在店常消费:\n常住房间:"));
        }
        if (outcome.kind == registration::VipOutcome::Created) {
            // The number is the date as 261218 followed by 001, without the dashes of a guest
            // number.
            QCOMPARE(outcome.number, QStringLiteral("261218001"));
            const auto row = f.t().selectOne("SELECT khmc, khdj, xb, ljjf, xfcs FROM u_vipkh WHERE vipbh = ?", {outcome.number});
            QVERIFY(row);
            QCOMPARE(row->text("khdj"), QStringLiteral("一级"));
            // The sex follows from the guest's male flag, which is false in aGuest.
            QCOMPARE(row->text("xb"), QStringLiteral("女"));
            QCOMPARE(row->integer("ljjf"), 0);
        }
        // None of the four outcomes raises a message by itself; a known profile is only returned,
        // and showing it is up to the caller.
        QVERIFY(f.messages.texts().isEmpty());
    }

    // A VIP insert that fails is reported; the guest, committed before, stays registered.
    void aFailedVipInsertKeepsTheGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The guest is registered before inserts into the VIP table are refused, in the order the
        // two steps have in use: vipStep needs no number from the registration but must not undo
        // it.
        const auto number = registration::registerGuest(aGuest());
        QVERIFY(number);
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("u_vipkh"), QStringLiteral("INSERT")));
        // A failure is an outcome of its own, distinct from Nothing, where no VIP was wanted.
        QCOMPARE(int(registration::vipStep(f.t(), aGuest(), true).kind), int(registration::VipOutcome::Failed));
        QVERIFY(f.messages.last().text.startsWith(registration::vipInsertFailedText("李四")));
        // The guest was committed by registerGuest, so a rollback after the failed VIP insert
        // cannot reach that row.
        QCOMPARE(f.database.scalar("SELECT COUNT(*) FROM 客人信息表").toInt(), 1);
        QCOMPARE(f.database.scalar("SELECT COUNT(*) FROM u_vipkh").toInt(), 0);
    }
};

// The test class is defined in this .cpp, so the moc file has to be included after it; without
// that include the signals and slots code of the class would not be linked.
QTEST_MAIN(RegistrationDataTest)
#include "tst_registration_data.moc"
