// The itemised room bills of the guest the check-out benchmark follows (bench_leaving_guest.h),
// once he has checked out and settled, on the generated hotel of 2,000 rooms and 100,000 past
// stays, on SQLite and on PostgreSQL, against the bare SQL reads they need: his three rooms'
// bills with their stays (one room extended at another price, one reached by a room change),
// the telephone, dining and interim totals and his 50 sundry lines, each bill built and written
// into its layout's rows as the bill window shows it.
//
//     bench_itemised_bill [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_leaving_guest.h"
#include "bench_support.h"
#include "frontdesk/vouchers/itemised_bill.h"
#include "frontdesk/vouchers/itemised_bill_data.h"
#include "frontdesk/vouchers/itemised_layouts.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "hotel/session.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/transaction.h"

#include <QCoreApplication>

namespace {

using bench::out;
using bench::runBare;
using namespace leaving_guest;

const QString kTerminal = QStringLiteral("前台一号机");
const QString kEarlierRoom = QStringLiteral("1003");  // left for the first of his rooms

bool generateHotel(Transaction &t)
{
    return leaving_guest::generate(t) && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh) VALUES (?)"), {kTerminal})
           && t.commit();
}

// The guest checked out and settled, as the settlement leaves him: the account left, the stays
// and the charge rows settled; on top a stay in another room left for his first room, an
// extension at another price in his second, telephone and dining charges and interim payments.
bool checkOutAndSettle(Transaction &t)
{
    if (!restoreStays(t) || check_out::commit(checkOutRequest()).kind != check_out::Outcome::Kind::Committed)
        return false;
    const QDateTime now = bench_hotel::kNow;
    const QString history = QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 入住时间, 退房时间, 实住天数, 客人编号, 姓名,"
                                           " 应付价格, 已结账, 预付款, 记价方式, czflag, hffj) VALUES (?, '规格3', ?, ?, ?, ?, ?, ?, 0, 0, '1', ?, ?)");
    const bool ok =
        t.execute(history, {kEarlierRoom, now.addDays(-5), now.addDays(-3), 2, kGuest, kGuestName, QStringLiteral("360"),
                            QStringLiteral("换房"), kLeavingRooms.at(0)})
        && t.execute(history, {kLeavingRooms.at(1), now.addDays(-6), now.addDays(-2), 4, kGuest, kGuestName,
                               QStringLiteral("1000"), QStringLiteral("异价续房"), QVariant()})
        && t.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1, 离开处理服务员 = ? WHERE 客人编号 = ?"), {kClerk, kGuest})
        && t.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1 WHERE 客人编号 = ?"), {kGuest})
        && t.execute(QStringLiteral("UPDATE 附加费用表 SET 结账 = 1, 电话费 = 12.5, 餐饮费 = 88, yjdhf = 5, yjcyf = 20, yjzf = 30 "
                                    "WHERE 客人编号 = ?"),
                     {kGuest});
    return ok && t.commit();
}

// What the window does when it opens: every room's bill read, built and written into the rows
// of its layout. The lines written.
int buildBills(const dw::Definition &layout)
{
    const itemised::GuestBills read = itemised::readBills(db::sqlca(), kGuest);
    const TextTable texts = itemised::headingTexts(tavrinel().hotel_name, itemised::kChineseHeading, read.contact,
                                                   read.guest.departureClerk);
    int lines = 0;
    for (const itemised::RoomSources &room : read.rooms) {
        dw::DataStore store(layout);
        vouchers::fillItemised(store, itemised::build(room), read.guest, texts);
        lines += store.rowCount();
    }
    return lines;
}

// The same reads through the driver alone, every value of every row read.
bool bareReads(Transaction &sqlca)
{
    QSqlDatabase db = sqlca.database();
    bool ok = true;
    const QString segments = QStringLiteral("SELECT 房间名称, 入住时间, 退房时间, 应付价格, 预付款, 实住天数 FROM 客房客人入住历史表 ");
    runBare(db, QStringLiteral("SELECT 客人编号, 姓名, 性别, 证件类型, 证件号码, 籍贯, 离开处理服务员 FROM 客人信息表 WHERE 客人编号 = ?"),
            {kGuest}, ok);
    const QList<QVariantList> rooms = runBare(db,
                                              QStringLiteral("SELECT 房间名称, MIN(入住时间) AS first_in FROM 客房客人入住历史表 "
                                                             "WHERE 客人编号 = ? AND 已结账 = 1 AND COALESCE(czflag, '') <> ? "
                                                             "GROUP BY 房间名称 ORDER BY first_in, 房间名称"),
                                              {kGuest, QStringLiteral("换房")}, ok);
    for (const QVariantList &room : rooms) {
        const QString name = room.value(0).toString();
        runBare(db,
                segments + QStringLiteral("WHERE 客人编号 = ? AND 房间名称 = ? AND 已结账 = 1 AND COALESCE(czflag, '') <> ? "
                                          "ORDER BY 入住时间, 历史编号"),
                {kGuest, name, QStringLiteral("换房")}, ok);
        runBare(db, segments + QStringLiteral("WHERE 客人编号 = ? AND hffj = ? AND czflag = ? AND 已结账 + 0 = 1 ORDER BY 入住时间, 历史编号"),
                {kGuest, name, QStringLiteral("换房")}, ok);
        runBare(db,
                QStringLiteral("SELECT SUM(电话费), SUM(餐饮费), SUM(yjdhf), SUM(yjcyf), SUM(yjzf) FROM 附加费用表 "
                               "WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 1"),
                {kGuest, name}, ok);
        runBare(db, QStringLiteral("SELECT xmmc, je, rq, dj FROM 杂费详单表 WHERE krbh = ? AND fjh = ? ORDER BY rq, u_id"), {kGuest, name},
                ok);
    }
    runBare(db, QStringLiteral("SELECT 电话号码, 传真号码, 详细地址, 邮政编码, 公司主页, 电子信箱 FROM 酒店信息表 WHERE 酒店编号 = 1"), {},
            ok);
    return ok && rooms.size() == kLeavingRooms.size();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    if (!checkOutAndSettle(sqlca)) {
        bench::sayFailure(backend.name, QStringLiteral("cannot check the guest out and settle him"), sqlca.sqlerrtext);
        sqlca.disconnect();
        return;
    }
    const std::optional<dw::Definition> layout = vouchers::layout(QString::fromLatin1(vouchers::layouts::dw_list_leave_zs));
    if (!layout) {
        bench::sayFailure(backend.name, QStringLiteral("itemised bills"), QStringLiteral("no layout dw_list_leave_zs"));
        sqlca.disconnect();
        return;
    }

    bool readsOk = true;
    const bench::Timing timing =
        bench::measureAgainstBare(rounds, [&] { return buildBills(*layout); }, [&] { readsOk = bareReads(sqlca) && readsOk; });
    bench::report(backend.name, QStringLiteral("itemised bills"), QStringLiteral("readBills + build + fill"), timing);
    // 3 + 1 extension + 1 earlier room stay lines, 50 sundry lines, 5 total lines per room.
    const int expected = int(kLeavingRooms.size()) + 2 + kChargeLines + 5 * int(kLeavingRooms.size());
    if (timing.rows != expected || !readsOk)
        bench::sayFailure(backend.name, QStringLiteral("itemised bills"),
                          QStringLiteral("the bills hold %1 lines, not %2%3").arg(timing.rows).arg(expected).arg(readsOk ? QString() : QStringLiteral(", a read failed")));
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 50);
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    session::setTerminal(kTerminal);
    tavrinel().hotel_name = QStringLiteral("山水宾馆");

    out() << "Itemised bills of one guest settled after " << kLeavingRooms.size() << " rooms with " << kChargeLines
          << " sundry lines; " << bench_hotel::roomCount() << " rooms, " << bench_hotel::historyStays() << " history rows; median of "
          << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
