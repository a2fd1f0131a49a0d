#include "app/all_windows.h"
#include "form_places.h"
#include "frame_fixture.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/registration/document_scan.h"
#include "frontdesk/registration/group_members_data.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/w_trans_register.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/idcard_scanner.h"
#include "platform/operation.h"
#include "platform/settings.h"
#include "refused_updates.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using driver::child;
using group_members::Member;

// The group registration (w_trans_register_tt, an edition of the walk-in registration) and the
// member list w_djcy that both registrations open: the group edition's fields, the members kept
// with the form until its save stores them with the guest in one transaction, their numbers,
// the list editing a stored guest's members, a scan into the list, and the hand-over to the
// group check-in.
namespace {

const QString kName = QStringLiteral("赵六");
// A resident ID number that passes the check: born 1990-03-07, male.
const QString kIdNumber = QStringLiteral("110101199003071233");
const QString kIdCard = QStringLiteral("身份证");
const QString kToday = QStringLiteral("2026-03-05");
const QString kFirstNumber = QStringLiteral("26-03-05001");
const QString kStoredGuest = QStringLiteral("26-03-01001");

// Every work window closed and gone (the check-in stand-ins too), their openings forgotten.
void closeWindows()
{
    driver::closeWorkWindows();
    windows::opendwin() = nullptr;
    StandInWindow::openings().clear();
    StandInWindow::order().clear();
}

// Takes back fixtures::refuseStatements.
bool allowStatements(Transaction &t, const QString &table)
{
    const bool postgres = TestDatabase::backend() == QLatin1String("postgres");
    return t.execute(postgres ? QStringLiteral("DROP TRIGGER refuse_update ON %1").arg(table)
                              : QStringLiteral("DROP TRIGGER refuse_update"))
           && t.commit();
}

struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{at(kToday + QStringLiteral(" 10:00:00"))};
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    MessageRecorder recorder;
    ResponseScript script;

    // dj and regtostay start as "0" unless left `missing`.
    explicit Fixture(const QStringList &missing = {})
    {
        closeWindows();
        resetGlobals();
        session::logIn(QStringLiteral("张三"), fixtures::kSeededOperator, QString(), QDateTime());
        for (const QString &name : {QStringLiteral("dj"), QStringLiteral("regtostay")}) {
            if (!missing.contains(name))
                set(name, QStringLiteral("0"));
        }
    }
    ~Fixture() { closeWindows(); }

    static void set(const QString &name, const QString &value) { f_set_file(kSettingsSection, name, value); }
    bool run(const QString &sql) { return database.sqlca().execute(sql) && database.sqlca().commit(); }

    // A column of the guest registered under kName (null as "(null)").
    QString stored(const QString &column) const
    {
        const QVariant value = database.scalar(
            QStringLiteral("SELECT %1 FROM 客人信息表 WHERE 姓名 = ? AND 离开 = 3").arg(column), {kName});
        return value.isNull() ? QStringLiteral("(null)") : value.toString();
    }
    int registered() const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客人信息表 WHERE 离开 = 3")).toInt();
    }
    // The members stored under a guest number as "bh name", in the order of bh; with `columns`,
    // those columns too (null as "(null)").
    QStringList members(const QString &guest, const QStringList &columns = {})
    {
        QStringList found;
        const QList<Row> rows = database.sqlca().select(
            QStringLiteral("SELECT %1 FROM u_krxxtt WHERE krbh = ? ORDER BY bh")
                .arg((QStringList{QStringLiteral("bh"), QStringLiteral("xm")} + columns).join(QStringLiteral(", "))),
            {guest});
        for (const Row &row : rows) {
            QStringList values;
            for (const QString &column : row.columns())
                values << (row.isNull(column) ? QStringLiteral("(null)") : row.text(column));
            found << values.join(QLatin1Char(' '));
        }
        return found;
    }
    int allMembers() const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_krxxtt")).toInt(); }

    QPointer<w_trans_register> open(const char *name)
    {
        QPointer<w_trans_register> w = qobject_cast<w_trans_register *>(windows::openByName(QString::fromLatin1(name)));
        // Active, so that the focus moves as the operator moves it.
        if (w) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                qWarning("%s did not become active", name);
        }
        return w;
    }

    // The next opening of the member list runs `act`.
    void onMemberList(const ResponseScript::Handler &act) { script.on(QString::fromLatin1(names::w_djcy), act); }
};

QLineEdit *edit(QWidget &w, const char *name)
{
    return child<QLineEdit>(w, QString::fromLatin1(name));
}
QComboBox *list(QWidget &w, const char *name)
{
    return child<QComboBox>(w, QString::fromLatin1(name));
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->clear();
    driver::type(field, text);
    driver::leave(field);
}
void typeInto(QComboBox *field, const QString &text)
{
    field->lineEdit()->clear();
    driver::type(field, text);
    driver::leave(field);
}

// The fields 确定 requires, filled as the operator fills them.
void fillGuest(QWidget &w)
{
    typeInto(edit(w, "sle_2"), kName);
    driver::choose(list(w, "ddlb_3"), kIdCard);
    typeInto(edit(w, "sle_7"), kIdNumber);
}

dw::DataWindow &grid(ResponseWindow &memberList)
{
    return *child<dw::DataWindow>(memberList, "dw_1");
}

// Adds a row per name with 增加 and types the name (an empty name leaves the row blank).
void addMembers(ResponseWindow &memberList, const QStringList &names)
{
    dw::DataWindow &rows = grid(memberList);
    for (const QString &name : names) {
        driver::click(memberList, "cb_1");
        if (!name.isEmpty())
            QVERIFY(rows.store().setItem(rows.getRow(), QStringLiteral("xm"), name));
    }
}

QStringList namesListed(ResponseWindow &memberList)
{
    QStringList names;
    for (int row = 1; row <= grid(memberList).rowCount(); ++row)
        names << grid(memberList).store().itemString(row, QStringLiteral("xm"));
    return names;
}

Member member(const QString &name)
{
    Member m;
    m.name = name;
    return m;
}

QStringList numbered(const QStringList &names, int first = 1)
{
    QStringList rows;
    for (const QString &name : names)
        rows << group_members::numberOf(first++) + QLatin1Char(' ') + name;
    return rows;
}

} // namespace

class GroupRegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const char *checkIn : {names::w_trans_stay, names::w_trans_stay_tt}) {
            const QString name = QString::fromLatin1(checkIn);
            windows::registerWindow(name, [name] { return new StandInWindow(name); });
        }
    }

    // 团体登记 is the Chinese registration form for a group's main guest: "主客姓名", no remark, the
    // category 团体 fixed, the travel agencies by their short names and none chosen, the telephone
    // and the purpose out of sight; "...", the licence scan and the member list as in 客人登记,
    // the form at its places with the travel agency at the remark's. An earlier guest picked
    // with Enter fills the form without a remark field.
    void groupEditionOpensWithItsFields()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_lxs (mc, jc) VALUES ('上海国旅', 'SHGL'), ('北京青旅', 'BJQL')")));
        f.set(QStringLiteral("dj"), QStringLiteral("1"));
        f.hotel.guest(QStringLiteral("钱老客"),
                      {.number = QStringLiteral("26-02-01001"), .left = 1, .idType = kIdCard, .idNumber = kIdNumber});
        QPointer<w_trans_register> w = f.open(names::w_trans_register_tt);
        QVERIFY(w);

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(w->objectName(), QString::fromLatin1(names::w_trans_register_tt));
        QCOMPARE(w->windowTitle(), QStringLiteral("团体登记"));
        QCOMPARE(child<QLabel>(*w, "st_5")->text(), QStringLiteral("主客姓名"));
        QCOMPARE(child<QLabel>(*w, "st_1")->text(), kFirstNumber);
        for (const char *absent : {"sle_4", "st_18"})
            QVERIFY2(!w->findChild<QWidget *>(QLatin1String(absent)), absent);
        for (const char *shown : {"cb_4", "cb_7", "cb_9", "sle_ex", "em_yxq", "ddlb_gb", "ddlb_8", "ddlb_lxs"})
            QVERIFY2(child<QWidget>(*w, QLatin1String(shown))->isVisibleTo(w), shown);
        for (const char *hidden : {"sle_5", "st_19", "ddlb_6", "st_20", "cb_5", "cb_6", "cb_8"})
            QVERIFY2(!child<QWidget>(*w, QLatin1String(hidden))->isVisibleTo(w), hidden);
        QCOMPARE(list(*w, "ddlb_8")->currentText(), QStringLiteral("团体"));
        QVERIFY(!list(*w, "ddlb_8")->isEnabled());
        // The form of 客人登记 at its size and places, the travel agency at the remark's.
        const auto [places, wider] = form_places::grown(*w, form_places::shared() + form_places::sexes(*w)
                                                                 + form_places::Places{
                                                                     {"st_1", units::rect(416, 188, 439, 92)},
                                                                     {"st_lxs", units::rect(105, 832, 265, 72)},
                                                                     {"ddlb_lxs", units::rect(370, 832, 878, 92)},
                                                                     {"cb_7", units::rect(2885, 1188, 352, 92)},
                                                                     {"cb_9", units::rect(2885, 1308, 352, 92)},
                                                                 });
        QCOMPARE(form_places::misplaced(*w, places), QString());
        QCOMPARE(w->size(), units::rect(0, 0, 3397, 1928).size() + QSize(wider, 0));
        QComboBox *agency = list(*w, "ddlb_lxs");
        QCOMPARE(agency->count(), 2);
        QCOMPARE(agency->itemText(0), QStringLiteral("北京青旅"));
        QCOMPARE(agency->currentText(), QString());
        typeInto(agency, QStringLiteral("sh"));
        QCOMPARE(agency->currentText(), QStringLiteral("上海国旅"));

        QLineEdit *name = edit(*w, "sle_2");
        name->setFocus();
        driver::type(name, QStringLiteral("钱"));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(name, &press);
        QCOMPARE(name->text(), QStringLiteral("钱老客"));
        QCOMPARE(edit(*w, "sle_7")->text(), kIdNumber);
    }

    // 确定 stores the guest and the members entered in the list, numbered 01, 02, … in the list's
    // order (a row left blank is not stored); until then the members are only in the form. The
    // group stores 团体, the agency and empty remark, telephone and purpose; the walk-in guest
    // its category, remark and telephone, and no agency.
    void registrationStoresTheMembersWithTheGuest_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("agency");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<QString>("purpose");
        QTest::newRow("group") << QString::fromLatin1(names::w_trans_register_tt) << "团体" << "北京青旅" << "" << "" << "";
        QTest::newRow("walk-in") << QString::fromLatin1(names::w_trans_register) << "散客" << "" << "老客" << "13800000000"
                                 << "旅游";
    }
    void registrationStoresTheMembersWithTheGuest()
    {
        QFETCH(QString, window);
        QFETCH(QString, category);
        QFETCH(QString, agency);
        QFETCH(QString, remark);
        QFETCH(QString, telephone);
        QFETCH(QString, purpose);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_lxs (mc, jc) VALUES ('北京青旅', 'BJQL')")));
        QPointer<w_trans_register> w = f.open(qPrintable(window));
        QVERIFY(w);
        fillGuest(*w);
        if (!agency.isEmpty())
            driver::choose(list(*w, "ddlb_lxs"), agency);
        if (!remark.isEmpty()) {
            typeInto(edit(*w, "sle_4"), remark);
            typeInto(edit(*w, "sle_5"), telephone);
        }
        const QStringList names{QStringLiteral("成员一"), QStringLiteral("成员二"), QString(), QStringLiteral("成员三")};
        f.onMemberList([&](ResponseWindow &memberList) {
            QCOMPARE(memberList.windowTitle(), QStringLiteral("登记成员资料"));
            addMembers(memberList, names);
            driver::click(memberList, "cb_3");
        });

        driver::click(*w, "cb_9");
        QCOMPARE(f.script.opened(), QStringList{QString::fromLatin1(names::w_djcy)});
        QCOMPARE(f.allMembers(), 0);
        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.texts(), QStringList());
        QVERIFY(!w);
        QCOMPARE(f.registered(), 1);
        const QString number = f.stored(QStringLiteral("客人编号"));
        QCOMPARE(number, kFirstNumber);
        QCOMPARE(f.stored(QStringLiteral("客人类别")), category);
        QCOMPARE(f.stored(QStringLiteral("lxs")), agency);
        QCOMPARE(f.stored(QStringLiteral("从何处")), remark);
        QCOMPARE(f.stored(QStringLiteral("到何处")), telephone);
        QCOMPARE(f.stored(QStringLiteral("来此事由")), purpose);
        QCOMPARE(f.members(number, {QStringLiteral("gb"), QStringLiteral("fjh")}),
                 (QStringList{"01 成员一 中国 (null)", "02 成员二 中国 (null)", "03 成员三 中国 (null)"}));
        QCOMPARE(f.allMembers(), 3);
    }

    // A member the database refuses fails the whole registration: neither the guest nor any
    // member is stored, the form and its members stay for another try, and that try stores
    // everything once.
    void aRefusedMemberStoresNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_register> w = f.open(names::w_trans_register_tt);
        QVERIFY(w);
        fillGuest(*w);
        const QStringList names{QStringLiteral("成员一"), QStringLiteral("成员二"), QStringLiteral("成员三")};
        f.onMemberList([&](ResponseWindow &memberList) {
            addMembers(memberList, names);
            driver::click(memberList, "cb_3");
        });
        driver::click(*w, "cb_9");
        QVERIFY(fixtures::refuseStatements(f.database.sqlca(), QStringLiteral("u_krxxtt"), QStringLiteral("INSERT"),
                                           QStringLiteral("NEW.xm = '成员二'")));
        f.recorder.clear();

        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.count(), 1);
        QVERIFY2(f.recorder.last().text.startsWith(group_members::insertFailedText(QStringLiteral("成员二"))),
                 qPrintable(f.recorder.last().text));
        QVERIFY(w);
        QCOMPARE(edit(*w, "sle_2")->text(), kName);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客人信息表")).toInt(), 0);
        QCOMPARE(f.allMembers(), 0);

        QStringList listedAgain;
        f.onMemberList([&](ResponseWindow &memberList) {
            listedAgain = namesListed(memberList);
            driver::click(memberList, "cb_4");
        });
        driver::click(*w, "cb_9");
        QCOMPARE(listedAgain, names);
        QVERIFY(allowStatements(f.database.sqlca(), QStringLiteral("u_krxxtt")));
        f.recorder.clear();
        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.texts(), QStringList());
        QVERIFY(!w);
        QCOMPARE(f.registered(), 1);
        QCOMPARE(f.members(kFirstNumber), numbered(names));
        QCOMPARE(f.allMembers(), 3);
    }

    // Members are numbered on from the highest number the guest has, by value ("10" after "09",
    // a number that is no number not counted), two digits at least; blank members take no
    // number. They are read in the order of their numbers.
    void membersAreNumberedOnFromTheHighest_data()
    {
        QTest::addColumn<QStringList>("existing");  // bh of members stored before
        QTest::addColumn<int>("added");
        QTest::addColumn<QStringList>("numbers");   // of the members added, in their order
        QTest::newRow("a new guest, twelve") << QStringList{} << 12
                                             << QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                                                            "11", "12"};
        QTest::newRow("after 09 and 10") << QStringList{"10", "09", "x"} << 2 << QStringList{"11", "12"};
        QTest::newRow("after 02") << QStringList{"02"} << 1 << QStringList{"03"};
    }
    void membersAreNumberedOnFromTheHighest()
    {
        QFETCH(QStringList, existing);
        QFETCH(int, added);
        QFETCH(QStringList, numbers);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const QString &bh : existing)
            QVERIFY(f.database.sqlca().execute(QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, xm) VALUES (?, ?, ?)"),
                                               {kStoredGuest, bh, QStringLiteral("早") + bh}));
        // Another guest's numbers do not count.
        QVERIFY(f.database.sqlca().execute(QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, xm) VALUES ('26-03-01002', '50', '别人')")));
        QVERIFY(f.database.sqlca().commit());
        QVector<Member> members;
        QStringList expected;
        for (int i = 0; i < added; ++i) {
            members << member(QStringLiteral("新%1").arg(i + 1)) << Member{};
            expected << numbers.at(i) + QStringLiteral(" 新%1").arg(i + 1);
        }

        Operation op(f.database.sqlca());
        QVERIFY(group_members::insert(op, kStoredGuest, members));
        QVERIFY(op.commit());

        QCOMPARE(f.allMembers(), existing.size() + added + 1);
        const auto read = group_members::read(f.database.sqlca(), kStoredGuest);
        QVERIFY(read);
        QStringList readBack;
        for (const Member &m : *read) {
            if (m.name.startsWith(QStringLiteral("新")))
                readBack << m.number + QLatin1Char(' ') + m.name;
        }
        QCOMPARE(readBack, expected);
        QStringList order;
        for (const Member &m : *read)
            order << m.number;
        QStringList sorted = order;
        sorted.sort();
        QCOMPARE(order, sorted);
    }

    // The list opened for a stored guest shows its members by number; 删除 asks first (No keeps
    // the row); 确定 stores the corrections, removals and additions (numbered on, with the home
    // country; a blank row not at all) in one transaction and keeps each member's room. A
    // refused statement stores none of it, says so and keeps the list open as edited.
    void listEditsAStoredGuestsMembers_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored") << false;
        QTest::newRow("an update refused") << true;
    }
    void listEditsAStoredGuestsMembers()
    {
        QFETCH(bool, refused);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.guest(QStringLiteral("团长"), {.number = kStoredGuest, .kind = QStringLiteral("团体")});
        const QStringList before{"01 张一 101", "02 李二 102", "03 王三 (null)"};
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, xm, fjh) VALUES ('26-03-01001', '02', '李二', '102'), "
                                     "('26-03-01001', '03', '王三', NULL), ('26-03-01001', '01', '张一', '101')")));
        if (refused)
            QVERIFY(fixtures::refuseStatements(f.database.sqlca(), QStringLiteral("u_krxxtt"), QStringLiteral("UPDATE")));
        QStringList shown;
        bool closed = false;
        f.onMemberList([&](ResponseWindow &memberList) {
            dw::DataWindow &rows = grid(memberList);
            shown = namesListed(memberList);
            QVERIFY(rows.store().setItem(2, QStringLiteral("xm"), QStringLiteral("李贰")));
            rows.setRow(1);
            f.recorder.answer(2);
            driver::click(memberList, "cb_2");
            QCOMPARE(rows.rowCount(), 3);
            f.recorder.answer(1);
            driver::click(memberList, "cb_2");
            addMembers(memberList, {QStringLiteral("赵四"), QString()});
            f.recorder.clear();
            driver::click(memberList, "cb_3");
            closed = memberList.closeRequested();
        });

        windows::openByNameWithParm(QString::fromLatin1(names::w_djcy), kStoredGuest);

        QCOMPARE(shown, (QStringList{"张一", "李二", "王三"}));
        const QStringList columns{QStringLiteral("fjh")};
        if (refused) {
            QCOMPARE(f.recorder.count(), 1);
            QVERIFY2(f.recorder.last().text.startsWith(group_members::kSaveFailed), qPrintable(f.recorder.last().text));
            QVERIFY(!closed);
            QCOMPARE(f.members(kStoredGuest, columns), before);
            return;
        }
        QCOMPARE(f.recorder.texts(), QStringList());
        QVERIFY(closed);
        QCOMPARE(f.members(kStoredGuest, {QStringLiteral("fjh"), QStringLiteral("gb")}),
                 (QStringList{"02 李贰 102 (null)", "03 王三 (null) (null)", "04 赵四 (null) 中国"}));
    }

    // A scan fills the current row of the list, a new row when it has none; the licence scan
    // sets the document type and the visa's end. 确定 hands the rows back to the registration,
    // 取消 leaves what it held.
    void scanFillsTheCurrentMember_data()
    {
        QTest::addColumn<QStringList>("held");  // names the registration held before
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("names");  // what it holds afterwards
        QTest::newRow("into the current row") << QStringList{"钱一", "钱二"} << "cb_3" << QStringList{"孙七", "钱二"};
        QTest::newRow("into a new row") << QStringList{} << "cb_3" << QStringList{"孙七"};
        QTest::newRow("cancelled") << QStringList{"钱一"} << "cb_4" << QStringList{"钱一"};
    }
    void scanFillsTheCurrentMember()
    {
        QFETCH(QStringList, held);
        QFETCH(QString, button);
        QFETCH(QStringList, names);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        idcard::IdCardRecord card;
        card.name = QStringLiteral("孙七");
        card.sex = QStringLiteral("女");
        card.people = QStringLiteral("回族");
        card.birthday = QStringLiteral("1980-01-02");
        card.address = QStringLiteral("北京市东城区");
        card.validterm = QStringLiteral("2031-05-06");
        card.number = QStringLiteral("B7654321");
        f.settings.writeProgramFile(QStringLiteral("scanner/") + idcard::kCardFile, idcard::encode(card));
        group_members::Draft draft;
        draft.guestNumber = kFirstNumber;
        for (const QString &name : held)
            draft.members << member(name);
        Member scanned;
        f.onMemberList([&](ResponseWindow &memberList) {
            driver::click(memberList, "cb_7");
            dw::DataStore &rows = grid(memberList).store();
            QCOMPARE(rows.itemString(1, QStringLiteral("xm")), QStringLiteral("孙七"));
            scanned.sex = rows.itemString(1, QStringLiteral("xb"));
            scanned.documentType = rows.itemString(1, QStringLiteral("zjlx"));
            scanned.documentNumber = rows.itemString(1, QStringLiteral("zjhm"));
            scanned.ethnicGroup = rows.itemString(1, QStringLiteral("mz"));
            scanned.birth = rows.itemString(1, QStringLiteral("birth"));
            scanned.address = rows.itemString(1, QStringLiteral("dz"));
            scanned.visaValidUntil = rows.itemString(1, QStringLiteral("qzyxq"));
            driver::click(memberList, button);
        });

        windows::openByNameWithParm(QString::fromLatin1(names::w_djcy), QVariant::fromValue<QObject *>(&draft));

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(scanned.sex, QStringLiteral("女"));
        QCOMPARE(scanned.documentType, QStringLiteral("驾驶证"));
        QCOMPARE(scanned.documentNumber, QStringLiteral("B7654321"));
        QCOMPARE(scanned.ethnicGroup, QStringLiteral("回族"));
        QCOMPARE(scanned.birth, QStringLiteral("1980-01-02"));
        QCOMPARE(scanned.address, QStringLiteral("北京市东城区"));
        QCOMPARE(scanned.visaValidUntil, QStringLiteral("2031-05-06"));
        QStringList kept;
        for (const Member &m : std::as_const(draft.members))
            kept << m.name;
        QCOMPARE(kept, names);
        QCOMPARE(f.allMembers(), 0);
    }

    // Closing after a save goes on to the group check-in with the main guest while regtostay is
    // "1" or cannot be read; with "0", or closing without a save, it does not.
    void closeHandsTheMainGuestToGroupCheckIn_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("regtostay");  // "(missing)": no value to read
        QTest::addColumn<bool>("checkIn");
        QTest::newRow("saved, 1") << true << "1" << true;
        QTest::newRow("saved, unreadable") << true << "(missing)" << true;
        QTest::newRow("saved, 0") << true << "0" << false;
        QTest::newRow("cancelled, 1") << false << "1" << false;
    }
    void closeHandsTheMainGuestToGroupCheckIn()
    {
        QFETCH(bool, save);
        QFETCH(QString, regtostay);
        QFETCH(bool, checkIn);
        const bool missing = regtostay == QLatin1String("(missing)");
        Fixture f(missing ? QStringList{QStringLiteral("regtostay")} : QStringList{});
        REQUIRE_DATABASE(f.database);
        if (!missing)
            f.set(QStringLiteral("regtostay"), regtostay);
        QPointer<w_trans_register> w = f.open(names::w_trans_register_tt);
        QVERIFY(w);
        fillGuest(*w);

        driver::click(*w, save ? "cb_1" : "cb_3");
        driver::settle();

        QVERIFY(!w);
        QCOMPARE(StandInWindow::order(), checkIn ? QStringList{QString::fromLatin1(names::w_trans_stay_tt)} : QStringList{});
        QCOMPARE(handover::current().userid_regtostay, checkIn ? kFirstNumber : QString());
        QCOMPARE(handover::current().username_regtostay, checkIn ? kName : QString());
        if (checkIn)
            QCOMPARE(windows::opendwin()->objectName(), QString::fromLatin1(names::w_trans_stay_tt));
    }
};

QTEST_MAIN(GroupRegistrationTest)
#include "tst_group_registration.moc"
