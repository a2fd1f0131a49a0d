/*
 * Defines a freeform card that shows one VIP customer, chosen by the a_vip argument. A table of
 * lines and fields drives the layout: one loop over it adds each column and places its label and
 * value, moving right within a line and down between lines. The query is written separately from
 * the table, so a field added to the table also needs its column in the query result.
 */
#include "members/vip/vip_card_data.h"

#include "members/vip/vip_list_data.h"
#include "platform/dw_definition.h"
#include "platform/text.h"

#include <QList>

#include <algorithm>

namespace vip_card {

namespace {

using dw::Band;
using dw::Column;
using dw::Type;

// Card geometry in pixels.
constexpr int kMargin = 16;
// The step from one line to the next; with fields 24 high it leaves 6 pixels between lines.
constexpr int kLine = 30;
constexpr int kFieldHeight = 24;
constexpr int kGap = 14;
constexpr int kWide = 266;     // 36 bytes
constexpr int kWidest = 400;

// One label and value pair on the card. With minWidth left at 0, the value's width follows from
// bytes alone.
struct Field {
    const char *column;
    const char *label;
    Type type;
    int bytes;        // the longest value, in GBK bytes
    int minWidth = 0;  // wide fields
};

// The outer list runs from top to bottom, each inner list from left to right, so moving an entry
// moves the field on the card.
const QList<QList<Field>> &lines()
{
    static const QList<QList<Field>> l{
        {{"vipbh", "VIP客户编号", Type::String, 16}, {"hykh", "会员卡号", Type::String, 16},
         {"khmc", "客户名称", Type::String, 36, kWide}},
        {{"lb", "客户类别", Type::String, 10}, {"khdj", "客户等级", Type::String, 10}, {"xb", "性  别", Type::String, 2},
         {"sfz", "身份证", Type::String, 20}},
        {{"ljjf", "累计积分", Type::Long, 11}, {"ljxf", "累计消费", Type::Decimal, 14}, {"xfcs", "累计次数", Type::Long, 11},
         {"mc", "民族", Type::String, 10}},
        {{"jg", "籍    贯", Type::String, 26}, {"lxdh", "联系电话", Type::String, 20},
         {"dwmc", "单位名称", Type::String, 26, kWide}},
        {{"dwdz", "单位地址", Type::String, 26, kWide}, {"jtzz", "家庭地址", Type::String, 26, kWide}},
        {{"ah", "个人爱好", Type::String, 36, kWide}, {"xf", "在店常消费项目", Type::String, 36, kWide}},
        {{"csrq", "出生日期", Type::DateTime, 19}, {"zf", "常住酒店房间", Type::String, 36, kWidest}},
    };
    return l;
}

} // namespace

const dw::Definition &d_vipcard()
{
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("d_vipcard"));
        def.select(vip_list::selectWithCardFigures(QStringLiteral("v.vipbh, v.hykh, v.khmc, v.lb, v.khdj, v.xb, v.sfz, v.mc, "
                                                                  "v.jg, v.lxdh, v.dwmc, v.dwdz, v.jtzz, v.ah, v.xf, v.zf, v.csrq"),
                                                   QStringLiteral("v.vipbh = :a_vip")),
                   {QStringLiteral("a_vip")})
            .freeform();
        // y ends below the last line: seven lines give 16 + 7 * 30 = 226, and the detail band
        // becomes 226 + 16 = 242 high.
        int y = kMargin;
        for (const QList<Field> &line : lines()) {
            int x = kMargin;
            for (const Field &field : line) {
                const QString label = QString::fromUtf8(field.label);
                // Labels are measured in GBK bytes, the same unit as Field::bytes, where a Chinese
                // character counts as two.
                const int labelWidth = vip_list::columnWidth(text::gbkLength(label), {});
                // The larger width wins, so minWidth can widen a field but not cut it below what
                // its bytes need.
                const int width = std::max(field.minWidth, vip_list::columnWidth(field.bytes, {}));
                Column column(QString::fromLatin1(field.column), field.type);
                column.heading(label).width(width);
                if (field.type == Type::DateTime)
                    column.display(QStringLiteral("[shortdate] [time]"));
                def.column(column);
                def.place({column.name, Band::Detail, QRectF(x + labelWidth, y, width, kFieldHeight),
                           QRectF(x, y, labelWidth, kFieldHeight)});
                x += labelWidth + width + kGap;
            }
            y += kLine;
        }
        // Kept as a hidden column with no place on the card, which is why it is added here and not
        // through the table.
        def.column(Column(QStringLiteral("card_account")).hidden());
        def.bandHeight(Band::Header, 0).bandHeight(Band::Detail, y + kMargin);
        return def;
    }();
    return d;
}

} // namespace vip_card
