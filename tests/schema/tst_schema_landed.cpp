/*
 * Guards schema files that have already run on databases in use, by comparing them with checksums
 * recorded beside them. landedProblems reads the `.sha256` records of a folder into one table,
 * checks each recorded file against it, then looks for files that no record names, and returns the
 * findings as texts. One test runs it on the real schema folder and expects no findings; the other
 * makes a small folder, changes it in one way and expects the matching finding.
 */
#include "version_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// A file that cannot be opened gives an empty text, which never equals a recorded checksum of 64
// digits, so such a file is reported and not passed over.
QString sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

// What is wrong with the record of landed files in `folder`: each version's files are listed in
// its vNNNN.sha256 as `sha256sum` writes them. A recorded file must be there unchanged; a file
// not recorded yet gets the exact line to add.
QStringList landedProblems(const QString &folder)
{
    // Exactly 64 lowercase hex digits, two spaces and a name without blanks: the digits have the
    // form toHex gives, so the comparison below can be a plain one.
    static const QRegularExpression recordLine(QStringLiteral(R"(^([0-9a-f]{64})  (\S+)$)"));
    // Takes the version from both kinds of name: `v0001_01_a.sql` and `v0001.txt` each give
    // `v0001`.
    static const QRegularExpression versionFile(QStringLiteral(R"(^(v\d{4})[_.])"));
    const QDir dir(folder);
    QStringList problems;
    QHash<QString, QString> recorded;  // file -> checksum
    for (const QString &record : dir.entryList({QStringLiteral("*.sha256")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(record));
        if (!file.open(QIODevice::ReadOnly)) {
            problems << QStringLiteral("%1 cannot be read").arg(record);
            continue;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const auto match = recordLine.match(line);
            // The part of the record's name before the first dot must begin the file name:
            // `v0001.sha256` may list `v0001_01_a.sql` but not `v0002_01_b.sql`. A line refused
            // here is not recorded, so its file can show up again below as not recorded.
            if (!match.hasMatch() || !match.captured(2).startsWith(record.section(QLatin1Char('.'), 0, 0))) {
                problems << QStringLiteral("%1: not a checksum line of this version: %2").arg(record, line);
                continue;
            }
            recorded.insert(match.captured(2), match.captured(1));
        }
    }
    // The table is a hash, so findings from this loop come in no fixed order. Those of the loop
    // after it are sorted by name and come last.
    for (auto it = recorded.cbegin(); it != recorded.cend(); ++it) {
        if (!dir.exists(it.key()))
            problems << QStringLiteral("%1 is recorded as landed but is missing: a landed schema file stays as it is "
                                       "(add a new version instead)").arg(it.key());
        else if (sha256Of(dir.filePath(it.key())) != it.value())
            problems << QStringLiteral("%1: a landed schema file was edited: put it back and add a new version instead").arg(it.key());
    }
    // Descriptions are covered as well as scripts and steps. The records themselves are not
    // listed, or each would ask for a checksum of its own.
    for (const QString &name : dir.entryList({QStringLiteral("*.sql"), QStringLiteral("*.step"), QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        if (recorded.contains(name))
            continue;
        const auto version = versionFile.match(name);
        const QString record = version.hasMatch() ? version.captured(1) + QStringLiteral(".sha256") : QStringLiteral("its version's .sha256");
        // The finding ends with the complete record line on a line by itself, ready to be copied;
        // recordCatchesChanges relies on that.
        problems << QStringLiteral("%1 is not recorded as landed yet: add this line to %2 when it lands:\n%3  %1")
                        .arg(name, record, sha256Of(dir.filePath(name)));
    }
    return problems;
}

} // namespace

class SchemaLandedTest : public QObject {
    Q_OBJECT
private slots:
    // A landed schema file ran on databases in use: it is never edited, renamed or removed.
    void landedFilesAreUnchanged()
    {
        const QStringList problems = landedProblems(QStringLiteral(SCHEMA_VERSIONS_DIR));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void recordCatchesChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("nothing") << "" << "";
        QTest::newRow("edited") << "edit" << "v0001_01_a.sql: a landed schema file was edited";
        QTest::newRow("renamed") << "rename" << "v0001_01_a.sql is recorded as landed but is missing";
        QTest::newRow("new version") << "add" << "v0002_01_b.sql is not recorded as landed yet: add this line to v0002.sha256";
    }
    void recordCatchesChanges()
    {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        VersionFolder folder;
        folder.write(QStringLiteral("v0001_01_a.sql"), QStringLiteral("SELECT 1\nGO\n")).write(QStringLiteral("v0001.txt"), QStringLiteral("a\n"));
        // Written after the two files, because the checksums are taken from what is on disk.
        folder.write(QStringLiteral("v0001.sha256"), QStringLiteral("%1  v0001.txt\n%2  v0001_01_a.sql\n")
                                                         .arg(sha256Of(folder.filePath(QStringLiteral("v0001.txt"))),
                                                              sha256Of(folder.filePath(QStringLiteral("v0001_01_a.sql")))));
        if (change == QLatin1String("edit")) {
            folder.write(QStringLiteral("v0001_01_a.sql"), QStringLiteral("SELECT 2\nGO\n"));
        } else if (change == QLatin1String("rename")) {
            // A rename gives two findings, the old name missing and the new one not recorded; the
            // row checks for the first.
            folder.write(QStringLiteral("v0001_02_a.sql"), QStringLiteral("SELECT 1\nGO\n")).remove(QStringLiteral("v0001_01_a.sql"));
        } else if (change == QLatin1String("add")) {
            folder.write(QStringLiteral("v0002_01_b.sql"), QStringLiteral("SELECT 2\nGO\n"));
        }

        const QString found = landedProblems(folder.path()).join(QLatin1Char('\n'));
        if (problem.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found));
            return;
        }
        QVERIFY2(found.contains(problem), qPrintable(found));
        if (change == QLatin1String("add")) {
            // The printed line is the one that makes the record whole.
            const QString line = found.section(QLatin1Char('\n'), -1);
            folder.write(QStringLiteral("v0002.sha256"), line + QLatin1Char('\n'));
            QCOMPARE(landedProblems(folder.path()), QStringList());
        }
    }
};

QTEST_GUILESS_MAIN(SchemaLandedTest)
#include "tst_schema_landed.moc"
