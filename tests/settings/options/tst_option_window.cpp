#include "hotel/behaviour.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/autostart.h"
#include "platform/background_pictures.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "recording_frame.h"
#include "scripted_files.h"
#include "settings/options/w_option.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using driver::child;
using driver::click;

// The options window: what opening shows and tells, the rights rule, its buttons, the
// background picture chooser and the start-with-Windows buttons.
namespace {

const QStringList kHiddenButtons{"cb_7", "cb_6", "cb_1", "cb_8", "cb_9", "cb_10"};

// The copy question of the picture chooser.
QString copyQuestion()
{
    return QStringLiteral("背景图片文件必须放在程序目录：") + QDir::toNativeSeparators(paths::programFolder())
           + QStringLiteral("\n的background子目录下...\n如果复制到此目录请按\"是\"确定,否则按\"否\"取消！");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    MessageRecorder recorder;
    RecordingFrame frame;
    FakePcClock pc{at(QStringLiteral("2009-06-20 10:15:00"))};

    Fixture()
    {
        resetGlobals();
        grant({4, 5});
    }
    void grant(const QList<int> &flags)
    {
        session::Rights rights;
        for (int flag : flags)
            rights.flags[std::size_t(flag - 1)] = 1;
        session::setRights(rights);
    }
    // Every value of the first page stored as it shows a missing one, the toolbar's as the
    // first run writes them, then `changes`.
    void store(const QStringList &changes = {})
    {
        for (const behaviour::Value &value : behaviour::values())
            QVERIFY(behaviour::write(QString::fromUtf8(value.name), QString::fromUtf8(value.optionsShows)));
        for (const auto &[name, text] : behaviour::toolbar::firstRunValues())
            QVERIFY(behaviour::write(name, text));
        for (const QString &change : changes)
            QVERIFY(behaviour::write(change.section(QLatin1Char('='), 0, 0), change.section(QLatin1Char('='), 1)));
    }
    void forgetEveryValue() { QFile::remove(QDir(settings.settingsFolder()).filePath(QStringLiteral("user.ini"))); }
    bool anyValueStored() const
    {
        for (const behaviour::Value &value : behaviour::values()) {
            if (behaviour::stored(QString::fromUtf8(value.name)))
                return true;
        }
        return !toolbarValues().isEmpty();
    }
    // The toolbar's values stored now, as "name=value".
    static QStringList toolbarValues()
    {
        QStringList stored;
        for (const auto &[name, firstRun] : behaviour::toolbar::firstRunValues()) {
            if (const auto text = behaviour::stored(name))
                stored << name + QLatin1Char('=') + *text;
        }
        return stored;
    }
};

// Shows page `index` of the window (0 to 2), so that its controls can be reached.
void showPage(const w_option &window, int index)
{
    child<QTabWidget>(window, "tab_1")->setCurrentIndex(index);
}

// Whether the four controls of price type k are shown on the current page.
bool entryShown(const w_option &window, int k)
{
    static const char *controls[][4] = {{"st_4", "sle_3", "st_10", "sle_1"},    {"st_5", "sle_4", "st_11", "sle_8"},
                                        {"st_6", "sle_5", "st_12", "sle_9"},    {"st_7", "sle_6", "st_13", "sle_10"},
                                        {"st_8", "sle_7", "st_14", "sle_11"},   {"st_19", "sle_12", "st_22", "sle_13"},
                                        {"st_23", "sle_14", "st_24", "sle_15"}, {"st_25", "sle_16", "st_26", "sle_17"}};
    int shown = 0;
    for (const char *name : controls[k - 1])
        shown += child<QWidget>(window, name)->isVisibleTo(&window) ? 1 : 0;
    if (shown != 0 && shown != 4)
        qWarning("price type %d is shown in part", k);
    return shown == 4;
}

QString entries(const w_option &window)
{
    QString shown;
    for (int k = 1; k <= 8; ++k)
        shown += entryShown(window, k) ? QLatin1Char('1') : QLatin1Char('0');
    return shown;
}

// Replaces the count in em_3 by typing, and ends the change with Enter or by leaving the field.
void enterCount(nvo_color_editmask *em_3, const QString &text, bool byLeaving, QWidget *next)
{
    em_3->selectAll();
    QTest::keyClick(em_3, Qt::Key_Backspace);
    driver::type(em_3, text);
    if (byLeaving)
        next->setFocus(Qt::TabFocusReason);
    else
        QTest::keyClick(em_3, Qt::Key_Return);
    driver::settle();
}

} // namespace

class OptionWindowTest : public QObject {
    Q_OBJECT
private slots:
    // With no value stored, opening tells each one under "提示" in the order of the load,
    // stores the default picture and shows the defaults; the load and save buttons stay hidden.
    void openingWithoutSettings()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_option window;
        window.onOpen();

        QCOMPARE(f.recorder.texts(),
                 (QStringList{"最小化到任务栏未设置!", "退房后自动转结账未设置！", "登记后自动转订房未设置！",
                              "退出系统时提示未设置！", "系统总显示在最顶端未设置！", "系统启动确认时间未设置！",
                              "主窗口显示背景图未设置！", "退房时间未设置！", "延时退房时间未设置！",
                              "开房时间是否设置读取出错！", "打扫房转空房时间设置读取出错！", "登记时处理未设置！",
                              "登记时处理未设置！", "钟点房设置读取出错！", "小票打印宽度设置读取出错！",
                              "显示工具栏原设置读取出错！", "工具栏类型原设置读取出错！",
                              "显示工具栏提示原设置读取出错！", "工具栏尺寸原设置读取出错！"}));
        for (const msg::Box &box : f.recorder.boxes())
            QCOMPARE(box.title, box.text.contains(QStringLiteral("工具栏")) ? QStringLiteral("出错") : QStringLiteral("提示"));
        QCOMPARE(behaviour::stored(QStringLiteral("mainbg")), std::optional<QString>(QStringLiteral("系统.jpg")));
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), QStringLiteral("12:00"));
        QCOMPARE(child<nvo_color_editmask>(window, "em_2")->text(), QStringLiteral("18:00"));
        QVERIFY(child<QRadioButton>(window, "rb_58")->isChecked());
        QVERIFY(!child<QWidget>(window, "sle_2")->isVisibleTo(&window));
        QCOMPARE(child<QTabWidget>(window, "tab_1")->currentIndex(), 0);
        for (const QString &name : kHiddenButtons)
            QVERIFY2(!child<QPushButton>(window, name)->isVisibleTo(&window), qPrintable(name));
        for (const char *name : {"cbx_13", "em_y", "em_xs", "st_16", "st_17"})
            QVERIFY2(!child<QWidget>(window, name)->isVisibleTo(&window), name);
        QVERIFY(!window.closeRequested());
    }

    // A skinned window draws no box around the check-out times; the times stay.
    void checkOutTimesBox_data()
    {
        QTest::addColumn<bool>("skinned");
        QTest::newRow("plain") << false;
        QTest::newRow("skinned") << true;
    }
    void checkOutTimesBox()
    {
        QFETCH(bool, skinned);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        if (skinned)
            f.settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\nenable=1\n");
        w_option window;
        window.onOpen();
        QCOMPARE(child<QWidget>(window, "gb_2")->isVisibleTo(&window), !skinned);
        QVERIFY(child<QWidget>(window, "em_1")->isVisibleTo(&window));
        QVERIFY(child<QWidget>(window, "st_2")->isVisibleTo(&window));
    }

    // The controls show what is stored, and follow their check boxes.
    void openingShowsTheStoredSettings()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store({"aontop=1", "bgshow=1", "mainbg=海景.jpg", "ifstarttime=1", "starttime=03:30", "xpkd=78"});
        f.hotel.setting(1, {.note = QStringLiteral("1")}).setting(6, {.time = at("1900-01-01 07:30:00")});
        w_option window;
        window.onOpen();

        QCOMPARE(f.recorder.count(), 0);
        QVERIFY(child<QCheckBox>(window, "cbx_1")->isChecked());
        QVERIFY(child<QCheckBox>(window, "cbx_16")->isChecked());
        QVERIFY(child<QRadioButton>(window, "rb_78")->isChecked());
        QCOMPARE(child<nvo_color_editmask>(window, "em_6")->text(), QStringLiteral("07:30"));
        auto *sle_2 = child<QLineEdit>(window, "sle_2");
        QVERIFY(sle_2->isVisibleTo(&window));
        QCOMPARE(sle_2->text(), QStringLiteral("海景.jpg"));
        auto *em_4 = child<nvo_color_editmask>(window, "em_4");
        QVERIFY(em_4->isEnabled());
        QCOMPARE(em_4->text(), QStringLiteral("03:30"));
        QVERIFY(!child<QWidget>(window, "em_5")->isEnabled());

        // Clearing a box greys out or hides its controls and keeps their texts.
        click(window, "cbx_9");
        QVERIFY(!em_4->isEnabled());
        QCOMPARE(em_4->text(), QStringLiteral("03:30"));
        click(window, "cbx_11");
        QVERIFY(child<QWidget>(window, "em_5")->isEnabled());
        click(window, "cbx_4");
        QVERIFY(!sle_2->isVisibleTo(&window));
        QVERIFY(!child<QWidget>(window, "cb_4")->isVisibleTo(&window));
        click(window, "cbx_4");
        QCOMPARE(sle_2->text(), QStringLiteral("海景.jpg"));
    }

    // Without the right of the room set-up the price types are not shown and the check-out
    // times cannot be changed; the rest of the window works.
    void roomSetUpRight_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("room set-up") << QList<int>{4, 5} << true;
        QTest::newRow("options only") << QList<int>{4} << false;
    }
    void roomSetUpRight()
    {
        QFETCH(QList<int>, rights);
        QFETCH(bool, allowed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        f.grant(rights);
        w_option window;
        window.onOpen();

        auto *tabs = child<QTabWidget>(window, "tab_1");
        QCOMPARE(tabs->isTabVisible(tabs->indexOf(child<QWidget>(window, "tabpage_2"))), allowed);
        QCOMPARE(child<QWidget>(window, "em_1")->isEnabled(), allowed);
        QCOMPARE(child<QWidget>(window, "em_2")->isEnabled(), allowed);
        QVERIFY(child<QWidget>(window, "cbx_1")->isEnabled());

        click(window, "cbx_1");
        click(window, "cb_2");
        QCOMPARE(behaviour::stored(QStringLiteral("aontop")), std::optional<QString>(QStringLiteral("1")));
        QVERIFY(window.closeRequested());
    }

    // 确定 saves the pages, has the frame lay itself out after them and closes.
    void confirmSavesAndCloses()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        tavrinel().g_print = 0;
        w_option window;
        window.onOpen();
        click(window, "cbx_17");
        click(window, "cbx_1");
        click(window, "cbx_16");

        click(window, "cb_2");

        QCOMPARE(behaviour::stored(QStringLiteral("jzdzf")), std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(tavrinel().g_print, 1);
        QCOMPARE(f.frame.calls, (QStringList{"on top 1", "relayout"}));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 备注 FROM 系统设置表 WHERE 编号 = 1")).toString(), QStringLiteral("1"));
        QCOMPARE(f.recorder.count(), 0);
        QVERIFY(window.flat());
        QVERIFY(window.closeRequested());
    }

    // 确定 without a change writes back only the values written at every save, each as its
    // control shows the stored text, and touches nothing on the frame but its layout.
    void confirmWithoutChangesWritesOnlyTheAlwaysWritten()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store({"bgshow=1", "mainbg=海景.jpg", "leavetime=13:30", "ifstarttime=1", "starttime=03:30", "ifzkf=1",
                 "zkftime=45", "ifzdf=1", "zdfy=60", "zdfxs=2", "xpkd=78"});
        w_option window;
        window.onOpen();
        f.forgetEveryValue();

        click(window, "cb_2");

        QStringList stored;
        for (const behaviour::Value &value : behaviour::values()) {
            const QString name = QString::fromUtf8(value.name);
            if (const auto text = behaviour::stored(name))
                stored << name + QLatin1Char('=') + *text;
        }
        QCOMPARE(stored, (QStringList{"ifstarttime=1", "starttime=03:30", "ifzkf=1", "zkftime=45", "dj=0", "vip=0",
                                      "ifzdf=1", "zdfy=60", "zdfxs=2", "xpkd=78"}));
        QCOMPARE(f.toolbarValues(), QStringList());
        QCOMPARE(f.frame.calls, QStringList{"relayout"});
        QCOMPARE(f.recorder.count(), 0);
    }

    // Getting the focus, by any means, selects the whole time of a check-out or early check-in
    // time, so that typing replaces it.
    void focusSelectsTheTime_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("em_1") << "em_1";
        QTest::newRow("em_2") << "em_2";
        QTest::newRow("em_4") << "em_4";
    }
    void focusSelectsTheTime()
    {
        QFETCH(QString, edit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store({"ifstarttime=1", "starttime=03:30"});
        w_option window;
        window.onOpen();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *field = child<nvo_color_editmask>(window, edit);
        auto *line = field->findChild<QLineEdit *>();
        QVERIFY(line);
        line->deselect();

        field->setFocus(Qt::OtherFocusReason);

        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(line->selectedText(), field->text());
        QVERIFY(!field->text().isEmpty());
    }

    // The cleaning minutes and the housekeeping time select nothing as they take the focus: Tab
    // and Shift+Tab into them leave the caret where a click put it, as a click does.
    void tabKeepsTheCaret_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("em_5") << "em_5";
        QTest::newRow("em_6") << "em_6";
    }
    void tabKeepsTheCaret()
    {
        QFETCH(QString, edit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store({"ifzkf=1", "zkftime=120"});
        f.hotel.setting(6, {.time = at("1900-01-01 07:30:00")});
        w_option window;
        window.onOpen();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *field = child<nvo_color_editmask>(window, edit);
        auto *line = field->findChild<QLineEdit *>();
        QVERIFY(line && line->text().size() >= 2);
        // A click after the first character.
        int x = 0;
        while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) < 1)
            ++x;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(line->cursorPosition(), 1);

        for (const Qt::Key out : {Qt::Key_Backtab, Qt::Key_Tab}) {
            QTest::keyClick(field, out);
            QVERIFY(!field->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), out == Qt::Key_Tab ? Qt::Key_Backtab : Qt::Key_Tab);
            QVERIFY2(field->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
            QCOMPARE(line->selectedText(), QString());
            QCOMPARE(line->cursorPosition(), 1);
        }
    }

    // When the price types are refused, 确定 still saves the other pages and lays the frame out,
    // but the window stays open with what was typed; once the names are mended a second 确定
    // saves all three pages again and closes.
    void confirmWithRefusedNames()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        w_option window;
        window.onOpen();
        click(window, "cbx_1");
        showPage(window, 2);
        click(window, "rb_6");
        showPage(window, 1);
        auto *sle_6 = child<QLineEdit>(window, "sle_6");
        sle_6->clear();
        driver::type(child<QLineEdit>(window, "sle_10"), QStringLiteral("二"));

        click(window, "cb_2");

        QCOMPARE(f.recorder.texts(), QStringList{"价格名4与类型名4皆不能为空！"});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QVERIFY(!window.flat());
        QVERIFY(!window.closeRequested());
        QCOMPARE(behaviour::stored(QStringLiteral("aontop")), std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(behaviour::stored(QStringLiteral("sizetoolbar")), std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(f.frame.calls, (QStringList{"on top 1", "relayout"}));
        QCOMPARE(child<QLineEdit>(window, "sle_10")->text(), QStringLiteral("钟点入住二"));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 字串值200 FROM 系统设置表 WHERE 编号 = 6")).toString(),
                 QStringLiteral("钟点入住"));

        f.forgetEveryValue();
        driver::type(sle_6, QStringLiteral("钟点价二"));
        click(window, "cb_2");

        QCOMPARE(f.recorder.count(), 1);
        QVERIFY(window.flat());
        QVERIFY(window.closeRequested());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 字串值30 || '|' || 字串值200 FROM 系统设置表 WHERE 编号 = 6")).toString(),
                 QStringLiteral("钟点价二|钟点入住二"));
        QCOMPARE(behaviour::stored(QStringLiteral("aontop")), std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(f.toolbarValues(), QStringList{"sizetoolbar=1"});
    }

    // Opening shows the count read and the entries of the price types in use with their names;
    // a read that fails is told under "错误".
    void openingShowsThePriceTypes()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        f.hotel.setting(2, {.integer = 3}).setting(4, {.text200 = QStringLiteral(" 会员 ")}).withoutSetting(9);
        w_option window;
        window.onOpen();
        showPage(window, 1);

        QCOMPARE(f.recorder.texts(), QStringList{"客房规格的价格数/价格名读入出错！"});
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(child<nvo_color_editmask>(window, "em_3")->text(), QStringLiteral("3"));
        QCOMPARE(entries(window), QStringLiteral("11100000"));
        QCOMPARE(child<QLineEdit>(window, "sle_4")->text(), QStringLiteral("会员价"));
        QCOMPARE(child<QLineEdit>(window, "sle_8")->text(), QStringLiteral("会员"));
        QCOMPARE(child<QLineEdit>(window, "sle_6")->text(), QString());
        for (const char *hidden : {"cb_1", "cb_8"})
            QVERIFY(!child<QWidget>(window, hidden)->isVisibleTo(&window));
    }

    // A name takes what its column holds: a price name 50 characters, a stay-type name 200,
    // Chinese ones as well; 确定 saves it whole.
    void namesTakeWhatTheirColumnsHold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("row");        // of 系统设置表
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("typed");      // Chinese characters
        QTest::addColumn<int>("kept");
        QTest::newRow("price name 1") << "sle_3" << 3 << "字串值30" << 51 << 50;
        QTest::newRow("price name 4") << "sle_6" << 6 << "字串值30" << 51 << 50;
        QTest::newRow("stay-type name 1") << "sle_1" << 3 << "字串值200" << 201 << 200;
        QTest::newRow("stay-type name 2") << "sle_8" << 4 << "字串值200" << 201 << 200;
        QTest::newRow("stay-type name 5") << "sle_11" << 7 << "字串值200" << 201 << 200;
    }
    void namesTakeWhatTheirColumnsHold()
    {
        QFETCH(QString, field);
        QFETCH(int, row);
        QFETCH(QString, column);
        QFETCH(int, typed);
        QFETCH(int, kept);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        w_option window;
        window.onOpen();
        showPage(window, 1);
        auto *name = child<QLineEdit>(window, field);
        name->clear();
        driver::type(name, QString(typed, QChar(0x4F4F)));
        QCOMPARE(name->text(), QString(kept, QChar(0x4F4F)));
        click(window, "cb_2");
        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = %2").arg(column).arg(row)).toString(),
                 QString(kept, QChar(0x4F4F)));
    }

    // A count outside 1 to 8 (or none) is refused when Enter is pressed or the field is left:
    // 确定 is disabled, the focus goes back, the entries stay. An accepted count enables 确定
    // and shows its entries, which keep their texts while hidden.
    void countChange_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("byLeaving");
        QTest::newRow("0, Enter") << "0" << false;
        QTest::newRow("9, leaving") << "9" << true;
        QTest::newRow("empty, Enter") << "" << false;
        QTest::newRow("empty, leaving") << "" << true;
    }
    void countChange()
    {
        QFETCH(QString, refused);
        QFETCH(bool, byLeaving);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        w_option window;
        window.onOpen();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showPage(window, 1);
        auto *em_3 = child<nvo_color_editmask>(window, "em_3");
        auto *sle_3 = child<QLineEdit>(window, "sle_3");
        auto *cb_2 = child<QWidget>(window, "cb_2");
        em_3->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(em_3->hasFocus());

        enterCount(em_3, refused, byLeaving, sle_3);

        QCOMPARE(f.recorder.texts(), QStringList{"价格数不能小于1，也不能大于8"});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QVERIFY(!cb_2->isEnabled());
        QTRY_VERIFY(em_3->hasFocus());
        QCOMPARE(em_3->text(), refused);
        QCOMPARE(entries(window), QStringLiteral("11111000"));

        enterCount(em_3, QStringLiteral("3"), false, sle_3);
        QVERIFY(cb_2->isEnabled());
        QCOMPARE(entries(window), QStringLiteral("11100000"));
        enterCount(em_3, QStringLiteral("8"), true, sle_3);
        QCOMPARE(entries(window), QStringLiteral("11111111"));
        QCOMPARE(child<QLineEdit>(window, "sle_7")->text(), QStringLiteral("包月价"));
        QCOMPARE(child<QLineEdit>(window, "sle_11")->text(), QStringLiteral("包月入住"));
        QCOMPARE(child<QLineEdit>(window, "sle_16")->text(), QString());
        QCOMPARE(f.recorder.count(), 1);
    }

    // A stored count of 0 shows no entry, one of 9 all eight; either is kept by 确定.
    void storedCountOutOfRange_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << 0 << "00000000";
        QTest::newRow("9") << 9 << "11111111";
    }
    void storedCountOutOfRange()
    {
        QFETCH(int, count);
        QFETCH(QString, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        for (int row = 8; row <= 10; ++row)
            f.hotel.setting(row, {.text200 = QStringLiteral("入住%1").arg(row), .text30 = QStringLiteral("价%1").arg(row)});
        f.hotel.setting(2, {.integer = count});
        w_option window;
        window.onOpen();
        showPage(window, 1);
        QCOMPARE(child<nvo_color_editmask>(window, "em_3")->text(), QString::number(count));
        QCOMPARE(entries(window), shown);

        click(window, "cb_2");
        QVERIFY(window.closeRequested());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 2")).toInt(), count);
        QCOMPARE(f.recorder.count(), 0);
    }

    // The toolbar page lets the picture size change and refuses the rest: unticking a box
    // ticks it again, another text place goes back under the pictures. A box the load left
    // unticked may be ticked.
    void toolbarRefusals()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store({"showtoolbar=0", "typetoolbar=None"});
        w_option window;
        window.onOpen();
        showPage(window, 2);
        const auto checked = [&](const char *name) { return child<QAbstractButton>(window, name)->isChecked(); };
        QVERIFY(!checked("cbx_8") && checked("cbx_10") && checked("rb_3") && checked("rb_7"));

        click(window, "cbx_8");
        QVERIFY(checked("cbx_8"));
        QCOMPARE(f.recorder.count(), 0);
        for (const char *box : {"cbx_8", "cbx_10"}) {
            click(window, box);
            QVERIFY(checked(box));
            QCOMPARE(f.recorder.last().text, QStringLiteral("该功能不能取消！"));
        }
        for (const char *place : {"rb_2", "rb_3"}) {
            click(window, place);
            QVERIFY(checked("rb_1") && !checked("rb_2") && !checked("rb_3"));
            QCOMPARE(f.recorder.last().text, QStringLiteral("该功能不能更改！"));
        }
        click(window, "rb_6");
        QCOMPARE(f.recorder.count(), 4);
        for (const msg::Box &box : f.recorder.boxes())
            QCOMPARE(box.title, QStringLiteral("提示"));

        click(window, "cb_2");
        QCOMPARE(f.toolbarValues(), (QStringList{"showtoolbar=1", "typetoolbar=Bottom", "sizetoolbar=1", "tiptoolbar=1"}));
        QVERIFY(window.closeRequested());
    }

    // "恢复默认设置" chooses the defaults on the page; only 确定 writes them, and from the first
    // run's values only the picture size differs.
    void defaultChoices_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("确定") << true << QStringList{"sizetoolbar=1"};
        QTest::newRow("取消") << false << QStringList{};
    }
    void defaultChoices()
    {
        QFETCH(bool, confirm);
        QFETCH(QStringList, written);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        w_option window;
        window.onOpen();
        showPage(window, 2);
        f.forgetEveryValue();

        click(window, "cb_5");
        QVERIFY(child<QRadioButton>(window, "rb_6")->isChecked());
        QVERIFY(child<QRadioButton>(window, "rb_1")->isChecked());
        QCOMPARE(f.toolbarValues(), QStringList());
        click(window, confirm ? "cb_2" : "cb_3");

        QCOMPARE(f.toolbarValues(), written);
        QCOMPARE(f.recorder.count(), 0);
    }

    // 取消 and Esc close without writing anything.
    void cancelWritesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("取消") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelWritesNothing()
    {
        QFETCH(bool, escape);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        f.hotel.setting(1, {.note = QStringLiteral("x")});
        w_option window;
        window.onOpen();
        click(window, "cbx_1");
        click(window, "cbx_16");
        f.forgetEveryValue();

        if (escape)
            QTest::keyClick(child<QWidget>(window, "cbx_1"), Qt::Key_Escape);
        else
            click(window, "cb_3");
        driver::settle();

        QVERIFY(window.closeRequested() || window.isClosed());
        QVERIFY(!f.anyValueStored());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 备注 FROM 系统设置表 WHERE 编号 = 1")).toString(), QStringLiteral("x"));
        QVERIFY(f.frame.calls.isEmpty());
    }

    // The "..." button: a picture from the frame's folder is taken as it is; one from elsewhere
    // is copied in after the question, replacing a file or a link of its name (never writing
    // through the link); a name that is no plain picture name is refused.
    void choosingThePicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("from");    // "folder", "elsewhere", "cancel"
        QTest::addColumn<int>("answer");      // to the copy question: 1 yes, 2 no
        QTest::addColumn<QString>("before");  // in the folder under that name: "none", "file", "link"
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QStringList>("boxes");  // "title: text", QUESTION for the copy question
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("content");  // of the file of that name in the folder afterwards

        const QString refused = QStringLiteral("提示: “%1”不能作为背景图片：背景图片必须是JPG、BMP、JPEG或GIF文件，"
                                               "文件名中不能含有\\ / : * ? \" < > |或..");
        QTest::newRow("cancelled") << "新.jpg" << "cancel" << 1 << "none" << true << QStringList{} << "系统.jpg"
                                   << QByteArray("(none)");
        QTest::newRow("in the folder") << "海景.jpg" << "folder" << 1 << "none" << true << QStringList{} << "海景.jpg"
                                       << QByteArray("new");
        QTest::newRow("copied") << "新.jpg" << "elsewhere" << 1 << "none" << true << QStringList{"QUESTION"}
                                << "新.jpg" << QByteArray("new");
        QTest::newRow("upper-case extension") << "SEA.GIF" << "elsewhere" << 1 << "none" << true
                                              << QStringList{"QUESTION"} << "SEA.GIF" << QByteArray("new");
        QTest::newRow("copy declined") << "新.jpg" << "elsewhere" << 2 << "none" << true << QStringList{"QUESTION"}
                                       << "系统.jpg" << QByteArray("(none)");
        QTest::newRow("replaces a picture") << "新.jpg" << "elsewhere" << 1 << "file" << true
                                            << QStringList{"QUESTION"} << "新.jpg" << QByteArray("new");
        QTest::newRow("replaces a link") << "新.jpg" << "elsewhere" << 1 << "link" << true << QStringList{"QUESTION"}
                                         << "新.jpg" << QByteArray("new");
        QTest::newRow("no folder") << "新.jpg" << "elsewhere" << 1 << "none" << false
                                   << QStringList{"QUESTION", "错误: 对不起，图片无法复制，复制失败！请手动复制文件！"}
                                   << "系统.jpg" << QByteArray("(none)");
        QTest::newRow("not a picture") << "notes.txt" << "elsewhere" << 1 << "none" << true
                                       << QStringList{refused.arg("notes.txt")} << "系统.jpg" << QByteArray("(none)");
        QTest::newRow("no name before the extension")
            << ".jpg" << "elsewhere" << 1 << "none" << true << QStringList{refused.arg(".jpg")} << "系统.jpg"
            << QByteArray("(none)");
        QTest::newRow("two dots") << "a..jpg" << "elsewhere" << 1 << "none" << true
                                  << QStringList{refused.arg("a..jpg")} << "系统.jpg" << QByteArray("(none)");
        QTest::newRow("backslash") << "a\\b.jpg" << "elsewhere" << 1 << "none" << true
                                   << QStringList{refused.arg("a\\b.jpg")} << "系统.jpg" << QByteArray("(none)");
    }
    void choosingThePicture()
    {
        QFETCH(QString, name);
        QFETCH(QString, from);
        QFETCH(int, answer);
        QFETCH(QString, before);
        QFETCH(bool, folderExists);
        QFETCH(QStringList, boxes);
        QFETCH(QString, shown);
        QFETCH(QByteArray, content);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store({"bgshow=1"});
        const QString folder = background_pictures::folder();
        if (folderExists)
            QVERIFY(QDir().mkpath(folder));
        const QString target = QDir(folder).filePath(name);
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral("victim.jpg"));
        writeFile(victim, "victim");
        if (before == QLatin1String("file"))
            writeFile(target, "old");
        if (before == QLatin1String("link"))
            QVERIFY(QFile::link(victim, target));
        const QString chosen = from == QLatin1String("folder") ? target : outside.filePath(QStringLiteral("in/") + name);
        if (from != QLatin1String("cancel"))
            writeFile(chosen, "new");
        ScriptedFiles files;
        files.answer(from == QLatin1String("cancel") ? QString() : chosen);
        w_option window;
        window.onOpen();
        f.recorder.answer(answer);

        click(window, "cb_4");

        QStringList told;
        for (const msg::Box &box : f.recorder.boxes())
            told << (box.text == copyQuestion() && box.title == QStringLiteral("提示") && box.icon == msg::Icon::Question
                             && box.buttons == msg::Buttons::YesNo
                         ? QStringLiteral("QUESTION")
                         : box.title + QStringLiteral(": ") + box.text);
        QCOMPARE(told, boxes);
        QCOMPARE(child<QLineEdit>(window, "sle_2")->text(), shown);
        QCOMPARE(contentOf(target), content);
        if (before == QLatin1String("link") && content == "new")
            QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(contentOf(victim), QByteArray("victim"));
        QCOMPARE(files.titles(),
                 QStringList{QStringLiteral("选择背景图片（") + QDir::toNativeSeparators(folder + "/") + QStringLiteral("）")});
        QCOMPARE(files.filters(),
                 QStringList{"JPG Files (*.JPG);;BMP Files (*.BMP);;JPEG Files (*.JPEG);;GIF Files (*.GIF)"});
        // The name reaches the settings only with 确定.
        QCOMPARE(behaviour::stored(QStringLiteral("mainbg")), std::optional<QString>(QStringLiteral("系统.jpg")));
    }

    // "开机运行" writes the autostart entry (again on a second click), "开机不运行" removes it and
    // fails when there is none; each says so under its own title.
    void startWithWindows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.store();
        QTemporaryDir config;
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const auto restore = qScopeGuard([&] {
            if (previous.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", previous);
        });
        const QString entry = config.filePath(QStringLiteral("autostart/Moskel.desktop"));
        QCOMPARE(autostart::entryPath(), entry);
        w_option window;
        window.onOpen();
        const auto lastBox = [&] { return f.recorder.last().title + QStringLiteral(": ") + f.recorder.last().text; };

        click(window, "cb_11");
        QCOMPARE(lastBox(), QStringLiteral("开机就运行系统？: 成功，开机就会运行系统了！"));
        const QByteArray written = contentOf(entry);
        QVERIFY(written.contains("\nExec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\"\n"));
        QVERIFY(written.startsWith("[Desktop Entry]\n"));
        click(window, "cb_11");
        QCOMPARE(lastBox(), QStringLiteral("开机就运行系统？: 成功，开机就会运行系统了！"));

        click(window, "cb_12");
        QCOMPARE(lastBox(), QStringLiteral("开机不再运行？: 成功，开机再不会运行了！"));
        QVERIFY(!QFileInfo::exists(entry));
        click(window, "cb_12");
        QCOMPARE(lastBox(), QStringLiteral("开机不再运行？: 失败，真是失败中的失败！"));

        // An autostart folder that cannot be made.
        QVERIFY(QDir(config.filePath(QStringLiteral("autostart"))).removeRecursively());
        writeFile(config.filePath(QStringLiteral("autostart")), "a file");
        click(window, "cb_11");
        QCOMPARE(lastBox(), QStringLiteral("开机就运行系统？: 失败，真是失败中的失败！"));
        QCOMPARE(f.recorder.count(), 5);
    }

    // The entry's Exec quotes the program's path as desktop entries ask.
    void autostartEntryQuotesThePath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/hotel/moskel" << "Exec=\"/opt/hotel/moskel\"";
        QTest::newRow("blanks") << "/opt/my hotel/酒店" << "Exec=\"/opt/my hotel/酒店\"";
        // Quote, dollar, backtick and backslash take a backslash, which the entry's strings double; '%' doubles.
        QTest::newRow("reserved") << "/o/a\"b$c`d\\e%f" << "Exec=\"/o/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f\"";
    }
    void autostartEntryQuotesThePath()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QVERIFY(autostart::desktopEntry(program).split(QLatin1Char('\n')).contains(exec));
    }
};

QTEST_MAIN(OptionWindowTest)
#include "tst_option_window.moc"
