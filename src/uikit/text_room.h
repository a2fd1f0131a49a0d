#pragma once

#include <QList>

class QComboBox;
class QPlainTextEdit;
class QWidget;
class uo_comctl_datetime;

// The one way a designed layout makes room for a text the machine's fonts draw wider than its
// place: the control grows by what its text needs; where it would then cover its neighbour,
// what stands right of it on its row moves by as much and what holds that row (a group box
// around it, else the window) widens with it. Nothing else moves.
namespace text_room {

struct Need {
    QWidget *control = nullptr;
    int width = 0;  // pixels the control needs to show its text whole
};

// Applies the needs to `container`'s direct children, left to right. Returns how many pixels
// the container was widened by (0 when nothing had to move).
int grow(QWidget *container, const QList<Need> &needs);

// What controls that write a text need for grow(): the width their text takes on its line, as
// each writes it (a label, a push button, check box or radio button, or a control that tells
// its own text room, ui::OwnTextRoom), and where a neighbour the design lets start inside the
// control would hide part of the text, as much more as that neighbour covers; a control whose
// text fits, or that writes none, keeps its width.
QList<Need> textNeeds(const QList<QWidget *> &controls);

// The height in pixels a read-only note needs to show all its lines at its width.
int linesHeight(const QPlainTextEdit *note);

// The width in pixels a picker needs to show its widest long date whole.
int datesWidth(uo_comctl_datetime *picker);

// grow() for date pickers, each by what its dates need; one too low for its date's line grows
// downwards by what the line lacks.
int growDates(QWidget *container, const QList<uo_comctl_datetime *> &pickers);

// The width in pixels a drop-down list without its own edit needs to show its longest item whole.
int itemsWidth(const QComboBox *list);

} // namespace text_room
