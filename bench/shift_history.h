// A hotel's front-desk history of years, generated from a seed: the rooms of bench_hotel.h and,
// room by room, back-to-back stays with everything the desk books for them, made by the operator
// on duty at one of several terminals, and the shifts of those terminals with their transfers.
// The same seed and size give the same rows on every backend.
//
// Each stay: a guest account, a check-in deposit in cash or by bank card (jd_yjb, and the cash
// journal 期内发生明细表 or a card "押金" row in jd_yhjz), sometimes a cash top-up (补加押金) or
// a refund (退返押金), charge lines (sundries in 杂费详单表, among them "商务费", "会场费" and
// "超市费"; telephone in u_dhfqd, dining in u_cyfqd; about three a stay) summed in the other
// charges (附加费用表), sometimes a room change (客人换房表, one or two, now and then back to the
// first room) or an extension at a new price (several history rows for the guest and room), the
// room fee of each night posted at the audit after it (jd_gffb, rzrq the posting time, in the room
// the stay ends in; the guest's total for the room in jd_gffzb), the check-out into the stay
// history and the settlement: cash, bank card, sign bill (签单结账表), stored-value card, combined
// (xj, ykt 0, qd, yhk) or free of charge (折扣 0), the deposit going back the way it came. Most
// stays are settled at check-out, some days later by another operator, a few never. The stays
// reaching the end are in house (客房客人入住表, the room occupied, the charges open). Now and
// then a room standing empty a day has an hourly stay on its morning (记价方式 "0", the hours
// counted as days stayed, priced by 价格四). With the defaults: about 1,000,000 stays and
// 3,000,000 charge lines over five years.
//
// The night the history ends in: a share of the rooms in house (Size::inHouse of every thousand),
// some of them shared by two guest accounts (a second stay on a bed of its own, the room then
// full or partly occupied), each in-house stay with its nights' room fees posted (jd_gffb, one
// row a night at the audit after it, and the guest's total for the room in jd_gffzb), the
// occupied rooms cleaned or not (清洁), the rooms left today waiting to be cleaned (state 2), and,
// when asked for, check-in baskets (入住临时表) being filled at the terminals.
//
// Each terminal has three 8-hour shifts a day (08:00, 16:00, 24:00) worked by its own operators
// in a weekly rotation; each shift may take money handed down from finance (kind 2) and drop or
// hand up takings (kind 1), write-offs (冲帐费用表) are booked to it, and it ends in a hand-over
// (kind 0) that carries its money as the hand-over commit does. The terminals' cash accounts
// (u_zbyb) are where the last hand-over left them plus the movements of the shift under way, so
// the books balance (tests/support/invariants) on the generated history.
//
// Every sign bill is charged to a unit "协议单位N", which the guest account names (签单部门), with
// its debit line in the credit ledger (jd_gzmxb "前台费用" and the room, or "前台费用" alone for the
// sign-bill share of a combined payment). With Credit::accounts the units are kept (签单部门表),
// each pays its bills of the months before once a month or not ("收款" credit line, the bills
// settled, a "签单结账" movement at a terminal), and the ledger's months stand in jd_gzyb: every month before the end's closed, the
// end's month current (jd_gzqb) with its opening balances. With Credit::salespersons a share of
// the guests is credited to one of them, a few of the salespersons far more often than the rest.
// These draws come from a stream of their own, so the history around them stays the same.
//
// Every guest account has a nationality (gb: mostly 中国, a few other countries, some empty), a
// travel agency for a few (lxs, one of a dozen) with the party's size (随行人数, some null) and the
// reservation flag (yd_flag "1" or "0"). A few guests a month run away at the settlement (jd_krtz,
// settled as the desk settles a run-away); a few check-ins a day are cancelled soon after
// (取消入住表, the account left registered with nothing on it); the income and expense book
// (u_szb) has a few lines a day. These draws come from a stream of their own too.
//
// Adding to it: a step that needs more rows of a stay adds them in Generator::stay (the stay's
// times and operators are at hand there), one that needs shift-wide rows in Generator::shifts;
// each table is one BulkInsert (bench_support.h).
#pragma once

#include "bench_support.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace shift_history {

struct Size {
    int rooms = 2000;           // the first rooms of bench_hotel (at most bench_hotel::roomCount())
    int days = 5 * 365;         // the history runs from `days` days before the end to the end
    int terminals = 3;          // 总台1 ..
    int vacantDaysMax = 3;      // a room stands empty 0 .. this many days between two stays
    int hourlyShare = 20;       // of every hundred empty spells of a day or more, one with an hourly stay
    int inHouse = 900;          // rooms in house at the end, of every thousand
};

// The sign-bill accounts. The defaults leave the history as it was before they existed.
struct Credit {
    int units = 40;           // 协议单位1 .. the sign bills are charged to
    int signShare = 8;        // of every hundred paid settlements, paid wholly by sign bill (and 7 combined)
    bool accounts = false;    // the units kept, paying their bills month by month, the ledger's months
    int salespersons = 0;     // 业务员表 rows
    int creditedGuests = 20;  // of every hundred guests, credited to a salesperson (the rest '无')
};

struct Settings {
    quint32 seed = 1;
    Size size;
    Credit credit;
    // The end of the history, a moment inside a shift (not on the hour).
    QDateTime end{QDate(2026, 5, 10), QTime(12, 0, 0)};
    // Check-in baskets open at the end, one per terminal at most, of one to three vacant rooms.
    int baskets = 0;
};

constexpr int kOperatorsPerTerminal = 3;
QString terminalName(int terminal);  // "总台1" ..
// The front-desk operators, kOperatorsPerTerminal per terminal: "收银员01" ..
QString operatorName(int terminal, int which);
// The finance operator the hand-ups and hand-downs name.
inline const QString kFinance = QStringLiteral("财务员");

// The counts of what was generated, for the benchmarks' heading and the test's checks.
struct Summary {
    QDateTime first;            // the start of the first shift
    QDateTime end;
    QStringList terminals;
    QStringList operators;
    qint64 guests = 0;
    qint64 charges = 0;         // 附加费用表, one row per stay
    qint64 stays = 0;           // stays checked in (in house ones included)
    qint64 inHouse = 0;
    qint64 historyRows = 0;
    qint64 settledStays = 0;    // stays checked out and settled
    qint64 unsettledStays = 0;  // stays checked out and not settled at the end
    qint64 movements = 0;       // 期内发生明细表
    qint64 deposits = 0;        // jd_yjb
    qint64 cardRows = 0;        // jd_yhjz
    qint64 hourlyStays = 0;     // of stays, by the hour (记价方式 "0")
    qint64 sundries = 0;        // 杂费详单表
    qint64 telephoneLines = 0;  // u_dhfqd
    qint64 diningLines = 0;     // u_cyfqd
    qint64 roomChanges = 0;     // 客人换房表
    qint64 signBills = 0;       // 签单结账表
    qint64 writeOffs = 0;       // 冲帐费用表
    qint64 transfers = 0;       // 交缴接表
    qint64 handOvers = 0;       // of them kind 0
    qint64 postings = 0;        // jd_gffb
    qint64 postingTotals = 0;   // jd_gffzb
    qint64 sharedRooms = 0;     // rooms with two stays
    qint64 occupiedRooms = 0;   // rooms held by a stay (1 or 5)
    qint64 dirtyRooms = 0;      // of them not cleaned (清洁 否)
    qint64 toCleanRooms = 0;    // state 2
    qint64 basketRows = 0;      // 入住临时表
    qint64 settledSignBills = 0;  // of signBills, paid by their unit
    qint64 ledgerLines = 0;     // jd_gzmxb
    qint64 unitPayments = 0;    // of them "收款"
    qint64 ledgerMonths = 0;    // jd_gzyb
    qint64 units = 0;           // 签单部门表
    qint64 salespersons = 0;    // 业务员表
    qint64 cancellations = 0;   // 取消入住表 (each with its account left registered, 离开 3)
    qint64 runAways = 0;        // jd_krtz
    qint64 bookLines = 0;       // u_szb
    QString currentMonth;       // jd_gzqb, "yyyy-mm"
    double seconds = 0;         // its generation took, ANALYZE on PostgreSQL included
    qint64 rows() const;
};

// Generates the history into an empty database brought up to date, in one transaction, and
// commits it. None on failure (the statement's text in t.sqlerrtext, the transaction rolled back).
std::optional<Summary> generate(Transaction &t, const Settings &settings);

// A bench's command line on this history: the common options (rounds 7 unless given), --seed,
// --days (at least 40), --rooms (2 .. the full hotel), --check and --fresh.
struct Options {
    bench::Options common;
    Settings settings;
    bool check = false;
    // A new history even when one is kept for these settings (it then replaces the kept one).
    bool fresh = false;
    // The folder of the kept histories: $HOTEL_BENCH_HISTORY, else history/ beside the program.
    QString folder;
    // The bench only reads: it works on the kept history itself, not on a copy.
    bool readOnly = false;
};
Options parseOptions(const QStringList &arguments);

// A generated history is kept, one per settings and schema version: a SQLite file
// <folder>/history_s<seed>_r<rooms>_d<days>_<digest of the other settings>_v<version>.db, a
// PostgreSQL database of that name on the server runBackends gives (the tests' server when one is
// running, else one on the cluster kept in <folder>/pg). Its marker row (table bench_history, the
// summary) is written last, so a history whose generation did not end is made anew. A bench
// that writes works on a copy (the run's SQLite file, the run's database made from the kept one
// as a template), one that only reads on the kept history itself. A history of the same settings
// kept under an earlier schema version is upgraded in place and renamed, as a hotel's database
// is upgraded, rather than generated anew. --fresh, deleting the file or the folder, or dropping
// the database makes a new one.

// A bench that only reads the kept history: its options from `arguments` (readOnly), the heading
// "<what> on <days> days of front-desk history, <rooms> rooms, seed <seed>; medians of <rounds>
// interleaved rounds, the ratio <ratio>", then `run` on each backend.
void runReadingBench(const QStringList &arguments, const QString &what, const QString &ratio,
                     const std::function<void(const bench::Backend &, const Options &)> &run);

// bench::runKeptBackends on the kept histories' folder.
void runBackends(const bench::Workspace &work, const Options &options, const std::function<void(const bench::Backend &)> &run);

// Connects db::sqlca() to the history of `options` on the backend: the kept one, or one generated
// now (and kept); `describe` then gets what was made and the seconds its generation took. With --check the books' invariants run on it and their verdict is printed.
// None when it failed (said, sqlca disconnected).
std::optional<Summary> generateOn(const bench::Backend &backend, const Options &options,
                                  const std::function<void(const Summary &, double seconds)> &describe);

} // namespace shift_history
