// The rows the one-card reports and the meeting-room settlement report read, on the kept
// front-desk history (shift_history.h) with its one-card accounts (onecard_history.h), generated
// from the history's seed over its years:
// - card movements (xy_hyxf) of the accounts' cards at three further stores of the chain, added
//   to those of the accounts, so that the table holds `movementsInAll` (3,000,000 with the
//   defaults);
// - cash bills (xy_jz, 1,000,000) with their lines (xy_jzzd, one to four a bill): mostly goods of
//   the cash systems, about one bill in ten a card top-up ("会员充值" or "会员充次" under the card
//   number, its note "客房充值"/"客房充次" and the card), now and then a top-up line on a goods bill;
// - top-up records of the member database (xy_hygl_hycz, 200,000) of every store;
// - meeting-room rentals (jd_hysjzb, 50,000) of 30 rooms (jd_hysb), one after the other in each
//   room, settled ("1") but about one in a hundred never settled and the last of every third
//   room still running at the end ("0", the room "占用").
//
// It is written into the kept history once and marked complete by its own marker row (table
// bench_onecard_reports_history, the summary, history_extension.h). Its rows are told from the
// accounts' own movements by their bill number; the one-card accounts' generator removes every
// movement, and the movements here are then made anew.
#pragma once

#include "bench_support.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace onecard_reports_history {

struct Settings {
    quint32 seed = 1;
    qint64 movementsInAll = 3000000;
    qint64 bills = 1000000;
    qint64 topUps = 200000;
    int rentals = 50000;
    int rooms = 30;
    int accounts = 20000;  // the card numbers of onecard_history's accounts
    QDateTime end{QDate(2026, 5, 10), QTime(12, 0, 0)};
    int days = 5 * 365;
};

struct Summary {
    qint64 movements = 0;      // written here
    qint64 bills = 0;
    qint64 billLines = 0;
    qint64 topUpBills = 0;     // bills with a top-up line
    qint64 topUpLines = 0;     // lines "会员充值" or "会员充次"
    qint64 topUps = 0;         // xy_hygl_hycz
    qint64 rentals = 0;
    qint64 openRentals = 0;
    double seconds = 0;
};

// The busiest card of the movements.
QString busiestCard();

// The rows on the history db::sqlca() is connected to, `accountMovements` there already: the
// kept ones, or generated now (in one transaction, ANALYZE on PostgreSQL after it). None when it
// failed (said).
std::optional<Summary> ensureOn(const bench::Backend &backend, const Settings &settings, qint64 accountMovements);

} // namespace onecard_reports_history
