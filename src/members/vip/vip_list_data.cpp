#include "members/vip/vip_list_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/text.h"

#include <QStringList>

#include <algorithm>

namespace vip_list {

namespace {

// A GBK byte is about half a Chinese character of the list's font, a digit about one byte.
constexpr int kPixelsPerByte = 7;
constexpr int kCellPadding = 14;
constexpr int kLongDigits = 11;     // -2147483648
constexpr int kDecimalDigits = 14;  // -9999999999.99

} // namespace

QString selectWithCardFigures(const QString &columns, const QString &condition)
{
    // An empty card number names no account and keeps the record's figures; a card number shows
    // its account's figures, 0 where the account has none or there is no account.
    QString sql = QStringLiteral("SELECT %1, "
                                 "CASE WHEN COALESCE(v.hykh, '') = '' THEN v.ljjf ELSE COALESCE(c.dqjf, 0) END AS ljjf, "
                                 "CASE WHEN COALESCE(v.hykh, '') = '' THEN v.ljxf ELSE COALESCE(c.xfje, 0) END AS ljxf, "
                                 "CASE WHEN COALESCE(v.hykh, '') = '' THEN v.xfcs ELSE COALESCE(c.xfcs, 0) END AS xfcs, "
                                 "c.hybh AS card_account "
                                 "FROM u_vipkh v LEFT JOIN xy_hygl c ON c.hybh = v.hykh AND v.hykh <> ''")
                      .arg(columns);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

int columnWidth(int bytes, const QString &heading)
{
    return std::max(bytes, int(text::gbkLength(heading))) * kPixelsPerByte + kCellPadding;
}

dw::Column shownColumn(const char *name, const char *heading, int bytes, dw::Type type)
{
    const QString title = QString::fromUtf8(heading);
    return dw::Column(QString::fromLatin1(name), type).heading(title).width(columnWidth(bytes, title));
}

const QString kCustomerColumns = QStringLiteral("v.u_id, v.vipbh, v.khmc, v.lb, v.csrq, v.xb, v.mc, v.jg, v.sfz, v.lxdh, v.qq, "
                                                 "v.email, v.dwmc, v.dwdz, v.jtzz, v.ah, v.pic_flag, v.xf, v.zf, v.hykh, "
                                                 "v.hyjb, v.khdj");

const dw::Definition &d_vipkhcx()
{
    using dw::Column;
    using dw::Type;
    static const dw::Definition d = [] {
        const QString general = QStringLiteral("[general]");
        dw::Definition def(QStringLiteral("d_vipkhcx"));
        def.select(selectWithCardFigures(kCustomerColumns) + QStringLiteral(" ORDER BY COALESCE(v.hykh, ''), v.vipbh"));
        def.column(Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(shownColumn("vipbh", "VIP客户编号", 16))
            .column(shownColumn("hykh", "会员卡号", 16))
            .column(shownColumn("khmc", "客户名称", 36))
            .column(shownColumn("khdj", "客户等级", 10))
            .column(shownColumn("ljjf", "积分", kLongDigits, Type::Long).display(general))
            .column(shownColumn("ljxf", "累计消费", kDecimalDigits, Type::Decimal).display(general))
            .column(shownColumn("xfcs", "累计次数", kLongDigits, Type::Long))
            .column(shownColumn("lb", "客户类别", 10))
            .column(shownColumn("csrq", "出生日期", 10, Type::DateTime).display(QStringLiteral("yyyy-mm-dd")))
            .column(shownColumn("xb", "性别", 2))
            .column(shownColumn("mc", "民族", 10))
            .column(shownColumn("jg", "籍贯", 26).display(general))
            .column(shownColumn("sfz", "身份证", 20))
            .column(shownColumn("lxdh", "联系电话", 20))
            .column(shownColumn("hyjb", "会员级别", 10))
            .column(shownColumn("qq", "Qq", 16))
            .column(shownColumn("email", "Email", 26))
            .column(shownColumn("dwmc", "单位名称", 26))
            .column(shownColumn("dwdz", "单位地址", 26))
            .column(shownColumn("jtzz", "家庭地址", 26))
            .column(shownColumn("ah", "个人爱好", 36))
            .column(shownColumn("xf", "在店常消费项目", 36))
            .column(shownColumn("zf", "常住房间", 36))
            .column(Column(QStringLiteral("pic_flag")).hidden())
            .column(Column(QStringLiteral("card_account")).hidden());
        return def;
    }();
    return d;
}

void addListColumns(dw::Definition &def, std::initializer_list<const char *> names)
{
    const dw::Definition &list = d_vipkhcx();
    for (const char *name : names)
        def.column(*list.findColumn(QString::fromLatin1(name)));
}

int find(const dw::DataStore &list, const QString &text, bool byPhone)
{
    const QString typed = text::trimSpaces(text);
    const QString anywhere = QLatin1Char('%') + typed + QLatin1Char('%');
    QList<dw::Predicate> conditions{dw::where(QStringLiteral("vipbh"), dw::Op::Eq, typed),
                                    dw::where(QStringLiteral("hykh"), dw::Op::Like, anywhere),
                                    dw::where(QStringLiteral("khmc"), dw::Op::Like, anywhere)};
    if (byPhone)
        conditions << dw::where(QStringLiteral("lxdh"), dw::Op::Like, anywhere);
    for (const dw::Predicate &condition : conditions) {
        if (const int row = list.find(condition); row > 0)
            return row;
    }
    return 0;
}

} // namespace vip_list
