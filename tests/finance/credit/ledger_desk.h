#pragma once

#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QPointer>
#include <QStringList>
#include <optional>

// What the credit-ledger window tests share: a back-office operator with the finance right at
// the frame, the server's clock at `now`, and the ledger's tables read back as text.
namespace ledger_desk {

inline const QString kClerk = QStringLiteral("王会计");

struct Desk {
    TemporarySettings settings;
    FakeServerClock server;
    FakePcClock pc;
    TestDatabase database;
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;

    explicit Desk(const QDateTime &now) : server(now), pc(now)
    {
        driver::closeWorkWindows();
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        session::logIn(kClerk, QStringLiteral("财务"), text::passwordDigest(QStringLiteral("wk1234")), now);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        h.level(QStringLiteral("财务"), {12}).account(kClerk, {.password = QStringLiteral("wk1234")});
        if (h.ok())
            frame.emplace();
    }
    ~Desk()
    {
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }
    Desk(const Desk &) = delete;
    Desk &operator=(const Desk &) = delete;

    bool ready() const { return frame && frame->frame; }
    Transaction &t() { return database.sqlca(); }

    // The window that the hidden item of 应收帐管理 opens, as the operator chooses it.
    QPointer<SheetWindow> open(const QString &item, const char *window)
    {
        if (!frame_drive::chooseHiddenMenuItem(item))
            return nullptr;
        return windows::find<SheetWindow>(QString::fromLatin1(window));
    }

    // After a run of a fault sweep: one message, with the database's text, that does not say the
    // operation succeeded.
    bool faultShown(const QString &where) const
    {
        const bool shown = messages.count() == 1 && messages.last().text.contains(Transaction::kInjectedFault)
                           && !messages.last().text.contains(QStringLiteral("操作成功"));
        if (!shown)
            qWarning("%s: %s", qPrintable(where), qPrintable(messages.texts().join(QLatin1Char('/'))));
        return shown;
    }

    // jd_gzqb's months.
    QStringList currentMonths() { return t().selectTexts(QStringLiteral("SELECT bqyf FROM jd_gzqb ORDER BY bqyf")).value_or(QStringList{"?"}); }
    // jd_gzyb as "gzdw|yf|qcye|bqjf|bqdf|qmye" by month and row, an empty amount as "-".
    QStringList balances()
    {
        const auto amount = [](const Row &row, const char *column) {
            const QString name = QString::fromLatin1(column);
            return row.isNull(name) ? QStringLiteral("-") : row.money(name).toPlain();
        };
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT gzdw, yf, qcye, bqjf, bqdf, qmye FROM jd_gzyb ORDER BY yf, u_id")))
            rows << QStringList{row.text(QStringLiteral("gzdw")), row.text(QStringLiteral("yf")), amount(row, "qcye"),
                                amount(row, "bqjf"), amount(row, "bqdf"), amount(row, "qmye")}
                        .join(QLatin1Char('|'));
        return rows;
    }
};

} // namespace ledger_desk
