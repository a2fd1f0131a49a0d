#pragma once

// Gives the database maintenance its way to the program's connection (the data source's file,
// the server of log.ini, the reconnection).
void installMaintenanceLink();
