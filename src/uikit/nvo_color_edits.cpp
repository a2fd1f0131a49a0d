/*
 * Implements a text field, a drop-down list and a masked field that share colour handling, focus
 * signals and the rule that the control's own popup does not count as a focus change. The first
 * two recolour themselves on focus; the masked field only signals. In the masked field, setMask()
 * derives positions and parts from the mask, and parsing, formatting and stepping work from these
 * and the mask text, so the mask has to be set before a value that depends on it. User changes
 * mark the field dirty, and finishEdit() turns that into one modified() when focus leaves or Enter
 * is pressed.
 */
#include "uikit/nvo_color_edits.h"

#include "platform/controls.h"

#include "uikit/colors.h"
#include "uikit/whole_yuan_input.h"

#include "platform/clock.h"
#include "platform/gbk_validator.h"
#include "platform/text.h"
#include "platform/units.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <algorithm>


namespace {

using color_edits::kFocusColour;
using color_edits::kLeaveColour;

// The design defaults: Arial at the class's point size, normal weight.
void setDefaultFont(QWidget *widget, int pointSize)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pointSize);
    f.setWeight(QFont::Normal);
    widget->setFont(f);
}

void setRoleColour(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles, long colour)
{
    QPalette p = widget->palette();
    // The application's palette is passed, not the widget's own, which may already carry a colour
    // set here earlier.
    const QColor c = colors::toQColor(colour, QApplication::palette(widget));
    for (QPalette::ColorRole role : roles)
        p.setColor(role, c);
    widget->setPalette(p);
}

// Opening a popup of the control (its context menu, the list of a drop-down) does not take
// the focus away.
bool isPopupFocus(const QWidget *control, const QFocusEvent *event)
{
    if (event->reason() == Qt::PopupFocusReason)
        return true;
    // The focus reason alone does not cover every case. Walking up the parents of the active popup
    // finds the control when the popup is its child at any depth; a popup of another control does
    // not count.
    for (const QObject *o = QApplication::activePopupWidget(); o; o = o->parent()) {
        if (o == control)
            return true;
    }
    return false;
}

// What an input position of a String mask makes of a character, or none when it does not
// take it.
std::optional<QChar> takenAt(QChar kind, QChar c)
{
    const char16_t u = c.unicode();
    // Compared by code range, because QChar::isDigit() would also accept full-width and other
    // Unicode digits.
    const bool digit = u >= u'0' && u <= u'9';
    const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    switch (kind.toLatin1()) {
    case '#': return digit ? std::optional<QChar>(c) : std::nullopt;
    case 'a': return digit || letter ? std::optional<QChar>(c) : std::nullopt;
    case 'x': return c.isPrint() ? std::optional<QChar>(c) : std::nullopt;
    case '!': return c.isPrint() ? std::optional<QChar>(c.toUpper()) : std::nullopt;
    case '^': return c.isPrint() ? std::optional<QChar>(c.toLower()) : std::nullopt;
    default: return std::nullopt;
    }
}

// Exponents up to 18 fit a qint64; 0 or less gives 1.
qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

} // namespace

// ---------------------------------------------------------------------------------------------

nvo_color_singlelineedit::nvo_color_singlelineedit(QWidget *parent)
    : QLineEdit(QStringLiteral("none"), parent)
{
    setDefaultFont(this, 9);
    resize(units::toPixelsX(480), units::toPixelsY(116));
    // Pushes the member's default into the palette; the member by itself colours nothing.
    setBackColor(m_backColor);
    setLimit(0);
}

void nvo_color_singlelineedit::setBackColor(long colour)
{
    m_backColor = colour;
    setRoleColour(this, {QPalette::Base}, colour);
}

void nvo_color_singlelineedit::setTextColor(long colour)
{
    m_textColor = colour;
    setRoleColour(this, {QPalette::Text}, colour);
}

void nvo_color_singlelineedit::setLimit(int bytes)
{
    m_limit = qMax(0, bytes);
    // setValidator() does not delete the former validator, which as a child of this field would
    // otherwise stay until the field is destroyed. A negative limit counts as 0.
    delete m_limitValidator;
    m_limitValidator = new GbkLimitValidator(m_limit, this);
    setValidator(m_limitValidator);
}

bool nvo_color_singlelineedit::canEdit() const
{
    return isEnabled() && !isReadOnly();
}

void nvo_color_singlelineedit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (isPopupFocus(this, event))
        return;
    // The replace flag switches off only the recolouring; getfocus() goes out either way. A
    // disabled or read-only field keeps its colour.
    if (!m_replaceGetFocus && canEdit())
        setBackColor(kFocusColour);
    Q_EMIT getfocus();
}

void nvo_color_singlelineedit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // While a popup of the field is open the edit counts as going on: no colour change and no
    // losefocus().
    if (isPopupFocus(this, event))
        return;
    if (!m_replaceLoseFocus && canEdit())
        setBackColor(kLeaveColour);
    Q_EMIT losefocus();
}

// ---------------------------------------------------------------------------------------------

namespace {
// Sort key of a list item: its GBK bytes, letter case ignored (pinyin order for common
// Chinese characters, as the system's lists compare text).
constexpr int kSortKeyRole = Qt::UserRole + 0x5A1;
} // namespace

nvo_color_dropdownlist::nvo_color_dropdownlist(QWidget *parent)
    : QComboBox(parent)
{
    setDefaultFont(this, 9);
    resize(units::toPixelsX(549), sizeHint().height());
    setBackColor(m_backColor);
    // Keeps a sorted list in order as items are added one by one. The connection is to the model
    // in place now; one set later is not watched.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { sortItems(); });
}

void nvo_color_dropdownlist::setBackColor(long colour)
{
    m_backColor = colour;
    // A list without an edit field draws its face with the button colour.
    setRoleColour(this, {QPalette::Base, QPalette::Button}, colour);
}

void nvo_color_dropdownlist::setTextColor(long colour)
{
    m_textColor = colour;
    setRoleColour(this, {QPalette::Text, QPalette::ButtonText}, colour);
}

void nvo_color_dropdownlist::setLimit(int bytes)
{
    m_limit = qMax(0, bytes);
    setValidator(new GbkLimitValidator(m_limit, this));
}

void nvo_color_dropdownlist::setSorted(bool sorted)
{
    // Turning sorting off leaves the items in their present order; the order of insertion is not
    // kept anywhere.
    m_sorted = sorted;
    sortItems();
}

void nvo_color_dropdownlist::sortItems()
{
    // m_sorting bars a second pass started from a model signal during this one. A model that is
    // not a QStandardItemModel is left as it is.
    auto *items = qobject_cast<QStandardItemModel *>(model());
    if (!m_sorted || m_sorting || !items)
        return;
    m_sorting = true;
    for (int row = 0; row < items->rowCount(); ++row) {
        QStandardItem *item = items->item(row);
        // Latin-1 gives each GBK byte the character of the same code, so comparing the key strings
        // compares the bytes. Lower-casing touches the key only, not the text shown.
        item->setData(QString::fromLatin1(text::toGbk(item->text().toLower())), kSortKeyRole);
    }
    items->setSortRole(kSortKeyRole);
    items->sort(0);
    m_sorting = false;
}

void nvo_color_dropdownlist::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (isPopupFocus(this, event))
        return;
    if (!m_replaceGetFocus && isEnabled())
        setBackColor(kFocusColour);
    Q_EMIT getfocus();
}

void nvo_color_dropdownlist::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (isPopupFocus(this, event))
        return;
    if (!m_replaceLoseFocus && isEnabled())
        setBackColor(kLeaveColour);
    Q_EMIT losefocus();
}

// ---------------------------------------------------------------------------------------------

nvo_color_editmask::nvo_color_editmask(QWidget *parent)
    : QAbstractSpinBox(parent), m_wholeYuan(new whole_yuan_input::Guard(this, [this] { return takesWholeYuan(); }))
{
    setDefaultFont(this, 12);
    resize(units::toPixelsX(457), units::toPixelsY(128));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setBackColor(m_backColor);
    // textEdited is emitted for the user's changes only, so texts set by the program do not mark
    // the field dirty.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { userEdited(); });
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this](int, int now) { keepCursorOffBlanks(now); });
    showText(QStringLiteral("none"));
}

void nvo_color_editmask::setBackColor(long colour)
{
    m_backColor = colour;
    setRoleColour(this, {QPalette::Base}, colour);
}

void nvo_color_editmask::setTextColor(long colour)
{
    m_textColor = colour;
    setRoleColour(this, {QPalette::Text}, colour);
}

void nvo_color_editmask::setMask(MaskType type, const QString &mask)
{
    // Read before the type changes, because text() reads the field by its present type, and put
    // back through setText() to take the new form: "1234.5" under a Numeric "#,##0.00" becomes
    // "1,234.50".
    const QString current = text();
    m_type = type;
    m_mask = mask;
    ui::markNumeric(this, type == MaskType::Numeric);
    applyMask();
    setText(current);
}

// Describes the mask in up to three ways: m_positions has one entry for each shown character,
// m_fields one for each date or time part, and inputMask is the date or time layout in QLineEdit's
// syntax. Numeric and String masks leave inputMask empty, which turns QLineEdit's own masking off;
// validate() does the work for them.
void nvo_color_editmask::applyMask()
{
    m_positions.clear();
    m_fields.clear();
    QString inputMask;
    auto literal = [&](QChar c) {
        m_positions.append({false, c});
        // These characters have a meaning in QLineEdit's mask syntax and need a backslash to stand
        // for themselves.
        if (QStringLiteral("AaNnXx90DdHhBb#><!\\[]{}").contains(c))
            inputMask += QLatin1Char('\\');
        inputMask += c;
    };

    switch (m_type) {
    case MaskType::Numeric:
        break;
    case MaskType::String:
        // Laid out by validate(), filling from the left, not by fixed positions.
        for (QChar c : m_mask)
            m_positions.append({QStringLiteral("#ax!^").contains(c), c});
        break;
    case MaskType::Date:
    case MaskType::DateTime:
    case MaskType::Time: {
        // Tells minutes from months: in "yyyy-mm-dd hh:mm" the first mm becomes 'M', the second,
        // coming after hh, stays 'm'. In a Time mask mm is minutes from the start.
        bool hourSeen = false;
        for (int i = 0; i < m_mask.size();) {
            const QChar c = m_mask.at(i);
            int run = 1;
            while (i + run < m_mask.size() && m_mask.at(i + run) == c)
                ++run;
            QChar kind;
            int length = 0;
            // A part takes only its own length from a run and the rest is looked at again: "yyy"
            // gives a two-digit year and then a literal 'y', since a run of one is no part.
            if (c == QLatin1Char('y') && run >= 4) {
                kind = QLatin1Char('y');
                length = 4;
            } else if (c == QLatin1Char('y') && run >= 2) {
                kind = QLatin1Char('y');
                length = 2;
            } else if (c == QLatin1Char('m') && run >= 2) {
                kind = (hourSeen || m_type == MaskType::Time) ? QLatin1Char('m') : QLatin1Char('M');
                length = 2;
            } else if ((c == QLatin1Char('d') || c == QLatin1Char('h') || c == QLatin1Char('s')) && run >= 2) {
                kind = c;
                length = 2;
            }
            if (length == 0) {
                literal(c);
                ++i;
                continue;
            }
            if (kind == QLatin1Char('h'))
                hourSeen = true;
            // start is the number of positions so far and thus an index into the shown text:
            // "hh:mm" gives parts at 0 and 3.
            m_fields.append({kind, int(m_positions.size()), length});
            for (int k = 0; k < length; ++k) {
                m_positions.append({true, kind});
                // '9' admits a digit without requiring one, so a part may stay blank while it is
                // being typed.
                inputMask += QLatin1Char('9');
            }
            i += length;
        }
        break;
    }
    }
    lineEdit()->setInputMask(inputMask);
}

// Pulls the cursor back to the first unfilled input position, so that typing leaves no gap. In
// "hh:mm" with only a 1 typed, a click at 4 moves to 1. Setting the cursor raises the signal
// again, but then no blank lies before it and the nested call does nothing. A selection is left
// alone, as moving the cursor would drop it.
void nvo_color_editmask::keepCursorOffBlanks(int cursor)
{
    if (m_type == MaskType::String || m_type == MaskType::Numeric || lineEdit()->hasSelectedText())
        return;
    const QString shown = lineEdit()->displayText();
    for (int i = 0; i < cursor && i < m_positions.size(); ++i) {
        if (m_positions.at(i).input && (i >= shown.size() || !shown.at(i).isDigit())) {
            lineEdit()->setCursorPosition(i);
            return;
        }
    }
}

// Walks the input and the String mask side by side and returns the text laid out, the cursor
// within it and the number of characters that found no place. With the mask "###-###", "1234"
// becomes "123-4" and a cursor at 4 moves to 5.
nvo_color_editmask::LaidOut nvo_color_editmask::layOut(const QString &input, int cursor) const
{
    const auto fitsSomewhere = [this](QChar c) {
        return std::any_of(m_positions.begin(), m_positions.end(),
                           [c](const Position &p) { return p.input && takenAt(p.symbol, c); });
    };
    LaidOut out;
    out.cursor = -1;
    qsizetype i = 0;
    qsizetype m = 0;
    qsizetype lastTaken = 0;  // end of the text at the last character taken
    // The cursor stays before the first character that came after it.
    const auto markCursor = [&] {
        if (out.cursor < 0 && i >= cursor)
            out.cursor = int(out.text.size());
    };
    while (i < input.size() && m < m_positions.size()) {
        markCursor();
        const Position &p = m_positions.at(m++);
        const QChar c = input.at(i);
        if (!p.input) {
            // A literal is written whether or not it was typed; an input character is used up only
            // when it is that literal.
            out.text += p.symbol;
            if (c == p.symbol)
                ++i;
            continue;
        }
        // A character the position does not take is passed over; so are literals typed in.
        while (i < input.size() && !takenAt(p.symbol, input.at(i))) {
            ++i;
            markCursor();
        }
        if (i == input.size()) {
            // Nothing filled this position, so it is given back; the test for a filled mask below
            // counts from m.
            --m;
            break;
        }
        out.text += *takenAt(p.symbol, input.at(i++));
        lastTaken = out.text.size();
    }
    if (out.cursor < 0)
        out.cursor = int(out.text.size());
    // Characters that no input position would take do not count, so they do not make fitString()
    // cut text before the cursor.
    out.leftOver = int(std::count_if(input.begin() + i, input.end(), fitsSomewhere));
    // A literal shows once a character follows it; filled to the last input position, the
    // closing literals follow as well.
    const bool filled = std::none_of(m_positions.begin() + m, m_positions.end(),
                                     [](const Position &p) { return p.input; });
    if (lastTaken > 0 && filled) {
        for (; m < m_positions.size(); ++m)
            out.text += m_positions.at(m).symbol;
    } else {
        // Drops literals after the last character taken: deleting the 4 of "123-4" leaves "123-",
        // which becomes "123", so Backspace does not get stuck at the dash.
        out.text.truncate(lastTaken);
        out.cursor = qMin(out.cursor, int(lastTaken));
    }
    return out;
}

QString nvo_color_editmask::fitString(const QString &input, int &cursor) const
{
    if (m_positions.isEmpty())
        return input;
    // Too much for the mask: what was typed or pasted just before the cursor gives way, the
    // text after the cursor stays.
    QString text = input;
    int at = qBound(0, cursor, int(text.size()));
    LaidOut laid = layOut(text, at);
    // With the mask "####", typing 5 after the 2 of "1234" gives "12534" with the cursor at 3. One
    // character is left over, the 5 is cut and "1234" stays. Each turn shortens the text, so the
    // loop ends; a surplus still there with the cursor at 0 is dropped by layOut().
    while (laid.leftOver > 0 && at > 0) {
        const int cut = qMin(at, laid.leftOver);
        at -= cut;
        text.remove(at, cut);
        laid = layOut(text, at);
    }
    cursor = laid.cursor;
    return laid.text;
}

void nvo_color_editmask::showText(const QString &value)
{
    lineEdit()->setText(value);
}

// Counts digit places after the point, so "#,##0.00" gives 2; this number fixes the scale of all
// the qint64 values below.
int nvo_color_editmask::decimals() const
{
    const int point = m_mask.indexOf(QLatin1Char('.'));
    if (m_type != MaskType::Numeric || point < 0)
        return 0;
    int count = 0;
    for (int i = point + 1; i < m_mask.size(); ++i)
        count += (m_mask.at(i) == QLatin1Char('#') || m_mask.at(i) == QLatin1Char('0')) ? 1 : 0;
    return count;
}

// Commas and other characters do not count: "#,##0.00" has 4 places before the point.
int nvo_color_editmask::integerDigits() const
{
    const int point = m_mask.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? m_mask : m_mask.left(point);
    return int(whole.count(QLatin1Char('#')) + whole.count(QLatin1Char('0')));
}

// scaled is the number times ten to the power of decimals(), which keeps the arithmetic in whole
// numbers. With "#,##0.00", 123450 reads "1,234.50" and -5 reads "-0.05".
QString nvo_color_editmask::formatNumber(qint64 scaled) const
{
    const int places = decimals();
    const qint64 unit = powerOfTen(places);
    const bool negative = scaled < 0;
    const qint64 magnitude = negative ? -scaled : scaled;

    const int point = m_mask.indexOf(QLatin1Char('.'));
    const QString wholeMask = point < 0 ? m_mask : m_mask.left(point);
    // At least one digit before the point, more where the mask has '0' positions.
    const int shownDigits = qMax<int>(1, int(wholeMask.count(QLatin1Char('0'))));
    QString digits = QString::number(magnitude / unit);
    while (digits.size() < shownDigits)
        digits.prepend(QLatin1Char('0'));

    QString whole;
    int d = int(digits.size()) - 1;
    // Runs from the right and stops when the digits run out, so a comma is written only while a
    // digit is still to go before it: 234 gets none.
    for (int m = int(wholeMask.size()) - 1; m >= 0 && d >= 0; --m) {
        const QChar c = wholeMask.at(m);
        if (c == QLatin1Char(','))
            whole.prepend(c);
        else if (c == QLatin1Char('#') || c == QLatin1Char('0'))
            whole.prepend(digits.at(d--));
    }
    // Digits beyond the mask's places go in front, without commas, rather than being lost.
    while (d >= 0)
        whole.prepend(digits.at(d--));

    QString result = (negative && magnitude != 0) ? QStringLiteral("-") + whole : whole;
    if (places > 0)
        result += QLatin1Char('.') + QString::number(magnitude % unit).rightJustified(places, QLatin1Char('0'));
    return result;
}

// Reads a number from its text into the scaled form without passing through double, so decimals
// stay exact. None means that the text is no number, holds no digit or is too long.
std::optional<qint64> nvo_color_editmask::scaledNumber(const QString &value) const
{
    QString plain = value;
    plain.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    // The pattern also matches an empty text, a lone minus sign and a lone point; the test for
    // digits below turns those away.
    static const QRegularExpression pattern(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = pattern.match(plain);
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Leading zeros go first, so that they do not use up the digits allowed below.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const int places = decimals();
    // Seventeen digits, even after rounding up, stay within qint64.
    if (whole.size() + places > 17)
        return std::nullopt;

    qint64 result = whole.isEmpty() ? 0 : whole.toLongLong();
    // Missing decimals count as 0. With two places "1.5" gives 150, and "1.005" gives 100, then
    // 101 by the rounding below. The sign comes last, so negative numbers round the same way.
    for (int i = 0; i < places; ++i)
        result = result * 10 + (i < fraction.size() ? fraction.at(i).digitValue() : 0);
    // Further decimals round half away from zero.
    if (fraction.size() > places && fraction.at(places).digitValue() >= 5)
        ++result;
    return match.captured(1).isEmpty() ? result : -result;
}

qint64 nvo_color_editmask::toScaled(double value) const
{
    return qRound64(value * double(powerOfTen(decimals())));
}

QString nvo_color_editmask::formatDateTime(const QDateTime &value) const
{
    QString result;
    // Null characters hold the places of the digits. The text has its full length before the parts
    // go in, because each part's start is an index into the finished text.
    for (const Position &p : m_positions)
        result += p.input ? QChar() : p.symbol;
    for (const Field &f : m_fields) {
        int number = 0;
        switch (f.kind.toLatin1()) {
        case 'y': number = f.length == 4 ? value.date().year() : value.date().year() % 100; break;
        case 'M': number = value.date().month(); break;
        case 'd': number = value.date().day(); break;
        case 'h': number = value.time().hour(); break;
        case 'm': number = value.time().minute(); break;
        case 's': number = value.time().second(); break;
        default: break;
        }
        result.replace(f.start, f.length, QString::number(number).rightJustified(f.length, QLatin1Char('0')));
    }
    return result;
}

// Tries the mask's own shape first, by position, and then a few common spellings. An invalid
// QDateTime means that neither fitted.
QDateTime nvo_color_editmask::parseDateTime(const QString &value) const
{
    const QString shown = value;
    bool fits = shown.size() == m_positions.size() && !m_fields.isEmpty();
    for (int i = 0; fits && i < m_positions.size(); ++i) {
        const QChar c = shown.at(i);
        fits = m_positions.at(i).input ? c.isDigit() : c == m_positions.at(i).symbol;
    }
    if (fits) {
        // Parts the mask lacks keep these values: "14:07" under "hh:mm" gives 1900-01-01 14:07:00.
        int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0;
        for (const Field &f : m_fields) {
            const int number = shown.mid(f.start, f.length).toInt();
            switch (f.kind.toLatin1()) {
            // A two-digit year below 50 falls in the 2000s: 49 is 2049, 50 is 1950.
            case 'y': year = f.length == 4 ? number : (number < 50 ? 2000 + number : 1900 + number); break;
            case 'M': month = number; break;
            case 'd': day = number; break;
            case 'h': hour = number; break;
            case 'm': minute = number; break;
            case 's': second = number; break;
            default: break;
            }
        }
        // A text of the right shape with an impossible date, such as 2009-02-30, ends here as
        // invalid; the common spellings are not tried for it.
        const QDate d(year, month, day);
        const QTime t(hour, minute, second);
        if (d.isValid() && t.isValid())
            return QDateTime(d, t);
        return QDateTime();
    }

    // Texts written the usual way ("2009-03-05", "2009-03-05 14:07:09", "14:07").
    const QString trimmed = value.trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        const QDateTime parsed = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    for (const char *format : {"HH:mm:ss", "HH:mm"}) {
        const QTime parsed = QTime::fromString(trimmed, QString::fromLatin1(format));
        if (parsed.isValid())
            return QDateTime(QDate(1900, 1, 1), parsed);
    }
    return QDateTime();
}

// Recognises an all-zero date, which parseDateTime() turns down, and returns it in the mask's
// shape: under "yyyy-mm-dd" both "0000-00-00" and "00000000" give "0000-00-00". Another digit, a
// foreign character or a different number of zeros gives none.
std::optional<QString> nvo_color_editmask::zeroDateTime(const QString &value) const
{
    QString zeros;
    qsizetype inputs = 0;
    for (const Position &p : m_positions) {
        zeros += p.input ? QLatin1Char('0') : p.symbol;
        inputs += p.input ? 1 : 0;
    }
    qsizetype digits = 0;
    for (const QChar c : value.trimmed()) {
        if (c == QLatin1Char('0'))
            ++digits;
        else if (c.isDigit() || (!QStringLiteral("-/: ").contains(c) && !zeros.contains(c)))
            return std::nullopt;
    }
    if (m_fields.isEmpty() || digits != inputs)
        return std::nullopt;
    return zeros;
}

QString nvo_color_editmask::text() const
{
    switch (m_type) {
    case MaskType::Numeric:
        return lineEdit()->displayText();
    case MaskType::String:
        return lineEdit()->text();
    default: {
        // An untouched date field still shows its literals and blanks. Without a digit in any
        // input position it counts as empty; with one, the shown text is returned whole, blanks
        // included.
        const QString shown = lineEdit()->displayText();
        for (int i = 0; i < m_positions.size() && i < shown.size(); ++i) {
            if (m_positions.at(i).input && shown.at(i).isDigit())
                return shown;
        }
        return QString();
    }
    }
}

void nvo_color_editmask::setText(const QString &value)
{
    switch (m_type) {
    case MaskType::String: {
        // The cursor is put at the end, so a value too long for the mask gives up its last
        // characters: "12345" under "####" shows "1234".
        int cursor = int(value.size());
        showText(fitString(value, cursor));
        break;
    }
    case MaskType::Numeric: {
        // A value that is no number clears the field.
        const std::optional<qint64> number = scaledNumber(value);
        showText(number ? formatNumber(*number) : QString());
        break;
    }
    default: {
        const QDateTime parsed = parseDateTime(value);
        // A date that is neither valid nor all zeros clears the field as well.
        showText(parsed.isValid() ? formatDateTime(parsed) : zeroDateTime(value).value_or(QString()));
        break;
    }
    }
}

// An empty field gives none, not 0. A String mask is read as a plain number, and dates and times
// have no number.
std::optional<double> nvo_color_editmask::number() const
{
    if (m_type == MaskType::Numeric) {
        const std::optional<qint64> scaled = scaledNumber(text());
        if (!scaled)
            return std::nullopt;
        return double(*scaled) / double(powerOfTen(decimals()));
    }
    if (m_type == MaskType::String) {
        bool ok = false;
        const double value = text().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }
    return std::nullopt;
}

// A Time mask would give the 1900-01-01 that parseDateTime() fills in, so only masks with a date
// answer.
QDate nvo_color_editmask::date() const
{
    return m_type == MaskType::Date || m_type == MaskType::DateTime ? dateTime().date() : QDate();
}

// Likewise, a Date mask would give a midnight that nobody entered.
QTime nvo_color_editmask::time() const
{
    return m_type == MaskType::Time || m_type == MaskType::DateTime ? dateTime().time() : QTime();
}

QDateTime nvo_color_editmask::dateTime() const
{
    if (m_type == MaskType::String || m_type == MaskType::Numeric)
        return QDateTime();
    return parseDateTime(lineEdit()->displayText());
}

void nvo_color_editmask::setSpin(bool spin)
{
    m_spin = spin;
    setButtonSymbols(spin ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

// The limits bind the arrows and stepBy() only: validate() does not test them, and the value shown
// now is not changed. The repaint lets the arrows follow the new limits.
void nvo_color_editmask::setSpinRange(std::optional<double> minimum, std::optional<double> maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

QValidator::State nvo_color_editmask::validate(QString &input, int &pos) const
{
    if (m_type == MaskType::String) {
        // Free text, or a mask's 'x' positions: what the operator types takes no character GBK
        // cannot hold; a text the program sets is shown as it is.
        if (lineEdit()->isModified())
            gbk_input::refuseUnencodable(input, pos);
        // Input and cursor are rewritten in place, and the line edit takes both over; this is how
        // typed text gets its literals. The result always fits, hence Acceptable.
        input = fitString(input, pos);
        return QValidator::Acceptable;
    }
    if (m_type != MaskType::Numeric)
        return QValidator::Acceptable;
    // isModified() is false for a text set by the program, so the whole-yuan rule applies to the
    // user's input only.
    if (lineEdit()->isModified() && m_wholeYuan->refuses(input))
        return QValidator::Invalid;
    QString plain = input;
    plain.remove(QLatin1Char(','));
    const int places = decimals();
    // For "#,##0.00" this allows four digits before the point and two after: "12345" is refused,
    // "1." passes. Commas were taken out, so they may stand anywhere.
    const QString pattern = QStringLiteral("^-?\\d{0,%1}").arg(integerDigits())
                            + (places > 0 ? QStringLiteral("(\\.\\d{0,%1})?$").arg(places) : QStringLiteral("$"));
    if (!QRegularExpression(pattern).match(plain).hasMatch())
        return QValidator::Invalid;
    // A lone minus sign or point is Intermediate: it may stand while typing goes on, and fixup()
    // clears it when the edit ends.
    return scaledNumber(plain) || plain.isEmpty() ? QValidator::Acceptable : QValidator::Intermediate;
}

void nvo_color_editmask::fixup(QString &input) const
{
    if (m_type != MaskType::Numeric)
        return;
    const std::optional<qint64> number = scaledNumber(input);
    input = number ? formatNumber(*number) : QString();
}

QAbstractSpinBox::StepEnabled nvo_color_editmask::stepEnabled() const
{
    if (!m_spin || isReadOnly() || !isEnabled())
        return StepNone;
    if (m_type == MaskType::String)
        return StepNone;
    if (m_type != MaskType::Numeric)
        return StepUpEnabled | StepDownEnabled;
    // An empty field counts as 0, as it does in stepBy().
    const qint64 value = scaledNumber(text()).value_or(0);
    StepEnabled result = StepNone;
    if (!m_maximum || value < toScaled(*m_maximum))
        result |= StepUpEnabled;
    if (!m_minimum || value > toScaled(*m_minimum))
        result |= StepDownEnabled;
    return result;
}

void nvo_color_editmask::stepBy(int steps)
{
    if (!m_spin || isReadOnly() || steps == 0)
        return;
    if (m_type == MaskType::Numeric) {
        qint64 value = scaledNumber(text()).value_or(0) + steps * toScaled(m_increment);
        // The largest number the mask has places for: 999999 for "#,##0.00", which is 9,999.99.
        // The range is applied after it and the minimum last, so the minimum wins if the limits
        // cross.
        const qint64 capacity = powerOfTen(integerDigits() + decimals()) - 1;
        value = qBound(-capacity, value, capacity);
        if (m_maximum)
            value = qMin(value, toScaled(*m_maximum));
        if (m_minimum)
            value = qMax(value, toScaled(*m_minimum));
        showText(formatNumber(value));
        // showText() raises no textEdited, so the change is marked here.
        m_dirty = true;
        return;
    }
    if (m_type == MaskType::String || m_fields.isEmpty())
        return;

    // The part of the date or time under the cursor moves; before the first part, the first.
    const int cursor = lineEdit()->cursorPosition();
    Field field = m_fields.first();
    // Parts are stored from left to right, so the last one starting at or before the cursor wins:
    // in "hh:mm" a cursor at 2 moves the hour, at 3 the minute.
    for (const Field &f : m_fields) {
        if (f.start <= cursor)
            field = f;
    }
    QDateTime value = parseDateTime(lineEdit()->displayText());
    // An empty or half-filled field starts from the present time, and the step is applied to that
    // at once.
    if (!value.isValid())
        value = pcNow();
    switch (field.kind.toLatin1()) {
    case 'y': value = value.addYears(steps); break;
    // addMonths() shortens the day where needed: one month after January 31 is the last day of
    // February.
    case 'M': value = value.addMonths(steps); break;
    case 'd': value = value.addDays(steps); break;
    // Steps carry over into the other parts: under "hh:mm", 23:30 plus one hour shows 00:30, the
    // carry going into a date that is not shown.
    case 'h': value = value.addSecs(3600LL * steps); break;
    case 'm': value = value.addSecs(60LL * steps); break;
    case 's': value = value.addSecs(steps); break;
    default: break;
    }
    showText(formatDateTime(value));
    // Setting the text moves the cursor to the end; it is put back so that the next step moves the
    // same part.
    lineEdit()->setCursorPosition(cursor);
    m_dirty = true;
}

// A number is filled when each digit place of the mask is used: "##0" needs three digits, so "12"
// is not filled. The other types need the text at the mask's full length, and dates and times no
// blank in it.
bool nvo_color_editmask::isFilled() const
{
    const QString shown = lineEdit()->displayText();
    if (m_type == MaskType::Numeric) {
        int digits = 0;
        for (QChar c : shown)
            digits += c.isDigit() ? 1 : 0;
        return digits > 0 && digits >= integerDigits() + decimals();
    }
    if (m_positions.isEmpty() || shown.size() < m_positions.size())
        return false;
    if (m_type == MaskType::String)
        return true;
    for (int i = 0; i < m_positions.size(); ++i) {
        if (m_positions.at(i).input && shown.at(i) == QLatin1Char(' '))
            return false;
    }
    return true;
}

void nvo_color_editmask::userEdited()
{
    m_dirty = true;
    // Typing reached the end: past the last input position (closing literals need no typing).
    qsizetype end = lineEdit()->displayText().size();
    // For the String mask "(###)" the end becomes 4, so the field is left after the third digit
    // although ")" still follows.
    while (end > 0 && end <= m_positions.size() && !m_positions.at(end - 1).input)
        --end;
    // Moving the focus on runs focusOutEvent(), which ends the edit and reports the change.
    if (m_autoSkip && isFilled() && lineEdit()->cursorPosition() >= end)
        focusNextChild();
}

void nvo_color_editmask::finishEdit()
{
    if (m_type == MaskType::Numeric) {
        QString shown = lineEdit()->displayText();
        fixup(shown);
        // Written only when the form differs, so that an unchanged text keeps its cursor.
        if (shown != lineEdit()->displayText())
            showText(shown);
    }
    if (m_dirty) {
        // Cleared before the signal, so a handler that moves the focus and thereby comes back here
        // does not report the change twice.
        m_dirty = false;
        Q_EMIT modified();
    }
}

void nvo_color_editmask::focusInEvent(QFocusEvent *event)
{
    // Read before the base class runs, because its selecting of the text moves the cursor.
    const int cursor = lineEdit()->cursorPosition();
    QAbstractSpinBox::focusInEvent(event);
    if (isPopupFocus(this, event))
        return;
    // The spin box selects its whole text when Tab or a label's key brings the focus; a field that
    // keeps its caret keeps it where it was.
    const Qt::FocusReason reason = event->reason();
    const bool keyed = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (keyed && ui::keepsCaretOnEntry(this)) {
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(cursor);
    }
    m_dirty = false;
    // The class's own handling tests Enabled and DisplayOnly and changes nothing.
    Q_EMIT getfocus();
}

void nvo_color_editmask::focusOutEvent(QFocusEvent *event)
{
    if (isPopupFocus(this, event)) {
        // Opening the field's own menu neither formats the number nor reports a change; the edit
        // goes on afterwards.
        QAbstractSpinBox::focusOutEvent(event);
        return;
    }
    // Comes before losefocus(), so listeners get modified() first and find the number already
    // formatted.
    finishEdit();
    QAbstractSpinBox::focusOutEvent(event);
    Q_EMIT losefocus();
}

void nvo_color_editmask::keyPressEvent(QKeyEvent *event)
{
    // The edit is ended before the key is passed on, so whatever reacts to Enter finds the
    // formatted text.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        finishEdit();
    QAbstractSpinBox::keyPressEvent(event);
}

bool nvo_color_editmask::takesWholeYuan() const
{
    // A mask with decimals, a read-only field or one not marked as an amount is not held to whole
    // yuan.
    return m_amount && m_type == MaskType::Numeric && decimals() == 0 && !isReadOnly();
}

nvo_color_editmask *minuteField(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *field = ui::make<nvo_color_editmask>(parent, name, geometry);
    // The mask comes before the text, because setText() reads "00:00" by the mask in force. With
    // the arrows on, the hour or the minute under the cursor is stepped.
    field->setMask(nvo_color_editmask::MaskType::Time, QStringLiteral("hh:mm"));
    field->setSpin(true);
    field->setText(QStringLiteral("00:00"));
    return field;
}
