#include "reports/lists/deposit_short_data.h"

#include "hotel/room_charge_settings.h"
#include "platform/dialect.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/lists/inhouse_accounts.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

namespace deposit_short {

namespace {

using namespace layout_parts;

constexpr int kInHouse = 0;

// The closed stays of the guests in house. PostgreSQL looks them up by the guests' keys (a join
// hashes the whole history for a few thousand guests).
QString history(const Dialect &dialect)
{
    if (dialect.backend() == Dialect::Backend::Postgres)
        return QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格 FROM 客房客人入住历史表 h WHERE h.客人编号 = ANY (ARRAY("
                              "SELECT g.客人编号 FROM 客人信息表 g WHERE g.离开 = ?)) ORDER BY h.历史编号");
    return QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格 FROM 客房客人入住历史表 h JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
                          "WHERE g.离开 = ? ORDER BY h.历史编号");
}

// A guest's open and closed stays: their room fees and rooms.
struct Stays {
    Money roomFees;  // open stays and closed rows
    QString rooms;
    QString historyRooms;
};

dw::Definition layout()
{
    using dw::Type;
    dw::Definition d = dw::Definition(QStringLiteral("dw_yjdq"))
                           .font(arial())
                           .column(shown("krbh", "客人编号", Type::String, 84))
                           .column(shown("xm", "姓名", Type::String, 64))
                           .column(shown("fjmc", "房间名称", Type::String, 110))
                           .column(shown("yfk", "预付款", Type::Decimal, 64).display(QStringLiteral("0.00")))
                           .column(shown("yxf", "已消费", Type::Decimal, 64))
                           .column(shown("kff", "客房费", Type::Decimal, 64))
                           .column(shown("dhf", "电话费", Type::Decimal, 56))
                           .column(shown("cyf", "餐饮费", Type::Decimal, 56))
                           .column(shown("cf", "杂费", Type::Decimal, 56))
                           .column(shown("cz", "超支", Type::Decimal, 64))
                           .computed(totalLabel(QStringLiteral("fjmc")));
    int n = 1;
    for (const char *column : {"yfk", "yxf", "kff", "dhf", "cyf", "cf"})
        d.computed(sumUnder(qPrintable(QStringLiteral("compute_%1").arg(n++)), QString::fromLatin1(column)));
    return d;
}

} // namespace

const dw::Definition &dw_yjdq()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, qint64 margin, const Tell &tell, dw::DataStore &store)
{
    const dw::DataStore::Filling filling(store);
    store.reset();
    QList<room_charge::Notice> unreadable;
    const room_charge::Settings settings = room_charge::readSettings(tell ? &unreadable : nullptr);
    inhouse_accounts::InHouse accounts;
    if (!inhouse_accounts::read(t, settings, accounts))
        return false;
    QHash<QString, Stays> stays;
    for (const inhouse_accounts::Stay &s : accounts.stays) {
        Stays &g = stays[s.guest];
        g.roomFees += s.fee.value_or(Money());
        g.rooms += s.room + QLatin1Char(';');
    }
    const bool historyRead = t.selectEach(history(t.dialect()), {kInHouse}, [&](const QStringList &, QVector<QVariant> &v) {
        Stays &g = stays[v.at(0).toString()];
        g.roomFees += Money::fromVariant(v.at(2));
        g.historyRooms += v.at(1).toString() + QLatin1Char(';');
    });
    if (!historyRead)
        return false;
    // Every open room's fee takes the settings: what could not be read is told for each, once
    // the reads are done, so that telling does not stand inside a read.
    for (qsizetype room = 0; !unreadable.isEmpty() && room < accounts.stays.size(); ++room) {
        for (const room_charge::Notice &notice : std::as_const(unreadable))
            tell(notice);
    }

    const Money allowance = Money::fromYuan(margin);
    static const Stays none;
    for (const inhouse_accounts::Guest &guest : std::as_const(accounts.guests)) {
        const auto known = stays.constFind(guest.number);
        const Stays &g = known != stays.cend() ? *known : none;
        const inhouse_accounts::Charges &charges = guest.charges;
        const Money consumed = g.roomFees + charges.posted();
        if (consumed + allowance <= guest.deposit + charges.paid())
            continue;
        const inhouse_accounts::Unpaid unpaid = charges.unpaid();
        // In the layout's order: krbh, xm, fjmc, yfk, yxf, kff, dhf, cyf, cf, cz.
        store.appendRow({guest.number, guest.name, g.rooms + g.historyRooms, QVariant::fromValue(guest.deposit),
                         QVariant::fromValue(consumed), QVariant::fromValue(g.roomFees), QVariant::fromValue(unpaid.phone),
                         QVariant::fromValue(unpaid.dining), QVariant::fromValue(unpaid.sundry),
                         QVariant::fromValue(consumed - guest.deposit - charges.paid())});
    }
    store.resetUpdate();
    return true;
}

} // namespace deposit_short
