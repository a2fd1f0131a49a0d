#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Making the controls of a window: each carries its name (objectName), and its place when one
// is given (in pixels; units::rect converts the designs' layout units).
namespace ui {

template <typename T>
T *named(T *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

template <typename T>
T *make(QWidget *parent, const char *name, const QRect &geometry = {})
{
    T *control = named(new T(parent), name);
    if (!geometry.isNull())
        control->setGeometry(geometry);
    return control;
}

inline QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry = {})
{
    QLabel *control = make<QLabel>(parent, name, geometry);
    control->setText(text);
    return control;
}

// The keyboard order of a window: Tab goes from each control to the next one given, a compound
// control (a date picker, a picture button, a DataWindow) taking its place by the control inside
// it that takes the focus. Null entries (controls a window leaves out) are skipped.
void setTabOrder(const QList<QWidget *> &controls);

// A row of plain buttons of one size (pixels), centred over `width` from `left`, `gap` apart,
// none of them the Enter default.
struct RowButton {
    const char *name;
    QString caption;
};
QList<QPushButton *> buttonRow(QWidget *parent, std::initializer_list<RowButton> buttons, int left, int width,
                               int top, QSize size, int gap);

// A button that is never shown: a routine other windows run by raising its clicked event.
QPushButton *hiddenButton(QWidget *parent, const char *name, const QString &text);

// The colour a control draws its text in (its palette's window text).
void setTextColour(QWidget *control, const QColor &colour);

// A multi-line box that takes at most so many characters: what is typed beyond them is not taken.
void limitCharacters(QPlainTextEdit *edit, int characters);

// Shows the list's first item that begins with `prefix` (its text in the edit too, when the
// list is editable); false when none does.
bool chooseFirstStartingWith(QComboBox *list, const QString &prefix);

// Shows a stored value in a drop-down list of `items` (its first items): the item of that
// text, none for an empty value, and a value the list does not hold as an item of its own after
// them (kept for the save, gone when another value is shown).
void showValue(QComboBox *list, const QStringList &items, const QString &value);

// Amount and quantity fields: entered by a click, Tab or the window moving the focus there,
// their text is selected, so that what is typed replaces it; so does the first click into the
// field the window opened with the focus in. Number spin boxes and line edits
// with a number validator are such fields; another is marked (markNumeric; the UI kit's masked
// edit marks itself when its mask is numeric). windows::open applies this to every such field
// of a window.
void markNumeric(QWidget *field, bool numeric = true);
bool isNumeric(const QWidget *field);
void selectNumbersOnEntry(QWidget *window);
// A field whose own design selects its whole text as the focus enters it, number or not (a line
// edit, spin box or multi-line box), as the number fields do.
void selectOnEntry(QWidget *field);
// A number field whose own design keeps the cursor where the focus puts it: nothing selects its
// text on entry.
void keepCaretOnEntry(QWidget *field);
// Whether the field selects its text on entry, or keeps the cursor by its design.
bool selectsOnEntry(const QWidget *field);
bool keepsCaretOnEntry(const QWidget *field);

// Texts and their room. The designs' sizes were made for a 9-point font whose lines are 12
// pixels high; the fonts of this PC may need more (a Chinese fallback font's lines are half as
// high again), so sizes that hold text are checked against the font actually used.

// The height in pixels of a line of Chinese and Latin text in `font`, fallback fonts included.
int lineHeight(const QFont &font);
// How a control writes an '&' of its text: as the style shows mnemonics.
int mnemonicFlags(const QWidget *control);
// Where and how a label writes its text, as QLabel paints: its contents less margin and indent,
// and the flags of its alignment, word wrap and mnemonic.
QRect labelTextRoom(const QLabel *label);
int labelTextFlags(const QLabel *label);
// Where a line edit writes its text: its contents less its frame and text margins.
QRect lineEditRoom(const QLineEdit *edit);
// Where and how the style writes the label of a push button, check box or radio button: the
// contents of the bevel or beside the indicator, less the icon and a menu's arrow. None for
// other buttons (the kit's write their own, see OwnTextRoom).
struct TextPlace {
    QRect room;
    int flags = 0;
};
std::optional<TextPlace> buttonTextPlace(const QAbstractButton *button);
// Where the style writes a group box's title.
QRect groupBoxTitleRect(const QGroupBox *box);

// A control that writes its text itself, somewhere of its own choosing (a caption band, a face
// inside a frame), tells where, so that the text is fitted and checked like a label's.
class OwnTextRoom {
public:
    virtual ~OwnTextRoom() = default;
    virtual QString roomText() const = 0;  // as written; "&" marks a mnemonic
    virtual QRect textRoom() const = 0;    // in the control's own pixels
    virtual int textFlags() const = 0;     // the alignment and text flags it writes with
};

// Grows the named controls of `window` whose text does not fit the room they give it: labels
// (as they align and wrap), buttons, group-box titles and the height of value fields (line
// edits, spin boxes, drop-down lists). A control placed by hand grows away from the side its
// text holds to and stays inside its holder; one in a layout grows only where its size is
// fixed (elsewhere the layout gives it what its size hint asks). The window keeps doing so
// whenever a text, a font or a control's visibility changes later.
void fitTexts(QWidget *window);

} // namespace ui
