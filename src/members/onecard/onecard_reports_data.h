#pragma once

#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace dw {
class DataStore;
}

// The one-card report lists: the top-up bills of the cash system, the top-up records of the
// member database and the card consumption, each over a period with both ends included. They
// only read.
namespace onecard_reports {

// dataw_bb_hycz2: one row per 会员充值 or 会员充次 line of a bill (xy_jz ⨝ xy_jzzd) whose time
// lies in the period (:begin, :end), the bill total as the amount; a total line sums it.
const dw::Definition &dataw_bb_hycz2();
// d_hyczcx: the top-up records (xy_hygl_hycz) of the period (:a_rq1, :a_rq2); no total.
const dw::Definition &d_hyczcx();
// dataw_hyxxxx: the card movements (xy_hyxf) of the period (:day1, :day2), with the sums of zj
// and xfze.
const dw::Definition &dataw_hyxxxx();

// The place a top-up bill's note (bz) shows: its first four GBK bytes (never half a character)
// and "中心", so the notes the top-up windows write ("客房充值…") show as "客房中心". A bill
// without a note shows none.
QString placeOf(const QString &note);
// Puts the place of every row shown into its bz (for display; the list never saves).
void showPlaces(dw::DataStore &list);

// The rows whose `column` equals `card`, compared as a value (an empty card: the rows whose
// column holds the empty text).
dw::Predicate ofCard(const QString &column, const QString &card);
// Keeps the rows of ofCard; the rest are held back, and the
// condition is dropped again so that the next retrieval or filter starts from every row.
void keepCard(dw::DataStore &list, const QString &column, const QString &card);

// The first day of the default period: 00:00:00 of the day 30 days before `end`.
QDateTime defaultStart(const QDateTime &end);
// A period field's value: a field that holds no valid date-time reads as 1900-01-01 00:00:00.
QDateTime periodBound(const QDateTime &typed);
// A picker's date as "yyyy-mm-dd" text read back; a text that is no date gives 1900-01-01.
QDate pickedDate(const QString &text);

} // namespace onecard_reports
