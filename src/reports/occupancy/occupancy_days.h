#pragma once

#include "platform/report_span.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

class Transaction;

// The occupied room-days of a span, computed per run in memory (no work table: the shared
// jd_rzltj, which two PCs' runs filled at once, is neither created nor written).
//
// The stays read: history rows with 入住时间 before the span end and 退房时间 after its start,
// and current stays with 入住时间 before the span end; each with its room's type now (客房信息表)
// and, where asked, its guest's 客人类别; a guest or room without a row gives an empty category or
// type. The span end is cut to the server's time. One statement, each stay read once.
//
// A stay is walked from its walk start (the later of the span start and 入住时间) a day at a
// time, keeping the walk start's time of day, for as long as that moment is not after its walk
// end (the earlier of the span end and 退房时间; the span end for a current stay); the walk
// start's date always counts. So a guest in at 14:00 and out at 13:00 two days later has the
// first two dates only. Each date gets a share, in halves: 2 on every day of a current stay and
// on a history day that is not the departure day, or that is also the arrival day; on the
// departure day of a longer stay 0 when it left at or before leavetime, 1 until moreleavetime,
// else 2. A span whose start is after its end gives each stay it selects the one date of its
// walk start.
namespace occupancy_days {

// leavetime and moreleavetime as read; none: the setting could not be read (the day rule then
// takes 12:00:00 and 18:00:00).
struct CheckOutTimes {
    std::optional<QTime> leaveBy;
    std::optional<QTime> lateUntil;
};

// Where the day rule takes the settings from at a departure-day decision: leaveBy and lateUntil
// read one as it stands at that moment (none: it could not be read), and `unreadable` tells one
// that was not read (its text, title "出错"): leavetime read and told, then moreleavetime.
struct CheckOutSettings {
    std::function<std::optional<QTime>()> leaveBy;
    std::function<std::optional<QTime>()> lateUntil;
    std::function<void(const QString &text)> unreadable;
};

// This PC's settings, each read where it is decided.
CheckOutSettings pcSettings(std::function<void(const QString &text)> unreadable);
// Values given; one that is none is told into `told` (when given) at each decision.
CheckOutSettings givenSettings(const CheckOutTimes &times, QStringList *told = nullptr);

// Whether the whole days of the guest categories are counted (the room occupancy analysis) or
// not (the occupancy rates, which read no guest: every whole day is then among the others').
enum class Guests { Counted, NotCounted };

struct Occupancy {
    // Occupied halves per day and room type: every day and type some stay's walk visits, also
    // where its share is 0.
    QMap<QDate, QHash<QString, qint64>> halves;
    // Whole occupied days (share 2) of guests of category "团体", and of all others.
    qint64 groupDays = 0;
    qint64 otherDays = 0;

    // Halves of one type over the days from `first` to `last` (none when `last` comes first).
    qint64 halvesOfType(const QString &type, const QDate &first, const QDate &last) const;
    // Halves of a day, of every type or of one.
    qint64 halvesOn(const QDate &day) const;
    qint64 halvesOn(const QDate &day, const QString &type) const;
};

// The stays' shares over `span`, its end cut to `serverNow`. None when a read failed
// (t.sqlerrtext tells why).
std::optional<Occupancy> read(Transaction &t, const reports::Span &span, const QDateTime &serverNow,
                              const CheckOutSettings &settings, Guests guests = Guests::Counted);

// Rounds numerator / denominator to a whole number, halves away from zero; 0 for a zero
// denominator.
qint64 roundedQuotient(qint64 numerator, qint64 denominator);

} // namespace occupancy_days
