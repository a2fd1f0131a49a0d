// The rows the cash-point reports read, on the kept front-desk history (shift_history.h) with its
// consumption lines (vip_history.h: 3,000,000 u_xfsyb lines), generated from the history's seed:
// - the cash points (u_syd, 20 besides the system row "000") and the items they sell (u_xfxmb,
//   2,000, each of one cash point, one name given twice);
// - the consumption lines spread over them: each line's item, cash point, price, quantity (now
//   and then a half or a return), amount and payment (1 cash, 2 room account, 3 stored-value
//   card) rewritten in one update, the guest, room, bill and time of the line kept; a few cash
//   points and the first items of each far busier than the rest;
// - the sauna's cash bills (xy_jz, 500,000, numbers "S" + yymmdd + a running number) of three
//   lines each (xy_jzzd) over the history's years, in every settlement kind, a few cancelled, a
//   few with a remark beginning with "客房" or "餐饮", a few with a null amount due or quantity;
//   the sauna's goods (xy_splb_spxmsz, codes "SN…", one name in two categories, one without a
//   category; some lines name goods not in the list) and its cashiers (A_OPERLOGIN).
//
// It is written into the kept history once and marked complete by its own marker row (table
// bench_cash_point_history, the summary, history_extension.h). The consumption lines' generator
// removes every line and the one-card reports' generator every bill: the rows here are then made
// anew.
#pragma once

#include "bench_support.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace cash_point_history {

struct Settings {
    quint32 seed = 1;
    int cashPoints = 20;
    int items = 2000;
    qint64 bills = 500000;
    int linesPerBill = 3;
    int goods = 60;     // the sauna's goods
    int cashiers = 12;  // the sauna's cashiers
    QDateTime end{QDate(2026, 5, 10), QTime(12, 0, 0)};
    int days = 5 * 365;
};

struct Summary {
    qint64 cashPoints = 0;
    qint64 items = 0;
    qint64 lines = 0;      // consumption lines spread over them
    qint64 bills = 0;
    qint64 billLines = 0;
    qint64 goods = 0;
    qint64 cashiers = 0;
    double seconds = 0;
};

// The cash point with the most lines, and the cashier with the most bills.
QString busiestCashPoint();
QString busiestCashier();

// The rows on the history db::sqlca() is connected to, its consumption lines there already: the
// kept ones, or generated now (in one transaction, ANALYZE on PostgreSQL after it). None when it
// failed (said).
std::optional<Summary> ensureOn(const bench::Backend &backend, const Settings &settings);

} // namespace cash_point_history
