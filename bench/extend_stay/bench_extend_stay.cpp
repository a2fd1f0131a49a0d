// Extending stays on a generated hotel of 2,000 rooms, 100,000 past stays and 20,000
// reservations, on SQLite and on PostgreSQL: 客人续住 (one more day and a cash deposit) and 异价续房
// (the segment closed as a history row, two days at a new price, a cash deposit), each by an
// operator without the room-price right, against the bare SQL that reads and writes the same.
//
//     bench_extend_stay [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "frontdesk/extend_stay/extend_stay_data.h"
#include "frontdesk/extend_stay/extension.h"
#include "frontdesk/extend_stay/extension_figures.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/dialect.h"
#include "platform/globals.h"
#include "platform/transaction.h"

#include <QCoreApplication>

namespace {

using bench::insertRows;
using bench::out;
using bench::runBare;

using bench_hotel::guestName;
using bench_hotel::guestNumber;
using bench_hotel::kNow;
using bench_hotel::kRooms;
using bench_hotel::roomName;

constexpr int kReservations = 20000;
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const Money kDeposit = Money::fromYuan(100);

// Four rooms in ten are let, the others vacant.
int stateOf(int room)
{
    return room % 10 < 4 ? room_state::Occupied : room_state::Vacant;
}

// The shared hotel, reservations of the rooms from a month after the stays and today on (clear of
// every day an extension adds), and the terminal's shift.
bool generateHotel(Transaction &t)
{
    if (!bench_hotel::generate(t, stateOf))
        return false;
    const QDate from = std::max(QDate::currentDate(), kNow.date());
    return insertRows(t, QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydczy, ksrq, jcrq, ts, fj, zk)"), 9, kReservations,
                      [&](int i) {
                          const int guest = kRooms + i % (bench_hotel::kGuests - kRooms);
                          const QDate arrival = from.addDays(40 + (i * 7) % 700);
                          return QVariantList{roomName(i % kRooms), guestNumber(guest), guestName(guest), kClerk, arrival,
                                              arrival.addDays(2), 3, 600, 100};
                      })
        && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby) VALUES (?, ?)"), {kDesk, kClerk}) && t.commit();
}

struct StayToExtend {
    qint64 id = 0;
    QString guest;
    QString name;
    QString room;
};

// The let rooms' stays, taken one at a time.
class Stays {
public:
    explicit Stays(Transaction &t)
    {
        for (const Row &row : t.select(QStringLiteral("SELECT 序号, 客人编号, 姓名, 房间名称 FROM 客房客人入住表 ORDER BY 序号")))
            m_stays.append({row.integer(QStringLiteral("序号")), row.text(QStringLiteral("客人编号")),
                            row.text(QStringLiteral("姓名")), row.text(QStringLiteral("房间名称"))});
        t.rollback();
    }
    bool enough(int taken) const { return taken <= m_stays.size() - m_next; }
    StayToExtend next() { return m_stays.at(m_next++); }

private:
    QList<StayToExtend> m_stays;
    qsizetype m_next = 0;
};

struct Bare {
    QSqlDatabase db;
    const Dialect &sql;
    bool ok = true;

    QList<QVariantList> run(const QString &statement, const QVariantList &binds) { return runBare(db, statement, binds, ok); }
    QString now()
    {
        return Dialect::canonical(
            run(QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = 1").arg(sql.now()), {}).value(0).value(0).toDateTime());
    }
    void reservedBetween(const QString &room, const QDate &first, const QDate &last)
    {
        run(QStringLiteral("SELECT 1 FROM u_kfydb WHERE fjh = ? AND ksrq < ? AND jcrq >= ? AND ksrq <= jcrq"),
            {room, Dialect::canonical(last.addDays(1)), Dialect::canonical(first)});
    }
    void deposit(const StayToExtend &s, const QString &at)
    {
        const QString amount = kDeposit.toSql();
        run(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = round(预付款 + ?, 2) WHERE 客人编号 = ? AND 房间名称 = ?"),
            {amount, s.guest, s.room});
        run(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2) WHERE 客人编号 = ? AND 姓名 = ?"), {amount, s.guest, s.name});
        run(QStringLiteral("INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES (?, ?, ?, ?, ?, ?, '补加押金')"),
            {s.guest, s.name, s.room, amount, at, kClerk});
        run(QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 发生时间, 操作人员) VALUES (?, ?, ?, ?, ?, ?)"),
            {s.guest, s.name, s.room, amount, at, kClerk});
        run(QStringLiteral("UPDATE u_zbyb SET qyf = round(qyf + ?, 2) WHERE zdh = ?"), {amount, kDesk});
    }
};

// 客人续住 through the driver alone: the time, the stay, the reservations of the day added, the
// stay lengthened, the deposit.
bool bareExtension(Transaction &sqlca, const StayToExtend &s)
{
    Bare bare{sqlca.database(), sqlca.dialect()};
    const QString at = bare.now();
    bare.ok = bare.ok && bare.db.transaction();
    const auto stay = bare.run(QStringLiteral("SELECT 入住时间, 预住天数, 预定价格, 记价方式 FROM 客房客人入住表 "
                                              "WHERE 序号 = ? AND 客人编号 = ? AND 房间名称 = ?"),
                               {s.id, s.guest, s.room});
    const QDate added = stay.value(0).value(0).toDateTime().date().addDays(stay.value(0).value(1).toInt());
    bare.reservedBetween(s.room, added, added);
    bare.run(QStringLiteral("UPDATE 客房客人入住表 SET 预住天数 = 预住天数 + ?, 预定价格 = round(预定价格 + ?, 2), 入住说明 = ? "
                            "WHERE 序号 = ? AND 客人编号 = ? AND 房间名称 = ? AND 预住天数 = ? "
                            "AND round(coalesce(预定价格, 0), 2) = round(?, 2) AND 入住时间 = ?"),
             {1, stay.value(0).value(2).toString(), QStringLiteral("续住"), s.id, s.guest, s.room, stay.value(0).value(1),
              stay.value(0).value(2).toString(), Dialect::canonical(stay.value(0).value(0).toDateTime())});
    bare.deposit(s, at);
    return bare.db.commit() && bare.ok;
}

// 异价续房 through the driver alone: the time, the stay, the reservations of the new days, the
// room type, the history row, the restart, the deposit.
bool bareNewPrice(Transaction &sqlca, const StayToExtend &s)
{
    Bare bare{sqlca.database(), sqlca.dialect()};
    const QString at = bare.now();
    bare.ok = bare.ok && bare.db.transaction();
    const auto stay = bare.run(QStringLiteral("SELECT 床位使用数, 入住时间, 预住天数, 客人编号, 姓名, 折扣, 预定价格, 入住处理服务员, "
                                              "入住说明, 预付款, 记价方式 FROM 客房客人入住表 WHERE 序号 = ? AND 客人编号 = ? AND 房间名称 = ?"),
                               {s.id, s.guest, s.room});
    const QVariantList row = stay.value(0);
    const QDate today = QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    bare.reservedBetween(s.room, today, today.addDays(1));
    const QString type = bare.run(QStringLiteral("SELECT 规格名称 FROM 客房信息表 WHERE 房间名称 = ?"), {s.room}).value(0).value(0).toString();
    bare.run(QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, 客人编号, "
                            "姓名, 折扣, 预定价格, 应付价格, 已结账, 开房处理服务员, 退房处理服务员, 说明, 已提成, 预付款, 记价方式, czflag, "
                            "czsm, hffj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, 0, ?, '异价续房', ?, '')"),
             {s.room, type, row.value(0), Dialect::canonical(row.value(1).toDateTime()), at, row.value(2), 1.0, s.guest, s.name,
              row.value(5), row.value(6).toString(), row.value(6).toString(), row.value(7), kClerk, row.value(8), row.value(10),
              QStringLiteral("原房价:100.00新房价:120.00")});
    bare.run(QStringLiteral("UPDATE 客房客人入住表 SET 入住时间 = ?, 预住天数 = ?, 预定价格 = ?, 入住说明 = ? "
                            "WHERE 序号 = ? AND 客人编号 = ? AND 房间名称 = ? AND 预住天数 = ? "
                            "AND round(coalesce(预定价格, 0), 2) = round(?, 2) AND 入住时间 = ?"),
             {at, 2, QStringLiteral("240.00"), QStringLiteral("异价续房"), s.id, s.guest, s.room, row.value(2), row.value(6).toString(),
              Dialect::canonical(row.value(1).toDateTime())});
    bare.deposit(s, at);
    return bare.db.commit() && bare.ok;
}

// The request the window makes for a stay, with the stay's own figures (no room-price right).
std::optional<extend_stay::Extension> extension(Transaction &t, const StayToExtend &s)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 预住天数, 预定价格 FROM 客房客人入住表 WHERE 序号 = ?"), {s.id});
    t.rollback();
    const auto unit = row ? extend_stay::unitPrice(row->money(QStringLiteral("预定价格")), int(row->integer(QStringLiteral("预住天数"))))
                          : std::nullopt;
    if (!unit)
        return std::nullopt;
    extend_stay::Extension e;
    e.stay = {s.id, s.guest, s.name, s.room};
    e.days = 1;
    e.charge = extend_stay::chargeFor(1, *unit);
    e.deposit = kDeposit;
    e.remark = QStringLiteral("续住");
    return e;
}

std::optional<extend_stay::NewPriceExtension> newPriceExtension(Transaction &t, const StayToExtend &s)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 预住天数, 预定价格 FROM 客房客人入住表 WHERE 序号 = ?"), {s.id});
    const auto unit = row ? extend_stay::unitPrice(row->money(QStringLiteral("预定价格")), int(row->integer(QStringLiteral("预住天数"))))
                          : std::nullopt;
    t.rollback();
    if (!unit)
        return std::nullopt;
    // No fee: without the right the extension closes the segment at what it ran up.
    extend_stay::NewPriceExtension e;
    e.stay = {s.id, s.guest, s.name, s.room};
    e.days = 2;
    e.newPrice = *unit;
    e.deposit = kDeposit;
    e.remark = QStringLiteral("异价续房");
    e.oldPriceText = extend_stay::amountText(*unit);
    e.newPriceText = e.oldPriceText;
    return e;
}

// The requests are made before the timing; each run takes the next one.
template <typename Request>
struct Queue {
    QList<Request> requests;
    qsizetype next = 0;
    const Request &take() { return requests.at(next++); }
};

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    Stays stays(sqlca);
    const int perOperation = 2 * (rounds + 1);  // the work's and the bare SQL's, warm-up included
    if (!stays.enough(2 * perOperation)) {
        out() << backend.name << ": too many rounds for the let rooms" << Qt::endl;
        sqlca.disconnect();
        return;
    }

    const auto measure = [&](const QString &what, const std::function<bool(const StayToExtend &)> &prepare,
                             const std::function<bool()> &work, const std::function<bool(const StayToExtend &)> &bare) {
        QList<StayToExtend> bareStays;
        bool prepared = true;
        for (int i = 0; i <= rounds; ++i) {
            prepared = prepare(stays.next()) && prepared;
            bareStays << stays.next();
        }
        qsizetype nextBare = 0;
        bool allDone = prepared;
        const bench::Medians medians = bench::interleavedMedians(
            rounds, [&] { allDone = work() && allDone; }, [&] { allDone = bare(bareStays.at(nextBare++)) && allDone; });
        out() << QStringLiteral("%1: %2 %3 ms, bare SQL %4 ms, ratio %5%6")
                     .arg(backend.name, -10)
                     .arg(what, -18)
                     .arg(medians.firstMs, 8, 'f', 2)
                     .arg(medians.secondMs, 8, 'f', 2)
                     .arg(medians.firstMs / medians.secondMs, 0, 'f', 2)
                     .arg(allDone ? QString() : QStringLiteral(" (a run did not complete!)"))
              << Qt::endl;
    };

    Queue<extend_stay::Extension> extensions;
    measure(
        QStringLiteral("extend()"),
        [&](const StayToExtend &s) {
            const auto e = extension(sqlca, s);
            if (e)
                extensions.requests << *e;
            return e.has_value();
        },
        [&] { return extend_stay::extend(extensions.take()).kind == extend_stay::Outcome::Kind::Extended; },
        [&](const StayToExtend &s) { return bareExtension(sqlca, s); });

    Queue<extend_stay::NewPriceExtension> newPrices;
    measure(
        QStringLiteral("extendAtNewPrice()"),
        [&](const StayToExtend &s) {
            const auto e = newPriceExtension(sqlca, s);
            if (e)
                newPrices.requests << *e;
            return e.has_value();
        },
        [&] { return extend_stay::extendAtNewPrice(newPrices.take()).kind == extend_stay::Outcome::Kind::Extended; },
        [&](const StayToExtend &s) { return bareNewPrice(sqlca, s); });
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    session::setTerminal(kDesk);
    session::setFrontDesk(kClerk, QDateTime::currentDateTime());
    tavrinel().g_gff = 1;

    out() << "Extending a stay by an operator without the room-price right, " << kRooms << " rooms, "
          << bench_hotel::kHistoryRows << " history rows, " << kReservations << " reservations, median of " << options.rounds
          << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
