#pragma once

#include <QChar>
#include <QList>
#include <QString>

class QWidget;

// The keyboard of a window: its mnemonics (Alt and the letter after "&" in a caption) and the
// stops of its Tab chain, as an operator reaches them now.
namespace keys {

// A control that a mnemonic reaches: a button, a label with its buddy, a group box's title or a
// tab of a tab bar.
struct Mnemonic {
    QChar key;              // upper case
    QWidget *control = nullptr;
    int tab = -1;           // the tab, for a tab bar
    QString text;           // the caption as written
};

// The mnemonic key of a caption ("保存(&S)" gives 'S'); null when it has none.
QChar mnemonicOf(const QString &text);

// The mnemonics of the controls of `window` that are shown and enabled, in the window's child order.
QList<Mnemonic> mnemonics(const QWidget *window);

// Does what the mnemonic does: clicks the button, moves the focus to the label's buddy or into
// the group box, shows the tab.
void activate(const Mnemonic &mnemonic);

// The controls Tab stops at in `window`, in order, starting at the first after the window itself.
QList<QWidget *> tabStops(const QWidget *window);

// In a work window inside the frame, Alt and a letter that a control of the window carries goes
// to that control, not to the frame menu's entry of the same letter. Installed once by the frame.
void installWindowMnemonicsFirst();

} // namespace keys
