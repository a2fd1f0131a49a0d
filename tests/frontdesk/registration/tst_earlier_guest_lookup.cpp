#include "app/all_windows.h"
#include "date_growth.h"
#include "frontdesk/registration/earlier_guest_form.h"
#include "frontdesk/registration/earlier_guests_data.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/w_krls.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "misplaced.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "response_script.h"
#include "schema/migrations.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

using driver::child;

// The earlier-guest lookup w_krls: what a search finds (departed guests only, both days whole,
// the name part bound as a value) and what a double-click copies into the registration form
// that opened it, with or without a 从何处 field.
namespace {

const QDate kFirst(2026, 2, 1);
const QDate kLast(2026, 2, 10);
// A last day far enough on that name letters are searched through the trigram index.
const QDate kLongLast = kFirst.addDays(45);

struct Fixture {
    FakeServerClock clock{at(QStringLiteral("2026-03-05 10:00:00"))};
    TemporarySettings settings;
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    MessageRecorder recorder;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(QStringLiteral("前台李"), fixtures::kSeededOperator, QString(), QDateTime());
    }
    ~Fixture() { driver::closeWorkWindows(); }

    // A departed guest registered at `when` (on kFirst unless given).
    void departed(const QString &name, const QDateTime &when = QDateTime(kFirst, QTime(12, 0)), int left = 1)
    {
        hotel.guest(name, {.left = left, .registered = when});
    }

    // A departed guest whose name is empty (NULL), registered on kFirst; false when it could not
    // be written.
    bool departedWithoutName()
    {
        departed(QStringLiteral("无名"));
        Transaction &t = database.sqlca();
        return t.execute(QStringLiteral("UPDATE 客人信息表 SET 姓名 = NULL WHERE 客人编号 = ?"),
                         {hotel.guestNumber(QStringLiteral("无名"))})
            && t.commit();
    }
};

// The names the lookup lists after a search, sorted unless asked for in the list's order.
QStringList search(const QDate &first, const QDate &last, const QString &nameText, bool sorted = true)
{
    w_krls w;
    message().clear();
    w.onOpen();
    child<uo_comctl_datetime>(w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(first, QTime(0, 0)));
    child<uo_comctl_datetime>(w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(last, QTime(0, 0)));
    child<QLineEdit>(w, QStringLiteral("sle_1"))->setText(nameText);
    if (!driver::click(w, QStringLiteral("uo_3")))
        return {QStringLiteral("<no search>")};
    auto *dw_1 = child<dw::DataWindow>(w, QStringLiteral("dw_1"));
    QStringList names;
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        names << dw_1->store().itemString(row, QStringLiteral("姓名"));
    if (sorted)
        names.sort();
    return names;
}

// The names the registration's earlier-guest list (dw_dj) gives for the name typed so far, sorted.
QStringList listedForTyped(Transaction &t, const QString &typed)
{
    const earlier_guests::NameQuery query = earlier_guests::nameQuery(t.dialect(), typed);
    dw::DataStore list(earlier_guests::dw_dj());
    list.setSqlSelect(query.select);
    if (list.retrieve(t, query.arguments) < 0)
        return {QStringLiteral("<failed: %1>").arg(list.errorText())};
    QStringList names;
    for (int row = 1; row <= list.rowCount(); ++row)
        names << list.itemString(row, QStringLiteral("姓名"));
    names.sort();
    return names;
}

// The plan of the list's select for the typed text (the embedded database's words).
QString sqlitePlan(Transaction &t, const QString &typed)
{
    const earlier_guests::NameQuery query = earlier_guests::nameQuery(t.dialect(), typed);
    QString sql = query.select;
    QVariantList binds;
    const QStringList names = earlier_guests::dw_dj().arguments();
    for (int i = 0; i < names.size(); ++i) {
        // The arguments stand in the select in the order they are declared.
        if (sql.contains(QLatin1Char(':') + names.at(i))) {
            sql.replace(QLatin1Char(':') + names.at(i), QStringLiteral("?"));
            binds << query.arguments.at(i);
        }
    }
    QStringList steps;
    for (const Row &row : t.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, binds))
        steps << row.text(QStringLiteral("detail"));
    return steps.join(QStringLiteral(" | "));
}

} // namespace

class EarlierGuestLookupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // Both days count whole (00:00:00 of the first, 23:59:59 of the last); a guest still
    // registered or in house is never listed; the first day after the last finds nothing.
    void dateBounds()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.departed(QStringLiteral("首日零点"), QDateTime(kFirst, QTime(0, 0, 0)));
        f.departed(QStringLiteral("末日最后"), QDateTime(kLast, QTime(23, 59, 59)));
        f.departed(QStringLiteral("前一天"), QDateTime(kFirst.addDays(-1), QTime(23, 59, 59)));
        f.departed(QStringLiteral("后一天"), QDateTime(kLast.addDays(1), QTime(0, 0, 0)));
        f.departed(QStringLiteral("在住"), QDateTime(kFirst, QTime(12, 0)), 0);
        f.departed(QStringLiteral("登记"), QDateTime(kFirst, QTime(12, 0)), 3);
        QCOMPARE(search(kFirst, kLast, QString()), (QStringList{QStringLiteral("末日最后"), QStringLiteral("首日零点")}));
        QCOMPARE(search(kLast, kFirst, QString()), QStringList());
        QCOMPARE(search(kFirst, kFirst, QString()), QStringList{QStringLiteral("首日零点")});
    }

    // The name part, blanks at both ends removed, is bound inside "%…%": its "%" and "_" match
    // as patterns do, a quote is only a character, a blank part searches by the dates alone.
    void namePart_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("found");
        const QStringList all{QStringLiteral("O'Brien"), QStringLiteral("张_三"), QStringLiteral("张三"),
                              QStringLiteral("李%四"), QStringLiteral("王五")};
        QTest::newRow("blank") << "   " << all;
        QTest::newRow("trimmed") << " 张 " << QStringList{QStringLiteral("张_三"), QStringLiteral("张三")};
        QTest::newRow("underscore matches any character") << "张_" << QStringList{QStringLiteral("张_三"), QStringLiteral("张三")};
        QTest::newRow("percent matches anything") << "%" << all;
        QTest::newRow("percent inside") << "李%四" << QStringList{QStringLiteral("李%四")};
        QTest::newRow("quote") << "'" << QStringList{QStringLiteral("O'Brien")};
        QTest::newRow("statement text") << "' OR '1'='1" << QStringList();
        QTest::newRow("none") << "赵" << QStringList();
    }
    void namePart()
    {
        QFETCH(QString, part);
        QFETCH(QStringList, found);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const QString &name : {QStringLiteral("张三"), QStringLiteral("张_三"), QStringLiteral("李%四"),
                                    QStringLiteral("O'Brien"), QStringLiteral("王五")})
            f.departed(name);
        QCOMPARE(search(kFirst, kLast, part), found);
    }

    // Letters inside the name: letters with three characters in a row that are no pattern
    // characters is looked up through the name's trigram index on the embedded database, and
    // finds what the pattern finds there (ASCII letters in any case, other letters as they are);
    // shorter runs search as before. PostgreSQL's LIKE keeps the letter case.
    void lettersInsideTheName_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QStringList>("onSqlite");
        QTest::addColumn<QStringList>("onPostgres");
        const QStringList smith{QStringLiteral("Smith12"), QStringLiteral("XSMITH123")};
        QTest::newRow("inner letters") << "mith12" << smith << QStringList{"Smith12"};
        QTest::newRow("another letter case") << "SMITH" << QStringList{"Smith12", "XSMITH123", "smith9"} << QStringList{"XSMITH123"};
        QTest::newRow("Chinese inside") << "小明华" << QStringList{"王小明华"} << QStringList{"王小明华"};
        QTest::newRow("two characters") << "小明" << QStringList{"张小明", "王小明华"} << QStringList{"张小明", "王小明华"};
        QTest::newRow("percent between runs") << "Smi%12" << smith << QStringList{"Smith12"};
        QTest::newRow("underscore after a run") << "ith_2" << smith << QStringList{"Smith12"};
        QTest::newRow("only short runs") << "mi_h1" << smith << QStringList{"Smith12"};
        QTest::newRow("quotes inside") << "b\"c" << QStringList{"a\"b\"c"} << QStringList{"a\"b\"c"};
        QTest::newRow("query words") << "\" OR \"" << QStringList() << QStringList();
        QTest::newRow("accented letter") << "élan" << QStringList{"élan"} << QStringList{"élan"};
        QTest::newRow("none") << "mith99" << QStringList() << QStringList();
    }
    void lettersInsideTheName()
    {
        QFETCH(QString, letters);
        QFETCH(QStringList, onSqlite);
        QFETCH(QStringList, onPostgres);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const char *name : {"Smith12", "XSMITH123", "smith9", "张小明", "王小明华", "a\"b\"c", "Élan", "élan"})
            f.departed(QString::fromUtf8(name));
        f.departed(QStringLiteral("Smith12在住"), QDateTime(kFirst, QTime(12, 0)), 0);
        f.departed(QStringLiteral("Smith12早"), QDateTime(kFirst.addDays(-1), QTime(12, 0)));
        QVERIFY(f.departedWithoutName());
        Transaction &t = f.database.sqlca();
        const QStringList expected = t.dialect().backend() == Dialect::Backend::Sqlite ? onSqlite : onPostgres;
        QCOMPARE(search(kFirst, kLast, letters), expected);
        QCOMPARE(search(kFirst, kLongLast, letters), expected);
    }

    // The list comes in the order of registration, then of the name, whether the trigram index
    // narrowed the guests or not.
    void innerLettersKeepTheOrder()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (f.database.sqlca().dialect().backend() != Dialect::Backend::Sqlite)
            QSKIP("PostgreSQL lists in the order of its plan");
        const QDateTime noon(kFirst, QTime(12, 0));
        f.departed(QStringLiteral("Smith3"), noon.addDays(1));
        f.departed(QStringLiteral("Smith2"), noon);
        f.departed(QStringLiteral("Smith1"), noon);
        f.departed(QStringLiteral("Smith0"), noon.addSecs(1));
        const QStringList inOrder{QStringLiteral("Smith1"), QStringLiteral("Smith2"), QStringLiteral("Smith0"),
                                  QStringLiteral("Smith3")};
        QCOMPARE(search(kFirst, kLongLast, QStringLiteral("mith"), false), inOrder);
        QCOMPARE(search(kFirst, kLongLast, QStringLiteral("mi"), false), inOrder);
    }

    // A name changed, a guest deleted and one added leave the trigram index right: the search
    // finds the names as they are now, and the index agrees with the table.
    void innerLettersFollowTheNames()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const char *name : {"Smith12", "Brown34", "Black56"})
            f.departed(QString::fromUtf8(name));
        Transaction &t = f.database.sqlca();
        QVERIFY2(t.execute(QStringLiteral("UPDATE 客人信息表 SET 姓名 = 'Jones78' WHERE 客人编号 = ?"),
                           {f.hotel.guestNumber(QStringLiteral("Smith12"))})
                     && t.execute(QStringLiteral("UPDATE 客人信息表 SET 证件号码 = 'X1', 姓名 = 姓名 WHERE 客人编号 = ?"),
                                  {f.hotel.guestNumber(QStringLiteral("Black56"))})
                     && t.execute(QStringLiteral("DELETE FROM 客人信息表 WHERE 客人编号 = ?"),
                                  {f.hotel.guestNumber(QStringLiteral("Brown34"))})
                     && t.commit(),
                 qPrintable(t.sqlerrtext));
        f.departed(QStringLiteral("Green90"));
        QCOMPARE(search(kFirst, kLongLast, QStringLiteral("mith12")), QStringList());
        QCOMPARE(search(kFirst, kLongLast, QStringLiteral("ones78")), QStringList{QStringLiteral("Jones78")});
        QCOMPARE(search(kFirst, kLongLast, QStringLiteral("rown34")), QStringList());
        QCOMPARE(search(kFirst, kLongLast, QStringLiteral("lack56")), QStringList{QStringLiteral("Black56")});
        QCOMPARE(search(kFirst, kLongLast, QStringLiteral("reen90")), QStringList{QStringLiteral("Green90")});
        if (t.dialect().backend() == Dialect::Backend::Sqlite) {
            // Checked against the names in the table itself.
            QVERIFY2(t.execute(QStringLiteral("INSERT INTO ix_客人信息表_姓名_trigram (ix_客人信息表_姓名_trigram, rank) "
                                              "VALUES ('integrity-check', 1)")),
                     qPrintable(t.sqlerrtext));
            t.rollback();
        }
    }

    // Guests registered before the database had the trigram index are found by inner letters
    // once it is upgraded.
    void innerLettersOfGuestsFromBeforeTheUpgrade()
    {
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QList<schema::Version> before;
        for (const schema::Version &version : schema::versions()) {
            if (version.number < schema::latestVersion())
                before << version;
        }
        QString error;
        QVERIFY2(schema::upgrade(t, before, &error), qPrintable(error));
        QVERIFY2(t.execute(QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开) VALUES ('26-02-01001', 'Smith12', ?, 1)"),
                           {QDateTime(kFirst, QTime(12, 0))})
                     && t.commit(),
                 qPrintable(t.sqlerrtext));
        QVERIFY2(schema::upgrade(t, &error), qPrintable(error));
        QCOMPARE(search(kFirst, kLongLast, QStringLiteral("mith12")), QStringList{QStringLiteral("Smith12")});
    }

    // On the embedded database a search for inner letters over more than a month reads the
    // trigram index, then the guests by rowid; fewer letters, none, or a month or less the
    // registration-time index.
    void innerLettersReadTheTrigramIndex_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("plan");
        const QString byRowid = QStringLiteral("SEARCH g USING INTEGER PRIMARY KEY (rowid=?)");
        const QString byRegistration = QStringLiteral("SEARCH g USING INDEX ix_客人信息表_离开_登记时间_姓名");
        QTest::newRow("inner letters, five years") << "mith12" << kFirst.addYears(5) << byRowid;
        QTest::newRow("inner letters, 32 days") << "mith12" << kFirst.addDays(31) << byRowid;
        QTest::newRow("inner letters, 31 days") << "mith12" << kFirst.addDays(30) << byRegistration;
        QTest::newRow("inner letters, one day") << "mith12" << kFirst << byRegistration;
        QTest::newRow("two characters") << "小明" << kFirst.addYears(5) << byRegistration;
        QTest::newRow("none") << "" << kFirst.addYears(5) << byRegistration;
    }
    void innerLettersReadTheTrigramIndex()
    {
        QFETCH(QString, letters);
        QFETCH(QDate, last);
        QFETCH(QString, plan);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        if (t.dialect().backend() != Dialect::Backend::Sqlite)
            QSKIP("PostgreSQL plans with its own indexes");
        const earlier_guests::SearchQuery query = earlier_guests::searchQuery(t.dialect(), kFirst, last, letters);
        QString sql = query.select;
        QVariantList binds;
        const QStringList names = earlier_guests::dw_search_user_his().arguments();
        for (int i = 0; i < names.size(); ++i) {
            while (sql.contains(QLatin1Char(':') + names.at(i))) {
                sql.replace(sql.indexOf(QLatin1Char(':') + names.at(i)), names.at(i).size() + 1, QStringLiteral("?"));
                binds << query.arguments.at(i);
            }
        }
        QStringList steps;
        for (const Row &row : t.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, binds))
            steps << row.text(QStringLiteral("detail"));
        QVERIFY2(steps.value(0).startsWith(plan), qPrintable(steps.join(QStringLiteral(" | "))));
    }

    // The registration's earlier-guest list for the name typed so far holds exactly the rows of
    // `姓名 LIKE` the typed text + "%" on each server: the embedded one ignores ASCII letter case
    // (its name index too), PostgreSQL does not and takes a backslash as its escape. Guests in
    // house and names left empty never show.
    void nameListIsTheTypedTextsLike_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("onSqlite");
        QTest::addColumn<QStringList>("onPostgres");
        const QStringList all{QStringLiteral("Z_x"), QStringLiteral("Zhao"), QStringLiteral("zhang"), QStringLiteral("{x"),
                              QStringLiteral("王五"), QStringLiteral("王六"), QStringLiteral("王六一"), QStringLiteral("王兮")};
        const QStringList wang6{QStringLiteral("王六"), QStringLiteral("王六一")};
        // 王兮 is the first name past 王六's range (六 U+516D, 兮 U+516E); {x the first past z's.
        QTest::newRow("Chinese prefix, a name equal to it") << "王六" << wang6 << wang6;
        QTest::newRow("one Chinese character") << "王" << all.mid(4) << all.mid(4);
        QTest::newRow("ASCII in another letter case") << "ZH" << QStringList{"Zhao", "zhang"} << QStringList();
        QTest::newRow("ASCII ending in z") << "z" << QStringList{"Z_x", "Zhao", "zhang"} << QStringList{"zhang"};
        // Its next, "A", is "a" to a range without letter case, and "_" sorts between them.
        QTest::newRow("ASCII ending in @") << "Z@" << QStringList() << QStringList();
        QTest::newRow("underscore inside") << "Z_a" << QStringList{"Zhao", "zhang"} << QStringList{"Zhao"};
        QTest::newRow("percent inside") << "王%一" << QStringList{"王六一"} << QStringList{"王六一"};
        QTest::newRow("percent first") << "%六" << wang6 << wang6;
        QTest::newRow("backslash") << "Z\\_" << QStringList() << QStringList{"Z_x"};
        QTest::newRow("empty") << "" << all << all;
        QTest::newRow("nobody") << "赵" << QStringList() << QStringList();
    }
    void nameListIsTheTypedTextsLike()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, onSqlite);
        QFETCH(QStringList, onPostgres);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const char *name : {"王五", "王六", "王六一", "王兮", "zhang", "Zhao", "Z_x", "{x"})
            f.departed(QString::fromUtf8(name));
        f.departed(QStringLiteral("王六在住"), QDateTime(kFirst, QTime(12, 0)), 0);
        QVERIFY(f.departedWithoutName());
        Transaction &t = f.database.sqlca();

        const QStringList listed = listedForTyped(t, typed);
        QCOMPARE(listed, t.dialect().backend() == Dialect::Backend::Sqlite ? onSqlite : onPostgres);
        std::optional<QStringList> like = t.selectTexts(
            QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 离开 = 1 AND 姓名 LIKE ?"), {earlier_guests::namePattern(typed)});
        QVERIFY(like);
        like->sort();
        QCOMPARE(listed, *like);
    }

    // On the embedded database a typed text with a plain beginning is read through the name
    // index; the whole list (nothing typed, or a pattern character first) through the state's.
    void nameListReadsTheNameIndexForAPrefix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("index");
        QTest::newRow("Chinese") << "苏玲" << "ix_客人信息表_姓名_prefix";
        QTest::newRow("ASCII") << "Smith" << "ix_客人信息表_姓名_prefix";
        QTest::newRow("empty") << "" << "ix_客人信息表_离开_离开时间";
        QTest::newRow("percent first") << "%玲" << "ix_客人信息表_离开_离开时间";
    }
    void nameListReadsTheNameIndexForAPrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, index);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        if (database.sqlca().dialect().backend() != Dialect::Backend::Sqlite)
            QSKIP("PostgreSQL narrows a bound LIKE pattern by itself");
        const QString plan = sqlitePlan(database.sqlca(), typed);
        QVERIFY2(plan.startsWith(QStringLiteral("SEARCH g USING INDEX ") + index), qPrintable(plan));
    }

    // Opened from a registration form: the first day 30 days back, the last today, no rows; a
    // double-click on the heading copies nothing, one on a row fills the form and the lookup
    // stays open. The forms with 从何处 / 备注 (sle_4) get it, the group form has none.
    void copiesIntoTheOpeningForm_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("hasWhereFrom");
        QTest::newRow("walk-in") << QString::fromLatin1(names::w_trans_register) << true;
        QTest::newRow("walk-in, English") << QString::fromLatin1(names::w_trans_register_e) << true;
        QTest::newRow("group, without sle_4") << QString::fromLatin1(names::w_trans_register_tt) << false;
    }
    void copiesIntoTheOpeningForm()
    {
        QFETCH(QString, form);
        QFETCH(bool, hasWhereFrom);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.guest(QStringLiteral("老客"), {.sex = 0, .left = 1, .registered = at(QStringLiteral("2026-03-01 09:00:00")),
                                              .idType = QStringLiteral("护照"), .idNumber = QStringLiteral("E1234567")});
        QVERIFY(f.database.sqlca().execute(
                    QStringLiteral("UPDATE 客人信息表 SET 出生日期 = ?, 民族 = '回族', 籍贯 = '湖南', 职业 = '教师', "
                                   "从何处 = '长沙', 住址 = '长沙市' WHERE 姓名 = '老客'"),
                    {at(QStringLiteral("1975-05-06 00:00:00"))})
                && f.database.sqlca().commit());
        QPointer<QWidget> w = windows::openByName(form);
        QVERIFY(w);

        ResponseScript script;
        bool handled = false;
        script.on(QString::fromLatin1(names::w_krls), [&](ResponseWindow &lookup) {
            handled = true;
            QCOMPARE(f_getdata(child<uo_comctl_datetime>(lookup, QStringLiteral("uo_1"))),
                     pcNow().date().addDays(-30).toString(QStringLiteral("yyyy-MM-dd")));
            QCOMPARE(f_getdata(child<uo_comctl_datetime>(lookup, QStringLiteral("uo_2"))),
                     pcNow().date().toString(QStringLiteral("yyyy-MM-dd")));
            auto *dw_1 = child<dw::DataWindow>(lookup, QStringLiteral("dw_1"));
            QCOMPARE(dw_1->rowCount(), 0);
            child<uo_comctl_datetime>(lookup, QStringLiteral("uo_1"))
                ->of_setdatetime(at(QStringLiteral("2026-03-01 00:00:00")));
            child<uo_comctl_datetime>(lookup, QStringLiteral("uo_2"))
                ->of_setdatetime(at(QStringLiteral("2026-03-01 00:00:00")));
            QVERIFY(driver::click(lookup, QStringLiteral("uo_3")));
            QCOMPARE(dw_1->rowCount(), 1);
            Q_EMIT dw_1->doubleClicked(0, QString());
            QCOMPARE(child<QLineEdit>(*w, QStringLiteral("sle_2"))->text(), QString());
            Q_EMIT dw_1->doubleClicked(1, QStringLiteral("姓名"));
            QVERIFY(!lookup.closeRequested());
        });
        QVERIFY(driver::click(*w, QStringLiteral("cb_4")));
        QVERIFY(handled);
        QCOMPARE(script.opened(), QStringList{QString::fromLatin1(names::w_krls)});

        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("sle_2"))->text(), QStringLiteral("老客"));
        QVERIFY(child<QRadioButton>(*w, QStringLiteral("rb_2"))->isChecked());
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->date(), QDate(1975, 5, 6));
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("ddlb_4"))->currentText(), QStringLiteral("回族"));
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("sle_6"))->text(), QStringLiteral("湖南"));
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("ddlb_5"))->currentText(), QStringLiteral("教师"));
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("ddlb_3"))->currentText(), QStringLiteral("护照"));
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("sle_7"))->text(), QStringLiteral("E1234567"));
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("sle_3"))->text(), QStringLiteral("长沙市"));
        auto *sle_4 = w->findChild<QLineEdit *>(QStringLiteral("sle_4"));
        QCOMPARE(sle_4 != nullptr, hasWhereFrom);
        if (sle_4)
            QCOMPARE(sle_4->text(), QStringLiteral("长沙"));
        // Writing the fields ran none of the form's field events.
        QCOMPARE(f.recorder.count(), 0);
    }

    // The lookup at the design's numbers, but for what the long date needs on this machine's
    // fonts: each picker grows by that, what stands right of it on its row moving along, the
    // frame and the window widening with it. The frame's caption moves nothing.
    void laidOutAsDesigned()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<QWidget> w = windows::openByName(QString::fromLatin1(names::w_trans_register));
        QVERIFY(w);
        const int dates = datesGrowth(549, 96);
        const QList<Placed> places{{"gb_1", units::rect(37, 0, 1390, 192), 0, 2 * dates},
                                   {"st_1", units::rect(82, 64, 100, 96)},
                                   {"uo_1", units::rect(187, 64, 549, 96), 0, dates},
                                   {"st_3", units::rect(759, 64, 80, 96), dates},
                                   {"uo_2", units::rect(846, 64, 549, 96), dates, dates},
                                   {"st_2", units::rect(1463, 64, 180, 96), 2 * dates},
                                   {"sle_1", units::rect(1646, 64, 329, 96), 2 * dates},
                                   {"uo_3", units::rect(2011, 64, 330, 104), 2 * dates},
                                   {"dw_1", units::rect(37, 224, 2304, 768)}};
        ResponseScript script;
        bool handled = false;
        script.on(QString::fromLatin1(names::w_krls), [&](ResponseWindow &lookup) {
            handled = true;
            QCOMPARE(lookup.size(), QSize(units::toPixelsX(2395) + 2 * dates, units::toPixelsY(1112)));
            const QStringList off = misplacedOf(lookup, places);
            QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
        });
        QVERIFY(driver::click(*w, QStringLiteral("cb_4")));
        QVERIFY(handled);
    }

    // The change window is a form the lookup fills too (its button stays hidden): 从何处 included;
    // a guest with sex "1" fills 男, one without a birth date leaves no date.
    void fillsTheChangeWindow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.guest(QStringLiteral("老客"), {.sex = 1, .left = 1});
        QVERIFY(f.database.sqlca().execute(
                    QStringLiteral("UPDATE 客人信息表 SET 出生日期 = NULL, 从何处 = '长沙' WHERE 姓名 = '老客'"))
                && f.database.sqlca().commit());
        QPointer<QWidget> w = windows::openByName(QString::fromLatin1(names::w_trans_registerxg));
        QVERIFY(w);
        earlier_guests::Form *form = earlier_guests::formOf(earlier_guests::formParm(w));
        QVERIFY(form);
        child<QRadioButton>(*w, QStringLiteral("rb_2"))->setChecked(true);
        const auto guest = earlier_guests::personalData(f.database.sqlca(), f.hotel.guestNumber(QStringLiteral("老客")));
        QVERIFY(guest);
        form->fillPersonalData(*guest);
        QCOMPARE(child<QLineEdit>(*w, QStringLiteral("sle_4"))->text(), QStringLiteral("长沙"));
        QVERIFY(child<QRadioButton>(*w, QStringLiteral("rb_1"))->isChecked());
        QVERIFY(!child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->date().isValid());
    }
};

QTEST_MAIN(EarlierGuestLookupTest)
#include "tst_earlier_guest_lookup.moc"
