#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// 钟房转日房 (w_trans_zfzrf): every current stay of a guest becomes a daily stay, in one operation
// on sqlca, the first failure or refusal rolling back everything:
//   1. the guest's stay type (客人信息表.客人类型 of the in-house account, 离开 0) becomes the new
//      one, trimmed; a contract guest (协议入住, as the account holds it when the operation runs)
//      keeps it;
//   2. 记价方式 "1" on every stay row of the guest (none left: the operation fails);
//   3. per stay row of the guest as read now, after step 2 (so also a room another PC checked him
//      into since the window loaded), in order of room: 预定价格 := the price a day of the room's
//      type for the new stay type (the price columns of settings rows 3..10; a type without a
//      settings row or an empty column refuses with noPriceText), or for a contract guest the bzj
//      of the guest's unit for the room's type on `day` (no unit, or no price: refused with
//      room_prices::kNoContractUnit / kNoContractPrice; a failed read fails); 预住天数 := 1;
//   4. commits (tested).
// Nothing is shown here. After a Converted outcome the window shows kConvertedText under
// kConvertedTitle, has the guest's cards of the rooms converted written again when door locks are
// on (door_locks::writeGuestCards), then reloads and clears its guest. Other outcomes leave the guest and the type chosen (a Failed one is shown under
// kFailedTitle, a Refused one under its title).
namespace hourly_to_daily {

struct Request {
    QString guest;       // st_22: 客人编号
    QString shownType;   // st_26: the guest's stay type as shown (the operation reads the stored one)
    QString newType;     // ddlb_1: the new stay type
    QDate day;           // the day whose contract price applies; invalid: the server's date
};

struct Outcome {
    enum class Kind { Converted, NoGuest, Refused, Failed };
    Kind kind = Kind::Failed;
    QString title;
    QString text;
    QStringList rooms{};  // Converted: the guest's rooms now by the day, in order
};

inline const QString kConvertedTitle = QStringLiteral("提示");
inline const QString kConvertedText = QStringLiteral("钟房转日房成功!");
inline const QString kFailedTitle = QStringLiteral("错误");
inline const QString kGuestReadFailed = QStringLiteral("读取客人信息表出错!");
inline const QString kGuestWriteFailed = QStringLiteral("写入客人信息表出错!");
inline const QString kStayReadFailed = QStringLiteral("读取客房客人入住表出错!");
inline const QString kStayWriteFailed = QStringLiteral("写入客房客人入住表出错!");
inline const QString kPriceReadFailed = QStringLiteral("读取房价出错!");
inline const QString kNoTypeTitle = QStringLiteral("提示");
inline const QString kNoType = QStringLiteral("请选择转为日房后的入住类型!");
inline const QString kNoStayLeft = QStringLiteral("该客人已没有在住的房间!");
inline const QString kNoPriceTitle = QStringLiteral("提示：");
// The room's type has no price for the stay type.
QString noPriceText(const QString &room, const QString &stayType);

Outcome convert(const Request &request);

} // namespace hourly_to_daily
