/*
 * Keeps a decimal point out of a whole-yuan field along two paths. The event filter catches key
 * presses and input-method commits before the field sees them, and the validator asks the same
 * guard about changes the operator makes to the field's text. Both paths end in tell(), which
 * queues one message box and returns at once. A refused typed point also leaves the guard refusing
 * digits until other text, a key without text or a real focus change ends that state.
 */
#include "uikit/whole_yuan_input.h"

#include "platform/messagebox.h"
#include "platform/text.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMetaObject>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace whole_yuan_input {

namespace {

bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Digits only, and no point in what the operator puts in.
class Validator : public QRegularExpressionValidator {
public:
    Validator(QLineEdit *edit, int digits, Guard *guard)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), edit),
          m_edit(edit), m_guard(guard)
    {
    }
    State validate(QString &input, int &position) const override
    {
        // setText() clears the modified flag, so a value the program puts in is judged by the
        // pattern alone and raises no message.
        if (m_edit->isModified() && m_guard->refuses(input))
            return Invalid;
        return QRegularExpressionValidator::validate(input, position);
    }

private:
    QLineEdit *m_edit;
    Guard *m_guard;
};

} // namespace

bool holdsPoint(const QString &text)
{
    return text.contains(QLatin1Char('.')) || text.contains(QChar(0xFF0E)) || text.contains(QChar(0x3002));
}

Guard::Guard(QWidget *field, std::function<bool()> applies) : QObject(field), m_applies(std::move(applies))
{
    field->installEventFilter(this);
}

bool Guard::refuses(const QString &input)
{
    if (!m_applies() || !holdsPoint(input))
        return false;
    tell();
    return true;
}

bool Guard::refusesTyped(const QString &typed)
{
    if (m_applies() && holdsPoint(typed)) {
        m_refusingFraction = true;
        tell();
        return true;
    }
    if (m_refusingFraction) {
        // Typing 12.50 leaves 12: the point is refused, then 5 and 0 are swallowed, where letting
        // them through would give 1250.
        if (allDigits(typed))
            return true;
        m_refusingFraction = false;
    }
    return false;
}

void Guard::tell()
{
    // After the event: a message box inside the edit's own change would run its events.
    if (m_telling)
        return;
    m_telling = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the box opens, so a point refused while it is showing queues a
            // message of its own.
            m_telling = false;
            msg::messageBox(text::kWholeYuanOnlyTitle, text::kWholeYuanOnly, msg::Icon::Exclamation);
        },
        Qt::QueuedConnection);
}

bool Guard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A context menu takes the focus with the popup reason; that is not leaving the field, so
        // the refusal goes on.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            m_refusingFraction = false;
        break;
    case QEvent::KeyPress:
        if (refusesTyped(static_cast<QKeyEvent *>(event)->text())) {
            event->accept();
            return true;
        }
        break;
    case QEvent::InputMethod: {
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (input->commitString().isEmpty() || !refusesTyped(input->commitString()))
            break;
        // The commit is refused; the composition it closes is closed all the same.
        QInputMethodEvent rest(input->preeditString(), input->attributes());
        // This event passes through the same filter again, but its commit string is empty, so it
        // goes on to the field instead of recursing.
        QCoreApplication::sendEvent(watched, &rest);
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void guard(QLineEdit *edit, int digits)
{
    // The edit is parent to both guard and validator, so the pointers they hold to it last as long
    // as they do.
    auto *guard = new Guard(edit, [edit] { return !edit->isReadOnly(); });
    edit->setValidator(new Validator(edit, digits, guard));
}

} // namespace whole_yuan_input
