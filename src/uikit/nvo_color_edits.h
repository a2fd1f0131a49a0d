#pragma once

#include "uikit/colors.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTime>
#include <optional>

class GbkLimitValidator;
namespace whole_yuan_input {
class Guard;
}

// The entry fields of the work windows. The single-line edit and the drop-down list take the
// focus colour while they hold the focus and can be edited, and turn white when they lose it
// (the colour they had before is not kept); the edit mask keeps its colours. Each emits
// getfocus and losefocus after its own handling, so a window's handlers run after the class's.
// Colours are the system's long colour values (blue * 65536 + green * 256 + red).

namespace color_edits {
// Focus colour: red 198, green 255, blue 255 (with a flag in the top byte).
constexpr long kFocusColour = 33554374;
// Colour after losing the focus: white.
constexpr long kLeaveColour = 16777215;
} // namespace color_edits

class nvo_color_singlelineedit : public QLineEdit {
    Q_OBJECT
public:
    explicit nvo_color_singlelineedit(QWidget *parent = nullptr);

    long backColor() const { return m_backColor; }
    void setBackColor(long colour);
    long textColor() const { return m_textColor; }
    void setTextColor(long colour);

    // Display-only: the text can be read and selected, not changed.
    bool displayOnly() const { return isReadOnly(); }
    void setDisplayOnly(bool displayOnly) { setReadOnly(displayOnly); }
    // Limit of typed input in GBK bytes; 0 means none. Either way what GBK cannot hold is refused.
    int limit() const { return m_limit; }
    void setLimit(int bytes);
    // Password display (each character shown as an asterisk); ui::makePasswordField makes one.
    bool password() const { return echoMode() == QLineEdit::Password; }

    // A window whose own getfocus (losefocus) handling replaces the class's turns this on: the
    // class then leaves the colour alone on that event.
    void setReplacesGetFocus(bool replaces) { m_replaceGetFocus = replaces; }
    void setReplacesLoseFocus(bool replaces) { m_replaceLoseFocus = replaces; }

Q_SIGNALS:
    void getfocus();
    void losefocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool canEdit() const;

    long m_backColor = color_edits::kLeaveColour;
    long m_textColor = colors::kWindowText;
    int m_limit = 0;
    QPointer<GbkLimitValidator> m_limitValidator;
    bool m_replaceGetFocus = false;
    bool m_replaceLoseFocus = false;
};

// A drop-down list; items keep the order in which they are added unless it is sorted.
// It can be made editable (AllowEdit) with QComboBox::setEditable.
class nvo_color_dropdownlist : public QComboBox {
    Q_OBJECT
public:
    explicit nvo_color_dropdownlist(QWidget *parent = nullptr);

    long backColor() const { return m_backColor; }
    void setBackColor(long colour);
    long textColor() const { return m_textColor; }
    void setTextColor(long colour);

    // Sorted lists keep their items in alphabetical order (letter case ignored), also those
    // added later.
    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    // Limit of the text typed into an editable list, in GBK bytes (what its column holds); 0
    // means none; either way what GBK cannot hold is refused. Set after the list is made editable.
    int limit() const { return m_limit; }
    void setLimit(int bytes);

    void setReplacesGetFocus(bool replaces) { m_replaceGetFocus = replaces; }
    void setReplacesLoseFocus(bool replaces) { m_replaceLoseFocus = replaces; }

Q_SIGNALS:
    void getfocus();
    void losefocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void sortItems();

    long m_backColor = color_edits::kLeaveColour;
    long m_textColor = colors::kWindowText;
    bool m_sorted = false;
    bool m_sorting = false;
    int m_limit = 0;
    bool m_replaceGetFocus = false;
    bool m_replaceLoseFocus = false;
};

// A masked edit: the mask decides what can be typed and how the text is shown.
//  - String: '#' a digit, 'a' a letter or digit, 'x' any character, '!' any character shown in
//    upper case, '^' in lower case; other characters are literals, put in by the mask. No mask:
//    free text. The text fills from the left: each character goes to the next position that
//    takes it (a character no position takes is passed over), and typing stops when the mask
//    is full; a paste that does not fit keeps as much of its start as fits. What GBK cannot hold
//    is refused as in every stored text (text::kNotEncodable).
//  - Numeric: '#' and '0' digits ('0' always shown), ',' a group separator shown between
//    digits, '.' the decimal point ("###", "###,###,###.00", "##0.00"). A leading '-' may be typed.
//  - Date, DateTime, Time: "yyyy", "yy", "mm" (month; minutes after "hh"), "dd", "hh", "ss"
//    and literal characters ("yyyy-mm-dd", "yyyy年mm月dd日", "hh:mm", "yyyy-mm-dd hh:mm").
// With spin buttons the arrows (and the Up and Down keys) step a number by the increment within
// the range, or the part of a date or time under the cursor by one.
// A date or time fills its positions in order: the cursor, where a click or a key puts it, goes
// no further than the first position still blank, so what is typed next lands there.
class nvo_color_editmask : public QAbstractSpinBox {
    Q_OBJECT
public:
    enum class MaskType { String, Numeric, Date, DateTime, Time };

    explicit nvo_color_editmask(QWidget *parent = nullptr);

    // Sets the mask; the current text is kept where it fits the new mask.
    void setMask(MaskType type, const QString &mask);
    MaskType maskType() const { return m_type; }
    QString mask() const { return m_mask; }

    // The text as shown. Setting a text reads it by the mask's type: numbers are shown with the
    // mask's separators and decimals, dates and times also accept "yyyy-mm-dd" and "hh:mm:ss".
    // A number, date or time that does not fit leaves the field empty, except the empty date of
    // the designs, all zeros ("0000-00-00"), which shows its zeros and holds no date; a String
    // mask keeps what fits, as a paste does.
    QString text() const;
    void setText(const QString &text);

    // The typed value, or none when the field is empty or does not hold a valid value.
    std::optional<double> number() const;
    QDate date() const;
    QTime time() const;
    QDateTime dateTime() const;

    bool displayOnly() const { return isReadOnly(); }
    void setDisplayOnly(bool displayOnly) { setReadOnly(displayOnly); }

    bool spin() const { return m_spin; }
    void setSpin(bool spin);
    double spinIncrement() const { return m_increment; }
    void setSpinIncrement(double increment) { m_increment = increment; }
    // Range of the spin control; none for an open end ("1~" is (1, none)).
    void setSpinRange(std::optional<double> minimum, std::optional<double> maximum);
    std::optional<double> spinMinimum() const { return m_minimum; }
    std::optional<double> spinMaximum() const { return m_maximum; }

    // The field holds an amount of money. A whole-number amount mask refuses a decimal point
    // however it arrives, with text::kWholeYuanOnly, and the digits typed straight after a typed
    // one (whole_yuan_input); the field keeps what it held.
    bool amount() const { return m_amount; }
    void setAmount(bool amount) { m_amount = amount; }

    // When the mask is filled by typing, the focus moves to the next control.
    bool autoSkip() const { return m_autoSkip; }
    void setAutoSkip(bool autoSkip) { m_autoSkip = autoSkip; }

    long backColor() const { return m_backColor; }
    void setBackColor(long colour);
    long textColor() const { return m_textColor; }
    void setTextColor(long colour);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

Q_SIGNALS:
    void getfocus();
    void losefocus();
    // The user changed the text (typing or spin) and pressed Enter or left the field.
    void modified();

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Position {
        bool input = false;
        QChar symbol;  // mask character of an input position, the literal otherwise
    };
    struct Field {
        QChar kind;  // 'y', 'M', 'd', 'h', 'm', 's'
        int start = 0;
        int length = 0;
    };

    struct LaidOut {
        QString text;
        int cursor = 0;
        int leftOver = 0;  // characters the mask would take, left over when it was full
    };

    void applyMask();
    void keepCursorOffBlanks(int cursor);
    LaidOut layOut(const QString &input, int cursor) const;
    QString fitString(const QString &input, int &cursor) const;
    void showText(const QString &text);
    void userEdited();
    void finishEdit();
    int decimals() const;
    int integerDigits() const;
    QString formatNumber(qint64 scaled) const;
    std::optional<qint64> scaledNumber(const QString &text) const;
    qint64 toScaled(double value) const;
    QString formatDateTime(const QDateTime &value) const;
    QDateTime parseDateTime(const QString &text) const;
    // The design's empty date ("0000-00-00"): zeros in every position, in the mask's shape.
    std::optional<QString> zeroDateTime(const QString &text) const;
    bool isFilled() const;
    bool takesWholeYuan() const;

    MaskType m_type = MaskType::String;
    QString m_mask;
    QList<Position> m_positions;
    QList<Field> m_fields;
    bool m_spin = false;
    double m_increment = 1;
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
    bool m_autoSkip = false;
    bool m_amount = false;
    whole_yuan_input::Guard *m_wholeYuan;
    bool m_dirty = false;
    long m_backColor = color_edits::kLeaveColour;
    long m_textColor = colors::kWindowText;
};

// A time box "hh:mm" with spin buttons, as the query bars place them. It shows 00:00 until a
// time is set: what a box without a time counts as.
nvo_color_editmask *minuteField(QWidget *parent, const char *name, const QRect &geometry = {});
