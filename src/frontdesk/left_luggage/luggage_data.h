#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Transaction;

// The rows of 物品寄存表 (one per deposit of a guest's articles) and what the register and the
// entry dialog do with them. Each change is one operation ending in a tested commit and comes
// back as an outcome the window shows; a single deposit is always named by its number and its
// depositor's name together.
namespace luggage {

// The failure texts the windows show under "错误".
inline const QString kStoreFailed = QStringLiteral("新增寄存出现如下错误：");
inline const QString kMaybeCollected = QStringLiteral("该寄存记录可能已取回！");
inline const QString kCollectFailed = QStringLiteral("取回寄存失败！");
inline const QString kRemoveFailed = QStringLiteral("删除寄存失败！");
inline const QString kPurgeFailed = QStringLiteral("删除全部已取记录失败！");

struct Outcome {
    bool done = false;
    QString failure;  // the text to show when not done
    qint64 number = 0;  // the new deposit's 寄存编号 (store only)
};

// A new deposit as the dialog hands it over: the fields already trimmed and checked.
struct Deposit {
    QString name;      // 寄存者姓名
    QString room;      // 房间号, may be empty
    QString articles;  // 寄存物品
};

// Inserts the deposit, kept (已取回 0), at the server's time; its number is the one the insert
// generated. Nothing is written when the insert or the commit fails.
Outcome store(Transaction &t, const Deposit &deposit);

// What a collection asks about first: whether the deposit is still there and kept, and when it
// was left. None with `failure` when it is gone, collected already or cannot be read.
struct KeptDeposit {
    std::optional<QDateTime> depositedAt;
    QString failure;
};
KeptDeposit readKept(Transaction &t, qint64 number, const QString &name);

// Marks the deposit collected at the server's time, only while it is still kept: a deposit
// collected meanwhile at another PC changes nothing and says so.
Outcome collect(Transaction &t, qint64 number, const QString &name);
// Deletes the deposit, kept or collected; one that is gone already is a failure.
Outcome remove(Transaction &t, qint64 number, const QString &name);
// Deletes every collected deposit, listed or not; none to delete is a failure.
Outcome purgeCollected(Transaction &t);

} // namespace luggage
