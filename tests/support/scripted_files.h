#pragma once

#include "platform/file_dialogs.h"

#include <QQueue>
#include <QStringList>

// Answers the file dialogs while it lives: each dialog takes the next queued path (an empty
// text cancels; an empty queue cancels too). titles() lists the dialogs shown.
class ScriptedFiles final : public files::Chooser {
public:
    ScriptedFiles() { files::setChooser(this); }
    ~ScriptedFiles() override { files::setChooser(nullptr); }

    ScriptedFiles &answer(const QString &path)
    {
        m_answers.enqueue(path);
        return *this;
    }
    const QStringList &titles() const { return m_titles; }
    const QStringList &filters() const { return m_filters; }

    QString choose(bool, const QString &title, const QString &, const QString &qtFilter) override
    {
        m_titles << title;
        m_filters << qtFilter;
        return m_answers.isEmpty() ? QString() : m_answers.dequeue();
    }

private:
    QQueue<QString> m_answers;
    QStringList m_titles;
    QStringList m_filters;
};
