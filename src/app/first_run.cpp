/*
 * Registers the data source first, then writes the first-run settings one by one.
 */
#include "app/first_run.h"

#include "app/connection.h"
#include "hotel/behaviour.h"

void firstused()
{
    connection::registerDataSource();
    for (const auto &[name, value] : behaviour::firstRunValues())
        behaviour::write(name, value);
}
