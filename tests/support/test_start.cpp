#include "platform/local_zone.h"
#include "platform/ui_font.h"

#include <QCoreApplication>

// Every test starts as the program does: its windows write in the UI font, so what a test
// measures and draws does not depend on the other fonts of the machine it runs on. Linked into
// each test program (hotel_test), run when its application object is made.
namespace {

void startAsTheProgram()
{
    local_zone::readOnce();  // local times converted without a file check per value
    ui::useUiFont();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startAsTheProgram)
