/*
 * Turns the rooms in a guest's basket into rows of u_kfydb, all of them or none. The window can
 * first show confirmationText, which only formats what it is given; complete then checks the
 * input, and opens one Operation in which it holds each room, looks for overlapping bookings,
 * inserts the reservation and clears the basket lines. The commit is reached only after every line
 * has passed. Both entry points filter the lines through the same helper, so the number and total
 * the operator confirms are those that get written.
 */
#include "frontdesk/reservations/reservation_data.h"

#include "frontdesk/check_in/basket_data.h"
#include "hotel/booking_overlap.h"
#include "hotel/session.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <algorithm>

namespace reservations {

namespace {

using Kind = Outcome::Kind;

// The words of the completion in the window's language.
struct Texts {
    // The two sets in textsOf are filled by position, so a field added or moved here must be added
    // or moved in both.
    QString noRoomTitle;
    QString noRoom;  // empty: an empty basket ends without a message
    QString datesTitle;
    QString dates;
    QString conflictTitle;
    QString conflict;
    QString doneTitle;
};

const Texts &textsOf(Language language)
{
    static const Texts chinese{QStringLiteral("提示"),
                               QStringLiteral("此操作未订任何房间！"),
                               QStringLiteral("提示"),
                               QStringLiteral("预离日期不能早于预到日期，请重新选择停留日期！"),
                               QStringLiteral("提示"),
                               QStringLiteral("该房间该日期段已有预定或在住客!"),
                               QStringLiteral("操作成功")};
    // The empty noRoom makes complete end as Declined, without a message, where the Chinese
    // edition refuses with one.
    static const Texts english{QString(),
                               QString(),
                               QStringLiteral("error"),
                               QStringLiteral("the date of departure is before the date of arrival, please choose the dates of stay again!"),
                               QStringLiteral("error"),
                               QStringLiteral("this time has room reservation or room is occupied!"),
                               QStringLiteral("Operate successfully")};
    return language == Language::English ? english : chinese;
}

// These four serve both languages; the title also covers failed reads, because every Failed
// outcome uses it.
const QString kWriteFailedTitle = QStringLiteral("出错");
const QString kInsertFailed = QStringLiteral("写入 \"u_kfydb\" 出错!");
const QString kCheckFailed = QStringLiteral("读取预定和在住客出错!");
const QString kNameReadFailed = QStringLiteral("读取客人资料出错!");

// The lines that name a room: a line without one reserves nothing and is not counted.
QList<BasketLine> linesWithRoom(const Completion &completion)
{
    QList<BasketLine> lines;
    // Taken by value: the trimming stays in the copy, and completion.lines keeps its rooms as they
    // came, which the removal from the basket relies on.
    for (BasketLine line : completion.lines) {
        line.room = line.room.trimmed();
        if (!line.room.isEmpty())
            lines.append(line);
    }
    return lines;
}

// Adds the amounts as they stand, without multiplying by days: two lines of 200 and 300 for three
// days give 500, not 1500.
Money totalOf(const QList<BasketLine> &lines)
{
    Money total;
    for (const BasketLine &line : lines)
        total += line.amount;
    return total;
}

QString successText(const Completion &completion, const QList<BasketLine> &lines)
{
    const QString guest = completion.guest.trimmed();
    const QString name = completion.guestName.trimmed();
    const QString total = totalOf(lines).toShortText();
    // All values go into one arg call, which fills the places in a single pass; with chained calls
    // a name containing "%3" would be taken for a place to fill.
    if (completion.language == Language::English)
        return QStringLiteral("account no：%1\nname：%2\ndestine price：%3.").arg(guest, name, total);
    return QStringLiteral("客人编号：%1\n姓名：%2\n此次预订房%3套\n预价合计：￥%4元\n入住时根据预住天数计算应预收费用.")
        .arg(guest, name, QString::number(lines.size()), total);
}

} // namespace

QString confirmationText(const Completion &completion)
{
    const QList<BasketLine> lines = linesWithRoom(completion);
    const QString guest = completion.guest.trimmed();
    const QString name = completion.guestName.trimmed();
    const QString count = QString::number(lines.size());
    const QString total = totalOf(lines).toShortText();
    if (completion.language == Language::English)
        return QStringLiteral("account no：%1 name：%2.%3.\ntotal destine price：%4.").arg(guest, name, count, total);
    return QStringLiteral("请确认以下数据是否正确：\n客人编号：%1 姓名：%2.此次预订房%3套.\n预价合计：￥%4元.\n入住时根据预住天数计算应预收费用！")
        .arg(guest, name, count, total);
}

// Declined carries no text, Refused carries the reason the input or a room was not accepted, and
// Failed carries the database failure. Done is returned only after the commit.
Outcome complete(const Completion &completion)
{
    const Texts &texts = textsOf(completion.language);
    const QString guest = completion.guest.trimmed();
    if (guest.isEmpty())
        return {Kind::Declined, {}, {}};
    QList<BasketLine> lines = linesWithRoom(completion);
    if (lines.isEmpty())
        return texts.noRoom.isEmpty() ? Outcome{Kind::Declined, {}, {}} : Outcome{Kind::Refused, texts.noRoomTitle, texts.noRoom};
    // Arrival and departure on the same day pass; only an earlier departure is refused. Validity
    // is tested separately because an invalid QDate sorts before every valid one, so a missing
    // arrival would get through the comparison alone.
    if (!completion.arrival.isValid() || !completion.departure.isValid() || completion.departure < completion.arrival)
        return {Kind::Refused, texts.datesTitle, texts.dates};
    // Rooms are held in one order on every PC, so that two completions wait for each other
    // instead of each holding a room the other one needs.
    std::stable_sort(lines.begin(), lines.end(), [](const BasketLine &a, const BasketLine &b) { return a.room < b.room; });

    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), kWriteFailedTitle, &reporter);
    // Reads the failure text when it is called, so it belongs after a step that has failed.
    const auto failed = [&] { return Outcome{Kind::Failed, kWriteFailedTitle, op.failureText()}; };

    const auto nameRow = op.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}, kNameReadFailed);
    // An empty nameRow can mean a failed read or no such guest; only this test tells them apart.
    if (op.failed())
        return failed();
    // A guest without a record is reserved all the same, with no name.
    const QString name = nameRow ? nameRow->text(QStringLiteral("姓名")).trimmed() : QString();
    const QString clerk = session::current().login_name;
    // Qt binds a null QString as SQL NULL; this stores an empty string instead when a name, phone
    // or note was never set.
    const auto text = [](const QString &value) { return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value); };

    for (const BasketLine &line : lines) {
        if (!basket::holdRoom(op, line.room, kInsertFailed)) {
            // holdRoom reports an unknown room and a database error alike as false, so the text
            // decides: an unknown room is refused as input, anything else is a failure.
            if (op.failureText() == basket::unknownRoomText(line.room))
                return {Kind::Refused, texts.conflictTitle, op.failureText()};
            return failed();
        }
        // Read after the hold: what another PC committed for the room meanwhile counts, and so
        // do the rows this completion has inserted already.
        switch (booking_overlap::reservedDuring(op.transaction(), line.room, completion.arrival, completion.departure,
                                                booking_overlap::Counting::ReservationsAndStays)) {
        case booking_overlap::Overlap::None:
            break;
        case booking_overlap::Overlap::Reserved:
            // One conflict ends the whole completion. If the second of three rooms is taken, the
            // third is not tried and the first, already inserted, is not committed.
            op.fail(texts.conflict);
            return {Kind::Refused, texts.conflictTitle, texts.conflict};
        // A check that could not be read is not taken as a free room.
        case booking_overlap::Overlap::Unknown:
            op.failWithDatabaseText(kCheckFailed);
            return failed();
        }
        // Every row gets the same arrival and departure from the completion, while days, amount,
        // discount and note come from its own line. The values must stay in the order of the
        // column list.
        if (!op.execute(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {line.room, guest, text(name), text(completion.booker.trimmed()), text(completion.phone.trimmed()),
                         text(clerk), completion.arrival, completion.departure, line.days,
                         QVariant::fromValue(line.amount), line.discount, text(line.note)},
                        kInsertFailed))
            return failed();
    }
    // Only this window's lines leave the basket: another PC may hold lines for the same guest.
    for (const BasketLine &line : completion.lines) {
        // Runs over completion.lines, not the filtered list, so lines without a room leave the
        // basket as well, although nothing was reserved for them.
        if (!basket::remove(op, guest, line.room, line.type, basket::Admission::Reservation))
            return failed();
    }
    if (!op.commit())
        return failed();
    // Counts and sums the filtered lines, so the message matches the rows inserted rather than the
    // basket lines removed.
    return {Kind::Done, texts.doneTitle, successText(completion, lines)};
}

} // namespace reservations
