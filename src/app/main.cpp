#include "app/startup.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/transaction.h"
#include "frontdesk/boards/boards_windows.h"
#include "settings/settings_windows.h"
#include "shell/shell_windows.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ORVA"));
    QApplication::setApplicationName(QStringLiteral("tavrinel"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));  // dates as the front desk reads them
    paths::setProgramFolder(QDir::currentPath());
    resetGlobals();
    registerShellWindows();
    registerSettingsWindows();
    registerBoardWindows();

    int result = 0;
    if (startup::run() && !program::hasEnded())
        result = application.exec();
    db::sqlca().disconnect();
    return result;
}
