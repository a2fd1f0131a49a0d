// Rows that a benchmark adds to the kept front-desk history (shift_history.h) for itself: written
// into the kept history once, in one transaction, and marked complete by a marker table of their
// own holding their summary with a digest of their settings. A history with another digest, or
// without the marker, gets them anew; the generator removes its earlier rows first.
#pragma once

#include "bench_support.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace history_extension {

struct Extension {
    QString what;         // said in the messages: "the VIP customers"
    QString markerTable;  // bench_<name>_history
    QStringList settings; // the settings, as texts, the digest is made of
    QString analyzed;     // the tables whose statistics PostgreSQL reads anew after the generation
    // Whether the kept rows are still whole (other benchmarks may have removed some); none: they are.
    std::function<bool(Transaction &, const QJsonObject &summary)> whole;
    // Writes the rows in the transaction (begun by it) and gives their summary; none on failure,
    // the statement's text in sqlerrtext.
    std::function<std::optional<QJsonObject>(Transaction &)> generate;
};

// The summary of the extension's rows on the history db::sqlca() is connected to: the kept one,
// or the one of the rows generated now (with "seconds" their generation took). None when the
// generation failed (said, rolled back).
std::optional<QJsonObject> ensureOn(const bench::Backend &backend, const Extension &extension);

// A count of a summary.
inline qint64 count(const QJsonObject &summary, const char *name)
{
    return qint64(summary.value(QLatin1String(name)).toDouble());
}

// A summary's counts, each by its name and member, to a summary object and back (with the
// "seconds" its generation took).
template <typename Summary>
using Field = std::pair<const char *, qint64 Summary::*>;

template <typename Summary, size_t N>
QJsonObject toJson(const Summary &s, const Field<Summary> (&fields)[N])
{
    QJsonObject o;
    for (const auto &[name, member] : fields)
        o.insert(QLatin1String(name), double(s.*member));
    return o;
}

template <typename Summary, size_t N>
Summary fromJson(const QJsonObject &o, const Field<Summary> (&fields)[N])
{
    Summary s;
    for (const auto &[name, member] : fields)
        s.*member = count(o, name);
    s.seconds = o.value(QStringLiteral("seconds")).toDouble();
    return s;
}

} // namespace history_extension
