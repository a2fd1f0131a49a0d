// The VIP customers on the kept front-desk history (shift_history.h), generated from the
// history's seed: the history's guests become people (a Chinese name, an ID number, sex, birth
// date, native place, address), most of them staying once, the regulars again and again under
// guest records of their own; consumption lines (u_xfsyb) over the history's guests, the items
// from a short list so that names repeat; and VIP profiles (u_vipkh) of the regulars, a share of
// them with a member card (hykh) and its account (xy_hygl). With the defaults: 3,000,000
// consumption lines, 20,000 VIPs, 5,000 of them with a card.
//
// It is written into the kept history itself, once, and marked complete by its own marker row
// (table bench_vip_history, the summary) with a digest of its settings; a history with another
// digest, or without the marker, gets it anew (the earlier consumption lines and VIPs removed).
#pragma once

#include "bench_support.h"

#include <QString>
#include <optional>

namespace vip_history {

struct Settings {
    quint32 seed = 1;
    qint64 consumptionLines = 3000000;
    int vips = 20000;
    int cards = 5000;         // of the VIPs, with a member card and its account
    int regulars = 20000;     // the people who come back
    int returningShare = 30;  // of every hundred guest records, of a regular
    int withoutId = 3;        // of every hundred people, without an ID number
};

struct Summary {
    qint64 people = 0;
    qint64 guests = 0;            // guest records given a person
    qint64 consumptionLines = 0;
    qint64 vips = 0;
    qint64 cards = 0;
    // The regular with the most guest records: name, ID number, the newest departed record.
    QString regularName;
    QString regularId;
    QString regularGuest;
    qint64 regularRecords = 0;
    double seconds = 0;
};

// The VIP customers on the history db::sqlca() is connected to: the kept ones, or generated now
// (in one transaction, ANALYZE on PostgreSQL after it). None when it failed (said).
std::optional<Summary> ensureOn(const bench::Backend &backend, const Settings &settings);

} // namespace vip_history
