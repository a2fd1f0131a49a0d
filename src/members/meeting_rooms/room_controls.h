#pragma once

#include "platform/money.h"

#include <QString>

class QPushButton;
class QWidget;
class nvo_color_editmask;

// Controls the meeting-room windows make alike.
namespace room_controls {

// A command button that Enter elsewhere in the window does not press.
QPushButton *button(QWidget *parent, const char *name, const QString &caption);
// A whole-yuan box ("########") shows an amount exactly, its cents too when it has them.
void showMoney(nvo_color_editmask *box, Money amount);

} // namespace room_controls
