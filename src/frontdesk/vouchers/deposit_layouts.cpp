#include "frontdesk/vouchers/layout_parts.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "platform/dw_store.h"
#include "platform/units.h"
#include "uikit/text_table.h"

#include <QPoint>

// The deposit vouchers (住宿及押金凭证): one block per room of the guest's stay in house, with
// the guest's identity, the room, the check-in time, the room's unit price and the deposit,
// then five notice lines and the signature line. The extension's vouchers print only the room
// in each block and the guest and the deposit once, after the last room.
namespace vouchers::parts {
namespace {

using dw::Band;
using dw::Type;

const QList<Source> &sources()
{
    static const QList<Source> list = {
        {QStringLiteral("客人信息表.姓名"), QStringLiteral("客人信息表_姓名")},
        {QStringLiteral("客人信息表.性别"), QStringLiteral("客人信息表_性别"), Type::Long},
        {QStringLiteral("客人信息表.证件类型"), QStringLiteral("客人信息表_证件类型")},
        {QStringLiteral("客人信息表.证件号码"), QStringLiteral("客人信息表_证件号码")},
        {QStringLiteral("客人信息表.客人类型"), QStringLiteral("客人信息表_客人类型")},
        {QStringLiteral("客人信息表.籍贯"), QStringLiteral("客人信息表_籍贯")},
        {QStringLiteral("客人信息表.职业"), QStringLiteral("客人信息表_职业")},
        {QStringLiteral("客人信息表.随行人数"), QStringLiteral("客人信息表_随行人数"), Type::Long},
        {QStringLiteral("客人信息表.预付款"), QStringLiteral("客人信息表_预付款"), Type::Decimal},
        {QStringLiteral("客房信息表.房间名称"), QStringLiteral("客房信息表_房间名称")},
        {QStringLiteral("客房信息表.规格名称"), QStringLiteral("客房信息表_规格名称")},
        {QStringLiteral("客房信息表.楼层名称"), QStringLiteral("客房信息表_楼层名称")},
        {QStringLiteral("客人信息表.付费方式"), QStringLiteral("客人信息表_付费方式"), Type::Long},
        {QStringLiteral("客人信息表.出生日期"), QStringLiteral("客人信息表_出生日期"), Type::DateTime},
        {QStringLiteral("客人信息表.登记时间"), QStringLiteral("客人信息表_登记时间"), Type::DateTime},
        {QStringLiteral("客人信息表.客人编号"), QStringLiteral("客人信息表_客人编号")},
        {QStringLiteral("客房客人入住表.房间名称"), QStringLiteral("客房客人入住表_房间名称")},
        {QStringLiteral("客房客人入住表.入住处理服务员"), QStringLiteral("客房客人入住表_入住处理服务员")},
        {QStringLiteral("客房客人入住表.入住时间"), QStringLiteral("客房客人入住表_入住时间"), Type::DateTime},
        {QStringLiteral("客房客人入住表.预住天数"), QStringLiteral("客房客人入住表_预住天数"), Type::Long},
        {QStringLiteral("客房客人入住表.折扣"), QStringLiteral("客房客人入住表_折扣"), Type::Long},
        {QStringLiteral("客房客人入住表.预定价格"), QStringLiteral("客房客人入住表_预定价格"), Type::Decimal},
    };
    return list;
}

// The guest's rooms in house, in the order they were checked in.
QString query()
{
    return selectList(sources())
        + QStringLiteral(" FROM 客房客人入住表"
                         " JOIN 客人信息表 ON 客人信息表.客人编号 = 客房客人入住表.客人编号"
                         " JOIN 客房信息表 ON 客房信息表.房间名称 = 客房客人入住表.房间名称"
                         " WHERE 客人信息表.离开 = 0 AND 客房客人入住表.客人编号 = :a_krbh"
                         " ORDER BY 客房客人入住表.序号");
}

// The notice lines' own wording; the window always replaces it (with vestral.ini or the
// hotel's contact lines).
const QStringList &noticeDesign()
{
    static const QStringList lines = {
        QStringLiteral("客房忠告　为了维护您的合法权益，入住客人必须登记，切勿少登、漏登，没有登记不得入住本酒店。"),
        QStringLiteral("房内物品清单已列入《服务指南》，如有出入请速与服务员联系。多谢合作！"),
        QStringLiteral("警察告示　为了你住宿和外出的安全及携带的钱物不被犯罪分子盗窃，请您务必将现金和贵重物品交"),
        QStringLiteral("酒店寄存，免费保管，随取随寄，不愿寄存者，概由自已负责。多谢使用！"),
        QStringLiteral("注明：本单据为客人入住押金收取凭证，退房时请出示，遗失者自负，请小心保存。"),
    };
    return lines;
}

// Where the pairs of a room's block go: the left edge of each pair on a line, and the widths
// of a label and of a value. The English labels need more room.
struct Grid {
    QList<int> x;
    int label = 0;
    int value = 0;
};
const Grid kChineseGrid{{kThirds[0], kThirds[1], kThirds[2]}, kThirdLabel, kThirdValue};
const Grid kEnglishGrid{{kLeft, 1540}, 480, 900};

// How the members of the family differ.
struct Design {
    Grid grid;
    TextTable labels;           // by column name; "rate", "deposit" and "sign" for the texts
    bool operatorLine = false;  // 开房操作员
    bool depositText = true;    // t_yj: the deposit the opener handed over
    bool storedDeposit = false; // the column 客人信息表_预付款, "￥#,##0.00"
    bool guestOnce = false;     // the guest's lines and the deposit once, after the rooms
    // 地址 is the third pair of the deposit's line, not a line of its own.
    bool addressInLine = false;
};

TextTable chineseLabels(const QString &depositLabel, const QString &signLabel)
{
    return {{QStringLiteral("客人信息表_客人编号"), QStringLiteral("客人编号：")},
            {QStringLiteral("客人信息表_姓名"), QStringLiteral("客人姓名：")},
            {QStringLiteral("客人信息表_性别"), QStringLiteral("性别：")},
            {QStringLiteral("客人信息表_客人类型"), QStringLiteral("入住类型：")},
            {QStringLiteral("客人信息表_证件类型"), QStringLiteral("证件类别：")},
            {QStringLiteral("客人信息表_证件号码"), QStringLiteral("证件号码：")},
            {QStringLiteral("客房信息表_房间名称"), QStringLiteral("房间编号：")},
            {QStringLiteral("客房信息表_规格名称"), QStringLiteral("房间规格：")},
            {QStringLiteral("客房信息表_楼层名称"), QStringLiteral("楼层：")},
            {QStringLiteral("客房客人入住表_入住时间"), QStringLiteral("入住时间：")},
            {QStringLiteral("客人信息表_登记时间"), QStringLiteral("登记时间：")},
            {QStringLiteral("客房客人入住表_入住处理服务员"), QStringLiteral("开房操作员：")},
            {QStringLiteral("客人信息表_籍贯"), QStringLiteral("地址：")},
            {QStringLiteral("rate"), QStringLiteral("客房单价：")},
            {QStringLiteral("deposit"), depositLabel},
            {QStringLiteral("sign"), signLabel}};
}

TextTable englishLabels(const TextTable &changes)
{
    TextTable labels = {{QStringLiteral("客人信息表_客人编号"), QStringLiteral("account no：")},
                        {QStringLiteral("客人信息表_姓名"), QStringLiteral("guest name")},
                        {QStringLiteral("客人信息表_性别"), QStringLiteral("sex")},
                        {QStringLiteral("客人信息表_客人类型"), QStringLiteral("guest type")},
                        {QStringLiteral("客人信息表_证件类型"), QStringLiteral("Credential type")},
                        {QStringLiteral("客人信息表_证件号码"), QStringLiteral("Credential no")},
                        {QStringLiteral("客房信息表_房间名称"), QStringLiteral("room no：")},
                        {QStringLiteral("客房信息表_规格名称"), QStringLiteral("room type：")},
                        {QStringLiteral("客房信息表_楼层名称"), QStringLiteral("floor：")},
                        {QStringLiteral("客房客人入住表_入住时间"), QStringLiteral("check_in time")},
                        {QStringLiteral("客人信息表_登记时间"), QStringLiteral("registration time")},
                        {QStringLiteral("客人信息表_籍贯"), QStringLiteral("Add： ")},
                        {QStringLiteral("rate"), QStringLiteral("room rent：")},
                        {QStringLiteral("deposit"), QStringLiteral("depoist：")},
                        {QStringLiteral("sign"), QStringLiteral("Sign name：")}};
    for (const auto &[name, label] : changes) {
        for (auto &entry : labels) {
            if (entry.first == name)
                entry.second = label;
        }
    }
    return labels;
}

std::optional<Design> designOf(const QString &dwid)
{
    namespace l = layouts;
    const QString chineseDeposit = QStringLiteral("押    金：");
    const QString chineseSign = QStringLiteral("入住登记请签名：");
    const QString rateWithColon = QStringLiteral("room rate：");
    auto is = [&dwid](const char *name) { return dwid == QLatin1String(name); };
    if (is(l::dw_list_register_yf) || is(l::dw_list_register_yjyf)) {
        Design extension{kChineseGrid, chineseLabels(chineseDeposit, chineseSign), false, true, false, true, true};
        for (auto &[name, label] : extension.labels) {
            if (name == QStringLiteral("客人信息表_籍贯"))
                label = QStringLiteral("地址： ");
        }
        return extension;
    }
    if (is(l::dw_list_register_zs) || is(l::dw_list_register_jnyj))
        return Design{kChineseGrid, chineseLabels(chineseDeposit, chineseSign)};
    if (is(l::dw_list_register_sz) || is(l::dw_list_register_re))
        return Design{kChineseGrid, chineseLabels(chineseDeposit, chineseSign), true};
    if (is(l::dw_list_register_bd))
        return Design{kChineseGrid, chineseLabels(chineseDeposit, chineseSign), true, false, true};
    // The refund receipt: the amount handed back in t_yj, signed for by the guest.
    if (is(l::dw_list_register_tf))
        return Design{kChineseGrid, chineseLabels(QStringLiteral("退还押金："), QStringLiteral("客人签名：")), false};
    if (is(l::dw_list_register_sz_e))
        return Design{kEnglishGrid, englishLabels({}), false, true, true};
    if (is(l::dw_list_register_zs_e) || is(l::dw_list_register_jnyj_e))
        return Design{kEnglishGrid, englishLabels({{QStringLiteral("rate"), rateWithColon}}), false, true, true};
    if (is(l::dw_list_register_yf_e))
        return Design{kEnglishGrid, englishLabels({{QStringLiteral("rate"), QStringLiteral("room rate")},
                                     {QStringLiteral("客房客人入住表_入住时间"), QStringLiteral("check in time")},
                                     {QStringLiteral("客人信息表_客人编号"), QStringLiteral("account no")}}),
                      false, true, true, true};
    if (is(l::dw_list_register_bd_e))
        return Design{kEnglishGrid, englishLabels({}), false, false, true};
    return std::nullopt;
}

// The room's unit price: the price of the whole planned stay over its planned days (hours);
// nothing without planned days.
dw::Computed unitPrice(const QRectF &rect)
{
    dw::Computed c;
    c.name = QStringLiteral("compute_2");
    c.band = Band::Detail;
    c.rect = rect;
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    c.expression = [](const dw::Scope &scope) -> QVariant {
        const dw::DataStore &store = *scope.store;
        const QString days = QStringLiteral("客房客人入住表_预住天数");
        const QString price = QStringLiteral("客房客人入住表_预定价格");
        if (store.item(scope.row, days).isNull() || store.item(scope.row, price).isNull())
            return {};
        const qint64 planned = store.itemLong(scope.row, days);
        if (planned <= 0)
            return {};
        return QVariant::fromValue(store.itemMoney(scope.row, price).times(1, planned));
    };
    return c;
}

dw::Definition build(const QString &dwid, const Design &design)
{
    dw::Definition d(dwid);
    d.select(query(), {QStringLiteral("a_krbh")}).freeform().font(baseFont());
    addColumns(d, sources());
    for (dw::Column &column : d.columns()) {
        column.heading(ui::textOf(design.labels, column.name));
        if (column.name == QStringLiteral("客人信息表_登记时间"))
            column.display(QStringLiteral("yy-mm-dd hh:mm"));
        else if (column.name == QStringLiteral("客房客人入住表_入住时间"))
            column.display(QStringLiteral("[shortdate] [time]"));
        else if (column.name == QStringLiteral("客人信息表_预付款"))
            column.display(QStringLiteral("￥#,##0.00"));
    }

    // Header: the logo, the title line and a rule.
    d.bandHeight(Band::Header, units::toPixelsY(160));
    d.drawing(logo());
    d.text(title(599, 44, 1705));
    d.drawing(line(Band::Header, kLeft, 150, kRight, 150));

    // One block per room: label and value pairs filling the lines of the grid in this order,
    // then the address on a line of its own (the extension's vouchers: beside the registration
    // time). With the guest once, the room's pairs make the block and the guest's pairs, the
    // deposit and the address open the summary.
    const Grid &grid = design.grid;
    const int perLine = int(grid.x.size());
    constexpr int kLineHeight = 80;
    Band band = Band::Detail;
    int item = 0;
    auto next = [&] {
        const QPoint at(grid.x.at(item % perLine), 10 + (item / perLine) * kLineHeight);
        ++item;
        return at;
    };
    auto linesUsed = [&] { return (item + perLine - 1) / perLine; };
    auto pair = [&](const char *column) {
        const QPoint at = next();
        d.place(field(QString::fromUtf8(column), band, at.x(), at.y(), grid.label, grid.value));
    };
    auto label = [&](const QString &name, const QString &key) {
        const QPoint at = next();
        d.text(text(name, ui::textOf(design.labels, key), band, area(at.x(), at.y(), grid.label)));
        return QPoint(at.x() + grid.label, at.y());
    };
    auto guestPairs = [&] {
        pair("客人信息表_客人编号");
        pair("客人信息表_姓名");
        pair("客人信息表_性别");
        pair("客人信息表_客人类型");
        pair("客人信息表_证件类型");
        pair("客人信息表_证件号码");
    };
    auto roomPairs = [&] {
        pair("客房信息表_房间名称");
        pair("客房信息表_规格名称");
        pair("客房信息表_楼层名称");
        pair("客房客人入住表_入住时间");
        const QPoint rate = label(QStringLiteral("t_rate"), QStringLiteral("rate"));
        d.computed(unitPrice(area(rate.x(), rate.y(), grid.value)));
    };
    auto depositAndRest = [&] {
        const QPoint deposit = label(QStringLiteral("t_deposit"), QStringLiteral("deposit"));
        constexpr int kDepositText = 200;
        if (design.depositText)
            d.text(text(QStringLiteral("t_yj"), QString(), band, area(deposit.x(), deposit.y(), kDepositText)));
        if (design.storedDeposit) {
            const int shift = design.depositText ? kDepositText : 0;
            d.place(dw::Placement{QStringLiteral("客人信息表_预付款"), band,
                                  area(deposit.x() + shift, deposit.y(), grid.value - shift), {}});
        }
        pair("客人信息表_登记时间");
        if (design.operatorLine)
            pair("客房客人入住表_入住处理服务员");
        if (design.addressInLine) {
            pair("客人信息表_籍贯");
            return 10 + linesUsed() * kLineHeight;
        }
        const int addressY = 10 + linesUsed() * kLineHeight;
        d.place(field(QStringLiteral("客人信息表_籍贯"), band, kLeft, addressY, grid.label, kRight - kLeft - grid.label));
        return addressY + kLineHeight;
    };
    int summaryTop = 10;
    if (design.guestOnce) {
        roomPairs();
        const int roomBottom = 10 + linesUsed() * kLineHeight;
        d.bandHeight(Band::Detail, units::toPixelsY(roomBottom));
        band = Band::Summary;
        item = 0;
        d.drawing(line(Band::Summary, kLeft, 5, kRight, 5));
        guestPairs();
        const int bottom = depositAndRest();
        d.drawing(line(Band::Summary, kLeft, bottom, kRight, bottom));
        summaryTop = bottom + 20;
    } else {
        guestPairs();
        roomPairs();
        const int bottom = depositAndRest();
        d.drawing(line(Band::Detail, kLeft, bottom, kRight, bottom));
        d.bandHeight(Band::Detail, units::toPixelsY(bottom + 10));
    }

    // Summary: the notice lines, the signature line and the print time.
    const int top = summaryTop - 10;
    d.bandHeight(Band::Summary, units::toPixelsY(top + 540));
    for (int i = 0; i < noticeDesign().size(); ++i) {
        const QRectF at = area(kLeft, top + 10 + 70 * i, kRight - kLeft);
        d.text(text(QStringLiteral("t_%1").arg(i + 2), noticeDesign().at(i), Band::Summary, at));
    }
    const QString sign = ui::textOf(design.labels, QStringLiteral("sign"));
    d.text(text(QStringLiteral("t_8"), sign, Band::Summary, area(kLeft, top + 380, 600)));
    d.drawing(line(Band::Summary, 700, top + 440, 1800, top + 440));
    d.computed(printTime(Band::Summary, area(kThirds[2], top + 460, 900)));
    return d;
}

} // namespace

std::optional<dw::Definition> depositLayout(const QString &dwid)
{
    const std::optional<Design> design = designOf(dwid);
    if (!design)
        return std::nullopt;
    return build(dwid, *design);
}

} // namespace vouchers::parts
