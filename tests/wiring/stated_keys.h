#pragma once

#include "platform/transaction.h"
#include "response_script.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The keys of the windows as their designs state them: one row per statement, reached as the
// operator reaches the window, the keys pressed where the focus is, and what they must do.
namespace stated_keys {

enum class Effect {
    Closes,          // the window closes
    StaysOpen,       // the window stays open and none of its buttons is clicked
    Clicks,          // the button targets[0] is clicked
    SelectsAll,      // the field targets[0], entered by the keys, has its whole text selected
    SelectsNothing,  // the field targets[0], entered by the keys, has no text selected
    SelectsFirst,    // the field targets[0], entered by the keys, has its first character selected
    FocusIn,         // the focus is in targets[0]
    Hides,           // the pop-up targets[0] hides and the window stays open
    StaysShown,      // the pop-up targets[0] stays shown
    TabOrder,        // Tab from targets[0] reaches the others in turn
};

// One thing the operator does: a key to the control with the focus, or a click on a control.
struct Press {
    int key = 0;
    Qt::KeyboardModifiers modifiers{};
    QString clickOn{};
};
inline Press key(int k, Qt::KeyboardModifiers modifiers = {})
{
    return {k, modifiers, {}};
}
inline Press clickOn(const QString &control)
{
    return {0, {}, control};
}

// The state the design speaks of, made in the window before the keys (a field focused, a pop-up
// opened); false when it could not be made.
using Prepare = std::function<bool(QWidget &window)>;
// What the window needs in the database (rows beyond the desk's hotel).
using Seed = std::function<bool(Transaction &t)>;
// What else the keys must have done, checked after the effect; empty when they did it, else what
// they did instead.
using Check = std::function<QString(QWidget &window)>;
// Opens the window as the operator does (the response windows on the way answered by `responses`);
// false when it could not.
using Open = std::function<bool(ResponseScript &responses)>;

struct Case {
    QString name{};
    QString window{};
    Open open{};
    Prepare prepare{};
    QList<Press> presses{};
    Effect effect = Effect::StaysOpen;
    QStringList targets{};
    Seed seed{};
    Check check{};
};

// Openers.
// The frame menu's item.
Open fromMenu(const QString &item);
// The frame menu's item, then a click on `button` of the work window `window` it opened.
Open fromMenuButton(const QString &item, const QString &window, const QString &button);
// The frame menu's item, then a click on `button` of the response window `window` it opened,
// which is left open until the window the click opens has been answered.
Open fromMenuDialogButton(const QString &item, const QString &window, const QString &button);

// Prepares.
// The focus put in the control.
Prepare focusOn(const QString &control);
// Text typed into the control (focused first), key by key.
Prepare typeInto(const QString &control, const QString &text);
// The check box ticked by a click, when it is not.
Prepare ticked(const QString &checkBox);
// Several in turn.
Prepare all(const QList<Prepare> &steps);

// Rows the areas share.
// The table's name of a window.
QString name(const char *window);
// Esc presses the window's cancel or close button.
Case escapeClicks(const char *window, const Open &open, const char *button, const Seed &seed = {});
// The window opens with the focus in the field.
Case opensFocused(const char *window, const Open &open, const char *field, const Seed &seed = {});
// The full edition (the per-PC setting `ver` other than 1), whose menu shows the group check-in,
// 客房营业汇总报表 and 旅行社业绩报表; the frame reads it as it opens.
bool fullEdition(Transaction &t);

// The rows, by area.
QList<Case> frontDeskCases();
QList<Case> backOfficeCases();
QList<Case> stockAndReportCases();

} // namespace stated_keys
