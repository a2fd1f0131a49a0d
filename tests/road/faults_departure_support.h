#pragma once

#include "fault_sweep.h"
#include "frontdesk/vouchers/names.h"
#include "hotel/door_locks.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "recording_printer.h"

#include <QDir>
#include <QStringList>
#include <QTest>
#include <functional>

// What the fault sweeps of the departure operations share: the prints and door cards made while
// the faults run, and the check of what the operator sees after each failed run.
namespace departure_faults {

// Every voucher window opened and every door-card call, counted.
struct Made {
    QStringList prints;
    QStringList cards;
    int count() const { return int(prints.size() + cards.size()); }
    void clear()
    {
        prints.clear();
        cards.clear();
    }
};

inline Made &made()
{
    static Made all;
    return all;
}

class VoucherStandIn final : public ResponseWindow {
public:
    using ResponseWindow::ResponseWindow;
    void onOpen() override
    {
        made().prints << windowName();
        closeLater();
    }
};

class CountingLocks final : public door_locks::DoorLocks {
public:
    QStringList writeCheckInCards(const QString &, const QStringList &rooms) override
    {
        made().cards << rooms;
        return {};
    }
    QStringList renewCard(const QString &, const QString &room) override
    {
        made().cards << room;
        return {};
    }
    QStringList cancelCard(const QString &room) override
    {
        made().cards << QStringLiteral("cancel ") + room;
        return {};
    }
    QStringList cancelCheckInCard(const QString &room) override
    {
        made().cards << QStringLiteral("cancel check-in ") + room;
        return {};
    }
    QStringList changeRoomCard(const QString &, const QString &, const QString &room) override
    {
        made().cards << room;
        return {};
    }
    QStringList writeGuestCards(const QString &guest, const QStringList &) override
    {
        made().cards << guest;
        return {};
    }
};

// While it lives: the voucher windows are stand-ins that count, door cards are counted (the
// switch on), and the printer records. Build it after registerAllWindows().
struct Outputs {
    CountingLocks locks;
    RecordingPrinter printer;

    Outputs()
    {
        made().clear();
        for (const char *name : {names::w_list_dwprint, names::w_list_dwprint_e, names::w_list_dwprint_zs,
                                 names::w_list_dwprint_zs_e}) {
            const QString window = QString::fromLatin1(name);
            windows::registerResponseWindow(window, [window] { return new VoucherStandIn(window); });
        }
        door_locks::setDriver(&locks);
        tavrinel().g_mk = 1;
    }
    ~Outputs() { door_locks::setDriver(nullptr); }

    // Files written into `folder` count too.
    QString folder;

    int count() const { return made().count() + int(printer.jobs().size()) + int(files().size()); }
    QStringList files() const
    {
        return folder.isEmpty() ? QStringList() : QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }
};

// After a failed run: the last box shows `failText` (in its title or text) and the injected fault's text,
// the fields hold what they held before the action, and nothing was printed or carded.
// Returns the problem, empty when there is none.
inline QString failedRunProblem(const QString &where, const MessageRecorder &messages, const QString &failText,
                                const QStringList &fieldsBefore, const QStringList &fieldsNow, const Outputs &outputs)
{
    QStringList problems;
    const QString last = messages.last().title + QLatin1Char('\n') + messages.last().text;
    if (messages.count() == 0)
        problems << QStringLiteral("no message");
    else if (!messages.last().text.contains(Transaction::kInjectedFault) || !last.contains(failText))
        problems << QStringLiteral("the last message says \"%1\"").arg(last);
    if (fieldsNow != fieldsBefore)
        problems << QStringLiteral("the fields hold [%1], not [%2]")
                        .arg(fieldsNow.join(QStringLiteral(", ")), fieldsBefore.join(QStringLiteral(", ")));
    if (outputs.count() != 0)
        problems << QStringLiteral("made: %1 and %2 print jobs")
                        .arg((made().prints + made().cards + outputs.files()).join(QStringLiteral(", ")))
                        .arg(outputs.printer.jobs().size());
    if (problems.isEmpty())
        return {};
    return where + QStringLiteral(": ") + problems.join(QStringLiteral("; "));
}

// The sweep of one action through its window: `run` does the operator's part (answers queued,
// the click), `fields` reads what was typed or chosen. On return the action has succeeded once;
// `problem` holds the first failing run when it did not.
struct Swept {
    faults::Result result;
    QString problem;
    bool ok() const { return result.ok && problem.isEmpty(); }
    QString why() const { return problem.isEmpty() ? result.problem : problem; }
};

inline Swept sweepWindow(Transaction &t, MessageRecorder &messages, const Outputs &outputs, const QString &failText,
                         const std::function<QStringList()> &fields, const std::function<void()> &run)
{
    Swept swept;
    const QStringList before = fields();
    swept.result = faults::sweep(
        t,
        [&] {
            messages.clear();
            run();
        },
        [&](const QString &where) {
            const QString problem = failedRunProblem(where, messages, failText, before, fields(), outputs);
            if (!problem.isEmpty() && swept.problem.isEmpty())
                swept.problem = problem;
            return problem.isEmpty();
        });
    return swept;
}

} // namespace departure_faults
