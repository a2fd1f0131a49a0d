/*
 * Drives the hotel details window against three places that hold the hotel's name: the database,
 * the globals in memory and the running main frame. The Fixture gives the database other texts
 * than the globals, so a test can tell which source a field was filled from and which places a
 * save has changed. A test prepares the rows, opens the window with onOpen, types and clicks like
 * a user, and then compares the stored rows, the globals, the frame and the recorded messages.
 * Snapshots from stored() taken before an action prove that a failed or read-only step wrote
 * nothing.
 */
#include "platform/build_settings.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "refused_updates.h"
#include "platform/globals.h"
#include "settings/hotel_info/hotel_info_data.h"
#include "settings/hotel_info/w_hotel_info.h"
#include "shell/frame_status_bar.h"
#include "shell/w_about.h"
#include "shell/w_main.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using driver::child;

// The hotel details window: what opening shows, the save with its trimming and star grades,
// and a failed save that leaves the database, the globals and the frame as they were.
namespace {

// The order is that of the expected lists: name, area, then the details. The postcode field em_1
// comes fifth, which is where "1008" stands in the opening test.
const char *const kTextFields[] = {"sle_1", "sle_2", "sle_3", "sle_4", "em_1", "em_2", "em_3", "sle_5", "sle_6"};
// stored() reads these columns in this order after the name and the area, so the postcode, third
// here, is the fifth stored value. The names are not ASCII and must be decoded with fromUtf8,
// unlike the field names.
const char *const kDetailColumns[] = {"法人代表", "详细地址", "邮政编码", "电话号码", "传真号码", "电子信箱", "公司主页"};

// Members are built in the order of their declaration and destroyed in reverse. hotel takes the
// connection of database, so it has to stay below it.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    MessageRecorder recorder;
    w_main frame;  // the running frame, reached through its hooks

    Fixture()
    {
        // The globals outlive a single test. The reset has to come before the name and the area
        // are set, or it would wipe them.
        resetGlobals();
        tavrinel().hotel_name = QStringLiteral("海景");
        tavrinel().hotel_area = QStringLiteral("三亚");
        frame.setWindowTitle(QStringLiteral("海景客房综合管理系统"));
        frame.dw_frame_status_bar->setUser(QStringLiteral("海景 三亚"));
        // What the database holds differs from what this PC holds: the window shows the latter.
        hotel.setting(1, {.text200 = QStringLiteral("旧名"), .text30 = QStringLiteral("旧地")});
    }

    // Commits only after the statement has succeeded, and returns false if either step fails.
    bool run(const QString &sql) { return database.sqlca().execute(sql) && database.sqlca().commit(); }
    // Fills the details row that already exists. The postcode has a text of its own, padded with
    // blanks, so that its trimming is tested whatever the other texts are. stars is a QVariant
    // because an empty one stores NULL, a grade of its own in the opening test.
    bool storeDetails(const QString &texts, const QVariant &stars)
    {
        Transaction &t = database.sqlca();
        return t.execute(QStringLiteral("UPDATE 酒店信息表 SET 法人代表 = ?, 详细地址 = ?, 邮政编码 = ?, 电话号码 = ?, 传真号码 = ?, "
                                        "电子信箱 = ?, 公司主页 = ?, 酒店星级 = ? WHERE 酒店编号 = 1"),
                         {texts, texts, QStringLiteral(" 1008 "), texts, texts, texts, texts, stars})
               && t.commit();
    }
    // The settings row and the details row as another PC reads them ("(null)" for none).
    QStringList stored() const
    {
        QStringList values;
        // Writing null as "(null)" keeps a missing value apart from an empty text, which the save
        // is expected to store as "".
        auto read = [&](const QString &sql) {
            const QVariant value = database.scalar(sql);
            values << (value.isNull() ? QStringLiteral("(null)") : value.toString());
        };
        read(QStringLiteral("SELECT 字串值200 FROM 系统设置表 WHERE 编号 = 1"));
        read(QStringLiteral("SELECT 字串值30 FROM 系统设置表 WHERE 编号 = 1"));
        for (const char *column : kDetailColumns)
            read(QStringLiteral("SELECT %1 FROM 酒店信息表 WHERE 酒店编号 = 1").arg(QString::fromUtf8(column)));
        read(QStringLiteral("SELECT 酒店星级 FROM 酒店信息表 WHERE 酒店编号 = 1"));
        return values;
    }
};

// The window has two kinds of text field. The mask edit is looked for first, and a name not found
// as one is read as a plain line edit.
QString textOf(const w_hotel_info &window, const char *field)
{
    if (auto *em = window.findChild<nvo_color_editmask *>(QString::fromLatin1(field)))
        return em->text();
    return child<QLineEdit>(window, QString::fromLatin1(field))->text();
}

QStringList textsOf(const w_hotel_info &window)
{
    QStringList texts;
    for (const char *field : kTextFields)
        texts << textOf(window, field);
    return texts;
}

// Joins the names of the checked buttons instead of stopping at the first. Two checked at once
// give a text like "rb_1rb_5" and none gives an empty one, so both mistakes fail the comparison
// with a single name.
QString checkedStar(const w_hotel_info &window)
{
    QString checked;
    for (const QRadioButton *rb : window.findChildren<QRadioButton *>()) {
        if (rb->isChecked())
            checked += rb->objectName();
    }
    return checked;
}

// Empties the field directly but enters the new text by keyboard, so that the field's own limits
// on characters and length apply as they do for a user. The field must be one of the two kinds,
// since the second cast is used without a check.
void retype(QWidget *field, const QString &text)
{
    if (auto *em = qobject_cast<nvo_color_editmask *>(field))
        em->setText(QString());
    else
        qobject_cast<QLineEdit *>(field)->clear();
    driver::type(field, text);
}

} // namespace

class HotelInfoTest : public QObject {
    Q_OBJECT
private slots:
    // The name and area as this PC holds them, the details trimmed, the grade's button (other
    // for anything but 1 to 5); the load button hides and nothing is written.
    void opening_data()
    {
        // A QVariant column lets the last row pass no value at all, which an int could not
        // express.
        QTest::addColumn<QVariant>("stars");
        QTest::addColumn<QString>("button");
        QTest::newRow("one star") << QVariant(1) << "rb_1";
        QTest::newRow("five stars") << QVariant(5) << "rb_5";
        QTest::newRow("other") << QVariant(0) << "rb_6";
        QTest::newRow("six") << QVariant(6) << "rb_6";
        QTest::newRow("negative") << QVariant(-1) << "rb_6";
        QTest::newRow("none") << QVariant() << "rb_6";
    }
    void opening()
    {
        QFETCH(QVariant, stars);
        QFETCH(QString, button);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.storeDetails(QStringLiteral("  南 门  "), stars));
        // Taken before the window exists, so the comparison at the end covers whatever opening
        // might write.
        const QStringList before = f.stored();

        w_hotel_info window;
        window.onOpen();

        QCOMPARE(f.recorder.count(), 0);
        const QString inner = QStringLiteral("南 门");
        // The first two texts come from the globals, as the database holds 旧名 and 旧地. The outer
        // blanks of the details are gone, while the one inside "南 门" stays.
        QCOMPARE(textsOf(window), (QStringList{"海景", "三亚", inner, inner, "1008", inner, inner, inner, inner}));
        QCOMPARE(checkedStar(window), button);
        // isVisibleTo asks whether the button would show if the window did, so the answer doesn't
        // depend on the window being on the screen.
        QVERIFY(!child<QPushButton>(window, "cb_3")->isVisibleTo(&window));
        QCOMPARE(f.stored(), before);
    }

    // Without the details row the window says so and offers the name, the area and "其它".
    void unreadableDetails()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.storeDetails(QStringLiteral("旧"), 3));
        // Deleting the row after filling it leaves the name and area as the only texts the window
        // can still offer.
        QVERIFY(f.run(QStringLiteral("DELETE FROM 酒店信息表")));

        w_hotel_info window;
        window.onOpen();

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(f.recorder.last().text, hotel_info::kReadFailed);
        QCOMPARE(textsOf(window), (QStringList{"海景", "三亚", "", "", "", "", "", "", ""}));
        QCOMPARE(checkedStar(window), QStringLiteral("rb_6"));
        // The failed read is reported but does not close the window.
        QVERIFY(!window.closeRequested());
    }

    // 保存 writes both rows trimmed (inner spaces kept, empty texts as empty texts), the grade of
    // the button, then tells of it, names the hotel anew in memory and on the frame, and closes.
    void saving_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("detail");  // typed into every detail text
        QTest::addColumn<QString>("postcode");  // typed
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("status");
        // The typed postcode "31a00129" comes out as "310012": the letter is not taken, and of the
        // seven digits the first six are kept.
        QTest::newRow("trimmed, three stars")
            << "  云顶 酒店 " << " 杭州 " << "  张 三 " << "31a00129" << "rb_3"
            << QStringList{"云顶 酒店", "杭州", "张 三", "张 三", "310012", "张 三", "张 三", "张 三", "张 三", "3"}
            << "云顶 酒店 杭州";
        QTest::newRow("other is 0") << "云顶" << "杭州" << "x" << "1" << "rb_6"
                                    << QStringList{"云顶", "杭州", "x", "x", "1", "x", "x", "x", "x", "0"}
                                    << "云顶 杭州";
        // The name and the area take what their columns hold: 200 and 50 GBK bytes.
        const QString longName(101, QChar(0x9152));
        // Both characters take two bytes in GBK. The name of 101 is 202 bytes long and is cut to
        // 100 characters, the area of 26 is 52 bytes long and is cut to 25.
        const QString longArea(26, QChar(0x676D));
        QTest::newRow("name and area cut to their columns")
            << longName << longArea << "x" << "1" << "rb_6"
            << QStringList{longName.left(100), longArea.left(25), "x", "x", "1", "x", "x", "x", "x", "0"}
            << longName.left(100) + QLatin1Char(' ') + longArea.left(25);
        // The status text is a single blank, because name and area are joined by one even when
        // both are empty.
        QTest::newRow("everything empty") << "   " << "" << " " << "" << "rb_5"
                                          << QStringList{"", "", "", "", "", "", "", "", "", "5"} << " ";
    }
    void saving()
    {
        QFETCH(QString, name);
        QFETCH(QString, area);
        QFETCH(QString, detail);
        QFETCH(QString, postcode);
        QFETCH(QString, button);
        QFETCH(QStringList, stored);
        QFETCH(QString, status);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Grade 6 and the text 旧 are expected in none of the rows, so a column the save leaves out
        // shows up in the comparison.
        QVERIFY(f.storeDetails(QStringLiteral("旧"), 6));
        w_hotel_info window;
        window.onOpen();
        // Fits the window to its content before mouse clicks are aimed at its buttons.
        window.adjustSize();

        retype(child(window, "sle_1"), name);
        retype(child(window, "sle_2"), area);
        // em_1 is left out because the postcode has a test column of its own.
        for (const char *field : {"sle_3", "sle_4", "em_2", "em_3", "sle_5", "sle_6"})
            retype(child(window, QString::fromLatin1(field)), detail);
        retype(child(window, "em_1"), postcode);
        QVERIFY(driver::click(window, button));
        QVERIFY(driver::click(window, "cb_1"));

        QCOMPARE(f.recorder.texts(), QStringList{hotel_info::kSaved});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.stored(), stored);
        // Compared with the stored value and not the typed one: memory and frame must take the
        // name as trimmed and cut, "云顶 酒店" for "  云顶 酒店 ".
        QCOMPARE(tavrinel().hotel_name, stored.at(0));
        QCOMPARE(tavrinel().hotel_area, stored.at(1));
        QCOMPARE(f.frame.windowTitle(), stored.at(0) + QStringLiteral("管理系统 ") + build::kVersion);
        QCOMPARE(f.frame.dw_frame_status_bar->user(), status);
        QVERIFY(window.closeRequested());
    }

    // Either update failing (no row to change, or the database refusing it) rolls back both,
    // and the globals, the frame and the window stay as they were.
    void failedSave_data()
    {
        // Holds either an SQL statement to run or "refuse " followed by a table name; failedSave
        // tells the two apart by that prefix.
        QTest::addColumn<QString>("breakage");
        QTest::newRow("no settings row") << "DELETE FROM 系统设置表 WHERE 编号 = 1";
        QTest::newRow("no details row") << "DELETE FROM 酒店信息表";
        QTest::newRow("settings row refused") << "refuse 系统设置表";
        QTest::newRow("details row refused") << "refuse 酒店信息表";
    }
    void failedSave()
    {
        QFETCH(QString, breakage);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.storeDetails(QStringLiteral("旧"), 2));
        w_hotel_info window;
        window.onOpen();
        window.adjustSize();
        // The breakage comes after onOpen. With the details row gone earlier, opening would report
        // an error itself and the count of one message below would no longer hold. mid(7) skips
        // the seven characters of "refuse " and leaves the table name.
        if (breakage.startsWith(QLatin1String("refuse ")))
            QVERIFY(fixtures::refuseUpdates(f.database.sqlca(), breakage.mid(7)));
        else
            QVERIFY(f.run(breakage));
        // Taken after the breakage, so a deleted row counts as "(null)" on both sides of the
        // comparison.
        const QStringList before = f.stored();

        retype(child(window, "sle_1"), QStringLiteral("云顶"));
        retype(child(window, "sle_3"), QStringLiteral("张三"));
        QVERIFY(driver::click(window, "rb_4"));
        QVERIFY(driver::click(window, "cb_1"));

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        // Compares the first line of the message alone; what follows the line break may vary with
        // the database.
        QCOMPARE(f.recorder.last().text.section(QLatin1Char('\n'), 0, 0), hotel_info::kSaveFailed);
        QCOMPARE(f.stored(), before);
        QCOMPARE(tavrinel().hotel_name, QStringLiteral("海景"));
        QCOMPARE(tavrinel().hotel_area, QStringLiteral("三亚"));
        QCOMPARE(f.frame.windowTitle(), QStringLiteral("海景客房综合管理系统"));
        QCOMPARE(f.frame.dw_frame_status_bar->user(), QStringLiteral("海景 三亚"));
        QVERIFY(!window.closeRequested());
        // The window keeps the typed name and the chosen grade, so the entry is not lost when the
        // save fails.
        QCOMPARE(textOf(window, "sle_1"), QStringLiteral("云顶"));
        QCOMPARE(checkedStar(window), QStringLiteral("rb_4"));
    }

    // Enter in a field saves (保存 is the default button); Esc closes without writing (关闭).
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, saved);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_hotel_info window;
        window.onOpen();
        window.adjustSize();
        retype(child(window, "sle_1"), QStringLiteral("云顶"));
        // The key goes to the text field and not to a button, so the test also covers its way from
        // the field to the window.
        QTest::keyClick(child(window, "sle_1"), Qt::Key(key));
        driver::settle();

        QVERIFY(window.closeRequested());
        QCOMPARE(f.recorder.texts(), saved ? QStringList{hotel_info::kSaved} : QStringList{});
        QCOMPARE(tavrinel().hotel_name, saved ? QStringLiteral("云顶") : QStringLiteral("海景"));
        // After Esc the database still has 旧名 from the Fixture while memory has 海景. The two
        // differ, so a write of the untouched window's texts would be noticed as well.
        QCOMPARE(f.stored().at(0), saved ? QStringLiteral("云顶") : QStringLiteral("旧名"));
    }
};

QTEST_MAIN(HotelInfoTest)
#include "tst_hotel_info.moc"
