/*
 * Checks how four stored toolbar values become the page's Tab and how an edited Tab is written
 * back. Each test builds a Fixture first, since it brings temporary settings and reset globals,
 * then stores "name=value" texts and calls load. The LoadResult carries both the Tab to show and
 * the loaded values, and save takes those loaded values as the baseline to compare with. The
 * results are judged by the texts found stored afterwards and by the messages collected in the
 * fixture.
 */
#include "hotel/behaviour.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "settings/options/toolbar_options_data.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

using toolbar_options::Tab;
using toolbar_options::TextPlace;
using Change = std::function<void(Tab &)>;
// Lets a callable travel through a QVariant in a test table. The macro has to stand outside every
// namespace and before addColumn<Change> is used.
Q_DECLARE_METATYPE(Change)

// The third page of the options window without its window: what the load shows and notes,
// and what the save writes.
namespace {

// The order counts: storedValues() follows it, and the expected lists are compared element by
// element.
const QStringList kNames{"showtoolbar", "typetoolbar", "tiptoolbar", "sizetoolbar"};
const QStringList kFirstRun{"showtoolbar=1", "typetoolbar=Bottom", "tiptoolbar=1", "sizetoolbar=0"};

// "name=value" stores a value; a name left out of `values` is missing.
void store(const QStringList &values)
{
    // Only the first '=' splits the text, so "showtoolbar= 1" stores " 1" with its blank.
    for (const QString &value : values)
        QVERIFY(behaviour::write(value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1)));
}

// The four values stored now, as "name=value", in load order.
QStringList storedValues()
{
    QStringList stored;
    for (const QString &name : kNames) {
        // A missing value adds nothing, so the size of the list also tells how many names are
        // stored.
        if (const auto text = behaviour::stored(name))
            stored << name + QLatin1Char('=') + *text;
    }
    return stored;
}

// The tab and what was noted, as "cbx_8=1 cbx_10=1 rb_1 rb_7 | 1 Bottom 1 24".
QString described(const toolbar_options::LoadResult &r)
{
    const QString place = r.tab.place == TextPlace::Bottom ? QStringLiteral("rb_1")
                          : r.tab.place == TextPlace::Right ? QStringLiteral("rb_2")
                                                            : QStringLiteral("rb_3");
    // Each arg() call fills the lowest marker left, so the calls must keep the order of the text.
    // The call with two strings fills %3 and %4 together.
    return QStringLiteral("cbx_8=%1 cbx_10=%2 %3 %4 | %5 %6 %7 %8")
        .arg(int(r.tab.show))
        .arg(int(r.tab.tips))
        .arg(place, r.tab.smallPictures ? QStringLiteral("rb_6") : QStringLiteral("rb_7"))
        .arg(int(r.loaded.showtoolbar))
        .arg(r.loaded.typetoolbar)
        .arg(int(r.loaded.tiptoolbar))
        .arg(r.loaded.sizetoolbar);
}

struct Fixture {
    TemporarySettings settings;
    QStringList told;
    // The lambda holds `this`, so a copied fixture would still add its messages to the first one's
    // list.
    toolbar_options::Tell tell = [this](const QString &text) { told << text; };

    Fixture() { resetGlobals(); }
    // Once the file is gone, whatever is found stored must come from the next save.
    void forgetEveryValue() { QFile::remove(QDir(settings.settingsFolder()).filePath(QStringLiteral("user.ini"))); }
    // The settings can be written no more.
    void breakSettings()
    {
        // A plain file takes the place of a folder: nothing can be created below "blocker", so
        // writing to "blocker/inside" has to fail.
        const QString blocker = QDir(settings.settingsFolder()).filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        registry::setStorageFolder(blocker + QStringLiteral("/inside"));
    }
};

} // namespace

class ToolbarOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void load_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("shows");

        QTest::newRow("first run") << kFirstRun << QStringList{} << "cbx_8=1 cbx_10=1 rb_1 rb_7 | 1 Bottom 1 24";
        // The messages come in load order. The missing type is noted as "0" while the page shows
        // Bottom, and the missing size is noted as 24.
        QTest::newRow("nothing stored")
            << QStringList{}
            << QStringList{"显示工具栏原设置读取出错！", "工具栏类型原设置读取出错！", "显示工具栏提示原设置读取出错！",
                           "工具栏尺寸原设置读取出错！"}
            << "cbx_8=0 cbx_10=0 rb_1 rb_7 | 0 0 0 24";
        QTest::newRow("right, small") << QStringList{"showtoolbar=1", "typetoolbar=Right", "tiptoolbar=0", "sizetoolbar=1"}
                                      << QStringList{} << "cbx_8=1 cbx_10=0 rb_2 rb_6 | 1 Right 0 16";
        QTest::newRow("none") << QStringList{"showtoolbar=0", "typetoolbar=None", "tiptoolbar=1", "sizetoolbar=0"}
                              << QStringList{} << "cbx_8=0 cbx_10=1 rb_3 rb_7 | 0 None 1 24";
        // Only the exact text "1" counts as on, so " 1", "yes" and a size of "16" do not. "right"
        // is shown as Bottom but noted unchanged.
        QTest::newRow("lower case right, odd texts")
            << QStringList{"showtoolbar= 1", "typetoolbar=right", "tiptoolbar=yes", "sizetoolbar=16"} << QStringList{}
            << "cbx_8=0 cbx_10=0 rb_1 rb_7 | 0 right 0 24";
        QTest::newRow("size missing") << QStringList{"showtoolbar=1", "typetoolbar=Bottom", "tiptoolbar=1"}
                                      << QStringList{"工具栏尺寸原设置读取出错！"}
                                      << "cbx_8=1 cbx_10=1 rb_1 rb_7 | 1 Bottom 1 24";
    }
    void load()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, messages);
        QFETCH(QString, shows);
        Fixture f;
        store(stored);

        const toolbar_options::LoadResult result = toolbar_options::load(f.tell);

        QCOMPARE(f.told, messages);
        QCOMPARE(described(result), shows);
        // The load must not fill gaps: a value missing before is still missing.
        QCOMPARE(storedValues().size(), stored.size());
    }

    // Only what differs from the load is written; the variables stay as loaded.
    void save_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("written");

        QTest::newRow("first run, unchanged") << kFirstRun << Change([](Tab &) {}) << QStringList{};
        // The default choices differ from the first run in the picture size alone, so one value is
        // written.
        QTest::newRow("first run, default choices")
            << kFirstRun << Change([](Tab &t) { t = toolbar_options::defaultChoices(); })
            << QStringList{"sizetoolbar=1"};
        QTest::newRow("small to large") << QStringList{"showtoolbar=1", "typetoolbar=Bottom", "tiptoolbar=1", "sizetoolbar=1"}
                                        << Change([](Tab &t) { t.smallPictures = false; })
                                        << QStringList{"sizetoolbar=0"};
        // The page shows Bottom while "right" was loaded, so even an untouched page writes the
        // type.
        QTest::newRow("lower case right becomes Bottom")
            << QStringList{"showtoolbar=1", "typetoolbar=right", "tiptoolbar=1", "sizetoolbar=0"} << Change([](Tab &) {})
            << QStringList{"typetoolbar=Bottom"};
        QTest::newRow("None kept") << QStringList{"showtoolbar=1", "typetoolbar=None", "tiptoolbar=1", "sizetoolbar=0"}
                                   << Change([](Tab &) {}) << QStringList{};
        QTest::newRow("None moved to Bottom")
            << QStringList{"showtoolbar=1", "typetoolbar=None", "tiptoolbar=1", "sizetoolbar=0"}
            << Change([](Tab &t) { t.place = TextPlace::Bottom; }) << QStringList{"typetoolbar=Bottom"};
        // Missing ticks load as 0, which equals an unticked box, so they stay missing.
        QTest::newRow("missing values left unticked")
            << QStringList{"typetoolbar=Bottom", "sizetoolbar=0"} << Change([](Tab &) {}) << QStringList{};
        QTest::newRow("missing values ticked")
            << QStringList{"typetoolbar=Bottom", "sizetoolbar=0"} << Change([](Tab &t) { t.show = t.tips = true; })
            << QStringList{"showtoolbar=1", "tiptoolbar=1"};
        QTest::newRow("unreadable type") << QStringList{"showtoolbar=1", "tiptoolbar=1", "sizetoolbar=0"}
                                         << Change([](Tab &) {}) << QStringList{"typetoolbar=Bottom"};
    }
    void save()
    {
        QFETCH(QStringList, stored);
        QFETCH(Change, change);
        QFETCH(QStringList, written);
        Fixture f;
        store(stored);
        const toolbar_options::LoadResult loaded = toolbar_options::load(f.tell);
        // Rows with missing values are told about by the load; those messages must not count
        // against the save.
        f.told.clear();
        Tab tab = loaded.tab;
        change(tab);
        // Emptied after the load, so the list compared below holds just what the save wrote.
        f.forgetEveryValue();

        toolbar_options::save(tab, loaded.loaded, f.tell);

        QCOMPARE(storedValues(), written);
        QCOMPARE(f.told, QStringList());
        // A second save compares with the load again and writes the same.
        f.forgetEveryValue();
        toolbar_options::save(tab, loaded.loaded, f.tell);
        QCOMPARE(storedValues(), written);
    }

    // Each failed write is told, in order, and the save goes on.
    void failedWritesAreTold()
    {
        Fixture f;
        store(kFirstRun);
        const toolbar_options::LoadResult loaded = toolbar_options::load(f.tell);
        // All four choices differ from kFirstRun, so four writes are tried.
        const Tab tab{.show = false, .tips = false, .place = TextPlace::None, .smallPictures = true};
        // Broken only now, because the load above still needs readable settings.
        f.breakSettings();

        toolbar_options::save(tab, loaded.loaded, f.tell);

        QCOMPARE(f.told, (QStringList{"显示工具栏设置出错", "工具栏样式设置出错", "显示工具栏提示设置出错", "工具栏尺寸设置出错"}));
    }
};

// The test class is defined in a source file, so its generated moc code has to be included below.
QTEST_MAIN(ToolbarOptionsTest)
#include "tst_toolbar_options.moc"
