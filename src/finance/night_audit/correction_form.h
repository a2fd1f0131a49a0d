#pragma once

#include "finance/night_audit/audit_corrections_data.h"

#include <QRect>
#include <QString>

class QLabel;
class QWidget;
class ResponseWindow;
class nvo_color_editmask;
class uo_imflatbutton;

// What the two correction windows share: their labels, the amount entry, the buttons, the
// outcome shown and the close that has the night audit reload.
namespace correction_form {

// A label in blue Arial 9 pt.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry);
// The amount entry: two decimals, spin arrows, never below 0.
nvo_color_editmask *amountField(QWidget *parent, const QRect &geometry);
void setAmount(nvo_color_editmask *field, Money amount);
// A flat button without a picture.
uo_imflatbutton *button(QWidget *parent, const char *name, const QString &text, int x, int y);

// Shows a refusal or a failure (information icon, one OK button).
void show(const audit_corrections::Outcome &outcome);
// The question with Yes and No, No the default; true for Yes.
bool confirmed(const QString &question);

// Closes the window once its handler has returned and has w_ys reload its lists after it.
void closeAndReload(ResponseWindow *window);

} // namespace correction_form
