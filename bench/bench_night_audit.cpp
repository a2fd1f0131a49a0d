// The night audit on five years of seeded front-desk history (shift_history.h) that ends late
// in the evening with 1,800 of the 2,000 rooms in house, on SQLite and on PostgreSQL: the audit
// lists reloaded for the day, the room-state review, the night's room fees posted for every
// in-house stay in one transaction, the housekeeping table built and every room waiting to be
// cleaned set clean. Each against the least SQL that reads and writes the same, written here by
// hand (the lists, the posting, the review and the housekeeping table in several forms, the
// fastest of them timed; the housekeeping table's those of the real-time room-status table), and
// checked to read or leave what the program does, every form row for row (the lists and the
// housekeeping table on every column they show); the sum of the five is the night's work. Then, apart from the night's work,
// the review again with rooms put in a wrong state, and a hand-over at the first
// terminal, the shift under way carried to the next operator, its floor checked to leave the
// rows the program's leaves. A floor that differs, a run that fails or a backend asked and not
// run is said (bench::sayFailure) and ends it with status 1.
//
//     bench_night_audit [--rounds N] [--only sqlite|postgres] [--seed S] [--days D] [--rooms R]
//                       [--check] [--fresh]
//
// --check runs the books' invariants on the generated history first (slow on five years; meant
// for a short history; the open check-in baskets are reported by it, as they should be).
// The history is generated once and kept (shift_history.h: a SQLite file under build/bench/history/,
// a PostgreSQL database on the server the tests use ($HOTEL_TEST_STATE/postgres.env) or, when
// none is running, on one kept in build/bench/history/pg, started and shut down here); the bench
// works on a copy of it. --fresh generates it anew.

#include "bench_support.h"
#include "finance/night_audit/audit_lists_data.h"
#include "finance/night_audit/housekeeping_data.h"
#include "finance/night_audit/room_fees_data.h"
#include "finance/shift/operation_turn_model.h"
#include "frontdesk/room_views/ftcx_data.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/money.h"
#include "platform/operation.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "room_views/room_status_floor.h"
#include "shift_history.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <functional>
#include <optional>

namespace {

using bench::out;

const QString kAuditor = QStringLiteral("夜审员");

// The night audit's day: the last day of the history, 00:00 to 00:00 of the next day.
struct Day {
    QDateTime from;
    QDateTime to;
};

QVariant bound(const QDateTime &at)
{
    return Dialect::canonical(at);
}

// The reload of the audit lists, bare: the stays checked in during the day and after them the
// history rows checked in during the day (their rooms marked "*"), and every history row of the
// guest accounts settled during the day with their account's columns, each in the lists' order
// and with the lists' columns in their order. Two forms: "one union, one join" (two statements),
// and "open, ended and settled apart" (three, the check-ins put together here); the fastest is
// the floor.
struct ListsRead {
    QList<QVariantList> checkIns;
    QList<QVariantList> settled;
};

const QString kOpenCheckIns = QStringLiteral(
    "SELECT 房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, 预定价格, 入住说明, 记价方式, "
    "序号, 预付款, ys_flag, 0 AS e FROM 客房客人入住表 WHERE 入住时间 BETWEEN ? AND ?");
const QString kEndedCheckIns = QStringLiteral(
    "SELECT 房间名称 || '*' AS n, NULL, NULL, 客人编号, 姓名, 开房处理服务员, 入住时间, 预住天数, 折扣, 预定价格, NULL, 记价方式, "
    "NULL, 预付款, NULL, 1 FROM 客房客人入住历史表 WHERE 入住时间 BETWEEN ? AND ?");
const QString kSettled = QStringLiteral(
    "SELECT h.房间名称, h.规格名称, h.床位使用数, h.客人编号, h.姓名, h.开房处理服务员, h.退房处理服务员, h.入住时间, h.退房时间, "
    "h.预住天数, h.实住天数, h.折扣, h.预定价格, h.应付价格, h.已结账, h.说明, h.记价方式, h.历史编号, h.已提成, h.预付款, "
    "g.离开时间, g.离开, g.实付款, g.客人编号, g.付费方式, g.离开处理服务员 FROM 客房客人入住历史表 h "
    "JOIN 客人信息表 g ON g.客人编号 = h.客人编号 WHERE g.离开 = 1 AND g.离开时间 BETWEEN ? AND ? "
    "ORDER BY g.离开时间, h.客人编号, h.历史编号");

std::optional<ListsRead> bareReloadTogether(Transaction &t, const Day &day)
{
    bool ok = true;
    QSqlDatabase db = t.database();
    ListsRead read;
    read.checkIns = bench::runBare(db, kOpenCheckIns + QStringLiteral(" UNION ALL ") + kEndedCheckIns + QStringLiteral(" ORDER BY 16, 7, 1, 4"),
                                   {bound(day.from), bound(day.to), bound(day.from), bound(day.to)}, ok);
    read.settled = bench::runBare(db, kSettled, {bound(day.from), bound(day.to)}, ok);
    if (!ok)
        return std::nullopt;
    return read;
}

std::optional<ListsRead> bareReloadApart(Transaction &t, const Day &day)
{
    bool ok = true;
    QSqlDatabase db = t.database();
    const QVariantList span{bound(day.from), bound(day.to)};
    ListsRead read;
    read.checkIns = bench::runBare(db, kOpenCheckIns + QStringLiteral(" ORDER BY 7, 1, 4"), span, ok);
    read.checkIns += bench::runBare(db, kEndedCheckIns + QStringLiteral(" ORDER BY 7, 1, 4"), span, ok);
    read.settled = bench::runBare(db, kSettled, span, ok);
    if (!ok)
        return std::nullopt;
    return read;
}

using BareReload = std::optional<ListsRead> (*)(Transaction &, const Day &);
const QList<std::pair<QString, BareReload>> kReloadForms{{QStringLiteral("one union, one join"), bareReloadTogether},
                                                         {QStringLiteral("open, ended and settled apart"), bareReloadApart}};

// A value as the lists are compared on it: money for a decimal, a whole number, a real to four
// places, a time in its canonical text, a text trimmed.
QString comparable(const QVariant &value, dw::Type type)
{
    switch (type) {
    case dw::Type::Decimal: return value.isNull() ? QString() : Money::fromVariant(value).toPlain();
    case dw::Type::Long: return value.isNull() ? QString() : QString::number(value.toLongLong());
    case dw::Type::Real: return value.isNull() ? QString() : QString::number(value.toDouble(), 'f', 4);
    case dw::Type::DateTime: return value.isNull() ? QString() : Dialect::canonical(Dialect::toDateTime(value));
    case dw::Type::Date: return value.isNull() ? QString() : Dialect::toDateTime(value).date().toString(Qt::ISODate);
    case dw::Type::String: return value.toString().trimmed();
    }
    return value.toString();
}

// The lines a list shows, one a row in its order: every column shown, "<name>=<value>", from
// `value(row, column)` (rows and columns from 0, the columns those of the list's definition).
QStringList shownLines(const dw::Definition &list, int rows, const std::function<QVariant(int, int)> &value)
{
    QStringList lines;
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (qsizetype c = 0; c < list.columns().size(); ++c) {
            const dw::Column &column = list.columns().at(c);
            if (column.isVisible)
                cells << column.name + QLatin1Char('=') + comparable(value(row, int(c)), column.type);
        }
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// The lines of both lists the program read, the check-ins' first.
QStringList shownLines(const dw::DataStore &checkIns, const dw::DataStore &settled)
{
    const auto of = [](const dw::DataStore &store) {
        return shownLines(store.definition(), store.rowCount(), [&store](int row, int column) { return store.item(row + 1, column + 1); });
    };
    return of(checkIns) + of(settled);
}

// The same lines of a bare read: its columns those of the lists, in their order.
QStringList shownLines(const ListsRead &read)
{
    const auto of = [](const dw::Definition &list, const QList<QVariantList> &rows) {
        return shownLines(list, int(rows.size()), [&rows](int row, int column) { return rows.at(row).value(column); });
    };
    return of(audit_lists::dw_ys1(), read.checkIns) + of(audit_lists::dw_ys2(), read.settled);
}

// The room-state review, bare, in two forms, each giving the rooms of the stays whose room is
// neither occupied nor partly occupied, one line a stay, sorted; none when a statement failed.
// "stays probed": every stay with its room looked up by its key. "rooms counted": the rooms in
// another state, through the index of the state, each with its stays counted by the room's key.
// "rooms joined": those rooms joined to their stays by the room's key.
std::optional<QStringList> sortedRooms(const QList<QVariantList> &rows, bool ok)
{
    if (!ok)
        return std::nullopt;
    QStringList rooms;
    for (const QVariantList &row : rows) {
        for (qint64 n = row.size() > 1 ? row.at(1).toLongLong() : 1; n > 0; --n)
            rooms << row.at(0).toString().trimmed();
    }
    rooms.sort();
    return rooms;
}

// The rooms `sql` reads (with their count of stays where it gives one), sorted.
std::optional<QStringList> reviewRooms(Transaction &t, const QString &sql)
{
    bool ok = true;
    QSqlDatabase db = t.database();
    const QList<QVariantList> rows = bench::runBare(db, sql, {}, ok);
    return sortedRooms(rows, ok);
}

// The rooms in another state as ranges of the state, so that its index reads them.
QString otherStates()
{
    return QStringLiteral("r.当前状态 < %1 OR r.当前状态 BETWEEN %2 AND %3 OR r.当前状态 > %4")
        .arg(room_state::Occupied)
        .arg(room_state::Occupied + 1)
        .arg(room_state::PartlyOccupied - 1)
        .arg(room_state::PartlyOccupied);
}

std::optional<QStringList> bareReviewStays(Transaction &t)
{
    return reviewRooms(t, QStringLiteral("SELECT s.房间名称 FROM 客房客人入住表 s WHERE EXISTS (SELECT 1 FROM 客房信息表 r "
                                         "WHERE r.房间名称 = s.房间名称 AND r.当前状态 <> %1 AND r.当前状态 <> %2)")
                              .arg(room_state::Occupied)
                              .arg(room_state::PartlyOccupied));
}

std::optional<QStringList> bareReviewRooms(Transaction &t)
{
    return reviewRooms(t, QStringLiteral("SELECT r.房间名称, (SELECT COUNT(*) FROM 客房客人入住表 s WHERE s.房间名称 = r.房间名称) AS n "
                                         "FROM 客房信息表 r WHERE ")
                              + otherStates());
}

std::optional<QStringList> bareReviewJoined(Transaction &t)
{
    return reviewRooms(t, QStringLiteral("SELECT r.房间名称 FROM 客房信息表 r JOIN 客房客人入住表 s ON s.房间名称 = r.房间名称 WHERE ")
                              + otherStates());
}

using BareReview = std::optional<QStringList> (*)(Transaction &);
const QList<std::pair<QString, BareReview>> kReviewForms{{QStringLiteral("stays probed"), bareReviewStays},
                                                         {QStringLiteral("rooms counted"), bareReviewRooms},
                                                         {QStringLiteral("rooms joined"), bareReviewJoined}};

// The rooms the program's review names, sorted.
QStringList programReview(Transaction &t)
{
    QStringList rooms = audit_lists::roomsInWrongState(t).value_or(QStringList{QStringLiteral("(not read)")});
    rooms.sort();
    return rooms;
}

// Some rooms put in a wrong state for the review to find, and put back: six occupied ones in each
// other state (one unknown to the program) and two partly occupied ones (shared, so a room names
// two stays) vacant and to clean. A room of a stay is never in such a state in the kept history.
class WrongStates {
public:
    explicit WrongStates(Transaction &t) : t_(t)
    {
        const QList<int> wrong{room_state::Vacant, room_state::ToClean, room_state::Held, room_state::OutOfOrder, room_state::HouseUse, 9};
        const QList<Row> occupied = t.select(QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE 当前状态 = ? ORDER BY 房间名称 LIMIT 6"),
                                             {room_state::Occupied});
        const QList<Row> partly = t.select(QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE 当前状态 = ? ORDER BY 房间名称 LIMIT 2"),
                                           {room_state::PartlyOccupied});
        ok_ = t.sqlcode != -1;
        for (qsizetype i = 0; i < occupied.size(); ++i)
            set(occupied[i].text(QStringLiteral("房间名称")), wrong.at(i), room_state::Occupied);
        for (qsizetype i = 0; i < partly.size(); ++i)
            set(partly[i].text(QStringLiteral("房间名称")), wrong.at(i), room_state::PartlyOccupied);
        ok_ = ok_ && t_.commit();
    }
    ~WrongStates()
    {
        for (const auto &[room, state] : std::as_const(was_))
            t_.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"), {state, room});
        t_.commit();
    }
    bool ok() const { return ok_; }
    qsizetype rooms() const { return was_.size(); }

private:
    void set(const QString &room, int state, int before)
    {
        ok_ = ok_ && t_.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"), {state, room});
        was_ << std::pair{room, before};
    }
    Transaction &t_;
    QList<std::pair<QString, int>> was_;
    bool ok_ = false;
};

// One stay as the posting list holds it, the columns the list shows.
struct Fee {
    QString guest;
    QString room;
    QString roomType;
    QString guestType;
    Money fee;
    QVariant checkIn;
};

// The stays the posting list shows, read by hand: one row per stay priced by the day, with its
// room's type and its guest's type ('' where none is found), the night's fee the agreed price over
// the planned nights (the whole price without them) and its check-in (none when the read failed).
QList<Fee> readFees(Transaction &t)
{
    QList<Fee> fees;
    bool ok = true;
    QSqlDatabase db = t.database();
    const QList<QVariantList> rows = bench::runBare(
        db, QStringLiteral("SELECT s.客人编号, s.房间名称, COALESCE(r.规格名称, ''), COALESCE(g.客人类型, ''), s.预定价格, s.预住天数, s.入住时间 "
                           "FROM 客房客人入住表 s LEFT JOIN 客房信息表 r ON r.房间名称 = s.房间名称 "
                           "LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 WHERE s.记价方式 = '1'"),
        {}, ok);
    for (const QVariantList &row : rows) {
        const Money price = Money::fromVariant(row.at(4));
        const qint64 nights = row.at(5).toLongLong();
        fees << Fee{row.at(0).toString().trimmed(), row.at(1).toString().trimmed(), row.at(2).toString().trimmed(),
                    row.at(3).toString().trimmed(), nights != 0 ? price.times(1, nights) : price, row.at(6)};
    }
    return fees;
}

// The posting list's lines of those stays, under the list's column names (d_gff1).
bench::FloorLines feeLines(const QList<Fee> &fees)
{
    bench::FloorLines lines{QStringList{QStringLiteral("fjh"), QStringLiteral("gg"), QStringLiteral("krlx"), QStringLiteral("fj"),
                                        QStringLiteral("rzrq"), QStringLiteral("krbh")},
                            {}};
    for (const Fee &f : fees)
        lines.rows << QVariantList{f.room, f.roomType, f.guestType, QVariant::fromValue(f.fee), f.checkIn, f.guest};
    return lines;
}

// Posting every fee, bare, in three forms, each one transaction: the journal row of each stay
// still in house with no night's fee of the day, and its guest's total of the room added to (or
// made); on PostgreSQL the stays posted locked. "stays": one statement from the stays themselves,
// the night's fee reckoned in SQL from the agreed price and the planned nights (to the cent, half
// up), and the totals from the rows it wrote (returned on PostgreSQL; on SQLite those after the
// journal's last key, read first under the write lock). "list rows": the list's fees, one
// prepared insert and one prepared upsert of the total per stay. "list": the list's fees bound in
// one statement joined to the stays, the totals as in "stays". A stay is posted once, so each
// total takes one row: no grouping.
const QString kDayOnce = QStringLiteral("NOT EXISTS (SELECT 1 FROM jd_gffb p WHERE p.krbh = s.客人编号 AND p.fjh = s.房间名称 "
                                        "AND COALESCE(p.bz, '') = '' AND p.gfrq >= ? AND p.gfrq <= ?)");
const QString kAddToTotal = QStringLiteral(" ON CONFLICT (krbh, fjh) DO UPDATE SET zff = round(jd_gffzb.zff + excluded.zff, 2), "
                                           "gfcs = jd_gffzb.gfcs + 1");

// The posting's time twice, the clerk, the day's first and last second.
QVariantList postingBinds(const QDateTime &at)
{
    return {bound(at), bound(at), kAuditor, bound(QDateTime(at.date(), QTime(0, 0, 0))), bound(QDateTime(at.date(), QTime(23, 59, 59)))};
}

// The rows of `select` (bound to `binds`) written as journal rows, with the totals.
bool bareInsertPostings(Transaction &t, const QString &select, const QVariantList &binds)
{
    QSqlDatabase db = t.database();
    bool ok = db.transaction();
    const QString insert = QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, rzrq, gfrq, czr, bz) ") + select;
    if (t.dialect().backend() == Dialect::Backend::Postgres) {
        // Sorted first, so that every probe of the day's journal runs before the first row is
        // written: streamed, each probe walks the day's index entries the statement has written.
        bench::runBare(db,
                       QStringLiteral("WITH posted AS (") + insert
                           + QStringLiteral(" ORDER BY 1, 2 FOR UPDATE OF s RETURNING krbh, fjh, gg, ff) INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) "
                                            "SELECT krbh, fjh, gg, ff, 1 FROM posted")
                           + kAddToTotal,
                       binds, ok);
    } else {
        const QList<QVariantList> last = bench::runBare(db, QStringLiteral("SELECT COALESCE(MAX(u_id), 0) FROM jd_gffb"), {}, ok);
        bench::runBare(db, insert, binds, ok);
        if (ok && last.size() == 1)
            bench::runBare(db,
                           QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) SELECT krbh, fjh, gg, ff, 1 FROM jd_gffb WHERE u_id > ?")
                               + kAddToTotal,
                           {last.first().at(0)}, ok);
    }
    return db.commit() && ok;
}

bool barePostStays(Transaction &t, const QDateTime &at)
{
    const QString fee = t.dialect().backend() == Dialect::Backend::Postgres
                            ? QStringLiteral("round(COALESCE(s.预定价格, 0) / s.预住天数, 2)")
                            : QStringLiteral("(CAST(round(COALESCE(s.预定价格, 0) * 100) AS INTEGER) * 2 + s.预住天数) / (2 * s.预住天数) / 100.0");
    return bareInsertPostings(
        t,
        QStringLiteral("SELECT s.客人编号, s.房间名称, COALESCE(r.规格名称, ''), CASE WHEN COALESCE(s.预住天数, 0) = 0 "
                       "THEN COALESCE(s.预定价格, 0) ELSE %1 END, ?, ?, ?, NULL FROM 客房客人入住表 s "
                       "LEFT JOIN 客房信息表 r ON r.房间名称 = s.房间名称 WHERE s.记价方式 = '1' AND %2")
            .arg(fee, kDayOnce),
        postingBinds(at));
}

bool barePostList(Transaction &t, const QList<Fee> &fees, const QDateTime &at)
{
    QVariantList binds;
    for (const Fee &f : fees)
        binds << f.guest << f.room << f.roomType << f.fee.toSql();
    const QString values = QStringList(fees.size(), QStringLiteral("(?, ?, ?, CAST(? AS NUMERIC(12,2)))")).join(QStringLiteral(", "));
    return bareInsertPostings(t,
                              QStringLiteral("SELECT v.column1, v.column2, v.column3, v.column4, ?, ?, ?, NULL FROM (VALUES %1) v "
                                             "JOIN 客房客人入住表 s ON s.客人编号 = v.column1 AND s.房间名称 = v.column2 WHERE %2")
                                  .arg(values, kDayOnce),
                              postingBinds(at).mid(0, 3) + binds + postingBinds(at).mid(3));
}

// The list bound as one JSON value, its lines taken apart by the database.
bool barePostListAsOne(Transaction &t, const QList<Fee> &fees, const QDateTime &at)
{
    QJsonArray list;
    for (const Fee &f : fees)
        list.append(QJsonArray{f.guest, f.room, f.roomType, f.fee.toSql()});
    const QString text = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    const QString lines = t.dialect().backend() == Dialect::Backend::Postgres
                              ? QStringLiteral("SELECT x->>0 AS krbh, x->>1 AS fjh, x->>2 AS gg, CAST(x->>3 AS NUMERIC(12,2)) AS ff "
                                               "FROM json_array_elements(CAST(? AS json)) x")
                              : QStringLiteral("SELECT json_extract(value, '$[0]') AS krbh, json_extract(value, '$[1]') AS fjh, "
                                               "json_extract(value, '$[2]') AS gg, CAST(json_extract(value, '$[3]') AS NUMERIC) AS ff "
                                               "FROM json_each(?)");
    return bareInsertPostings(t,
                              QStringLiteral("SELECT v.krbh, v.fjh, v.gg, v.ff, ?, ?, ?, NULL FROM (%1) v "
                                             "JOIN 客房客人入住表 s ON s.客人编号 = v.krbh AND s.房间名称 = v.fjh WHERE %2")
                                  .arg(lines, kDayOnce),
                              postingBinds(at).mid(0, 3) + QVariantList{text} + postingBinds(at).mid(3));
}

bool barePostListRows(Transaction &t, const QList<Fee> &fees, const QDateTime &at)
{
    QSqlDatabase db = t.database();
    bool ok = db.transaction();
    const bool server = t.dialect().backend() == Dialect::Backend::Postgres;
    QSqlQuery *insert = bench::preparedBare(
        db, QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, rzrq, gfrq, czr, bz) SELECT s.客人编号, s.房间名称, ?, "
                           "CAST(? AS NUMERIC(12,2)), ?, ?, ?, NULL FROM 客房客人入住表 s WHERE s.房间名称 = ? AND s.客人编号 = ? AND ")
                + kDayOnce + (server ? QStringLiteral(" FOR UPDATE OF s") : QString()));
    QSqlQuery *total = bench::preparedBare(
        db, QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, ?, ?, CAST(? AS NUMERIC(12,2)), 1)") + kAddToTotal);
    ok = ok && insert && total;
    const QVariantList posting = postingBinds(at);
    const auto run = [](QSqlQuery *q, const QVariantList &binds) {
        for (qsizetype i = 0; i < binds.size(); ++i)
            q->bindValue(int(i), bench::boundAsTheProgram(binds.at(i)));
        const bool done = q->exec();
        const int rows = done ? q->numRowsAffected() : -1;
        q->finish();
        return rows;
    };
    for (qsizetype i = 0; ok && i < fees.size(); ++i) {
        const Fee &f = fees[i];
        const int written = run(insert, QVariantList{f.roomType, f.fee.toSql()} + posting.mid(0, 3)
                                            + QVariantList{f.room, f.guest} + posting.mid(3));
        ok = written >= 0 && (written == 0 || run(total, {f.guest, f.room, f.roomType, f.fee.toSql()}) == 1);
    }
    return db.commit() && ok;
}

// What a posting left, one line a journal row after `lastPosting` with its guest's total, in the
// order of guest and room: the same after the program's posting and after the bare one.
QStringList postingsLeft(Transaction &t, qint64 lastPosting)
{
    QStringList lines;
    for (const Row &row : t.select(QStringLiteral("SELECT p.krbh, p.fjh, p.gg, p.ff, p.rzrq, p.gfrq, p.czr, p.bz, z.zff, z.gfcs "
                                                  "FROM jd_gffb p LEFT JOIN jd_gffzb z ON z.krbh = p.krbh AND z.fjh = p.fjh "
                                                  "WHERE p.u_id > ? ORDER BY p.krbh, p.fjh, p.u_id"),
                                   {lastPosting})) {
        lines << QStringList{row.text(QStringLiteral("krbh")), row.text(QStringLiteral("fjh")), row.text(QStringLiteral("gg")),
                             row.money(QStringLiteral("ff")).toPlain(), Dialect::canonical(row.dateTime(QStringLiteral("rzrq"))),
                             Dialect::canonical(row.dateTime(QStringLiteral("gfrq"))), row.text(QStringLiteral("czr")),
                             row.text(QStringLiteral("bz")), row.money(QStringLiteral("zff")).toPlain(),
                             QString::number(row.integer(QStringLiteral("gfcs")))}
                     .join(QLatin1Char('|'));
    }
    t.rollback();
    return lines;
}

// The housekeeping table's columns, as the real-time room-status table's floor gives them
// (room_status_floor.h: the same table, d_ftcx).
const QStringList kHousekeepingColumns{QStringLiteral("fjh"),  QStringLiteral("gg"),   QStringLiteral("state"), QStringLiteral("krbh"),
                                       QStringLiteral("krxm"), QStringLiteral("rzsj"), QStringLiteral("tfsj")};

// Every room waiting to be cleaned set clean, bare: partly occupied while a stay in it uses beds,
// else vacant (looked up by the room's key for each room set clean, never by a scan of every
// stay); one statement guarded on the state, prepared once; one transaction.
bool bareReleaseAll(Transaction &t)
{
    QSqlDatabase db = t.database();
    bool ok = db.transaction();
    bench::runBare(db,
                   QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN (SELECT 1 FROM 客房客人入住表 s "
                                  "WHERE s.房间名称 = 客房信息表.房间名称 AND s.床位使用数 <> 0 LIMIT 1) IS NULL THEN %1 ELSE %2 END "
                                  "WHERE 当前状态 = %3")
                       .arg(room_state::Vacant)
                       .arg(room_state::PartlyOccupied)
                       .arg(room_state::ToClean),
                   {}, ok);
    return db.commit() && ok;
}

// The rooms' states, one "room|state" line each in the order of the rooms.
QStringList roomStates(Transaction &t)
{
    QStringList lines;
    for (const Row &row : t.select(QStringLiteral("SELECT 房间名称, 当前状态 FROM 客房信息表 ORDER BY 房间名称")))
        lines << row.text(QStringLiteral("房间名称")) + QLatin1Char('|') + QString::number(row.integer(QStringLiteral("当前状态")));
    t.rollback();
    return lines;
}

// What the posting and the release change, put back between runs outside the timing.
class Restore {
public:
    explicit Restore(Transaction &t) : t_(t)
    {
        const auto last = t.selectOne(QStringLiteral("SELECT COALESCE(MAX(u_id), 0) AS n FROM jd_gffb"));
        lastPosting_ = last ? last->integer(QStringLiteral("n")) : 0;
        for (const Row &row : t.select(QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE 当前状态 = ?"), {room_state::ToClean}))
            toClean_ << row.text(QStringLiteral("房间名称"));
        // A posting touches the totals of the stays in house alone: those are kept.
        ok_ = t.sqlcode != -1
           && t.execute(QStringLiteral("CREATE TABLE bench_gffzb AS SELECT z.* FROM jd_gffzb z JOIN 客房客人入住表 s "
                                       "ON s.客人编号 = z.krbh AND s.房间名称 = z.fjh"))
           && t.commit();
    }
    bool ok() const { return ok_; }
    qsizetype toClean() const { return toClean_.size(); }
    qint64 lastPosting() const { return lastPosting_; }

    void postings()
    {
        ok_ = ok_
           && t_.execute(QStringLiteral("DELETE FROM jd_gffzb WHERE EXISTS (SELECT 1 FROM jd_gffb p WHERE p.u_id > ? "
                                        "AND p.krbh = jd_gffzb.krbh AND p.fjh = jd_gffzb.fjh)"),
                         {lastPosting_})
           && t_.execute(QStringLiteral("INSERT INTO jd_gffzb SELECT b.* FROM bench_gffzb b WHERE EXISTS (SELECT 1 FROM jd_gffb p "
                                        "WHERE p.u_id > ? AND p.krbh = b.krbh AND p.fjh = b.fjh)"),
                         {lastPosting_})
           && t_.execute(QStringLiteral("DELETE FROM jd_gffb WHERE u_id > ?"), {lastPosting_}) && t_.commit();
        if (!ok_)
            t_.rollback();
    }
    void rooms()
    {
        for (const QString &room : std::as_const(toClean_))
            ok_ = ok_ && t_.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"), {room_state::ToClean, room});
        ok_ = ok_ && t_.commit();
    }

private:
    Transaction &t_;
    qint64 lastPosting_ = 0;
    QStringList toClean_;
    bool ok_ = false;
};

// A hand-over at a terminal: the operator on duty hands the shift under way to the next one of
// the terminal, both with the password kPassword; the shift as it was put back between runs.
const QString kPassword = QStringLiteral("1234");
const QString kLevel = QStringLiteral("系统管理员");

class HandOver {
public:
    HandOver(Transaction &t, const QString &terminal) : t_(t), terminal_(terminal)
    {
        const auto shift = t.selectOne(QStringLiteral("SELECT zby, jbsj, jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy FROM u_zbyb WHERE zdh = ?"),
                                       {terminal});
        const auto last = t.selectOne(QStringLiteral("SELECT COALESCE(MAX(交缴编号), 0) AS n FROM 交缴接表"));
        const auto now = t.selectOne(QStringLiteral("SELECT %1 AS now").arg(t.dialect().now()));
        if (!shift || !last || !now || t.sqlcode == -1) {
            t.rollback();
            return;
        }
        handing_ = shift->text(QStringLiteral("zby"));
        since_ = shift->dateTime(QStringLiteral("jbsj"));
        for (const QString &figure : kFigures)
            figures_ << QVariant::fromValue(shift->money(figure));
        lastRecord_ = last->integer(QStringLiteral("n"));
        setUpAt_ = now->dateTime(QStringLiteral("now"));
        for (int which = 0; which < shift_history::kOperatorsPerTerminal && receiver_.isEmpty(); ++which) {
            const QString name = shift_history::operatorName(0, which);
            if (name != handing_)
                receiver_ = name;
        }
        ok_ = t.execute(QStringLiteral("UPDATE 操作员工表 SET 密码 = ?, 等级名称 = ? WHERE 姓名 IN (?, ?)"),
                        {text::passwordDigest(kPassword), kLevel, handing_, receiver_})
           && t.commit();
        putBack();
    }
    bool ok() const { return ok_; }
    const QString &handing() const { return handing_; }
    const QString &receiver() const { return receiver_; }
    const QDateTime &since() const { return since_; }

    // The shift and the terminal's operator as before, the records written since gone; the
    // handing operator logged in on duty again and the window's figures read as it opens.
    void putBack()
    {
        QVariantList binds{handing_, since_};
        binds << figures_ << terminal_;
        ok_ = ok_
           && t_.execute(QStringLiteral("UPDATE u_zbyb SET zby = ?, jbsj = ?, jyf = ?, jyy = ?, qyf = ?, qyy = ?, sjyf = ?, sjyy = ?, "
                                        "xfyf = ?, xfyy = ? WHERE zdh = ?"),
                         binds)
           && t_.execute(QStringLiteral("UPDATE u_zdszb SET zby = ? WHERE zdh = ?"), {handing_, terminal_})
           && t_.execute(QStringLiteral("DELETE FROM 交缴接表 WHERE 交缴编号 > ?"), {lastRecord_})
           && t_.execute(QStringLiteral("DELETE FROM 员工登录表 WHERE 登录时间 >= ?"), {setUpAt_}) && t_.commit();
        session::logIn(handing_, kLevel, text::passwordDigest(kPassword), QDateTime::currentDateTime());
        session::Rights rights;
        rights.flags.fill(1);
        session::setRights(rights);
        session::setTerminal(terminal_);
        session::setFrontDesk(handing_, since_);
        program::resetEnded();
        if (ok_) {
            // The figures by hand from the shift put back: deposits in hand jyf + qyf + xfyf − sjyf,
            // takings in hand jyy + qyy + xfyy − sjyy, the corrections at the terminal from the
            // shift's start to now, both ends included; as the window's boxes write them.
            const auto figure = [&](const QString &name) { return figures_.value(kFigures.indexOf(name)).value<Money>(); };
            const auto sum = [&](const QString &carried, const QString &period, const QString &down, const QString &up) {
                return bench::plainAmount(figure(carried) + figure(period) + figure(down) - figure(up));
            };
            const auto corrections = t_.selectOne(QStringLiteral("SELECT COALESCE(SUM(je), 0) AS total FROM 冲帐费用表 "
                                                                 "WHERE zdh = ? AND czsj >= ? AND czsj <= %1")
                                                      .arg(t_.dialect().now()),
                                                  {terminal_, since_});
            ok_ = corrections.has_value();
            floorFigures_ = {.deposits = sum(QStringLiteral("jyf"), QStringLiteral("qyf"), QStringLiteral("xfyf"), QStringLiteral("sjyf")),
                             .takings = sum(QStringLiteral("jyy"), QStringLiteral("qyy"), QStringLiteral("xfyy"), QStringLiteral("sjyy")),
                             .corrections = bench::shortAmount(corrections ? corrections->money(QStringLiteral("total")) : Money())};
            const operation_turn::Opening shown = operation_turn::open(t_);
            t_.rollback();
            entry_ = {.receiver = receiver_,
                      .handingPassword = kPassword,
                      .receivingPassword = kPassword,
                      .deposits = shown.deposits,
                      .takings = shown.takings,
                      .total = shown.total,
                      .corrections = shown.corrections,
                      .remarks = QString()};
        }
    }
    const operation_turn::Entry &entry() const { return entry_; }
    // The hand-over's figures as the floor reckons them (the window's are the program's, entry()).
    struct Figures {
        QString deposits, takings, corrections;
    };
    const Figures &floorFigures() const { return floorFigures_; }

    // What a hand-over left, one line a row: the terminal's shift and operator, the journal rows
    // and the login rows written since the shift was put back; a time is "(moment)" where it is
    // the moment the shift was handed over (the shift's new start), so that two hand-overs at
    // other moments leave the same lines.
    QStringList left()
    {
        const auto shift = t_.selectOne(QStringLiteral("SELECT jbsj FROM u_zbyb WHERE zdh = ?"), {terminal_});
        const QString moment = shift ? Dialect::canonical(shift->dateTime(QStringLiteral("jbsj"))) : QString();
        QStringList lines;
        const auto add = [&](const QString &table, const QString &sql, const QVariantList &binds) {
            for (const Row &row : t_.select(sql, binds)) {
                QStringList values{table};
                for (int c = 0; c < row.columnCount(); ++c) {
                    const QVariant value = row.value(c);
                    const QString text =
                        value.typeId() == QMetaType::QDateTime ? Dialect::canonical(value.toDateTime()) : value.toString();
                    values << (value.isNull() ? QStringLiteral("NULL") : text == moment ? QStringLiteral("(moment)") : text);
                }
                lines << values.join(QLatin1Char('|'));
            }
        };
        add(QStringLiteral("u_zbyb"), QStringLiteral("SELECT zby, jbsj, jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy FROM u_zbyb WHERE zdh = ?"),
            {terminal_});
        add(QStringLiteral("u_zdszb"), QStringLiteral("SELECT zdh, zc, zby, state, zsjyf FROM u_zdszb WHERE zdh = ? ORDER BY u_id"), {terminal_});
        add(QStringLiteral("交缴接表"),
            QStringLiteral("SELECT 交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明, zdh FROM 交缴接表 WHERE 交缴编号 > ? ORDER BY 交缴编号"),
            {lastRecord_});
        add(QStringLiteral("员工登录表"),
            QStringLiteral("SELECT 登录事件, 登录时间, 员工名称, 登录权限 FROM 员工登录表 WHERE 登录时间 >= ? ORDER BY 员工名称, 登录事件"),
            {setUpAt_});
        if (t_.sqlcode == -1)
            lines << QStringLiteral("(not read: %1)").arg(t_.sqlerrtext);
        t_.rollback();
        return lines;
    }

private:
    inline static const QStringList kFigures{QStringLiteral("jyf"), QStringLiteral("jyy"), QStringLiteral("qyf"), QStringLiteral("qyy"),
                                             QStringLiteral("sjyf"), QStringLiteral("sjyy"), QStringLiteral("xfyf"), QStringLiteral("xfyy")};
    Transaction &t_;
    QString terminal_;
    QString handing_;
    QString receiver_;
    QDateTime since_;
    QVariantList figures_;
    qint64 lastRecord_ = 0;
    QDateTime setUpAt_;
    operation_turn::Entry entry_;
    Figures floorFigures_;
    bool ok_ = false;
};

// The hand-over's boxes answered as the operator does: the amounts confirmed, no voucher.
class HandOverAnswers : public msg::Handler {
public:
    int show(const msg::Box &box) override
    {
        if (box.title == operation_turn::kErrorTitle)
            errors << box.text;
        return box.title == operation_turn::kDoneTitle ? 2 : 1;
    }
    QStringList errors;
};

// The hand-over, bare: both operators' stored rows and the server's time in one read; then in
// one transaction the terminal's operator, the account carried into the next shift with the
// shift's write-offs while the terminal still has the shift begun at the handing operator's
// start (one row changed), the journal row while the terminal has no money or transfer timed
// after the hand-over (its key read back), the receiving level's rights and the login journal's
// row (with the session's rights, as the program's).
bool bareHandOver(Transaction &t, const HandOver &h, const QString &terminal)
{
    QSqlDatabase db = t.database();
    bool ok = true;
    const auto read = [&](const QString &sql, const QVariantList &binds) {
        return bench::runBare(db, sql, binds, ok);
    };
    const QList<QVariantList> stored =
        read(QStringLiteral("SELECT 姓名, 密码, 等级名称, %1 FROM 操作员工表 WHERE 姓名 IN (?, ?)").arg(t.dialect().now()),
             {h.handing(), h.receiver()});
    ok = ok && stored.size() == 2;
    if (!ok)
        return false;
    const QVariant when = stored.first().at(3);
    ok = db.transaction();
    const auto write = [&](const QString &sql, const QVariantList &binds, bool oneRow) {
        QSqlQuery *q = ok ? bench::preparedBare(db, sql) : nullptr;
        ok = ok && q;
        if (!ok)
            return;
        for (qsizetype i = 0; i < binds.size(); ++i)
            q->bindValue(int(i), bench::boundAsTheProgram(binds.at(i)));
        ok = q->exec() && (!oneRow || q->numRowsAffected() == 1);
        q->finish();
    };
    write(QStringLiteral("UPDATE u_zdszb SET zby = ? WHERE zdh = ?"), {h.receiver(), terminal}, false);
    write(QStringLiteral("UPDATE u_zbyb SET zby = ?, jbsj = ?, jyf = round(jyf + qyf + xfyf - sjyf, 2), "
                         "jyy = round(jyy + qyy + xfyy - sjyy + COALESCE((SELECT sum(je) FROM 冲帐费用表 "
                         "WHERE zdh = ? AND czsj > ? AND czsj <= ?), 0), 2), "
                         "qyf = 0, qyy = 0, sjyf = 0, sjyy = 0, xfyf = 0, xfyy = 0 WHERE zdh = ? AND zby = ? AND jbsj = ?"),
          {h.receiver(), when, terminal, h.since(), when, terminal, h.handing(), h.since()}, true);
    const HandOver::Figures &e = h.floorFigures();
    const QList<QVariantList> key =
        read(QStringLiteral("INSERT INTO 交缴接表 (交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明, zdh) "
                            "SELECT ?, 0, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM 期内发生明细表 WHERE zdh = ? AND 发生时间 > ?) "
                            "AND NOT EXISTS (SELECT 1 FROM 交缴接表 WHERE zdh = ? AND 交缴方式 <> 0 AND 交缴时间 > ?) RETURNING 交缴编号"),
             {when, h.handing(), h.receiver(), e.deposits, e.takings, QStringLiteral("冲帐金额:%1元").arg(e.corrections), terminal,
              terminal, when, terminal, when});
    ok = ok && key.size() == 1;
    QStringList flags;
    for (int k = 1; k <= 18; ++k)
        flags << QStringLiteral("权限位%1").arg(k);
    ok = ok && read(QStringLiteral("SELECT %1 FROM 权限等级表 WHERE 等级名称 = ?").arg(flags.join(QStringLiteral(", "))), {kLevel}).size() == 1;
    // The login journal's row with the rights the session holds, as the program writes it.
    write(QStringLiteral("INSERT INTO 员工登录表 (登录事件, 登录时间, 员工名称, 登录权限) VALUES (0, ?, ?, ?)"),
          {when, h.receiver(), session::current().login_power}, true);
    return db.commit() && ok;
}

using Options = shift_history::Options;

Options parse(const QStringList &arguments)
{
    Options o = shift_history::parseOptions(arguments);
    // The audit's moment: late on the last day, every check-in of the day made.
    o.settings.end = QDateTime(QDate(2026, 5, 10), QTime(23, 30, 17));
    o.settings.baskets = o.settings.size.terminals;
    return o;
}

void logInAuditor()
{
    session::logIn(kAuditor, QStringLiteral("系统管理员"), QString(), QDateTime::currentDateTime());
    session::Rights rights;
    rights.flags.fill(1);
    session::setRights(rights);
}

// Whether a backend's run failed (a floor that differs, a run or a put-back that failed): the
// benchmark then fails.
bool &anyFailed()
{
    static bool failed = false;
    return failed;
}

void runBackend(const bench::Backend &backend, const Options &options)
{
    const std::optional<shift_history::Summary> summary =
        shift_history::generateOn(backend, options, [&](const shift_history::Summary &s, double seconds) {
            out() << backend.name << ": " << s.rows() << " rows generated in " << QString::number(seconds, 'f', 1)
                  << " s: " << s.stays << " stays, " << s.historyRows << " history rows, " << s.inHouse << " in house in "
                  << s.occupiedRooms << " rooms (" << s.sharedRooms << " shared, " << s.dirtyRooms << " not cleaned), "
                  << s.toCleanRooms << " rooms to clean, " << s.postings << " room fees posted (" << s.postingTotals
                  << " totals), " << s.basketRows << " basket rows" << Qt::endl;
        });
    if (!summary) {
        anyFailed() = true;
        return;
    }
    Transaction &sqlca = db::sqlca();

    const QDate last = summary->end.date();
    const Day day{last.startOfDay(), last.addDays(1).startOfDay()};
    const int rounds = options.common.rounds;
    QList<bench::Medians> steps;
    int stepRows = 0;
    bool failed = false;
    const auto reportOne = [&](const QString &what, const QString &work, const bench::Timing &timing) {
        bench::report(backend.name, QStringLiteral("night audit: ") + what, work, timing);
        steps << timing.medians;
        stepRows += std::max(timing.rows, 0);
    };
    // The bare SQL of a step must read or leave what the program does, row for row.
    const auto sameAsTheProgram = [&](const QString &what, const QStringList &program, const std::optional<QStringList> &bare) {
        if (!bare) {
            bench::sayFailure(backend.name, what, QStringLiteral("the bare SQL failed"));
            failed = true;
            return;
        }
        failed = bench::saidDifference(backend.name, what, bench::difference(program, *bare)) || failed;
    };

    // (1) The audit lists of the day: the floor the fastest of its forms, each compared with the
    // lists on every column they show, row for row.
    {
        dw::DataStore checkIns(audit_lists::dw_ys1()), settled(audit_lists::dw_ys2());
        const auto reload = [&] {
            const int in = audit_lists::retrieveCheckIns(checkIns, sqlca, day.from, day.to);
            const int out = audit_lists::retrieveCheckOuts(settled, sqlca, day.from, day.to);
            failed = in < 0 || out < 0 || failed;
            return in + out;
        };
        QList<bench::FloorForm> forms;
        for (const auto &[name, form] : kReloadForms)
            forms << bench::FloorForm{name, [&sqlca, &day, form] { return form(sqlca, day).has_value(); }};
        const int floor = bench::fastestForm(backend.name, QStringLiteral("the audit lists"), rounds, [] {}, forms);
        failed = floor < 0 || failed;
        const BareReload bareReload = kReloadForms.value(std::max(floor, 0)).second;
        const bench::Timing timing = bench::measureAgainstBare(rounds, reload, [&] { failed = !bareReload(sqlca, day) || failed; });
        reportOne(QStringLiteral("audit lists, 1 day"), QStringLiteral("reload"), timing);
        reload();
        const QStringList shown = shownLines(checkIns, settled);
        if (checkIns.rowCount() == 0 || settled.rowCount() == 0) {
            bench::sayFailure(backend.name, QStringLiteral("audit lists"),
                              QStringLiteral("the lists hold %1 check-ins and %2 settled stays of the day").arg(checkIns.rowCount()).arg(settled.rowCount()));
            failed = true;
        }
        for (const auto &[name, form] : kReloadForms) {
            const auto read = form(sqlca, day);
            sameAsTheProgram(QStringLiteral("audit lists (%1)").arg(name), shown,
                             read ? std::optional<QStringList>(shownLines(*read)) : std::nullopt);
        }
    }

    // (2) The room-state review: its floor the fastest of its forms; timed and checked on the
    // house as it stands (no room in a wrong state) and with some rooms put in a wrong state.
    {
        const auto timeReview = [&](const QString &what) {
            QList<bench::FloorForm> forms;
            for (const auto &[name, form] : kReviewForms)
                forms << bench::FloorForm{name, [&sqlca, form] { return form(sqlca).has_value(); }};
            const int floor = bench::fastestForm(backend.name, QStringLiteral("the ") + what, rounds, [] {}, forms);
            failed = floor < 0 || failed;
            const BareReview bareReview = kReviewForms.value(std::max(floor, 0)).second;
            return bench::measureAgainstBare(
                rounds,
                [&] {
                    const auto rooms = audit_lists::roomsInWrongState(sqlca);
                    failed = !rooms || failed;
                    return rooms ? int(rooms->size()) : -1;
                },
                [&] { failed = !bareReview(sqlca) || failed; });
        };
        reportOne(QStringLiteral("room-state review"), QStringLiteral("review"), timeReview(QStringLiteral("room-state review")));
        for (const auto &[name, form] : kReviewForms)
            sameAsTheProgram(QStringLiteral("room-state review (%1)").arg(name), programReview(sqlca), form(sqlca));
        const WrongStates wrong(sqlca);
        failed = !wrong.ok() || failed;
        const QStringList named = programReview(sqlca);
        // each room put in a wrong state has at least one stay
        if (wrong.rooms() == 0 || named.size() < wrong.rooms()) {
            bench::sayFailure(backend.name, QStringLiteral("room-state review, rooms in a wrong state"),
                              QStringLiteral("the review names %1 stays of the %2 rooms put in a wrong state").arg(named.size()).arg(wrong.rooms()));
            failed = true;
        }
        for (const auto &[name, form] : kReviewForms)
            sameAsTheProgram(QStringLiteral("room-state review, rooms in a wrong state (%1)").arg(name), named, form(sqlca));
        // Not a step of the night's work: the kept history's night has no room in a wrong state.
        bench::report(backend.name, QStringLiteral("night audit: room-state review, rooms in a wrong state"), QStringLiteral("review"),
                      timeReview(QStringLiteral("room-state review, rooms in a wrong state")));
    }

    Restore restore(sqlca);
    if (!restore.ok()) {
        bench::sayFailure(backend.name, QStringLiteral("cannot keep the state to put back"), sqlca.sqlerrtext);
        anyFailed() = true;
        sqlca.disconnect();
        return;
    }

    // (3) The night's fees of every stay, one transaction.
    {
        const QList<Fee> fees = readFees(sqlca);
        const auto read = room_fees::readStays(sqlca);
        sqlca.rollback();
        const QList<room_fees::Stay> stays = read.value_or(QList<room_fees::Stay>{});
        // The list the window shows of them, on every column, against the floor's.
        dw::DataStore list(room_fees::d_gff1());
        room_fees::fill(list, stays);
        if (!read) {
            bench::sayFailure(backend.name, QStringLiteral("post all room fees"), QStringLiteral("the posting list was not read"));
            failed = true;
        }
        failed = bench::saidDifference(backend.name, QStringLiteral("post all room fees, the posting list"),
                                       bench::difference(list, {feeLines(fees)}))
                 || failed;
        const QDateTime at = QDateTime::currentDateTime();
        // The window posts its list as the operator may have edited it (its price, room and type
        // take input): a floor takes the list. Posting from the stays themselves is checked to
        // leave the same rows but is no floor.
        const QList<bench::FloorForm> forms{
            {QStringLiteral("list rows"), [&] { return barePostListRows(sqlca, fees, at); }},
            {QStringLiteral("list"), [&] { return barePostList(sqlca, fees, at); }},
            {QStringLiteral("list as one value"), [&] { return barePostListAsOne(sqlca, fees, at); }}};
        const bench::FloorForm fromTheStays{QStringLiteral("stays"), [&] { return barePostStays(sqlca, at); }};
        const int floor = bench::fastestForm(backend.name, QStringLiteral("posting all room fees"), rounds, [&] { restore.postings(); }, forms);
        failed = floor < 0 || failed;
        int posted = 0;
        const bench::Medians medians = bench::restoredMedians(
            rounds, [&] { restore.postings(); },
            [&] {
                CollectingReporter reporter;
                Operation op(sqlca, QStringLiteral("错误"), &reporter);
                const auto done = room_fees::post(op, stays, at, false);
                posted = done ? int(done->posted.size()) : -1;
                failed = !done || !op.commit() || failed;
            },
            [&] { failed = !forms.value(std::max(floor, 0)).run() || failed; });
        reportOne(QStringLiteral("post all room fees"), QStringLiteral("post"), {medians, posted});
        // Each form leaves what the program's posting leaves, row for row.
        restore.postings();
        {
            Operation op(sqlca);
            failed = !room_fees::post(op, stays, at, false) || !op.commit() || failed;
        }
        const QStringList programLeft = postingsLeft(sqlca, restore.lastPosting());
        failed = programLeft.size() != posted || programLeft.isEmpty() || failed;
        for (const bench::FloorForm &form : forms + QList<bench::FloorForm>{fromTheStays}) {
            restore.postings();
            const QStringList bareLeft = form.run() ? postingsLeft(sqlca, restore.lastPosting()) : QStringList();
            sameAsTheProgram(QStringLiteral("post all room fees (%1)").arg(form.name), programLeft, bareLeft);
        }
        restore.postings();
    }

    // (4) The housekeeping table: the floor the fastest form of the real-time room-status
    // table's (the same table), each form compared with it on every column it shows.
    {
        dw::DataStore table(ftcx::d_ftcx());
        QSqlDatabase database = sqlca.database();
        const QList<room_status_floor::Form> forms = room_status_floor::forms();
        room_status_floor::Rows rows;
        QList<bench::FloorForm> timed;
        for (const room_status_floor::Form &form : forms)
            timed << bench::FloorForm{form.name, [&] { return form.read(database, rows); }};
        const int floor = bench::fastestForm(backend.name, QStringLiteral("the housekeeping table"), rounds, [] {}, timed);
        failed = floor < 0 || failed;
        const room_status_floor::Form &fastest = forms.at(std::max(floor, 0));
        const bench::Timing timing = bench::measureAgainstBare(
            rounds,
            [&] {
                return housekeeping::build(table, sqlca, QStringLiteral("酒店"), QDateTime::currentDateTime());
            },
            [&] { failed = !fastest.read(database, rows) || failed; });
        reportOne(QStringLiteral("housekeeping table"), QStringLiteral("build"), timing);
        const QStringList shown = room_status_floor::texts(table);
        for (const room_status_floor::Form &form : forms) {
            if (!form.read(database, rows)) {
                sameAsTheProgram(QStringLiteral("housekeeping table (%1)").arg(form.name), shown, std::nullopt);
                continue;
            }
            // HOTEL_BENCH_FAULT=column:<name>: a wrong value in the shown column <name>.
            bench::plantColumnFault(kHousekeepingColumns, rows);
            const QString differs = bench::difference(shown, room_status_floor::texts(rows));
            failed = bench::saidDifference(backend.name, QStringLiteral("housekeeping table"),
                                           differs.isEmpty() ? differs : form.name + QStringLiteral(": ") + differs)
                     || failed;
        }
    }

    // (5) Every room waiting to be cleaned set clean.
    {
        int changed = 0;
        const bench::Medians medians = bench::restoredMedians(
            rounds, [&] { restore.rooms(); },
            [&] {
                CollectingReporter reporter;
                Operation op(sqlca, QStringLiteral("错误"), &reporter);
                const auto done = housekeeping::releaseAll(op, QStringLiteral("修改所有（VD->VC）操作出现错误"));
                changed = done ? int(*done) : -1;
                failed = !op.commit() || failed;
            },
            [&] { failed = !bareReleaseAll(sqlca) || failed; });
        reportOne(QStringLiteral("all VD to VC"), QStringLiteral("update"), {medians, changed});
        restore.rooms();
        failed = !bareReleaseAll(sqlca) || failed;
        const QStringList bareLeft = roomStates(sqlca);
        restore.rooms();
        {
            Operation op(sqlca);
            failed = !housekeeping::releaseAll(op, QString()) || !op.commit() || failed;
        }
        sameAsTheProgram(QStringLiteral("all VD to VC"), roomStates(sqlca), bareLeft);
        restore.rooms();
    }

    // The night's work: each round the five steps run one after another.
    bench::report(backend.name, QStringLiteral("night audit (5 steps)"), QStringLiteral("audit"), {bench::summed(steps), stepRows});

    // (6) A hand-over at the first terminal as 交接(&Y) does it, the shift put back before each run.
    {
        const QString terminal = shift_history::terminalName(0);
        HandOver handOver(sqlca, terminal);
        HandOverAnswers answers;
        msg::setHandler(&answers);
        program::setEndHandler([](int) {});
        if (!handOver.ok()) {
            bench::sayFailure(backend.name, QStringLiteral("hand-over"), QStringLiteral("no shift to hand over at %1: %2").arg(terminal, sqlca.sqlerrtext));
            failed = true;
        } else {
            const bench::Medians medians = bench::restoredMedians(
                rounds, [&] { handOver.putBack(); },
                [&] {
                    const operation_turn::After after = operation_turn::commit(handOver.entry());
                    if (after != operation_turn::After::Ended && !failed)
                        bench::sayFailure(backend.name, QStringLiteral("hand-over"), QStringLiteral("the hand-over failed: ") + answers.errors.join(QLatin1Char(' ')));
                    failed = after != operation_turn::After::Ended || !answers.errors.isEmpty() || failed;
                },
                [&] { failed = !bareHandOver(sqlca, handOver, terminal) || failed; });
            bench::report(backend.name, QStringLiteral("hand-over"), QStringLiteral("hand over"), {medians, 1});
            // The floor leaves what the program's hand-over leaves.
            handOver.putBack();
            failed = operation_turn::commit(handOver.entry()) != operation_turn::After::Ended || failed;
            const QStringList programLeft = handOver.left();
            handOver.putBack();
            failed = !bareHandOver(sqlca, handOver, terminal) || failed;
            sameAsTheProgram(QStringLiteral("hand-over"), programLeft, handOver.left());
            handOver.putBack();
            failed = !handOver.ok() || failed;
        }
        msg::setHandler(nullptr);
        program::setEndHandler(nullptr);
        logInAuditor();
    }
    if (failed || !restore.ok()) {
        bench::sayFailure(backend.name, QStringLiteral("night audit"), QStringLiteral("a bare run, a put-back or a check failed: ") + sqlca.sqlerrtext);
        anyFailed() = true;
    }
    sqlca.execute(QStringLiteral("DROP TABLE bench_gffzb")) && sqlca.commit();
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const Options options = parse(app.arguments());
    const bench::Workspace work;
    logInAuditor();
    out() << "Night audit on " << options.settings.size.days << " days of front-desk history, " << options.settings.size.rooms
          << " rooms (" << options.settings.size.inHouse / 10 << "% in house), " << options.settings.size.terminals << " terminals, seed "
          << options.settings.seed << "; medians of " << options.common.rounds
          << " interleaved rounds, the ratio the median of each round's operation ÷ bare SQL" << Qt::endl;
    // A backend asked and not run (its server never started) fails the benchmark too.
    int ran = 0;
    shift_history::runBackends(work, options, [&](const bench::Backend &backend) {
        runBackend(backend, options);
        ++ran;
    });
    const int asked = bench::backendsAsked(options.common.only);
    if (ran < asked)
        bench::sayFailure(QString(), QStringLiteral("the backends"), QStringLiteral("only %1 of the %2 backends asked ran").arg(ran).arg(asked));
    return anyFailed() || ran < asked || bench::failureSaid() ? 1 : 0;
}
