/*
 * Builds the settlement layouts in code. settlementLayout() picks a builder by name; the builder
 * sets the query, adds its columns, gives them headings and formats, and then places columns,
 * texts and lines band by band. leave61() and leave6() both start from stayList() and add their
 * own summary, while leave62() queries the guest's account alone. Positions are in layout units
 * and y starts again in each band. Texts such as t_je or t_kff are only named places here:
 * compose() in voucher_model.cpp supplies their values under the same names, so a rename has to be
 * made on both sides.
 */
#include "frontdesk/vouchers/layout_parts.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "platform/dw_store.h"
#include "platform/units.h"

// The settlement vouchers (结账凭证): dw_list_leave61 at the end of a settlement and
// dw_list_leave6 reprinted later list the guest's settled stays, then the charges by kind, the
// amount paid and its parts; dw_list_leave61 also the deposit and what is handed back or
// collected. The interim settlement voucher dw_list_leave62 (中途结账凭证) shows the guest's
// account and the amount settled part-way.
namespace vouchers::parts {
namespace {

using dw::Band;
using dw::Type;

// Both source lists and the visibility expressions use this one name, so the column that decides
// what a payment shows is the column the query delivers.
const QString kPayment = QStringLiteral("客人信息表_付费方式");
constexpr qint64 kSignBill = 2;  // 付费方式: 签单
constexpr qint64 kJoint = 7;     // 付费方式: 联合 (cash, sign bill and bank card parts)

// The select list and the definition's columns are both made from this list, which keeps their
// names and order in step. A column need not be placed to be needed: daysLabel() reads 记价方式 and
// the shownWhen() expressions read 付费方式, though neither is printed itself.
const QList<Source> &stayListSources()
{
    static const QList<Source> list = {
        {QStringLiteral("客房客人入住历史表.房间名称"), QStringLiteral("客房客人入住历史表_房间名称")},
        {QStringLiteral("客房客人入住历史表.规格名称"), QStringLiteral("客房客人入住历史表_规格名称")},
        {QStringLiteral("客房客人入住历史表.入住时间"), QStringLiteral("客房客人入住历史表_入住时间"), Type::DateTime},
        {QStringLiteral("客房客人入住历史表.退房时间"), QStringLiteral("客房客人入住历史表_退房时间"), Type::DateTime},
        {QStringLiteral("客房客人入住历史表.实住天数"), QStringLiteral("客房客人入住历史表_实住天数"), Type::Real},
        {QStringLiteral("客房客人入住历史表.应付价格"), QStringLiteral("客房客人入住历史表_应付价格"), Type::Decimal},
        {QStringLiteral("客房客人入住历史表.开房处理服务员"), QStringLiteral("客房客人入住历史表_开房处理服务员")},
        {QStringLiteral("客房客人入住历史表.退房处理服务员"), QStringLiteral("客房客人入住历史表_退房处理服务员")},
        {QStringLiteral("客人信息表.客人编号"), QStringLiteral("客人信息表_客人编号")},
        {QStringLiteral("客人信息表.姓名"), QStringLiteral("客人信息表_姓名")},
        {QStringLiteral("客人信息表.性别"), QStringLiteral("客人信息表_性别"), Type::Long},
        {QStringLiteral("客人信息表.随行人数"), QStringLiteral("客人信息表_随行人数"), Type::Long},
        {QStringLiteral("客人信息表.登记时间"), QStringLiteral("客人信息表_登记时间"), Type::DateTime},
        {QStringLiteral("客人信息表.离开时间"), QStringLiteral("客人信息表_离开时间"), Type::DateTime},
        {QStringLiteral("客人信息表.离开处理服务员"), QStringLiteral("客人信息表_离开处理服务员")},
        {QStringLiteral("客人信息表.客人类型"), QStringLiteral("客人信息表_客人类型")},
        {QStringLiteral("客人信息表.预付款"), QStringLiteral("客人信息表_预付款"), Type::Decimal},
        {QStringLiteral("客人信息表.实付款"), QStringLiteral("客人信息表_实付款"), Type::Decimal},
        {QStringLiteral("客房客人入住历史表.记价方式"), QStringLiteral("客房客人入住历史表_记价方式")},
        {QStringLiteral("客人信息表.付费方式"), kPayment, Type::Long},
        {QStringLiteral("客房客人入住历史表.说明"), QStringLiteral("客房客人入住历史表_说明")},
        {QStringLiteral("客人信息表.籍贯"), QStringLiteral("客人信息表_籍贯")},
    };
    return list;
}

// One table, so the SQL names carry no table prefix. The layout names keep the 客人信息表_ prefix of
// the stay list, and so column(), setHeading() and signBillStamp() work on either kind of layout.
const QList<Source> &accountSources()
{
    static const QList<Source> list = {
        {QStringLiteral("客人编号"), QStringLiteral("客人信息表_客人编号")},
        {QStringLiteral("姓名"), QStringLiteral("客人信息表_姓名")},
        {QStringLiteral("性别"), QStringLiteral("客人信息表_性别"), Type::Long},
        {QStringLiteral("随行人数"), QStringLiteral("客人信息表_随行人数"), Type::Long},
        {QStringLiteral("登记时间"), QStringLiteral("客人信息表_登记时间"), Type::DateTime},
        {QStringLiteral("离开时间"), QStringLiteral("客人信息表_离开时间"), Type::DateTime},
        {QStringLiteral("离开处理服务员"), QStringLiteral("客人信息表_离开处理服务员")},
        {QStringLiteral("客人类型"), QStringLiteral("客人信息表_客人类型")},
        {QStringLiteral("预付款"), QStringLiteral("客人信息表_预付款"), Type::Decimal},
        {QStringLiteral("实付款"), QStringLiteral("客人信息表_实付款"), Type::Decimal},
        {QStringLiteral("付费方式"), kPayment, Type::Long},
        {QStringLiteral("籍贯"), QStringLiteral("客人信息表_籍贯")},
    };
    return list;
}

// The footer lines' own wording, kept where the hotel's contact data leaves a line unset.
const QString kThanksDesign = QStringLiteral("感谢你的光临，欢迎下次惠顾！　    联系电话：") + QString(35, QLatin1Char(' '))
                              + QStringLiteral("　传真：") + QString(8, QLatin1Char(' '));
const QString kHomePageDesign = QStringLiteral("主页：") + QString(51, QLatin1Char(' ')) + QStringLiteral("http://")
                                + QString(7, QLatin1Char(' '));
const QString kAddressDesign = QStringLiteral("地址：");

// Works on columns already in the definition, so addColumns() has to run first. A name that
// matches no column changes nothing and gives no error, which makes a misspelt name easy to miss.
void setHeading(dw::Definition &d, const char *column, const QString &heading, const QString &format = {})
{
    for (dw::Column &c : d.columns()) {
        // The column names are Chinese and need fromUtf8(); read as Latin-1, each byte would
        // become a character of its own and nothing would match.
        if (c.name == QString::fromUtf8(column)) {
            c.heading(heading);
            // Without a format the column keeps the display it has.
            if (!format.isEmpty())
                c.display(format);
        }
    }
}

// A place on a line of the summary: a third of the line or a quarter.
struct Slot {
    int x = 0;
    int label = 0;
    int value = 0;
};
// `i` is 0 to 2 and is not checked. third(1) has its label from 1060 to 1400 and its value from
// there to 2020, just short of third(2) at 2024; third(2) ends at 2024 + 340 + 620 = 2984, which
// is kRight.
constexpr Slot third(int i)
{
    return {kThirds[i], kThirdLabel, kThirdValue};
}
// `i` is 0 to 3 and is not checked. quarter(1) has its label from 830 to 1130 and its value from
// there to 1550, 14 units before quarter(2) at 1564.
constexpr Slot quarter(int i)
{
    return {kQuarters[i], kQuarterLabel, kQuarterValue};
}

// A column of the guest's account with its label (its heading).
void column(dw::Definition &d, const char *name, Slot at, int y)
{
    d.place(field(QString::fromUtf8(name), Band::Summary, at.x, y, at.label, at.value));
}

// A label text and the value text beside it, the value filled by the window.
void labelled(dw::Definition &d, const char *labelName, const QString &label, const char *valueName,
              const QString &design, Slot at, int y)
{
    d.text(text(QString::fromLatin1(labelName), label, Band::Summary, area(at.x, y, at.label)));
    // The value starts where the label ends: in quarter(2) the label is at 1564 and the value at
    // 1564 + 300 = 1864.
    d.text(text(QString::fromLatin1(valueName), design, Band::Summary, area(at.x + at.label, y, at.value)));
}

// The same, both printed only for a joint payment.
void jointPart(dw::Definition &d, const char *labelName, const QString &label, const char *valueName, Slot at, int y)
{
    // The design text is empty, so a part for which no amount is supplied stays blank.
    labelled(d, labelName, label, valueName, QString(), at, y);
    // labelled() has already put both texts into the definition, so they are looked up there by
    // name. Each gets an expression over its own name and therefore shows its own text, not that
    // of its neighbour.
    for (dw::Text &t : d.texts()) {
        if (t.name == QLatin1String(labelName) || t.name == QLatin1String(valueName))
            t.dynamicText = shownWhen(t.name, kPayment, kJoint);
    }
}

// The charges by kind, the texts the window fills (design text "text").
void charges(dw::Definition &d, const QString &sundryLabel, const Slot (&at)[4], const int (&y)[4])
{
    const QString design = QStringLiteral("text");
    // at[i] and y[i] belong together, in the order room, telephone, dining, sundry. compose()
    // supplies a value for all four in both layouts that call this, so the design text is only a
    // placeholder.
    labelled(d, "t_6", QStringLiteral("客 房 费："), "t_kff", design, at[0], y[0]);
    labelled(d, "t_7", QStringLiteral("电 话 费："), "t_dhf", design, at[1], y[1]);
    labelled(d, "t_9", QStringLiteral("餐 饮 费："), "t_cyf", design, at[2], y[2]);
    labelled(d, "t_10", sundryLabel, "t_zf", design, at[3], y[3]);
}

// The joint parts and the sign-bill unit on one line.
void paymentParts(dw::Definition &d, int y)
{
    jointPart(d, "t_13", QStringLiteral("现金："), "t_xj", quarter(0), y);
    jointPart(d, "t_14", QStringLiteral("签单："), "t_gz", quarter(1), y);
    jointPart(d, "t_15", QStringLiteral("银行卡："), "t_yhk", quarter(2), y);
    // Unlike the three parts before it, the sign-bill unit has no visibility expression: its label
    // prints whatever the payment, with an empty value when the guest has no unit.
    labelled(d, "t_18", QStringLiteral("签单单位："), "t_gzdw", QString(), quarter(3), y);
}

// The hotel's footer lines as designed; the window writes them.
void footer(dw::Definition &d, int thanksY, int homePageY, int addressY)
{
    // The names do not follow the order on the page: t_4 stands above t_3. footerLines() may leave
    // one of them out, and that line then keeps the design text given here.
    d.text(text(QStringLiteral("t_2"), kThanksDesign, Band::Summary, area(kLeft, thanksY, kRight - kLeft)));
    // This line and the next end at 96 + 1850 = 1946, which leaves the last third, from 2024, free
    // for the sign-bill stamp beside them.
    d.text(text(QStringLiteral("t_4"), kHomePageDesign, Band::Summary, area(kLeft, homePageY, 1850)));
    d.text(text(QStringLiteral("t_3"), kAddressDesign, Band::Summary, area(kLeft, addressY, 1850)));
}

// A large text in the last third, 140 units high where a normal line has 64, printed only while
// the first row's 付费方式 is 2. The layout's query has to deliver that column.
void signBillStamp(dw::Definition &d, int y)
{
    dw::Text stamp = text(QStringLiteral("t_qd"), QStringLiteral("签单支付"), Band::Summary, area(kThirds[2], y, 700, 140));
    // Qt substitutes another font where this one is not installed, and the width of the stamp may
    // then change.
    stamp.font = QFont(QStringLiteral("楷体_GB2312"), 26);
    stamp.dynamicText = shownWhen(stamp.name, kPayment, kSignBill);
    d.text(stamp);
}

// A signature: its label at `y` and the line to sign on at `lineY`, both in the summary band.
struct Signature {
    int y = -1;  // -1: the layout has none
    int lineY = -1;
};

// The guest's signature; the manager's (t_8, where the layout has one) keeps its line, while its
// label never prints.
void signatures(dw::Definition &d, Signature guest, Signature manager = {})
{
    d.text(text(QStringLiteral("t_12"), QStringLiteral("客人签名："), Band::Summary, area(kLeft, guest.y, 360)));
    // The label ends at 96 + 360 = 456, so the line to sign on starts 6 units after it.
    d.drawing(line(Band::Summary, 462, guest.lineY, 1435, guest.lineY));
    if (manager.y >= 0) {
        dw::Text label = text(QStringLiteral("t_8"), QStringLiteral("领导签名："), Band::Summary, area(kLeft, manager.y, 360));
        // The label is hidden rather than left out, so t_8 still exists in the definition; only
        // its line shows on paper.
        label.visible = false;
        d.text(label);
        d.drawing(line(Band::Summary, 462, manager.lineY, 1435, manager.lineY));
    }
}

// `height` is in layout units and is converted here. The rule lies 4 units above the lower edge so
// that it stays inside the band: at 140 for a height of 144.
void header(dw::Definition &d, int height, bool rule)
{
    d.bandHeight(Band::Header, units::toPixelsY(height));
    d.drawing(logo());
    d.text(title(599, 44, 1705));
    if (rule)
        d.drawing(line(Band::Header, kLeft, height - 4, kRight, height - 4));
}

// The days label of a stay: "实住天数" for a stay charged by the day (记价方式 '1'), else
// "实住时数"; a text the window sets ("实住月数") replaces both.
dw::Text daysLabel(const QRectF &rect)
{
    dw::Text t = text(QStringLiteral("ts_t"), QString(), Band::Detail, rect);
    // Worked out for the row being shown, so two stays on one voucher can carry different labels.
    t.dynamicText = [](const dw::Scope &scope) -> QVariant {
        // Looks first at the value set for this same text. The design text is empty, so a
        // non-empty value can only have been set from outside; compose() does that for a monthly
        // guest, and it then holds for all rows.
        const QString set = scope.store->text(QStringLiteral("ts_t"));
        if (!set.isEmpty())
            return set;
        return scope.store->itemString(scope.row, QStringLiteral("客房客人入住历史表_记价方式")) == QLatin1String("1")
                   ? QStringLiteral("实住天数")
                   : QStringLiteral("实住时数");
    };
    return t;
}

// What dw_list_leave61 and dw_list_leave6 share: the query and one block per settled stay.
dw::Definition stayList(const QString &dwid, int detailHeight)
{
    dw::Definition d(dwid);
    // Each row is one stay with the guest's account joined to it, which is how the summary can
    // print guest columns from the same result. Both conditions must hold: the stay is settled and
    // the guest has left. With no such stay there is no row, and the guest's columns have nothing
    // to show either. The argument name in the list has to match :a_krbh in the text.
    d.select(selectList(stayListSources())
                 + QStringLiteral(" FROM 客房客人入住历史表"
                                  " JOIN 客人信息表 ON 客人信息表.客人编号 = 客房客人入住历史表.客人编号"
                                  " WHERE 客房客人入住历史表.已结账 = 1 AND 客人信息表.离开 = 1"
                                  " AND 客人信息表.客人编号 = :a_krbh"
                                  " ORDER BY 客房客人入住历史表.历史编号"),
             {QStringLiteral("a_krbh")})
        .freeform()
        .font(baseFont());
    // Has to come before the headings below, which look the columns up by name.
    addColumns(d, stayListSources());
    header(d, 144, true);

    d.bandHeight(Band::Detail, units::toPixelsY(detailHeight));
    setHeading(d, "客房客人入住历史表_房间名称", QStringLiteral("房间编号："));
    setHeading(d, "客房客人入住历史表_规格名称", QStringLiteral("房间规格："));
    setHeading(d, "客房客人入住历史表_入住时间", QStringLiteral("入住时间："), QStringLiteral("[shortdate] [time]"));
    setHeading(d, "客房客人入住历史表_退房时间", QStringLiteral("退房时间："), QStringLiteral("[shortdate] [time]"));
    setHeading(d, "客房客人入住历史表_应付价格", QStringLiteral("实付价格："), QStringLiteral("0.00"));
    setHeading(d, "客房客人入住历史表_开房处理服务员", QStringLiteral("开房操作员："));
    setHeading(d, "客房客人入住历史表_退房处理服务员", QStringLiteral("退房操作员："));
    setHeading(d, "客房客人入住历史表_说明", QStringLiteral("说明："));
    // `slot` is the third of the line, 0 to 2. The three lines of the block are 80 units apart, at
    // 8, 88 and 168.
    auto pair = [&](const char *column, int slot, int y) {
        d.place(field(QString::fromUtf8(column), Band::Detail, kThirds[slot], y, kThirdLabel, kThirdValue));
    };
    pair("客房客人入住历史表_房间名称", 0, 8);
    pair("客房客人入住历史表_规格名称", 1, 8);
    // The days pair is put together by hand because its label changes with the row, while field()
    // takes the fixed heading as label. The value starts at 2024 + 340 = 2364, where the label
    // ends, and is placed without a label of its own.
    d.text(daysLabel(area(kThirds[2], 8, kThirdLabel)));
    const QRectF daysValue = area(kThirds[2] + kThirdLabel, 8, kThirdValue);
    d.place(dw::Placement{QStringLiteral("客房客人入住历史表_实住天数"), Band::Detail, daysValue, {}});
    pair("客房客人入住历史表_入住时间", 0, 88);
    pair("客房客人入住历史表_退房时间", 1, 88);
    pair("客房客人入住历史表_应付价格", 2, 88);
    pair("客房客人入住历史表_开房处理服务员", 0, 168);
    pair("客房客人入住历史表_退房处理服务员", 1, 168);
    pair("客房客人入住历史表_说明", 2, 168);

    // Only the headings are set here. The guest's columns belong to the summary, and each caller
    // places them at its own positions.
    setHeading(d, "客人信息表_客人编号", QStringLiteral("客人编号："));
    setHeading(d, "客人信息表_姓名", QStringLiteral("姓    名："));
    setHeading(d, "客人信息表_性别", QStringLiteral("性    别："));
    setHeading(d, "客人信息表_客人类型", QStringLiteral("入住类型："));
    return d;
}

// The voucher printed as a settlement ends. The stays and the guest come from the query; the
// amounts in the named texts come from the settlement passed to the window.
dw::Definition leave61()
{
    dw::Definition d = stayList(QString::fromLatin1(layouts::dw_list_leave61), 228);
    d.bandHeight(Band::Summary, units::toPixelsY(760));
    d.drawing(line(Band::Summary, kLeft, 8, kRight, 8));
    column(d, "客人信息表_客人编号", third(0), 28);
    column(d, "客人信息表_姓名", third(1), 28);
    column(d, "客人信息表_性别", third(2), 28);
    column(d, "客人信息表_客人类型", quarter(0), 104);
    // Prints the stored 预付款 of the guest. The amount handed back or collected beside it is worked
    // out from the deposit in the window's parameter, so the two figures have different sources.
    setHeading(d, "客人信息表_预付款", QStringLiteral("押金："), QStringLiteral("0.00"));
    column(d, "客人信息表_预付款", quarter(1), 104);
    labelled(d, "t_jel", QStringLiteral("付款金额："), "t_je", QString(), quarter(2), 104);
    // The label is only a default: settlementTexts() replaces t_17 with the label balanceOf()
    // chooses, as the drawer may have to collect instead of hand back.
    labelled(d, "t_17", QStringLiteral("退回："), "t_zh", QString(), quarter(3), 104);
    charges(d, QStringLiteral("杂费："), {quarter(0), quarter(1), quarter(2), quarter(3)}, {180, 180, 180, 180});
    d.drawing(line(Band::Summary, kLeft, 260, kRight, 260));
    footer(d, 268, 344, 420);
    // The full-width thanks line takes 268 to 332, so the stamp may start at 336 without touching
    // it. It reaches 476, before the payment parts at 508; keep these apart when moving a line.
    signBillStamp(d, 336);
    paymentParts(d, 508);
    signatures(d, {596, 652}, {688, 740});
    d.computed(printTime(Band::Summary, area(kThirds[2], 668, 900)));
    return d;
}

// The reprint has no balance line, and its amount paid is the stored 实付款, a column of the query,
// where leave61() has the text t_je filled by the window.
dw::Definition leave6()
{
    dw::Definition d = stayList(QString::fromLatin1(layouts::dw_list_leave6), 232);
    d.bandHeight(Band::Summary, units::toPixelsY(688));
    d.drawing(line(Band::Summary, kLeft, 8, kRight, 8));
    column(d, "客人信息表_客人编号", third(0), 32);
    column(d, "客人信息表_姓名", third(1), 32);
    column(d, "客人信息表_性别", third(2), 32);
    column(d, "客人信息表_客人类型", third(0), 108);
    setHeading(d, "客人信息表_实付款", QStringLiteral("付款金额："), QStringLiteral("0.00"));
    column(d, "客人信息表_实付款", third(1), 108);
    // The room charge goes alone into the last third at 124, beside the guest type and the amount
    // paid; telephone, dining and sundry share the line at 184.
    charges(d, QStringLiteral("杂   费："), {third(2), third(0), third(1), third(2)}, {124, 184, 184, 184});
    d.drawing(line(Band::Summary, kLeft, 260, kRight, 260));
    footer(d, 280, 360, 436);
    signBillStamp(d, 344);
    paymentParts(d, 524);
    // No second signature is given, so `manager` keeps y = -1 and neither t_8 nor its line is
    // added.
    signatures(d, {608, 672});
    d.computed(printTime(Band::Summary, area(kThirds[2], 616, 900)));
    return d;
}

// The guest may still be staying, so the query asks for neither a departure nor settled stays,
// only for the guest number.
dw::Definition leave62()
{
    dw::Definition d(QString::fromLatin1(layouts::dw_list_leave62));
    d.select(selectList(accountSources()) + QStringLiteral(" FROM 客人信息表 WHERE 客人编号 = :a_krbh"),
             {QStringLiteral("a_krbh")})
        .freeform()
        .font(baseFont());
    addColumns(d, accountSources());
    // No rule in the header: the detail band has no height, so the rule at the top of the summary
    // follows directly.
    header(d, 128, false);
    // The detail band prints nothing: the guest's account is the summary.
    d.bandHeight(Band::Detail, 0);
    d.bandHeight(Band::Summary, units::toPixelsY(736));
    setHeading(d, "客人信息表_客人编号", QStringLiteral("客人编号："));
    setHeading(d, "客人信息表_姓名", QStringLiteral("姓    名："));
    setHeading(d, "客人信息表_性别", QStringLiteral("性    别："));
    setHeading(d, "客人信息表_籍贯", QStringLiteral("籍    贯："));
    setHeading(d, "客人信息表_随行人数", QStringLiteral("随行人数："));
    setHeading(d, "客人信息表_登记时间", QStringLiteral("登记时间："), QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    setHeading(d, "客人信息表_客人类型", QStringLiteral("入住类型："));
    d.drawing(line(Band::Summary, kLeft, 8, kRight, 8));
    column(d, "客人信息表_客人编号", third(0), 48);
    column(d, "客人信息表_姓名", third(1), 48);
    column(d, "客人信息表_性别", third(0), 152);
    column(d, "客人信息表_籍贯", third(1), 152);
    column(d, "客人信息表_随行人数", third(2), 152);
    column(d, "客人信息表_登记时间", third(0), 252);
    labelled(d, "t_rql", QStringLiteral("结帐时间："), "t_rq", QString(), third(1), 252);
    column(d, "客人信息表_客人类型", third(2), 252);
    // Stays empty when the window's parameter has no interim amount.
    labelled(d, "t_jel", QStringLiteral("付款金额："), "t_je", QString(), third(0), 352);
    labelled(d, "t_czrl", QStringLiteral("结帐服务员："), "t_czr", QString(), third(1), 352);
    d.drawing(line(Band::Summary, kLeft, 444, kRight, 444));
    signBillStamp(d, 464);
    // The arguments go by role, not by place: here the manager's line at 548 lies above the
    // guest's at 660, the other way round from leave61(). Both end at 1435, clear of the stamp in
    // the last third.
    signatures(d, {604, 660}, {484, 548});
    d.computed(printTime(Band::Summary, area(kThirds[2], 652, 900)));
    return d;
}

} // namespace

// Names are compared exactly and the definition is built anew at each call. An unknown name gives
// none, which lets layout() go on to the next family; a new settlement layout needs a branch here.
std::optional<dw::Definition> settlementLayout(const QString &dwid)
{
    if (dwid == QLatin1String(layouts::dw_list_leave61))
        return leave61();
    if (dwid == QLatin1String(layouts::dw_list_leave6))
        return leave6();
    if (dwid == QLatin1String(layouts::dw_list_leave62))
        return leave62();
    return std::nullopt;
}

} // namespace vouchers::parts
