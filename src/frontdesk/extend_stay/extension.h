#pragma once

#include "platform/money.h"

#include <QString>
#include <optional>

// The two extensions of a guest's stay in a room, each one transaction on sqlca:
//   extend()           客人续住: more days at the stay's price, the charge of the added days
//                      added to its booked price, and a deposit added (one message lists
//                      every statement that fails: after a failure the statements run once
//                      more, each under its own savepoint, to list them, and nothing is kept);
//   extendAtNewPrice() 异价续房: the segment at the old price is closed (stay_segments, by the
//                      billing rule g_gff), the stay starts again now at the new price for the
//                      days given, and a deposit added (the first failure ends it).
// The stay is addressed by its 序号 and must still be the shown guest's stay in the shown room;
// it is changed only while it holds the 预住天数, 预定价格 and 入住时间 the extension read.
// Each extension re-reads the stay and refuses, before any write:
//   - an amount below 0, a remark over 200 characters;
//   - a stay without planned days (it has no price a day), and days that would leave it with
//     fewer than one planned day (kTooFewDays);
//   - a charge (extend) or a new price (extendAtNewPrice) other than the stay's own figures,
//     unless the operator has the room-price right (g_xgfj 1); the fee of the closed segment is
//     the one the stay has run up at the commit (feeSoFar), unless that operator typed another
//     (a fee given without the right is refused);
//   - an extension at a new price of an hourly stay in a room that takes no hourly stays
//     (room_charge::kNotAnHourlyRoom);
//   - a deposit from an operator who is not on duty here (deposit_top_up::kNotOnDuty);
//   - days that reach into another reservation of the room (booking_overlap, as check-in asks).
// Nothing is shown here, nothing happens after the commit: the window renews the door card,
// reports and prints. Failed commits are failures.
namespace extend_stay {

struct StayRef {
    qint64 id = 0;   // 序号 of the stay shown (rxh)
    QString guest;   // 客人编号 shown (st_1), as shown
    QString name;    // 姓名 shown (st_2), as shown
    QString room;    // 房间名称 shown (st_14), trimmed
};

struct Extension {
    StayRef stay;
    int days = 1;     // em_1: days added to 预住天数
    Money charge;     // em_2: added to 预定价格
    Money deposit;    // em_3: the deposit added; 0 writes no deposit rows
    QString remark;   // mle_1 trimmed: the stay's 入住说明
};

struct NewPriceExtension {
    StayRef stay;
    int days = 1;          // em_1: the stay's new 预住天数
    Money newPrice;        // em_5: the price per day from now
    // em_4 as typed by an operator with the room-price right; none: the fee the stay has run
    // up by the commit (feeSoFar), which is also what an operator without the right gets.
    std::optional<Money> feeSoFar;
    Money deposit;         // em_3: the deposit added; 0 writes no deposit rows
    QString remark;        // mle_1 trimmed: the stay's 入住说明 from now
    QString oldPriceText;  // st_29 as shown, for czsm "原房价:<old>新房价:<new>"
    QString newPriceText;  // em_5 as shown
    // Under the history rule the closed segment's 预定价格 is the stay's booked price as read;
    // otherwise the segment's fee, as its 应付价格.
    bool historyKeepsBookedPrice = false;
};

// The new 预定价格 of an extension at a new price: days × new price.
Money newBookedTotal(const NewPriceExtension &e);

struct Outcome {
    enum class Kind {
        Extended,     // committed
        Refused,      // refused before any write; the window keeps what it shows
        StayChanged,  // the stay is no longer the shown guest's in the shown room, or another
                      // PC lengthened, restarted or repriced it since it was read (its row did
                      // not change): "修改入住信息不成功!"; nothing stored
        Failed,       // rolled back; `text` says why (extend: every failed statement;
                      // extendAtNewPrice: the first, or that the stay is gone)
    };
    Kind kind = Kind::Failed;
    QString title;
    QString text;

    // Extended: the stay as the commit left it, and for an extension at a new price what its
    // closed segment ran up and counted (实住天数); 0 for extend().
    int plannedDays = 0;  // 预住天数
    Money booked{};       // 预定价格
    Money feePosted{};
    double daysCharged = 0;
};

// Texts of the outcomes.
inline const QString kStayChangedTitle = QStringLiteral("错误：");
inline const QString kStayChanged = QStringLiteral("修改入住信息不成功!");
inline const QString kExtendFailedTitle = QStringLiteral("错误");
inline const QString kExtendFailed = QStringLiteral("续房操作出现如下错误：\n");  // then one failure per line
inline const QString kNewPriceFailedTitle = QStringLiteral("错误：");
inline const QString kNewPriceFailed = QStringLiteral("续房不成功!");  // then the reason on the next line
inline const QString kRefusalTitle = QStringLiteral("提示");
inline const QString kNoPriceRight = QStringLiteral("你没有修改房价的权限，不能修改续住房价和房费!");

// The checks that need no database, for the window to ask before its question; none when the
// request passes them. extend() and extendAtNewPrice() ask them again.
std::optional<Outcome> refusal(const Extension &e);
std::optional<Outcome> refusal(const NewPriceExtension &e);

Outcome extend(const Extension &e);
Outcome extendAtNewPrice(const NewPriceExtension &e);

} // namespace extend_stay
