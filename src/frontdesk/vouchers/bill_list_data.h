#pragma once

#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"

#include <QString>
#include <QStringList>

namespace dw {
class DataStore;
}

// The bill reprint window (w_list_bill) without widgets: the two guest lists it shows, the
// search that narrows them, the guest a click chooses and the voucher window that reprints it.
namespace bill_list {

// --- the lists -------------------------------------------------------------------------------

// The bill kinds of ddlb_1, by item text (trimmed): "入住单" the check-in voucher of a guest in
// house; any other text the settlement bill of a guest who has left and settled.
enum class Kind { CheckIn, Settlement };
inline const QStringList kKindItems = {QStringLiteral("入住单"), QStringLiteral("结账单")};
Kind kindOf(const QString &itemText);

// dw_list_bill12: one row per current stay of a guest in house (客房客人入住表 with 客人信息表,
// 离开 0): 房间名称, 客人姓名, 入住时间 ("yy-mm-dd hh:mm") and the guest number `userid`, by room.
// dw_list_bill22: one row per settled history row of a guest who has left (客房客人入住历史表
// with 客人信息表, 离开 1, 已结账 1): 房间名称, 姓名, 入住时间, 退房时间 and `userid`, the latest
// check-out first. Both read without arguments and show the guest number first.
const dw::Definition &dw_list_bill12();
const dw::Definition &dw_list_bill22();
const dw::Definition &listOf(Kind kind);

// Column names of the lists (the room and the check-in columns differ by list).
inline const QString kGuestColumn = QStringLiteral("userid");
inline const QString kNameColumn = QStringLiteral("客人信息表_姓名");
QString roomColumn(Kind kind);

// --- the search ------------------------------------------------------------------------------

// The search fields of ddlb_2, by item text (compared as it stands).
inline const QStringList kFieldItems = {QStringLiteral("客人编号"), QStringLiteral("客人姓名"),
                                        QStringLiteral("房间编号")};
// The column the field searches in a list of that kind; empty for a text that is no field.
QString searchColumn(Kind kind, const QString &fieldItem);

// The rows a search keeps: those whose field column contains the typed text, trimmed of blanks
// at both ends, anywhere in its value and character for character ("%" and "_" are plain
// characters). A text of blanks only, or a field that names no column, keeps every row.
dw::Predicate searchFilter(Kind kind, const QString &fieldItem, const QString &typed);
// True when the typed text narrows the list (it is not blanks only).
bool narrows(const QString &typed);

// --- the choice ------------------------------------------------------------------------------

// The guest a click on the list chose: the row's room and name, trimmed of blanks, and its
// guest number as listed.
struct Selection {
    QString roomid;
    QString nameid;
    QString userid;
    bool isComplete() const { return !roomid.isEmpty() && !nameid.isEmpty() && !userid.isEmpty(); }
    bool operator==(const Selection &) const = default;
};
// The selection of a click on the list of that kind; none for a click on no row or no column.
std::optional<Selection> selectionAt(const dw::DataStore &list, Kind kind, int row, const QString &column);

inline const QString kNothingChosen = QStringLiteral("请选定打算打印的房间与客人账单！");

// --- the reprint -----------------------------------------------------------------------------

// The voucher window that reprints a bill and the layout it shows: a check-in voucher always
// with w_list_dwprint and dw_list_register_bd; a settlement bill as the itemised bill
// (w_list_dwprint_zs, dw_list_leave_zs) when the sundry-details switch g_print is 1, else as
// the settlement voucher (w_list_dwprint, dw_list_leave6).
struct Reprint {
    QString window;
    str_print_bill_parm parm;
};
Reprint reprintOf(Kind kind, int g_print, const Selection &selection);

} // namespace bill_list
