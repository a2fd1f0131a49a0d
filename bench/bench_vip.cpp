// The VIP customers on five years of seeded front-desk history (shift_history.h: about a million
// guest records and stays) with their consumption lines and VIP profiles (vip_history.h: three
// million lines, 20,000 VIPs, 5,000 with a card), on SQLite and on PostgreSQL, each against the
// bare SQL that reads the same rows, written here by hand and run prepared on the same connection:
// - the guest lookup of the VIP profile: the pick list narrowed by the first two characters of a
//   regular's name, then the take-over of that regular with the gathering of the usual items and
//   rooms over all the regular's guest records (the regular with the most of them);
// - opening the VIP query: every VIP with the card figures of the card account.
//
//     bench_vip [--rounds N] [--only sqlite|postgres] [--seed S] [--days D] [--rooms R] [--fresh]
//
// The history and its VIP customers are the kept ones (shift_history.h and vip_history.h say
// where; --fresh makes both anew, and the VIP customers are written into the kept history the
// first time); the measured operations only read. A second take-over follows the regular of
// the most frequent name, whose records are a few among a thousand namesakes. At the end one
// table of all (operation, backend, program ms, bare ms, ratio, rows) in Markdown, and the
// plans of the reads.

#include "bench_support.h"
#include "frontdesk/registration/earlier_guests_data.h"
#include "members/vip/vip_guest_lookup_data.h"
#include "members/vip/vip_list_data.h"
#include "platform/dialect.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "shift_history.h"
#include "vip_history.h"

#include <QCoreApplication>
#include <QSet>

namespace {

using bench::out;

bench::Results &results()
{
    static bench::Results measured;
    return measured;
}

// The rows of a statement read through the driver alone; -1 when it failed.
QList<QVariantList> bare(Transaction &t, const QString &sql, const QVariantList &binds, bool &ok)
{
    QSqlDatabase db = t.database();
    return bench::runBare(db, sql, binds, ok);
}

// The pick list, bare: the departed guests whose name begins with the typed text, with the
// state of their sign bill. The embedded database's LIKE ignores the letter case of ASCII only
// and then leaves a pattern with other characters to a scan of every departed guest; a range of
// the name's case-blind index around the typed text keeps the same rows and reads only those
// (the state test kept off its index, which the planner would otherwise take, having no
// statistics).
const QString kPickListColumns = QStringLiteral(
    "SELECT g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, g.离开时间, g.付费方式, "
    "g.签单编号, g.预付款, g.实付款, g.离开, g.黑名单, g.签单部门, b.签单编号, b.已结账, g.房间名称, g.证件类型, g.证件号码 "
    "FROM 客人信息表 g LEFT JOIN 签单结账表 b ON b.签单编号 = g.签单编号 WHERE g.姓名 LIKE ? AND ");
const QString kDeparted = QStringLiteral("g.离开 = 1");
const QString kSqliteRange = QStringLiteral("+g.离开 = 1 AND g.姓名 COLLATE NOCASE >= ? AND g.姓名 COLLATE NOCASE < ?");

bool onSqlite(Transaction &t)
{
    return t.dialect().backend() == Dialect::Backend::Sqlite;
}

// The pick list's bare statement and its values for a typed text without wildcards.
std::pair<QString, QVariantList> pickList(Transaction &t, const QString &typed)
{
    const QString pattern = typed + QLatin1Char('%');
    if (!onSqlite(t))
        return {kPickListColumns + kDeparted, {pattern}};
    return {kPickListColumns + kSqliteRange, {pattern, typed, typed + QString::fromUcs4(U"\U0010FFFF", 1)}};
}

int barePickList(Transaction &t, const QString &typed)
{
    bool ok = true;
    const auto [sql, binds] = pickList(t, typed);
    const int rows = int(bare(t, sql, binds, ok).size());
    return ok ? rows : -1;
}
// The take-over, bare: the guest's personal data, then the distinct items and rooms of every
// record of the same name and ID number, newest record first.
const QString kGuest = QStringLiteral("SELECT 姓名, 性别, 出生日期, 民族, 籍贯, 证件号码, 住址 FROM 客人信息表 WHERE 客人编号 = ?");
const QString kItems = QStringLiteral(
    "SELECT p.客人编号, x.xmmc FROM 客人信息表 p JOIN u_xfsyb x ON x.krbh = p.客人编号 "
    "WHERE p.姓名 = ? AND p.证件号码 = ? AND x.xmmc IS NOT NULL GROUP BY p.客人编号, x.xmmc ORDER BY p.客人编号 DESC");
const QString kRooms = QStringLiteral(
    "SELECT p.客人编号, h.房间名称 FROM 客人信息表 p JOIN 客房客人入住历史表 h ON h.客人编号 = p.客人编号 "
    "WHERE p.姓名 = ? AND p.证件号码 = ? AND h.房间名称 IS NOT NULL GROUP BY p.客人编号, h.房间名称 ORDER BY p.客人编号 DESC");
// The VIP query, bare: every profile with its card account's figures in place of its own.
const QString kVips = QStringLiteral(
    "SELECT v.u_id, v.vipbh, v.khmc, v.lb, v.csrq, v.xb, v.mc, v.jg, v.sfz, v.lxdh, v.qq, v.email, v.dwmc, v.dwdz, v.jtzz, v.ah, "
    "v.pic_flag, v.xf, v.zf, v.hykh, v.hyjb, v.khdj, CASE WHEN a.hybh IS NULL THEN v.ljjf ELSE COALESCE(a.dqjf, 0) END, "
    "CASE WHEN a.hybh IS NULL THEN v.ljxf ELSE COALESCE(a.xfje, 0) END, "
    "CASE WHEN a.hybh IS NULL THEN v.xfcs ELSE COALESCE(a.xfcs, 0) END, a.hybh "
    "FROM u_vipkh v LEFT JOIN xy_hygl a ON a.hybh = v.hykh AND v.hykh <> '' ORDER BY COALESCE(v.hykh, ''), v.vipbh");

// The entries of a gathered list, each once, in the order first read.
int gather(const QList<QVariantList> &rows)
{
    QSet<QString> seen;
    QStringList entries;
    for (const QVariantList &row : rows) {
        const QString entry = row.at(1).toString();
        if (!seen.contains(entry)) {
            seen.insert(entry);
            entries << entry;
        }
    }
    return int(entries.size());
}

// The bare take-over: the picked guest, the gathering.
bool bareTakeOver(Transaction &t, const QString &guest)
{
    bool ok = true;
    const QList<QVariantList> person = bare(t, kGuest, {guest}, ok);
    if (ok && !person.isEmpty() && !person.first().at(5).toString().isEmpty()) {
        const QVariantList key{person.first().at(0), person.first().at(5)};
        gather(bare(t, kItems, key, ok));
        gather(bare(t, kRooms, key, ok));
    }
    return ok;
}

// A regular to take over: the name, ID number, newest departed record and the count of records.
struct Regular {
    QString name;
    QString id;
    QString guest;
    qint64 records = 0;
    qint64 namesakes = 0;  // guest records of the name
};

// The regular with the most records among the guests of the most frequent name (read once,
// not measured).
std::optional<Regular> commonNamedRegular(Transaction &t)
{
    const auto name = t.selectOne(QStringLiteral("SELECT 姓名, COUNT(*) FROM 客人信息表 WHERE 姓名 IS NOT NULL GROUP BY 姓名 "
                                                 "ORDER BY COUNT(*) DESC, 姓名 LIMIT 1"));
    if (!name)
        return std::nullopt;
    Regular r{name->value(0).toString(), {}, {}, 0, name->value(1).toLongLong()};
    const auto id = t.selectOne(QStringLiteral("SELECT 证件号码, COUNT(*) FROM 客人信息表 WHERE 姓名 = ? AND 证件号码 IS NOT NULL "
                                               "GROUP BY 证件号码 ORDER BY COUNT(*) DESC, 证件号码 LIMIT 1"),
                                {r.name});
    if (!id)
        return std::nullopt;
    r.id = id->value(0).toString();
    r.records = id->value(1).toLongLong();
    const auto guest = t.selectOne(QStringLiteral("SELECT MAX(客人编号) FROM 客人信息表 WHERE 姓名 = ? AND 证件号码 = ? AND 离开 = 1"),
                                   {r.name, r.id});
    if (!guest)
        return std::nullopt;
    r.guest = guest->value(0).toString();
    t.rollback();
    return r;
}

void measure(const QString &backend, int rounds, const QString &operation, const std::function<int()> &work,
             const std::function<void()> &bareWork)
{
    results().measure(backend, rounds, operation, work, bareWork);
}

using Options = shift_history::Options;

void runBackend(const bench::Backend &backend, const Options &options)
{
    const std::optional<shift_history::Summary> history =
        shift_history::generateOn(backend, options, [&](const shift_history::Summary &s, double seconds) {
            out() << backend.name << ": " << s.rows() << " rows of history (generated in " << QString::number(seconds, 'f', 1) << " s): "
                  << s.guests << " guest records, " << s.historyRows << " history rows" << Qt::endl;
        });
    if (!history)
        return;
    vip_history::Settings vipSettings;
    vipSettings.seed = options.settings.seed;
    const std::optional<vip_history::Summary> vips = vip_history::ensureOn(backend, vipSettings);
    if (!vips) {
        db::sqlca().disconnect();
        return;
    }
    out() << backend.name << ": " << vips->people << " people over " << vips->guests << " guest records, " << vips->consumptionLines
          << " consumption lines, " << vips->vips << " VIPs (" << vips->cards << " with a card); the regular " << vips->regularName
          << " has " << vips->regularRecords << " guest records, the newest departed " << vips->regularGuest << Qt::endl;

    Transaction &sqlca = db::sqlca();
    const int rounds = options.common.rounds;
    const QString name = backend.name;
    const Regular frequent{vips->regularName, vips->regularId, vips->regularGuest, vips->regularRecords, 0};
    const std::optional<Regular> common = commonNamedRegular(sqlca);
    if (!common)
        bench::sayFailure(name, QStringLiteral("no regular of a common name"), sqlca.sqlerrtext);

    bool tookOver = true;
    dw::DataStore list(earlier_guests::dw_dj());
    // The operator types the first two characters of the regular's name, then takes the guest over.
    const auto lookUp = [&](const Regular &regular, const QString &what) {
        const QString prefix = regular.name.left(2);
        const earlier_guests::NameQuery query = earlier_guests::nameQuery(sqlca.dialect(), prefix);
        list.setSqlSelect(query.select);
        measure(name, rounds, QStringLiteral("lookup \"%1\" + take-over, %2").arg(prefix, what),
                [&] {
                    list.retrieve(sqlca, query.arguments);
                    tookOver = vip_lookup::takeOver(sqlca, regular.guest, QString()).has_value() && tookOver;
                    return list.rowCount();
                },
                [&] {
                    barePickList(sqlca, prefix);
                    bareTakeOver(sqlca, regular.guest);
                });
        measure(name, rounds, QStringLiteral("pick list \"%1\"").arg(prefix), [&] { return list.retrieve(sqlca, query.arguments); },
                [&] { barePickList(sqlca, prefix); });
        measure(name, rounds, QStringLiteral("take-over, %1").arg(what),
                [&] { return vip_lookup::takeOver(sqlca, regular.guest, QString()) ? 1 : 0; },
                [&] { bareTakeOver(sqlca, regular.guest); });
    };
    lookUp(frequent, QStringLiteral("%1 records").arg(frequent.records));
    if (common)
        lookUp(*common, QStringLiteral("%1 records, %2 of the name").arg(common->records).arg(common->namesakes));
    if (!tookOver)
        bench::sayFailure(name, QStringLiteral("take-over"), QStringLiteral("the take-over gave nothing"));
    {
        dw::DataStore vipList(vip_list::d_vipkhcx());
        measure(name, rounds, QStringLiteral("VIP query opened"), [&] { return vipList.retrieve(sqlca); },
                [&] {
                    bool ok = true;
                    bare(sqlca, kVips, {}, ok);
                });
    }

    const QString prefix = frequent.name.left(2);
    const earlier_guests::NameQuery programQuery = earlier_guests::nameQuery(sqlca.dialect(), prefix);
    QString programList = programQuery.select;
    const QStringList argumentNames = earlier_guests::dw_dj().arguments();
    for (int i = 0; i < argumentNames.size(); ++i)
        programList.replace(QLatin1Char(':') + argumentNames.at(i),
                            QLatin1Char('\'') + programQuery.arguments.at(i).toString() + QLatin1Char('\''));
    const Regular &many = common ? *common : frequent;
    const QString records = QStringLiteral("SELECT 客人编号 FROM 客人信息表 WHERE 姓名 = ? AND 证件号码 = ? ORDER BY 客人编号 DESC");
    using bench::planOf;
    QStringList plans;
    plans << QStringLiteral("%1 pick list, the program's: %2").arg(name, planOf(sqlca, programList))
            << QStringLiteral("%1 pick list, bare: %2")
                   .arg(name, planOf(sqlca, pickList(sqlca, prefix).first,
                                     onSqlite(sqlca) ? QStringList{prefix + QLatin1Char('%'), prefix, prefix + QStringLiteral("\U0010FFFF")}
                                                     : QStringList{prefix + QLatin1Char('%')}))
            << QStringLiteral("%1 person's records: %2").arg(name, planOf(sqlca, records, {many.name, many.id}))
            << QStringLiteral("%1 items of a record: %2")
                   .arg(name, planOf(sqlca, QStringLiteral("SELECT DISTINCT xmmc FROM u_xfsyb WHERE krbh = ?"), {many.guest}))
            << QStringLiteral("%1 rooms of a record: %2")
                   .arg(name, planOf(sqlca, QStringLiteral("SELECT DISTINCT 房间名称 FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {many.guest}))
            << QStringLiteral("%1 items gathered: %2").arg(name, planOf(sqlca, kItems, {many.name, many.id}))
            << QStringLiteral("%1 VIP query: %2").arg(name, planOf(sqlca, kVips));
    for (const QString &plan : plans)
        results().plan(plan);
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    shift_history::runReadingBench(app.arguments(), QStringLiteral("VIP customers"), QStringLiteral("program ÷ bare SQL"), runBackend);
    results().print(QStringLiteral("operation"), QStringLiteral("program ms"), 2);
    return bench::failureSaid() ? 1 : 0;
}
