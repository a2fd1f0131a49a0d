#pragma once

#include "hotel/stock_moves.h"
#include "platform/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

class Operation;
class Transaction;

// The stock documents' posting rules: one line stored and its stock moved through the stock
// ledger (hotel/stock_moves), in one transaction on the given connection, committed or rolled
// back as a whole. Failures are shown as the documents show them: "错误" with the database's
// text; a take the stock cannot cover is refused with "所输数量超出了库存量!" (title "提示:").
// Each message comes before the rollback. Texts longer than their columns are cut to the
// columns' GBK bytes; the warehouse, which finds the stock row, is stored as given.
namespace stock_posting {

enum class Outcome { Stored, NotEnough, Failed };

// A stock-in line ("rk") or a department return ("llth") into u_rkb.
struct ReceiptLine {
    QString kind;            // flag: "rk" or "llth"
    QString documentNumber;  // rkdh
    qint64 itemId = 0;       // u_xfxmb.u_id: finds the stock row, not stored on the line
    QString name;            // spmc
    QString model;           // gg
    QString origin;          // cd
    QString supplier;        // jxs
    qint64 quantity = 0;     // sl, whole units; negative: a correction, taken from the stock
    QString unit;            // dw
    Money price;             // dj
    QString warehouse;       // cfck
    QString handler;         // jsr
    QDateTime received;      // jhrq
    std::optional<qint64> alarm;  // gjsl
    QString remark;          // bz
    QString operatorName;    // czr
};

// An issue to a department ("ck") or a return to the supplier ("rkth") into u_ckb.
struct IssueLine {
    QString kind;            // flag: "ck" or "rkth"
    QString warehouse;       // ckmc
    QString documentNumber;  // ckdh
    qint64 itemId = 0;       // xfxmid of the stock row taken: finds it, not stored on the line
    QString batch;           // kh of the stock row taken
    QString name;            // spmc
    QString model;           // gg
    QString origin;          // cd
    QString unit;            // dw
    qint64 quantity = 0;     // sl, whole units; negative raises the stock
    QDateTime issued;        // fhrq
    QString issuer;          // jsr
    QString receiver;        // shr
    QString department;      // shbm
    QString remark;          // bz
    QString operatorName;    // czr
};

// A transfer between two warehouses into u_ckdbb.
struct TransferLine {
    QString documentNumber;  // dbdh
    QString source;          // dcck: the warehouse the goods leave
    QString target;          // drck: the warehouse they reach
    qint64 itemId = 0;       // xfxmid of the stock row taken: finds both rows, not stored on the line
    QString name;            // spmc
    QString model;           // gg
    QString origin;          // cd
    QString supplier;        // jxs of a new target row; not stored on the line
    QString unit;            // dw
    stock_moves::Quantity quantity = stock_moves::Quantity::fromHundredths(0);  // sl, above 0
    QDate day;               // rq, and jhrq of a new target row, at 00:00:00
    QString remark;          // bz
    QString operatorName;    // czr
};

// The batch number of a new u_rkb line on `day` (the PC's date): "K", yymmdd, the day's running
// number of three digits, four and more past 999; stock-in lines and department returns share it.
QString nextBatchNumber(Operation &op, const QDate &day);

// The stock-in rule: the line with a batch number drawn now (drawn again when another PC took it
// meanwhile), its quantity received into the item's stock row of the warehouse.
Outcome postReceipt(Transaction &t, const ReceiptLine &line);

// The stock-out rule: the line, its quantity taken from the item's stock row of the warehouse in
// one guarded statement; NotEnough when the row cannot cover it (or there is none). A negative
// quantity is given back: received into the row, which it makes from the line when there is none.
Outcome postIssue(Transaction &t, const IssueLine &line);

// The transfer rule: the line, its quantity taken from the source's stock row of the item in one
// guarded statement (NotEnough when the row cannot cover it, or there is none), then received
// into the target's row, which is made from the line when there is none (no batch, no alarm
// quantity, the item's short code). The same warehouse on both sides leaves the stock as it was.
Outcome postTransfer(Transaction &t, const TransferLine &line);

} // namespace stock_posting
