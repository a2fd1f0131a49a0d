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
    MonthDays span{monthDay(first), monthDay(last)};
    if (last.month() == 2 && last.day() == 28 && !QDate::isLeapYear(last.year()))
        span.last = QStringLiteral("02-29");
    return span;
}

} // namespace

const dw::Definition &d_vipkhtx()
{
    using dw::Column;
    using dw::Type;
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("d_vipkhtx"));
        def.select(vip_list::selectWithCardFigures(
                       QStringLiteral("v.u_id, v.vipbh, v.khmc, v.lb, v.csrq, v.xb, v.mc, v.jg, v.sfz, v.lxdh, v.qq, "
                                      "v.email, v.dwmc, v.dwdz, v.jtzz, v.ah, v.pic_flag, v.xf, v.zf, v.hykh, v.hyjb, "
                                      "v.khdj"))
                   + QStringLiteral(" ORDER BY v.vipbh"));
        const auto text = [](const char *name, const char *heading, int width) {
            return Column(QString::fromLatin1(name)).heading(QString::fromUtf8(heading)).width(width);
        };
        def.column(Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(text("vipbh", "VIP客户编号", 90))
            .column(text("hykh", "会员卡号", 90))
            .column(text("khmc", "客户名称", 100))
            .column(Column(QStringLiteral("ljjf"), Type::Long).heading(QStringLiteral("累计积分")).width(60))
            .column(Column(QStringLiteral("ljxf"), Type::Decimal).heading(QStringLiteral("累计消费")).width(70))
            .column(Column(QStringLiteral("xfcs"), Type::Long).heading(QStringLiteral("累计次数")).width(60))
            .column(text("khdj", "客户等级", 60))
            .column(text("lb", "客户类别", 60))
            .column(Column(kBirth, Type::DateTime).heading(QStringLiteral("出生日期")).display(QStringLiteral("yyyy-mm-dd")).width(80))
            .column(text("xb", "性别", 40))
            .column(text("mc", "民族", 50))
            .column(text("jg", "籍贯", 90))
            .column(text("sfz", "身份证", 130))
            .column(text("lxdh", "联系电话", 100))
            .column(text("hyjb", "会员级别", 60))
            .column(text("qq", "Qq", 80))
            .column(text("email", "Email", 120))
            .column(text("dwmc", "单位名称", 140))
            .column(text("dwdz", "单位地址", 140))
            .column(text("jtzz", "家庭地址", 140))
            .column(text("ah", "个人爱好", 140))
            .column(text("xf", "在店常消费项目", 160))
            .column(text("zf", "常住房间", 160))
            .column(Column(QStringLiteral("pic_flag")).hidden())
            .column(Column(kCardAccount).hidden());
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
