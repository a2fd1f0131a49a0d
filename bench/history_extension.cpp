/*
 * Reuses the rows a benchmark wrote into the history on an earlier run, or has them generated
 * again when the marker is absent, carries another digest or fails the extension's own check.
 * ensureOn() works on the connection already open in db::sqlca(): it asks kept() first, then drops
 * the marker, runs the generator and creates the marker last. Rows and marker share the final
 * commit, and a failure on the way is rolled back and reported.
 */
#include "history_extension.h"

#include "platform/dialect.h"
#include "platform/transaction.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSqlQuery>

namespace history_extension {

namespace {

const QString kDigest = QStringLiteral("digest");

// The first 8 hex digits of a hash over the texts joined in order: {"1", "7"} hashes "1|7", so
// reordering the settings changes the digest too.
QString digestOf(const QStringList &settings)
{
    return QString::fromLatin1(QCryptographicHash::hash(settings.join(QLatin1Char('|')).toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

// The kept summary when the history holds the extension complete, with these settings.
std::optional<QJsonObject> kept(Transaction &t, const Extension &extension, const QString &digest)
{
    std::optional<QJsonObject> summary;
    QSqlQuery query(t.database());
    if (query.exec(QStringLiteral("SELECT summary FROM ") + extension.markerTable) && query.next()) {
        const QJsonObject o = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
        if (o.value(kDigest).toString() == digest)
            summary = o;
    }
    query.finish();
    if (summary && extension.whole && !extension.whole(t, *summary))
        summary.reset();
    // Ends the transaction the reading may have opened; on PostgreSQL a SELECT from a marker table
    // that does not exist also leaves it aborted until then.
    t.rollback();
    return summary;
}

} // namespace

std::optional<QJsonObject> ensureOn(const bench::Backend &backend, const Extension &extension)
{
    Transaction &t = db::sqlca();
    const QString digest = digestOf(extension.settings);
    if (std::optional<QJsonObject> summary = kept(t, extension, digest)) {
        bench::out() << backend.name << ": " << extension.what << " kept in the history are reused" << Qt::endl;
        return summary;
    }
    bench::out() << backend.name << ": generating " << extension.what << " on the history" << Qt::endl;
    QElapsedTimer timer;
    timer.start();
    std::optional<QJsonObject> summary;
    {
        const bench::LargePageCache cache(t);
        summary = t.execute(QStringLiteral("DROP TABLE IF EXISTS ") + extension.markerTable) ? extension.generate(t) : std::nullopt;
    }
    if (summary) {
        summary->insert(kDigest, digest);
        // Stored with the counts, so a later run that reuses the rows still learns how long
        // generating them took.
        summary->insert(QStringLiteral("seconds"), double(timer.elapsed()) / 1000);
        const QString text = QString::fromUtf8(QJsonDocument(*summary).toJson(QJsonDocument::Compact));
        const bool marked = t.execute(QStringLiteral("CREATE TABLE %1 (summary TEXT)").arg(extension.markerTable))
                         && t.execute(QStringLiteral("INSERT INTO %1 (summary) VALUES (?)").arg(extension.markerTable), {text})
                         && t.commit();
        if (!marked)
            summary.reset();
    }
    if (!summary) {
        // Copied first, because the rollback may overwrite the text.
        const QString error = t.sqlerrtext;
        t.rollback();
        bench::sayFailure(backend.name, QStringLiteral("cannot generate ") + extension.what, error);
        return std::nullopt;
    }
    // The server's statistics as after the history's generation, the rows replaced gone; the
    // embedded database keeps none, as the program's own.
    if (t.dialect().backend() != Dialect::Backend::Sqlite)
        QSqlQuery(t.database()).exec(QStringLiteral("VACUUM ANALYZE ") + extension.analyzed);
    bench::out() << backend.name << ": " << extension.what << " generated in "
                 << QString::number(summary->value(QStringLiteral("seconds")).toDouble(), 'f', 1) << " s" << Qt::endl;
    return summary;
}

} // namespace history_extension
