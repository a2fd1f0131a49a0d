#pragma once

#include "platform/messagebox.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QStringList>

// Captures every message box while it lives, so no test ever blocks on one. Questions are
// answered from a script of button numbers; a question with no answer scripted gets its
// default button and is listed in unanswered().
class MessageRecorder final : public msg::Handler {
public:
    MessageRecorder();
    ~MessageRecorder() override;

    // The answer (button number) to the next box with more than one button.
    MessageRecorder &answer(int button);
    // The answer to the next question with exactly this text; such answers come before the
    // ones of answer(), which the other questions take in turn.
    MessageRecorder &answerTo(const QString &text, int button);

    const QList<msg::Box> &boxes() const { return m_boxes; }
    const QList<msg::Box> &unanswered() const { return m_unanswered; }
    int count() const { return int(m_boxes.size()); }
    msg::Box last() const { return m_boxes.isEmpty() ? msg::Box() : m_boxes.last(); }
    QStringList texts() const;
    void clear();

    int show(const msg::Box &box) override;

private:
    QList<msg::Box> m_boxes;
    QList<msg::Box> m_unanswered;
    QQueue<int> m_answers;
    QHash<QString, QQueue<int>> m_answersTo;
};
