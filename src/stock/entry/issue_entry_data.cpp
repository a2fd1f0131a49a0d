/*
 * Describes the three stock-out entry windows and turns what is typed in them into lines for
 * posting. A Kind holds what differs between the windows; check builds an issue or return line
 * from it, and checkTransfer builds a transfer line without one. Both trim the texts, parse the
 * quantity and then let firstMissing decide whether the caller gets the line or the first field
 * lacking. Nothing is written to the database here; the two queries only read.
 */
#include "stock/entry/issue_entry_data.h"

#include "platform/text.h"
#include "platform/transaction.h"
#include "stock/entry/names.h"
#include "stock/lists/names.h"

#include <QRegularExpression>
#include <limits>

namespace issue_entry {

const Kind &departmentIssue()
{
    // Built at the first call and kept for the whole run, so callers may hold the reference.
    static const Kind kind{.window = names::w_cklr,
                           .title = QStringLiteral("领料单录入"),
                           .flag = QStringLiteral("ck"),
                           .listWindow = names::w_ck,
                           .numberCaption = QStringLiteral("出库单号："),
                           .peopleShown = true,
                           .size = QSize(2080, 1276)};
    return kind;
}

const Kind &supplierReturn()
{
    static const Kind kind{.window = names::w_rkthlr,
                           .title = QStringLiteral("入库退货单录入"),
                           .flag = QStringLiteral("rkth"),
                           .listWindow = names::w_rkth,
                           .numberCaption = QStringLiteral("退货单号："),
                           .peopleShown = false,
                           .timeOfDay = false,
                           .size = QSize(2053, 1144),
                           .unitPoints = 10};
    return kind;
}

const Kind &warehouseTransfer()
{
    // The flag is empty because a transfer goes through checkTransfer, which fills a TransferLine
    // and reads no Kind.
    static const Kind kind{.window = names::w_ckdblr,
                           .title = QStringLiteral("调拨单录入"),
                           .flag = QString(),
                           .listWindow = names::w_ckdb,
                           .numberCaption = QStringLiteral("调拨单号："),
                           .peopleShown = false,
                           .timeOfDay = false,
                           .transfer = true,
                           .size = QSize(2080, 1188),
                           .listTop = 144,
                           .unitPoints = 10};
    return kind;
}

std::optional<QStringList> readDepartmentNames(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT TRIM(mc) AS mc FROM jd_kfllbmb"));
}

std::optional<qint64> itemWithCode(Transaction &t, const QString &code, const QString &warehouse)
{
    const QList<Row> rows =
        t.select(QStringLiteral("SELECT xfxmid FROM u_kcb WHERE cjf = ? AND ckmc = ?"), {code, warehouse});
    // A failed read, no matching row and a NULL id all come back as nullopt, so the caller cannot
    // tell them apart.
    if (t.sqlcode != 0 || rows.isEmpty() || rows.first().isNull(QStringLiteral("xfxmid")))
        return std::nullopt;
    return rows.first().integer(QStringLiteral("xfxmid"));
}

std::optional<qint64> wholeQuantity(const QString &text)
{
    // Ten digits at most keep the conversion below within qint64. A sign is allowed, so "-5"
    // passes; "1.5" and an empty text do not.
    static const QRegularExpression whole(QStringLiteral("^[-+]?[0-9]{1,10}$"));
    const QString trimmed = text::trimSpaces(text);
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    const qint64 quantity = trimmed.toLongLong();
    // Ten digits can still exceed 32 bits: "2147483648" matches the pattern and is refused here,
    // as is "0".
    if (quantity == 0 || quantity > std::numeric_limits<qint32>::max() || quantity < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return quantity;
}

namespace {

// The first field the entry lacks, in the window's order; none when it lacks none.
std::optional<Missing> firstMissing(const Entry &entry, bool withTarget, bool quantityRead)
{
    if (entry.warehouse.isEmpty())
        return Missing::Warehouse;
    if (withTarget && entry.target.isEmpty())
        return Missing::Target;
    if (text::trimSpaces(entry.name).isEmpty())
        return Missing::Name;
    if (text::trimSpaces(entry.unit).isEmpty())
        return Missing::Unit;
    // False for an empty quantity as well as for one that could not be parsed; both are reported
    // as Quantity.
    if (!quantityRead)
        return Missing::Quantity;
    if (!entry.day.isValid())
        return Missing::Day;
    return std::nullopt;
}

} // namespace

// Fills the line first and judges it afterwards; a partly filled line is dropped when a field is
// missing.
Checked check(const Kind &kind, const Entry &entry, const QTime &time, const QString &operatorName)
{
    stock_posting::IssueLine line;
    line.kind = kind.flag;
    line.warehouse = entry.warehouse;
    line.documentNumber = text::trimSpaces(entry.documentNumber);
    line.itemId = entry.itemId;
    line.batch = entry.batch;
    line.name = text::trimSpaces(entry.name);
    line.model = text::trimSpaces(entry.model);
    line.origin = text::trimSpaces(entry.origin);
    line.unit = text::trimSpaces(entry.unit);
    line.issuer = text::trimSpaces(entry.issuer);
    line.receiver = text::trimSpaces(entry.receiver);
    line.department = text::trimSpaces(entry.department);
    line.remark = text::trimSpaces(entry.remark);
    line.operatorName = operatorName;

    const std::optional<qint64> quantity = wholeQuantity(entry.quantity);
    // This must stay ahead of the dereference of quantity below: an unparsed quantity always
    // returns here, if not as Quantity then as an earlier missing field.
    if (const std::optional<Missing> missing = firstMissing(entry, false, quantity.has_value()))
        return {std::nullopt, *missing};
    line.quantity = *quantity;
    // With timeOfDay the milliseconds are cut, so 14:05:09.730 is stored as 14:05:09; without it
    // the line carries midnight of the entry's day.
    line.issued = QDateTime(entry.day, kind.timeOfDay ? QTime(time.hour(), time.minute(), time.second()) : QTime(0, 0));
    // Missing::Warehouse only fills the second member here; it means something only when the line
    // is absent.
    return {line, Missing::Warehouse};
}

// Unlike check, this requires a target warehouse, carries the supplier and keeps the day without a
// time.
CheckedTransfer checkTransfer(const Entry &entry, const QString &operatorName)
{
    stock_posting::TransferLine line;
    line.documentNumber = text::trimSpaces(entry.documentNumber);
    line.source = entry.warehouse;
    line.target = entry.target;
    line.itemId = entry.itemId;
    line.name = text::trimSpaces(entry.name);
    line.model = text::trimSpaces(entry.model);
    line.origin = text::trimSpaces(entry.origin);
    line.supplier = text::trimSpaces(entry.supplier);
    line.unit = text::trimSpaces(entry.unit);
    line.remark = text::trimSpaces(entry.remark);
    line.operatorName = operatorName;
    line.day = entry.day;

    // Transfers parse their quantity with parsePositive instead of wholeQuantity, so the signed
    // whole-number rule of the issue windows does not apply to them.
    const std::optional<stock_moves::Quantity> quantity = stock_moves::Quantity::parsePositive(entry.quantity);
    if (const std::optional<Missing> missing = firstMissing(entry, true, quantity.has_value()))
        return {std::nullopt, *missing};
    line.quantity = *quantity;
    return {line, Missing::Warehouse};
}

} // namespace issue_entry
