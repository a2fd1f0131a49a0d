#pragma once

#include <QString>

// One copy of the program per window title for the user on this machine: a lock in his runtime
// folder held while the program runs. False when another running copy holds the lock for `title`.
bool claimSingleInstance(const QString &title);
// Lets the lock go (tests).
void releaseSingleInstance();
