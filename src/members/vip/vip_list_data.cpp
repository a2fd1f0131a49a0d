#include "members/vip/vip_list_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"
#include "platform/dw_store.h"

#include <QStringList>

namespace vip_list {

QString selectWithCardFigures(const QString &columns, const QString &condition)
{
    QString sql = QStringLiteral("SELECT %1, "
                                 "CASE WHEN c.hybh IS NULL THEN v.ljjf ELSE c.dqjf END AS ljjf, "
                                 "CASE WHEN c.hybh IS NULL THEN v.ljxf ELSE c.xfje END AS ljxf, "
                                 "CASE WHEN c.hybh IS NULL THEN v.xfcs ELSE c.xfcs END AS xfcs, "
                                 "c.hybh AS card_account "
                                 "FROM u_vipkh v LEFT JOIN xy_hygl c ON c.hybh = v.hykh")
                      .arg(columns);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

const dw::Definition &d_vipkhcx()
{
    using dw::Column;
    using dw::Type;
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("d_vipkhcx"));
        def.select(selectWithCardFigures(QStringLiteral("v.u_id, v.vipbh, v.khmc, v.lb, v.csrq, v.xb, v.mc, v.jg, v.sfz, v.lxdh, "
                                                        "v.qq, v.email, v.dwmc, v.dwdz, v.jtzz, v.ah, v.pic_flag, v.xf, v.zf, "
                                                        "v.hykh, v.hyjb, v.khdj"))
                   + QStringLiteral(" ORDER BY COALESCE(v.hykh, ''), v.vipbh"));
        const auto text = [](const char *name, const char *heading, int width) {
            return Column(QString::fromLatin1(name)).heading(QString::fromUtf8(heading)).width(width);
        };
        def.column(Column(QStringLiteral("u_id"), Type::Long).hidden())
            .column(text("vipbh", "VIP客户编号", 90))
            .column(text("hykh", "会员卡号", 90))
            .column(text("khmc", "客户名称", 100))
            .column(text("khdj", "客户等级", 60))
            .column(Column(QStringLiteral("ljjf"), Type::Long).heading(QStringLiteral("积分")).width(60))
            .column(Column(QStringLiteral("ljxf"), Type::Decimal).heading(QStringLiteral("累计消费")).width(70))
            .column(Column(QStringLiteral("xfcs"), Type::Long).heading(QStringLiteral("累计次数")).width(60))
            .column(text("lb", "客户类别", 60))
            .column(Column(QStringLiteral("csrq"), Type::DateTime).heading(QStringLiteral("出生日期")).display(QStringLiteral("yyyy-mm-dd")).width(80))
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
            .column(Column(QStringLiteral("card_account")).hidden());
        return def;
    }();
    return d;
}

int find(const dw::DataStore &list, const QString &text, bool byPhone)
{
    const QString typed = text.trimmed();
    QList<dw::Predicate> conditions{dw::where(QStringLiteral("vipbh"), dw::Op::Eq, typed),
                                    dw::where(QStringLiteral("hykh"), dw::Op::Contains, typed),
                                    dw::where(QStringLiteral("khmc"), dw::Op::Contains, typed)};
    if (byPhone)
        conditions << dw::where(QStringLiteral("lxdh"), dw::Op::Contains, typed);
    for (const dw::Predicate &condition : conditions) {
        if (const int row = list.find(condition); row > 0)
            return row;
    }
    return 0;
}

} // namespace vip_list
