#include "frontdesk/extend_stay/extension.h"

#include "frontdesk/extend_stay/extension_checks.h"
#include "frontdesk/extend_stay/extension_figures.h"
#include "hotel/deposit_top_up.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

// 客人续住: one message lists every failed statement.
namespace extend_stay {

namespace {

using Kind = Outcome::Kind;
using namespace checks;

// A run of the extension: the first failure ends it, or (collecting) every statement runs and
// the failures are listed. A collecting run never commits: it only lists.
enum class Run { FirstFailure, Collecting };

// The failures under the heading, one per line: the first form's one failure is one line too,
// as the collecting form lists it (its line breaks as spaces).
Outcome failed(const Operation &op, Run run)
{
    QString text = op.failureText();
    if (run == Run::FirstFailure) {
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    return {Kind::Failed, kExtendFailedTitle, kExtendFailed + text};
}

// The dates `days` more planned days (hours) take beyond a stay checked in at `checkIn` for
// `planned`: by the day the days after the planned ones; by the hour every date from the check-in
// to the new end.
std::pair<QDate, QDate> addedDates(const QDateTime &checkIn, int planned, int days, bool byDay)
{
    if (byDay) {
        const QDate first = checkIn.date().addDays(planned);
        return {first, first.addDays(days - 1)};
    }
    return {checkIn.date(), checkIn.addSecs(3600 * qint64(planned + days)).date()};
}

struct Attempt {
    Outcome outcome;
    // A statement failed past which the collecting run goes on: its failures may be more.
    bool failedOnTheWay = false;
};

// One run of the extension in `op` at the operation's time `at`.
Attempt attempt(Operation &op, Run run, const Extension &e, const QDateTime &at)
{
    const StayAddress address(e.stay);
    const std::optional<Row> stay = op.selectOne(
        QStringLiteral("SELECT 入住时间, 预住天数, 预定价格, 记价方式 FROM 客房客人入住表 WHERE ") + StayAddress::kWhere,
        address.binds(), kStayReadFailed);
    if (op.failed())
        return {failed(op, run)};
    if (!stay)
        return {{Kind::StayChanged, kStayChangedTitle, kStayChanged}};

    const int planned = int(stay->integer(QStringLiteral("预住天数")));
    const Money booked = stay->money(QStringLiteral("预定价格"));
    const std::optional<Money> unit = unitPrice(booked, planned);
    if (!unit)
        return {{Kind::Refused, kRefusalTitle, kNoPlannedDays}};
    if (planned + e.days < kMinDays)
        return {{Kind::Refused, kRefusalTitle, kTooFewDays}};
    if (!mayChangePrice() && e.charge != chargeFor(e.days, *unit))
        return {{Kind::Refused, kRefusalTitle, kNoPriceRight}};

    const QDateTime checkIn = stay->dateTime(QStringLiteral("入住时间"));
    const bool byDay = text::trimSpaces(stay->text(QStringLiteral("记价方式"))) == QLatin1String("1");
    const auto [first, last] = addedDates(checkIn.isValid() ? checkIn : at, planned, e.days, byDay);
    if (const auto refused = reservationRefusal(op.transaction(), address.room, first, last, kExtendFailedTitle, kExtendFailed))
        return {*refused};

    // Only the stay as read is lengthened: one that another PC lengthened, restarted or repriced
    // since leaves no row to change, and the days are not added twice. The deposit goes on the
    // stay in the same statement; the listing run books it apart, so that each step that fails
    // is listed.
    const bool depositWithStay = run == Run::FirstFailure && e.deposit > Money();
    QVariantList binds{e.days, QVariant::fromValue(e.charge), text::trimSpaces(e.remark)};
    if (depositWithStay)
        binds << QVariant::fromValue(e.deposit);
    binds << address.binds();
    const QString sameStay = unchangedSince(planned, booked, checkIn, binds);
    if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 预住天数 = 预住天数 + ?, 预定价格 = round(预定价格 + ?, 2), "
                                           "入住说明 = ?%1 WHERE ")
                                    .arg(depositWithStay ? QStringLiteral(", 预付款 = round(预付款 + ?, 2)") : QString())
                                + StayAddress::kWhere + sameStay,
                            binds, kStayWriteFailed, kStayChanged)
        && op.failureText() == kStayChanged)
        return {{Kind::StayChanged, kStayChangedTitle, kStayChanged}};

    deposit_top_up::book(op, {address.guest, e.stay.name, address.room, e.deposit, cash_journal::PaidBy::Cash, at,
                              deposit_top_up::kNote, deposit_top_up::Account::TopUp, depositWithStay});
    if (op.failed())
        return {failed(op, run), true};
    if (run == Run::Collecting)
        return {{Kind::Extended, {}, {}}};
    if (!op.commit())
        return {failed(op, run)};
    // The stay changed only as it was read: its days and price are the read ones plus these.
    Outcome done{Kind::Extended, {}, {}};
    done.plannedDays = planned + e.days;
    done.booked = booked + e.charge;
    return {done};
}

} // namespace

std::optional<Outcome> refusal(const Extension &e)
{
    // Days taken away are refused with the stay as read (extend()).
    return requestRefusal({e.charge, e.deposit}, e.deposit, e.remark);
}

Outcome extend(const Extension &e)
{
    if (const auto refused = refusal(e))
        return *refused;

    Transaction &t = db::sqlca();
    QDateTime at;
    Attempt once;
    {
        CollectingReporter reporter;  // the outcome says why
        Operation op(t, kExtendFailedTitle, &reporter);
        at = f_getdate();
        once = attempt(op, Run::FirstFailure, e, at);
    }
    if (!once.failedOnTheWay)
        return once.outcome;
    // Every failure is listed: the statements run again, each under a savepoint of its own so
    // that one failure leaves the others to run, and nothing is kept. The list stands only when
    // that run failed as far on (a failure that does not come again, or a database gone before
    // the writes, leaves the first failure the one listed).
    FailureLog log(t);
    Attempt all;
    {
        Operation op(log);
        all = attempt(op, Run::Collecting, e, at);
    }
    return all.failedOnTheWay ? all.outcome : once.outcome;
}

} // namespace extend_stay
