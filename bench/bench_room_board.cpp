// Room status board on a generated hotel of 2,000 rooms, on SQLite and on PostgreSQL:
// the refresh of the board against its least SQL written by hand (the rooms with their price
// and marks, the counts of each state from its rows; each of its forms checked to read what the
// board shows, cell by cell and its counts), and the idle poll. The exit status is 1 when a form read other rows
// than the board, a backend did not run, a read failed, the idle poll refreshed or the row is
// above the limit (bench::kRatioLimit).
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
#include <QLabel>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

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

// What the board shows: a line a room, "<name>|<type>|<floor>|<state word>|<price>|<beds>|
// <picture>" (the list's six texts and its picture), sorted; then its counts' labels st_13 to st_19.
QStringList shownOnBoard(const w_search_room_info &board)
{
    QStringList lines;
    for (int i = 0; i < board.lv_1->itemCount(); ++i) {
        QStringList cells;
        for (int column = 1; column <= 6; ++column)
            cells << board.lv_1->text(i, column);
        lines << cells.join(QLatin1Char('|')) + QLatin1Char('|') + QString::number(board.lv_1->picture(i));
    }
    lines.sort();
    for (const QLabel *count : {board.st_13, board.st_14, board.st_15, board.st_16, board.st_17, board.st_18, board.st_19})
        lines << count->text();
    return lines;
}

// The same lines made by hand of a floor's rows (name, floor, state, beds, type, price, reserved,
// hourly) and its counts by state: the state's word, the price after "￥", the beds before "张",
// the picture of the state (vacant 1, reserved 8; occupied 2, reserved 9, hourly 11; to clean
// 3, reserved 12; held 4, out of order 5, partly occupied 6, house use 7); the rooms vacant,
// occupied, to clean, out of order, in house use, partly occupied, and the occupied share of the
// vacant, occupied and to-clean ones in whole percent, halves up.
QStringList boardOfFloor(const QList<QVariantList> &rooms, const QHash<int, int> &counts)
{
    const QHash<int, QString> words{{0, QStringLiteral("空闲")}, {1, QStringLiteral("入住")}, {2, QStringLiteral("打扫")},
                                    {3, QStringLiteral("预留")}, {4, QStringLiteral("维修")}, {5, QStringLiteral("未满")},
                                    {7, QStringLiteral("自用")}};
    const auto pictureOf = [](int state, bool reserved, bool hourly) {
        switch (state) {
        case 0: return reserved ? 8 : 1;
        case 1: return hourly ? 11 : reserved ? 9 : 2;
        case 2: return reserved ? 12 : 3;
        case 3: return 4;
        case 4: return 5;
        case 5: return 6;
        case 7: return 7;
        default: return 0;
        }
    };
    QStringList lines;
    for (const QVariantList &room : rooms) {
        const int state = room.at(2).toInt();
        const QVariant &price = room.at(5);
        lines << QStringList{room.at(0).toString().trimmed(), room.at(4).toString().trimmed(), room.at(1).toString().trimmed(),
                             words.value(state),
                             QStringLiteral("￥") + (price.isNull() ? QString() : Money::fromVariant(price).toPlain()),
                             room.at(3).toString().trimmed() + QStringLiteral("张"),
                             QString::number(pictureOf(state, room.at(6).toInt() != 0, room.at(7).toInt() != 0))}
                     .join(QLatin1Char('|'));
    }
    lines.sort();
    const int vacant = counts.value(0), occupied = counts.value(1), toClean = counts.value(2);
    const qint64 base = qint64(vacant) + occupied + toClean;
    lines << QStringLiteral("空闲房:%1").arg(vacant) << QStringLiteral("入住房:%1").arg(occupied) << QStringLiteral("打扫房:%1").arg(toClean)
          << QStringLiteral("维修房:%1").arg(counts.value(4)) << QStringLiteral("自用房:%1").arg(counts.value(7))
          << QStringLiteral("未满房:%1").arg(counts.value(5))
          << QStringLiteral("入住率:%1%").arg(base > 0 ? (200 * qint64(occupied) + base) / (2 * base) : 0);
    return lines;
}

// False when the hotel could not be built, a form of the least SQL read other rows than the
// board shows, a read failed, the idle poll refreshed or the row is above the limit.
bool runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return false;
    Transaction &sqlca = db::sqlca();

    // The least SQL, written by hand: every known room with its type's price and its two marks
    // (reserved, for a vacant, occupied or to-clean room with a reservation; hourly, for an
    // occupied room with a stay not priced by the day), the rooms read in table order (every
    // state but one is asked for: the state index would only add a lookup per room), every value
    // read (the rows kept only for the check), the counts of each state from the rows read. Its
    // forms read the same rows: the marks joined as sets or looked up in lists, each read once,
    // the statement prepared once or sent as it stands; or the rooms, the types' prices and the
    // marked rooms read apart and put together here; or the prices read ahead of the rooms in the
    // same statement and put with them here. Which is fastest depends on the database
    // and the machine; the floor is the fastest of them, timed before the rounds.
    QStringList known;
    for (const int state : room_state::kAll)
        known << QString::number(state);
    const auto filled = [&](const QString &sql) {
        return QString(sql)
            .replace(QLatin1String("%known"), known.join(QLatin1Char(',')))
            .replace(QLatin1String("%vacant"), QString::number(room_state::Vacant))
            .replace(QLatin1String("%occupied"), QString::number(room_state::Occupied))
            .replace(QLatin1String("%toclean"), QString::number(room_state::ToClean));
    };
    const QString marksAsSets = filled(QStringLiteral(
        "SELECT r.房间名称, r.楼层名称, r.当前状态, r.床位数, r.规格名称, t.价格一, "
        "CASE WHEN y.fjh IS NOT NULL AND r.当前状态 IN (%vacant, %occupied, %toclean) THEN 1 ELSE 0 END, "
        "CASE WHEN h.房间名称 IS NOT NULL AND r.当前状态 = %occupied THEN 1 ELSE 0 END "
        "FROM 客房信息表 r LEFT JOIN 客房规格表 t ON t.规格名称 = r.规格名称 "
        "LEFT JOIN (SELECT DISTINCT fjh FROM u_kfydb) y ON y.fjh = r.房间名称 "
        "LEFT JOIN (SELECT DISTINCT 房间名称 FROM 客房客人入住表 WHERE COALESCE(记价方式, '') <> '1') h "
        "ON h.房间名称 = r.房间名称 WHERE +r.当前状态 IN (%known)"));
    const QString marksAsLists = filled(QStringLiteral(
        "SELECT r.房间名称, r.楼层名称, r.当前状态, r.床位数, r.规格名称, t.价格一, "
        "CASE WHEN r.当前状态 IN (%vacant, %occupied, %toclean) AND r.房间名称 IN (SELECT fjh FROM u_kfydb) THEN 1 ELSE 0 END, "
        "CASE WHEN r.当前状态 = %occupied AND r.房间名称 IN (SELECT 房间名称 FROM 客房客人入住表 "
        "WHERE COALESCE(记价方式, '') <> '1') THEN 1 ELSE 0 END "
        "FROM 客房信息表 r LEFT JOIN 客房规格表 t ON t.规格名称 = r.规格名称 WHERE +r.当前状态 IN (%known)"));
    const QString roomsAlone = filled(QStringLiteral(
        "SELECT 房间名称, 楼层名称, 当前状态, 床位数, 规格名称 FROM 客房信息表 WHERE +当前状态 IN (%known)"));
    // The prices ahead of the rooms in one statement, the marks added up in it (reserved 1, hourly 2).
    const QString pricesAhead = filled(QStringLiteral(
        "SELECT CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(20)), CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), 规格名称, 价格一, "
        "CAST(NULL AS INTEGER) FROM 客房规格表 UNION ALL SELECT r.房间名称, r.楼层名称, r.当前状态, r.床位数, r.规格名称, NULL, "
        "CASE WHEN r.当前状态 IN (%vacant, %occupied, %toclean) AND r.房间名称 IN (SELECT fjh FROM u_kfydb) THEN 1 ELSE 0 END + "
        "CASE WHEN r.当前状态 = %occupied AND r.房间名称 IN (SELECT 房间名称 FROM 客房客人入住表 "
        "WHERE COALESCE(记价方式, '') <> '1') THEN 2 ELSE 0 END FROM 客房信息表 r WHERE +r.当前状态 IN (%known)"));
    const QString prices = QStringLiteral("SELECT 规格名称, 价格一 FROM 客房规格表");
    const QString reservedRooms = QStringLiteral("SELECT DISTINCT fjh FROM u_kfydb");
    const QString hourlyRooms = QStringLiteral("SELECT DISTINCT 房间名称 FROM 客房客人入住表 WHERE COALESCE(记价方式, '') <> '1'");

    QSqlDatabase database = sqlca.database();
    using Rooms = QList<QVariantList>;
    // The counts of each state the board shows, from the rows read.
    QHash<int, int> counts;
    QSqlQuery plain(database);
    plain.setForwardOnly(true);
    // Every value of every row of `query` (run) read, the states counted; each row, with the
    // values `extra` gives it, kept in `kept` when given.
    const auto readRooms = [&](QSqlQuery &query, Rooms *kept, const std::function<void(const QVariantList &, QVariantList &)> &extra) {
        counts.clear();
        const int columns = query.record().count();
        QVariantList row(columns);
        while (query.next()) {
            for (int c = 0; c < columns; ++c)
                row[c] = query.value(c);
            ++counts[row.at(2).toInt()];
            if (kept) {
                QVariantList room = row;
                if (extra)
                    extra(row, room);
                kept->append(std::move(room));
            }
        }
        query.finish();
        return true;
    };
    const auto one = [&](const QString &sql, bool prepared) {
        return [&, sql, prepared](Rooms *kept) {
            // A statement sent as it stands fails with the prepared ones when the floors are made to fail.
            QSqlQuery *query = prepared ? bench::preparedBare(database, sql) : bench::plantedFault() == QLatin1String("bare") ? nullptr : &plain;
            return query && (prepared ? query->exec() : query->exec(sql)) && readRooms(*query, kept, {});
        };
    };
    const auto apart = [&](Rooms *kept) {
        bool ok = true;
        QHash<QString, QVariant> priceOf;
        for (const QVariantList &type : bench::runBare(database, prices, {}, ok))
            priceOf.insert(type.at(0).toString(), type.at(1));
        QSet<QString> reserved, hourly;
        for (const QVariantList &room : bench::runBare(database, reservedRooms, {}, ok))
            reserved.insert(room.at(0).toString());
        for (const QVariantList &room : bench::runBare(database, hourlyRooms, {}, ok))
            hourly.insert(room.at(0).toString());
        QSqlQuery *rooms = bench::preparedBare(database, roomsAlone);
        return ok && rooms && rooms->exec() && readRooms(*rooms, kept, [&](const QVariantList &read, QVariantList &room) {
                   const QString name = read.at(0).toString();
                   const int state = read.at(2).toInt();
                   const bool marked = state == room_state::Vacant || state == room_state::Occupied || state == room_state::ToClean;
                   room << priceOf.value(read.at(4).toString()) << int(marked && reserved.contains(name))
                        << int(state == room_state::Occupied && hourly.contains(name));
               });
    };
    const auto ahead = [&](Rooms *kept) {
        if (bench::plantedFault() == QLatin1String("bare") || !plain.exec(pricesAhead))
            return false;
        counts.clear();
        QHash<QString, QVariant> priceOf;
        QVariantList row(7);
        while (plain.next()) {
            for (int c = 0; c < 7; ++c)
                row[c] = plain.value(c);
            if (row.at(0).isNull()) {
                priceOf.insert(row.at(4).toString(), row.at(5));
                continue;
            }
            ++counts[row.at(2).toInt()];
            if (kept) {
                const int marks = row.at(6).toInt();
                kept->append({row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), priceOf.value(row.at(4).toString()),
                              int((marks & 1) != 0), int((marks & 2) != 0)});
            }
        }
        plain.finish();
        return true;
    };
    struct Form {
        QString name;
        std::function<bool(Rooms *)> read;
        int statements = 1;
    };
    const QList<Form> forms{{QStringLiteral("marks as sets, prepared"), one(marksAsSets, true)},
                            {QStringLiteral("marks as lists, prepared"), one(marksAsLists, true)},
                            {QStringLiteral("marks as sets, sent as it stands"), one(marksAsSets, false)},
                            {QStringLiteral("marks as lists, sent as it stands"), one(marksAsLists, false)},
                            {QStringLiteral("rooms, prices and marked rooms read apart"), apart, 4},
                            {QStringLiteral("prices ahead of the rooms, sent as it stands"), ahead}};
    // The fastest form is the floor; each is checked against the board after the timing.
    QList<bench::FloorForm> timed;
    for (const Form &form : forms)
        timed << bench::FloorForm{form.name, [&] { return form.read(nullptr); }};
    const int at = bench::fastestForm(backend.name, QStringLiteral("the board's refresh"), rounds, [] {}, timed);
    bool held = at >= 0;
    const Form *fastest = &forms.at(std::max(at, 0));
    auto *board = static_cast<w_search_room_info *>(windows::open(new w_search_room_info));
    QCoreApplication::sendPostedEvents();  // the board's first load
    const int listed = board->lv_1->itemCount();

    auto refresh = [&] {
        board->refresh();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // whatever the views do after it
    };
    const int statements = cases::countStatements(sqlca, refresh);
    bool ok = true;
    const bench::Timing timing = bench::measureAgainstBare(
        rounds,
        [&] {
            refresh();
            return board->lv_1->itemCount();
        },
        [&] { ok = fastest->read(nullptr) && ok; });
    // A refresh that rebuilds the list (other rooms than before, as after a filter change).
    const double rebuildMs = medianMs(rounds, [&] {
        board->lv_1->clear();
        refresh();
    });
    const double pollMs = medianMs(rounds * 10, [&] { board->onTimer(); });
    const int refreshes = board->refreshCount();
    // HOTEL_BENCH_FAULT=idle: a change of the rooms marked before the last poll, which then refreshes.
    if (bench::plantedFault() == QLatin1String("idle"))
        sqlca.execute(QStringLiteral("UPDATE 系统设置表 SET 房态变更次数 = 房态变更次数 + 1 WHERE 编号 = 1")) && sqlca.commit();
    board->onTimer();
    const bool idle = board->refreshCount() == refreshes;

    const QString what = QStringLiteral("room status board refresh (%1 rooms)").arg(QLocale(QLocale::English).toString(bench_hotel::roomCount()));
    bench::report(backend.name, what, QStringLiteral("refresh"), timing);
    out() << "  least SQL: " << fastest->name << "; idle poll " << QString::number(pollMs, 'f', 3) << " ms; refresh rebuilding the list "
          << QString::number(rebuildMs, 'f', 2) << " ms" << Qt::endl;
    bench::reportStatements(statements, fastest->statements);
    if (!idle)
        bench::sayFailure(backend.name, what, QStringLiteral("the idle poll refreshed"));
    if (!ok)
        bench::sayFailure(backend.name, what, QStringLiteral("the least SQL failed in the rounds"));
    if (listed != bench_hotel::roomCount() || timing.rows != listed)
        bench::sayFailure(backend.name, what, QStringLiteral("the board lists %1 rooms").arg(timing.rows));
    // What the board shows after the rounds, cell by cell and its counts, against what each form
    // reads made into the same texts by hand.
    refresh();
    const QStringList shown = shownOnBoard(*board);
    for (const Form &form : forms) {
        Rooms rooms;
        const bool read = form.read(&rooms);
        const QString differs = read ? bench::difference(shown, boardOfFloor(rooms, counts)) : QString();
        if (!read) {
            held = false;
            bench::sayFailure(backend.name, what, QStringLiteral("the least SQL (%1) failed").arg(form.name));
        } else if (bench::saidDifference(backend.name, QStringLiteral("%1, the least SQL (%2)").arg(what, form.name), differs)) {
            held = false;
        }
    }
    held = bench::withinLimit(backend.name, what, timing) && held && ok && idle && listed == bench_hotel::roomCount()
        && timing.rows == listed;
    delete board;
    plain = QSqlQuery();
    sqlca.disconnect();
    return held;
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
    int held = 0;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { held += runBackend(backend, options.rounds) ? 1 : 0; });
    return held == bench::backendsAsked(options.only) && !bench::failureSaid() ? 0 : 1;
}
