// Blacklist window on 200,000 guests, on SQLite and on PostgreSQL: a search by part of a name
// and the whole "非黑名客人" list, each against the bare SQL that reads the same rows.
//
//     bench_blacklist [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "schema/migrations.h"
#include "settings/blacklist/blacklist_data.h"
#include "settings/blacklist/w_blacklist.h"
#include "test_server.h"
#include "uikit/uo_dwsort.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

constexpr int kGuests = 200000;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Rows in batches of multi-row inserts, all in one transaction.
bool insertRows(Transaction &t, const QString &head, int columns, int count,
                const std::function<QVariantList(int)> &row)
{
    constexpr int kBatch = 200;
    const QString one =
        QStringLiteral("(") + QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(")");
    for (int first = 0; first < count; first += kBatch) {
        const int n = std::min(kBatch, count - first);
        QVariantList binds;
        QStringList values;
        for (int i = first; i < first + n; ++i) {
            binds << row(i);
            values << one;
        }
        if (!t.execute(head + QStringLiteral(" VALUES ") + values.join(QLatin1Char(',')), binds)) {
            out() << "insert failed: " << t.sqlerrtext << Qt::endl;
            return false;
        }
    }
    return true;
}

// Guests with Chinese and Latin names, one in a hundred on the blacklist.
bool generateGuests(Transaction &t)
{
    const QStringList surnames{QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("赵"),
                               QStringLiteral("Smith"), QStringLiteral("陈"), QStringLiteral("刘"), QStringLiteral("杨")};
    return insertRows(t, QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 性别, 证件类型, 证件号码, 黑名单, 理由, 说明)"), 8,
                      kGuests,
                      [&](int i) {
                          const bool black = i % 100 == 7;
                          const QVariant noReason(QMetaType(QMetaType::QString));
                          const QVariant reason = black ? QVariant(QStringLiteral("逃账")) : noReason;
                          return QVariantList{QStringLiteral("G%1").arg(i, 7, 10, QLatin1Char('0')),
                                              surnames.at(i % surnames.size()) + QString::number(i),
                                              i % 2,
                                              QStringLiteral("身份证"),
                                              QStringLiteral("3301%1").arg(qint64(19700101000000LL) + i * 37),
                                              black ? 1 : 0,
                                              reason,
                                              QStringLiteral("第%1位客人").arg(i)};
                      })
        && t.commit();
}

// The same statement and values as the list runs, read through the driver: every value of
// every row, nothing else.
int bareRows(Transaction &t, const blacklist::Query &query)
{
    const QStringList names{QStringLiteral("flag"), QStringLiteral("name"), QStringLiteral("number")};
    QString sql = query.sql;
    QVariantList binds;
    static const QRegularExpression argument(QStringLiteral(":(flag|name|number)\\b"));
    for (auto it = argument.globalMatch(query.sql); it.hasNext();)
        binds << query.values.at(names.indexOf(it.next().captured(1)));
    sql.replace(argument, QStringLiteral("?"));
    QSqlQuery q(t.database());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &value : binds)
        q.addBindValue(value);
    q.exec();
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 8; ++c)
            n += q.value(c).isValid() ? 1 : 0;
    }
    return n / 8;
}

struct Timing {
    double listMs = 0;
    double bareMs = 0;
    int rows = 0;
};

// Interleaved, so that both see the same machine; the medians.
Timing measure(int rounds, const std::function<int()> &list, const std::function<int()> &bare)
{
    list();
    bare();
    QList<double> listTimes, bareTimes;
    Timing timing;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        timing.rows = list();
        listTimes << double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        bare();
        bareTimes << double(timer.nsecsElapsed()) / 1e6;
    }
    std::sort(listTimes.begin(), listTimes.end());
    std::sort(bareTimes.begin(), bareTimes.end());
    timing.listMs = listTimes.at(rounds / 2);
    timing.bareMs = bareTimes.at(rounds / 2);
    return timing;
}

void report(const QString &backend, const QString &what, const Timing &t)
{
    out() << QStringLiteral("%1: %2 %3 rows, list %4 ms, bare SQL %5 ms, ratio %6")
                 .arg(backend, -10)
                 .arg(what, -22)
                 .arg(t.rows, 6)
                 .arg(t.listMs, 8, 'f', 2)
                 .arg(t.bareMs, 8, 'f', 2)
                 .arg(t.listMs / t.bareMs, 0, 'f', 2)
          << Qt::endl;
}

struct Backend {
    QString name;
    ConnectionSpec target;
};

void runBackend(const Backend &backend, int rounds)
{
    Transaction &sqlca = db::sqlca();
    if (!sqlca.connect(backend.target)) {
        out() << backend.name << ": cannot connect: " << sqlca.sqlerrtext << Qt::endl;
        return;
    }
    QString error;
    if (!schema::upgrade(sqlca, &error) || !generateGuests(sqlca)) {
        out() << backend.name << ": cannot make the guests: " << error << sqlca.sqlerrtext << Qt::endl;
        sqlca.disconnect();
        return;
    }
    if (backend.target.driver == QLatin1String("QPSQL"))
        sqlca.execute(QStringLiteral("ANALYZE")) && sqlca.commit();

    auto *window = static_cast<w_blacklist *>(windows::open(new w_blacklist));
    QCoreApplication::sendPostedEvents();
    auto *others = window->findChild<QRadioButton *>(QStringLiteral("rb_2"));
    auto *name = window->findChild<QLineEdit *>(QStringLiteral("sle_1"));
    auto *dw_1 = window->findChild<uo_dwsort *>(QStringLiteral("dw_1"));
    others->setChecked(true);
    auto search = [&] {
        window->search();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // whatever the view does after it
        return dw_1->rowCount();
    };

    // A part of a name that a few hundred guests share, anywhere in the name.
    const QString part = QStringLiteral("mith12");
    name->setText(part);
    report(backend.name, QStringLiteral("name part \"") + part + QStringLiteral("\""),
           measure(rounds, search, [&] { return bareRows(sqlca, blacklist::searchQuery({false, part, {}})); }));

    name->clear();
    report(backend.name, QStringLiteral("非黑名客人, no search"),
           measure(rounds, search, [&] { return bareRows(sqlca, blacklist::searchQuery({false, {}, {}})); }));

    delete window;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 9;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--rounds")); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args.at(at + 1).toInt());
    QString only;
    if (const qsizetype at = args.indexOf(QStringLiteral("--only")); at >= 0 && at + 1 < args.size())
        only = args.at(at + 1);

    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("settings"));
    QDir(work.path()).mkpath(QStringLiteral("program"));
    registry::setStorageFolder(work.filePath(QStringLiteral("settings")));
    paths::setProgramFolder(work.filePath(QStringLiteral("program")));
    resetGlobals();
    tavrinel().dirt = kSettingsSection;

    out() << "Blacklist, " << kGuests << " guests, median of " << rounds << " rounds" << Qt::endl;

    Backend sqlite{QStringLiteral("SQLite"), {}};
    sqlite.target.driver = QStringLiteral("QSQLITE");
    sqlite.target.database = work.filePath(QStringLiteral("bench.db"));
    if (only.isEmpty() || only == QLatin1String("sqlite"))
        runBackend(sqlite, rounds);
    if (only == QLatin1String("sqlite"))
        return 0;

    // PostgreSQL: the tests' server, or one of our own.
    QString state = qEnvironmentVariable("HOTEL_TEST_STATE");
    bool started = false;
    if (state.isEmpty() || !QFile::exists(state + QStringLiteral("/postgres.env"))) {
        state = work.filePath(QStringLiteral("pg"));
        QProcess::execute(QStringLiteral(HOTEL_SOURCE_DIR "/scripts/pg-test-server.sh"), {QStringLiteral("start"), state});
        started = true;
    }
    if (const auto server = test_server::connection(state)) {
        const QString database = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
        if (test_server::runOnServer(*server, QStringLiteral("CREATE DATABASE ") + database)) {
            Backend postgres{QStringLiteral("PostgreSQL"), *server};
            postgres.target.database = database;
            runBackend(postgres, rounds);
            test_server::runOnServer(*server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        } else {
            out() << "PostgreSQL: cannot create the database" << Qt::endl;
        }
    } else {
        out() << "PostgreSQL: no server could be started" << Qt::endl;
    }
    if (started)
        QProcess::execute(QStringLiteral(HOTEL_SOURCE_DIR "/scripts/pg-test-server.sh"), {QStringLiteral("stop"), state});
    return 0;
}
