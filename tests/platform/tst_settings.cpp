/*
 * Checks that settings survive being written and read back, both as registry-like values and as
 * entries of ini files. Each slot creates its own TemporarySettings before its first call, and the
 * ini files are written through that object and then read by bare file name. Writing calls answer
 * 1 for success, and the registry-like calls answer -1 for a missing value or an unknown hive. A
 * registry-like read hands its text back through the caller's variable, while an ini read returns
 * the text or a default.
 */
#include "platform/inifile.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // A missing value reads as -1 and leaves the caller's variable as it was.
    void missingValueKeepsCallersValue()
    {
        TemporarySettings settings;
        // Starting from a text that is not empty makes an unwanted overwrite visible; a call that
        // cleared the variable would otherwise pass.
        QString value = QStringLiteral("caller");
        QCOMPARE(f_get_file(kSettingsSection, QStringLiteral("leavetopay"), value), -1);
        QCOMPARE(value, QStringLiteral("caller"));
    }

    void writtenValueReadsBack()
    {
        TemporarySettings settings;
        QCOMPARE(f_set_file(kSettingsSection, QStringLiteral("mainbg"), QStringLiteral("系统.jpg")), 1);
        QString value;
        QCOMPARE(f_get_file(kSettingsSection, QStringLiteral("mainbg"), value), 1);
        QCOMPARE(value, QStringLiteral("系统.jpg"));
        // Replacing keeps one value; an empty text is a value, not a missing one.
        QCOMPARE(f_set_file(kSettingsSection, QStringLiteral("mainbg"), QString()), 1);
        // With a known text in the variable, the check below shows that a found empty value is
        // really handed over, unlike a missing one, which leaves the variable alone.
        value = QStringLiteral("caller");
        QCOMPARE(f_get_file(kSettingsSection, QStringLiteral("mainbg"), value), 1);
        QCOMPARE(value, QString());
        // leavetime was not written in this slot, so the fallback comes back.
        QCOMPARE(settingOr(QStringLiteral("leavetime"), QStringLiteral("12:00")), QStringLiteral("12:00"));
    }

    // Like the registry: key paths and value names ignore case; the two hives are apart.
    void keysIgnoreCaseAndHivesAreSeparate()
    {
        TemporarySettings settings;
        QCOMPARE(registry::set(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\tessune"), QStringLiteral("JDZD"),
                               QStringLiteral("总台一号机")), 1);
        QCOMPARE(terminalName(), QStringLiteral("总台一号机"));
        QString value = QStringLiteral("none");
        // Since letter case is ignored, only the hive tells this path from the one written above,
        // and the read misses.
        QCOMPARE(registry::get(QStringLiteral("HKEY_CURRENT_USER\\Software\\tessune"), QStringLiteral("jdzd"), value), -1);
        QCOMPARE(value, QStringLiteral("none"));
        // An unknown hive is refused for reading and writing alike; it does not fall back to one
        // of the known ones.
        QCOMPARE(registry::get(QStringLiteral("HKEY_NOWHERE\\x"), QStringLiteral("y"), value), -1);
        QCOMPARE(registry::set(QStringLiteral("HKEY_NOWHERE\\x"), QStringLiteral("y"), value), -1);
        // Removing through the constants clears what the literal path wrote, so both name the same
        // entry; without it the terminal name reads as empty.
        QCOMPARE(registry::remove(kTerminalKey, kTerminalValue), 1);
        QCOMPARE(terminalName(), QString());
    }

    void readsProfileStringsWithDefaults()
    {
        TemporarySettings settings;
        // One file holds the cases: a comment ahead of the first section, blanks around the equals
        // sign and after the value, a key with no text, and `skin` as both a section and a key.
        settings.writeProgramFile(QStringLiteral("log.ini"),
                                  "; connection\r\n[DATA]\r\nDBMS = ODBC \r\nLOGID=\r\n\r\n[skin]\r\nenable=1\r\nskin=3\r\n");
        QCOMPARE(ini::profileString(QStringLiteral("log.ini"), QStringLiteral("DATA"), QStringLiteral("DBMS")),
                 QStringLiteral("ODBC"));
        QCOMPARE(ini::profileString(QStringLiteral("log.ini"), QStringLiteral("data"), QStringLiteral("dbms")),
                 QStringLiteral("ODBC"));
        // LOGID is there with nothing after the equals sign, so the result is empty and the
        // default x is not used.
        QCOMPARE(ini::profileString(QStringLiteral("log.ini"), QStringLiteral("DATA"), QStringLiteral("LOGID"), QStringLiteral("x")),
                 QString());
        // The key skin exists only under [skin]; a lookup in DATA must stop at the next section
        // header and give the default.
        QCOMPARE(ini::profileString(QStringLiteral("log.ini"), QStringLiteral("DATA"), QStringLiteral("skin"), QStringLiteral("d")),
                 QStringLiteral("d"));
        // A file that does not exist gives the default too.
        QCOMPARE(ini::profileString(QStringLiteral("none.ini"), QStringLiteral("DATA"), QStringLiteral("DBMS"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    // Files saved by older tools are GBK; they read the same as UTF-8 ones.
    void readsGbkAndUtf8Files()
    {
        TemporarySettings settings;
        settings.writeProgramFile(QStringLiteral("gbk.ini"), text::toGbk(QStringLiteral("[sys]\r\nlogin=系统管理员\r\n")));
        // This file differs in more than encoding: it starts with a byte order mark and has bare
        // line feeds. A mark kept as text would stand in front of [sys] and spoil the header.
        settings.writeProgramFile(QStringLiteral("utf8.ini"), QStringLiteral("\uFEFF[sys]\nlogin=系统管理员\n").toUtf8());
        for (const char *file : {"gbk.ini", "utf8.ini"})
            QCOMPARE(ini::profileString(QString::fromLatin1(file), QStringLiteral("sys"), QStringLiteral("login")),
                     QStringLiteral("系统管理员"));
    }

    void writesProfileStringsKeepingTheRest()
    {
        TemporarySettings settings;
        settings.writeProgramFile(QStringLiteral("log.ini"), "[DATA]\r\nDBMS=ODBC\r\n; keep me\r\n\r\n[skin]\r\nenable=0\r\n");
        const QString file = QStringLiteral("log.ini");
        // SKIN must find the existing [skin] section and replace enable=0 there.
        QCOMPARE(ini::setProfileString(file, QStringLiteral("SKIN"), QStringLiteral("enable"), QStringLiteral("1")), 1);
        QCOMPARE(ini::setProfileString(file, QStringLiteral("DATA"), QStringLiteral("LOGID"), QStringLiteral("前台")), 1);
        // No section of this name exists yet, so the call has to create it along with the key.
        QCOMPARE(ini::setProfileString(file, QStringLiteral("new"), QStringLiteral("k"), QStringLiteral("v")), 1);
        QCOMPARE(ini::profileString(file, QStringLiteral("skin"), QStringLiteral("enable")), QStringLiteral("1"));
        QCOMPARE(ini::profileString(file, QStringLiteral("DATA"), QStringLiteral("DBMS")), QStringLiteral("ODBC"));
        QCOMPARE(ini::profileString(file, QStringLiteral("DATA"), QStringLiteral("LOGID")), QStringLiteral("前台"));
        QCOMPARE(ini::profileString(file, QStringLiteral("new"), QStringLiteral("k")), QStringLiteral("v"));

        // The raw file is read because lookups by key would not show a lost comment or a doubled
        // entry.
        QFile written(QDir(settings.programFolder()).filePath(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(written.readAll());
        QVERIFY(content.contains(QStringLiteral("; keep me")));
        // A second enable= would mean the value was added, for example under a new [SKIN], and not
        // replaced.
        QCOMPARE(content.count(QStringLiteral("enable=")), 1);
        // The section's new key sits inside the section, before the blank line that ends it.
        QVERIFY(content.indexOf(QStringLiteral("LOGID=")) < content.indexOf(QStringLiteral("[skin]")));
        // Of the permissions only the read bits of group and others are kept, and none may be set.
        QCOMPARE(QFileInfo(written).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }
};

QTEST_APPLESS_MAIN(SettingsTest)
#include "tst_settings.moc"
