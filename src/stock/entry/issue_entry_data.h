#pragma once

#include "stock/entry/stock_posting.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class Transaction;

// What the entry windows that take goods out of a warehouse share beneath their controls: the
// kinds of document they enter, the names their lists offer, the checks of a line and its save.
namespace issue_entry {

// One kind of document line leaving a warehouse, and what its entry window shows of it.
struct Kind {
    const char *window;       // w_cklr
    QString title;            // 领料单录入
    QString flag;             // u_ckb.flag
    const char *listWindow;   // the document list refreshed after a save and a cancel
    QString numberCaption;    // the caption of the document number
    bool peopleShown = true;  // department, issuer and receiver are entered
    bool timeOfDay = true;    // the line is dated at the PC's time of day; else at 00:00:00
    bool transfer = false;    // to a target warehouse (ddlb_rk), quantities to two places
    QSize size;               // the window's, in layout units
    int listTop = 156;        // where the stock list's panel begins, in layout units
    int unitPoints = 0;       // the unit field's font size where it differs from the others'
};

// The department issue (领料单录入 from 部门领料).
const Kind &departmentIssue();
// The return to the supplier (入库退货单录入 from 入库退货).
const Kind &supplierReturn();
// The transfer between two warehouses (调拨单录入 from 仓库调拨).
const Kind &warehouseTransfer();

// The requisition departments (jd_kfllbmb.mc, trimmed) in the order read; none when the read
// failed.
std::optional<QStringList> readDepartmentNames(Transaction &t);

// The item id of the first stock row of `warehouse` whose short code is exactly `code` (bound
// as typed, whatever its stock); none when there is none or the read failed.
std::optional<qint64> itemWithCode(Transaction &t, const QString &code, const QString &warehouse);

// A quantity to issue: a whole number other than 0 that u_ckb.sl holds, a sign allowed; none
// for anything else ("0", "abc", "", "2.5").
std::optional<qint64> wholeQuantity(const QString &text);

// The entry as the window holds it, texts as typed.
struct Entry {
    QString warehouse;  // the warehouse chosen (the list's retrieval argument)
    QString target;     // a transfer's target warehouse
    QString documentNumber;
    QString name;
    QString model;
    QString origin;
    QString unit;
    QString supplier;   // of the stock row taken
    QString quantity;
    QString department;
    QString issuer;
    QString receiver;
    QString remark;
    QDate day;          // the date field's date; invalid when it holds none
    qint64 itemId = 0;  // of the stock row taken
    QString batch;      // kh of the stock row taken
};

// The field a save stops at because it is empty (or, for the quantity, not a whole number
// other than 0, for a transfer not above 0 with at most two places; for the date, no date).
enum class Missing { Warehouse, Target, Name, Unit, Quantity, Day };

// The line of the entry, texts trimmed of blanks, dated `day` at the PC's time `time`, by
// `operatorName`; or the first field missing.
struct Checked {
    std::optional<stock_posting::IssueLine> line;
    Missing missing = Missing::Warehouse;
};
Checked check(const Kind &kind, const Entry &entry, const QTime &time, const QString &operatorName);

// The transfer of the entry (a quantity above 0 with at most two places, dated `day` at
// 00:00:00), texts trimmed of blanks, by `operatorName`; or the first field missing.
struct CheckedTransfer {
    std::optional<stock_posting::TransferLine> line;
    Missing missing = Missing::Warehouse;
};
CheckedTransfer checkTransfer(const Entry &entry, const QString &operatorName);

} // namespace issue_entry
