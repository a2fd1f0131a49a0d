// The one-card accounts on the kept front-desk history (shift_history.h), generated from the
// history's seed: the member levels (xy_hysz, each above the first with a threshold of points),
// the cash systems' goods (xy_splb, xy_splb_spxmsz), the accounts (xy_hygl: discount, stored-value
// and count cards, each at the level its points reach, a count card with goods of the list or,
// now and then, a code no goods row has), the opening journal row of each card holding value or
// uses (xy_hygl_mx), and the card movements (xy_hyxf) of the chain's stores over the history's
// years, a few cards used far more often than the rest. With the defaults: 20,000 accounts, 10
// levels, 1,000,000 movements of 5 stores.
//
// It is written into the kept history itself, once, and marked complete by its own marker row
// (table bench_onecard_history, the summary) with a digest of its settings; a history with
// another digest, without the marker or without all its accounts gets it anew (its earlier
// accounts, journal rows, movements, levels and goods removed). Accounts of other extensions
// (the VIP customers' cards) stay.
#pragma once

#include "bench_support.h"
#include "shift_history.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace onecard_history {

struct Settings {
    quint32 seed = 1;
    int accounts = 20000;
    int levels = 10;
    qint64 movements = 1000000;
    int stores = 5;
    int goods = 200;
    // The movements and card issues fall in the `days` days before `end` (the history's).
    QDateTime end{QDate(2026, 5, 10), QTime(12, 0, 0)};
    int days = 5 * 365;
};

// The chain's stores, the busiest first.
QString storeName(int store);

struct Summary {
    qint64 accounts = 0;
    qint64 levels = 0;
    qint64 goods = 0;
    qint64 journalRows = 0;
    qint64 movements = 0;
    qint64 movementsOfFirstStore = 0;
    double seconds = 0;
};

// The one-card accounts on the history db::sqlca() is connected to: the kept ones, or generated
// now (in one transaction, ANALYZE on PostgreSQL after it). None when it failed (said).
std::optional<Summary> ensureOn(const bench::Backend &backend, const Settings &settings);

// The settings of the accounts on the history of `options`: its seed, end and days.
Settings settingsOf(const shift_history::Options &options);

// The history of `options` on the backend (shift_history::generateOn, its size said) with its
// one-card accounts (ensureOn with settingsOf). None when either failed (said, sqlca disconnected).
std::optional<Summary> ensureWithHistoryOn(const bench::Backend &backend, const shift_history::Options &options);

} // namespace onecard_history
