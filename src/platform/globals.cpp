#include "platform/globals.h"

ApplicationState &tavrinel()
{
    static ApplicationState state;
    return state;
}

void resetGlobals()
{
    tavrinel() = ApplicationState();
}
