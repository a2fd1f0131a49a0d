#include "app/all_windows.h"
#include "frame_fixture.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/registration_data.h"
#include "frontdesk/registration/w_trans_registerhy.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "refused_updates.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

using driver::child;
using registration_form::Language;

// The member registration window in both editions: the reset and its lists, the member card
// and short-code look-ups, the field switches, and 确定 with its checks, the stored row, the
// VIP step and the hand-over to check-in.
namespace {

const QString kName = QStringLiteral("赵六");
// A resident ID number that passes the check: born 1990-03-07, male.
const QString kIdNumber = QStringLiteral("110101199003071233");
const QString kIdCard = QStringLiteral("身份证");
const QString kCard = QStringLiteral("K9");
const QString kToday = QStringLiteral("2026-03-05");
const QString kFirstNumber = QStringLiteral("26-03-05001");

QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Every work window closed and gone (the check-in stand-ins too), their openings forgotten.
void closeWindows()
{
    driver::closeWorkWindows();
    windows::opendwin() = nullptr;
    StandInWindow::openings().clear();
    StandInWindow::order().clear();
}

struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{at(kToday + QStringLiteral(" 10:00:00"))};
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    MessageRecorder recorder;

    Fixture()
    {
        closeWindows();
        resetGlobals();
        session::logIn(QStringLiteral("张三"), fixtures::kSeededOperator, QString(), QDateTime());
    }
    ~Fixture() { closeWindows(); }

    bool run(const QString &sql) { return database.sqlca().execute(sql) && database.sqlca().commit(); }
    static void set(const QString &name, const QString &value) { f_set_file(kSettingsSection, name, value); }

    // A column of the guest registered with the member card (null as "(null)").
    QString stored(const QString &column, const QString &card = kCard) const
    {
        const QVariant value =
            database.scalar(QStringLiteral("SELECT %1 FROM 客人信息表 WHERE yktkh = ?").arg(column), {card});
        return value.isNull() ? QStringLiteral("(null)") : value.toString();
    }
    int registeredWith(const QString &card = kCard) const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客人信息表 WHERE yktkh = ?"), {card}).toInt();
    }
    int vips() const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh")).toInt(); }

    QPointer<w_trans_registerhy> open(Language language = Language::Chinese)
    {
        const char *name = language == Language::Chinese ? names::w_trans_registerhy : names::w_trans_registerhy_e;
        return qobject_cast<w_trans_registerhy *>(windows::openByName(QString::fromLatin1(name)));
    }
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

// Replaces the text of an editable list as the operator does, and leaves it.
void typeInto(QComboBox *field, const QString &text)
{
    field->lineEdit()->clear();
    driver::type(field, text);
    driver::leave(field);
}

// The fields 确定 requires, filled as the operator fills them, and the member card.
void fillGuest(QWidget &w, const QString &name = kName, const QString &type = kIdCard,
               const QString &number = kIdNumber)
{
    typeInto(edit(w, "sle_hy"), kCard);
    typeInto(edit(w, "sle_2"), name);
    driver::choose(list(w, "ddlb_3"), type);
    typeInto(edit(w, "sle_7"), number);
}

} // namespace

class MemberRegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const char *checkIn : {names::w_trans_stay, names::w_trans_stay_e}) {
            const QString name = QString::fromLatin1(checkIn);
            windows::registerWindow(name, [name] { return new StandInWindow(name); });
        }
    }

    // A freshly opened form: the day's next number, "散客", today's birth date, cash with the
    // sign-bill fields off, the first item of each list, "其他" appended to the occupations and
    // shown, the home country, and the cheque and card buttons out of sight.
    void openingShowsTheDefaults()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("INSERT INTO jd_gbb (gb, jc) VALUES ('日本', 'rb')")));
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(w->windowTitle(), QStringLiteral("会员登记"));
        QCOMPARE(child<QLabel>(*w, "st_1")->text(), kFirstNumber);
        QCOMPARE(list(*w, "ddlb_8")->currentText(), QStringLiteral("散客"));
        QCOMPARE(list(*w, "ddlb_3")->currentText(), kIdCard);
        QCOMPARE(list(*w, "ddlb_5")->currentText(), QStringLiteral("其他"));
        QCOMPARE(list(*w, "ddlb_5")->currentIndex(), list(*w, "ddlb_5")->count() - 1);
        QCOMPARE(list(*w, "ddlb_4")->currentText(), QStringLiteral("汉族"));
        QCOMPARE(list(*w, "ddlb_6")->currentText(), QStringLiteral("旅游"));
        QCOMPARE(list(*w, "ddlb_ywy")->currentText(), registration::kNoSalesperson);
        QCOMPARE(list(*w, "ddlb_1")->currentIndex(), 0);
        QCOMPARE(list(*w, "ddlb_gb")->currentText(), QStringLiteral("中国"));
        QCOMPARE(child<nvo_color_editmask>(*w, "em_1")->text(), QStringLiteral("1"));
        QCOMPARE(child<nvo_color_editmask>(*w, "em_2")->date(), QDate::fromString(kToday, Qt::ISODate));
        QVERIFY(child<QRadioButton>(*w, "rb_1")->isChecked());
        QVERIFY(child<QRadioButton>(*w, "rb_3")->isChecked());
        for (const char *hidden : {"rb_4", "rb_5", "dw_2"})
            QVERIFY2(!child<QWidget>(*w, QString::fromLatin1(hidden))->isVisibleTo(w), hidden);
        QCOMPARE(list(*w, "ddlb_7")->currentText(), QString());
        for (const char *off : {"ddlb_7", "sle_1", "ddlb_2"})
            QVERIFY2(!child<QWidget>(*w, QString::fromLatin1(off))->isEnabled(), off);
        QVERIFY(child<QWidget>(*w, "cb_1")->isEnabled());
        QCOMPARE(edit(*w, "sle_8")->text(), QString());
        QCOMPARE(edit(*w, "sle_hy")->text(), QString());
    }

    // 重置 reads every list again: salespersons after "无", the contract units, the sign-bill
    // units with none chosen; the occupations as the code list holds them ("其他" is not added
    // again); a new number; the typed name and card go, the member's points stay.
    void resetReadsTheListsAgain()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        typeInto(edit(*w, "sle_2"), kName);
        edit(*w, "sle_hy")->setText(kCard);
        edit(*w, "sle_8")->setText(QStringLiteral("120"));
        QVERIFY(f.run(QStringLiteral("INSERT INTO 业务员表 (业务员编号, 业务员姓名) VALUES ('Y1', '王五')")));
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_xydwb (xydwmc, jc) VALUES ('乙公司', 'YG'), ('甲公司', 'JG')")));
        QVERIFY(f.run(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES ('销售部', 'XS'), ('财务部', 'CW')")));
        f.hotel.guest(QStringLiteral("钱一"));

        driver::click(*w, "cb_2");

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(child<QLabel>(*w, "st_1")->text(), QStringLiteral("26-03-05002"));
        QCOMPARE(itemsOf(list(*w, "ddlb_ywy")), (QStringList{registration::kNoSalesperson, QStringLiteral("王五")}));
        QCOMPARE(list(*w, "ddlb_ywy")->currentText(), registration::kNoSalesperson);
        QCOMPARE(itemsOf(list(*w, "ddlb_2")), (QStringList{QStringLiteral("甲公司"), QStringLiteral("乙公司")}));
        QCOMPARE(list(*w, "ddlb_2")->currentText(), QStringLiteral("甲公司"));
        QCOMPARE(itemsOf(list(*w, "ddlb_7")), (QStringList{QStringLiteral("财务部"), QStringLiteral("销售部")}));
        QCOMPARE(list(*w, "ddlb_7")->currentText(), QString());
        QCOMPARE(list(*w, "ddlb_5")->currentText(), QStringLiteral("干部"));
        QCOMPARE(itemsOf(list(*w, "ddlb_5")).count(QStringLiteral("其他")), 1);
        QCOMPARE(edit(*w, "sle_2")->text(), QString());
        QCOMPARE(edit(*w, "sle_hy")->text(), QString());
        QCOMPARE(edit(*w, "sle_8")->text(), QStringLiteral("120"));
    }

    // The guest types are the price types in use (系统设置表 row 2) from rows 3 on, empty
    // names left out and the others trimmed, then "协议入住", which is shown first when alone.
    void guestTypesComeFromTheSettings_data()
    {
        QTest::addColumn<QVariant>("inUse");  // invalid: no row 2
        QTest::addColumn<QVariantList>("names");  // rows 3, 4, ...
        QTest::addColumn<QStringList>("types");
        const QString contract = registration::kContractGuestType;
        QTest::newRow("three in use, one empty, one null")
            << QVariant(4) << QVariantList{QStringLiteral("标准价"), QString(), QStringLiteral(" 会员价 "), QVariant()}
            << QStringList{QStringLiteral("标准价"), QStringLiteral("会员价"), contract};
        QTest::newRow("rows past the count are not read")
            << QVariant(1) << QVariantList{QStringLiteral("标准价"), QStringLiteral("会员价")}
            << QStringList{QStringLiteral("标准价"), contract};
        QTest::newRow("none in use") << QVariant(0) << QVariantList{QStringLiteral("标准价")} << QStringList{contract};
        QTest::newRow("no count row") << QVariant() << QVariantList{QStringLiteral("标准价")} << QStringList{contract};
    }
    void guestTypesComeFromTheSettings()
    {
        QFETCH(QVariant, inUse);
        QFETCH(QVariantList, names);
        QFETCH(QStringList, types);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (inUse.isValid())
            f.hotel.setting(2, {.integer = inUse});
        else
            f.hotel.withoutSetting(2);
        for (int i = 0; i < names.size(); ++i)
            f.hotel.setting(3 + i, {.text200 = names[i]});
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);

        QCOMPARE(itemsOf(list(*w, "ddlb_1")), types);
        QCOMPARE(list(*w, "ddlb_1")->currentText(), types.first());
    }

    // A code list that cannot be read is reported, 确定 is disabled and the reset ends there:
    // lists after it stay empty, the nationalities keep what they showed. The next reset that
    // reads everything enables 确定 again.
    void aFailedCodeListStopsTheReset_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("salespersons");
        QTest::newRow("sign-bill units") << QStringLiteral("签单部门表") << QStringLiteral("qdbm")
                                         << QStringList{registration::kNoSalesperson};
        QTest::newRow("document types") << QStringLiteral("信息代码表") << QStringLiteral("zjlx") << QStringList{};
    }
    void aFailedCodeListStopsTheReset()
    {
        QFETCH(QString, table);
        QFETCH(QString, tag);
        QFETCH(QStringList, salespersons);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("INSERT INTO jd_gbb (gb, jc) VALUES ('日本', 'rb')")));
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        driver::choose(list(*w, "ddlb_gb"), QStringLiteral("日本"));
        QVERIFY(f.run(QStringLiteral("ALTER TABLE %1 RENAME TO moved_away").arg(table)));

        driver::click(*w, "cb_2");

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("数据读取错误(%1)\n请重试或与系统管理员联系").arg(tag));
        QVERIFY(!child<QWidget>(*w, "cb_1")->isEnabled());
        QCOMPARE(itemsOf(list(*w, "ddlb_ywy")), salespersons);
        QCOMPARE(list(*w, "ddlb_gb")->currentText(), QStringLiteral("日本"));

        QVERIFY(f.run(QStringLiteral("ALTER TABLE moved_away RENAME TO %1").arg(table)));
        driver::click(*w, "cb_2");
        QCOMPARE(f.recorder.count(), 1);
        QVERIFY(child<QWidget>(*w, "cb_1")->isEnabled());
        QCOMPARE(list(*w, "ddlb_gb")->currentText(), QStringLiteral("中国"));
    }

    // Leaving the card number (trimmed) looks it up in the one-card accounts and the VIP
    // profiles: the profile's name, sex and birth date win, the points come from the account,
    // only a stored "男" is male, and a field neither fills keeps what it held. The number put
    // into sle_7 is not checked.
    void cardLookUpFillsTheForm_data()
    {
        QTest::addColumn<QVariant>("accountSex");  // invalid: no account; "(null)" for a null sex
        QTest::addColumn<QVariant>("profileSex");  // invalid: no profile
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("idNumber");
        QTest::addColumn<QString>("ethnicGroup");
        QTest::addColumn<QString>("nativePlace");
        const QString typed = QStringLiteral("手填");
        const QString account = QStringLiteral("卡主");
        const QString vip = QStringLiteral("贵宾");
        QTest::newRow("neither") << QVariant() << QVariant() << typed << true << kToday << "" << "" << "汉族" << "";
        QTest::newRow("account, 男") << QVariant("男") << QVariant() << account << true << "1980-01-02" << "120" << ""
                                     << "汉族" << "";
        QTest::newRow("account, 女") << QVariant("女") << QVariant() << account << false << "1980-01-02" << "120" << ""
                                     << "汉族" << "";
        QTest::newRow("account, 男士") << QVariant("男士") << QVariant() << account << false << "1980-01-02" << "120"
                                       << "" << "汉族" << "";
        QTest::newRow("account, no sex") << QVariant("(null)") << QVariant() << account << false << "1980-01-02"
                                         << "120" << "" << "汉族" << "";
        QTest::newRow("profile, 男") << QVariant() << QVariant("男") << vip << true << "1975-05-06" << "" << "123"
                                     << "回族" << "湖南";
        QTest::newRow("both") << QVariant("男") << QVariant("女") << vip << false << "1975-05-06" << "120" << "123"
                              << "回族" << "湖南";
    }
    void cardLookUpFillsTheForm()
    {
        QFETCH(QVariant, accountSex);
        QFETCH(QVariant, profileSex);
        QFETCH(QString, name);
        QFETCH(bool, male);
        QFETCH(QString, birth);
        QFETCH(QString, points);
        QFETCH(QString, idNumber);
        QFETCH(QString, ethnicGroup);
        QFETCH(QString, nativePlace);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        auto sexOf = [](const QVariant &sex) {
            return sex.toString() == QLatin1String("(null)") ? QVariant() : sex;
        };
        if (accountSex.isValid())
            QVERIFY(f.database.sqlca().execute(
                        QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyxb, csrq, dqjf) VALUES (?, '卡主', ?, ?, 120)"),
                        {kCard, sexOf(accountSex), at(QStringLiteral("1980-01-02 00:00:00"))})
                    && f.database.sqlca().commit());
        if (profileSex.isValid())
            QVERIFY(f.database.sqlca().execute(
                        QStringLiteral("INSERT INTO u_vipkh (vipbh, hykh, khmc, xb, sfz, mc, jg, csrq) "
                                       "VALUES ('V1', ?, '贵宾', ?, '123', '回族', '湖南', ?)"),
                        {kCard, profileSex, at(QStringLiteral("1975-05-06 00:00:00"))})
                    && f.database.sqlca().commit());
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        typeInto(edit(*w, "sle_2"), QStringLiteral("手填"));

        typeInto(edit(*w, "sle_hy"), QStringLiteral(" ") + kCard + QStringLiteral(" "));

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(edit(*w, "sle_2")->text(), name);
        QCOMPARE(child<QRadioButton>(*w, "rb_1")->isChecked(), male);
        QCOMPARE(child<QRadioButton>(*w, "rb_2")->isChecked(), !male);
        QCOMPARE(child<nvo_color_editmask>(*w, "em_2")->date(), QDate::fromString(birth, Qt::ISODate));
        QCOMPARE(edit(*w, "sle_8")->text(), points);
        QCOMPARE(edit(*w, "sle_7")->text(), idNumber);
        QCOMPARE(list(*w, "ddlb_4")->currentText(), ethnicGroup);
        QCOMPARE(edit(*w, "sle_6")->text(), nativePlace);
        QCOMPARE(edit(*w, "sle_hy")->text(), QStringLiteral(" ") + kCard + QStringLiteral(" "));
    }

    // A short code typed into an enabled unit list (trimmed, any case) selects the unit whose
    // code begins with it; a code nobody has stays as typed.
    void shortCodesSelectTheUnit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("contract unit") << "ddlb_2" << "yg" << "乙公司";
        QTest::newRow("contract unit, blanks around") << "ddlb_2" << " j " << "甲公司";
        QTest::newRow("contract unit, unknown") << "ddlb_2" << "zz" << "zz";
        QTest::newRow("sign-bill unit") << "ddlb_7" << "xs" << "销售部";
        QTest::newRow("sign-bill unit, unknown") << "ddlb_7" << "q" << "q";
    }
    void shortCodesSelectTheUnit()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_xydwb (xydwmc, jc) VALUES ('甲公司', 'JG'), ('乙公司', 'YG')")));
        QVERIFY(f.run(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES ('财务部', 'CW'), ('销售部', 'XS')")));
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        driver::choose(list(*w, "ddlb_1"), registration::kContractGuestType);
        driver::click(*w, "rb_7");

        typeInto(list(*w, qPrintable(field)), typed);

        QCOMPARE(list(*w, qPrintable(field))->currentText(), shown);
        QCOMPARE(f.recorder.count(), 0);
    }

    // The guest type "协议入住" enables the contract units, any other disables them with the
    // text kept; sign bill enables its fields with the first unit each time, cash disables them
    // with their texts kept.
    void guestTypeAndPaymentSwitchTheirFields()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.setting(2, {.integer = 1}).setting(3, {.text200 = QStringLiteral("标准价")});
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_xydwb (xydwmc, jc) VALUES ('甲公司', 'JG'), ('乙公司', 'YG')")));
        QVERIFY(f.run(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES ('财务部', 'CW'), ('销售部', 'XS')")));
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        QComboBox *units = list(*w, "ddlb_2");

        driver::choose(list(*w, "ddlb_1"), registration::kContractGuestType);
        QVERIFY(units->isEnabled());
        driver::choose(units, QStringLiteral("乙公司"));
        driver::choose(list(*w, "ddlb_1"), QStringLiteral("标准价"));
        QVERIFY(!units->isEnabled());
        QCOMPARE(units->currentText(), QStringLiteral("乙公司"));
        // A reset shows the first guest type again, and the unit list follows it.
        driver::choose(list(*w, "ddlb_1"), registration::kContractGuestType);
        driver::click(*w, "cb_2");
        QVERIFY(!units->isEnabled());

        QComboBox *signBillUnit = list(*w, "ddlb_7");
        QLineEdit *signer = edit(*w, "sle_1");
        driver::click(*w, "rb_7");
        QVERIFY(signBillUnit->isEnabled() && signer->isEnabled());
        QCOMPARE(signBillUnit->currentText(), QStringLiteral("财务部"));
        driver::choose(signBillUnit, QStringLiteral("销售部"));
        typeInto(signer, QStringLiteral("钱七"));
        driver::click(*w, "rb_3");
        QVERIFY(!signBillUnit->isEnabled() && !signer->isEnabled());
        QCOMPARE(signBillUnit->currentText(), QStringLiteral("销售部"));
        QCOMPARE(signer->text(), QStringLiteral("钱七"));
        driver::click(*w, "rb_7");
        QCOMPARE(signBillUnit->currentText(), QStringLiteral("财务部"));
    }

    // Leaving the companions puts a count outside 1..999 back to 1.
    void companionsStayBetweenOneAnd999_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("0") << "0" << "1";
        QTest::newRow("empty") << "" << "1";
        QTest::newRow("12") << "12" << "12";
        QTest::newRow("999") << "999" << "999";
    }
    void companionsStayBetweenOneAnd999()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        auto *em_1 = child<nvo_color_editmask>(*w, "em_1");
        em_1->setText(QString());
        driver::type(em_1, typed);
        driver::leave(em_1);
        QCOMPARE(em_1->text(), kept);
    }

    // Without a name, document type, document number or guest type (and, paying by sign bill,
    // a sign-bill unit) 确定 says what is missing, stores nothing and keeps the window as typed.
    void requiredFields_data()
    {
        QTest::addColumn<bool>("signBill");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << false << "" << kIdNumber << registration::kRequiredText;
        QTest::newRow("name of blanks") << false << "   " << kIdNumber << registration::kRequiredText;
        QTest::newRow("no document number") << false << kName << "" << registration::kRequiredText;
        QTest::newRow("sign bill without a unit") << true << kName << kIdNumber << registration::kRequiredSignBillText;
    }
    void requiredFields()
    {
        QFETCH(bool, signBill);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, message);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        fillGuest(*w, name, kIdCard, number);
        if (signBill)
            driver::click(*w, "rb_7");
        f.recorder.clear();

        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text, message);
        QVERIFY(w);
        QCOMPARE(edit(*w, "sle_2")->text(), name);
        QCOMPARE(f.registeredWith(), 0);
    }

    // A blacklisted guest of the same name, or of the same document under another name, is
    // refused with the reason under a stop sign; nothing is stored.
    void blacklistedGuestsAreRefused_data()
    {
        QTest::addColumn<QString>("listedName");
        QTest::addColumn<QString>("listedType");
        QTest::addColumn<QString>("listedNumber");
        QTest::newRow("same name") << kName << "护照" << "P1";
        QTest::newRow("same document") << "别人" << kIdCard << kIdNumber;
    }
    void blacklistedGuestsAreRefused()
    {
        QFETCH(QString, listedName);
        QFETCH(QString, listedType);
        QFETCH(QString, listedNumber);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.guest(listedName, {.left = 1, .blacklisted = 1, .idType = listedType, .idNumber = listedNumber,
                                   .reason = QStringLiteral("逃账")});
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        fillGuest(*w);
        f.recorder.clear();

        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().text,
                 QStringLiteral("对不起，该客人【赵六】因为逃账被加入黑名单\n在未消除黑名单之前，不得登记！"));
        QCOMPARE(f.recorder.last().icon, msg::Icon::StopSign);
        QVERIFY(w);
        QCOMPARE(f.registeredWith(), 0);
    }

    // A guest in house (离开 0) of the same name or document brings the question (Yes the
    // default); No stores nothing and keeps the form. Registered or departed ones do not ask.
    void namesakesInHouseAreAskedAbout_data()
    {
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<QString>("otherNumber");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("stored");
        QTest::newRow("in house, No") << kName << "" << 0 << 2 << true << false;
        QTest::newRow("in house, Yes") << kName << "" << 0 << 1 << true << true;
        QTest::newRow("same document in house, No") << "别人" << kIdNumber << 0 << 2 << true << false;
        QTest::newRow("registered only") << kName << "" << 3 << 0 << false << true;
        QTest::newRow("departed") << kName << kIdNumber << 1 << 0 << false << true;
    }
    void namesakesInHouseAreAskedAbout()
    {
        QFETCH(QString, otherName);
        QFETCH(QString, otherNumber);
        QFETCH(int, left);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, stored);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("regtostay"), QStringLiteral("0"));
        f.hotel.guest(otherName, {.left = left, .idType = kIdCard, .idNumber = otherNumber});
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        fillGuest(*w);
        f.recorder.clear();
        if (asked)
            f.recorder.answer(answer);

        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.count(), asked ? 1 : 0);
        if (asked) {
            const msg::Box box = f.recorder.boxes().first();
            QCOMPARE(box.title, QStringLiteral("确认"));
            QCOMPARE(box.text, registration::namesakeQuestion(kName));
            QCOMPARE(box.buttons, msg::Buttons::YesNo);
            QCOMPARE(box.defaultButton, 1);
        }
        QCOMPARE(f.registeredWith(), stored ? 1 : 0);
        QCOMPARE(bool(w), !stored);
        if (w)
            QCOMPARE(edit(*w, "sle_2")->text(), kName);
    }

    // 确定 stores the form as registered (离开 3) under the day's next number: the card, the
    // trimmed texts, yd_flag "0", the nationality, the salesperson's number, the operator; the
    // sign-bill unit and signer only with sign bill, the contract unit only while enabled.
    void saveStoresTheGuest_data()
    {
        QTest::addColumn<bool>("signBill");
        QTest::addColumn<bool>("contract");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("signBillUnit");
        QTest::addColumn<QString>("signer");
        QTest::addColumn<QString>("contractUnit");
        QTest::newRow("sign bill, contract unit") << true << true << "2" << "财务部" << "钱七" << "乙公司";
        QTest::newRow("cash, other guest type") << false << false << "1" << "(null)" << "(null)" << "";
    }
    void saveStoresTheGuest()
    {
        QFETCH(bool, signBill);
        QFETCH(bool, contract);
        QFETCH(QString, payment);
        QFETCH(QString, signBillUnit);
        QFETCH(QString, signer);
        QFETCH(QString, contractUnit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("regtostay"), QStringLiteral("0"));
        f.hotel.setting(2, {.integer = 1}).setting(3, {.text200 = QStringLiteral("标准价")});
        QVERIFY(f.run(QStringLiteral("INSERT INTO 业务员表 (业务员编号, 业务员姓名) VALUES ('Y1', '王五')")));
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_xydwb (xydwmc, jc) VALUES ('乙公司', 'YG')")));
        QVERIFY(f.run(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES ('财务部', 'CW')")));
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        fillGuest(*w, QStringLiteral(" 赵六 "));
        typeInto(edit(*w, "sle_3"), QStringLiteral(" 长沙市 "));
        driver::choose(list(*w, "ddlb_ywy"), QStringLiteral("王五"));
        driver::choose(list(*w, "ddlb_8"), QStringLiteral("团体"));
        if (contract)
            driver::choose(list(*w, "ddlb_1"), registration::kContractGuestType);
        if (signBill) {
            driver::click(*w, "rb_7");
            typeInto(edit(*w, "sle_1"), QStringLiteral("钱七"));
        }
        f.recorder.clear();

        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.texts(), QStringList());
        QVERIFY(!w);
        QCOMPARE(f.registeredWith(), 1);
        QCOMPARE(f.stored(QStringLiteral("客人编号")), kFirstNumber);
        QCOMPARE(f.stored(QStringLiteral("姓名")), kName);
        QCOMPARE(f.stored(QStringLiteral("离开")), QStringLiteral("3"));
        QCOMPARE(f.stored(QStringLiteral("yd_flag")), QStringLiteral("0"));
        QCOMPARE(f.stored(QStringLiteral("gb")), QStringLiteral("中国"));
        QCOMPARE(f.stored(QStringLiteral("性别")), QStringLiteral("1"));
        QCOMPARE(f.stored(QStringLiteral("住址")), QStringLiteral("长沙市"));
        QCOMPARE(f.stored(QStringLiteral("业务员编号")), QStringLiteral("Y1"));
        QCOMPARE(f.stored(QStringLiteral("客人类别")), QStringLiteral("团体"));
        QCOMPARE(f.stored(QStringLiteral("登记处理服务员")), QStringLiteral("张三"));
        QCOMPARE(f.stored(QStringLiteral("付费方式")), payment);
        QCOMPARE(f.stored(QStringLiteral("签单部门")), signBillUnit);
        QCOMPARE(f.stored(QStringLiteral("具体签单人")), signer);
        QCOMPARE(f.stored(QStringLiteral("协议单位")), contractUnit);
        QCOMPARE(f.stored(QStringLiteral("lxs")), QString());
    }

    // An insert the database refuses is reported and keeps the window with everything typed,
    // so that 确定 can store it once the database takes it.
    void aFailedInsertKeepsTheForm()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("regtostay"), QStringLiteral("1"));
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        fillGuest(*w);
        typeInto(edit(*w, "sle_5"), QStringLiteral("13800000000"));
        QVERIFY(fixtures::refuseStatements(f.database.sqlca(), QStringLiteral("客人信息表"), QStringLiteral("INSERT")));
        f.recorder.clear();

        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QVERIFY2(f.recorder.last().text.startsWith(registration::insertFailedText(kName)), qPrintable(f.recorder.last().text));
        QVERIFY(w);
        QCOMPARE(edit(*w, "sle_2")->text(), kName);
        QCOMPARE(edit(*w, "sle_7")->text(), kIdNumber);
        QCOMPARE(edit(*w, "sle_5")->text(), QStringLiteral("13800000000"));
        QVERIFY(child<QWidget>(*w, "cb_1")->isEnabled());
        QCOMPARE(f.registeredWith(), 0);
        QCOMPARE(StandInWindow::openings().value(QString::fromLatin1(names::w_trans_stay)), 0);

        QVERIFY(fixtures::allowStatements(f.database.sqlca(), QStringLiteral("客人信息表")));
        driver::click(*w, "cb_1");
        driver::settle();
        QCOMPARE(f.recorder.count(), 1);
        QVERIFY(!w);
        QCOMPARE(f.stored(QStringLiteral("到何处")), QStringLiteral("13800000000"));
        QCOMPARE(StandInWindow::openings().value(QString::fromLatin1(names::w_trans_stay)), 1);
    }

    // After the commit: a known VIP (same name and ID number) shows the profile, even with
    // empty values, and gets no second one; an unknown guest with a resident ID card becomes a
    // VIP customer only when the setting vip is "1".
    void vipStepAfterTheSave_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("vipSetting");  // empty: missing
        QTest::addColumn<QString>("known");       // "full", "empty" or ""
        QTest::addColumn<int>("newVips");
        QTest::addColumn<QString>("profileText");  // empty: no box
        const QString full = QStringLiteral("联系电话:138QQ:99E_mail:a@b\n家庭住址:长沙\n个人爱好:茶\n在店常消费:餐饮\n常住房间:808");
        const QString empty = QStringLiteral("联系电话:QQ:E_mail:\n家庭住址:\n个人爱好:\n在店常消费:\n常住房间:");
        QTest::newRow("ID card, vip on") << kIdCard << kIdNumber << "1" << "" << 1 << "";
        QTest::newRow("ID card, vip missing") << kIdCard << kIdNumber << "" << "" << 0 << "";
        QTest::newRow("ID card, vip off") << kIdCard << kIdNumber << "0" << "" << 0 << "";
        QTest::newRow("passport, vip on") << "护照" << "P123" << "1" << "" << 0 << "";
        QTest::newRow("known VIP") << kIdCard << kIdNumber << "1" << "full" << 0 << full;
        QTest::newRow("known VIP, nothing on file") << kIdCard << kIdNumber << "1" << "empty" << 0 << empty;
    }
    void vipStepAfterTheSave()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, vipSetting);
        QFETCH(QString, known);
        QFETCH(int, newVips);
        QFETCH(QString, profileText);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("regtostay"), QStringLiteral("0"));
        if (!vipSetting.isEmpty())
            f.set(QStringLiteral("vip"), vipSetting);
        if (known == QLatin1String("full"))
            QVERIFY(f.run(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, sfz, lxdh, qq, email, jtzz, ah, xf, zf) "
                                         "VALUES ('V0', '赵六', '%1', '138', '99', 'a@b', '长沙', '茶', '餐饮', '808')")
                              .arg(number)));
        else if (known == QLatin1String("empty"))
            QVERIFY(f.run(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, sfz) VALUES ('V0', '赵六', '%1')").arg(number)));
        const int before = f.vips();
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        fillGuest(*w, kName, type, number);
        f.recorder.clear();

        driver::click(*w, "cb_1");
        driver::settle();

        QVERIFY(!w);
        QCOMPARE(f.registeredWith(), 1);
        QCOMPARE(f.vips() - before, newVips);
        if (newVips) {
            QCOMPARE(f.database.scalar(QStringLiteral("SELECT khdj FROM u_vipkh WHERE sfz = ?"), {number}).toString(),
                     QStringLiteral("一级"));
        }
        if (profileText.isEmpty()) {
            QCOMPARE(f.recorder.texts(), QStringList());
        } else {
            QCOMPARE(f.recorder.count(), 1);
            QCOMPARE(f.recorder.last().title, QStringLiteral("VIP客户赵六"));
            QCOMPARE(f.recorder.last().text, profileText);
        }
    }

    // Closing hands the guest on to check-in (number and trimmed name) only after a commit and
    // only while regtostay is "1" or missing.
    void closeCheckHandsOnToCheckIn_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("regtostay");  // empty: missing
        QTest::addColumn<bool>("checkIn");
        QTest::newRow("saved, regtostay 1") << true << "1" << true;
        QTest::newRow("saved, regtostay missing") << true << "" << true;
        QTest::newRow("saved, regtostay 0") << true << "0" << false;
        QTest::newRow("cancelled, regtostay 1") << false << "1" << false;
    }
    void closeCheckHandsOnToCheckIn()
    {
        QFETCH(bool, save);
        QFETCH(QString, regtostay);
        QFETCH(bool, checkIn);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (!regtostay.isEmpty())
            f.set(QStringLiteral("regtostay"), regtostay);
        QPointer<w_trans_registerhy> w = f.open();
        QVERIFY(w);
        fillGuest(*w, QStringLiteral(" 赵六 "));

        driver::click(*w, save ? "cb_1" : "cb_3");
        driver::settle();

        QVERIFY(!w);
        const QString stay = QString::fromLatin1(names::w_trans_stay);
        QCOMPARE(StandInWindow::openings().value(stay), checkIn ? 1 : 0);
        if (checkIn) {
            QCOMPARE(handover::current().userid_regtostay, f.stored(QStringLiteral("客人编号")));
            QCOMPARE(handover::current().username_regtostay, kName);
            QVERIFY(windows::opendwin());
            QCOMPARE(windows::opendwin()->objectName(), stay);
        } else {
            QCOMPARE(handover::current().userid_regtostay, QString());
        }
    }

    // The English edition: English words, no nationality field (the home country is stored),
    // no question about guests in house, no box for a missing required field and no document
    // number required, and the English check-in afterwards.
    void englishEditionSavesWithTheHomeCountry()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("UPDATE jd_bgb SET gb = '法国'")));
        f.hotel.guest(kName, {.left = 0});
        QPointer<w_trans_registerhy> w = f.open(Language::English);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString::fromLatin1(names::w_trans_registerhy_e));
        QCOMPARE(w->windowTitle(), QStringLiteral("Member registration"));
        QCOMPARE(child<QLabel>(*w, "st_25")->text(), QStringLiteral("member no"));
        QCOMPARE(child<QRadioButton>(*w, "rb_3")->text(), QStringLiteral("pay cash"));
        QCOMPARE(child<QPushButton>(*w, "cb_1")->text(), QStringLiteral("Ok"));
        QVERIFY(!w->findChild<QComboBox *>(QStringLiteral("ddlb_gb")));

        // A name of blanks ends the click without a box; the document number is not required.
        fillGuest(*w, QStringLiteral("   "), kIdCard, QString());
        f.recorder.clear();
        driver::click(*w, "cb_1");
        driver::settle();
        QCOMPARE(f.recorder.texts(), QStringList());
        QVERIFY(w);
        QCOMPARE(f.registeredWith(), 0);

        typeInto(edit(*w, "sle_2"), QStringLiteral(" 赵六 "));
        f.recorder.clear();
        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.texts(), QStringList());
        QVERIFY(!w);
        QCOMPARE(f.stored(QStringLiteral("gb")), QStringLiteral("法国"));
        QCOMPARE(f.stored(QStringLiteral("yd_flag")), QStringLiteral("0"));
        QCOMPARE(f.stored(QStringLiteral("离开")), QStringLiteral("3"));
        QCOMPARE(f.stored(QStringLiteral("证件号码")), QString());
        QCOMPARE(StandInWindow::openings().value(QString::fromLatin1(names::w_trans_stay_e)), 1);
        QCOMPARE(StandInWindow::openings().value(QString::fromLatin1(names::w_trans_stay)), 0);
        QCOMPARE(handover::current().username_regtostay, kName);
    }
};

QTEST_MAIN(MemberRegistrationTest)
#include "tst_member_registration.moc"
