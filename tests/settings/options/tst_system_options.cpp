/*
 * Stores a chosen state of one PC's settings and of two table rows, runs the load and save of the
 * first options page on it, and compares what was shown, told, stored and done to the running
 * program. The load gives two parts: the tab with the controls as shown, and the loaded variables
 * with what was read. A test edits a copy of the tab and hands both to the save, which finds
 * changes by comparing them. Settings go through behaviour, rows 1 and 6 of 系统设置表 through the
 * database, and messages through a callback that the fixture collects.
 */
#include "hotel/behaviour.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "recording_frame.h"
#include "settings/options/system_options_data.h"
#include "test_database.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>
#include <functional>

using system_options::Loaded;
using system_options::Tab;
using Change = std::function<void(Tab &)>;
Q_DECLARE_METATYPE(Change)

// The first page of the options window without its window: what the load shows and tells,
// what the save writes, applies and tells.
namespace {

// The time at which the fake PC clock stands. Its date is what the save puts in front of the
// housekeeping time: 07:30 becomes 2009-06-20 07:30:00.
const QString kToday = QStringLiteral("2009-06-20 10:15:00");

// The messages of a load that finds no value at all, in order.
const QStringList kEveryValueMissing{
    "最小化到任务栏未设置!", "退房后自动转结账未设置！", "登记后自动转订房未设置！", "退出系统时提示未设置！",
    "系统总显示在最顶端未设置！", "系统启动确认时间未设置！", "主窗口显示背景图未设置！", "退房时间未设置！",
    "延时退房时间未设置！", "开房时间是否设置读取出错！", "打扫房转空房时间设置读取出错！", "登记时处理未设置！",
    "登记时处理未设置！", "钟点房设置读取出错！", "小票打印宽度设置读取出错！"};

// What a save writes every time, with a page that keeps every rule off.
const QStringList kAlwaysWritten{"ifstarttime=0", "ifzkf=0", "dj=0", "vip=0", "ifzdf=0", "xpkd=58"};

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Every control and variable of the page by name, to compare a few of them.
QMap<QString, QString> described(const Tab &t, const Loaded &l)
{
    // Keys without a prefix are controls of the tab, keys starting with "var " are variables of
    // the load. Names such as mintoicon and quitask occur on both sides, and the sides can differ:
    // for a missing leavetime the control has 12:00 while var time1 is empty.
    return {{"mintoicon", flag(t.mintoicon)}, {"leavetopay", flag(t.leavetopay)}, {"ftt", flag(t.ftt)},
            {"regtostay", flag(t.regtostay)}, {"quitask", flag(t.quitask)},      {"aontop", flag(t.aontop)},
            {"settime", flag(t.settime)},     {"bgshow", flag(t.bgshow)},        {"mainbg", t.mainbg},
            {"leavetime", t.leavetime},       {"moreleavetime", t.moreleavetime}, {"ifstarttime", flag(t.ifstarttime)},
            {"starttime", t.starttime},       {"ifzkf", flag(t.ifzkf)},          {"zkftime", t.zkftime},
            {"dj", flag(t.dj)},               {"vip", flag(t.vip)},              {"ifzdf", flag(t.ifzdf)},
            {"zdfy", t.zdfy},                 {"zdfxs", t.zdfxs},                {"rb_58", flag(t.receipt58)},
            {"jzdzf", flag(t.jzdzf)},         {"em_6", t.housekeepingTime},      {"cbx_16", flag(t.confirmCheckOut)},
            {"var mintoicon", flag(l.mintoicon)}, {"var ltpflag", flag(l.ltpflag)}, {"var fttflag", flag(l.fttflag)},
            {"var rtsflag", flag(l.rtsflag)},     {"var quitask", flag(l.quitask)}, {"var aontop", flag(l.aontop)},
            {"var settime", flag(l.settime)},     {"var showbg", flag(l.showbg)},   {"var jzdzfflag", flag(l.jzdzfflag)},
            {"var sletext", l.sletext},           {"var time1", l.time1},           {"var time2", l.time2}};
}

void forget(const QString &name)
{
    // A failing check here marks the test as failed but returns from this helper alone; the caller
    // runs on. The same holds for the checks in apply and in the fixture's helpers.
    QCOMPARE(registry::remove(kSettingsRoot + kSettingsSection, name), 1);
}

// "name=value" stores a value, "-name" removes it.
void apply(const QStringList &changes)
{
    // "xpkd=" stores an empty text, while "-xpkd" removes the value; the load treats the two
    // differently. Text after the first = is kept whole.
    for (const QString &change : changes) {
        if (change.startsWith(QLatin1Char('-')))
            forget(change.mid(1));
        else
            QVERIFY(behaviour::write(change.section(QLatin1Char('='), 0, 0), change.section(QLatin1Char('='), 1)));
    }
}

// The values of the page that are stored now, as "name=value", in the page's order.
QStringList storedValues()
{
    // A stored empty text gives an entry "name=", a missing value gives none, so a comparison sees
    // the difference.
    QStringList stored;
    for (const behaviour::Value &value : behaviour::values()) {
        const QString name = QString::fromUtf8(value.name);
        if (const auto text = behaviour::stored(name))
            stored << name + QLatin1Char('=') + *text;
    }
    return stored;
}

// `base` with the entries of `changes` put in place of those of the same name.
QStringList merged(QStringList base, const QStringList &changes)
{
    for (const QString &change : changes) {
        // The = belongs to the search text, so a name that merely begins like another does not
        // match. With ifzdf=0 in the base and ifzdf=1 in the changes, the old entry goes and the
        // new one is added.
        const QString name = change.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        base.erase(std::remove_if(base.begin(), base.end(), [&](const QString &e) { return e.startsWith(name); }),
                   base.end());
        base << change;
    }
    // Sorted into the order of behaviour::values(), the same that storedValues() follows, since
    // lists compare element by element. An entry whose name is not among those values does not get
    // through.
    QStringList ordered;
    for (const behaviour::Value &value : behaviour::values()) {
        for (const QString &entry : std::as_const(base)) {
            if (entry.startsWith(QString::fromUtf8(value.name) + QLatin1Char('=')))
                ordered << entry;
        }
    }
    return ordered;
}

// Member order matters: hotel is built from database. The lambda in tell refers to told of this
// same object, so a fixture has to stay where it was built.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    FakePcClock pc{at(kToday)};
    RecordingFrame frame;
    QStringList told;
    system_options::Tell tell = [this](const QString &text) { told << text; };

    Fixture() { resetGlobals(); }

    // Every value of the page stored as the page shows it when missing: a PC whose options
    // were saved once, every rule off.
    void storeEveryValue()
    {
        // optionsShows is the text the page shows for a missing value, so a load after this tells
        // nothing, and a save finds no change unless the test makes one.
        for (const behaviour::Value &value : behaviour::values())
            QVERIFY(behaviour::write(QString::fromUtf8(value.name), QString::fromUtf8(value.optionsShows)));
    }
    void storeFirstRun()
    {
        for (const auto &[name, text] : behaviour::firstRunValues())
            QVERIFY(behaviour::write(name, text));
    }
    // The settings lie in user.ini, so deleting the file empties them. Called between load and
    // save, it makes any value found afterwards one that the save wrote.
    void forgetEveryValue() { QFile::remove(QDir(settings.settingsFolder()).filePath(QStringLiteral("user.ini"))); }
    // The settings can be read no more, nor written.
    void breakSettings()
    {
        // A plain file stands where the storage path needs a folder, so nothing can be created or
        // opened below it. This works whatever rights the user has, unlike a folder made
        // read-only.
        const QString blocker = QDir(settings.settingsFolder()).filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        registry::setStorageFolder(blocker + QStringLiteral("/inside"));
    }
    QVariant cell(const QString &sql) const { return database.scalar(sql); }
};

} // namespace

class SystemOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void load_data()
    {
        QTest::addColumn<QString>("base");  // none, first run, all
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("shows");
        // An entry "name=value" must be stored so after the load; "-name" or a bare name must
        // still be missing, which shows that the load did not write the default it displayed.
        QTest::addColumn<QStringList>("storedAfter");

        // With the background off a missing picture is not told, but its default is written to the
        // settings. ftt and jzdzf are missing as well and go without a message, and starttime
        // stays empty because the early check-in it belongs to reads as off.
        QTest::newRow("nothing stored")
            << "none" << QStringList{} << kEveryValueMissing
            << QStringList{"bgshow=0", "mainbg=系统.jpg", "leavetime=12:00", "moreleavetime=18:00", "ifstarttime=0",
                           "starttime=", "zkftime=30", "rb_58=1", "ftt=0", "jzdzf=0", "var sletext=系统.jpg",
                           "var time1=", "var time2="}
            << QStringList{"mainbg=系统.jpg"};
        // The first run leaves ftt, vip and jzdzf unstored, but a single message comes: ftt and
        // jzdzf read as off without one. None of the three is written by the load.
        QTest::newRow("first run only")
            << "first run" << QStringList{} << QStringList{"登记时处理未设置！"}
            << QStringList{"mintoicon=0", "leavetopay=1", "ftt=0", "regtostay=1", "quitask=1", "aontop=0", "settime=1",
                           "bgshow=1", "mainbg=系统.jpg", "ifstarttime=0", "starttime=", "ifzdf=0", "zdfy=", "rb_58=1",
                           "jzdzf=0", "var ltpflag=1", "var fttflag=0", "var time1=12:00"}
            << QStringList{"ftt", "vip", "jzdzf"};
        QTest::newRow("picture missing while shown")
            << "all" << QStringList{"bgshow=1", "-mainbg"} << QStringList{"背景图选择读取出错！"}
            << QStringList{"bgshow=1", "mainbg=系统.jpg", "var showbg=1", "var sletext=系统.jpg"}
            << QStringList{"mainbg=系统.jpg"};
        // A picture name this short counts as no name: the default is shown and stored in its
        // place, here without a message, as a value was found.
        QTest::newRow("picture name of 3 bytes")
            << "all" << QStringList{"mainbg=a.j"} << QStringList{} << QStringList{"mainbg=系统.jpg"}
            << QStringList{"mainbg=系统.jpg"};
        // Three characters like a.j, but 长 is two bytes in GBK, which gives the 4 bytes of the
        // row's name. The limit goes by bytes, so this name is kept.
        QTest::newRow("picture name of 4 bytes")
            << "all" << QStringList{"mainbg=长.j"} << QStringList{} << QStringList{"mainbg=长.j", "var sletext=长.j"}
            << QStringList{"mainbg=长.j"};
        // The control falls back to 12:00 but var time1 stays empty, so the tab and the loaded
        // variables disagree from the start.
        QTest::newRow("check-out time missing")
            << "all" << QStringList{"-leavetime", "moreleavetime=19:00"} << QStringList{"退房时间未设置！"}
            << QStringList{"leavetime=12:00", "moreleavetime=19:00", "var time1=", "var time2=19:00"}
            << QStringList{"-leavetime"};
        // Just the exact text 1 switches on. A blank in front, a word or an empty text reads as
        // off, and since the values exist nothing is told.
        QTest::newRow("switches other than 1")
            << "all" << QStringList{"quitask= 1", "aontop=yes", "settime=", "ftt=1"} << QStringList{}
            << QStringList{"quitask=0", "aontop=0", "settime=0", "ftt=1", "var quitask=0", "var fttflag=1"}
            << QStringList{};
        QTest::newRow("wide receipt") << "all" << QStringList{"xpkd=78"} << QStringList{} << QStringList{"rb_58=0"}
                                      << QStringList{};
        QTest::newRow("other receipt width") << "all" << QStringList{"xpkd=60"} << QStringList{}
                                             << QStringList{"rb_58=0"} << QStringList{};
        QTest::newRow("empty receipt width") << "all" << QStringList{"xpkd="} << QStringList{}
                                             << QStringList{"rb_58=0"} << QStringList{};
        // A missing width is told and leaves the 58 choice on, unlike the empty text above, which
        // counts as a stored width other than 58 and clears it.
        QTest::newRow("receipt width missing") << "all" << QStringList{"-xpkd"}
                                               << QStringList{"小票打印宽度设置读取出错！"} << QStringList{"rb_58=1"}
                                               << QStringList{};
        QTest::newRow("early check-in on")
            << "all" << QStringList{"ifstarttime=1", "starttime=03:30"} << QStringList{}
            << QStringList{"ifstarttime=1", "starttime=03:30"} << QStringList{};
        // The time is looked for because the switch is on. Its default 04:00 is shown but not
        // stored, which "-starttime" checks.
        QTest::newRow("early check-in on, time missing")
            << "all" << QStringList{"ifstarttime=1", "-starttime"} << QStringList{"开房时间原设置读取出错！"}
            << QStringList{"ifstarttime=1", "starttime=04:00"} << QStringList{"-starttime"};
        QTest::newRow("early check-in off, time not read")
            << "all" << QStringList{"ifstarttime=0", "starttime=03:30"} << QStringList{}
            << QStringList{"ifstarttime=0", "starttime="} << QStringList{};
        QTest::newRow("clean to vacant on, minutes missing")
            << "all" << QStringList{"ifzkf=1", "-zkftime"} << QStringList{"打扫房转空房时间原设置读取出错！"}
            << QStringList{"ifzkf=1", "zkftime=30"} << QStringList{};
        // The stored 45 is ignored while the switch is off, but the control keeps 30 rather than
        // going empty as starttime does.
        QTest::newRow("clean to vacant off keeps the built minutes")
            << "all" << QStringList{"ifzkf=0", "zkftime=45"} << QStringList{} << QStringList{"ifzkf=0", "zkftime=30"}
            << QStringList{};
        QTest::newRow("hourly fee on, amounts missing")
            << "all" << QStringList{"ifzdf=1", "-zdfy", "-zdfxs"}
            << QStringList{"钟点房设置读取出错！", "钟点房设置读取出错！"}
            << QStringList{"ifzdf=1", "zdfy=50", "zdfxs=3"} << QStringList{};
    }
    void load()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, storedAfter);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (base == QLatin1String("first run"))
            f.storeFirstRun();
        else if (base == QLatin1String("all"))
            f.storeEveryValue();
        apply(changes);

        const system_options::LoadResult result = system_options::load(f.database.sqlca(), f.tell);

        QCOMPARE(f.told, messages);
        const QMap<QString, QString> shown = described(result.tab, result.loaded);
        for (const QString &entry : shows) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            // shown.value() gives an empty text for an unknown name, so a misspelt key in an entry
            // such as "starttime=" would pass the comparison below without this check.
            QVERIFY2(shown.contains(name), qPrintable(name));
            QCOMPARE(name + QLatin1Char('=') + shown.value(name), entry);
        }
        for (const QString &entry : storedAfter) {
            if (entry.startsWith(QLatin1Char('-')) || !entry.contains(QLatin1Char('='))) {
                const QString name = entry.startsWith(QLatin1Char('-')) ? entry.mid(1) : entry;
                QVERIFY2(!behaviour::stored(name), qPrintable(name + QStringLiteral(" was written")));
            } else {
                // The text "(missing)" keeps a value that is not stored from comparing equal to an
                // expected empty one.
                QCOMPARE(behaviour::stored(entry.section(QLatin1Char('='), 0, 0)).value_or(QStringLiteral("(missing)")),
                         entry.section(QLatin1Char('='), 1));
            }
        }
        QVERIFY(f.frame.calls.isEmpty());
    }

    // em_6 shows row 6's time of day (empty for none, 00:00 without the row); cbx_16 is ticked
    // only for a 备注 of exactly "1".
    void loadShowsTheTableRows_data()
    {
        // The text "none" asks for the row to be removed, because a null QVariant already means a
        // row whose cell is null. The two differ on the page: a null time shows as empty, a
        // missing row 6 as 00:00.
        QTest::addColumn<QVariant>("row6");  // "none": no row 6
        QTest::addColumn<QVariant>("row1");  // "none": no row 1
        QTest::addColumn<QString>("em_6");
        QTest::addColumn<bool>("cbx_16");
        QTest::newRow("time and switch") << QVariant(at(QStringLiteral("1900-01-01 07:30:00"))) << QVariant("1")
                                         << "07:30" << true;
        QTest::newRow("no time, blank before 1") << QVariant() << QVariant(" 1") << "" << false;
        QTest::newRow("1 and a blank") << QVariant(at(kToday)) << QVariant("1 ") << "10:15" << false;
        QTest::newRow("null switch") << QVariant(at(kToday)) << QVariant() << "10:15" << false;
        QTest::newRow("no rows") << QVariant("none") << QVariant("none") << "00:00" << false;
    }
    void loadShowsTheTableRows()
    {
        QFETCH(QVariant, row6);
        QFETCH(QVariant, row1);
        QFETCH(QString, em_6);
        QFETCH(bool, cbx_16);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.storeEveryValue();
        if (row6 == QVariant("none"))
            f.hotel.withoutSetting(6);
        else
            f.hotel.setting(6, {.time = row6});
        if (row1 == QVariant("none"))
            f.hotel.withoutSetting(1);
        else
            f.hotel.setting(1, {.note = row1});
        QVERIFY(f.hotel.ok());

        const auto result = system_options::load(f.database.sqlca(), f.tell);
        QCOMPARE(result.tab.housekeepingTime, em_6);
        QCOMPARE(result.tab.confirmCheckOut, cbx_16);
        QVERIFY(f.told.isEmpty());
    }

    // What a save writes of the settings, what it changes on the running program at once: from
    // a PC whose options were saved once (changed by `stored` before the load), with the page
    // changed by `change`.
    void saveWritesWhatChanged_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("written");  // besides kAlwaysWritten
        QTest::addColumn<QStringList>("frame");
        // 7 is neither of the values expected from a changed switch, 0 and 1, so it shows that
        // g_print was left alone.
        QTest::addColumn<int>("g_print");  // 7: left as it was

        QTest::newRow("nothing changed") << QStringList{} << Change([](Tab &) {}) << QStringList{} << QStringList{} << 7;
        QTest::newRow("itemised bill ticked")
            << QStringList{} << Change([](Tab &t) { t.jzdzf = true; }) << QStringList{"jzdzf=1"} << QStringList{} << 1;
        QTest::newRow("itemised bill cleared")
            << QStringList{"jzdzf=1"} << Change([](Tab &t) { t.jzdzf = false; }) << QStringList{"jzdzf=0"}
            << QStringList{} << 0;
        QTest::newRow("on top ticked") << QStringList{} << Change([](Tab &t) { t.aontop = true; })
                                       << QStringList{"aontop=1"} << QStringList{"on top 1"} << 7;
        QTest::newRow("on top cleared") << QStringList{"aontop=1"} << Change([](Tab &t) { t.aontop = false; })
                                        << QStringList{"aontop=0"} << QStringList{"on top 0"} << 7;
        // The picture is stored just while the background is shown, so the new name chosen here is
        // dropped.
        QTest::newRow("background cleared, new picture not stored")
            << QStringList{"bgshow=1"} << Change([](Tab &t) {
                   t.bgshow = false;
                   t.mainbg = QStringLiteral("新.jpg");
               })
            << QStringList{"bgshow=0"} << QStringList{"background shown 0"} << 7;
        // bgshow was on already and is not written again; the frame gets the new picture and no
        // call about showing it.
        QTest::newRow("new picture shown")
            << QStringList{"bgshow=1"} << Change([](Tab &t) { t.mainbg = QStringLiteral("新.jpg"); })
            << QStringList{"mainbg=新.jpg"} << QStringList{"picture 新.jpg"} << 7;
        QTest::newRow("background ticked, same picture")
            << QStringList{} << Change([](Tab &t) { t.bgshow = true; }) << QStringList{"bgshow=1"}
            << QStringList{"background shown 1"} << 7;
        QTest::newRow("room board and clock check ticked")
            << QStringList{} << Change([](Tab &t) {
                   t.ftt = true;
                   t.settime = true;
               })
            << QStringList{"ftt=1", "settime=1"} << QStringList{} << 7;
        QTest::newRow("four switches cleared")
            << QStringList{"quitask=1", "leavetopay=1", "regtostay=1", "mintoicon=1"} << Change([](Tab &t) {
                   t.quitask = t.leavetopay = t.regtostay = t.mintoicon = false;
               })
            << QStringList{"quitask=0", "leavetopay=0", "regtostay=0", "mintoicon=0"} << QStringList{} << 7;
        // Nothing is edited. The control's default 12:00 differs from the empty value remembered
        // by the load, and that alone has it written.
        QTest::newRow("check-out time missing at the load")
            << QStringList{"-leavetime"} << Change([](Tab &) {}) << QStringList{"leavetime=12:00"} << QStringList{}
            << 7;
        QTest::newRow("check-out times changed")
            << QStringList{} << Change([](Tab &t) {
                   t.leavetime = QStringLiteral("13:00");
                   t.moreleavetime = QStringLiteral("19:30");
               })
            << QStringList{"leavetime=13:00", "moreleavetime=19:30"} << QStringList{} << 7;
        QTest::newRow("early check-in ticked")
            << QStringList{} << Change([](Tab &t) {
                   t.ifstarttime = true;
                   t.starttime = QStringLiteral("03:30");
               })
            << QStringList{"ifstarttime=1", "starttime=03:30"} << QStringList{} << 7;
        // The written list is empty because ifstarttime=0 is already in kAlwaysWritten. With the
        // switch off starttime is not written, so a time stored earlier stays as it was.
        QTest::newRow("early check-in cleared keeps its time")
            << QStringList{"ifstarttime=1", "starttime=03:30"} << Change([](Tab &t) { t.ifstarttime = false; })
            << QStringList{} << QStringList{} << 7;
        QTest::newRow("clean to vacant ticked")
            << QStringList{} << Change([](Tab &t) {
                   t.ifzkf = true;
                   t.zkftime = QStringLiteral("45");
               })
            << QStringList{"ifzkf=1", "zkftime=45"} << QStringList{} << 7;
        // Unchanged, yet all three are written: this group does not go by changes. ifzdf=1 takes
        // the place of the ifzdf=0 in kAlwaysWritten.
        QTest::newRow("hourly fee kept")
            << QStringList{"ifzdf=1", "zdfy=60", "zdfxs=2"} << Change([](Tab &) {})
            << QStringList{"ifzdf=1", "zdfy=60", "zdfxs=2"} << QStringList{} << 7;
        QTest::newRow("registration choices and wide receipt")
            << QStringList{} << Change([](Tab &t) {
                   t.dj = t.vip = true;
                   t.receipt58 = false;
               })
            << QStringList{"dj=1", "vip=1", "xpkd=78"} << QStringList{} << 7;
    }
    void saveWritesWhatChanged()
    {
        QFETCH(QStringList, stored);
        QFETCH(Change, change);
        QFETCH(QStringList, written);
        QFETCH(QStringList, frame);
        QFETCH(int, g_print);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.storeEveryValue();
        apply(stored);
        const auto loaded = system_options::load(f.database.sqlca(), f.tell);
        f.told.clear();
        tavrinel().g_print = 7;
        Tab tab = loaded.tab;
        change(tab);
        // The settings are emptied after the load, so storedValues() lists exactly what the save
        // wrote, unchanged values left out. The save has what it needs in tab and loaded.
        f.forgetEveryValue();

        system_options::save(tab, loaded.loaded, f.database.sqlca(), f.tell);

        QCOMPARE(storedValues(), merged(kAlwaysWritten, written));
        QCOMPARE(f.frame.calls, frame);
        QCOMPARE(tavrinel().g_print, g_print);
        QCOMPARE(f.told, QStringList());
    }

    // With the settings unwritable every changed value tells its failure in order, and g_print
    // and the frame change all the same; the picture stays as the frame had it.
    void failedWritesAreToldAndTheSaveGoesOn()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.storeEveryValue();
        const auto loaded = system_options::load(f.database.sqlca(), f.tell);
        Tab tab = loaded.tab;
        // All twelve switches start off here, so setting them makes each a change. The early
        // check-in, clean to vacant and the hourly fee also bring their times and amounts into the
        // save.
        tab.jzdzf = tab.ftt = tab.settime = tab.aontop = tab.quitask = tab.leavetopay = tab.regtostay = tab.mintoicon
            = tab.bgshow = tab.ifstarttime = tab.ifzkf = tab.ifzdf = true;
        tab.mainbg = QStringLiteral("新.jpg");
        tab.leavetime = QStringLiteral("13:00");
        tab.moreleavetime = QStringLiteral("19:00");
        tab.confirmCheckOut = true;
        // Broken after the load, which had to read good values, and before the save, whose writes
        // then fail.
        f.breakSettings();

        system_options::save(tab, loaded.loaded, f.database.sqlca(), f.tell);

        // Repeated texts belong to separate values: two for the early check-in, two for clean to
        // vacant, two for dj and vip, three for the hourly fee. dj, vip and the receipt width
        // appear although unchanged, being written each time. The itemised bill switch has no line
        // here; its change shows in g_print.
        const QStringList expected{"进入系统直接显示房台图设置出错", "系统启动确认时间设置出错", "系统显示在最顶端设置出错",
                                   "退出系统时提示设置出错", "退房后自动转结账设置出错", "登记后自动转订房设置出错",
                                   "最小化到任务栏设置出错", "主窗口显示背景图设置出错", "背景图片设置错误！",
                                   "退房时间设置出错", "延时退房时间设置出错", "开房时间设置出错", "开房时间设置出错",
                                   "打扫房转空房时间设置出错", "打扫房转空房时间设置出错", "登记时处理设置出错",
                                   "登记时处理设置出错", "钟点房设置出错", "钟点房设置出错", "钟点房设置出错",
                                   "小票打印宽度设置出错"};
        QCOMPARE(f.told, expected);
        QCOMPARE(tavrinel().g_print, 1);
        QCOMPARE(f.frame.calls, (QStringList{"on top 1", "background shown 1"}));
        // The rows of the table are saved all the same.
        QCOMPARE(f.cell(QStringLiteral("SELECT 备注 FROM 系统设置表 WHERE 编号 = 1")).toString(), QStringLiteral("1"));
    }

    // Row 6 takes today's PC date at em_6's time (null for no time; a missing row stays
    // missing); row 1 备注 is updated, or the row added with only 编号 and 备注.
    void saveWritesTheTableRows_data()
    {
        QTest::addColumn<bool>("row1");
        QTest::addColumn<bool>("row6");
        QTest::addColumn<QString>("em_6");
        QTest::addColumn<bool>("cbx_16");
        QTest::addColumn<QVariant>("time");  // row 6 时间值 afterwards, "none" for no row
        // The 1900-01-01 that row 6 held before is replaced by the date of the PC clock; the time
        // comes from the control.
        QTest::newRow("both rows") << true << true << "07:30" << true << QVariant(at("2009-06-20 07:30:00"));
        QTest::newRow("switch off") << true << true << "23:05" << false << QVariant(at("2009-06-20 23:05:00"));
        QTest::newRow("no time") << true << true << "" << false << QVariant();
        QTest::newRow("row 1 missing") << false << true << "06:00" << true << QVariant(at("2009-06-20 06:00:00"));
        QTest::newRow("row 6 missing") << true << false << "07:30" << false << QVariant("none");
    }
    void saveWritesTheTableRows()
    {
        QFETCH(bool, row1);
        QFETCH(bool, row6);
        QFETCH(QString, em_6);
        QFETCH(bool, cbx_16);
        QFETCH(QVariant, time);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.storeEveryValue();
        // The text in 字串值200 is there to be left alone: an updated row 1 must keep it, an added
        // one must have nothing there.
        f.hotel.setting(1, {.note = QStringLiteral("0"), .text200 = QStringLiteral("岚舟酒店")});
        f.hotel.setting(6, {.time = at("1900-01-01 05:00:00")});
        if (!row1)
            f.hotel.withoutSetting(1);
        if (!row6)
            f.hotel.withoutSetting(6);
        QVERIFY(f.hotel.ok());
        const auto loaded = system_options::load(f.database.sqlca(), f.tell);
        Tab tab = loaded.tab;
        tab.housekeepingTime = em_6;
        tab.confirmCheckOut = cbx_16;

        system_options::save(tab, loaded.loaded, f.database.sqlca(), f.tell);

        QCOMPARE(f.told, QStringList());
        if (time == QVariant("none")) {
            QCOMPARE(f.cell(QStringLiteral("SELECT COUNT(*) FROM 系统设置表 WHERE 编号 = 6")).toInt(), 0);
        } else {
            const auto stored = f.database.sqlca().selectOne(QStringLiteral("SELECT 时间值 FROM 系统设置表 WHERE 编号 = 6"));
            QVERIFY(stored);
            // Null is compared first and apart, so an unexpected null or an unexpected time fails
            // here, before a value is read.
            QCOMPARE(stored->isNull(QStringLiteral("时间值")), time.isNull());
            if (!time.isNull())
                QCOMPARE(stored->dateTime(QStringLiteral("时间值")), time.toDateTime());
        }
        // A cleared switch is stored as the text 0, not as null.
        QCOMPARE(f.cell(QStringLiteral("SELECT 备注 FROM 系统设置表 WHERE 编号 = 1")).toString(), flag(cbx_16));
        // An added row 1 holds nothing but its number and the switch.
        QCOMPARE(f.cell(QStringLiteral("SELECT 字串值200 FROM 系统设置表 WHERE 编号 = 1")).toString(),
                 row1 ? QStringLiteral("岚舟酒店") : QString());
    }
};

QTEST_MAIN(SystemOptionsTest)
#include "tst_system_options.moc"
