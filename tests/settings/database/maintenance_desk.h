#pragma once

#include "back_office_desk.h"
#include "platform/registry.h"
#include "settings/database/names.h"
#include "settings/database/nvo_folderbrowse.h"
#include "settings/database/w_database.h"
#include "settings/database/w_sjwh.h"
#include "uikit/uo_commandbutton.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

// The administrator at 数据库维护: the seeded operator logged in with the menus of `rights`, the
// program's connection written where the maintenance reads it (the data source in embedded mode,
// log.ini in server mode), the folder and file choosers and the answers scripted, the pauses
// recorded.
namespace maintenance {

inline const QString kPassword = QStringLiteral("Pw-never-shown-42");
inline const QString kMarker = QStringLiteral("总台九号机");
inline const QString kMarkerCount = QStringLiteral("SELECT count(*) FROM u_zdszb WHERE zdh = ?");

struct FolderAnswer final : nvo_folderbrowse::Chooser {
    QString answer;
    QStringList captions;
    FolderAnswer() { nvo_folderbrowse::setChooser(this); }
    ~FolderAnswer() override { nvo_folderbrowse::setChooser(nullptr); }
    QString chooseFolder(QWidget *, const QString &caption) override
    {
        captions << caption;
        return answer;
    }
};

inline bool postgres()
{
    return TestDatabase::backend() == QLatin1String("postgres");
}

inline QString connectionKey()
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\tavrinel");
}

// The program's connection written where the maintenance reads it: the data source in embedded
// mode, log.ini in server mode (after the start-up: it sets the globals it reads).
inline void useConnection(TemporarySettings &settings, const TestDatabase &database)
{
    tavrinel().curdir = settings.programFolder();
    const ConnectionSpec connection = database.connectionSpec();
    if (postgres()) {
        tavrinel().g_con = 2;
        tavrinel().g_ini = settings.programFolder() + QStringLiteral("/log.ini");
        settings.writeProgramFile(
            QStringLiteral("log.ini"),
            QStringLiteral("[skin]\nenable=0\n[DATA]\nDBMS=POSTGRES\nSERVERNAME=%1:%2\nDATABASE=%3\nLOGID=%4\nLOGPASS=%5\n")
                .arg(connection.host)
                .arg(connection.port)
                .arg(connection.database, connection.user, kPassword)
                .toUtf8());
    } else {
        tavrinel().g_con = 1;
        registry::set(connectionKey(), QStringLiteral("Driver"), QStringLiteral("QSQLITE"));
        registry::set(connectionKey(), QStringLiteral("DatabaseFile"), connection.database);
    }
}

struct Desk : back_office::Desk {
    FolderAnswer folders;
    FakePause pauses;  // the panel's pauses take no time

    explicit Desk(const QDateTime &now, const QList<int> &rights = {4, 5}) : back_office::Desk(now, rights)
    {
        if (database.isReady())
            useConnection(settings, database);
    }
    static QString connection_key() { return connectionKey(); }

    QPointer<w_database> open() { return frame_drive::fromMenu<w_database>(QStringLiteral("m_数据库维护"), names::w_database); }
    static void page(w_database &w, int index)
    {
        QTabBar *bar = w.tab_1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        driver::settle();
    }
    // The restore page's action with `file` chosen and Yes to the question.
    bool restoreFrom(w_database &w, const QString &file, const driver::Where &where = driver::Where::current())
    {
        page(w, 2);
        files.answer(file);
        messages.answer(1);
        return driver::click(w.cb_2, where);
    }
    // In server mode the next w_sjwh chooses a file with `browse` and clicks `action`.
    void serverWindowDoes(const QString &file, bool restore, const std::function<void(w_sjwh &)> &after = {})
    {
        files.answer(file);
        responses.on(QString::fromLatin1(names::w_sjwh), [restore, after](ResponseWindow &window) {
            auto &sjwh = dynamic_cast<w_sjwh &>(window);
            driver::click(restore ? sjwh.cb_explorer2 : sjwh.cb_explorer1);
            driver::click(restore ? sjwh.cb_restore : sjwh.cb_backup);
            if (after)
                after(sjwh);
            window.closeLater();
        });
    }
    QString backupFolder() const { return settings.programFolder() + QStringLiteral("/Backup"); }
    QStringList backups() const { return QDir(backupFolder()).entryList(QDir::Files, QDir::Name); }
    // A file holds the backup folder's name, so the folder cannot be made.
    bool blockBackupFolder() const
    {
        QFile blocker(backupFolder());
        return blocker.open(QIODevice::WriteOnly);
    }
    // A terminal row written and committed, as the database holds it after the backup.
    bool addMarker()
    {
        Transaction &t = database.sqlca();
        return t.execute(QStringLiteral("INSERT INTO u_zdszb (zdh, zc) VALUES (?, ?)"), {kMarker, QStringLiteral("否")}) && t.commit();
    }
    int markers() const { return database.scalar(kMarkerCount, {kMarker}).toInt(); }
};


} // namespace maintenance
