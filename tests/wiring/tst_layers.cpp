/*
 * Checks the quoted includes of the source tree against a table of folders and their layers.
 * Map::read builds the table from six fixed entries and the subsystems.txt that CMake writes;
 * violation looks up both ends of an include in it and answers with a reason or an empty string.
 * The tests first make sure that the table holds subsystems, then try violation on sample pairs,
 * then on the real sources. Each test reads the table anew, so they share no state.
 */
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

// Every #include under src/ against the layer map: platform; uikit, hotel and schema on it; the
// subsystems (src/CMakeLists.txt, written out by CMake with their allowed dependencies); shell;
// app. A file includes its own folder, the layers below, and of another subsystem only the
// names.h of any and the step and action headers (*_data.h) of those it depends on. A
// subsystem's windows (w_*.h) are included by nobody outside it.
namespace {

// The order of the values carries the rule, since violation compares them with >=. Folders that
// share a value may not include each other through that comparison: uikit and hotel are both Kit.
enum Layer { Platform, Kit, Subsystem, Shell, App };

struct Folder {
    QString path;  // "settings/rooms"
    Layer layer = Platform;
    QStringList depends;  // subsystem folders
};

struct Map {
    QList<Folder> folders;

    // The longest matching path wins: with folders "a" and "a/b", "a/b/x.h" belongs to "a/b". The
    // added slash keeps "shell" from claiming "shellfoo/x.h". The result is null when no folder
    // matches, and otherwise points into folders, so it holds only while the map lives and the
    // list is unchanged.
    const Folder *of(const QString &file) const
    {
        const Folder *best = nullptr;
        for (const Folder &f : folders) {
            if (file.startsWith(f.path + QLatin1Char('/')) && (!best || f.path.size() > best->path.size()))
                best = &f;
        }
        return best;
    }

    // A line of subsystems.txt gives a folder, its target, then the targets it depends on,
    // separated by spaces. If the file cannot be opened, the map has just the fixed folders and
    // theMapKnowsTheSubsystems fails.
    static Map read()
    {
        Map map;
        map.folders = {{QStringLiteral("platform"), Platform, {}}, {QStringLiteral("uikit"), Kit, {}},
                       {QStringLiteral("hotel"), Kit, {}},         {QStringLiteral("schema"), Kit, {}},
                       {QStringLiteral("shell"), Shell, {}},       {QStringLiteral("app"), App, {}}};
        QFile file(QStringLiteral(HOTEL_BINARY_DIR "/subsystems.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return map;
        QHash<QString, QString> folderOfTarget;
        QList<QStringList> lines;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            folderOfTarget.insert(fields.value(1), fields.value(0));
            lines << fields;
        }
        // A second pass, because a line may depend on a target listed further down. From "a/b tb
        // tc" and "c/d tc", folder a/b gets depends {"c/d"}, the form violation compares with
        // Folder::path.
        for (const QStringList &fields : lines) {
            Folder f{fields.value(0), Subsystem, {}};
            for (const QString &target : fields.mid(2))
                f.depends << folderOfTarget.value(target, target);
            map.folders << f;
        }
        return map;
    }
};

// Why `file` may not include `header`; empty when it may.
QString violation(const Map &map, const QString &file, const QString &header)
{
    const Folder *from = map.of(file);
    const Folder *to = map.of(header);
    if (!from || !to)
        return QStringLiteral("outside the layer map");
    // Comparing pointers is enough, as both point into the same list.
    if (from == to)
        return {};
    const QString name = header.section(QLatin1Char('/'), -1);
    // Has to come before the layer comparison, which would let the shell include a subsystem's
    // window, Shell being the higher layer.
    if (to->layer == Subsystem && name.startsWith(QLatin1String("w_")))
        return QStringLiteral("a window of another subsystem (open it by name)");
    // The layer of the header's folder is not asked, so a subsystem may also include
    // shell/names.h.
    if (name == QLatin1String("names.h") && from->layer >= Subsystem)
        return {};
    // Two subsystems must be settled here: the comparison below would refuse even a declared
    // dependency, their layers being equal.
    if (from->layer == Subsystem && to->layer == Subsystem) {
        if (!name.endsWith(QLatin1String("_data.h")))
            return QStringLiteral("another subsystem's header that is not its steps and actions (*_data.h)");
        if (!from->depends.contains(to->path))
            return QStringLiteral("a subsystem not named in DEPENDS of ") + from->path;
        return {};
    }
    if (to->layer >= from->layer)
        return QStringLiteral("a header of the same or a higher layer");
    return {};
}

} // namespace

class LayersTest : public QObject {
    Q_OBJECT
private slots:
    void theMapKnowsTheSubsystems()
    {
        const Map map = Map::read();
        int subsystems = 0;
        for (const Folder &f : map.folders)
            subsystems += f.layer == Subsystem;
        QVERIFY2(subsystems > 0, "subsystems.txt was not written by CMake");
    }

    // The rule itself, on made-up includes.
    void rules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own folder") << "settings/rooms/w_room_add.cpp" << "settings/rooms/rooms_data.h" << true;
        QTest::newRow("platform from a subsystem") << "settings/rooms/rooms_data.cpp" << "platform/operation.h" << true;
        QTest::newRow("hotel from a subsystem") << "settings/rooms/rooms_data.cpp" << "hotel/room_state.h" << true;
        QTest::newRow("uikit from hotel") << "hotel/session.cpp" << "uikit/colors.h" << false;
        QTest::newRow("hotel from platform") << "platform/windows.cpp" << "hotel/session.h" << false;
        QTest::newRow("another subsystem's window") << "frontdesk/boards/m_popupmain.cpp" << "settings/rooms/w_room_add.h" << false;
        QTest::newRow("another subsystem's names") << "frontdesk/boards/m_popupmain.cpp" << "settings/rooms/names.h" << true;
        QTest::newRow("data of an undeclared subsystem") << "frontdesk/boards/w_search_room_info.cpp" << "settings/rooms/rooms_data.h" << false;
        QTest::newRow("a subsystem from the shell") << "shell/dispatch.cpp" << "frontdesk/boards/m_popupmain.h" << true;
        QTest::newRow("a window from the shell") << "shell/w_main.cpp" << "frontdesk/boards/w_search_room_info.h" << false;
        QTest::newRow("the shell from a subsystem") << "settings/rooms/w_room_add.cpp" << "shell/w_main.h" << false;
        QTest::newRow("the app from the shell") << "shell/w_main.cpp" << "app/startup.h" << false;
        QTest::newRow("the shell from the app") << "app/w_login.cpp" << "shell/w_main.h" << true;
    }
    // Uses the real subsystems.txt, so the rows' folders must be listed there. Only whether a
    // reason came back is compared, not which one.
    void rules()
    {
        QFETCH(QString, file);
        QFETCH(QString, header);
        QFETCH(bool, allowed);
        QCOMPARE(violation(Map::read(), file, header).isEmpty(), allowed);
    }

    void everyIncludeKeepsTheLayers()
    {
        const Map map = Map::read();
        const QString root = QStringLiteral(HOTEL_SOURCE_DIR "/src/");
        // Angle-bracket includes do not match, nor do lines commented out with slashes.
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
        QStringList problems;
        QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The root ends in a slash, which leaves "hotel/session.cpp", the form Map::of
            // expects.
            const QString file = path.mid(root.size());
            QFile source(path);
            QVERIFY(source.open(QIODevice::ReadOnly));
            int lineNumber = 0;
            for (const QByteArray &line : source.readAll().split('\n')) {
                ++lineNumber;
                const auto match = include.match(QString::fromUtf8(line));
                // A name without a slash has no folder to look up, and violation would report it
                // as outside the map.
                if (!match.hasMatch() || !match.captured(1).contains(QLatin1Char('/')))
                    continue;
                // Collected rather than failed at once, so that one run lists all refused
                // includes.
                if (const QString why = violation(map, file, match.captured(1)); !why.isEmpty())
                    problems << QStringLiteral("%1:%2 includes %3: %4").arg(file).arg(lineNumber).arg(match.captured(1), why);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(LayersTest)
#include "tst_layers.moc"
