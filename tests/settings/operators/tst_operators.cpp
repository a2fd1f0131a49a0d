/*
 * Covers the maintenance of operator accounts at two levels: the functions that check, add, change
 * and delete accounts, and the windows built on them. Each test makes a Fixture, fills the tables
 * through addPeople() or run(), acts, and then reads the tables back directly instead of relying
 * on what a window shows. Window tests register a handler with the response script first and then
 * open the window, which runs the handler while it is open. The rule running through many cases is
 * that at least one operator who can log in must keep the right to manage operators.
 */
#include "app/all_windows.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dialect.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/units.h"
#include "response_script.h"
#include "settings/operators/manager_guard.h"
#include "settings/operators/names.h"
#include "settings/operators/operators_data.h"
#include "settings/operators/rights_data.h"
#include "settings/operators/w_manager_add.h"
#include "settings/operators/w_manager_del.h"
#include "settings/operators/w_manager_info.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <atomic>

namespace {

// The seeded operator and its level share this name. It therefore stands for an operator in some
// rows of the manager tests and for a level in others.
const QString kAdmin = QStringLiteral("系统管理员");
// Compared as a whole text, line breaks included. The delete tests also use it to find the
// question among the recorded messages.
const QString kWarning = QStringLiteral("你确实要删除该用户吗？\n如果是最后一个有员工操作权限的\n删除后系统将不能再使用！");

// The state around one test. Each test makes its own, so rows, recorded messages and scripted
// handlers do not pass from one test to the next.
struct Fixture {
    Fixture() { resetGlobals(); }

    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;
    // A fixed server time. The add window test compares the stored creation time with it, which
    // would be impossible with a running clock.
    FakeServerClock server{at(QStringLiteral("2024-03-05 10:20:30"))};

    // A missing or non-numeric result becomes 0, because QVariant::toInt() returns 0 when it
    // cannot convert.
    int count(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds).toInt(); }
    // True for exactly one row, so a name stored twice fails the test as well.
    bool exists(const QString &name) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 WHERE 姓名 = ?"), {name}) == 1;
    }
    // The column name is put into the text because SQL cannot bind identifiers, while the
    // operator's name is bound. NULL comes back as an empty string; tests that must tell the two
    // apart count rows with IS NULL or IS NOT NULL.
    QString column(const QString &name, const QString &columnName) const
    {
        return database.scalar(QStringLiteral("SELECT %1 FROM 操作员工表 WHERE 姓名 = ?").arg(columnName), {name}).toString();
    }
    // The operators who can log in and manage operators, as another PC sees them.
    int managers() const
    {
        // The inner join drops operators whose level has no row, so a level name without a
        // definition never counts as a manager.
        return count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 JOIN 权限等级表 ON 权限等级表.等级名称 = 操作员工表.等级名称 "
                                    "WHERE 操作员工表.禁止登录 = 0 AND 权限等级表.权限位6 = 1"));
    }
};

// Executes and commits one statement on the default connection. If either step fails it logs the
// database's text and rolls back, so that no open transaction is left to disturb the statements
// that follow.
bool run(const QString &sql, const QVariantList &binds = {})
{
    Transaction &t = db::sqlca();
    if (!t.execute(sql, binds) || !t.commit()) {
        qWarning("run: %s", qPrintable(t.sqlerrtext));
        t.rollback();
        return false;
    }
    return true;
}

// The levels 经理 (operator management only) and 前台 (front-desk cashier and reception), and
// the operators given as "name/level/flags" (flags: b barred, l locked). The seeded
// 系统管理员 (top level) is changed rather than added.
bool addPeople(const QStringList &people)
{
    fixtures::Hotel hotel(db::sqlca());
    // Both levels are created even for an empty list. Together with the seeded one that makes
    // three levels, the number the add window test expects in its drop-down.
    hotel.level(QStringLiteral("经理"), {6}).level(QStringLiteral("前台"), {1, 17});
    for (const QString &person : people) {
        const QStringList fields = person.split(QLatin1Char('/'));
        // The third part is optional: value(2) gives an empty string when it is absent, so "乙/前台"
        // is neither barred nor locked and "乙/前台/bl" is both.
        const QString flags = fields.value(2);
        const int barred = flags.contains(QLatin1Char('b')) ? 1 : 0;
        const int locked = flags.contains(QLatin1Char('l')) ? 1 : 0;
        // Only the two flags are applied to the seeded operator. The level written in the text is
        // ignored here, as the UPDATE does not touch that column.
        if (fields.at(0) == kAdmin) {
            if (!run(QStringLiteral("UPDATE 操作员工表 SET 禁止登录 = ?, 锁定 = ? WHERE 姓名 = ?"), {barred, locked, kAdmin}))
                return false;
        } else {
            hotel.account(fields.at(0), {.level = fields.value(1), .barred = barred, .locked = locked});
        }
    }
    return hotel.ok();
}

// Sorted, so that comparisons do not depend on the order in which the window lists its rows.
QStringList listNames(QTreeWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    names.sort();
    return names;
}

// Works on its own copy, which lets a test sort an expected list in place inside a comparison.
// Expected and actual names have to go through the same ordering.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Fills only the four fields that take part in the checks. The detail fields keep their defaults,
// and a test that needs them sets them on the result.
operators::NewAccount account(const QString &name, const QString &password, const QString &confirmation,
                              const QString &level = QStringLiteral("前台"))
{
    operators::NewAccount typed;
    typed.name = name;
    typed.password = password;
    typed.confirmation = confirmation;
    typed.level = level;
    return typed;
}

// Every flag granted but operator management.
session::Rights allButManagement()
{
    session::Rights flags;
    // Rights are numbered from 1 and the array from 0, hence k - 1.
    for (int k = 1; k <= session::kRightFlags; ++k)
        flags.flags[std::size_t(k - 1)] = k == manager_guard::kOperatorManagement ? 0 : 1;
    return flags;
}

// Pastes through the clipboard with Ctrl+V, as the operator does.
void paste(QWidget *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// Goes from the plain checks through the database functions to the windows, so a failure in an
// early group often explains later ones. The tests share nothing but the window registry.
class OperatorsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. Opening by name and isAvailable() depend on
    // the registry it fills.
    void initTestCase() { registerAllWindows(); }

    void windowsAreRegistered()
    {
        for (const char *name : {names::w_manager_add, names::w_manager_del, names::w_manager_info, names::w_manager_power,
                                 names::w_manager_photo})
            QVERIFY2(windows::isAvailable(QLatin1String(name)), name);
    }

    // --- adding: the checks, in their order ---
    void addChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("expected");
        const QString ok = QStringLiteral("abc123");
        const QString level = QStringLiteral("前台");
        using C = operators::AddCheck;
        QTest::newRow("passes") << "张三" << ok << ok << level << int(C::Passed);
        QTest::newRow("blanks inside the name") << "张 三" << ok << ok << level << int(C::Passed);
        QTest::newRow("blank name") << "   " << ok << ok << level << int(C::NameEmpty);
        // Breaks several rules at once: empty name, short password, different confirmation and no
        // level. Only the name is reported, which fixes it as the first check.
        QTest::newRow("blank name comes before a short password") << "" << "1" << "2" << "" << int(C::NameEmpty);
        // The limit of 20 is counted in GBK bytes, two for each Chinese character. Ten of them
        // make exactly 20 and pass, eleven make 22 and fail.
        QTest::newRow("ten Chinese characters: 20 bytes") << QString(10, QChar(0x5F20)) << ok << ok << level << int(C::Passed);
        QTest::newRow("eleven Chinese characters") << QString(11, QChar(0x5F20)) << ok << ok << level << int(C::NameTooLong);
        QTest::newRow("21 letters") << QString(21, QLatin1Char('a')) << ok << ok << level << int(C::NameTooLong);
        // The characters Windows does not allow in file names, plus control characters. A dot is
        // allowed, as the row after the loop shows.
        const std::pair<const char *, QString> reserved[] = {
            {"backslash", QStringLiteral("a\\b")}, {"slash", QStringLiteral("a/b")},       {"colon", QStringLiteral("a:b")},
            {"star", QStringLiteral("a*b")},         {"question mark", QStringLiteral("a?b")}, {"quote", QStringLiteral("a\"b")},
            {"less", QStringLiteral("a<b")},         {"greater", QStringLiteral("a>b")},     {"bar", QStringLiteral("a|b")},
            {"tab", QStringLiteral("a\tb")},         {"new line", QStringLiteral("a\nb")},   {"control", QStringLiteral("a\x01b")},
        };
        for (const auto &[tag, bad] : reserved)
            QTest::newRow(qPrintable(QStringLiteral("name with %1").arg(QLatin1String(tag)))) << bad << ok << ok << level
                                                                                       << int(C::NameCharacters);
        QTest::newRow("name with a dot") << "a.b" << ok << ok << level << int(C::Passed);
        // The length is taken without the outer blanks: nine characters are typed, but "abcde"
        // counts as five and six are needed.
        QTest::newRow("five letters with blanks around") << "张三" << "  abcde  " << "  abcde  " << level << int(C::PasswordTooShort);
        QTest::newRow("password not in GBK") << "张三" << "äbcdefg" << "äbcdefg" << level << int(C::PasswordNotEncodable);
        // One character breaks both rules, and the encoding is reported. Swapping the two checks
        // would change the message the operator sees.
        QTest::newRow("not in GBK comes before too short") << "张三" << "ä" << "ä" << level << int(C::PasswordNotEncodable);
        QTest::newRow("30 characters") << "张三" << QString(30, QLatin1Char('x')) << QString(30, QLatin1Char('x')) << level
                                       << int(C::Passed);
        QTest::newRow("31 characters") << "张三" << QString(31, QLatin1Char('x')) << QString(31, QLatin1Char('x')) << level
                                       << int(C::PasswordTooLong);
        // Three characters pass the minimum of six because it is counted in GBK bytes: 3 x 2 = 6.
        QTest::newRow("three Chinese characters") << "张三" << "密码好" << "密码好" << level << int(C::Passed);
        QTest::newRow("blanks kept in the confirmation") << "张三" << " abc123 " << " abc123 " << level << int(C::Passed);
        // The two entries are compared with their blanks still in place. Trimming them before the
        // comparison would let this row pass.
        QTest::newRow("confirmation without the blanks") << "张三" << " abc123" << "abc123" << level << int(C::PasswordsDiffer);
        QTest::newRow("confirmation differs in case") << "张三" << "Abc123" << "abc123" << level << int(C::PasswordsDiffer);
        QTest::newRow("no level") << "张三" << ok << ok << "" << int(C::NoLevel);
    }
    void addChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, level);
        QFETCH(int, expected);
        // Goes through trimmed() first, so the rows describe what is typed and not what has
        // already been cleaned up.
        const operators::AddCheck result = operators::check(operators::trimmed(account(name, password, confirmation, level)));
        QCOMPARE(int(result), expected);
        // Ties the texts to the results: Passed has no text, and any other result in the table
        // must have one. A new check without a message fails here as soon as it gets a row.
        QCOMPARE(operators::checkText(result).isEmpty(), result == operators::AddCheck::Passed);
    }

    // The digest of the trimmed password is stored, with both flags 0 and the server's time.
    void addStoresTheAccount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("loginPassword");
        // The typed column is what goes into both password fields; the second is what must be
        // accepted at login afterwards.
        QTest::newRow("letters") << "abc123" << "abc123";
        QTest::newRow("blanks around") << "  abc123 " << "abc123";
        QTest::newRow("Chinese") << "密码密码" << "密码密码";
    }
    void addStoresTheAccount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, loginPassword);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople({}));
        // Name, level, identity card, address and note carry outer blanks on purpose. The checks
        // below expect them gone, while the blank inside the address must survive.
        operators::NewAccount newAccount = account(QStringLiteral(" 王五 "), typed, typed, QStringLiteral(" 前台 "));
        newAccount.identityCard = QStringLiteral(" 110101199001011234 ");
        newAccount.phone = QStringLiteral("13800138000");
        newAccount.address = QStringLiteral(" 北京 西城 ");
        newAccount.note = QStringLiteral(" 夜班 ");
        QCOMPARE(operators::addAccount(db::sqlca(), newAccount, at(QStringLiteral("2024-03-05 10:20:30"))),
                 operators::AddResult::Added);
        QCOMPARE(f.recorder.count(), 0);
        const QString name = QStringLiteral("王五");
        QVERIFY(f.exists(name));
        const QString stored = f.column(name, QStringLiteral("密码"));
        // The stored value is a digest, so it is tested with passwordMatches() and not compared
        // with the plain text.
        QVERIFY(text::passwordMatches(stored, loginPassword));
        // Only the row with blanks differs from its login password. There the text as typed must
        // not match, which proves that the trimmed form was digested.
        if (typed != loginPassword)
            QVERIFY(!text::passwordMatches(stored, typed));
        QCOMPARE(f.column(name, QStringLiteral("禁止登录")), QStringLiteral("0"));
        QCOMPARE(f.column(name, QStringLiteral("锁定")), QStringLiteral("0"));
        QCOMPARE(f.column(name, QStringLiteral("等级名称")), QStringLiteral("前台"));
        QCOMPARE(f.column(name, QStringLiteral("身份证")), QStringLiteral("110101199001011234"));
        QCOMPARE(f.column(name, QStringLiteral("电话")), QStringLiteral("13800138000"));
        QCOMPARE(f.column(name, QStringLiteral("住址")), QStringLiteral("北京 西城"));
        QCOMPARE(f.column(name, QStringLiteral("说明")), QStringLiteral("夜班"));
        // Counts with IS NULL because column() would return the same empty string for NULL and for
        // an empty photo.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 WHERE 姓名 = ? AND 照片 IS NULL"), {name}), 1);
        QCOMPARE(Dialect::toDateTime(f.database.scalar(QStringLiteral("SELECT 账号创建时间 FROM 操作员工表 WHERE 姓名 = ?"), {name})),
                 at(QStringLiteral("2024-03-05 10:20:30")));
    }

    void addRefusesWhatItCannotStore()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QDateTime now = at(QStringLiteral("2024-03-05 10:20:30"));
        // Taken before the first attempt and compared at the very end, so a row left behind by any
        // of the attempts is noticed.
        const int before = f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表"));
        // Input that fails a check is never written, even when the window is bypassed.
        QCOMPARE(operators::addAccount(db::sqlca(), account(QStringLiteral("../x"), QStringLiteral("abc123"), QStringLiteral("abc123")), now),
                 operators::AddResult::Refused);
        QCOMPARE(operators::addAccount(db::sqlca(), account(QStringLiteral("x"), QStringLiteral("abc12"), QStringLiteral("abc12")), now),
                 operators::AddResult::Refused);
        // A name longer than its field takes (21 bytes) is refused however it arrives.
        QCOMPARE(operators::addAccount(db::sqlca(), account(QString(11, QChar(0x738B)), QStringLiteral("abc123"), QStringLiteral("abc123")), now),
                 operators::AddResult::Refused);
        // An existing name, found by the check.
        QCOMPARE(operators::addAccount(db::sqlca(), account(kAdmin, QStringLiteral("abc123"), QStringLiteral("abc123")), now),
                 operators::AddResult::NameTaken);
        // Refused and NameTaken come back without a message, leaving the wording to the caller.
        // Only a database failure is reported by addAccount() itself.
        QCOMPARE(f.recorder.count(), 0);
        // A database failure is reported with the database's text; nothing is left behind.
        QVERIFY(run(QStringLiteral("ALTER TABLE 操作员工表 RENAME TO 操作员工表_old")));
        QCOMPARE(operators::addAccount(db::sqlca(), account(QStringLiteral("赵六"), QStringLiteral("abc123"), QStringLiteral("abc123")), now),
                 operators::AddResult::Failed);
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QVERIFY(f.recorder.last().text.startsWith(operators::kAddFailed + QLatin1Char('\n')));
        // Requires some text after the line break, without fixing its wording, as that comes from
        // the database.
        QVERIFY(f.recorder.last().text.size() > operators::kAddFailed.size() + 1);
        QVERIFY(!db::sqlca().inTransaction());
        // The name has to be restored before the count below can read the table again.
        QVERIFY(run(QStringLiteral("ALTER TABLE 操作员工表_old RENAME TO 操作员工表")));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表")), before);
    }

    // --- the manager rule, inside the transaction of each change ---
    void managerRuleHoldsInTheTransaction_data()
    {
        QTest::addColumn<QStringList>("people");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("allowed");
        // The other operator's level lacks the management right, so the seeded one is the only
        // manager. In the level and drop rows the target column names a level, in the others an
        // operator.
        QTest::newRow("delete the last manager") << QStringList{"乙/前台"} << "delete" << kAdmin << false;
        QTest::newRow("delete a manager, another remains") << QStringList{"甲/经理"} << "delete" << kAdmin << true;
        QTest::newRow("delete a manager, the other is barred") << QStringList{"甲/经理/b"} << "delete" << kAdmin << false;
        // The level 幽灵 is never created. An operator whose level has no row has no rights and
        // cannot stand in for the one being deleted.
        QTest::newRow("delete a manager, the other's level has no row") << QStringList{"丙/幽灵"} << "delete" << kAdmin << false;
        QTest::newRow("delete a plain operator") << QStringList{"乙/前台"} << "delete" << "乙" << true;
        // Even a plain operator cannot be deleted here. The rule counts the managers left after
        // the change and does not ask whether the deleted one was a manager.
        QTest::newRow("delete anyone while no manager can log in")
            << QStringList{"系统管理员/系统管理员/b", "乙/前台"} << "delete" << "乙" << false;
        QTest::newRow("bar the last manager") << QStringList{"乙/前台"} << "bar" << kAdmin << false;
        QTest::newRow("bar a manager, another remains") << QStringList{"甲/经理"} << "bar" << kAdmin << true;
        QTest::newRow("bar a plain operator") << QStringList{"乙/前台"} << "bar" << "乙" << true;
        QTest::newRow("take right 6 from the only managers' level") << QStringList{"乙/前台"} << "level" << kAdmin << false;
        QTest::newRow("take right 6 from a level, managers of another remain")
            << QStringList{"甲/经理"} << "level" << kAdmin << true;
        QTest::newRow("delete the managers' level with its operators") << QStringList{"乙/前台"} << "drop" << kAdmin << false;
        QTest::newRow("delete a level without managers") << QStringList{"乙/前台"} << "drop" << "前台" << true;
    }
    void managerRuleHoldsInTheTransaction()
    {
        QFETCH(QStringList, people);
        QFETCH(QString, change);
        QFETCH(QString, target);
        QFETCH(bool, allowed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople(people));
        // Packs barred operators, operators, levels with right 6 and levels into one text. With a
        // second manager added it reads 0/2/2/3; deleting one gives 0/1/2/3 and barring one gives
        // 1/2/2/3. Each change in the table moves at least one of the numbers.
        const auto snapshot = [&f] {
            return f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 WHERE 禁止登录 = 1")).toString() + QLatin1Char('/')
                + f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 操作员工表")).toString() + QLatin1Char('/')
                + f.database.scalar(QStringLiteral("SELECT SUM(权限位6) FROM 权限等级表")).toString() + QLatin1Char('/')
                + f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 权限等级表")).toString();
        };
        const QString before = snapshot();

        bool done = false;
        QString refusal;
        if (change == QLatin1String("delete")) {
            done = operators::deleteAccount(db::sqlca(), target);
            refusal = operators::kLastManagerDelete;
        } else if (change == QLatin1String("bar")) {
            // Only the barred mark is set. The other fields keep their defaults and are saved
            // along with it, which does not matter here because the snapshot does not look at
            // them.
            operators::Details values;
            values.barred = true;
            done = operators::saveDetails(db::sqlca(), target, values);
            refusal = operators::kLastManagerBar;
        } else {
            // The level steps between the guard's two steps.
            refusal = QStringLiteral("不能取消最后一个操作员管理等级");
            Operation op(db::sqlca());
            // The lock comes before any change and the count after it. Counting first would leave
            // room for another PC to remove a manager between count and commit.
            QVERIFY(manager_guard::lockManagerLevels(op, QStringLiteral("等级保存出错")));
            if (change == QLatin1String("level"))
                QVERIFY(rights::writeFlags(op, target, allButManagement(), QStringLiteral("x")));
            else
                QVERIFY(rights::deleteLevelAndOperators(op, target, QStringLiteral("x")));
            // The count sees the change just written within the same transaction. If no manager
            // remains, && skips the commit, and op goes out of scope at the end of this block
            // without having stored anything.
            done = manager_guard::managerRemains(op, refusal) && op.commit();
        }
        QCOMPARE(done, allowed);
        QVERIFY(!db::sqlca().inTransaction());
        if (allowed) {
            QCOMPARE(f.recorder.count(), 0);
            QVERIFY(snapshot() != before);
        } else {
            // Exactly one message, and the one that belongs to the attempted change.
            QCOMPARE(f.recorder.texts(), QStringList{refusal});
            // A refusal must undo what was already written in the transaction, for the change
            // itself is made before the count.
            QCOMPARE(snapshot(), before);
        }
        // After an allowed change at least one manager must be left. A refusal promises no such
        // number, since one of the rows starts without any manager who can log in.
        QVERIFY(f.managers() >= (allowed ? 1 : 0));
    }

    // A locked operator is never deleted; an unknown one neither, and both say so.
    void deleteSkipsLockedAccounts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The l flag locks the account but does not bar it; locking alone has to be enough to
        // prevent deletion.
        QVERIFY(addPeople({QStringLiteral("乙/前台/l")}));
        QVERIFY(!operators::deleteAccount(db::sqlca(), QStringLiteral("乙")));
        QVERIFY(f.exists(QStringLiteral("乙")));
        // One text covers both reasons, locked or gone, and names the operator.
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("操作员 乙 删除出错！\n该员工账号已锁定或已不存在，未被删除。")});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        f.recorder.clear();
        QVERIFY(!operators::deleteAccount(db::sqlca(), QStringLiteral("无此人")));
        QCOMPARE(f.recorder.count(), 1);
    }

    // Two PCs: a change that may take the last manager waits for the one under way and then
    // counts what that one left.
    void secondPcWaitsForTheFirst_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("messages");  // the level window words its refusal itself
        QTest::newRow("delete the other manager") << "delete" << QStringList{operators::kLastManagerDelete};
        QTest::newRow("bar the other manager") << "bar" << QStringList{operators::kLastManagerBar};
        QTest::newRow("take right 6 from the other manager's level") << "level" << QStringList();
        QTest::newRow("delete the other manager's level") << "drop" << QStringList();
    }
    // Plays the second PC with a thread that has its own connection. The main thread holds the
    // lock with an uncommitted deletion, checks that the other one waits, commits, and then checks
    // that the other one counted afresh and was refused.
    void secondPcWaitsForTheFirst()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, messages);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // A second managing level, so that the two managers belong to different levels and a
        // change to one level leaves the other alone. It is created before the operator who refers
        // to it.
        QVERIFY(fixtures::Hotel(db::sqlca()).level(QStringLiteral("主管"), {6}).ok());
        // Barring the seeded operator leaves exactly two managers, 甲 and 乙. Each side removes one
        // of them, which would leave none if both succeeded.
        QVERIFY(addPeople({QStringLiteral("系统管理员/系统管理员/b"), QStringLiteral("甲/经理"), QStringLiteral("乙/主管")}));
        const ConnectionSpec target = f.database.connectionSpec();

        // The first PC deletes 甲 and has not committed yet.
        Operation first(db::sqlca(), QStringLiteral("提示"));
        // Takes the same lock that the changes on the other connection need. From here until the
        // commit they cannot get past it.
        QVERIFY(manager_guard::lockManagerLevels(first, QStringLiteral("x")));
        QVERIFY(operators::deleteUnlockedAccount(first, QStringLiteral("甲"), QStringLiteral("x")));

        // Atomic because the main thread reads it while the other thread may be writing it.
        std::atomic<bool> finished{false};
        // Starts as true so that a failed connection, which leaves it untouched, fails the check
        // below and is not mistaken for a refusal. A plain bool is enough, because it is read only
        // after wait().
        bool secondDone = true;
        QThread *otherPc = QThread::create([&] {
            // Made inside the thread because Qt allows a database connection to be used only from
            // the thread that created it.
            Transaction other(QStringLiteral("otherpc"));
            if (!other.connect(target)) {
                finished = true;
                return;
            }
            const QString name = QStringLiteral("乙");
            if (change == QLatin1String("delete")) {
                secondDone = operators::deleteAccount(other, name);
            } else if (change == QLatin1String("bar")) {
                operators::Details values;
                values.barred = true;
                secondDone = operators::saveDetails(other, name, values);
            } else if (change == QLatin1String("level")) {
                // The result is turned into "not refused", so anything other than LastManager, a
                // database error included, counts as done and fails the test.
                secondDone = rights::storeFlags(other, QStringLiteral("主管"), session::Rights()) != rights::WriteResult::LastManager;
            } else {
                secondDone = rights::deleteLevel(other, QStringLiteral("主管")) != rights::WriteResult::LastManager;
            }
            finished = true;
        });
        otherPc->start();
        // Gives the other thread time to connect and run into the lock. A change that did not wait
        // would normally have finished by then.
        QThread::msleep(700);
        // Read before the commit below; after it the other thread is free to finish and the value
        // would say nothing about waiting.
        const bool waited = !finished;
        // Still true at this point, as 乙 remains. The first change is therefore allowed, and its
        // commit lets the waiting one go on.
        QVERIFY(manager_guard::managerRemains(first, operators::kLastManagerDelete));
        QVERIFY(first.commit());
        // The thread must have ended before it is deleted and before the variables it captured by
        // reference are read. The limit of 30 seconds keeps a deadlock from hanging the run.
        QVERIFY(otherPc->wait(30000));
        delete otherPc;

        QVERIFY(waited);
        QVERIFY(!secondDone);
        QCOMPARE(f.recorder.texts(), messages);
        QVERIFY(!f.exists(QStringLiteral("甲")));
        QVERIFY(f.exists(QStringLiteral("乙")));
        // The one left is 乙, whose deletion, barring or loss of rights was refused.
        QCOMPARE(f.managers(), 1);
    }

    void readsDetailsAndLevels()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople({QStringLiteral("乙/前台")}));
        // Each column tests a different case: blanks on both sides with one inside, NULL, leading
        // blanks and trailing blanks. The lock is set while the bar is left alone, so swapped
        // flags would be noticed.
        QVERIFY(run(QStringLiteral("UPDATE 操作员工表 SET 电话 = ' 12 3 ', 身份证 = NULL, 住址 = '  北京', 说明 = '备注  ', 锁定 = 1 WHERE 姓名 = ?"),
                    {QStringLiteral("乙")}));
        const auto values = operators::details(db::sqlca(), QStringLiteral("乙"));
        QVERIFY(values);
        QCOMPARE(values->phone, QStringLiteral("12 3"));
        QCOMPARE(values->identityCard, QString());
        QCOMPARE(values->address, QStringLiteral("北京"));
        QCOMPARE(values->note, QStringLiteral("备注"));
        QVERIFY(values->locked);
        QVERIFY(!values->barred);
        // An unknown name gives an empty optional and, as the count at the end confirms, no
        // message.
        QVERIFY(!operators::details(db::sqlca(), QStringLiteral("无此人")));
        const auto levels = rights::levelNames(db::sqlca());
        QVERIFY(levels);
        QCOMPARE(sorted(*levels), sorted({kAdmin, QStringLiteral("经理"), QStringLiteral("前台")}));
        QCOMPARE(f.recorder.count(), 0);
    }

    // --- the add window ---
    void addWindowChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("noLevels");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("nameEmptied");
        QTest::addColumn<bool>("passwordsEmptied");
        const QString ok = QStringLiteral("abc123");
        // Columns after the message: the field that gets the focus, whether the name is emptied,
        // and whether both passwords are emptied. A wrong name clears only the name and a wrong
        // password only the passwords, so the operator retypes no more than needed.
        QTest::newRow("blank name") << "   " << ok << ok << false << "员工用户名不能为空，请重新输入！" << "sle_1" << true << false;
        QTest::newRow("name with a path separator") << "a\\b" << ok << ok << false
                                                    << operators::checkText(operators::AddCheck::NameCharacters) << "sle_1" << true << false;
        QTest::newRow("short password") << "张三" << " abcde " << " abcde " << false << "密码不能少于六位，请重新输入！" << "sle_2" << false << true;
        QTest::newRow("password not in GBK") << "张三" << "äbc123" << "äbc123" << false << text::kPasswordNotEncodable << "sle_2"
                                             << false << true;
        QTest::newRow("confirmation differs") << "张三" << "abc123" << "ABC123" << false << "两次输入密码不一致，请重新输入！" << "sle_2"
                                              << false << true;
        // Nothing is cleared here, because what was typed is fine and only the choice is missing.
        QTest::newRow("no level") << "张三" << ok << ok << true << "员工等级未选取，请重新选择！" << "ddlb_1" << false << false;
        // Typed with blanks around it, so the row also shows that the name is trimmed before it is
        // looked up.
        QTest::newRow("name taken") << " 系统管理员 " << ok << ok << false << "员工用户名已经存在，请重新输入！" << "sle_1" << true << false;
    }
    void addWindowChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, noLevels);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(bool, nameEmptied);
        QFETCH(bool, passwordsEmptied);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // With no levels in the table the drop-down stays empty, the only way this test reaches
        // the message about a missing level.
        if (noLevels)
            QVERIFY(run(QStringLiteral("DELETE FROM 权限等级表")));
        const int before = f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表"));
        f.script.on(QString::fromLatin1(names::w_manager_add), [&](ResponseWindow &window) {
            // One entry otherwise: addPeople() is not called here, so only the seeded level
            // exists.
            QCOMPARE(driver::child<QComboBox>(window, "ddlb_1")->count(), noLevels ? 0 : 1);
            driver::type(driver::child<QLineEdit>(window, "sle_1"), name);
            driver::type(driver::child<QLineEdit>(window, "sle_2"), password);
            driver::type(driver::child<QLineEdit>(window, "sle_3"), confirmation);
            driver::click(window, "cb_1");
            QCOMPARE(f.recorder.texts(), QStringList{message});
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
            QCOMPARE(driver::child<QLineEdit>(window, "sle_1")->text().isEmpty(), nameEmptied || name.isEmpty());
            QCOMPARE(driver::child<QLineEdit>(window, "sle_2")->text().isEmpty(), passwordsEmptied);
            QCOMPARE(driver::child<QLineEdit>(window, "sle_3")->text().isEmpty(), passwordsEmptied);
            QVERIFY(window.focusWidget());
            // QWidget::focusWidget() names the child that would have the focus within its window,
            // so this works even if the window is not the active one.
            QCOMPARE(window.focusWidget()->objectName(), focus);
            QVERIFY(!window.closeRequested());
        });
        windows::open(new w_manager_add);
        QCOMPARE(f.script.opened(), QStringList{QString::fromLatin1(names::w_manager_add)});
        // None of the rows may add an operator, the taken name included.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表")), before);
    }

    void addWindowAddsAndResets()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople({}));
        f.script.on(QString::fromLatin1(names::w_manager_add), [&](ResponseWindow &window) {
            auto *sle_1 = driver::child<QLineEdit>(window, "sle_1");
            auto *ddlb_1 = driver::child<QComboBox>(window, "ddlb_1");
            auto *cbx_1 = driver::child<QCheckBox>(window, "cbx_1");
            QCOMPARE(window.windowTitle(), QStringLiteral("添加管理员"));
            // The seeded level and the two from addPeople().
            QCOMPARE(ddlb_1->count(), 3);
            QCOMPARE(ddlb_1->currentIndex(), 0);
            // The window has two heights, given in its own units and converted here to pixels,
            // since height() reports pixels. The short one hides the details, the tall one makes
            // room for them.
            QCOMPARE(window.height(), units::toPixelsY(w_manager_add::kShortHeight));
            // isVisibleTo() asks whether the group would be seen if the window were shown, so the
            // answer does not depend on the window being on screen.
            QVERIFY(!driver::child<QGroupBox>(window, "gb_1")->isVisibleTo(&window));

            sle_1->setText(QStringLiteral(" 王五 "));
            driver::child<QLineEdit>(window, "sle_2")->setText(QStringLiteral(" pass word "));
            driver::child<QLineEdit>(window, "sle_3")->setText(QStringLiteral(" pass word "));
            ddlb_1->setCurrentIndex(ddlb_1->findText(QStringLiteral("前台")));
            // Opens the details part. This comes before its fields are filled, because the switch
            // empties them.
            driver::click(cbx_1);
            QCOMPARE(window.height(), units::toPixelsY(w_manager_add::kTallHeight));
            QVERIFY(driver::child<QGroupBox>(window, "gb_1")->isVisibleTo(&window));
            QCOMPARE(window.focusWidget()->objectName(), QStringLiteral("em_1"));
            driver::child<nvo_color_editmask>(window, "em_1")->setText(QStringLiteral("11010119900101123"));
            driver::child<nvo_color_editmask>(window, "em_2")->setText(QStringLiteral("13800138000"));
            driver::child<QLineEdit>(window, "sle_4")->setText(QStringLiteral(" 北京 "));
            driver::child<QLineEdit>(window, "sle_5")->setText(QStringLiteral(" 夜班 "));
            // A level added meanwhile on another PC is listed after the add.
            QVERIFY(fixtures::Hotel(db::sqlca()).level(QStringLiteral("夜审"), {18}).ok());

            driver::click(window, "cb_1");
            QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("添加管理员信息成功！")});
            QCOMPARE(f.recorder.last().title, QStringLiteral("操作成功"));
            QCOMPARE(sle_1->text(), QString());
            QCOMPARE(driver::child<QLineEdit>(window, "sle_2")->text(), QString());
            QCOMPARE(driver::child<nvo_color_editmask>(window, "em_1")->text().trimmed(), QString());
            QVERIFY(!cbx_1->isChecked());
            QCOMPARE(window.height(), units::toPixelsY(w_manager_add::kShortHeight));
            // Four levels now, which shows that the list is read again after a successful add and
            // not kept from the opening.
            QCOMPARE(ddlb_1->count(), 4);
            QCOMPARE(ddlb_1->currentIndex(), 0);
            // The cast gives both sides the same pointer type, which QCOMPARE requires.
            QCOMPARE(window.focusWidget(), static_cast<QWidget *>(sle_1));
            QVERIFY(!window.closeRequested());
        });
        windows::open(new w_manager_add);
        const QString name = QStringLiteral("王五");
        QVERIFY(f.exists(name));
        // Only the outer blanks are dropped from the password; the one between the words is part
        // of it.
        QVERIFY(text::passwordMatches(f.column(name, QStringLiteral("密码")), QStringLiteral("pass word")));
        QCOMPARE(f.column(name, QStringLiteral("等级名称")), QStringLiteral("前台"));
        QCOMPARE(f.column(name, QStringLiteral("身份证")), QStringLiteral("11010119900101123"));
        QCOMPARE(f.column(name, QStringLiteral("电话")), QStringLiteral("13800138000"));
        QCOMPARE(f.column(name, QStringLiteral("住址")), QStringLiteral("北京"));
        QCOMPARE(f.column(name, QStringLiteral("说明")), QStringLiteral("夜班"));
        QCOMPARE(Dialect::toDateTime(f.database.scalar(QStringLiteral("SELECT 账号创建时间 FROM 操作员工表 WHERE 姓名 = ?"), {name})),
                 f.server.now());
    }

    // The details switch empties the four detail fields both ways; 身份证 and 电话 take digits only.
    void addWindowDetailsSwitch()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.script.on(QString::fromLatin1(names::w_manager_add), [&](ResponseWindow &window) {
            auto *cbx_1 = driver::child<QCheckBox>(window, "cbx_1");
            auto *em_1 = driver::child<nvo_color_editmask>(window, "em_1");
            auto *sle_4 = driver::child<QLineEdit>(window, "sle_4");
            driver::click(cbx_1);
            em_1->setFocus();
            // Moves the cursor to the start of the mask, so the typed characters fill it from the
            // first position.
            QTest::keyClick(em_1, Qt::Key_Home);
            QTest::keyClicks(em_1, QStringLiteral("12ab34"));
            // The letters are skipped and the digits close up: "12ab34" becomes 1234. trimmed()
            // removes blanks the mask may leave around the text.
            QCOMPARE(em_1->text().trimmed(), QStringLiteral("1234"));
            sle_4->setText(QStringLiteral("地址"));
            driver::click(cbx_1);
            QCOMPARE(em_1->text().trimmed(), QString());
            QCOMPARE(sle_4->text(), QString());
            QCOMPARE(window.focusWidget()->objectName(), QStringLiteral("sle_1"));
            // Filled while the details are switched off, to show that switching them on empties
            // the fields as well.
            sle_4->setText(QStringLiteral("地址"));
            driver::click(cbx_1);
            QCOMPARE(sle_4->text(), QString());
        });
        windows::open(new w_manager_add);
        QCOMPARE(f.recorder.count(), 0);
    }

    // The name field takes at most 20 GBK bytes, typed or pasted, so a longer name never reaches
    // the add (the data-level check refuses one that arrives otherwise: addRefusesWhatItCannotStore).
    void addWindowNameStopsAtItsLimit_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("kept");
        // 11 Chinese characters need 22 bytes, and the field stops at 10 characters, which is 20.
        // For plain letters the same limit allows 20 characters.
        QTest::newRow("typed, Chinese") << false << QString(11, QChar(0x738B)) << QString(10, QChar(0x738B));
        QTest::newRow("typed, letters") << false << QString(21, QLatin1Char('a')) << QString(20, QLatin1Char('a'));
        QTest::newRow("pasted, Chinese") << true << QString(11, QChar(0x738B)) << QString(10, QChar(0x738B));
        // One letter and ten Chinese characters need 1 + 20 = 21 bytes. Cutting at 20 would split
        // the last character, so it is dropped whole and 1 + 9 x 2 = 19 bytes remain.
        QTest::newRow("pasted, never half a character") << true << QStringLiteral("a") + QString(10, QChar(0x738B))
                                                        << QStringLiteral("a") + QString(9, QChar(0x738B));
    }
    void addWindowNameStopsAtItsLimit()
    {
        QFETCH(bool, pasted);
        QFETCH(QString, entered);
        QFETCH(QString, kept);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople({}));
        f.script.on(QString::fromLatin1(names::w_manager_add), [&](ResponseWindow &window) {
            auto *sle_1 = driver::child<QLineEdit>(window, "sle_1");
            // Typing and pasting reach the field by different ways, and each must respect the
            // limit.
            if (pasted)
                paste(sle_1, entered);
            else
                driver::type(sle_1, entered);
            QCOMPARE(sle_1->text(), kept);
            driver::type(driver::child<QLineEdit>(window, "sle_2"), QStringLiteral("abc123"));
            driver::type(driver::child<QLineEdit>(window, "sle_3"), QStringLiteral("abc123"));
            driver::click(window, "cb_1");
        });
        windows::open(new w_manager_add);
        // The shortened name is then added without complaint, so the field's limit and the check
        // behind it agree.
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("添加管理员信息成功！")});
        QVERIFY(f.exists(kept));
        QVERIFY(!f.exists(entered));
    }

    // Both password fields are made by the one field maker: hidden, and as long as the login
    // field takes, so every password set here can be typed there.
    void addWindowPasswordFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("password") << "sle_2";
        QTest::newRow("confirmation") << "sle_3";
    }
    void addWindowPasswordFields()
    {
        QFETCH(QString, field);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.script.on(QString::fromLatin1(names::w_manager_add), [&](ResponseWindow &window) {
            auto *password = driver::child<QLineEdit>(window, field);
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            QCOMPARE(password->maxLength(), text::kMaximumPasswordCharacters);
            // Exactly 30 characters, 15 Chinese and 15 plain ones, or 45 GBK bytes. The maximum is
            // thus counted in characters, unlike the limit of the name. The extra x typed after it
            // must be dropped.
            const QString longest = QStringLiteral("管理员前台总台一二三四五六七八abcdefghij12345");
            driver::type(password, longest + QStringLiteral("x"));
            QCOMPARE(password->text(), longest);
        });
        windows::open(new w_manager_add);
        QCOMPARE(f.recorder.count(), 0);
    }

    void addWindowClosesWhenLevelsUnreadable()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // With the table renamed, reading the levels fails while the window is opening.
        QVERIFY(run(QStringLiteral("ALTER TABLE 权限等级表 RENAME TO 权限等级表_old")));
        windows::open(new w_manager_add);
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("权限等级资料读取失败，请与系统管理员联系")});
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        // Closed in its opening: never shown to the user.
        QCOMPARE(f.script.opened(), QStringList());
    }

    // --- the delete window ---
    void deleteWindowListsEveryOperator()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // 乙 is both barred and locked and must be listed all the same; the window does not leave
        // out operators it will later refuse to delete.
        QVERIFY(addPeople({QStringLiteral("甲/经理"), QStringLiteral("乙/前台/bl")}));
        f.script.on(QString::fromLatin1(names::w_manager_del), [&](ResponseWindow &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("删除管理员"));
            auto *lv_1 = driver::child<QTreeWidget>(window, "lv_1");
            QCOMPARE(lv_1->headerItem()->text(0), QStringLiteral("员工姓名"));
            QCOMPARE(lv_1->headerItem()->text(1), QStringLiteral("所属职位"));
            QCOMPARE(listNames(lv_1), sorted({kAdmin, QStringLiteral("甲"), QStringLiteral("乙")}));
            // Takes the name from each row and looks up its level, so the check holds whatever the
            // order of the rows.
            for (int i = 0; i < lv_1->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *item = lv_1->topLevelItem(i);
                QCOMPARE(item->text(1), f.column(item->text(0), QStringLiteral("等级名称")));
            }
            // These exist but are not offered to the operator. isHidden() is true for a child only
            // if it was hidden itself.
            for (const char *hidden : {"cb_3", "cb_4", "dw_1"})
                QVERIFY2(window.findChild<QWidget *>(QLatin1String(hidden))->isHidden(), hidden);
            // Enter therefore starts a deletion and Esc closes the window.
            QVERIFY(driver::child<uo_commandbutton>(window, "cb_1")->isDefault());
            QVERIFY(driver::child<uo_commandbutton>(window, "cb_2")->isCancel());
        });
        windows::open(new w_manager_del);
        QCOMPARE(f.recorder.count(), 0);
    }

    // The picture at the top right is the program folder's 837.bmp.
    void deleteWindowShowsItsPicture()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // A format without transparency, which a BMP file stores without loss, so the picture can
        // be compared pixel by pixel.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // Saved before the window opens, because the window reads it then from the program folder,
        // here a temporary one.
        QVERIFY(picture.save(QDir(f.settings.programFolder()).filePath(QStringLiteral("837.bmp")), "BMP"));
        QImage shown;
        QRect place;
        f.script.on(QString::fromLatin1(names::w_manager_del), [&](ResponseWindow &window) {
            const auto *p_1 = driver::child<QLabel>(window, "p_1");
            shown = p_1->pixmap().toImage();
            place = p_1->geometry();
        });
        windows::open(new w_manager_del);
        // Converted back first: a pixmap may hold its picture in another format, and QImage
        // compares formats as well as pixels.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), picture);
        QCOMPARE(place, units::rect(1294, 8, 174, 124));
    }

    void deleteWindow_data()
    {
        QTest::addColumn<QStringList>("people");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("deleted");
        const QString warning = kWarning;
        // The answer column is the button pressed if the question appears: 1 is Yes and 2 is No.
        // Where only a refusal is expected it has no effect, since these checks come before the
        // question.
        QTest::newRow("the only account") << QStringList{} << kAdmin << 1 << QStringList{operators::kOnlyAccount} << false;
        // Pressing the button without a selection does nothing and gives no message.
        QTest::newRow("nothing selected") << QStringList{"乙/前台"} << "" << 1 << QStringList{} << false;
        QTest::newRow("the last manager") << QStringList{"乙/前台"} << kAdmin << 1 << QStringList{operators::kLastManagerDelete} << false;
        QTest::newRow("the other manager is barred")
            << QStringList{"甲/经理/b"} << kAdmin << 1 << QStringList{operators::kLastManagerDelete} << false;
        QTest::newRow("no manager can log in: nobody is deleted")
            << QStringList{"系统管理员/系统管理员/b", "乙/前台"} << "乙" << 1 << QStringList{operators::kLastManagerDelete} << false;
        QTest::newRow("answered No") << QStringList{"乙/前台"} << "乙" << 2 << QStringList{warning} << false;
        QTest::newRow("answered Yes") << QStringList{"乙/前台"} << "乙" << 1 << QStringList{warning} << true;
        QTest::newRow("a manager, another remains") << QStringList{"甲/经理"} << kAdmin << 1 << QStringList{warning} << true;
        // Two messages: the lock is noticed only when the deletion is tried, after the operator
        // has answered Yes.
        QTest::newRow("a locked operator stays")
            << QStringList{"乙/前台/l"} << "乙" << 1
            << QStringList{warning, QStringLiteral("操作员 乙 删除出错！\n该员工账号已锁定或已不存在，未被删除。")} << false;
    }
    void deleteWindow()
    {
        QFETCH(QStringList, people);
        QFETCH(QString, pick);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, deleted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople(people));
        // Set before the window opens, since the question appears while the handler is clicking.
        f.recorder.answer(answer);
        QStringList listedAfter;
        f.script.on(QString::fromLatin1(names::w_manager_del), [&](ResponseWindow &window) {
            auto &del = static_cast<w_manager_del &>(window);
            auto *lv_1 = driver::child<QTreeWidget>(window, "lv_1");
            // Selects the row by its name. An empty pick matches no row and so leaves the list
            // without a selection.
            for (int i = 0; i < lv_1->topLevelItemCount(); ++i) {
                if (lv_1->topLevelItem(i)->text(0) == pick)
                    lv_1->topLevelItem(i)->setSelected(true);
            }
            driver::click(window, "cb_1");
            listedAfter = listNames(lv_1);
            // Once a deletion has been tried, whether it worked or was refused for the lock, the
            // remembered name is dropped. A second click cannot then act on a row that is no
            // longer selected.
            if (deleted || messages.size() > 1)
                QCOMPARE(del.sname(), QString());
            QVERIFY(!window.closeRequested());
        });
        windows::open(new w_manager_del);
        QCOMPARE(f.recorder.texts(), messages);
        if (messages.contains(kWarning)) {
            // Looks the question up by its position, as another message may follow it.
            const msg::Box warningBox = f.recorder.boxes().at(messages.indexOf(kWarning));
            QCOMPARE(warningBox.title, QStringLiteral("警告"));
            QCOMPARE(warningBox.icon, msg::Icon::Question);
            QCOMPARE(warningBox.buttons, msg::Buttons::YesNo);
            // The second button, No, is the default, so Enter alone does not delete anybody.
            QCOMPARE(warningBox.defaultButton, 2);
        } else if (!messages.isEmpty()) {
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        }
        if (!pick.isEmpty())
            QCOMPARE(f.exists(pick), !deleted);
        // The list shows what the database now holds.
        if (!pick.isEmpty())
            QCOMPARE(listedAfter.contains(pick), !deleted);
        // The list is compared with the table after every outcome, refusals included, so a row
        // removed only from the view would be noticed.
        QCOMPARE(listedAfter.size(), f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表")));
    }

    void deleteWindowDoubleClickDeletes()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople({QStringLiteral("乙/前台")}));
        f.recorder.answer(1);
        f.script.on(QString::fromLatin1(names::w_manager_del), [&](ResponseWindow &window) {
            auto *lv_1 = driver::child<QTreeWidget>(window, "lv_1");
            QTreeWidgetItem *item = lv_1->findItems(QStringLiteral("乙"), Qt::MatchExactly).value(0);
            // A failure here leaves the handler before the null pointer would be used.
            QVERIFY(item);
            item->setSelected(true);
            // An item view takes mouse events for its rows on its viewport, and visualItemRect()
            // gives the row's place in those coordinates.
            QTest::mouseDClick(lv_1->viewport(), Qt::LeftButton, {}, lv_1->visualItemRect(item).center());
        });
        windows::open(new w_manager_del);
        QCOMPARE(f.recorder.texts(), QStringList{kWarning});
        QVERIFY(!f.exists(QStringLiteral("乙")));
    }

    void deleteWindowClosesWhenListUnreadable()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Makes reading the operators fail during the opening; as in the add window, the user gets
        // one message and no empty window.
        QVERIFY(run(QStringLiteral("ALTER TABLE 操作员工表 RENAME TO 操作员工表_old")));
        windows::open(new w_manager_del);
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("员工资料读取错误！")});
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(f.script.opened(), QStringList());
    }

    // --- the accounts window ---
    void infoShowsTheSelectedOperator()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople({QStringLiteral("乙/前台/l")}));
        QVERIFY(run(QStringLiteral("UPDATE 操作员工表 SET 电话 = ' 123 ', 身份证 = '110101', 住址 = ' 北京 ', 说明 = '夜班 ' WHERE 姓名 = ?"),
                    {QStringLiteral("乙")}));
        f.script.on(QString::fromLatin1(names::w_manager_info), [&](ResponseWindow &window) {
            auto &info = static_cast<w_manager_info &>(window);
            QCOMPARE(window.windowTitle(), QStringLiteral("操作员账号与权限管理"));
            auto *dw_1 = driver::child<uo_dwsort>(window, "dw_1");
            auto *cb_3 = driver::child<uo_commandbutton>(window, "cb_3");
            auto *cb_6 = driver::child<uo_commandbutton>(window, "cb_6");
            // The seeded operator and the one added above.
            QCOMPARE(dw_1->rowCount(), 2);
            QCOMPARE(driver::child<QGroupBox>(window, "gb_1")->title(), QStringLiteral("权限：前台操作员"));
            // Nothing is selected yet, so there is nothing to save and no operator for the photo
            // button.
            QVERIFY(!cb_3->isEnabled());
            QVERIFY(!cb_6->isEnabled());
            QCOMPARE(driver::child<QLineEdit>(window, "sle_1")->text(), QString());

            // Header and blank space change nothing.
            emit dw_1->clicked(0, QString());
            emit dw_1->headerClicked(QStringLiteral("name"));
            QCOMPARE(info.rno(), QString());
            QVERIFY(dw_1->store().sortKeys().isEmpty());

            // Rows are numbered from 1, so a result above 0 means found.
            const int row = dw_1->store().find(dw::where(QStringLiteral("name"), dw::Op::Eq, QStringLiteral("乙")));
            QVERIFY(row > 0);
            emit dw_1->clicked(row, QStringLiteral("name"));
            QCOMPARE(info.rno(), QStringLiteral("乙"));
            QCOMPARE(info.rty(), QStringLiteral("前台"));
            QCOMPARE(driver::child<QLineEdit>(window, "sle_1")->text(), QStringLiteral("乙"));
            // The table holds blanks around the phone number, address and note, and the form shows
            // them trimmed.
            QCOMPARE(driver::child<nvo_color_editmask>(window, "em_2")->text(), QStringLiteral("123"));
            QCOMPARE(driver::child<nvo_color_editmask>(window, "em_3")->text().trimmed(), QStringLiteral("110101"));
            QCOMPARE(driver::child<QLineEdit>(window, "sle_2")->text(), QStringLiteral("北京"));
            QCOMPARE(driver::child<QLineEdit>(window, "sle_3")->text(), QStringLiteral("夜班"));
            QVERIFY(driver::child<QCheckBox>(window, "cbx_lock")->isChecked());
            QVERIFY(!driver::child<QCheckBox>(window, "cbx_stop")->isChecked());
            // In this window box n shows flag n directly, while the list of labels starts at 0.
            // Flags 1 and 17 are those addPeople() gives the level 前台.
            for (int n = 1; n <= session::kRightFlags; ++n) {
                auto *box = window.findChild<QCheckBox *>(QStringLiteral("cbx_%1").arg(n));
                QCOMPARE(box->text(), operators::rightLabels().at(n - 1));
                QCOMPARE(box->isChecked(), n == 1 || n == 17);
            }
            QVERIFY(cb_3->isEnabled());
            QVERIFY(cb_6->isEnabled());

            // The right boxes are display-only; the account boxes take clicks.
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto *cbx_1 = driver::child<QCheckBox>(window, "cbx_1");
            auto *cbx_2 = driver::child<QCheckBox>(window, "cbx_2");
            // The first box is ticked and the second is not. Clicking both shows that a right can
            // be neither removed nor added here.
            QTest::mouseClick(cbx_1, Qt::LeftButton);
            QTest::mouseClick(cbx_2, Qt::LeftButton);
            QVERIFY(cbx_1->isChecked());
            QVERIFY(!cbx_2->isChecked());
            auto *cbx_stop = driver::child<QCheckBox>(window, "cbx_stop");
            QTest::mouseClick(cbx_stop, Qt::LeftButton);
            QVERIFY(cbx_stop->isChecked());
            // 取消/刷新 discards it.
            driver::click(window, "cb_4");
            QVERIFY(!cbx_stop->isChecked());
            window.hide();
        });
        windows::open(new w_manager_info);
        QCOMPARE(f.recorder.count(), 0);
    }

    void infoSave_data()
    {
        QTest::addColumn<QStringList>("people");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("saved");
        // Builds the success text for a name, since the rows save different operators.
        const auto ok = [](const QString &name) { return QStringLiteral("员工 %1 的资料保存成功！").arg(name); };
        QTest::newRow("details and lock") << QStringList{"乙/前台"} << "乙" << false << true << ok("乙") << true;
        QTest::newRow("unlock a locked account") << QStringList{"乙/前台/l"} << "乙" << false << false << ok("乙") << true;
        QTest::newRow("bar a plain operator") << QStringList{"乙/前台"} << "乙" << true << false << ok("乙") << true;
        QTest::newRow("bar a manager, another remains") << QStringList{"甲/经理"} << kAdmin << true << false << ok(kAdmin) << true;
        QTest::newRow("bar the last manager") << QStringList{"乙/前台"} << kAdmin << true << false << operators::kLastManagerBar << false;
        // Before the change nobody can log in and manage. The rule counts after it, when the
        // seeded operator is a manager again, so the save must go through.
        QTest::newRow("unbar the only manager") << QStringList{"系统管理员/系统管理员/b"} << kAdmin << false << false << ok(kAdmin)
                                                << true;
    }
    void infoSave()
    {
        QFETCH(QStringList, people);
        QFETCH(QString, pick);
        QFETCH(bool, stop);
        QFETCH(bool, lock);
        QFETCH(QString, message);
        QFETCH(bool, saved);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople(people));
        // Gives every column a known value in all rows. A refused save must leave these as they
        // are, and the photo has to survive a successful one too.
        QVERIFY(run(QStringLiteral("UPDATE 操作员工表 SET 照片 = 'jpg', 电话 = '1', 身份证 = '2', 住址 = '3', 说明 = '4'")));
        const QString password = f.column(pick, QStringLiteral("密码"));
        const QString level = f.column(pick, QStringLiteral("等级名称"));
        const QString barredBefore = f.column(pick, QStringLiteral("禁止登录"));
        const QString lockedBefore = f.column(pick, QStringLiteral("锁定"));
        // Starts as the opposite of what is ticked, so in the rows that save the comparison below
        // fails unless the handler really read the box.
        bool stopShownAfter = !stop;
        f.script.on(QString::fromLatin1(names::w_manager_info), [&](ResponseWindow &window) {
            auto *dw_1 = driver::child<uo_dwsort>(window, "dw_1");
            // Clicks the level column, not the name; any column of a row selects its operator.
            emit dw_1->clicked(dw_1->store().find(dw::where(QStringLiteral("name"), dw::Op::Eq, pick)), QStringLiteral("power"));
            driver::child<QCheckBox>(window, "cbx_stop")->setChecked(stop);
            driver::child<QCheckBox>(window, "cbx_lock")->setChecked(lock);
            driver::child<nvo_color_editmask>(window, "em_2")->setText(QStringLiteral(" 0571-888 "));
            driver::child<nvo_color_editmask>(window, "em_3")->setText(QStringLiteral("330102"));
            driver::child<QLineEdit>(window, "sle_2")->setText(QStringLiteral(" 杭州 "));
            // Empties the note, to see what a cleared field becomes in the table.
            driver::child<QLineEdit>(window, "sle_3")->setText(QString());
            driver::click(window, "cb_3");
            // Loaded again from the database.
            stopShownAfter = driver::child<QCheckBox>(window, "cbx_stop")->isChecked();
            // After a save the field shows the trimmed text, after a refusal the old value 3.
            // Either way it no longer holds what was typed.
            QCOMPARE(driver::child<QLineEdit>(window, "sle_2")->text(), saved ? QStringLiteral("杭州") : QStringLiteral("3"));
        });
        windows::open(new w_manager_info);
        QCOMPARE(f.recorder.texts(), QStringList{message});
        QCOMPARE(f.recorder.last().title, saved ? QStringLiteral("成功") : QStringLiteral("错误"));
        QCOMPARE(stopShownAfter, saved && stop);
        // A refusal leaves the bar and the lock at the values read before the window opened,
        // because all fields are saved together or not at all.
        QCOMPARE(f.column(pick, QStringLiteral("禁止登录")), saved ? QString::number(int(stop)) : barredBefore);
        QCOMPARE(f.column(pick, QStringLiteral("锁定")), saved ? QString::number(int(lock)) : lockedBefore);
        QCOMPARE(f.column(pick, QStringLiteral("电话")), saved ? QStringLiteral("0571-888") : QStringLiteral("1"));
        QCOMPARE(f.column(pick, QStringLiteral("身份证")), saved ? QStringLiteral("330102") : QStringLiteral("2"));
        QCOMPARE(f.column(pick, QStringLiteral("住址")), saved ? QStringLiteral("杭州") : QStringLiteral("3"));
        QCOMPARE(f.column(pick, QStringLiteral("说明")), saved ? QString() : QStringLiteral("4"));
        // column() cannot tell NULL from an empty text, so this counts: the cleared note is stored
        // as an empty string and not as NULL.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 WHERE 姓名 = ? AND 说明 IS NOT NULL"), {pick}), 1);
        // The window saves neither password, level nor photo, so these must equal what was read at
        // the start.
        QCOMPARE(f.column(pick, QStringLiteral("密码")), password);
        QCOMPARE(f.column(pick, QStringLiteral("等级名称")), level);
        QCOMPARE(f.column(pick, QStringLiteral("照片")), QStringLiteral("jpg"));
    }

    // A level without a row cannot be shown; the empty form cannot be saved over the operator.
    void infoLevelWithoutRow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(addPeople({QStringLiteral("丙/幽灵")}));
        // A value that saving the empty form would overwrite; the last check expects it unchanged.
        QVERIFY(run(QStringLiteral("UPDATE 操作员工表 SET 电话 = '555' WHERE 姓名 = ?"), {QStringLiteral("丙")}));
        f.script.on(QString::fromLatin1(names::w_manager_info), [&](ResponseWindow &window) {
            auto &info = static_cast<w_manager_info &>(window);
            auto *dw_1 = driver::child<uo_dwsort>(window, "dw_1");
            emit dw_1->clicked(dw_1->store().find(dw::where(QStringLiteral("name"), dw::Op::Eq, QStringLiteral("丙"))),
                               QStringLiteral("name"));
            QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("权限等级〖幽灵〗从数据库中数取失败！")});
            QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
            // The operator counts as selected although the form is empty. The disabled save button
            // is what keeps the blank fields from being written to that operator.
            QCOMPARE(info.rno(), QStringLiteral("丙"));
            QCOMPARE(driver::child<QLineEdit>(window, "sle_1")->text(), QString());
            QVERIFY(!driver::child<uo_commandbutton>(window, "cb_6")->isEnabled());
            QVERIFY(!driver::child<uo_commandbutton>(window, "cb_3")->isEnabled());
            // Even a click that reaches the disabled button saves nothing.
            driver::child<uo_commandbutton>(window, "cb_3")->click();
        });
        windows::open(new w_manager_info);
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.column(QStringLiteral("丙"), QStringLiteral("电话")), QStringLiteral("555"));
    }

    void infoWithNoOperators()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Removes the seeded operator too, leaving the table empty.
        QVERIFY(run(QStringLiteral("DELETE FROM 操作员工表")));
        f.script.on(QString::fromLatin1(names::w_manager_info), [&](ResponseWindow &window) {
            QVERIFY(!driver::child<uo_commandbutton>(window, "cb_4")->isEnabled());
            QVERIFY(!driver::child<uo_commandbutton>(window, "cb_5")->isEnabled());
            QVERIFY(!driver::child<uo_commandbutton>(window, "cb_3")->isEnabled());
            // The photo button stays enabled here, in contrast to an opening with operators but no
            // selection. Clicking it must do nothing, not even ask the question.
            QVERIFY(driver::child<uo_commandbutton>(window, "cb_6")->isEnabled());
            driver::click(window, "cb_6");
        });
        windows::open(new w_manager_info);
        QCOMPARE(f.recorder.count(), 0);
    }

    void infoPhoto_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switched");
        // Without a selection the question does not appear, so the answer of 1 is never used.
        QTest::newRow("no operator selected") << false << 1 << false;
        QTest::newRow("answered No") << true << 2 << false;
        QTest::newRow("answered Yes") << true << 1 << true;
    }
    void infoPhoto()
    {
        QFETCH(bool, selected);
        QFETCH(int, answer);
        QFETCH(bool, switched);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Stands in for the photo window.
        windows::registerResponseWindow(QString::fromLatin1(names::w_manager_photo),
                                        [] { return new ResponseWindow(QString::fromLatin1(names::w_manager_photo)); });
        f.recorder.answer(answer);
        // Starts as true, so the rows that expect the window to stay open fail if the handler
        // never ran.
        bool closing = true;
        QStringList openedMeanwhile;
        f.script.on(QString::fromLatin1(names::w_manager_info), [&](ResponseWindow &window) {
            auto *dw_1 = driver::child<uo_dwsort>(window, "dw_1");
            // Row 1 is the first data row; which operator it holds does not matter here.
            if (selected)
                emit dw_1->clicked(1, QStringLiteral("name"));
            // A plain click: what it posts must still be waiting when the window has closed.
            driver::child<uo_commandbutton>(window, "cb_6")->click();
            closing = window.closeRequested();
            // Recorded while the accounts window is still open, to show that the photo window has
            // not opened on top of it.
            openedMeanwhile = f.script.opened();
        });
        windows::open(new w_manager_info);
        // Delivers what the click posted. Without it the photo window would not have opened by the
        // time of the checks.
        QCoreApplication::processEvents();
        QCOMPARE(closing, switched);
        // The photo window opens only after this one has closed.
        QCOMPARE(openedMeanwhile, QStringList{QString::fromLatin1(names::w_manager_info)});
        QCOMPARE(f.script.opened().contains(QString::fromLatin1(names::w_manager_photo)), switched);
        if (selected) {
            QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("确定要关闭“管理员管理”\n并打开“员工照片设置”吗？")});
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
            QCOMPARE(f.recorder.last().icon, msg::Icon::Question);
            // Yes is the default here, unlike in the question before a deletion, as nothing is
            // lost by switching windows.
            QCOMPARE(f.recorder.last().defaultButton, 1);
        } else {
            QCOMPARE(f.recorder.count(), 0);
        }
    }
};

QTEST_MAIN(OperatorsTest)
#include "tst_operators.moc"
