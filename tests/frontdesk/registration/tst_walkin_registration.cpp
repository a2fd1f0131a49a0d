#include "app/all_windows.h"
#include "form_places.h"
#include "frame_fixture.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/registration/document_scan.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/registration_data.h"
#include "frontdesk/registration/w_trans_register.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/idcard_scanner.h"
#include "platform/settings.h"
#include "platform/text.h"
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
#include <QTabWidget>
#include <QTest>

using driver::child;
using registration_form::Language;

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(form_places::Places)

// The walk-in registration window in both editions, for what it adds to the shared form: the
// foreign names of the Chinese edition, the buttons each edition offers, the earlier guests
// offered while a name is typed, the document scans, and the hand-over to check-in.
namespace {

const QString kName = QStringLiteral("赵六");
// A resident ID number that passes the check: born 1990-03-07, male.
const QString kIdNumber = QStringLiteral("110101199003071233");
const QString kIdCard = QStringLiteral("身份证");
const QString kToday = QStringLiteral("2026-03-05");
const QString kFirstNumber = QStringLiteral("26-03-05001");

const char *windowName(Language language)
{
    return language == Language::Chinese ? names::w_trans_register : names::w_trans_register_e;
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

    // A guest who stayed before, with the personal data an earlier-guest pick fills in.
    void departed(const QString &name, int sex = 1, const QString &number = kIdNumber)
    {
        hotel.guest(name, {.sex = sex, .left = 1, .idType = kIdCard, .idNumber = number});
        QVERIFY(database.sqlca().execute(
                    QStringLiteral("UPDATE 客人信息表 SET 出生日期 = ?, 民族 = '回族', 籍贯 = '湖南', 职业 = '教师', "
                                   "从何处 = '老客', 住址 = '长沙市' WHERE 客人编号 = ?"),
                    {at(QStringLiteral("1975-05-06 00:00:00")), hotel.guestNumber(name)})
                && database.sqlca().commit());
    }

    QPointer<w_trans_register> open(Language language = Language::Chinese)
    {
        QPointer<w_trans_register> w =
            qobject_cast<w_trans_register *>(windows::openByName(QString::fromLatin1(windowName(language))));
        // Active, so that the focus moves as the operator moves it.
        if (w) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                qWarning("%s did not become active", windowName(language));
        }
        return w;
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
nvo_color_editmask *mask(QWidget &w, const char *name)
{
    return child<nvo_color_editmask>(w, QString::fromLatin1(name));
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->clear();
    driver::type(field, text);
    driver::leave(field);
}

// A key pressed and released in a field.
void key(QWidget *field, Qt::Key pressed)
{
    QKeyEvent press(QEvent::KeyPress, pressed, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, pressed, Qt::NoModifier);
    QApplication::sendEvent(field, &release);
}

// Enter pressed in the name field; it is released where the focus is then.
void enter(QWidget &w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit(w, "sle_2"), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QWidget *focused = QApplication::focusWidget();
    QApplication::sendEvent(focused ? focused : edit(w, "sle_2"), &release);
}

// The names the earlier-guest list shows, in its order.
QStringList listed(QWidget &w)
{
    auto *dw_3 = child<dw::DataWindow>(w, "dw_3");
    QStringList names;
    for (int row = 1; row <= dw_3->rowCount(); ++row)
        names << dw_3->store().itemString(row, QStringLiteral("姓名"));
    return names;
}

bool listShown(QWidget &w)
{
    return child<QTabWidget>(w, "tab_1")->isVisibleTo(&w);
}

// The fields 确定 requires, filled as the operator fills them.
void fillGuest(QWidget &w, const QString &name = kName)
{
    typeInto(edit(w, "sle_2"), name);
    driver::choose(list(w, "ddlb_3"), kIdCard);
    typeInto(edit(w, "sle_7"), kIdNumber);
}

} // namespace

class WalkInRegistrationTest : public QObject {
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

    // Each edition opens with its words and buttons: the Chinese one with the Latin names and
    // the visa's end, the licence scan and the group members, its ID-card and passport scans,
    // purpose and category out of sight; the English one with its two ID-card scans and
    // neither the foreign fields nor the Chinese-only buttons. Both: the day's next number, the
    // earlier-guest list and the picker hidden, "其他" shown as the occupation.
    void editionsOpenWithTheirControls_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("Chinese") << Language::Chinese << "客人登记" << "确  定"
                                 << QStringList{"cb_4", "cb_7", "cb_9", "sle_ex", "sle_em", "em_yxq", "ddlb_gb"}
                                 << QStringList{"cb_5", "cb_6", "cb_8", "ddlb_6", "ddlb_8", "st_24", "rb_4", "rb_5"}
                                 << QStringList{};
        QTest::newRow("English") << Language::English << "Guest registration" << "OK"
                                 << QStringList{"cb_4", "cb_5", "cb_6", "ddlb_6", "ddlb_8", "ddlb_gb"}
                                 << QStringList{"rb_4", "rb_5"}
                                 << QStringList{"cb_7", "cb_8", "cb_9", "sle_ex", "sle_em", "em_yxq"};
    }
    void editionsOpenWithTheirControls()
    {
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, save);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, absent);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_register> w = f.open(language);
        QVERIFY(w);

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(w->objectName(), QString::fromLatin1(windowName(language)));
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(child<QPushButton>(*w, "cb_1")->text(), save);
        QCOMPARE(child<QLabel>(*w, "st_1")->text(), kFirstNumber);
        QCOMPARE(list(*w, "ddlb_8")->currentText(), QStringLiteral("散客"));
        QCOMPARE(list(*w, "ddlb_5")->currentText(), QStringLiteral("其他"));
        for (const QString &name : shown)
            QVERIFY2(child<QWidget>(*w, name)->isVisibleTo(w), qPrintable(name));
        for (const QString &name : hidden + QStringList{"tab_1", "dw_2"})
            QVERIFY2(!child<QWidget>(*w, name)->isVisibleTo(w), qPrintable(name));
        for (const QString &name : absent)
            QVERIFY2(!w->findChild<QWidget *>(name), qPrintable(name));
    }

    // Each edition stands at the design's fixed size with every control at the design's place:
    // the Chinese one with the Latin names and the visa above the first row, its licence scan
    // and member list where the scans it does not offer stand. A caption too narrow for its text
    // on this machine's fonts grows as the text needs and pushes its row (the English ones). The
    // buttons write in 10 points, the masks in 9, the remark and the notes' heading in 10.
    void formAtTheDesignsPlaces_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<form_places::Places>("own");
        const form_places::Places both = {
            {"st_1", units::rect(416, 188, 439, 92)},    {"cb_4", units::rect(2034, 192, 91, 96)},
            {"st_19", units::rect(1024, 672, 123, 72)},  {"sle_5", units::rect(1147, 672, 558, 92)},
            {"st_25", units::rect(1714, 680, 270, 72)},  {"ddlb_gb", units::rect(1984, 680, 357, 92)},
            {"st_18", units::rect(105, 832, 265, 72)},   {"sle_4", units::rect(370, 832, 878, 96)},
            {"tab_1", units::rect(2203, 4, 1134, 804)},
        };
        QTest::newRow("Chinese") << Language::Chinese
                                 << both + form_places::Places{
                                        {"st_14", units::rect(325, 1600, 2386, 72)},
                                        {"st_ex", units::rect(105, 100, 200, 72)},
                                        {"sle_ex", units::rect(305, 88, 400, 96)},
                                        {"st_em", units::rect(720, 100, 200, 72)},
                                        {"sle_em", units::rect(920, 88, 400, 96)},
                                        {"st_yxq", units::rect(1340, 100, 343, 72)},
                                        {"em_yxq", units::rect(1683, 88, 439, 96)},
                                        {"cb_7", units::rect(2885, 1188, 352, 92)},
                                        {"cb_9", units::rect(2885, 1308, 352, 92)},
                                    };
        QTest::newRow("English") << Language::English
                                 << both + form_places::Places{
                                        {"cb_5", units::rect(2885, 1188, 352, 92)},
                                        {"cb_6", units::rect(2885, 1308, 352, 92)},
                                    };
    }
    void formAtTheDesignsPlaces()
    {
        QFETCH(Language, language);
        QFETCH(form_places::Places, own);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_register> w = f.open(language);
        QVERIFY(w);
        const auto [places, wider] = form_places::grown(*w, form_places::shared() + form_places::sexes(*w) + own);
        QCOMPARE(form_places::misplaced(*w, places), QString());
        QCOMPARE(w->size(), units::rect(0, 0, 3397, 1928).size() + QSize(wider, 0));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        for (const char *button : {"cb_1", "cb_2", "cb_3"})
            QCOMPARE(child<QWidget>(*w, button)->font().pointSize(), 10);
        for (const char *entry : {"em_1", "em_2"})
            QCOMPARE(mask(*w, entry)->font().pointSize(), 9);
        QCOMPARE(edit(*w, "sle_4")->font().pointSize(), 10);
        QCOMPARE(child<QLabel>(*w, "st_23")->font().pointSize(), 10);
        QCOMPARE(child<QLabel>(*w, "st_10")->font().pointSize(), 9);
    }

    // A sign-bill unit is found by the beginning of its short code as typed once the field is left:
    // "%" and "_" are wildcards, a backslash is a character like any other, on every database;
    // a code that no unit has stays as typed.
    void signBillUnitByShortCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters") << "xs" << "销售部";
        QTest::newRow("_ a wildcard") << "x_b" << "销售部";
        QTest::newRow("% a wildcard") << "%sb" << "销售部";
        QTest::newRow("a backslash") << "a\\" << "反斜部";
        QTest::newRow("a backslash, then _") << "a\\_" << "反斜部";
        QTest::newRow("no such code") << "zz" << "zz";
    }
    void signBillUnitByShortCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.database.sqlca().execute(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES "
                                                          "('销售部', 'XSB'), ('反斜部', 'A\\B'), ('下划部', 'A_C')"))
                && f.database.sqlca().commit());
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);
        QVERIFY(driver::click(child<QRadioButton>(*w, "rb_7")));
        QComboBox *units = list(*w, "ddlb_7");
        QVERIFY(units->isEnabled());
        typeInto(units->lineEdit(), typed);
        QCOMPARE(units->currentText(), shown);
        QCOMPARE(f.recorder.texts(), QStringList());
    }

    // 重置 reads the lists as the member registration does: with no guest types in use only
    // "协议入住" is offered, and a code list that cannot be read disables 确定. The Latin names,
    // the visa's end and the category are left as they are.
    void resetReadsTheListsAndKeepsTheForeignFields()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.setting(2, {.integer = 0});
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);
        typeInto(edit(*w, "sle_ex"), QStringLiteral("ZHAO"));
        typeInto(edit(*w, "sle_em"), QStringLiteral("LIU"));
        mask(*w, "em_yxq")->setText(QStringLiteral("2027-01-31"));
        list(*w, "ddlb_8")->setCurrentIndex(list(*w, "ddlb_8")->findText(QStringLiteral("团体")));

        driver::click(*w, "cb_2");
        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(list(*w, "ddlb_1")->count(), 1);
        QCOMPARE(list(*w, "ddlb_1")->currentText(), registration::kContractGuestType);
        QCOMPARE(edit(*w, "sle_ex")->text(), QStringLiteral("ZHAO"));
        QCOMPARE(edit(*w, "sle_em")->text(), QStringLiteral("LIU"));
        QCOMPARE(mask(*w, "em_yxq")->text(), QStringLiteral("2027-01-31"));
        QCOMPARE(list(*w, "ddlb_8")->currentText(), QStringLiteral("团体"));

        QVERIFY(f.database.sqlca().execute(QStringLiteral("ALTER TABLE 签单部门表 RENAME TO moved_away"))
                && f.database.sqlca().commit());
        driver::click(*w, "cb_2");
        QCOMPARE(f.recorder.texts(), QStringList{registration::readFailureText(registration::CodeList::SignBillUnits)});
        QVERIFY(!child<QWidget>(*w, "cb_1")->isEnabled());
    }

    // 确定 in Chinese stores the Latin names and the visa's end (trimmed) and goes on to
    // w_trans_stay; in English none of them is written and w_trans_stay_e follows, without the
    // question about a namesake in house. Both hand over the number and the trimmed name.
    void saveStoresTheEditionsFields_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("familyName");
        QTest::addColumn<QString>("givenName");
        QTest::addColumn<QString>("visa");
        QTest::addColumn<QString>("checkIn");
        QTest::newRow("Chinese") << Language::Chinese << "ZHAO" << "LIU" << "2027-01-31"
                                 << QString::fromLatin1(names::w_trans_stay);
        QTest::newRow("English") << Language::English << "(null)" << "(null)" << "(null)"
                                 << QString::fromLatin1(names::w_trans_stay_e);
    }
    void saveStoresTheEditionsFields()
    {
        QFETCH(Language, language);
        QFETCH(QString, familyName);
        QFETCH(QString, givenName);
        QFETCH(QString, visa);
        QFETCH(QString, checkIn);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("regtostay"), QStringLiteral("1"));
        f.hotel.guest(kName, {.left = 0});
        QPointer<w_trans_register> w = f.open(language);
        QVERIFY(w);
        fillGuest(*w, QStringLiteral(" 赵六 "));
        if (language == Language::Chinese) {
            typeInto(edit(*w, "sle_ex"), QStringLiteral(" ZHAO "));
            typeInto(edit(*w, "sle_em"), QStringLiteral("LIU "));
            mask(*w, "em_yxq")->setText(QStringLiteral("2027-01-31"));
            f.recorder.answer(1);
        }
        f.recorder.clear();

        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.count(), language == Language::Chinese ? 1 : 0);  // the namesake question
        QVERIFY(!w);
        QCOMPARE(f.registered(), 1);
        QCOMPARE(f.stored(QStringLiteral("ex")), familyName);
        QCOMPARE(f.stored(QStringLiteral("em")), givenName);
        QCOMPARE(f.stored(QStringLiteral("qzyxq")), visa);
        QCOMPARE(f.stored(QStringLiteral("gb")), QStringLiteral("中国"));
        QCOMPARE(StandInWindow::order(), QStringList{checkIn});
        QCOMPARE(handover::current().userid_regtostay, f.stored(QStringLiteral("客人编号")));
        QCOMPARE(handover::current().username_regtostay, kName);
    }

    // A field takes what its column and the police files hold: the occupation list no more than
    // its column's 50 bytes, and a name no character GBK cannot hold (an emoji picked from the
    // input method is refused with a message); the guest is then stored as shown.
    void fieldsTakeWhatTheirColumnsHold()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);
        fillGuest(*w);
        QComboBox *occupation = list(*w, "ddlb_5");
        occupation->setFocus();
        occupation->setEditText(QString());
        driver::type(occupation, QString(30, u'a') + QStringLiteral("教师教师教师教师教师教师"));
        driver::leave(occupation);
        const QString held = QString(30, u'a') + QStringLiteral("教师教师教师教师教师");
        QCOMPARE(occupation->currentText(), held);

        f.recorder.clear();
        QLineEdit *name = edit(*w, "sle_2");
        name->setFocus();
        name->end(false);
        driver::commitInput(name, QStringLiteral("\U0001F600"));
        driver::settle();
        QCOMPARE(name->text(), kName);
        QCOMPARE(f.recorder.texts(), QStringList{text::kNotEncodable});
        driver::leave(name);

        f.recorder.clear();
        driver::click(*w, "cb_1");
        driver::settle();
        QVERIFY2(!w, qPrintable(f.recorder.texts().join(u'\n')));
        QCOMPARE(f.stored(QStringLiteral("职业")), held);
        QCOMPARE(f.registered(), 1);
    }

    // The English edition needs the name, the document type and the guest type, not the document
    // number; a form without them ends the click without a box and keeps what was typed.
    void englishRequiredFieldsEndTheClickSilently_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a name, no document number") << kName << true;
        QTest::newRow("a name of blanks") << QStringLiteral("   ") << false;
    }
    void englishRequiredFieldsEndTheClickSilently()
    {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_register> w = f.open(Language::English);
        QVERIFY(w);
        typeInto(edit(*w, "sle_2"), name);
        QVERIFY(edit(*w, "sle_7")->text().isEmpty());

        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.texts(), QStringList{});
        QCOMPARE(f.registered(), saved ? 1 : 0);
        QCOMPARE(w.isNull(), saved);
        if (!saved)
            QCOMPARE(edit(*w, "sle_2")->text(), name);
    }

    // Closing after a commit goes on to check-in only while regtostay is exactly "1" or
    // missing; closing without a commit never does.
    void closeCheckFollowsRegToStay_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("regtostay");  // "(missing)": no value
        QTest::addColumn<bool>("checkIn");
        QTest::newRow("saved, 1") << true << "1" << true;
        QTest::newRow("saved, missing") << true << "(missing)" << true;
        QTest::newRow("saved, 0") << true << "0" << false;
        QTest::newRow("saved, 1 and a blank") << true << "1 " << false;
        QTest::newRow("cancelled, 1") << false << "1" << false;
    }
    void closeCheckFollowsRegToStay()
    {
        QFETCH(bool, save);
        QFETCH(QString, regtostay);
        QFETCH(bool, checkIn);
        const bool missing = regtostay == QLatin1String("(missing)");
        Fixture f(missing ? QStringList{QStringLiteral("regtostay")} : QStringList{});
        REQUIRE_DATABASE(f.database);
        if (!missing)
            f.set(QStringLiteral("regtostay"), regtostay);
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);
        fillGuest(*w);

        driver::click(*w, save ? "cb_1" : "cb_3");
        driver::settle();

        QVERIFY(!w);
        QCOMPARE(StandInWindow::openings().value(QString::fromLatin1(names::w_trans_stay)), checkIn ? 1 : 0);
        QCOMPARE(handover::current().userid_regtostay.isEmpty(), !checkIn);
        if (checkIn)
            QCOMPARE(windows::opendwin()->objectName(), QString::fromLatin1(names::w_trans_stay));
    }

    // An insert the database refuses is reported and keeps the window with all that was typed,
    // the foreign fields too; check-in does not open.
    void aFailedInsertKeepsTheForm()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("regtostay"), QStringLiteral("1"));
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);
        fillGuest(*w);
        typeInto(edit(*w, "sle_ex"), QStringLiteral("ZHAO"));
        typeInto(edit(*w, "sle_5"), QStringLiteral("13800000000"));
        QVERIFY(fixtures::refuseStatements(f.database.sqlca(), QStringLiteral("客人信息表"), QStringLiteral("INSERT")));
        f.recorder.clear();

        driver::click(*w, "cb_1");
        driver::settle();

        QCOMPARE(f.recorder.count(), 1);
        QVERIFY2(f.recorder.last().text.startsWith(registration::insertFailedText(kName)), qPrintable(f.recorder.last().text));
        QVERIFY(w);
        QCOMPARE(edit(*w, "sle_2")->text(), kName);
        QCOMPARE(edit(*w, "sle_7")->text(), kIdNumber);
        QCOMPARE(edit(*w, "sle_ex")->text(), QStringLiteral("ZHAO"));
        QCOMPARE(edit(*w, "sle_5")->text(), QStringLiteral("13800000000"));
        QVERIFY(child<QWidget>(*w, "cb_1")->isEnabled());
        QCOMPARE(f.registered(), 0);
        QVERIFY(StandInWindow::order().isEmpty());
    }

    // With dj "1" every key released in the name field lists the departed guests whose name
    // begins with the text as typed ("%" and "_" keep their pattern meaning, a quote is plain
    // text), the first one highlighted; guests in house or only registered never show. With dj
    // "0" the field is a plain field.
    void earlierGuestsFollowTheName_data()
    {
        QTest::addColumn<QString>("dj");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");  // sorted
        QTest::addColumn<bool>("shown");
        QTest::newRow("off") << "0" << "王" << QStringList{} << false;
        QTest::newRow("first character") << "1" << "王" << QStringList{"王五", "王六一"} << true;
        QTest::newRow("narrowed") << "1" << "王六" << QStringList{"王六一"} << true;
        QTest::newRow("nobody") << "1" << "孙" << QStringList{} << true;
        QTest::newRow("wildcard") << "1" << "%六" << QStringList{"王六一", "赵六"} << true;
        QTest::newRow("quote") << "1" << "O'" << QStringList{"O'Neil"} << true;
    }
    void earlierGuestsFollowTheName()
    {
        QFETCH(QString, dj);
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        QFETCH(bool, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("dj"), dj);
        for (const QString &name : {QStringLiteral("王五"), QStringLiteral("王六一"), QStringLiteral("赵六"),
                                    QStringLiteral("O'Neil")})
            f.departed(name);
        f.hotel.guest(QStringLiteral("王在住"), {.left = 0}).guest(QStringLiteral("王登记"), {.left = 3});
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);

        driver::type(edit(*w, "sle_2"), typed);

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(listShown(*w), shown);
        if (!shown)
            return;
        QStringList found = listed(*w);
        found.sort();
        QCOMPARE(found, names);
        auto *dw_3 = child<dw::DataWindow>(*w, "dw_3");
        QCOMPARE(dw_3->getRow(), names.isEmpty() ? 0 : 1);
        QCOMPARE(dw_3->isSelected(1), !names.isEmpty());
    }

    // Down and Up move the highlight one row and stop at the ends; Enter empties the personal
    // fields and fills them with the highlighted guest's, then moves on to the salesperson and
    // hides the list. The telephone and the nationality are not touched.
    void arrowsAndEnterPickAGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("dj"), QStringLiteral("1"));
        f.departed(QStringLiteral("钱一"));
        f.departed(QStringLiteral("钱二"), 0, QStringLiteral("E123"));
        f.departed(QStringLiteral("钱三"));
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);
        typeInto(edit(*w, "sle_5"), QStringLiteral("13800000000"));
        QLineEdit *name = edit(*w, "sle_2");
        name->setFocus();
        driver::type(name, QStringLiteral("钱"));
        auto *dw_3 = child<dw::DataWindow>(*w, "dw_3");
        QCOMPARE(dw_3->rowCount(), 3);

        const std::pair<Qt::Key, int> moves[] = {{Qt::Key_Up, 1},   {Qt::Key_Down, 2}, {Qt::Key_Down, 3},
                                                 {Qt::Key_Down, 3}, {Qt::Key_Up, 2}};
        for (const auto &[pressed, row] : moves) {
            key(name, pressed);
            QCOMPARE(dw_3->getRow(), row);
            QVERIFY(dw_3->isSelected(row));
            QCOMPARE(dw_3->rowCount(), 3);
        }
        const int picked = dw_3->getRow();
        const QString guest = dw_3->store().itemString(picked, QStringLiteral("姓名"));
        f.departed(QStringLiteral("钱四"));  // read after the list: not in it
        const bool female = guest == QStringLiteral("钱二");

        enter(*w);

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(name->text(), guest);
        QCOMPARE(child<QRadioButton>(*w, "rb_2")->isChecked(), female);
        QCOMPARE(mask(*w, "em_2")->date(), QDate(1975, 5, 6));
        QCOMPARE(list(*w, "ddlb_4")->currentText(), QStringLiteral("回族"));
        QCOMPARE(edit(*w, "sle_6")->text(), QStringLiteral("湖南"));
        QCOMPARE(list(*w, "ddlb_5")->currentText(), QStringLiteral("教师"));
        QCOMPARE(edit(*w, "sle_4")->text(), QStringLiteral("老客"));
        QCOMPARE(list(*w, "ddlb_3")->currentText(), kIdCard);
        QCOMPARE(edit(*w, "sle_7")->text(), female ? QStringLiteral("E123") : kIdNumber);
        QCOMPARE(edit(*w, "sle_3")->text(), QStringLiteral("长沙市"));
        QCOMPARE(edit(*w, "sle_5")->text(), QStringLiteral("13800000000"));
        QCOMPARE(list(*w, "ddlb_gb")->currentText(), QStringLiteral("中国"));
        QVERIFY(!listShown(*w));
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(*w, "ddlb_ywy"));
    }

    // Enter while no earlier guest matches empties the nine personal fields all the same and
    // leaves the focus in the name field; the telephone is none of them.
    void enterWithoutAGuestEmptiesThePersonalFields()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("dj"), QStringLiteral("1"));
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);
        typeInto(edit(*w, "sle_3"), QStringLiteral("长沙市"));
        typeInto(edit(*w, "sle_5"), QStringLiteral("13800000000"));
        typeInto(edit(*w, "sle_7"), kIdNumber);
        QLineEdit *name = edit(*w, "sle_2");
        name->setFocus();
        driver::type(name, QStringLiteral("孙"));

        enter(*w);

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(name->text(), QString());
        QCOMPARE(edit(*w, "sle_3")->text(), QString());
        QCOMPARE(edit(*w, "sle_7")->text(), QString());
        QCOMPARE(edit(*w, "sle_5")->text(), QStringLiteral("13800000000"));
        QVERIFY(listShown(*w));
        QCOMPARE(QApplication::focusWidget(), name);
    }

    // Coming into the name field offers every earlier guest, whatever it holds: Enter before any
    // key is released there picks the first of them.
    void enterOnComingInPicksFromEveryEarlierGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.set(QStringLiteral("dj"), QStringLiteral("1"));
        f.departed(QStringLiteral("钱一"));
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);
        QLineEdit *name = edit(*w, "sle_2");
        name->setFocus();
        driver::type(name, QStringLiteral("孙"));
        QCOMPARE(listed(*w), QStringList());
        child<QWidget>(*w, "sle_7")->setFocus();
        name->setFocus();

        enter(*w);

        QCOMPARE(name->text(), QStringLiteral("钱一"));
        QCOMPARE(edit(*w, "sle_7")->text(), kIdNumber);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(*w, "ddlb_ywy"));
    }

    // A dj that cannot be read is reported once while the operator stays in the name field,
    // and once more after coming back into it from another field; the list never shows.
    void anUnreadableSettingIsReportedOncePerEntry()
    {
        Fixture f({QStringLiteral("dj")});
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_register> w = f.open();
        QVERIFY(w);
        QLineEdit *name = edit(*w, "sle_2");
        name->setFocus();
        f.recorder.clear();

        driver::type(name, QStringLiteral("王五"));
        enter(*w);
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("出错"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("登记处理设置读取出错,请进系统维护下的系统选项做好设置!"));
        QCOMPARE(name->text(), QStringLiteral("王五"));

        child<QWidget>(*w, "sle_7")->setFocus();
        name->setFocus();
        driver::type(name, QStringLiteral("一"));
        QCOMPARE(f.recorder.count(), 2);
        QVERIFY(!listShown(*w));
    }

    // Coming into the native place shows the picker with the provinces; a click appends the
    // region's name and narrows the picker to that province's cities (a city appends again);
    // going on to another field puts the picker away, and from then on it lists every city and
    // county: a county appends its name and narrows to its province's cities. Both editions.
    void nativePlacePickerNarrowsToTheProvince_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("Chinese") << Language::Chinese;
        QTest::newRow("English") << Language::English;
    }
    void nativePlacePickerNarrowsToTheProvince()
    {
        QFETCH(Language, language);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.database.sqlca().execute(QStringLiteral(
                    "INSERT INTO 行政代码表 (代码数字, 代码名称, 代码全名, 代码序号) VALUES "
                    "('430000', '湖南省', '湖南省', '1'), ('430100', '长沙市', '湖南省长沙市', '2'), "
                    "('430102', '芙蓉区', '湖南省长沙市芙蓉区', '3'), ('440000', '广东省', '广东省', '4'), "
                    "('440100', '广州市', '广东省广州市', '5')"))
                && f.database.sqlca().commit());
        QPointer<w_trans_register> w = f.open(language);
        QVERIFY(w);
        auto *dw_2 = child<dw::DataWindow>(*w, "dw_2");
        const auto regions = [dw_2] {
            QStringList names;
            for (int row = 1; row <= dw_2->rowCount(); ++row)
                names << dw_2->store().itemString(row, QStringLiteral("代码名称"));
            names.sort();
            return names;
        };
        QLineEdit *nativePlace = edit(*w, "sle_6");

        nativePlace->setFocus();
        QVERIFY(dw_2->isVisible());
        QCOMPARE(regions(), (QStringList{QStringLiteral("广东省"), QStringLiteral("湖南省")}));
        const int hunan = dw_2->store().find(dw::where(QStringLiteral("代码名称"), dw::Op::Eq, QStringLiteral("湖南省")));
        emit dw_2->clicked(hunan, QStringLiteral("代码名称"));
        QCOMPARE(nativePlace->text(), QStringLiteral("湖南省"));
        QCOMPARE(regions(), QStringList{QStringLiteral("长沙市")});
        emit dw_2->clicked(1, QStringLiteral("代码名称"));
        QCOMPARE(nativePlace->text(), QStringLiteral("湖南省长沙市"));

        edit(*w, "sle_7")->setFocus();
        QVERIFY(!dw_2->isVisible());
        nativePlace->setFocus();
        QVERIFY(dw_2->isVisible());
        QCOMPARE(regions(), (QStringList{QStringLiteral("广州市"), QStringLiteral("芙蓉区"), QStringLiteral("长沙市")}));
        const int county = dw_2->store().find(dw::where(QStringLiteral("代码名称"), dw::Op::Eq, QStringLiteral("芙蓉区")));
        emit dw_2->clicked(county, QStringLiteral("代码名称"));
        QCOMPARE(nativePlace->text(), QStringLiteral("湖南省长沙市芙蓉区"));
        QCOMPARE(regions(), QStringList{QStringLiteral("长沙市")});
    }

    // A scan button fills the name, sex, ethnic group, birth date, address and number from the
    // document; the Chinese licence scan also sets the document type and the visa's end, the
    // English scans leave the type. A scan that reads nothing says so and changes nothing.
    void scanButtonsFillTheForm_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("document");
        QTest::addColumn<QString>("documentType");
        QTest::addColumn<QString>("visa");
        QTest::newRow("驾照扫描") << Language::Chinese << "cb_7" << true << "驾驶证" << "2031-05-06";
        QTest::newRow("Scan_1") << Language::English << "cb_5" << true << "护照" << "";
        QTest::newRow("Scan_2") << Language::English << "cb_6" << true << "护照" << "";
        QTest::newRow("驾照扫描, nothing on the scanner") << Language::Chinese << "cb_7" << false << "护照" << "";
    }
    void scanButtonsFillTheForm()
    {
        QFETCH(Language, language);
        QFETCH(QString, button);
        QFETCH(bool, document);
        QFETCH(QString, documentType);
        QFETCH(QString, visa);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (document) {
            idcard::IdCardRecord card;
            card.name = QStringLiteral("孙七");
            card.sex = QStringLiteral("女");
            card.people = QStringLiteral("回族");
            card.birthday = QStringLiteral("1980-01-02");
            card.address = QStringLiteral("北京市东城区");
            card.validterm = QStringLiteral("2031-05-06");
            card.number = QStringLiteral("B7654321");
            f.settings.writeProgramFile(QStringLiteral("scanner/") + idcard::kCardFile, idcard::encode(card));
        }
        QPointer<w_trans_register> w = f.open(language);
        QVERIFY(w);
        typeInto(edit(*w, "sle_2"), kName);
        driver::choose(list(*w, "ddlb_3"), QStringLiteral("护照"));
        f.recorder.clear();

        driver::click(*w, button);

        QCOMPARE(f.recorder.texts(), document ? QStringList() : QStringList{registration::kScanFailed});
        QCOMPARE(edit(*w, "sle_2")->text(), document ? QStringLiteral("孙七") : kName);
        QCOMPARE(child<QRadioButton>(*w, "rb_2")->isChecked(), document);
        QCOMPARE(list(*w, "ddlb_3")->currentText(), documentType);
        if (!document)
            return;
        QCOMPARE(list(*w, "ddlb_4")->currentText(), QStringLiteral("回族"));
        QCOMPARE(mask(*w, "em_2")->date(), QDate(1980, 1, 2));
        QCOMPARE(edit(*w, "sle_3")->text(), QStringLiteral("北京市东城区"));
        QCOMPARE(edit(*w, "sle_7")->text(), QStringLiteral("B7654321"));
        if (language == Language::Chinese)
            QCOMPARE(mask(*w, "em_yxq")->text(), visa);
    }
};

QTEST_MAIN(WalkInRegistrationTest)
#include "tst_walkin_registration.moc"
