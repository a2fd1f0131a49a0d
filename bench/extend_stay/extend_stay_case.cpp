// Extending stays: 客人续住 (one more day and a cash deposit) and 异价续房 (the segment closed as a
// history row, two days at a new price, a cash deposit), each by an operator without the
// room-price right, against the bare SQL that reads and writes the same.
#include "bench_hotel.h"
#include "cases.h"
#include "frontdesk/extend_stay/extend_stay_data.h"
#include "frontdesk/extend_stay/extension.h"
#include "frontdesk/extend_stay/extension_figures.h"
#include "platform/dialect.h"

namespace cases {

namespace {

using bench::runBare;

const Money kDeposit = Money::fromYuan(100);

struct StayToExtend {
    qint64 id = 0;
    QString guest;
    QString name;
    QString room;
};

// The stays of the first `count` rooms, taken from the front of `rooms`; empty when one of them
// holds no single stay.
QList<StayToExtend> takeStays(Transaction &t, QList<int> &rooms, int count)
{
    QList<StayToExtend> stays;
    for (int i = 0; i < count && !rooms.isEmpty(); ++i) {
        const QList<Row> rows = t.select(QStringLiteral("SELECT 序号, 客人编号, 姓名, 房间名称 FROM 客房客人入住表 WHERE 房间名称 = ?"),
                                         {bench_hotel::roomName(rooms.takeFirst())});
        if (rows.size() != 1)
            return {};
        const Row &row = rows.first();
        stays.append({row.integer(QStringLiteral("序号")), row.text(QStringLiteral("客人编号")), row.text(QStringLiteral("姓名")),
                      row.text(QStringLiteral("房间名称"))});
    }
    t.rollback();
    return stays.size() == count ? stays : QList<StayToExtend>();
}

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

// `work` on requests `prepare` made for half of the stays before the timing, against `bare` on
// the other half.
template <typename Request>
Result measure(Transaction &t, int rounds, QList<int> &letRooms,
               const std::function<std::optional<Request>(Transaction &, const StayToExtend &)> &prepare,
               const std::function<bool(const Request &)> &work, const std::function<bool(Transaction &, const StayToExtend &)> &bare)
{
    Result result;
    const QList<StayToExtend> stays = takeStays(t, letRooms, extendStays(rounds));
    if (stays.isEmpty()) {
        result.allDone = false;
        return result;
    }
    QList<Request> requests;
    QList<StayToExtend> bareStays;
    for (qsizetype i = 0; i + 1 < stays.size(); i += 2) {
        const auto request = prepare(t, stays.at(i));
        result.allDone = request.has_value() && result.allDone;
        if (request)
            requests << *request;
        bareStays << stays.at(i + 1);
    }
    qsizetype nextWork = 0;
    qsizetype nextBare = 0;
    result.medians = bench::interleavedMedians(
        rounds, [&] { result.allDone = nextWork < requests.size() && work(requests.at(nextWork++)) && result.allDone; },
        [&] { result.allDone = nextBare < bareStays.size() && bare(t, bareStays.at(nextBare++)) && result.allDone; });
    return result;
}

} // namespace

bool addReservations(Transaction &t)
{
    const QDate from = std::max(QDate::currentDate(), bench_hotel::kNow.date());
    return bench::insertRows(t, QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydczy, ksrq, jcrq, ts, fj, zk)"), 9, kReservations,
                             [&](int i) {
                                 const int guest = bench_hotel::roomCount() + i % (bench_hotel::guestCount() - bench_hotel::roomCount());
                                 const QDate arrival = from.addDays(40 + (i * 7) % 700);
                                 return QVariantList{bench_hotel::roomName(i % bench_hotel::roomCount()), bench_hotel::guestNumber(guest),
                                                     bench_hotel::guestName(guest), kClerk, arrival, arrival.addDays(2), 3, 600, 100};
                             });
}

int extendStays(int rounds)
{
    return 2 * (rounds + 1);  // the work's and the bare SQL's, warm-up included
}

Result extend(Transaction &t, int rounds, QList<int> &letRooms)
{
    return measure<extend_stay::Extension>(
        t, rounds, letRooms, extension,
        [](const extend_stay::Extension &e) { return extend_stay::extend(e).kind == extend_stay::Outcome::Kind::Extended; },
        bareExtension);
}

Result extendAtNewPrice(Transaction &t, int rounds, QList<int> &letRooms)
{
    return measure<extend_stay::NewPriceExtension>(
        t, rounds, letRooms, newPriceExtension,
        [](const extend_stay::NewPriceExtension &e) {
            return extend_stay::extendAtNewPrice(e).kind == extend_stay::Outcome::Kind::Extended;
        },
        bareNewPrice);
}

} // namespace cases
