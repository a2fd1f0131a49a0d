#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// The cash points (u_syd): the places that sell the consumption items, each with its number, its
// name, the sale price it charges and the warehouse its sales are issued from. The window w_sysz
// keeps them; charge entry, sundry-fee posting, the cashier and the reports read them here.
// Points are found by name, blanks around it ignored.
namespace cash_points {

// The point whose warehouse the front desk's sundry items are issued from.
inline const QString kFrontDeskSundries = QStringLiteral("前台杂费");
// The number of the system row, which the window never deletes.
inline const QString kSystemNumber = QStringLiteral("000");

// jgxh: which sale price of the items (u_xfxmb) the point charges.
inline const QString kPriceOne = QStringLiteral("1");    // jg
inline const QString kPriceTwo = QStringLiteral("2");    // jg2
inline const QString kPriceThree = QStringLiteral("3");  // jg3
// The item column of that price ("jg", "jg2" or "jg3"); empty when jgxh is none of them.
QString salePriceColumn(const QString &jgxh);

struct CashPoint {
    QString bh;    // number
    QString syd;   // name
    QString jgxh;  // kPriceOne .. kPriceThree; empty when not set
    QString ckck;  // the warehouse (jd_kfckb.ckmc); empty when not set
};

// The point of this name, values trimmed. None when no point has the name (t.sqlcode 100) or
// the read failed (t.sqlcode -1, t.sqlerrtext).
std::optional<CashPoint> readCashPoint(Transaction &t, const QString &name);
// The names of the points that have one, trimmed, in the order of their numbers; none when the
// read failed.
std::optional<QStringList> readCashPointNames(Transaction &t);
// The name of every point as stored, blanks and all, a blank name too, in no set order; none when
// the read failed.
std::optional<QStringList> readStoredCashPointNames(Transaction &t);

// --- the window's list ---

// Input limits in GBK bytes: the widths of the columns.
constexpr int kNumberBytes = 10;
constexpr int kNameBytes = 36;

// dddw_ckmc: the names of all warehouses (ckmc, trimmed) in the order the database gives them;
// none when the read failed.
std::optional<QStringList> readWarehouseNames(Transaction &t);

// d_syd: number, name, sale price (销售价一/二/三 storing "1"/"2"/"3") and warehouse (one of
// `warehouses`, stored by name), sorted by number as text; saved by u_id.
dw::Definition d_syd(const QStringList &warehouses);

// The refusals of the window, empty when there is none.
// Deleting a row whose number (as typed, blanks around it ignored) is kSystemNumber.
QString deleteRefusal(const QString &number);
inline const QString kSystemRowRefusal = QStringLiteral("该项为系统配置项,不能删除!");
// Saving names of which two are the same, blanks around them ignored (empty names aside):
// "收银点名称【X】重复！" for the first such name.
QString duplicateNameRefusal(const QStringList &names);

} // namespace cash_points
