#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Operation;
class Transaction;

namespace dw {
class DataStore;
}

// The night's room fees of the stays in house (w_gffcl): the list of stays with the fee of one
// night each (d_gff1), the postings made since the window opened (d_gff2), and the two steps
// that post and cancel them through room_fee_postings (a jd_gffb row and the guest's jd_gffzb
// total each). The steps write through an Operation and never commit nor show anything.
namespace room_fees {

inline const QString kTitle = QStringLiteral("过房费处理");
inline const QString kAgainTitle = QStringLiteral("询问");
inline const QString kAgainQuestion = QStringLiteral("本日已过房租,是否再过一次?");
inline const QString kDoneTitle = QStringLiteral("提示");
inline const QString kDone = QStringLiteral("操作成功!");
inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kNoRight = QStringLiteral("您没有“夜审”权限，不能过房费!");
inline const QString kPostFailText = QStringLiteral("过房费出错!");
inline const QString kCancelFailText = QStringLiteral("取消过房费出错!");
inline const QString kReadFailText = QStringLiteral("读取入住客人出错!");
inline const QString kCountFailText = QStringLiteral("读取本日过房费记录出错!");
// After a posting, the stays it skipped: one line each follows.
inline const QString kSkipped = QStringLiteral("以下客人已离店或本日已过房费，未过房费：");
// The night-audit right that every write asks again.
inline constexpr int kRight = 18;

// The fee of one night: the agreed price over the planned nights, rounded half up to the cent;
// the whole price when the nights are 0 or not set.
Money nightlyFee(Money bookedPrice, std::optional<qint64> plannedDays);

// One stay to post (a row of d_gff1).
struct Stay {
    QString room;       // fjh
    QString roomType;   // gg: 规格名称 of the room; '' when the room is not found
    QString guestType;  // krlx: 客人类型 of the guest, shown only; '' when the guest is not found
    Money fee;          // fj
    QDateTime checkIn;  // rzrq, shown only
    QString guest;      // krbh
};

// One posting (a row of d_gff2).
struct Posted {
    qint64 id = 0;  // u_id
    QString guest;
    QString room;
    QString roomType;
    Money fee;
    QDateTime at;   // gfrq (and rzrq)
    QString clerk;  // czr
};

// d_gff1: the stays, every column editable, filled by code; never saved.
const dw::Definition &d_gff1();
// d_gff2: the postings of jd_gffb, shown read-only, filled by the window from what it posted.
const dw::Definition &d_gff2();

// Every open stay of 客房客人入住表 priced by the day (记价方式 "1"; a stay by the hour is charged
// by the hour at check-out) with its room type and guest type (one query, in the order of 序号)
// and its nightly fee. None when the read failed (the transaction's status says why).
std::optional<QList<Stay>> readStays(Transaction &t);
void fill(dw::DataStore &d_gff1, const QList<Stay> &stays);
Stay stayAt(const dw::DataStore &d_gff1, int row);
QList<Stay> staysIn(const dw::DataStore &d_gff1);

void append(dw::DataStore &d_gff2, const Posted &posted);
QList<Posted> postedIn(const dw::DataStore &d_gff2);

// The jd_gffb rows of every writer posted on `day` (00:00:00 to 23:59:59), of `room` or, when
// it is empty, of every room. A plain read, outside any operation; none when it failed.
std::optional<qint64> postedOn(Transaction &t, const QDate &day, const QString &room = {});
// The same count inside the posting's operation, after every other posting of the night's fees
// has been held off until this one ends: a posting another PC committed since the operator was
// asked is counted. None when a statement failed (the operation has failed then).
std::optional<qint64> holdPostings(Operation &op, const QDate &day, const QString &room = {});

// What a posting did: the postings made, with their u_id, and the stays it skipped.
struct Outcome {
    QList<Posted> posted;
    QList<Stay> skipped;
};

// Posts each stay's fee at `at` (one time for all), in order, set-based
// (room_fee_postings::postNights). A stay is posted only while it is still in house (its row of
// 客房客人入住表, locked by the posting, so a check-out of it waits or has been committed) and,
// unless the operator confirmed a second posting of the day (`againConfirmed`), has no night's
// fee on that day yet; the others are skipped. None when a statement failed (the operation has
// failed then).
std::optional<Outcome> post(Operation &op, const QList<Stay> &stays, const QDateTime &at, bool againConfirmed);
// What the window says once a posting has been committed: kDone, followed, when it skipped
// stays, by kSkipped and a line per stay ("101房 26-06-01001").
QString doneText(const QList<Stay> &skipped);
// Takes each posting back (room_fee_postings::cancel). False when a statement failed.
bool cancel(Operation &op, const QList<Posted> &posted);

} // namespace room_fees
