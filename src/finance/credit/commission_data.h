#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Operation;
class Transaction;
namespace dw {
class DataStore;
}

// The commission of the salespersons: the settled stays of a salesperson's guests that no
// posting has covered yet (客房客人入住历史表.已提成 = 0), the amount proposed for them, the
// posting that marks them and writes one record of 业务员提成表, and the reading of those records.
namespace commission {

// dw_ywytc, argument a_ywy (the salesperson number): the stays that earn him commission, by
// 历史编号; columns 客人编号, 姓名, 随行人数, 房间名称, 规格名称, 入住时间, 实住天数, 应付价格
// (Decimal), 已结账, 业务员编号, 业务员姓名, 历史编号 (Long), 已提成; compute_1 the sum of 应付价格.
// Guests registered without a salesperson ("无") are never listed.
const dw::Definition &dw_ywytc();

// The proposals, in whole yuan.
// By business volume: stays x yuan per stay.
qint64 byVolume(int stays, qint64 perStay);
// By the guests' room charges: percent of the sum of `dues`, rounded half away from zero.
qint64 byRoomCharges(const QList<Money> &dues, qint64 percent);

// One stay a posting covers, as the list showed it.
struct Stay {
    qint64 history = 0;  // 历史编号
    QString room;        // 房间名称
};

// The posting: the salesperson whose stays were listed (his number and name as the list was
// loaded), the amount and the stays, in list order.
struct Posting {
    QString number;      // 业务员编号
    QString name;        // 业务员姓名
    Money amount;        // 提成金额
    QList<Stay> stays;
    QDateTime when;      // 日期: the server's time, f_getdate()
};

// The rooms of the stays joined by ";" in their order (a room of two stays stands twice).
QString roomList(const QList<Stay> &stays);

// The messages of a posting that failed.
inline const QString kMarkFailed = QStringLiteral("修改客房客人入住历史表信息不成功!");
inline const QString kRecordFailed = QStringLiteral("写入业务员提成表出错!");

// Step: marks each stay 已提成 = 1 where it is still 0 (exactly one row each: a stay another PC
// posted meanwhile fails with kMarkFailed) and inserts the record. Returns the record's 编号
// from the insert itself; none when a statement failed (the operation says why).
std::optional<qint64> post(Operation &op, const Posting &posting);

// d_ywytc, argument a_ywy: 编号 (hidden), 业务员编号, 业务员姓名, 日期, 提成金额 (Decimal, "0.00")
// and 房间名称 of the salesperson's records, by 编号.
const dw::Definition &d_ywytc();

// dw_ywytc_print, argument a_bh (the record's 编号): the voucher of one record, free form: the
// title t_2, the record's values under their labels and the signature text t_1 with its line.
const dw::Definition &dw_ywytc_print();
// dw_ywytc_print filled with the record `number` (read by its bound 编号; none for a number not
// above 0), titled `hotelName` + "业务员提成单", ready to print.
std::unique_ptr<dw::DataStore> voucher(Transaction &t, qint64 number, const QString &hotelName);
inline const QString kVoucherTitleSuffix = QStringLiteral("业务员提成单");

} // namespace commission
