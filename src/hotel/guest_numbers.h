#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Operation;
class Transaction;

// Numbers of the day: guest numbers (客人信息表.客人编号) are the server date "yy-mm-dd", VIP
// numbers (u_vipkh.vipbh) the server date "yymmdd", followed by the day's running number, three
// digits ("001" first) and a fourth after 999; other series put a fixed text before the date
// and give the running number more digits (one-card bills: "K", yymmdd, six). A number is taken
// inside the transaction of the insert that uses it: the highest running number of the day (by
// value, not text order) plus one, inserted under a savepoint; when another PC took that number
// meanwhile the key refuses the insert and the next number is tried.
namespace guest_numbers {

struct Series {
    QString table;
    QString keyColumn;
    QString dayFormat;       // the day's digits, a QDate format
    QString lead{};          // fixed text before the day's digits
    int digits = 3;          // the running number's least width
    int lastOfDay = 9999;    // the highest running number of a day
};
inline const Series kGuests{QStringLiteral("客人信息表"), QStringLiteral("客人编号"), QStringLiteral("yy-MM-dd")};
inline const Series kVips{QStringLiteral("u_vipkh"), QStringLiteral("vipbh"), QStringLiteral("yyMMdd")};

// The refusal when the series' day is full.
QString dayFullText(const Series &series);
inline const QString kDayFull = dayFullText(kGuests);

// The series' prefix of the day.
QString dayPrefix(const Series &series, const QDate &day);
// The number `running` of the day: the prefix and the running number, at least `digits` wide.
QString numberOf(const Series &series, const QDate &day, int running);
// The running number of `number` when it is a number of `day`.
std::optional<int> runningOf(const Series &series, const QDate &day, const QString &number);

// The number the next insert of the series would take on `day` (invalid: the server's today),
// for display; it may be taken by another PC before the insert. Empty when the series cannot be
// read or the day is full.
QString nextNumber(Transaction &t, const Series &series, const QDate &day = {});

// Runs `insert` with the next free number of the series on `day` (invalid: the server's today),
// inside the operation. `insert` runs its statements on the transaction and returns whether they
// succeeded. Another failure than a taken number fails the operation with `failText` and the
// database's text. Returns the number written, or nothing when the operation failed.
using Insert = std::function<bool(Transaction &t, const QString &number)>;
std::optional<QString> insertUnderNextNumber(Operation &op, const Series &series, const Insert &insert,
                                             const QString &failText, const QDate &day = {});

} // namespace guest_numbers
