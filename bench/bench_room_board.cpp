// Room status board on a generated hotel of 2,000 rooms, on SQLite and on PostgreSQL:
// the refresh of the board against its least SQL (the rooms in one statement, the counts of each
// state from its rows), and the idle poll.
//
//     bench_room_board [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "cases.h"
#include "frontdesk/boards/room_board_data.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "hotel/room_state.h"
#include "platform/dialect.h"
#include "platform/money.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/windows.h"

#include <QApplication>
#include <QHash>
#include <QSqlQuery>

namespace {

using bench::insertRows;
using bench::medianMs;
using bench::out;

using bench_hotel::guestName;
using bench_hotel::guestNumber;
using bench_hotel::kNow;
using bench_hotel::roomName;

// Of every 20 rooms 8 occupied and 8 vacant, the rest to be cleaned, held, out of order, and
// partly let or in house use.
int stateOf(int room)
{
    const int k = room % 20;
    return k < 8 ? 1 : k < 16 ? 0 : k == 16 ? 2 : k == 17 ? 3 : k == 18 ? 4 : room % 40 == 19 ? 5 : 7;
}

// The shared hotel, and on top: for each room that holds no stay, another guest sharing one of
// the first four occupied rooms of its twenty (as many stays as rooms in all); a tenth of the
// stays by the hour; a few hundred reservations.
bool generateHotel(Transaction &t)
{
    if (!bench_hotel::generate(t, stateOf))
        return false;
    QList<int> sharing;
    for (int i = 0; i < bench_hotel::roomCount(); ++i) {
        if (!room_state::heldByStay(stateOf(i)))
            sharing << i;
    }
    return insertRows(t, QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 床位使用数, 记价方式)"), 6,
                      int(sharing.size()),
                      [&](int k) {
                          const int guest = sharing[k];
                          return QVariantList{roomName(guest / 20 * 20 + guest % 4), guestNumber(guest), guestName(guest),
                                              kNow.addSecs(-60 * (guest + 1)), 1, QStringLiteral("1")};
                      })
        && t.execute(QStringLiteral("UPDATE 客房客人入住表 SET 记价方式 = '0' WHERE 客人编号 LIKE '%3'"))
        && t.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 0 WHERE 客人编号 IN (SELECT 客人编号 FROM 客房客人入住表)"))
        && insertRows(t, QStringLiteral("INSERT INTO u_kfydb (fjh, ksrq, jcrq)"), 3, 300,
                      [&](int i) { return QVariantList{roomName(i * 7 % bench_hotel::roomCount()), kNow.addDays(i % 30), kNow.addDays(i % 30 + 2)}; })
        && t.commit();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();

    // The least SQL: the rooms with their type's price and marks in one statement, every value
    // read, the counts of each state from the rows read. Its forms read the same rows: the marks
    // looked up room by room or joined as sets read once each, the statement prepared once or
    // sent as it stands; which is fastest depends on the database and the machine, and the floor
    // is the fastest of them, timed before the rounds.
    const QString marksByRoom = QStringLiteral(
        "SELECT r.房间名称, r.楼层名称, r.当前状态, r.床位数, r.规格名称, t.价格一, "
        "CASE WHEN r.当前状态 IN (%1, %2, %3) AND EXISTS (SELECT 1 FROM u_kfydb y WHERE y.fjh = r.房间名称) THEN 1 ELSE 0 END, "
        "CASE WHEN r.当前状态 = %2 AND EXISTS (SELECT 1 FROM 客房客人入住表 s WHERE s.房间名称 = r.房间名称 "
        "AND COALESCE(s.记价方式, '') <> '1') THEN 1 ELSE 0 END "
        "FROM 客房信息表 r LEFT JOIN 客房规格表 t ON t.规格名称 = r.规格名称 WHERE %4");
    const QString marksAsSets = QStringLiteral(
        "SELECT r.房间名称, r.楼层名称, r.当前状态, r.床位数, r.规格名称, t.价格一, "
        "CASE WHEN y.fjh IS NOT NULL AND r.当前状态 IN (%1, %2, %3) THEN 1 ELSE 0 END, "
        "CASE WHEN h.房间名称 IS NOT NULL AND r.当前状态 = %2 THEN 1 ELSE 0 END "
        "FROM 客房信息表 r LEFT JOIN 客房规格表 t ON t.规格名称 = r.规格名称 "
        "LEFT JOIN (SELECT DISTINCT fjh FROM u_kfydb) y ON y.fjh = r.房间名称 "
        "LEFT JOIN (SELECT DISTINCT 房间名称 FROM 客房客人入住表 WHERE COALESCE(记价方式, '') <> '1') h "
        "ON h.房间名称 = r.房间名称 WHERE %4");
    const auto filled = [](const QString &sql) {
        return sql.arg(room_state::Vacant)
            .arg(room_state::Occupied)
            .arg(room_state::ToClean)
            .arg(room_state::knownSql(QStringLiteral("r.当前状态")));
    };
    struct Form {
        QString name;
        QString sql;
        bool prepared;
    };
    const QList<Form> forms{{QStringLiteral("marks by room, prepared"), filled(marksByRoom), true},
                            {QStringLiteral("marks by room, sent as it stands"), filled(marksByRoom), false},
                            {QStringLiteral("marks as sets, prepared"), filled(marksAsSets), true},
                            {QStringLiteral("marks as sets, sent as it stands"), filled(marksAsSets), false}};
    QSqlDatabase database = sqlca.database();
    QSqlQuery plain(database);
    plain.setForwardOnly(true);
    // The rows read, each as its values' texts (for the check against the program's read).
    QStringList rowsRead;
    const auto bare = [&](const Form &form, bool keepRows) {
        QSqlQuery *rooms = form.prepared ? bench::preparedBare(database, form.sql) : &plain;
        QHash<int, int> counts;
        int n = 0;
        if (rooms && (form.prepared ? rooms->exec() : rooms->exec(form.sql))) {
            while (rooms->next()) {
                QStringList texts;
                for (int c = 0; c < 8; ++c) {
                    const QVariant value = rooms->value(c);
                    n += value.isValid() ? 1 : 0;
                    if (keepRows)
                        texts << value.toString().trimmed();
                }
                ++counts[rooms->value(2).toInt()];
                if (keepRows)
                    rowsRead << texts.join(QLatin1Char('|'));
            }
            rooms->finish();
        }
        return n + int(counts.size());
    };
    // The rows the program's read gives, in the same texts.
    const auto programRows = [&] {
        QStringList texts;
        for (const room_board::RoomEntry &room : room_board::readRooms(sqlca, {}, true).value_or(QList<room_board::RoomEntry>()))
            texts << QStringList{room.name, room.floor, QString::number(room.state), room.beds, room.type,
                                 room.price ? room.price->toPlain() : QString(), QString::number(int(room.reserved)),
                                 QString::number(int(room.hourly))}
                         .join(QLatin1Char('|'));
        sqlca.rollback();
        texts.sort();
        return texts;
    };
    // Each form's rows against the program's; the fastest form is the floor.
    const QStringList program = programRows();
    bool sameRows = true;
    const Form *fastest = nullptr;
    double fastestMs = 0;
    for (const Form &form : forms) {
        rowsRead.clear();
        bare(form, true);
        for (QString &row : rowsRead) {
            // The price as an amount, the way the program's read gives it.
            QStringList values = row.split(QLatin1Char('|'));
            if (!values[5].isEmpty())
                values[5] = Money::parseOrZero(values[5]).toPlain();
            row = values.join(QLatin1Char('|'));
        }
        rowsRead.sort();
        sameRows = sameRows && rowsRead == program;
        const double ms = medianMs(rounds, [&] { bare(form, false); });
        if (!fastest || ms < fastestMs) {
            fastest = &form;
            fastestMs = ms;
        }
    }
    auto *board = static_cast<w_search_room_info *>(windows::open(new w_search_room_info));
    QCoreApplication::sendPostedEvents();  // the board's first load
    const int listed = board->lv_1->itemCount();

    auto refresh = [&] {
        board->refresh();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // whatever the views do after it
    };
    const int statements = cases::countStatements(sqlca, refresh);
    const bench::Medians medians = bench::interleavedMedians(rounds, refresh, [&] { bare(*fastest, false); });
    const double refreshMs = medians.firstMs;
    const double bareMs = medians.secondMs;
    // A refresh that rebuilds the list (other rooms than before, as after a filter change).
    const double rebuildMs = medianMs(rounds, [&] {
        board->lv_1->clear();
        refresh();
    });
    const double pollMs = medianMs(rounds * 10, [&] { board->onTimer(); });
    const int refreshes = board->refreshCount();
    board->onTimer();
    const bool idle = board->refreshCount() == refreshes;

    out() << QStringLiteral("%1: %2 rooms listed, refresh %3 ms, least SQL %4 ms, ratio %5, idle poll %6 ms%7;"
                            " refresh rebuilding the list %8 ms")
                 .arg(backend.name, -10)
                 .arg(listed)
                 .arg(refreshMs, 0, 'f', 2)
                 .arg(bareMs, 0, 'f', 2)
                 .arg(medians.ratio, 0, 'f', 2)
                 .arg(pollMs, 0, 'f', 3)
                 .arg(idle ? QString() : QStringLiteral(" (the idle poll refreshed!)"))
                 .arg(rebuildMs, 0, 'f', 2)
          << (sameRows ? QString() : QStringLiteral(" (the least SQL read other rows than the board!)")) << Qt::endl;
    out() << "  least SQL: " << fastest->name << Qt::endl;
    bench::reportStatements(statements, 1);
    delete board;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("1"));
    f_set_file(kSettingsSection, QStringLiteral("zkftime"), QStringLiteral("30"));

    out() << "Room status board, " << bench_hotel::roomCount() << " rooms, " << bench_hotel::historyStays() << " history rows, median of "
          << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
