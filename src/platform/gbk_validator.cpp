#include "platform/gbk_validator.h"

#include "platform/messagebox.h"
#include "platform/text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The length of the character at `i`: 2 for a pair of surrogates, else 1.
qsizetype characterWidth(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// The typed text without the characters no stored text of one line takes (a pair of surrogates
// is one character).
QString encodablePart(const QString &typed)
{
    QString kept;
    for (qsizetype i = 0; i < typed.size();) {
        const qsizetype width = characterWidth(typed, i);
        const QString character = typed.mid(i, width);
        if (text::storable(character))
            kept += character;
        i += width;
    }
    return kept;
}

// The line edit a validator serves: its parent, or the edit of the drop-down list it was set on.
const QLineEdit *servedEdit(const QObject *validatorParent)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(validatorParent))
        return edit;
    if (auto *list = qobject_cast<const QComboBox *>(validatorParent))
        return list->lineEdit();
    return nullptr;
}

// Takes out what no stored text of several lines takes of the characters the operator put in the
// document at [position, position + added); true when something was taken out.
bool refuseInDocument(QTextDocument *document, int position, int added)
{
    const QString plain = document->toPlainText();  // one character per document position
    qsizetype begin = qBound(qsizetype(0), qsizetype(position), plain.size());
    const qsizetype end = qMin(plain.size(), qsizetype(position) + added);
    if (begin > 0 && begin < plain.size() && plain.at(begin).isLowSurrogate() && plain.at(begin - 1).isHighSurrogate())
        --begin;
    QList<std::pair<qsizetype, qsizetype>> refused;  // start and width, from the end
    for (qsizetype i = begin; i < end;) {
        const qsizetype width = characterWidth(plain, i);
        if (!text::storable(plain.mid(i, width), text::Lines::Several))
            refused.prepend({i, width});
        i += width;
    }
    if (refused.isEmpty())
        return false;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const auto &[start, width] : std::as_const(refused)) {
        cursor.setPosition(int(start));
        cursor.setPosition(int(start + width), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    return true;
}

const char *const kGuarded = "gbkInputGuarded";

template <typename Box>
void guardBox(Box *box)
{
    if (box->property(kGuarded).toBool())
        return;
    box->setProperty(kGuarded, true);
    QTextDocument *document = box->document();
    // Setting a text (setPlainText, clear) turns the undo off while it runs; what the operator
    // types or pastes is an undoable edit.
    QObject::connect(document, &QTextDocument::contentsChange, box, [document](int position, int, int added) {
        if (added > 0 && document->isUndoRedoEnabled() && refuseInDocument(document, position, added))
            gbk_input::tellRefused();
    });
}

} // namespace

GbkLimitValidator::GbkLimitValidator(int maxBytes, QObject *parent) : QValidator(parent), m_maxBytes(maxBytes) {}

// Not in a text set by the program (setText resets the edit's modified flag), nor in a password
// (its own rule refuses what GBK cannot hold, with its own message).
bool GbkLimitValidator::isOperatorInput() const
{
    const QLineEdit *edit = servedEdit(parent());
    if (!edit || edit->validator() != this)
        return true;
    return edit->echoMode() == QLineEdit::Normal && edit->isModified();
}

QValidator::State GbkLimitValidator::validate(QString &input, int &position) const
{
    if (isOperatorInput())
        gbk_input::refuseUnencodable(input, position);
    const qsizetype cursor = qBound(qsizetype(0), qsizetype(position), input.size());
    if (m_maxBytes <= 0 || text::gbkLength(input) <= m_maxBytes)
        return Acceptable;
    const QString after = input.mid(cursor);
    const int room = m_maxBytes - text::gbkLength(after);
    if (room < 0)
        return Invalid;
    const QString before = text::leftGbkBytes(input.left(cursor), room);
    input = before + after;
    position = int(before.size());
    return Acceptable;
}

void GbkLimitValidator::fixup(QString &input) const
{
    if (m_maxBytes > 0)
        input = text::leftGbkBytes(input, m_maxBytes);
}

namespace gbk_input {

bool refuseUnencodable(QString &input, int &position)
{
    const qsizetype cursor = qBound(qsizetype(0), qsizetype(position), input.size());
    if (text::storable(input.left(cursor)))
        return false;
    const QString kept = encodablePart(input.left(cursor));
    input = kept + input.mid(cursor);
    position = int(kept.size());
    tellRefused();
    return true;
}

void tellRefused()
{
    // After the edit: a message box inside the edit's own change would run its events.
    static bool telling = false;
    if (telling)
        return;
    telling = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            telling = false;
            msg::messageBox(text::kNotEncodableTitle, text::kNotEncodable, msg::Icon::Exclamation);
        },
        Qt::QueuedConnection);
}

void guard(QLineEdit *edit)
{
    if (edit->validator() || edit->echoMode() != QLineEdit::Normal)
        return;
    edit->setValidator(new GbkLimitValidator(0, edit));
}

void guard(QPlainTextEdit *edit)
{
    guardBox(edit);
}

void guard(QTextEdit *edit)
{
    guardBox(edit);
}

void guardAll(QWidget *window)
{
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        guard(edit);
    for (QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>())
        guard(box);
    for (QTextEdit *box : window->findChildren<QTextEdit *>())
        guard(box);
}

} // namespace gbk_input
