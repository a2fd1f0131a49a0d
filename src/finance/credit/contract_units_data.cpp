/*
 * Defines the editable lists of contract units and of their room prices, and keeps the two tables
 * consistent when they are saved. Each price row carries a copy of its unit's number and name, so
 * a rename or deletion of a unit has to reach its prices too. For a save of units, PriceCarry
 * compares the list with its snapshot from rowsStored(); lockUnits() collects the affected price
 * rows while the table still has the old texts, and carry() then rewrites or deletes them. For a
 * save of prices, newPricesOfStoredUnits() works the other way and copies the stored unit into new
 * rows. The text checks return an empty string when there is nothing to refuse.
 */
#include "finance/credit/contract_units_data.h"

#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace contract_units {
namespace {

// The same column names serve both tables. u_id is the key of each table on its own and does not
// link them; prices belong to a unit through xydwbh and xydwmc.
const QString kId = QStringLiteral("u_id");
const QString kNumber = QStringLiteral("xydwbh");
const QString kName = QStringLiteral("xydwmc");
const QString kFrom = QStringLiteral("qsrq");
const QString kTo = QStringLiteral("cjrq");
const QString kSaveFailed = QStringLiteral("保存数据不成功!");

// Rows count from 1 and the list from 0, so the text of row 1 is at index 0.
QStringList columnTexts(const dw::DataStore &list, const QString &column)
{
    QStringList texts;
    for (int row = 1; row <= list.rowCount(); ++row)
        texts << list.itemString(row, column);
    return texts;
}

} // namespace

// Updates find their row by u_id alone, so the number and the name can both be edited without
// losing the row. The select has no ORDER BY, so callers must not rely on an order.
const dw::Definition &d_xydw()
{
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_xydw"))
            .select(QStringLiteral("SELECT u_id, xydwbh, xydwmc, dz, dh, lxr, lxrdh, yb, jc FROM u_xydwb"))
            .column(dw::Column(kId, dw::Type::Long).hidden())
            .column(dw::Column(kNumber).heading(QStringLiteral("协议编号")).width(80).editable(kNumberBytes))
            .column(dw::Column(kName).heading(QStringLiteral("协议单位名称")).width(200).editable(kNameBytes))
            .column(dw::Column(QStringLiteral("jc")).heading(QStringLiteral("简称")).width(80).editable())
            .column(dw::Column(QStringLiteral("dz")).heading(QStringLiteral("地址")).width(200).editable(kAddressBytes))
            .column(dw::Column(QStringLiteral("dh")).heading(QStringLiteral("电话")).width(100).editable(kPhoneBytes))
            .column(dw::Column(QStringLiteral("lxr")).heading(QStringLiteral("联系人")).width(70).editable(kContactBytes))
            .column(dw::Column(QStringLiteral("lxrdh")).heading(QStringLiteral("联系电话")).width(100).editable(kPhoneBytes))
            .column(dw::Column(QStringLiteral("yb")).heading(QStringLiteral("邮编")).width(70).editable(kPostcodeBytes))
            .updateTable(QStringLiteral("u_xydwb"), {kId}, kId);
    return d;
}

// An empty optional is a failed read; an empty list is a good read without room types.
std::optional<QStringList> readRoomTypes(Transaction &t)
{
    auto types = t.selectTexts(QStringLiteral("SELECT 规格名称 FROM 客房规格表"));
    if (types) {
        for (QString &type : *types)
            type = text::trimSpaces(type);
    }
    return types;
}

// Returned by value and not kept static like d_xydw(), because the code table depends on the room
// types passed in. Each type is both the stored value and the shown text. The select trims both
// sides, so numbers stored with padding still match.
dw::Definition d_xyfj(const QStringList &roomTypes)
{
    QVector<std::pair<QVariant, QString>> types;
    for (const QString &type : roomTypes)
        types.append({type, type});
    return dw::Definition(QStringLiteral("d_xyfj"))
        .select(QStringLiteral("SELECT u_id, xydwbh, xydwmc, qsrq, cjrq, gg, bzj, zdj FROM u_xyfjb WHERE TRIM(xydwbh) = TRIM(:a_xybh)"),
                {QStringLiteral("a_xybh")})
        .column(dw::Column(kId, dw::Type::Long).hidden())
        .column(dw::Column(kNumber).hidden())
        .column(dw::Column(kName).heading(QStringLiteral("协议单位名称")).width(200))
        .column(dw::Column(kFrom).heading(QStringLiteral("起始日期")).width(80).editable())
        .column(dw::Column(kTo).heading(QStringLiteral("结束日期")).width(80).editable())
        .column(dw::Column(QStringLiteral("gg"))
                    .heading(QStringLiteral("房间规格"))
                    .width(140)
                    .codeTable(dw::CodeTable(types))
                    .editable())
        .column(dw::Column(QStringLiteral("bzj"), dw::Type::Decimal).heading(QStringLiteral("标准价")).width(80).editable())
        .column(dw::Column(QStringLiteral("zdj"), dw::Type::Decimal).heading(QStringLiteral("钟点价")).width(80).editable())
        .updateTable(QStringLiteral("u_xyfjb"), {kId}, kId);
}

void trimTyped(dw::DataStore &units)
{
    dw::trimTyped(units, {kNumber, kName});
}

// Names are checked before numbers, so with both repeated only the name is reported. The whole
// list is compared, unchanged rows included, but not units that are only in the table.
QString duplicateRefusal(const dw::DataStore &units)
{
    if (const auto repeat = text::firstRepeated(columnTexts(units, kName)))
        return QStringLiteral("协议单位名称【%1】重复！").arg(repeat->name);
    if (const auto repeat = text::firstRepeated(columnTexts(units, kNumber)))
        return QStringLiteral("协议编号【%1】重复！").arg(repeat->name);
    return {};
}

// The pattern demands two digits on each side and QDate then checks the day: "02-29" passes, "2-9"
// fails the pattern, and "04-31" fits the pattern but is no date.
bool isMonthDay(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d)-(\\d\\d)$"));
    const QRegularExpressionMatch match = pattern.match(text::trimSpaces(text));
    // A leap year, so that 02-29 is a day.
    return match.hasMatch() && QDate(2000, match.captured(1).toInt(), match.captured(2).toInt()).isValid();
}

void trimDates(dw::DataStore &prices)
{
    dw::trimTyped(prices, {kFrom, kTo});
}

// Stops at the first bad date, row by row and start before end; a blank date is refused as well.
// The two dates are not compared with each other, so a period from 12-20 to 01-10 passes.
QString periodRefusal(const dw::DataStore &prices)
{
    for (int row = 1; row <= prices.rowCount(); ++row) {
        for (const auto &[column, heading] : {std::pair{kFrom, QStringLiteral("起始日期")}, std::pair{kTo, QStringLiteral("结束日期")}}) {
            const QString day = prices.itemString(row, column);
            // heading and day go into one arg() call, so a typed text such as "%3" is shown as it
            // is and not taken for a placeholder.
            if (!isMonthDay(day))
                return QStringLiteral("第%1行的%2【%3】不是有效日期，日期的输入格式为MM-DD,月月-日日！").arg(row).arg(heading, day);
        }
    }
    return {};
}

// Handles only rows that are new and filled in; stored rows and untouched new ones are skipped.
// Number and name are taken from the unit's row in the table and not from the screen, so an
// unsaved rename cannot get into a price. It must run in the same operation as the write of the
// prices, or the lock would not cover it.
bool newPricesOfStoredUnits(Operation &op, dw::DataStore &prices)
{
    QHash<QString, QString> names;  // by number, as stored now
    for (int row = 1; row <= prices.rowCount(); ++row) {
        if (prices.rowStatus(row) != dw::RowStatus::NewModified)
            continue;
        const QString number = text::trimSpaces(prices.itemString(row, kNumber));
        // Several new rows of one unit lock and read it only once.
        if (!names.contains(number)) {
            // The lock makes a rename of the unit on another PC wait for this save, or this save see it.
            if (!number.isEmpty()
                && !op.execute(QStringLiteral("UPDATE u_xydwb SET xydwbh = xydwbh WHERE TRIM(xydwbh) = ?"), {number}, kSaveFailed))
                return false;
            // A blank number skips the query and ends in the same refusal as a unit that is not
            // stored.
            const auto unit = number.isEmpty()
                ? std::nullopt
                : op.selectOne(QStringLiteral("SELECT xydwmc FROM u_xydwb WHERE TRIM(xydwbh) = ?"), {number}, kSaveFailed);
            // selectOne() gives nothing both on an error and on no match, so the error has to be
            // ruled out before the unit is called missing.
            if (op.failed())
                return false;
            if (!unit)
                return op.fail(QStringLiteral("协议编号【%1】的协议单位尚未保存或已被删除，请先保存协议单位！").arg(number));
            names.insert(number, text::trimSpaces(unit->text(kName)));
        }
        if (prices.itemString(row, kName) != names.value(number))
            prices.setItem(row, kName, names.value(number));
        if (prices.itemString(row, kNumber) != number)
            prices.setItem(row, kNumber, number);
    }
    return true;
}

// Takes the state that later changes are measured against, so it belongs where the list equals the
// table: after a load and after a completed save. carry() does not refresh it.
void PriceCarry::rowsStored(const dw::DataStore &units)
{
    m_stored.clear();
    for (int row = 1; row <= units.rowCount(); ++row) {
        // A row added and never written has no key.
        if (const auto id = units.itemKey(row, kId))
            m_stored.insert(*id, {text::trimSpaces(units.itemString(row, kNumber)), text::trimSpaces(units.itemString(row, kName))});
    }
}

// Returns changed units in list order, then deleted ones by ascending key. With 3, 5 and 9 in the
// snapshot, and a list holding 9 renamed, 3 unchanged and no 5, the result is 9, 5. Texts are
// compared trimmed, so padding alone is no change, and units new since the snapshot are left out
// because no stored prices follow them yet.
QList<qint64> PriceCarry::changedOrDeleted(const dw::DataStore &units) const
{
    QList<qint64> ids;
    QSet<qint64> held;
    for (int row = 1; row <= units.rowCount(); ++row) {
        const auto id = units.itemKey(row, kId);
        if (!id || !m_stored.contains(*id))
            continue;
        held.insert(*id);
        const Stored &stored = m_stored[*id];
        if (text::trimSpaces(units.itemString(row, kNumber)) != stored.number
            || text::trimSpaces(units.itemString(row, kName)) != stored.name)
            ids << *id;
    }
    QList<qint64> stored = m_stored.keys();
    // Sorting gives the deleted units a fixed order, so they are also locked in that order.
    std::sort(stored.begin(), stored.end());
    for (const qint64 id : std::as_const(stored)) {
        if (!held.contains(id))
            ids << id;
    }
    return ids;
}

// Must run before the unit list is written, because it finds the prices by the number and name
// still in the table. Those are read afresh after the lock and not taken from m_stored, since
// another PC may have renamed the unit after the snapshot.
bool PriceCarry::lockUnits(Operation &op, const dw::DataStore &units)
{
    // Drops what an earlier save that failed may have left behind.
    m_pending.clear();
    for (const qint64 id : changedOrDeleted(units)) {
        // The lock makes a price save of the unit on another PC wait for this save, or this save see it.
        if (!op.execute(QStringLiteral("UPDATE u_xydwb SET xydwbh = xydwbh WHERE u_id = ?"), {id}, kSaveFailed))
            return false;
        const auto unit = op.selectOne(QStringLiteral("SELECT xydwbh, xydwmc FROM u_xydwb WHERE u_id = ?"), {id}, kSaveFailed);
        if (op.failed())
            return false;
        // A unit gone meanwhile is told by the list's own write.
        if (!unit)
            continue;
        const QString number = text::trimSpaces(unit->text(kNumber));
        const QString name = text::trimSpaces(unit->text(kName));
        // Its price rows: those the price list shows (its number) and those check-in finds (its name).
        const QList<Row> prices = op.select(
            QStringLiteral("SELECT u_id FROM u_xyfjb WHERE (TRIM(xydwbh) = ? AND TRIM(xydwbh) <> '') "
                           "OR (TRIM(xydwmc) = ? AND TRIM(xydwmc) <> '') ORDER BY u_id"),
            {number, name}, kSaveFailed);
        if (op.failed())
            return false;
        // Only keys are kept, and for all units before carry() writes anything. If two units swap
        // the numbers A1 and A2, each still has its own price rows, whereas a search by number
        // during the rewrite would mix them.
        Pending pending{id, {}};
        for (const Row &price : prices)
            pending.prices << price.integer(kId);
        m_pending << pending;
    }
    return true;
}

// Uses the keys gathered by lockUnits() in the same operation. Prices of a unit still in the list
// get its present number and name; prices of a unit no longer there are deleted.
bool PriceCarry::carry(Operation &op, const dw::DataStore &units)
{
    QHash<qint64, int> rows;
    for (int row = 1; row <= units.rowCount(); ++row) {
        if (const auto id = units.itemKey(row, kId))
            rows.insert(*id, row);
    }
    for (const Pending &pending : std::as_const(m_pending)) {
        // A unit missing from the list yields 0, which is never a real row because rows start at
        // 1.
        const int row = rows.value(pending.unit);
        const QString number = row > 0 ? text::trimSpaces(units.itemString(row, kNumber)) : QString();
        const QString name = row > 0 ? text::trimSpaces(units.itemString(row, kName)) : QString();
        for (const qint64 price : pending.prices) {
            const bool written = row > 0
                ? op.execute(QStringLiteral("UPDATE u_xyfjb SET xydwbh = ?, xydwmc = ? WHERE u_id = ?"), {number, name, price},
                             kSaveFailed)
                : op.execute(QStringLiteral("DELETE FROM u_xyfjb WHERE u_id = ?"), {price}, kSaveFailed);
            if (!written)
                return false;
        }
    }
    // Cleared only after full success; after a failure the next lockUnits() clears it, so that has
    // to come before another carry().
    m_pending.clear();
    return true;
}

} // namespace contract_units
