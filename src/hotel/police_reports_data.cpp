/*
 * Turns the guest and companion rows of the database into the persons and numbers that
 * writeCheckIn and writeCheckOut put into files. A check-in first runs recordRoomsOfParty inside
 * its own operation, and the rooms stored there are what readLeaving later matches to find who
 * leaves. The two report functions run after the commit: each tests the switch, reads the party,
 * and passes on either the rows or the reason the read failed.
 */
#include "hotel/police_reports_data.h"

#include "platform/operation.h"
#include "platform/row.h"
#include "platform/transaction.h"

namespace police_reports {
namespace {

const QString kMale = QStringLiteral("男");

// The guest's birth is read as a date and time and given a fixed text form, so 1 May 1980 becomes
// "1980-05-01 00:00:00"; an invalid value gives empty text.
QString birthText(const Row &row, const QString &column)
{
    const QDateTime birth = row.dateTime(column);
    return birth.isValid() ? birth.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// The room comes from the caller because the guest query in readParty does not select fj.
Person guestOf(const Row &row, const QString &room)
{
    Person p;
    p.name = row.text(QStringLiteral("姓名"));
    // The guest's sex is a code, the companion's a word; in both, any other value, even an empty
    // one, counts as not male.
    p.male = row.text(QStringLiteral("性别")) == QLatin1String("1");
    p.ethnicGroup = row.text(QStringLiteral("民族"));
    p.birth = birthText(row, QStringLiteral("出生日期"));
    p.documentType = row.text(QStringLiteral("证件类型"));
    p.documentNumber = row.text(QStringLiteral("证件号码"));
    p.address = row.text(QStringLiteral("住址"));
    p.nationality = row.text(QStringLiteral("gb"));
    p.familyName = row.text(QStringLiteral("ex"));
    p.givenName = row.text(QStringLiteral("em"));
    p.visaUntil = row.text(QStringLiteral("qzyxq"));
    p.room = room;
    return p;
}

Person companionOf(const Row &row)
{
    Person p;
    p.name = row.text(QStringLiteral("xm"));
    p.male = row.text(QStringLiteral("xb")) == kMale;
    p.ethnicGroup = row.text(QStringLiteral("mz"));
    // Already text in this table, so it is passed on unchanged, without the form birthText gives.
    p.birth = row.text(QStringLiteral("birth"));
    p.documentType = row.text(QStringLiteral("zjlx"));
    p.documentNumber = row.text(QStringLiteral("zjhm"));
    p.address = row.text(QStringLiteral("dz"));
    p.nationality = row.text(QStringLiteral("gb"));
    p.familyName = row.text(QStringLiteral("ex"));
    p.givenName = row.text(QStringLiteral("em"));
    p.visaUntil = row.text(QStringLiteral("qzyxq"));
    p.room = row.text(QStringLiteral("fjh"));
    return p;
}

} // namespace

std::optional<QStringList> recordRoomsOfParty(Operation &op, const QString &guest)
{
    const QList<Row> stays = op.select(
        QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称"), {guest},
        QStringLiteral("读取客人的房间出错!"));
    // Tested before the rows are used, or a failed read would pass for a guest without a room.
    if (op.failed())
        return std::nullopt;
    QStringList rooms;
    for (const Row &stay : stays)
        rooms << stay.text(QStringLiteral("房间名称"));
    if (rooms.size() != 1)
        return rooms;
    // The companions are updated only if the guest's update succeeded, and a failure of either
    // returns nothing rather than the room.
    if (!op.execute(QStringLiteral("UPDATE 客人信息表 SET fj = ? WHERE 客人编号 = ?"), {rooms.first(), guest},
                    QStringLiteral("记录客人的房间出错!"))
        || !op.execute(QStringLiteral("UPDATE u_krxxtt SET fjh = ? WHERE krbh = ?"), {rooms.first(), guest},
                       QStringLiteral("记录随行人员的房间出错!")))
        return std::nullopt;
    return rooms;
}

std::optional<Party> readParty(Transaction &t, const QString &guest, const QString &guestRoom, QString &failure)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名, 性别, 出生日期, 民族, 证件类型, 证件号码, 住址, gb, ex, em, "
                                                "qzyxq FROM 客人信息表 WHERE 客人编号 = ?"),
                                 {guest});
    // A failed read gives no row either, so the error is tested first; otherwise it would be
    // reported as a missing account.
    if (t.sqlcode == -1) {
        failure = t.failureReason(QStringLiteral("读取客人资料出错，公安接口文件未写入！"));
        return std::nullopt;
    }
    if (!row) {
        failure = QStringLiteral("客人 %1 的资料不存在，公安接口文件未写入！").arg(guest);
        return std::nullopt;
    }
    Party party{guest, guestOf(*row, guestRoom), {}};
    const QList<Row> companions = t.select(QStringLiteral("SELECT xm, xb, zjlx, zjhm, mz, birth, dz, fjh, gb, qzyxq, ex, em "
                                                          "FROM u_krxxtt WHERE krbh = ?"),
                                           {guest});
    // No companions is a valid result, so only sqlcode separates it from a failed read.
    if (t.sqlcode == -1) {
        failure = t.failureReason(QStringLiteral("读取随行人员资料出错，公安接口文件未写入！"));
        return std::nullopt;
    }
    for (const Row &companion : companions)
        party.companions << companionOf(companion);
    return party;
}

std::optional<QList<Leaving>> readLeaving(Transaction &t, const QString &guest, const QString &room,
                                          QString &failure)
{
    QList<Leaving> leaving;
    const auto row = t.selectOne(QStringLiteral("SELECT gb FROM 客人信息表 WHERE 客人编号 = ? AND fj = ?"), {guest, room});
    if (t.sqlcode == -1) {
        failure = t.failureReason(QStringLiteral("读取客人资料出错，公安接口文件未写入！"));
        return std::nullopt;
    }
    // Unlike in readParty, no row is no failure here: the guest may be recorded in another room
    // while members leave this one.
    if (row)
        leaving << Leaving{guest, row->text(QStringLiteral("gb"))};
    // u_id settles the order of members that share the same bh.
    const QList<Row> members =
        t.select(QStringLiteral("SELECT bh, gb FROM u_krxxtt WHERE krbh = ? AND fjh = ? ORDER BY bh, u_id"), {guest, room});
    if (t.sqlcode == -1) {
        failure = t.failureReason(QStringLiteral("读取随行人员资料出错，公安接口文件未写入！"));
        return std::nullopt;
    }
    // Guest "1001" with a member whose bh is "3" gives the number "10013".
    for (const Row &member : members)
        leaving << Leaving{memberNumber(guest, member.text(QStringLiteral("bh"))), member.text(QStringLiteral("gb"))};
    return leaving;
}

Written reportCheckIn(Transaction &t, const QString &guest, const QString &guestRoom)
{
    // Tested before any read, so a PC with the switch off runs no query; the empty result counts
    // as ok().
    if (!enabled())
        return {};
    QString failure;
    const auto party = readParty(t, guest, guestRoom, failure);
    // The reason becomes the single failure, with no files, so the caller handles a failed read
    // just like a failed write.
    if (!party)
        return {{}, {failure}};
    return writeCheckIn(*party);
}

Written reportCheckOut(Transaction &t, const QString &guest, const QString &room)
{
    if (!enabled())
        return {};
    QString failure;
    const auto leaving = readLeaving(t, guest, room, failure);
    if (!leaving)
        return {{}, {failure}};
    // An empty list gets here when nobody is recorded in the room, and is not treated as a
    // failure.
    return writeCheckOut(*leaving);
}

} // namespace police_reports
