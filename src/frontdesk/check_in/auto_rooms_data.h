#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// The automatic room choice of the group check-in (自动选房): a number of vacant rooms of one
// type go into the main guest's basket at once, priced as the window prices a room added by
// hand, all of them committed together or none.
namespace auto_rooms {

// What the group window holds when the dialog is opened (its fields as shown), and the dialog's
// own two fields when 确定 is pressed.
struct Request {
    QString guest;         // st_22: the main guest number (the basket's krbh, trimmed)
    QString stayType;      // st_26: the stay type; "协议入住" prices by the contract unit
    QString days;          // em_1: planned days (hours when by the hour)
    bool byHour = false;   // rb_2 checked
    QString discount;      // ddlb_2: "不打折", "95%", …, "全免"
    QString note;          // mle_2: the note of every room (its hint text counts as none)
    QString type;          // the dialog's ddlb_1: the room type
    QString count;         // the dialog's em_1: the number of rooms wanted
};

// A room the choice may take: vacant (state 0; a partly let room is not offered), of the type,
// and in no basket of any guest on any PC.
struct Candidate {
    QString room;  // 房间名称
    int beds = 0;  // 床位数 (0 when the room has none)
};
// The candidates by room name, the type bound as a value; none when the read failed.
std::optional<QList<Candidate>> readCandidates(Transaction &t, const QString &type);

inline const QString kTitle = QStringLiteral("提示");
inline const QString kNoCount = QStringLiteral("请输入要开的房间数（至少1间）!");
inline const QString kNoGuest = QStringLiteral("请先选择主客!");  // no main guest: no basket to fill
inline const QString kTooFew = QStringLiteral("没有满足条件的房间数供选!");
inline const QString kSaveFailed = QStringLiteral("保存房间信息出错!");
inline const QString kChosen = QStringLiteral("选房成功!");
inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kCandidatesUnreadable = QStringLiteral("空闲房间读取出错!");
inline const QString kPriceUnreadable = QStringLiteral("房价读取出错!");
inline const QString kReservationsUnreadable = QStringLiteral("预定资料读取出错!");

struct Outcome {
    enum class Kind {
        Chosen,      // committed: every room wanted is in the basket
        Refused,     // nothing was tried and nothing written: the dialog stays open
        RolledBack,  // the run failed part way: nothing of it stays in the basket
    };
    Kind kind = Kind::Refused;
    QString title;  // the message to show, always one
    QString text;
    bool fault = false;  // a database failure (shown with the stop sign)
    QStringList rooms;   // Chosen: the rooms put into the basket, in the order taken

    // Once the run has started it ends the dialog, and the group window shows its basket afresh.
    bool closesDialog() const { return kind != Kind::Refused; }
};

// The action of 确定, in one operation. Refused (nothing written): a count below 1, no main
// guest, fewer candidates than wanted, a contract stay without the unit's price, a price or
// candidate read that failed. Otherwise each candidate in turn, until the count is reached: one
// reserved from the server's date to the day of departure (booking_overlap::
// reservedAmongForBasketRow, the departure counted) is passed over, the
// others go in through basket::insertAll with the stay type's price (or the contract price) ×
// the days × the discount. Candidates running out, an unreadable reservation, a refused insert
// or a failed commit roll the whole run back. Shows nothing: the outcome says what to show.
Outcome choose(const Request &request);

} // namespace auto_rooms

Q_DECLARE_METATYPE(auto_rooms::Request)
