#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// Measures what a window shows against the room its controls give it, by each control's own
// font metrics and in the way the control draws: a text wider or taller than its room is cut.
namespace text_fit {

struct Misfit {
    QString control;  // object names from the window down ("gb_1", "client/uo_toolbar_button/st_caption")
    QString what;     // the text, or what else is wrong
    QSize needed;     // the text's size; for texts over one another, the size of the spot they share
    QSize room;       // the room the text has; invalid where nothing is measured against a room
    QString describe() const;
};

// Every visible control whose text does not fit its room, as far as its holders show it: labels
// (with their alignment, word wrap and margins), push and check buttons, group-box titles, line
// edits and spin boxes, drop-down lists, and the kit's controls that write their own text (by
// the room they tell, ui::OwnTextRoom).
QList<Misfit> cutTexts(QWidget *window);

// Texts whose characters (blanks aside) are written over another control's characters.
QList<Misfit> overlappingTexts(QWidget *window);

// Texts whose characters lie under another control painted after them (one that is not a
// label, a group box, a check box or a plain holder letting them show).
QList<Misfit> coveredTexts(QWidget *window);

// Pictures (labels that show one) that their holders do not show whole.
QList<Misfit> cutPictures(QWidget *window);

// Pictures of item views drawn smaller than the view's icon size (a tile among larger tiles).
QList<Misfit> shrunkenPictures(QWidget *window);

// Hidden buttons whose place still shows something that follows them (an edge their holder
// draws for them): the window drawn with them moved away differs where they stand.
QList<Misfit> hiddenButtonsShowing(QWidget *window);

// Grid columns whose heading, or whose date, time, number or short text (a name, an operator,
// up to five characters; as the column formats it, a value on the screen or, where none is, a
// full-length one), is wider than the column gives it; columns past the edge of a grid that has
// no horizontal scroll bar.
QList<Misfit> cutColumns(QWidget *window);

// A list's totals (the summary line under its columns) wider than their column gives them.
QList<Misfit> cutSummaries(QWidget *window);

// Numbers of a list and its totals shown with other decimals than their format gives ("5.0"
// where "0.00" gives two places), and amounts shown whole in a list that shows amounts with two.
QList<Misfit> unformattedNumbers(QWidget *window);

// Read-only text areas (a summary, a note shown) whose lines do not all show in their view.
QList<Misfit> cutTextAreas(QWidget *window);

// Controls inside a group box that stand across its frame's top line, as the box draws it.
QList<Misfit> controlsOnFrameLines(QWidget *window);

// Controls that write in another face than the UI font (a face name the start did not map), or
// with other hinting (and so in other widths than those measured).
QList<Misfit> foreignFonts(QWidget *window);

// Controls that show a design's placeholder text "none".
QList<Misfit> placeholdersShowing(QWidget *window);

// The window's own texts (its title, labels, button captions, group-box titles, page tabs and
// grid headings) that hold Chinese characters; values in edits and lists are data.
QList<Misfit> chineseTexts(QWidget *window);

// Why measuring here would not show what the operators see (no Chinese font, so every Chinese
// text is drawn in boxes); empty when the font is there.
QString missingFont();

// All of the above, one line each, for a failure message.
QStringList everyProblem(QWidget *window);

} // namespace text_fit
