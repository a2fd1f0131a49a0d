#include "app/all_windows.h"
#include "app/startup.h"
#include "platform/globals.h"
#include "platform/local_zone.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/transaction.h"
#include "platform/program_style.h"
#include "platform/ui_font.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

int main(int argc, char *argv[])
{
    local_zone::readOnce();  // local times converted without a file check per value
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ORVA"));
    QApplication::setApplicationName(QStringLiteral("tavrinel"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));  // dates as the front desk reads them
    ui::useProgramStyle();
    ui::useUiFont();
    paths::setProgramFolder(QDir::currentPath());
    resetGlobals();
    registerAllWindows();

    int result = 0;
    if (startup::run() && !program::hasEnded())
        result = application.exec();
    db::sqlca().disconnect();
    return result;
}
