#pragma once

#include "platform/dw_definition.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;
namespace dw {
class DataStore;
}

// The contract units (u_xydwb) and their room prices (u_xyfjb), kept by w_xydwgl. Check-in and
// the reservations find a unit's prices by its name (room_prices::contractPrice); the price list
// shows a unit's prices by its number. So numbers and names are unique among non-empty values,
// stored and compared without the blanks around them, and a unit's price rows follow it: a save
// that renames or renumbers a unit carries its price rows along, one that deletes a unit deletes
// them.
namespace contract_units {

// Input limits in GBK bytes: the widths of the columns (jc takes any length).
constexpr int kNumberBytes = 10;    // xydwbh
constexpr int kNameBytes = 56;      // xydwmc
constexpr int kAddressBytes = 56;   // dz
constexpr int kPhoneBytes = 16;     // dh, lxrdh
constexpr int kContactBytes = 10;   // lxr
constexpr int kPostcodeBytes = 10;  // yb

// d_xydw: every unit, in the database's order: 协议编号 xydwbh, 协议单位名称 xydwmc, 简称 jc,
// 地址 dz, 电话 dh, 联系人 lxr, 联系电话 lxrdh, 邮编 yb, all edited in place; u_id hidden. Saved
// to u_xydwb by u_id.
const dw::Definition &d_xydw();

// dddw_gg: 规格名称 of every room type, in the database's order; none when the read failed.
std::optional<QStringList> readRoomTypes(Transaction &t);

// d_xyfj, argument a_xybh (a unit number, blanks around it ignored): the unit's prices, in the
// database's order: 协议单位名称 xydwmc (the unit's, not typed), 起始日期 qsrq and 结束日期 cjrq
// ("MM-DD"), 房间规格 gg (one of `roomTypes`), 标准价 bzj and 钟点价 zdj (Decimal); u_id and
// xydwbh hidden. Saved to u_xyfjb by u_id.
dw::Definition d_xyfj(const QStringList &roomTypes);

// Trims the blanks around the numbers and names of the unit list's rows added or changed, so
// that they are stored as compared.
void trimTyped(dw::DataStore &units);

// Saving numbers or names of which two are the same, blanks around them ignored (empty ones
// aside): "协议单位名称【X】重复！" for the first such name, else "协议编号【X】重复！" for the
// first such number; empty when there is none.
QString duplicateRefusal(const dw::DataStore &units);

// Whether the text (blanks around it ignored) is a day of the year written "MM-DD" (02-29
// included).
bool isMonthDay(const QString &text);
// Trims the blanks around the dates of the price list's rows (as trimTyped does).
void trimDates(dw::DataStore &prices);
// The first row of the price list whose 起始日期 or 结束日期 is no "MM-DD" day:
// "第N行的起始日期【X】不是有效日期，日期的输入格式为MM-DD,月月-日日！"; empty when every row's
// are. A range running over the new year (12-01 to 02-28) is valid.
QString periodRefusal(const dw::DataStore &prices);

// Step of a price save, before the rows are written: every new price row belongs to a unit
// stored with its number now (locked until the save ends, so that a rename on another PC waits
// for it or is seen by it) and takes that unit's name as stored. Fails the operation with
// "协议编号【X】的协议单位尚未保存或已被删除，请先保存协议单位！" for the first that does not.
bool newPricesOfStoredUnits(Operation &op, dw::DataStore &prices);

// What the unit list held when it was last read or saved, so that a save carries its renames,
// renumberings and deletions to the units' price rows.
class PriceCarry {
public:
    // After a retrieval or a committed save.
    void rowsStored(const dw::DataStore &units);
    // Step run first in the save: locks the stored units that the list renames, renumbers or no
    // longer holds and reads the keys of their price rows (those of their number as stored now,
    // and those check-in finds by their name as stored now).
    bool lockUnits(Operation &op, const dw::DataStore &units);
    // Step run after the list's rows are written: the price rows of a renamed or renumbered
    // unit take its new number and name; those of a deleted unit are deleted.
    bool carry(Operation &op, const dw::DataStore &units);

private:
    struct Stored {
        QString number;  // xydwbh as read, trimmed
        QString name;    // xydwmc as read, trimmed
    };
    struct Pending {
        qint64 unit = 0;       // u_id
        QList<qint64> prices;  // u_id of its price rows when it was locked
    };
    QList<qint64> changedOrDeleted(const dw::DataStore &units) const;

    QHash<qint64, Stored> m_stored;
    QList<Pending> m_pending;
};

} // namespace contract_units
