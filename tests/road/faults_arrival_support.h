#pragma once

#include "fault_sweep.h"
#include "hotel/door_locks.h"
#include "message_recorder.h"
#include "platform/transaction.h"
#include "recording_door_locks.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <functional>

// What the fault sweeps of the arrival operations check after each failed run. Each returns
// false after failing the running test with the run (`where`) and what was wrong.
namespace faults_arrival {

inline bool wrong(const QString &where, const QString &what)
{
    QTest::qFail(qPrintable(where + QStringLiteral(": ") + what), __FILE__, __LINE__);
    return false;
}

// The last message box shown carries the operation's failure: one of its titles and the
// database's text.
// `ownText`: the operation's own failure text, shown without the database's where it has one.
inline bool shownFailure(const MessageRecorder &messages, const QStringList &titles, const QString &where,
                         const QString &ownText = {})
{
    const msg::Box last = messages.last();
    if (messages.count() == 0)
        return wrong(where, QStringLiteral("no message was shown"));
    const bool text = last.text.contains(Transaction::kInjectedFault) || (!ownText.isEmpty() && last.text.startsWith(ownText));
    if (!titles.contains(last.title) || !text)
        return wrong(where, QStringLiteral("the last message was \"%1\": \"%2\" (expected \"%3\" with the database's text)")
                                .arg(last.title, last.text, titles.join(QStringLiteral("\" or \""))));
    return true;
}

inline QString fieldText(QWidget *field)
{
    if (auto *label = qobject_cast<QLabel *>(field))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(field))
        return mask->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(field))
        return box->toPlainText();
    if (auto *list = qobject_cast<QComboBox *>(field))
        return list->currentText();
    return {};
}

// The window is still open and its field still holds what was typed.
inline bool holds(const QPointer<QWidget> &window, const char *field, const QString &typed, const QString &where)
{
    if (!window)
        return wrong(where, QStringLiteral("the window closed"));
    const QString now = fieldText(driver::child<QWidget>(*window, QString::fromLatin1(field)));
    if (now != typed)
        return wrong(where, QStringLiteral("%1 holds \"%2\" instead of \"%3\"").arg(QLatin1String(field), now, typed));
    return true;
}
template <typename W>
bool holds(const QPointer<W> &window, const char *field, const QString &typed, const QString &where)
{
    return holds(QPointer<QWidget>(window.data()), field, typed, where);
}

// The fields as the operator left them before the action; kept() after each failed run.
class Typed {
public:
    Typed(QWidget &window, const QList<const char *> &fields) : m_window(&window)
    {
        for (const char *field : fields)
            m_texts.append({field, fieldText(driver::child<QWidget>(window, QString::fromLatin1(field)))});
    }
    bool kept(const QString &where) const
    {
        for (const auto &[field, text] : m_texts)
            if (!holds(m_window, field, text, where))
                return false;
        return true;
    }

private:
    QPointer<QWidget> m_window;
    QList<std::pair<const char *, QString>> m_texts;
};

// Any shown value as it was.
inline bool holds(const QString &now, const QString &before, const char *what, const QString &where)
{
    if (now != before)
        return wrong(where, QStringLiteral("%1 is \"%2\" instead of \"%3\"").arg(QLatin1String(what), now, before));
    return true;
}

// The door-card device while it lives: every card call, as RecordingDoorLocks writes it down.
struct RecordingCards final : RecordingDoorLocks {
    RecordingCards() { door_locks::setDriver(this); }
    ~RecordingCards() override { door_locks::setDriver(nullptr); }
};

// What the operation makes outside the database: the files in the program folder (police files,
// exports) and a count of the test's own recorders (door cards, prints, vouchers opened). Taken
// when made; unchanged() after a failed run.
class Outside {
public:
    Outside(const TemporarySettings &settings, std::function<qsizetype()> made)
        : m_folder(settings.programFolder()), m_made(std::move(made)), m_files(files()), m_count(m_made())
    {
    }
    QStringList files() const
    {
        QStringList found;
        QDirIterator it(m_folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        found.sort();
        return found;
    }
    bool unchanged(const QString &where) const
    {
        if (files() != m_files)
            return wrong(where, QStringLiteral("files were written: %1").arg(files().join(u' ')));
        if (m_made() != m_count)
            return wrong(where, QStringLiteral("a card, print or voucher was made (%1 instead of %2)").arg(m_made()).arg(m_count));
        return true;
    }

private:
    QString m_folder;
    std::function<qsizetype()> m_made;
    QStringList m_files;
    qsizetype m_count;
};

} // namespace faults_arrival
