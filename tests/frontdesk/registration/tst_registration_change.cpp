#include "app/all_windows.h"
#include "form_places.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/registration_change_data.h"
#include "frontdesk/registration/registration_data.h"
#include "frontdesk/registration/w_trans_register.h"
#include "frontdesk/registration/w_trans_registerxg.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "refused_updates.h"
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

// The registration change window: the lookup by guest number, the change save (checks, the
// loaded guest's account, the name in its stays and history, one transaction), and the
// ID-number check filling 从何处 beside the native place.
namespace {

const QString kIdCard = QStringLiteral("身份证");
// Born 1990-03-07, male, in a region the fixture knows.
const QString kIdNumber = QStringLiteral("110105199003071239");
const QString kRegion = QStringLiteral("北京市朝阳区");
const QString kOperator = QStringLiteral("前台李");
const QString kGuest = QStringLiteral("王五");
const QString kOther = QStringLiteral("赵六");

struct Fixture {
    FakeServerClock clock{at(QStringLiteral("2026-03-05 10:00:00"))};
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    MessageRecorder recorder;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kOperator, fixtures::kSeededOperator, QString(), QDateTime());
        if (!database.isReady())
            return;
        hotel.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("301"))
            .room(QStringLiteral("302"))
            .room(QStringLiteral("303"))
            .guest(kGuest, {.idType = kIdCard, .idNumber = kIdNumber})
            .stay(kGuest, QStringLiteral("301"))
            .pastStay(kGuest, QStringLiteral("302"))
            .guest(kOther, {.idType = kIdCard, .idNumber = QStringLiteral("110105198001010014")})
            .stay(kOther, QStringLiteral("303"))
            .pastStay(kOther, QStringLiteral("302"));
        exec(QStringLiteral("INSERT INTO 行政代码表 (代码数字, 代码全名, 代码名称) VALUES ('110105', ?, '朝阳区')"), {kRegion});
        exec(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES ('市财政局', 'CZJ')"));
        exec(QStringLiteral("INSERT INTO 业务员表 (业务员编号, 业务员姓名) VALUES ('Y01', '钱七')"));
        exec(QStringLiteral("UPDATE 客人信息表 SET 预付款 = 500, 客人类型 = '标准入住', 业务员编号 = '无' WHERE 客人编号 = ?"),
             {number(kGuest)});
    }
    ~Fixture() { driver::closeWorkWindows(); }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        QVERIFY2(database.sqlca().execute(sql, binds) && database.sqlca().commit(),
                 qPrintable(database.sqlca().sqlerrtext));
    }
    QString number(const QString &guest) const { return hotel.guestNumber(guest); }
    // A column of a guest's account (null as "(null)").
    QString account(const QString &guest, const QString &column) const
    {
        const QVariant value = database.scalar(QStringLiteral("SELECT %1 FROM 客人信息表 WHERE 客人编号 = ?").arg(column),
                                               {number(guest)});
        return value.isNull() ? QStringLiteral("(null)") : value.toString();
    }
    // The names a guest's stays and stay history carry, "stays|history".
    QString stayNames(const QString &guest) const
    {
        auto names = [&](const char *table) {
            return database.scalar(QStringLiteral("SELECT MIN(姓名) FROM %1 WHERE 客人编号 = ?").arg(QString::fromUtf8(table)),
                                   {number(guest)})
                .toString();
        };
        return names("客房客人入住表") + QLatin1Char('|') + names("客房客人入住历史表");
    }

    QPointer<w_trans_registerxg> open()
    {
        QPointer<w_trans_registerxg> w =
            qobject_cast<w_trans_registerxg *>(windows::openByName(QString::fromLatin1(names::w_trans_registerxg)));
        if (w) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                qWarning("w_trans_registerxg did not become active");
        }
        return w;
    }
    // The window with the guest of that number loaded, as the operator loads it.
    QPointer<w_trans_registerxg> openWith(const QString &guest)
    {
        QPointer<w_trans_registerxg> w = open();
        if (w)
            lookUp(*w, number(guest));
        return w;
    }
    static void lookUp(QWidget &w, const QString &typed)
    {
        auto *sle_bh = child<QLineEdit>(w, QStringLiteral("sle_bh"));
        sle_bh->setFocus();
        sle_bh->clear();
        driver::type(sle_bh, typed);
        QTest::keyClick(sle_bh, Qt::Key_Return);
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
QRadioButton *radio(QWidget &w, const char *name)
{
    return child<QRadioButton>(w, QString::fromLatin1(name));
}

void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->clear();
    driver::type(field, text);
    driver::leave(field);
}

} // namespace

class RegistrationChangeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // The window stands at the registration form's fixed size and places, the number typed where
    // the form shows the next number; "到何处", too wide for its place on this machine's fonts,
    // grows by what its text needs and pushes its row, the frame and the window as far. The
    // buttons write in 10 points, the masks in 9, "从何处" and the notes' heading in 10.
    void formAtTheDesignsPlaces()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerxg> w = f.open();
        QVERIFY(w);
        const auto [places, wider] = form_places::grown(
            *w, form_places::shared() + form_places::sexes(*w)
                    + form_places::Places{
                        {"sle_bh", units::rect(416, 188, 439, 92)},
                        {"st_18", units::rect(105, 832, 265, 72)},
                        {"sle_4", units::rect(370, 832, 878, 96)},
                        {"st_14", units::rect(325, 1600, 2386, 72)},
                        {"st_19", units::rect(1024, 672, 123, 72)},
                        {"sle_5", units::rect(1147, 672, 558, 92)},
                    });
        QCOMPARE(form_places::misplaced(*w, places), QString());
        QCOMPARE(w->size(), units::rect(0, 0, 3397, 1928).size() + QSize(wider, 0));
        QVERIFY(wider > 0);  // "到何处" is wider than its place on these fonts
        QCOMPARE(w->minimumSize(), w->maximumSize());
        for (const char *button : {"cb_1", "cb_2", "cb_3"})
            QCOMPARE(child<QWidget>(*w, QLatin1String(button))->font().pointSize(), 10);
        for (const char *entry : {"em_1", "em_2"})
            QCOMPARE(child<nvo_color_editmask>(*w, QLatin1String(entry))->font().pointSize(), 9);
        QCOMPARE(edit(*w, "sle_4")->font().pointSize(), 10);
        QCOMPARE(child<QLabel>(*w, QStringLiteral("st_23"))->font().pointSize(), 10);
        QCOMPARE(child<QLabel>(*w, QStringLiteral("st_10"))->font().pointSize(), 9);
    }

    // Enter in the number field shows the account: every field from its column, the guest
    // type, contract unit, sign-bill unit and signer shown in their disabled fields; a value
    // the fixed lists lack (民族) is shown all the same.
    void lookUpShowsTheAccount()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 协议单位 = '某公司', 性别 = 0, 出生日期 = ?, 民族 = '纳西族', 籍贯 = '湖南', "
                              "职业 = '教师', 从何处 = '长沙', 到何处 = '北京', 来此事由 = '公务', 随行人数 = 2, "
                              "客人类型 = '协议入住', 住址 = '长沙市', 付费方式 = 2, 签单部门 = '市财政局', 具体签单人 = '孙', "
                              "业务员编号 = 'Y01', 客人类别 = '团体' WHERE 客人编号 = ?"),
               {at(QStringLiteral("1975-03-08 00:00:00")), f.number(kGuest)});
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(edit(*w, "sle_2")->text(), kGuest);
        QVERIFY(radio(*w, "rb_2")->isChecked());
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->date(), QDate(1975, 3, 8));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_1"))->text(), QStringLiteral("2"));
        QCOMPARE(list(*w, "ddlb_4")->currentText(), QStringLiteral("纳西族"));
        QCOMPARE(edit(*w, "sle_6")->text(), QStringLiteral("湖南"));
        QCOMPARE(list(*w, "ddlb_5")->currentText(), QStringLiteral("教师"));
        QCOMPARE(edit(*w, "sle_4")->text(), QStringLiteral("长沙"));
        QCOMPARE(edit(*w, "sle_5")->text(), QStringLiteral("北京"));
        QCOMPARE(list(*w, "ddlb_6")->currentText(), QStringLiteral("公务"));
        QCOMPARE(list(*w, "ddlb_3")->currentText(), kIdCard);
        QCOMPARE(edit(*w, "sle_7")->text(), kIdNumber);
        QCOMPARE(edit(*w, "sle_3")->text(), QStringLiteral("长沙市"));
        QCOMPARE(list(*w, "ddlb_ywy")->currentText(), QStringLiteral("钱七"));
        QCOMPARE(list(*w, "ddlb_8")->currentText(), QStringLiteral("团体"));
        QCOMPARE(list(*w, "ddlb_1")->currentText(), QStringLiteral("协议入住"));
        QCOMPARE(list(*w, "ddlb_2")->currentText(), QStringLiteral("某公司"));
        QVERIFY(radio(*w, "rb_7")->isChecked());
        QCOMPARE(list(*w, "ddlb_7")->currentText(), QStringLiteral("市财政局"));
        QCOMPARE(edit(*w, "sle_1")->text(), QStringLiteral("孙"));
        for (const char *disabled : {"ddlb_1", "ddlb_2", "ddlb_7", "sle_1"})
            QVERIFY2(!child<QWidget>(*w, QLatin1String(disabled))->isEnabled(), disabled);
        // Loading the number into sle_7 runs no ID-number check.
        QCOMPARE(edit(*w, "sle_4")->text(), QStringLiteral("长沙"));
    }

    // The next guest loaded shows nothing of the one before: a salesperson no longer listed shows
    // none, a payment kind without a button (bank card) shows neither cash nor sign bill.
    void nextLookUpCarriesNothingOver()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 2, 签单部门 = '市财政局', 具体签单人 = '孙', 业务员编号 = 'Y01' "
                              "WHERE 客人编号 = ?"),
               {f.number(kGuest)});
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 4, 业务员编号 = 'Y99' WHERE 客人编号 = ?"), {f.number(kOther)});
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        QCOMPARE(list(*w, "ddlb_ywy")->currentText(), QStringLiteral("钱七"));
        QVERIFY(radio(*w, "rb_7")->isChecked());

        Fixture::lookUp(*w, f.number(kOther));

        QCOMPARE(edit(*w, "sle_2")->text(), kOther);
        QCOMPARE(list(*w, "ddlb_ywy")->currentText(), QString());
        QVERIFY(!radio(*w, "rb_3")->isChecked());
        QVERIFY(!radio(*w, "rb_7")->isChecked());
    }

    // A cheque or bank-card guest keeps his payment kind through a change unless the operator
    // picks cash or sign bill.
    void paymentKindWithoutButtonIsKept_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("cheque, untouched") << 3 << "" << "3";
        QTest::newRow("bank card, untouched") << 4 << "" << "4";
        QTest::newRow("bank card, cash picked") << 4 << "rb_3" << "1";
        QTest::newRow("cheque, sign bill picked") << 3 << "rb_7" << "2";
    }
    void paymentKindWithoutButtonIsKept()
    {
        QFETCH(int, loaded);
        QFETCH(QString, picked);
        QFETCH(QString, stored);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = ? WHERE 客人编号 = ?"), {loaded, f.number(kGuest)});
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        retype(edit(*w, "sle_5"), QStringLiteral("上海"));
        if (!picked.isEmpty()) {
            QVERIFY(driver::click(child<QRadioButton>(*w, picked)));
            if (picked == QLatin1String("rb_7")) {
                driver::choose(list(*w, "ddlb_7"), QStringLiteral("市财政局"));
                retype(edit(*w, "sle_1"), QStringLiteral("孙"));
            }
        }
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.recorder.texts(), QStringList());
        QVERIFY(!w);
        QCOMPARE(f.account(kGuest, QStringLiteral("付费方式")), stored);
        QCOMPARE(f.account(kGuest, QStringLiteral("到何处")), QStringLiteral("上海"));
    }

    // A guest who left, an unknown number and an empty one: the message, the number selected
    // for retyping, and the form emptied with nobody loaded, so that no save writes the guest
    // shown before under the number now shown.
    void lookUpRefusesWhatItCannotChange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("departed") << QStringLiteral("departed");
        QTest::newRow("unknown") << QStringLiteral("26-01-01999");
        QTest::newRow("empty") << QString();
    }
    void lookUpRefusesWhatItCannotChange()
    {
        QFETCH(QString, typed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.guest(QStringLiteral("走了"), {.left = 1});
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        Fixture::lookUp(*w, typed == QLatin1String("departed") ? f.number(QStringLiteral("走了")) : typed);
        QCOMPARE(f.recorder.texts(), QStringList{registration_change::kNotFoundText});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(edit(*w, "sle_2")->text(), QString());
        QCOMPARE(edit(*w, "sle_7")->text(), QString());
        QVERIFY(radio(*w, "rb_3")->isChecked());
        auto *sle_bh = edit(*w, "sle_bh");
        QVERIFY(sle_bh->hasFocus());
        QCOMPARE(sle_bh->selectedText(), sle_bh->text());
        QVERIFY(!w->loaded());

        retype(edit(*w, "sle_2"), QStringLiteral("王五一"));
        f.recorder.clear();
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.recorder.texts(), QStringList{registration_change::kNotFoundText});
        QVERIFY(w);
        QCOMPARE(f.account(kGuest, QStringLiteral("姓名")), kGuest);
    }

    // The save writes the guest that was loaded, even when another number has been typed over
    // it since: the form's columns, the operator, the name in its stays and history; the other
    // guest, its stays and the columns the form does not hold stay as they were.
    void saveWritesTheLoadedGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        retype(edit(*w, "sle_2"), QStringLiteral("王五一"));
        retype(edit(*w, "sle_5"), QStringLiteral("上海"));
        QVERIFY(driver::click(radio(*w, "rb_7")));
        retype(edit(*w, "sle_1"), QStringLiteral("孙"));
        auto *sle_bh = edit(*w, "sle_bh");
        sle_bh->clear();
        driver::type(sle_bh, f.number(kOther));  // typed over, no Enter
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();

        QCOMPARE(f.recorder.texts(), QStringList());
        QVERIFY(!w);
        QCOMPARE(f.account(kGuest, QStringLiteral("姓名")), QStringLiteral("王五一"));
        QCOMPARE(f.account(kGuest, QStringLiteral("到何处")), QStringLiteral("上海"));
        QCOMPARE(f.account(kGuest, QStringLiteral("付费方式")), QStringLiteral("2"));
        QCOMPARE(f.account(kGuest, QStringLiteral("签单部门")), QStringLiteral("市财政局"));
        QCOMPARE(f.account(kGuest, QStringLiteral("具体签单人")), QStringLiteral("孙"));
        QCOMPARE(f.account(kGuest, QStringLiteral("登记处理服务员")), kOperator);
        QCOMPARE(f.account(kGuest, QStringLiteral("业务员编号")), QStringLiteral("无"));
        QCOMPARE(f.account(kGuest, QStringLiteral("离开")), QStringLiteral("0"));
        QCOMPARE(f.account(kGuest, QStringLiteral("预付款")).toDouble(), 500.0);
        QCOMPARE(f.stayNames(kGuest), QStringLiteral("王五一|王五一"));
        QCOMPARE(f.account(kOther, QStringLiteral("姓名")), kOther);
        QCOMPARE(f.stayNames(kOther), kOther + QLatin1Char('|') + kOther);
    }

    // Cash leaves no sign-bill unit or signer even when the fields still show them; the birth
    // date is stored at midnight.
    void cashStoresNoSignBill()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 2, 签单部门 = '市财政局', 具体签单人 = '孙' WHERE 客人编号 = ?"),
               {f.number(kGuest)});
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        QVERIFY(driver::click(radio(*w, "rb_3")));
        child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->setText(QStringLiteral("1975-03-08"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(f.account(kGuest, QStringLiteral("付费方式")), QStringLiteral("1"));
        QCOMPARE(f.account(kGuest, QStringLiteral("签单部门")), QString());
        QCOMPARE(f.account(kGuest, QStringLiteral("具体签单人")), QString());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 出生日期 FROM 客人信息表 WHERE 客人编号 = ?"), {f.number(kGuest)})
                     .toDateTime(),
                 at(QStringLiteral("1975-03-08 00:00:00")));
    }

    // A required field left blank refuses the save with the message of the payment chosen; the
    // window stays open and nothing is written.
    void requiredFields_data()
    {
        QTest::addColumn<bool>("signBill");
        QTest::addColumn<QString>("field");  // emptied: sle_2, sle_7, ddlb_7
        QTest::addColumn<QString>("message");
        QTest::newRow("cash, blank name") << false << "sle_2" << registration::kRequiredText;
        QTest::newRow("cash, no number") << false << "sle_7" << registration::kRequiredText;
        QTest::newRow("sign bill, blank name") << true << "sle_2" << registration::kRequiredSignBillText;
        QTest::newRow("sign bill, no unit") << true << "ddlb_7" << registration::kRequiredSignBillText;
    }
    void requiredFields()
    {
        QFETCH(bool, signBill);
        QFETCH(QString, field);
        QFETCH(QString, message);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        if (signBill)
            QVERIFY(driver::click(radio(*w, "rb_7")));
        if (field == QLatin1String("ddlb_7"))
            list(*w, "ddlb_7")->setEditText(QStringLiteral("  "));
        else  // as the program puts it there: no ID-number check runs
            edit(*w, qPrintable(field))->setText(QStringLiteral("  "));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.recorder.texts(), QStringList{message});
        QVERIFY(w);
        QCOMPARE(f.account(kGuest, QStringLiteral("姓名")), kGuest);
        QCOMPARE(f.account(kGuest, QStringLiteral("证件号码")), kIdNumber);
        QCOMPARE(f.account(kGuest, QStringLiteral("付费方式")), QStringLiteral("1"));
    }

    // A blacklisted guest cannot be changed, its own account blacklisted included; the reason
    // is shown with the stop sign and nothing is written.
    void blacklistRefuses_data()
    {
        QTest::addColumn<QString>("whose");
        QTest::newRow("own account") << "own";
        QTest::newRow("same name") << "name";
        QTest::newRow("same document") << "document";
    }
    void blacklistRefuses()
    {
        QFETCH(QString, whose);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (whose == QLatin1String("own"))
            f.exec(QStringLiteral("UPDATE 客人信息表 SET 黑名单 = 1, 理由 = '逃账' WHERE 客人编号 = ?"), {f.number(kGuest)});
        else if (whose == QLatin1String("name"))
            f.hotel.guest(QStringLiteral("王五一"), {.left = 1, .blacklisted = 1, .reason = QStringLiteral("逃账")});
        else
            f.hotel.guest(QStringLiteral("别名"), {.left = 1, .blacklisted = 1, .idType = kIdCard,
                                                  .idNumber = QStringLiteral("110105198001010014"),
                                                  .reason = QStringLiteral("逃账")});
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        retype(edit(*w, "sle_2"), QStringLiteral("王五一"));
        if (whose == QLatin1String("document"))
            edit(*w, "sle_7")->setText(QStringLiteral("110105198001010014"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.recorder.texts(),
                 QStringList{QStringLiteral("对不起，该客人【王五一】因为逃账被加入黑名单\n在未消除黑名单之前，不得登记！")});
        QCOMPARE(f.recorder.last().icon, msg::Icon::StopSign);
        QVERIFY(w);
        QCOMPARE(f.account(kGuest, QStringLiteral("姓名")), kGuest);
        QCOMPARE(f.stayNames(kGuest), kGuest + QLatin1Char('|') + kGuest);
    }

    // A contract guest keeps the unit it was loaded with (its list is disabled here); any other
    // guest type stores none.
    void contractUnit_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stored");
        QTest::newRow("contract guest") << "协议入住" << "某公司";
        QTest::newRow("standard guest") << "标准入住" << "";
    }
    void contractUnit()
    {
        QFETCH(QString, type);
        QFETCH(QString, stored);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("INSERT INTO u_xydwb (xydwmc, jc) VALUES ('另一公司', 'LYGS')"));
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ?, 协议单位 = '某公司' WHERE 客人编号 = ?"), {type, f.number(kGuest)});
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(f.account(kGuest, QStringLiteral("客人类型")), type);
        QCOMPARE(f.account(kGuest, QStringLiteral("协议单位")), stored);
    }

    // A save that cannot write it all writes nothing: the guest settled and left meanwhile (the
    // update changes no row), or the name copy into the history is refused. The failure is
    // shown and the window stays open with the corrections; once the refusal is gone, 确定 again
    // saves them.
    void failedSaveWritesNothing_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("left meanwhile") << "left";
        QTest::newRow("history refused") << "history";
        QTest::newRow("stays refused") << "stays";
    }
    void failedSaveWritesNothing()
    {
        QFETCH(QString, failure);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        retype(edit(*w, "sle_2"), QStringLiteral("王五一"));
        const QString clerk = f.account(kGuest, QStringLiteral("登记处理服务员"));
        if (failure == QLatin1String("left"))
            f.exec(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?"), {f.number(kGuest)});
        else
            QVERIFY(fixtures::refuseUpdates(f.database.sqlca(), failure == QLatin1String("history")
                                                                    ? QStringLiteral("客房客人入住历史表")
                                                                    : QStringLiteral("客房客人入住表")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.recorder.count(), 1);
        QVERIFY2(f.recorder.last().text.startsWith(registration_change::saveFailedText(QStringLiteral("王五一"))),
                 qPrintable(f.recorder.last().text));
        QVERIFY(w);
        QCOMPARE(edit(*w, "sle_2")->text(), QStringLiteral("王五一"));
        QCOMPARE(f.account(kGuest, QStringLiteral("姓名")), kGuest);
        QCOMPARE(f.account(kGuest, QStringLiteral("登记处理服务员")), clerk);
        QCOMPARE(f.stayNames(kGuest), kGuest + QLatin1Char('|') + kGuest);
        if (failure == QLatin1String("left"))
            return;

        QVERIFY(fixtures::allowStatements(f.database.sqlca(), failure == QLatin1String("history")
                                                                  ? QStringLiteral("客房客人入住历史表")
                                                                  : QStringLiteral("客房客人入住表")));
        f.recorder.clear();
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.recorder.texts(), QStringList());
        QVERIFY(!w);
        QCOMPARE(f.account(kGuest, QStringLiteral("姓名")), QStringLiteral("王五一"));
        QCOMPARE(f.stayNames(kGuest), QStringLiteral("王五一|王五一"));
    }

    // Without a guest loaded the number field names nobody: the save asks for a number.
    void saveWithoutLookUp()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerxg> w = f.open();
        QVERIFY(w);
        driver::type(edit(*w, "sle_bh"), f.number(kGuest));
        retype(edit(*w, "sle_2"), QStringLiteral("王五一"));
        driver::choose(list(*w, "ddlb_3"), kIdCard);
        edit(*w, "sle_7")->setText(kIdNumber);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.recorder.texts(), QStringList{registration_change::kNotFoundText});
        QVERIFY(w);
        QCOMPARE(f.account(kGuest, QStringLiteral("姓名")), kGuest);
    }

    // The ID-number check of this window fills 从何处 as it fills the native place, and takes
    // both away on a wrong check character or another document type; the walk-in form's 备注
    // in the same field is left alone. The birth date comes from a good number; a wrong check
    // character shows its message and keeps the date the field held, in every window with the
    // check (walk-in and member registration in both languages too).
    void idCheckFillsWhereFrom_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whereFrom");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDate>("birth");  // invalid: the date typed before stays
        QTest::newRow("valid") << kIdCard << kIdNumber << kRegion << "" << QDate(1990, 3, 7);
        QTest::newRow("15 digits") << kIdCard << "110105900307123" << kRegion << "" << QDate(1990, 3, 7);
        QTest::newRow("wrong check character") << kIdCard << "110105199003071238" << "" << "身份证号码出错code，请重输！"
                                               << QDate();
        QTest::newRow("region unknown") << kIdCard << "440306199001011236" << "" << "" << QDate(1990, 1, 1);
        QTest::newRow("other document") << "工作证" << "12345" << "" << "" << QDate();
    }
    void idCheckFillsWhereFrom()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, whereFrom);
        QFETCH(QString, message);
        QFETCH(QDate, birth);
        const QDate typedBirth(1975, 3, 8);
        auto typeBirth = [&typedBirth](QWidget &w) {
            auto *em_2 = child<nvo_color_editmask>(w, QStringLiteral("em_2"));
            em_2->setText(typedBirth.toString(Qt::ISODate));
            return em_2->date() == typedBirth;
        };
        const QDate expectedBirth = birth.isValid() ? birth : typedBirth;
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerxg> w = f.openWith(kGuest);
        QVERIFY(w);
        edit(*w, "sle_4")->setText(QStringLiteral("旧处"));
        QVERIFY(typeBirth(*w));
        QVERIFY(driver::choose(list(*w, "ddlb_3"), type));
        retype(edit(*w, "sle_7"), typed);
        QCOMPARE(f.recorder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(edit(*w, "sle_4")->text(), whereFrom);
        QCOMPARE(edit(*w, "sle_6")->text(), whereFrom);
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->date(), expectedBirth);

        // The walk-in form: its remark stays, the native place is filled.
        for (const char *other : {names::w_trans_register, names::w_trans_register_e, names::w_trans_registerhy,
                                  names::w_trans_registerhy_e}) {
            f.recorder.clear();
            driver::closeWorkWindows();
            QPointer<SheetWindow> form = windows::openByName(QString::fromLatin1(other));
            QVERIFY2(form, other);
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form));
            auto *remark = form->findChild<QLineEdit *>(QStringLiteral("sle_4"));
            if (remark)
                remark->setText(QStringLiteral("备注"));
            QVERIFY2(typeBirth(*form), other);
            QVERIFY(driver::choose(list(*form, "ddlb_3"), type));
            retype(edit(*form, "sle_7"), typed);
            QCOMPARE(f.recorder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
            if (remark && qobject_cast<w_trans_register *>(form.data()))
                QCOMPARE(remark->text(), QStringLiteral("备注"));
            QCOMPARE(edit(*form, "sle_6")->text(), whereFrom);
            QCOMPARE(child<nvo_color_editmask>(*form, QStringLiteral("em_2"))->date(), expectedBirth);
        }
    }

    // Opening: the category 散客, the occupation 其他, the hidden controls, the focus in the
    // number field, the day's next number in the hidden st_1.
    void opening()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_registerxg> w = f.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("修改登记"));
        QCOMPARE(list(*w, "ddlb_8")->currentText(), QStringLiteral("散客"));
        QCOMPARE(list(*w, "ddlb_5")->currentText(), QStringLiteral("其他"));
        QVERIFY(edit(*w, "sle_bh")->hasFocus());
        for (const char *hidden : {"st_1", "cb_4", "rb_4", "rb_5", "dw_2", "ole_1"})
            QVERIFY2(!child<QWidget>(*w, QLatin1String(hidden))->isVisibleTo(w), hidden);
        QVERIFY(!child<QWidget>(*w, QStringLiteral("ddlb_1"))->isEnabled());
        QCOMPARE(child<QLabel>(*w, QStringLiteral("st_1"))->text(), QStringLiteral("26-03-05003"));
        QCOMPARE(f.recorder.count(), 0);
    }
};

QTEST_MAIN(RegistrationChangeTest)
#include "tst_registration_change.moc"
