/*
 * Builds the two fixed descriptions of the check-out window, one Chinese and one English, and
 * hands out the one asked for by reference. Each description gathers the window's names, size,
 * boards, behaviour switches and texts in one record, so the rest of the module asks a field
 * instead of testing the language. Captions reach the window by two routes: a table keyed by
 * control name, and three small sets chosen by the pricing mode. The records are built once and
 * are constant afterwards, so callers may hold the reference for as long as the program runs.
 */
#include "frontdesk/check_out/check_out_edition.h"

#include "frontdesk/boards/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/settlement/names.h"
#include "hotel/pending_windows.h"

namespace check_out_form {

namespace {

// Month captions are Chinese in both editions.
ModeCaptions byMonth()
{
    // The values are filled in by position: planned, stayed, counted, charged. All four are plain
    // strings, so a swap would still compile and only show as a wrong label. The second and third
    // are equal here, as in the day and hour sets, because both label the time actually stayed.
    return {QStringLiteral("预住月数"), QStringLiteral("实住月数"), QStringLiteral("实住月数"), QStringLiteral("记作月数")};
}

// The status board goes first and the information board second, and the list keeps that order.
// Both parameters have the same type, so the compiler does not notice swapped arguments.
QStringList boardsOf(const char *statusBoard, const char *informationBoard)
{
    return {QString::fromLatin1(statusBoard), QString::fromLatin1(informationBoard)};
}

// Fields not set here keep the defaults of Edition: the cleared edits are empty and the three
// switches moveAllReadsAuditAlways, exactTimes and tabsThroughAmountsOnly are off. A new field
// with a default therefore takes effect here without any change to this function.
Edition chinese()
{
    Edition e;
    e.language = Language::Chinese;
    e.windowName = names::w_trans_leave;
    e.finder = names::w_select_user;
    e.settlement = names::w_trans_pay;
    e.title = QStringLiteral("客人退房");
    e.width = 2939;
    e.height = 1932;
    e.listsCaption = QStringLiteral("退房操作（左－＞右为退房）");
    e.roomCaption = QStringLiteral("房间资料");
    e.boards = boardsOf(names::w_search_room_info, names::w_room_info);
    e.showsPriceNote = true;
    // The day and hour sets carry no colon, while st_4 and st_5 in the table below end with one.
    // The table texts stand until a room's mode is known.
    e.byDay = {QStringLiteral("预住天数"), QStringLiteral("实住天数"), QStringLiteral("实住天数"), QStringLiteral("记作天数")};
    e.byHour = {QStringLiteral("预住时数"), QStringLiteral("实住时数"), QStringLiteral("实住时数"), QStringLiteral("记作时数")};
    e.byMonth = byMonth();
    // Keyed by control name, so the order of the rows carries no meaning for a reader of the
    // table. The texts of st_54 and st_55 are the same as listsCaption and roomCaption above; a
    // change of wording has to be made in both places.
    e.captions = {
        {QStringLiteral("st_1"), QStringLiteral("姓名：")},
        {QStringLiteral("st_2"), QStringLiteral("性别：")},
        {QStringLiteral("st_7"), QStringLiteral("籍贯：")},
        {QStringLiteral("st_8"), QStringLiteral("民族：")},
        {QStringLiteral("st_9"), QStringLiteral("证件类型：")},
        {QStringLiteral("st_10"), QStringLiteral("证件号码：")},
        {QStringLiteral("st_12"), QStringLiteral("入住人数：")},
        {QStringLiteral("st_14"), QStringLiteral("结账方式：")},
        {QStringLiteral("st_13"), QStringLiteral("登记时间：")},
        {QStringLiteral("st_15"), QStringLiteral("已预付款：")},
        {QStringLiteral("st_11"), QStringLiteral("入住类型：")},
        {QStringLiteral("st_16"), QStringLiteral("签单人：")},
        {QStringLiteral("st_54"), QStringLiteral("退房操作（左－＞右为退房）")},
        {QStringLiteral("st_55"), QStringLiteral("房间资料")},
        {QStringLiteral("st_29"), QStringLiteral("房号")},
        {QStringLiteral("st_30"), QStringLiteral("规格")},
        {QStringLiteral("st_51"), QStringLiteral("记价方式")},
        {QStringLiteral("st_31"), QStringLiteral("楼层")},
        {QStringLiteral("st_34"), QStringLiteral("单价")},
        {QStringLiteral("st_35"), QStringLiteral("折扣")},
        {QStringLiteral("st_32"), QStringLiteral("预住天数")},
        {QStringLiteral("st_33"), QStringLiteral("预价")},
        {QStringLiteral("st_37"), QStringLiteral("实住天数")},
        {QStringLiteral("st_36"), QStringLiteral("入住时间")},
        {QStringLiteral("st_38"), QStringLiteral("入住说明")},
        {QStringLiteral("st_48"), QStringLiteral("应付款")},
        {QStringLiteral("st_4"), QStringLiteral("实住天数：")},
        {QStringLiteral("st_5"), QStringLiteral("记作天数：")},
        {QStringLiteral("cbx_2"), QStringLiteral("会员退房")},
        {QStringLiteral("st_53"), QStringLiteral("会员卡号：")},
        {QStringLiteral("cbx_3"), QStringLiteral("一卡通")},
        {QStringLiteral("st_56"), QStringLiteral("一卡通折扣卡号：")},
        {QStringLiteral("st_6"), QStringLiteral("该房应收：")},
        {QStringLiteral("st_50"), QStringLiteral("元")},
        {QStringLiteral("st_57"), QStringLiteral("注：有修改房价权限的操作员可直接在应收上面修改客房费")},
        {QStringLiteral("cb_3"), QStringLiteral("选择客人")},
        {QStringLiteral("cb_4"), QStringLiteral("确定/退房")},
        {QStringLiteral("cb_5"), QStringLiteral("取消/ 关闭")},
    };
    return e;
}

// Sets the switches that the Chinese edition leaves off, and leaves showsPriceNote at its default
// false. The table still has a text for st_57, so a caption in the table does not mean that the
// control is shown.
Edition english()
{
    Edition e;
    e.language = Language::English;
    e.windowName = names::w_trans_leave_e;
    e.finder = names::w_select_user_e;
    e.settlement = names::w_trans_pay_e;
    e.title = QStringLiteral("Check out");
    e.width = 3337;
    e.height = 1972;
    // Kept apart from st_54 and st_55 in the table, whose spacing and capitals differ slightly, so
    // neither text can be derived from the other.
    e.listsCaption = QStringLiteral("check out operation (left - > right)");
    e.roomCaption = QStringLiteral("Room info");
    e.boards = boardsOf(names::w_search_room_info_e, names::w_room_info_e);
    // Form::clearPanel writes this into em_1, em_2 and em_3. A room whose computation stops
    // therefore shows 0 in all three here, where the Chinese window shows them blank.
    e.clearedEdit = QStringLiteral("0");
    // This decides whether ">>" can lock the amounts: with it on, an audited room locks them even
    // when no release by housekeeping is required.
    e.moveAllReadsAuditAlways = true;
    // Form::compute passes this on to the charge computation, so it can affect what a guest pays
    // and not only what is displayed.
    e.exactTimes = true;
    e.tabsThroughAmountsOnly = true;
    e.byDay = {QStringLiteral("days to stay"), QStringLiteral("days of stay"), QStringLiteral("days of stay"),
               QStringLiteral("days of record")};
    e.byHour = {QStringLiteral("hours to stay"), QStringLiteral("hours of stay"), QStringLiteral("hours of stay"),
                QStringLiteral("hours of record")};
    e.byMonth = byMonth();
    e.captions = {
        {QStringLiteral("st_1"), QStringLiteral("Name：")},
        {QStringLiteral("st_2"), QStringLiteral("sex：")},
        {QStringLiteral("st_7"), QStringLiteral("Native place：")},
        {QStringLiteral("st_8"), QStringLiteral("Nationality：")},
        {QStringLiteral("st_9"), QStringLiteral("Credential type")},
        {QStringLiteral("st_10"), QStringLiteral("Credential no")},
        {QStringLiteral("st_12"), QStringLiteral("population：")},
        {QStringLiteral("st_14"), QStringLiteral("payment way：")},
        {QStringLiteral("st_13"), QStringLiteral("Registe time")},
        {QStringLiteral("st_15"), QStringLiteral("depoist：")},
        {QStringLiteral("st_11"), QStringLiteral("guest type：")},
        {QStringLiteral("st_16"), QStringLiteral("Signed man：")},
        {QStringLiteral("st_54"), QStringLiteral("check out  operation (left - > right)")},
        {QStringLiteral("st_55"), QStringLiteral("room info")},
        {QStringLiteral("st_29"), QStringLiteral("room no")},
        {QStringLiteral("st_30"), QStringLiteral("room type")},
        {QStringLiteral("st_51"), QStringLiteral("Count  price way")},
        {QStringLiteral("st_31"), QStringLiteral("Floor")},
        {QStringLiteral("st_34"), QStringLiteral("Unit price")},
        {QStringLiteral("st_35"), QStringLiteral("Discount")},
        {QStringLiteral("st_32"), QStringLiteral("days to stay")},
        {QStringLiteral("st_33"), QStringLiteral("destine price")},
        {QStringLiteral("st_37"), QStringLiteral("days of stay")},
        {QStringLiteral("st_36"), QStringLiteral("check_in time")},
        {QStringLiteral("st_38"), QStringLiteral("note")},
        {QStringLiteral("st_48"), QStringLiteral("payable amount")},
        {QStringLiteral("st_4"), QStringLiteral("days of stay")},
        {QStringLiteral("st_5"), QStringLiteral("days of record ")},
        {QStringLiteral("cbx_2"), QStringLiteral("member check out")},
        {QStringLiteral("st_53"), QStringLiteral("Membership card number")},
        {QStringLiteral("cbx_3"), QStringLiteral("A cartoon")},
        {QStringLiteral("st_56"), QStringLiteral("A cartoon discount card number")},
        {QStringLiteral("st_6"), QStringLiteral("Receivable amount：")},
        {QStringLiteral("st_50"), QStringLiteral("元")},
        {QStringLiteral("st_57"), QStringLiteral("注：有修改房价权限的操作员可直接在应收上面修改客房费")},
        {QStringLiteral("cb_3"), QStringLiteral("Choose guest")},
        {QStringLiteral("cb_4"), QStringLiteral("Ok")},
        {QStringLiteral("cb_5"), QStringLiteral("Exit")},
    };
    return e;
}

} // namespace

// Looks in this edition's own table only; there is no fallback to the other language, so a new
// control needs a row in both tables.
QString Edition::caption(const QString &control) const
{
    return ui::textOf(captions, control);
}

ModeCaptions Edition::captionsFor(room_charge::Mode mode) const
{
    switch (mode) {
    case room_charge::Mode::Day:
        return byDay;
    case room_charge::Mode::Hour:
        return byHour;
    // Month leaves the switch and takes the return below, which also gives the function a result
    // for a value outside the enumeration. Without a default label, a compiler that checks
    // switches can report a mode added later.
    case room_charge::Mode::Month:
        break;
    }
    return byMonth;
}

// Both records are built on the first call, whichever language it asks for, and live until the
// program ends. Form stores the returned reference as a member, so returning a temporary or a
// rebuilt record here would leave it dangling. Any language other than English gets the Chinese
// record.
const Edition &edition(Language language)
{
    static const Edition chineseEdition = chinese();
    static const Edition englishEdition = english();
    return language == Language::English ? englishEdition : chineseEdition;
}

// Takes no edition because the text is the same in both windows. Month is again the result after
// the switch.
QString modeText(room_charge::Mode mode)
{
    switch (mode) {
    case room_charge::Mode::Day:
        return QStringLiteral("按天");
    case room_charge::Mode::Hour:
        return QStringLiteral("按小时");
    case room_charge::Mode::Month:
        break;
    }
    return QStringLiteral("按月");
}

} // namespace check_out_form
