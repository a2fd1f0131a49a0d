#include "uikit/text_room.h"

#include "platform/controls.h"
#include "uikit/uo_comctl_datetime.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <optional>

#include <algorithm>

namespace text_room {

namespace {

bool sameRow(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

QList<QWidget *> siblings(QWidget *container, const QWidget *except)
{
    QList<QWidget *> found;
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != except && !child->isWindow() && !child->isHidden())
            found.append(child);
    return found;
}

int farthestRight(QWidget *container)
{
    int right = 0;
    for (const QWidget *child : siblings(container, nullptr))
        right = std::max(right, child->geometry().right());
    return right;
}

// Widens `control` by `growth`; if it then covers a neighbour on its row, that row's controls
// right of it move by as much and the group boxes holding it widen the same way. `moved` holds
// what this growth moved so far: nothing moves twice for one growth.
void widen(QWidget *container, QWidget *control, int growth, QSet<const QWidget *> &moved)
{
    const QRect before = control->geometry();
    control->setGeometry(before.adjusted(0, 0, growth, 0));
    const QList<QWidget *> others = siblings(container, control);
    // Past its left edge and ending past its right one: also a neighbour that a design lets
    // start a few units before the control ends. What starts inside a group box is its own.
    const int startsPast = qobject_cast<const QGroupBox *>(control) ? before.right() : before.left();
    const auto rightOfIt = [&before, &moved, startsPast](const QWidget *other) {
        const QRect place = other->geometry();
        return !moved.contains(other) && place.left() > startsPast && place.right() > before.right()
            && sameRow(place, before);
    };
    const int right = before.right() + growth;
    const bool covers = std::any_of(others.begin(), others.end(), [&](const QWidget *other) {
        const QRect place = other->geometry();
        if (rightOfIt(other))
            return place.left() <= right;
        return qobject_cast<const QGroupBox *>(other) && place.contains(before) && place.right() <= right;
    });
    if (!covers)
        return;
    QList<QWidget *> holders;
    for (QWidget *other : others) {
        if (rightOfIt(other)) {
            other->move(other->x() + growth, other->y());
            moved.insert(other);
        } else if (qobject_cast<QGroupBox *>(other) && other->geometry().contains(before))
            holders.append(other);
    }
    for (QWidget *holder : holders)
        widen(container, holder, growth, moved);
}

} // namespace

int grow(QWidget *container, const QList<Need> &needs)
{
    QList<Need> ordered;
    for (const Need &need : needs)
        if (need.control && need.width > need.control->width())
            ordered.append(need);
    if (ordered.isEmpty())
        return 0;
    std::sort(ordered.begin(), ordered.end(),
              [](const Need &a, const Need &b) { return a.control->x() < b.control->x(); });
    const int rightBefore = farthestRight(container);
    for (const Need &need : ordered) {
        QSet<const QWidget *> moved;
        widen(container, need.control, need.width - need.control->width(), moved);
    }
    const int widening = std::max(0, farthestRight(container) - rightBefore);
    if (widening > 0) {
        const QSize size(container->width() + widening, container->height());
        if (container->minimumSize() == container->maximumSize())
            container->setFixedSize(size);
        else
            container->resize(size);
    }
    return widening;
}

namespace {

// The width a control needs to write its text whole on its line, as it writes it (less than
// its width where the text is shorter); none for a control without a text it writes.
std::optional<int> writtenWidth(QWidget *control)
{
    control->ensurePolished();
    QString text;
    QRect room;
    int flags = 0;
    if (const auto *own = dynamic_cast<const ui::OwnTextRoom *>(control)) {
        text = own->roomText();
        room = own->textRoom();
        flags = own->textFlags();
    } else if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (!label->pixmap().isNull() || label->wordWrap())
            return std::nullopt;
        text = label->text();
        room = ui::labelTextRoom(label);
        flags = ui::labelTextFlags(label);
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        const std::optional<ui::TextPlace> place = ui::buttonTextPlace(button);
        if (!place)
            return std::nullopt;
        text = button->text();
        room = place->room;
        flags = place->flags;
    }
    if (text.isEmpty())
        return std::nullopt;
    return control->width() - room.width()
        + control->fontMetrics().boundingRect(room, flags | Qt::TextSingleLine, text).width();
}

} // namespace

QList<Need> textNeeds(const QList<QWidget *> &controls)
{
    QList<Need> needs;
    for (QWidget *control : controls) {
        if (!control)
            continue;
        const std::optional<int> written = writtenWidth(control);
        if (!written) {
            needs.append({control, control->width()});
            continue;
        }
        const int text = *written;
        // A neighbour that the design lets start inside the control keeps that part of it: the
        // text needs room up to there.
        int clear = control->width();
        if (QWidget *holder = control->parentWidget()) {
            const QRect place = control->geometry();
            for (const QWidget *other : siblings(holder, control)) {
                const QRect at = other->geometry();
                if (at.left() > place.left() && at.left() <= place.right() && at.right() > place.right()
                    && sameRow(at, place) && !qobject_cast<const QGroupBox *>(other))
                    clear = std::min(clear, at.left() - place.left());
            }
        }
        const int needed = clear < control->width() && text > clear ? text + control->width() - clear : text;
        needs.append({control, std::max(needed, control->width())});
    }
    return needs;
}

int linesHeight(const QPlainTextEdit *note)
{
    const int margin = int(note->document()->documentMargin());
    const int frame = note->frameWidth();
    const int width = note->width() - 2 * frame - 2 * margin;
    const QFontMetrics metrics = note->fontMetrics();
    int height = 2 * margin + 2 * frame;
    for (const QString &line : note->toPlainText().split(QLatin1Char('\n')))
        height += metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, line.isEmpty() ? QStringLiteral(" ") : line)
                      .height();
    return height;
}

namespace {

// The edit field of a picker's drop-down look at the picker's size; null without its window.
QRect editField(uo_comctl_datetime *picker)
{
    DateTimePickWindow *edit = picker->of_getobject().of_gethandle();
    if (!edit)
        return {};
    edit->ensurePolished();
    QStyleOptionComboBox option;
    option.initFrom(edit);
    option.rect = QRect(QPoint(), picker->size());
    option.editable = true;
    option.subControls = QStyle::SC_ComboBoxEditField;
    return edit->QWidget::style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, edit);
}

} // namespace

// The date's text in the edit field of the picker's drop-down look, less the two pixels the
// edit keeps on each side; the widest of a week of two-digit days in the year's last month.
int datesWidth(uo_comctl_datetime *picker)
{
    const QRect field = editField(picker);
    if (field.isNull())
        return picker->width();
    DateTimePickWindow *edit = picker->of_getobject().of_gethandle();
    int widest = 0;
    for (int day = 22; day <= 28; ++day)
        widest = std::max(widest, edit->fontMetrics().horizontalAdvance(
                                      edit->locale().toString(QDate(2026, 12, day), edit->displayFormat())));
    return picker->width() - (field.width() - 4) + widest;
}

int growDates(QWidget *container, const QList<uo_comctl_datetime *> &pickers)
{
    QList<Need> needs;
    for (uo_comctl_datetime *picker : pickers) {
        if (!picker)
            continue;
        needs.append({picker, datesWidth(picker)});
        // Too low for its date's line, it grows downwards by what the line lacks.
        if (const QRect field = editField(picker); !field.isNull()) {
            const int lacks = picker->of_getobject().of_gethandle()->fontMetrics().height() - field.height();
            if (lacks > 0)
                picker->resize(picker->width(), picker->height() + lacks);
        }
    }
    return grow(container, needs);
}

int itemsWidth(const QComboBox *list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    option.frame = list->hasFrame();
    const QRect field =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    // The field keeps a pixel on each side.
    return list->width() - field.width() + widest + 2;
}

} // namespace text_room
