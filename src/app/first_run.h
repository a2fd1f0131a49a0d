#pragma once

#include <QString>
#include <QVector>
#include <utility>

// The first run of a PC: the data source and the default of every per-PC setting.

// The defaults, in the order they are written (firsted first, so the mark is set before the rest).
const QVector<std::pair<QString, QString>> &firstRunDefaults();

// Registers the data source `tavrinel` for the program folder and writes every default,
// overwriting what is there. Failures are not reported (a setting that cannot be written
// makes the next start run this again).
void firstused();
