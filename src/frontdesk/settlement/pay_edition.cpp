/*
 * Holds what differs between the Chinese and the English settlement window as data: window names,
 * captions, column headings, boards and a few layout settings. Two builders each fill an Edition,
 * and edition() builds both once and hands out the one for the language asked for. Whatever a
 * builder does not set stays at Edition's own default, so a new field needs a look at both
 * builders.
 */
#include "frontdesk/settlement/pay_edition.h"

#include "frontdesk/boards/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "hotel/pending_windows.h"

namespace pay_edition {

namespace {

// Leaves designedTabOrder, width and showsPriceNote alone, so this edition runs on Edition's
// defaults for them; changing a default there changes this window but not the English one.
Edition chinese()
{
    Edition e;
    e.language = settlement::Language::Chinese;
    e.windowName = names::w_trans_pay;
    e.finder = names::w_select_user;
    e.voucher = names::w_list_dwprint;
    e.itemisedBill = names::w_list_dwprint_zs;
    e.itemisedLayout = "dw_list_leave_zs";
    e.title = QStringLiteral("客人结帐");
    // Each pair is a control's name and its text, so the first string has to match the control
    // exactly. gb_1 and st_30 carry the same words under two names, and a new wording has to go
    // into both. The "&" in the button texts marks the access key in Qt, here Y and N.
    e.captions = {
        {QStringLiteral("cb_1"), QStringLiteral("选择客人")},
        {QStringLiteral("st_2"), QStringLiteral("客人编号")},
        {QStringLiteral("st_1"), QStringLiteral("客人姓名")},
        {QStringLiteral("st_7"), QStringLiteral("登记时间")},
        {QStringLiteral("st_5"), QStringLiteral("客人类型")},
        {QStringLiteral("st_3"), QStringLiteral("性别")},
        {QStringLiteral("st_6"), QStringLiteral("付费方式")},
        {QStringLiteral("st_8"), QStringLiteral("预付款额")},
        {QStringLiteral("st_9"), QStringLiteral("签单部门")},
        {QStringLiteral("st_10"), QStringLiteral("签单人")},
        {QStringLiteral("st_20"), QStringLiteral("签单的客人在本过程中只须确认应结款数字，无须支付现金")},
        {QStringLiteral("gb_1"), QStringLiteral("仍然未退房间")},
        {QStringLiteral("st_30"), QStringLiteral("仍然未退房间")},
        {QStringLiteral("st_28"), QStringLiteral("客房入住费用")},
        {QStringLiteral("st_26"), QStringLiteral("餐饮账单费用")},
        {QStringLiteral("st_27"), QStringLiteral("电话账单费用")},
        {QStringLiteral("st_29"), QStringLiteral("杂费账单费用")},
        {QStringLiteral("st_24"), QStringLiteral("收取金额")},
        {QStringLiteral("st_25"), QStringLiteral("元")},
        {QStringLiteral("cbx_3"), QStringLiteral("银行卡")},
        {QStringLiteral("cbx_1"), QStringLiteral("签单")},
        {QStringLiteral("cbx_2"), QStringLiteral("客人逃账")},
        {QStringLiteral("cbx_4"), QStringLiteral("一卡通储值卡号")},
        {QStringLiteral("cb_5"), QStringLiteral("联合结帐")},
        {QStringLiteral("cb_2"), QStringLiteral("确认(&Y)")},
        {QStringLiteral("cb_3"), QStringLiteral("取消(&N)")},
        {QStringLiteral("st_31"), QStringLiteral("注：有修改房价权限的操作员可直接在中间窗口上面的客房费上修改房费")},
    };
    // Headings go by position. These three follow the fields of bill_data::RoomInHouse: room,
    // check-in, planned days.
    e.roomsHeaders = {QStringLiteral("房间名称"), QStringLiteral("入住时间"), QStringLiteral("预住天数")};
    // The fourth heading is empty because it has no single text: that column counts days, or
    // months for a monthly guest, and Bill::daysHeader() gives 入住天数 or 入住月数 to match. The empty
    // entry still has to stand here, or 客房费 would move from the fifth place to the fourth.
    e.staysHeaders = {QStringLiteral("房间名称"), QStringLiteral("入住时间"), QStringLiteral("退房时间"), QString(),
                      QStringLiteral("客房费")};
    // Same order as the fields of settlement::OtherCharges: room, telephone, dining, sundry. The
    // captions above list dining before telephone, so the two orders must not be mixed up.
    e.chargesHeaders = {QStringLiteral("房间名称"), QStringLiteral("电话费"), QStringLiteral("餐饮费"), QStringLiteral("杂费")};
    e.boards = {QString::fromLatin1(names::w_search_room_info), QString::fromLatin1(names::w_room_info)};
    return e;
}

// Sets the same fields as chinese() and three more: designedTabOrder, width and showsPriceNote.
Edition english()
{
    Edition e;
    e.language = settlement::Language::English;
    e.windowName = names::w_trans_pay_e;
    e.designedTabOrder = true;
    e.finder = names::w_select_user_e;
    e.voucher = names::w_list_dwprint_e;
    e.itemisedBill = names::w_list_dwprint_zs_e;
    e.itemisedLayout = "dw_list_leave_zs_e";
    e.title = QStringLiteral("Settle accounts");
    e.width = 3232;
    // There are no entries for st_20 and st_25, which the Chinese table has, so the two editions
    // do not share one set of control names.
    e.captions = {
        {QStringLiteral("cb_1"), QStringLiteral("Choose guest")},
        {QStringLiteral("st_2"), QStringLiteral("Account no")},
        {QStringLiteral("st_1"), QStringLiteral("Guest name")},
        {QStringLiteral("st_7"), QStringLiteral("Registration time")},
        {QStringLiteral("st_5"), QStringLiteral("Guest type")},
        {QStringLiteral("st_3"), QStringLiteral("Sex")},
        {QStringLiteral("st_6"), QStringLiteral("Payment way")},
        {QStringLiteral("st_8"), QStringLiteral("Depoist")},
        {QStringLiteral("st_9"), QStringLiteral("Signed customer")},
        {QStringLiteral("st_10"), QStringLiteral("Signed man")},
        {QStringLiteral("gb_1"), QStringLiteral("not check_out room")},
        {QStringLiteral("st_30"), QStringLiteral("not check _out room")},
        {QStringLiteral("st_28"), QStringLiteral("room fee")},
        {QStringLiteral("st_26"), QStringLiteral("Dining fee")},
        {QStringLiteral("st_27"), QStringLiteral("telephone fee")},
        {QStringLiteral("st_29"), QStringLiteral("Miscellaneous fee")},
        {QStringLiteral("st_24"), QStringLiteral("receivable amount")},
        {QStringLiteral("cbx_3"), QStringLiteral("Bankcard")},
        {QStringLiteral("cbx_1"), QStringLiteral("Sign bill")},
        {QStringLiteral("cbx_2"), QStringLiteral("Skipper")},
        {QStringLiteral("cbx_4"), QStringLiteral("A cartoon prepaid card number")},
        {QStringLiteral("cb_5"), QStringLiteral("Union paying up")},
        {QStringLiteral("cb_2"), QStringLiteral("Ok(&Y)")},
        {QStringLiteral("cb_3"), QStringLiteral("Exit(&N)")},
        {QStringLiteral("st_31"),
         QStringLiteral("注：有修改房价权限的操作员可直接在上面的客房费和其他费的窗口上修改房费和电话费餐饮费，杂费等")},
    };
    // The st_31 text stays in the table above, in Chinese, while this flag is off.
    e.showsPriceNote = false;
    // The line break that ends some of these headings is part of the string, so a comparison with
    // the bare words would not match.
    e.roomsHeaders = {QStringLiteral("room name"), QStringLiteral("check_in time\n"), QStringLiteral("days to stay")};
    // Unlike the Chinese list, the fourth heading has a fixed text here, which speaks of days for
    // a monthly guest too.
    e.staysHeaders = {QStringLiteral("room"), QStringLiteral("check_in time"), QStringLiteral("checkout time\n"),
                      QStringLiteral("days of stay"), QStringLiteral("room fee")};
    e.chargesHeaders = {QStringLiteral("room"), QStringLiteral("telephone fee"), QStringLiteral("Dining fee\n"),
                        QStringLiteral("Miscellaneous fee\n")};
    e.boards = {QString::fromLatin1(names::w_search_room_info_e), QString::fromLatin1(names::w_room_info_e)};
    return e;
}

} // namespace

const Edition &edition(settlement::Language language)
{
    // Both editions are built on the first call, whichever language is asked for, and later calls
    // only choose between them. As function statics they are initialised once even when threads
    // call together, and the returned reference stays valid until the program ends.
    static const Edition chineseEdition = chinese();
    static const Edition englishEdition = english();
    // Any value other than English gives the Chinese edition, so a language added to the enum
    // would fall back to Chinese without an error.
    return language == settlement::Language::English ? englishEdition : chineseEdition;
}

} // namespace pay_edition
