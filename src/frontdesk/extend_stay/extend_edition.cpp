#include "frontdesk/extend_stay/extend_edition.h"

#include "frontdesk/extend_stay/extension_figures.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/extend_stay/stay_lines.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/vouchers/names.h"

namespace extend_edition {

namespace {

using extend_stay::amountText;

const QString kGuestCaption = QStringLiteral("续住客人信息");

// 客人续住 and 异价续房 share every caption but the day and deposit labels.
TextTable chineseCaptions(Mode mode)
{
    const bool newPrice = mode == Mode::NewPrice;
    TextTable captions = {
        {QStringLiteral("st_100"), kGuestCaption},
        {QStringLiteral("cb_1"), QStringLiteral("选择客人")},
        {QStringLiteral("st_51"), QStringLiteral("客人编号")},
        {QStringLiteral("st_52"), QStringLiteral("姓名")},
        {QStringLiteral("st_53"), QStringLiteral("籍贯")},
        {QStringLiteral("st_54"), QStringLiteral("民族")},
        {QStringLiteral("st_56"), QStringLiteral("证件类型")},
        {QStringLiteral("st_57"), QStringLiteral("证件号码")},
        {QStringLiteral("st_55"), QStringLiteral("类型")},
        {QStringLiteral("st_58"), QStringLiteral("人数")},
        {QStringLiteral("st_59"), QStringLiteral("登记时间")},
        {QStringLiteral("st_60"), QStringLiteral("结账方式")},
        {QStringLiteral("st_61"), QStringLiteral("已预付款")},
        {QStringLiteral("st_62"), QStringLiteral("签单部门")},
        {QStringLiteral("st_63"), QStringLiteral("具体签单人")},
        {QStringLiteral("cb_5"), QStringLiteral("返回设定")},
        {QStringLiteral("cb_6"), QStringLiteral("none")},
        {QStringLiteral("st_64"), QStringLiteral("房间编号")},
        {QStringLiteral("st_65"), QStringLiteral("规格")},
        {QStringLiteral("st_66"), QStringLiteral("楼层")},
        {QStringLiteral("st_23"), QStringLiteral("使用床位数")},
        {QStringLiteral("st_67"), QStringLiteral("预住天数")},
        {QStringLiteral("st_68"), QStringLiteral("预定价格￥")},
        {QStringLiteral("st_69"), QStringLiteral("入住单价￥")},
        {QStringLiteral("st_70"), QStringLiteral("已入住天数")},
        {QStringLiteral("st_71"), QStringLiteral("折扣")},
        {QStringLiteral("st_48"), QStringLiteral("%")},
        {QStringLiteral("st_72"), QStringLiteral("入住时间")},
        {QStringLiteral("st_99"), newPrice ? QStringLiteral("续住天数") : QStringLiteral("补住天数")},
        {QStringLiteral("st_25"), QStringLiteral("预定价格")},
        {QStringLiteral("st_50"), newPrice ? QStringLiteral("补收押金") : QStringLiteral("增加押金")},
        {QStringLiteral("st_26"), QStringLiteral("元")},
        {QStringLiteral("cb_2"), QStringLiteral("确  定")},
        {QStringLiteral("cb_3"), QStringLiteral("重  置")},
        {QStringLiteral("cb_4"), QStringLiteral("退  出")},
        {QStringLiteral("st_27"),
         QStringLiteral("注：续住时先选客人，再点击该客人要续住的房间列表，修改补住天数及押金点确定即可")},
    };
    if (newPrice) {
        captions.append({
            {QStringLiteral("st_28"), QStringLiteral("原房价")},
            {QStringLiteral("st_30"), QStringLiteral("已住天数")},
            {QStringLiteral("st_31"), QStringLiteral("入帐房费")},
            {QStringLiteral("st_33"), QStringLiteral("新房价")},
        });
    }
    return captions;
}

TextTable englishCaptions()
{
    return {
        {QStringLiteral("st_100"), QStringLiteral("Guest info")},
        {QStringLiteral("cb_1"), QStringLiteral("Choose guest")},
        {QStringLiteral("st_51"), QStringLiteral("Account no")},
        {QStringLiteral("st_52"), QStringLiteral("Name")},
        {QStringLiteral("st_53"), QStringLiteral("Native place")},
        {QStringLiteral("st_54"), QStringLiteral("Nationality")},
        {QStringLiteral("st_56"), QStringLiteral("Credential type")},
        {QStringLiteral("st_57"), QStringLiteral("Credential no.")},
        {QStringLiteral("st_55"), QStringLiteral("guest type")},
        {QStringLiteral("st_58"), QStringLiteral("population")},
        {QStringLiteral("st_59"), QStringLiteral("registe time")},
        {QStringLiteral("st_60"), QStringLiteral("payment way")},
        {QStringLiteral("st_61"), QStringLiteral("depoist")},
        {QStringLiteral("st_62"), QStringLiteral("Signed customer")},
        {QStringLiteral("st_63"), QStringLiteral("Signed man")},
        {QStringLiteral("cb_5"), QStringLiteral("返回设定")},
        {QStringLiteral("cb_6"), QStringLiteral("none")},
        {QStringLiteral("st_64"), QStringLiteral("room no")},
        {QStringLiteral("st_65"), QStringLiteral("room type")},
        {QStringLiteral("st_66"), QStringLiteral("floor")},
        {QStringLiteral("st_23"), QStringLiteral("bed in use")},
        {QStringLiteral("st_67"), QStringLiteral("days  to stay")},
        {QStringLiteral("st_68"), QStringLiteral("destine price")},
        {QStringLiteral("st_69"), QStringLiteral("Unit price")},
        {QStringLiteral("st_70"), QStringLiteral("days of stay")},
        {QStringLiteral("st_71"), QStringLiteral("Discount")},
        {QStringLiteral("st_48"), QStringLiteral("%")},
        {QStringLiteral("st_72"), QStringLiteral("check_in time")},
        {QStringLiteral("st_99"), QStringLiteral("days of overstay")},
        {QStringLiteral("st_25"), QStringLiteral("Destine price")},
        {QStringLiteral("st_50"), QStringLiteral("Add deposit")},
        {QStringLiteral("st_26"), QStringLiteral("元")},
        {QStringLiteral("cb_2"), QStringLiteral("Ok")},
        {QStringLiteral("cb_3"), QStringLiteral("Reset")},
        {QStringLiteral("cb_4"), QStringLiteral("Exit")},
        {QStringLiteral("st_27"),
         QStringLiteral("Note: choose the guest, click the room to extend in the list, set the days and the "
                        "deposit and press Ok")},
    };
}

// The Chinese messages of 确定, the same in 客人续住 and 异价续房.
void chineseMessages(Edition &e)
{
    e.chooseFirstTitle = QStringLiteral("提示：");
    e.chooseFirst = QStringLiteral("请先选客人，再点击房间列表!");
    e.badFieldTitle = QStringLiteral("提示");
    e.badAmount = QStringLiteral("%1不是正确的金额!");
    e.confirmTitle = QStringLiteral("确认");
    e.reportTitle = QStringLiteral("续房操作成功");
    e.voucherQuestionTitle = QStringLiteral("询问：");
    e.voucherQuestion = QStringLiteral("是否现在打印押金凭证?");
}

Edition chinese(const char *windowName, Mode mode, const char *finder, const char *voucherWindow,
                const char *voucherLayout)
{
    Edition e;
    e.windowName = windowName;
    e.mode = mode;
    e.title = mode == Mode::NewPrice ? QStringLiteral("异价续房") : QStringLiteral("客人续住");
    e.list = &extend_stay::dw_khkrrz;
    e.finder = finder;
    e.stayor = mode == Mode::NewPrice ? 9 : 4;
    e.voucherWindow = voucherWindow;
    e.voucherLayout = QString::fromLatin1(voucherLayout);
    e.guestCaption = kGuestCaption;
    e.captions = chineseCaptions(mode);
    chineseMessages(e);
    return e;
}

Edition english()
{
    Edition e;
    e.windowName = names::w_trans_continue_e;
    e.mode = Mode::SamePrice;
    e.english = true;
    e.title = QStringLiteral("Asking for overstay");
    e.list = &extend_stay::dw_khkrrz_e;
    e.finder = names::w_select_user_e;
    e.stayor = 4;
    e.voucherWindow = names::w_list_dwprint_e;
    e.voucherLayout = QString::fromLatin1(vouchers::layouts::dw_list_register_yf_e);
    e.guestCaption = QStringLiteral("Guest info");
    e.captions = englishCaptions();
    e.chooseFirstTitle = QStringLiteral("information：");
    e.chooseFirst = QStringLiteral("please select guest first!");
    e.badFieldTitle = QStringLiteral("information：");
    e.badAmount = QStringLiteral("%1 is not a right amount!");
    e.confirmTitle = QStringLiteral("Confirm");
    e.reportTitle = QStringLiteral("Operate successfully");
    e.voucherQuestionTitle = QStringLiteral("Inquery：");
    e.voucherQuestion = QStringLiteral("Whether print cash deposit certificate now?");
    return e;
}

const QList<Edition> &editions()
{
    static const QList<Edition> all = {
        chinese(names::w_trans_continue, Mode::SamePrice, names::w_select_user, names::w_list_dwprint,
                vouchers::layouts::dw_list_register_yf),
        chinese(names::w_trans_continue_yjf, Mode::NewPrice, names::w_select_user, names::w_list_dwprint,
                vouchers::layouts::dw_list_register_yjyf),
        english(),
        [] {
            Edition e = chinese(names::w_trans_continue_yjf_e, Mode::NewPrice, names::w_select_user_e,
                                names::w_list_dwprint_e, vouchers::layouts::dw_list_register_yjyf);
            e.historyKeepsBookedPrice = true;
            return e;
        }(),
    };
    return all;
}

} // namespace

QString Edition::caption(const QString &control) const
{
    return ui::textOf(captions, control);
}

const Edition *find(const QString &windowName)
{
    for (const Edition &e : editions()) {
        if (windowName == QLatin1String(e.windowName))
            return &e;
    }
    return nullptr;
}

const Edition &edition(const char *windowName)
{
    const Edition *e = find(QString::fromLatin1(windowName));
    Q_ASSERT(e);
    return e ? *e : editions().first();
}

QString confirmationText(const Edition &e, const Confirmation &c)
{
    if (e.english)
        return c.room + QStringLiteral(" overstay ") + QString::number(c.days) + QStringLiteral(" days，destine price：")
               + amountText(c.charge) + QStringLiteral(".\naccount no:[") + c.guest + QStringLiteral("]name：") + c.name
               + QStringLiteral(" pay deposit：") + amountText(c.deposit)
               + QStringLiteral("\nIf above data correct please press [yes] completes the operation, or cancel the "
                                "operation press [no].");
    return c.room + QStringLiteral("号房间续住") + QString::number(c.days) + QStringLiteral("天，预价为：")
           + amountText(c.charge) + QStringLiteral("元。\n此次由[") + c.guest + QStringLiteral("]姓名：") + c.name
           + QStringLiteral("的客户交纳预付费（押金）：") + amountText(c.deposit)
           + QStringLiteral("\n以上数据如果正确请按\"是\"完成操作，或按\"否\"取消操作。");
}

QString reportText(const Edition &e, const SamePriceReport &r)
{
    if (e.english)
        return QStringLiteral("room no：[") + r.room + QStringLiteral("]， overstay ") + QString::number(r.days)
               + QStringLiteral(" days\n total days") + QString::number(r.totalDays) + QStringLiteral("，days of stay")
               + r.daysStayed + QStringLiteral("，\ntotal price:") + amountText(r.booked)
               + QStringLiteral("，\naccount no[") + r.guest + QStringLiteral("]name：") + r.name
               + QStringLiteral(" make a supplementary payment for") + amountText(r.deposit);
    return QStringLiteral("操作成功：\n房间编号为：[") + r.room + QStringLiteral("]，补住") + QString::number(r.days)
           + QStringLiteral("天\n现总天数为") + QString::number(r.totalDays) + QStringLiteral("天，已入住天数为")
           + r.daysStayed + QStringLiteral("天，\n总预计价格（预价）为") + amountText(r.booked)
           + QStringLiteral("元，\n由ID[") + r.guest + QStringLiteral("]姓名：") + r.name + QStringLiteral("的客人补交")
           + amountText(r.deposit) + QStringLiteral("元预付费（押金）");
}

QString reportText(const NewPriceReport &r)
{
    return QStringLiteral("操作成功：\n房间编号为：[") + r.room + QStringLiteral("],续住") + QString::number(r.days)
           + QStringLiteral("天\n已入住天数为") + r.daysStayed + QStringLiteral("天,房费") + amountText(r.fee)
           + QStringLiteral("已入帐\n新房价为") + amountText(r.newPrice) + QStringLiteral("元，\n由ID[") + r.guest
           + QStringLiteral("]姓名：") + r.name + QStringLiteral("的客人补交") + amountText(r.deposit)
           + QStringLiteral("元预付费（押金）");
}

} // namespace extend_edition
