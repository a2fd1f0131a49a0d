#include "members/vip/vip_birthdays_data.h"

#include "members/vip/vip_list_data.h"
#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"
#include "platform/dw_store.h"

namespace vip_birthdays {

namespace {

const QString kBirth = QStringLiteral("csrq");
const QString kCardAccount = QStringLiteral("card_account");

// Month and day as "MM-dd", which orders as the days of a year do.
QString monthDay(const QDate &date)
{
    return date.toString(QStringLiteral("MM-dd"));
}

struct MonthDays {
    QString first;
    QString last;

    bool contains(const QString &day) const
    {
        if (first <= last)
            return first <= day && day <= last;
        return first <= day || day <= last;  // over the year end
    }
};

MonthDays monthDays(const QDate &first, const QDate &last)
{
    return MonthDays{monthDay(first), monthDay(last)};
}

} // namespace

const dw::Definition &d_vipkhtx()
{
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("d_vipkhtx"));
        // No sort order: the rows as the database returns them.
        def.select(vip_list::selectWithCardFigures(vip_list::kCustomerColumns));
        // The query list's columns, in this list's order; the points are headed "累计积分".
        vip_list::addListColumns(def, {"u_id", "vipbh", "hykh", "khmc", "ljjf", "ljxf", "xfcs", "khdj", "lb", "csrq", "xb", "mc",
                                       "jg", "sfz", "lxdh", "hyjb", "qq", "email", "dwmc", "dwdz", "jtzz", "ah", "xf", "zf",
                                       "pic_flag", "card_account"});
        def.columns()[def.columnIndex(QStringLiteral("ljjf"))].heading(QStringLiteral("累计积分"));
        return def;
    }();
    return d;
}

dw::Predicate bornWithin(const QDate &first, const QDate &last)
{
    const MonthDays span = monthDays(first, last);
    return dw::Predicate([span](const dw::DataStore &store, int row) {
        const QDateTime birth = store.itemDateTime(row, kBirth);
        return !birth.isValid() || span.contains(monthDay(birth.date()));
    });
}

bool list(Transaction &t, const QDate &first, const QDate &last, dw::DataStore &store)
{
    store.setFilter({});
    if (store.retrieve(t) < 0) {
        store.reset();
        return false;
    }
    store.setFilter(bornWithin(first, last));
    store.filter();
    store.discardFiltered();
    store.setFilter({});
    // A card account's empty figure shows as 0.
    for (int row = 1; row <= store.rowCount(); ++row) {
        if (store.item(row, kCardAccount).isNull())
            continue;
        for (const QString &figure : {QStringLiteral("ljjf"), QStringLiteral("ljxf"), QStringLiteral("xfcs")})
            if (store.item(row, figure).isNull())
                store.setItem(row, figure, 0);
    }
    return true;
}

} // namespace vip_birthdays
