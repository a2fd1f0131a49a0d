// Blacklist window on 200,000 guests (--guests N), on SQLite and on PostgreSQL: the guests on the
// list, a search for letters anywhere in a name and the whole "非黑名客人" list, each against the bare SQL
// that reads the same rows, and the plans of the lists.
//
//     bench_blacklist [--rounds N] [--only sqlite|postgres] [--guests N]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_support.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "settings/blacklist/blacklist_data.h"
#include "settings/blacklist/w_blacklist.h"
#include "uikit/uo_dwsort.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <functional>

namespace {

using bench::out;

int guestCount = 200000;

// Guests with Chinese and Latin names, one in a hundred on the blacklist.
bool generateGuests(Transaction &t)
{
    const QStringList surnames{QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("赵"),
                               QStringLiteral("Smith"), QStringLiteral("陈"), QStringLiteral("刘"), QStringLiteral("杨")};
    return bench::insertRows(t, QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 性别, 证件类型, 证件号码, 黑名单, 理由, 说明)"), 8,
                             guestCount,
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

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("make the guests"), generateGuests))
        return;
    Transaction &sqlca = db::sqlca();

    auto *window = static_cast<w_blacklist *>(windows::open(new w_blacklist));
    QCoreApplication::sendPostedEvents();
    auto *listed = window->findChild<QRadioButton *>(QStringLiteral("rb_1"));
    auto *others = window->findChild<QRadioButton *>(QStringLiteral("rb_2"));
    auto *name = window->findChild<QLineEdit *>(QStringLiteral("sle_1"));
    auto *dw_1 = window->findChild<uo_dwsort *>(QStringLiteral("dw_1"));
    auto search = [&] {
        window->search();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // whatever the view does after it
        return dw_1->rowCount();
    };
    const auto planOf = [&](const blacklist::Search &searched) {
        const blacklist::Query query = blacklist::searchQuery(searched);
        QString sql = query.sql;
        sql.replace(QStringLiteral(":flag"), query.values.at(0).toString());
        sql.replace(QStringLiteral(":name"), QLatin1Char('\'') + query.values.at(1).toString() + QLatin1Char('\''));
        return bench::planOf(sqlca, sql);
    };

    listed->setChecked(true);
    bench::report(backend.name, QStringLiteral("黑名单客人, no search"), QStringLiteral("list"),
                  bench::measureAgainstBare(rounds, search,
                                            [&] { bareRows(sqlca, blacklist::searchQuery({true, {}, {}})); }));
    out() << backend.name << ": plan: " << planOf({true, {}, {}}) << Qt::endl;
    others->setChecked(true);

    // A part of a name that a few hundred guests share, anywhere in the name.
    const QString part = QStringLiteral("mith12");
    name->setText(part);
    bench::report(backend.name, QStringLiteral("name part \"") + part + QStringLiteral("\""), QStringLiteral("list"),
                  bench::measureAgainstBare(rounds, search,
                                            [&] { bareRows(sqlca, blacklist::searchQuery({false, part, {}})); }));

    name->clear();
    bench::report(backend.name, QStringLiteral("非黑名客人, no search"), QStringLiteral("list"),
                  bench::measureAgainstBare(rounds, search,
                                            [&] { bareRows(sqlca, blacklist::searchQuery({false, {}, {}})); }));
    out() << backend.name << ": plan: " << planOf({false, {}, {}}) << Qt::endl;

    delete window;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 9);
    guestCount = bench::countOption(app.arguments(), QStringLiteral("--guests"), guestCount);
    const bench::Workspace work;

    out() << "Blacklist, " << guestCount << " guests, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
