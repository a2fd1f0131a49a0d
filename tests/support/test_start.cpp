#include "platform/local_zone.h"
#include "platform/program_style.h"
#include "platform/ui_font.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

// Every test starts as the program does: its windows write in the UI font, so what a test
// measures and draws does not depend on the other fonts of the machine it runs on. Linked into
// each test program (hotel_test), run when its application object is made. Before that, at
// load, the test takes a runtime folder of its own.
namespace {

// The test's own runtime folder, so no copy of the program running on the machine holds a lock
// the test takes.
void ownRuntimeFolder()
{
    static QTemporaryDir folder;
    if (folder.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
}

void startAsTheProgram()
{
    local_zone::readOnce();  // local times converted without a file check per value
    ui::useProgramStyle();
    ui::useUiFont();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(ownRuntimeFolder)
Q_COREAPP_STARTUP_FUNCTION(startAsTheProgram)
