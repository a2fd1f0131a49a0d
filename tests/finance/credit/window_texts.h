#pragma once

#include "message_recorder.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

// What the credit windows show the operator: a field's text and the message boxes.
namespace window_texts {

// The text of a line edit or a text box of the window.
inline QString of(const QObject &window, const char *name)
{
    const QString control = QString::fromLatin1(name);
    if (auto *box = qobject_cast<QPlainTextEdit *>(driver::child(window, control)))
        return box->toPlainText();
    return driver::child<QLineEdit>(window, control)->text();
}

// The boxes shown, as "title|text".
inline QStringList boxes(const MessageRecorder &messages)
{
    QStringList shown;
    for (const msg::Box &box : messages.boxes())
        shown << box.title + QLatin1Char('|') + box.text;
    return shown;
}

} // namespace window_texts
