/*
 * Stands in as the program's message box handler from construction to destruction, recording each
 * box and choosing its answer at once from the scripted queues.
 */
#include "message_recorder.h"

MessageRecorder::MessageRecorder()
{
    msg::setHandler(this);
}

MessageRecorder::~MessageRecorder()
{
    msg::setHandler(nullptr);
}

MessageRecorder &MessageRecorder::answer(int button)
{
    m_answers.enqueue(button);
    return *this;
}

MessageRecorder &MessageRecorder::answerTo(const QString &text, int button)
{
    m_answersTo[text].enqueue(button);
    return *this;
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const msg::Box &box : m_boxes)
        result.append(box.text);
    return result;
}

void MessageRecorder::clear()
{
    m_boxes.clear();
    m_unanswered.clear();
    m_answers.clear();
    m_answersTo.clear();
}

int MessageRecorder::show(const msg::Box &box)
{
    m_boxes.append(box);
    // One-button boxes are recorded but use up no scripted answer.
    if (msg::buttonCount(box.buttons) == 1)
        return 1;
    // A text's queue stays in the hash once drained, hence the isEmpty check before falling back
    // to the general answers.
    if (const auto to = m_answersTo.find(box.text); to != m_answersTo.end() && !to->isEmpty())
        return to->dequeue();
    if (m_answers.isEmpty()) {
        m_unanswered.append(box);
        return box.defaultButton;
    }
    return m_answers.dequeue();
}
