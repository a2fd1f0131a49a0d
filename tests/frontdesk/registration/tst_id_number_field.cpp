/*
 * Checks how a resident ID number typed into a registration form fills or clears the neighbouring
 * fields, and which message a bad number brings. Each test builds its own Form, a bare window with
 * the few fields concerned, over a test database holding one region. The table-driven test calls
 * the check directly and compares every field, the recorded messages and the focus. The other test
 * connects the check to the window and drives the keyboard, to pin down which events start it. A
 * Form may be used only after REQUIRE_FORM has passed.
 */
#include "frontdesk/registration/id_number_field.h"
#include "message_recorder.h"
#include "platform/controls.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QRadioButton>
#include <QTest>

namespace {

const QString kIdCard = QStringLiteral("身份证");
const QString kRegion = QStringLiteral("北京市朝阳区");
const QString kPaddedIdCard = QStringLiteral("身份证  ");  // as a code list may store it

// The fields the registration windows share, filled as an operator left them, over a database
// that knows one region (stored with spaces around its full name).
struct Form {
    Form()
    {
        // Returns with ready false and all the field pointers still null, so a test must not touch
        // them before REQUIRE_FORM.
        if (!database.isReady())
            return;
        Transaction &t = database.sqlca();
        // The expected texts use kRegion without the spaces stored here, so a match also shows
        // that the name was trimmed. 110105 is the first six digits of the numbers that find their
        // region; 440306 is left out on purpose of this table and stands for an unknown one.
        ready = t.execute(QStringLiteral("INSERT INTO 行政代码表 (代码数字, 代码全名, 代码名称) VALUES (?, ?, ?)"),
                          {QStringLiteral("110105"), QStringLiteral("  ") + kRegion + QStringLiteral("  "),
                           QStringLiteral("朝阳区")})
             && t.commit();

        window.setObjectName(QStringLiteral("w_registration_under_test"));
        type = ui::make<nvo_color_dropdownlist>(&window, "ddlb_3");
        // The padded text is an item of its own because setCurrentText on a list that is not
        // editable ignores a text it does not hold.
        type->addItems({kIdCard, QStringLiteral("工作证"), kPaddedIdCard});
        number = ui::make<nvo_color_singlelineedit>(&window, "sle_7");
        nativePlace = ui::make<nvo_color_singlelineedit>(&window, "sle_6");
        address = ui::make<nvo_color_singlelineedit>(&window, "sle_3");
        birth = ui::make<nvo_color_editmask>(&window, "em_2");
        birth->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy年mm月dd日"));
        male = ui::make<QRadioButton>(&window, "rb_1");
        female = ui::make<QRadioButton>(&window, "rb_2");
        number->clear();
        nativePlace->setText(QStringLiteral("旧籍贯"));
        address->setText(QStringLiteral("旧地址"));
        birth->setText(QStringLiteral("2000年01月01日"));
        other = ui::make<nvo_color_singlelineedit>(&window, "sle_2");
        window.show();
        window.activateWindow();
        // hasFocus() is true only in the active window, so without this wait the focus checks
        // could fail at random. After a failed insert the wait is skipped.
        ready = ready && QTest::qWaitForWindowActive(&window);
        // Starts the focus away from the number, so that finding it there later means the check
        // moved it.
        other->setFocus();
    }

    // The checked radio button: "男", "女" or "" for neither.
    QString sex() const
    {
        return male->isChecked() ? QStringLiteral("男") : female->isChecked() ? QStringLiteral("女") : QString();
    }
    // True when the number has the focus with its whole text selected, ready to be typed over. An
    // empty field gives false, as selectionStart() is then -1.
    bool numberHandedBack() const
    {
        return number->hasFocus() && number->selectionStart() == 0 && number->selectedText() == number->text();
    }

    // Members are destroyed in reverse order, so the window and its fields go before the recorder
    // and the database.
    TestDatabase database;
    MessageRecorder recorder;
    FakeServerClock clock{at(QStringLiteral("2026-05-10 09:30:00"))};
    bool ready = false;
    QWidget window;
    QComboBox *type = nullptr;
    QLineEdit *number = nullptr;
    QLineEdit *nativePlace = nullptr;
    QLineEdit *address = nullptr;
    nvo_color_editmask *birth = nullptr;
    QRadioButton *male = nullptr;
    QRadioButton *female = nullptr;
    QLineEdit *other = nullptr;  // where the focus is before the check
};

// A macro because QVERIFY returns from the function it stands in; inside a helper function a
// failure would not end the test. The database comes first, since ready is also false without one.
#define REQUIRE_FORM(form)                      \
    do {                                        \
        REQUIRE_DATABASE((form).database);      \
        QVERIFY((form).ready);                  \
    } while (false)

} // namespace

// The ID-number check on the fields of a registration window.
class IdNumberFieldTest : public QObject {
    Q_OBJECT
private slots:
    // What each outcome leaves in the fields, starting from native place "旧籍贯", address
    // "旧地址", birth date 2000-01-01 and no sex chosen.
    void fieldsAfterTheCheck_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nativePlace");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("number");  // sle_7 afterwards
        QTest::addColumn<QString>("message");  // empty: none, focus stays where it was
        QTest::addColumn<QString>("title");

        // The text Form puts in, so a row expecting it says the check left the birth date alone.
        const QString untouchedBirth = QStringLiteral("2000年01月01日");
        // 12345 would fail the length check if it were taken for an ID card.
        QTest::newRow("other document type: only the native place goes")
            << "工作证" << "12345" << "" << "旧地址" << untouchedBirth << "" << "12345" << "" << "";
        // The 17th digit gives the sex, odd for male and even for female: here 2, so 女.
        QTest::newRow("region found, spaces kept in the field")
            << kIdCard << " 11010519491231002X " << kRegion << kRegion << "1949年12月31日" << "女" << " 11010519491231002X "
            << "" << "";
        QTest::newRow("region missing: address kept") << kIdCard << "440306199001011236" << "" << "旧地址" << "1990年01月01日"
                                                      << "男" << "440306199001011236" << "" << "";
        // 19 goes in before the year and a check character at the end: 110105 + 19 + 900101 + 123
        // + 2. The weighted digit sum is 142, which leaves 10 modulo 11, and 10 maps to 2.
        QTest::newRow("15 rewritten as 18") << kIdCard << " 110105900101123 " << kRegion << kRegion << "1990年01月01日"
                                            << "男" << "110105199001011232" << "" << "";
        QTest::newRow("length") << kIdCard << "1101051949123" << "" << "旧地址" << untouchedBirth << ""
                                << "1101051949123" << "身份证号码错误len！" << "提示";
        QTest::newRow("list text with spaces is 身份证") << kPaddedIdCard << "1101051949123" << "" << "旧地址"
                                                       << untouchedBirth << "" << "1101051949123" << "身份证号码错误len！"
                                                       << "提示";
        // The birth-date mask shows no text for a day that does not exist.
        QTest::newRow("date, 18") << kIdCard << "110105200102290012" << kRegion << kRegion << "" << ""
                                  << "110105200102290012" << "身份证号码错误date！" << "提示";
        // The year 00 is read as 1900, which was no leap year, so 29 February fails; read as 2000
        // it would pass.
        QTest::newRow("date, 15 not rewritten") << kIdCard << "110105000229001" << kRegion << kRegion << "" << ""
                                                << "110105000229001" << "身份证号码错误date！" << "提示";
        // The check character is compared by case: the same number with a capital X passes above.
        // Address and sex are already filled in when this error comes.
        QTest::newRow("wrong check character: birth date kept, native place cleared")
            << kIdCard << "11010519491231002x" << "" << kRegion << untouchedBirth << "女" << "11010519491231002x"
            << "身份证号码出错code，请重输！" << "错误";
    }
    void fieldsAfterTheCheck()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, nativePlace);
        QFETCH(QString, address);
        QFETCH(QString, birth);
        QFETCH(QString, sex);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, title);
        Form f;
        REQUIRE_FORM(f);
        f.type->setCurrentText(type);
        f.number->setText(typed);

        // Called directly, so the outcome does not depend on focus or key events.
        id_number_field::runCheck(&f.window);

        QCOMPARE(f.nativePlace->text(), nativePlace);
        QCOMPARE(f.address->text(), address);
        QCOMPARE(f.birth->text(), birth);
        QCOMPARE(f.sex(), sex);
        QCOMPARE(f.number->text(), number);
        // Comparing the whole list also catches a second message or an unexpected one.
        QCOMPARE(f.recorder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(f.recorder.last().title, title);
            // The icon is the same under both titles, 提示 and 错误.
            QCOMPARE(f.recorder.last().icon, msg::Icon::Information);
        }
        QCOMPARE(f.numberHandedBack(), !message.isEmpty());
    }

    // The operator's edit starts the check when the field is left or Enter is pressed; Enter or
    // leaving again without an edit, or after the program rewrote the field, does not.
    void onlyTheOperatorsEditStartsTheCheck()
    {
        Form f;
        REQUIRE_FORM(f);
        id_number_field::connectCheck(&f.window);
        f.number->setFocus();
        driver::type(f.number, QStringLiteral("110105900101123"));
        driver::leave(f.number);
        QCOMPARE(f.number->text(), QStringLiteral("110105199001011232"));
        QCOMPARE(f.nativePlace->text(), kRegion);

        // Serves as a marker: the number still begins with 110105, so another run of the check
        // would put the region back here.
        f.nativePlace->setText(QStringLiteral("手填籍贯"));
        driver::leave(f.number);
        QCOMPARE(f.nativePlace->text(), QStringLiteral("手填籍贯"));

        driver::type(f.number, QStringLiteral("9"));  // now 19 characters
        QTest::keyClick(f.number, Qt::Key_Return);
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("身份证号码错误len！")});
        QCOMPARE(f.nativePlace->text(), QString());
        QVERIFY(f.numberHandedBack());
        // The rejected number is still in the field, so a further run would record a second
        // message; the count of 1 shows that neither Enter nor leaving started one.
        QTest::keyClick(f.number, Qt::Key_Return);
        driver::leave(f.number);
        QCOMPARE(f.recorder.count(), 1);
    }
};

QTEST_MAIN(IdNumberFieldTest)
#include "tst_id_number_field.moc"
