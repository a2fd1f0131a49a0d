#include "members/vip/vip_profile_data.h"

#include "hotel/guest_numbers.h"
#include "members/vip/vip_list_data.h"
#include "platform/dw_definition.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QVariantList>

namespace vip_profile {
namespace {

// The written columns after vipbh, in the order of the insert and the update.
QVariantList ownColumns(const Profile &p)
{
    return {p.name,    p.level,    p.category,        p.birth.startOfDay(), p.sex,     p.ethnicGroup, p.nativePlace,
            p.idNumber, p.phone,   p.qq,              p.email,              p.employer, p.employerAddress,
            p.homeAddress, p.hobbies, p.usualItems,  p.usualRooms,         p.card};
}

const QString kInsert = QStringLiteral(
    "INSERT INTO u_vipkh (vipbh, khmc, khdj, lb, csrq, xb, mc, jg, sfz, lxdh, qq, email, dwmc, dwdz, jtzz, ah, xf, zf, "
    "hykh, ljjf) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");

QVariantList insertValues(const QString &number, const Profile &p)
{
    return QVariantList{number} + ownColumns(p);
}

} // namespace

Profile asSaved(Profile typed)
{
    for (QString *field : {&typed.number, &typed.name, &typed.level, &typed.category, &typed.nativePlace, &typed.idNumber,
                           &typed.phone, &typed.qq, &typed.email, &typed.employer, &typed.employerAddress,
                           &typed.homeAddress, &typed.hobbies, &typed.usualItems, &typed.usualRooms, &typed.card})
        *field = text::trimSpaces(*field);
    if (!typed.birth.isValid())
        typed.birth = kNoBirthDate;
    return typed;
}

bool numberTaken(Transaction &t, const QString &number)
{
    const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM u_vipkh WHERE vipbh = ?"), {text::trimSpaces(number)});
    return row && row->integer(QStringLiteral("n")) > 0;
}

std::optional<QString> insert(Operation &op, const Profile &profile, const QString &shownNumber)
{
    if (profile.number.isEmpty() || profile.number == shownNumber) {
        return guest_numbers::insertUnderNextNumber(
            op, guest_numbers::kVips,
            [&](Transaction &t, const QString &number) { return t.execute(kInsert, insertValues(number, profile)); }, QString());
    }
    const auto holder = op.selectOne(QStringLiteral("SELECT vipbh FROM u_vipkh WHERE vipbh = ?"), {profile.number}, QString());
    if (op.failed())
        return std::nullopt;
    if (holder) {
        op.fail(kNumberTaken);
        return std::nullopt;
    }
    if (!op.execute(kInsert, insertValues(profile.number, profile), QString()))
        return std::nullopt;
    return profile.number;
}

bool update(Operation &op, const QString &key, const Profile &profile)
{
    return op.executeChanging(QStringLiteral("UPDATE u_vipkh SET khmc = ?, khdj = ?, lb = ?, csrq = ?, xb = ?, mc = ?, jg = ?, "
                                             "sfz = ?, lxdh = ?, qq = ?, email = ?, dwmc = ?, dwdz = ?, jtzz = ?, ah = ?, xf = ?, "
                                             "zf = ?, hykh = ? WHERE vipbh = ?"),
                              ownColumns(profile) << key, QString(), kGone);
}

bool remove(Operation &op, const QString &number)
{
    return op.execute(QStringLiteral("DELETE FROM u_vipkh WHERE vipbh = ?"), {number}, kDeleteFailed);
}

const dw::Definition &d_vipkh()
{
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("d_vipkh"));
        def.select(QStringLiteral("SELECT u_id, vipbh, khmc, lb, csrq, xb, mc, jg, sfz, lxdh, qq, email, dwmc, dwdz, jtzz, ah, "
                                  "pic_flag, xf, zf, hykh, khdj FROM u_vipkh"));
        // The query list's columns, the customer's name headed as the profile names it.
        vip_list::addListColumns(def, {"u_id", "vipbh", "hykh", "khmc", "khdj", "lb", "csrq", "xb", "mc", "jg", "sfz", "lxdh",
                                       "qq", "email", "dwmc", "dwdz", "jtzz", "ah", "xf", "zf", "pic_flag"});
        def.columns()[def.columnIndex(QStringLiteral("khmc"))] = vip_list::shownColumn("khmc", "VIP客户名称", 36);
        return def;
    }();
    return d;
}

} // namespace vip_profile
