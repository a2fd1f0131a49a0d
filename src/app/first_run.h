#pragma once

// The first run of a PC: the data source and the default of every per-PC setting.

// Registers the data source `tavrinel` for the program folder and writes every first-run
// value (behaviour::firstRunValues()), overwriting what is there. Failures are not reported
// (a setting that cannot be written makes the next start run this again).
void firstused();
