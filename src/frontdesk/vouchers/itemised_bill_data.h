#pragma once

#include "frontdesk/vouchers/itemised_bill.h"
#include "frontdesk/vouchers/voucher_data.h"
#include "uikit/text_table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// What the itemised room bills of a settled guest are read from. Reads only, every value bound;
// a read that fails contributes nothing (the bill shows what could be read), as the bill is a
// print and reports nothing.
namespace itemised {

// The guest block of the bill's header (客人信息表).
struct Guest {
    QString number;                       // 客人编号: FOLIO NO
    QString name;                         // 姓名
    std::optional<qint64> sex;            // 性别: 1 男, 0 女
    QString idType;                       // 证件类型
    QString idNumber;                     // 证件号码
    QString nativePlace;                  // 籍贯
    std::optional<QString> departureClerk;  // 离开处理服务员: the cashier line
};

// Everything one opening (or one print) of the bills reads.
struct GuestBills {
    Guest guest;
    QList<RoomSources> rooms;  // one bill each, in the order of readRooms()
    std::optional<vouchers::Contact> contact;  // none: the hotel's row is missing
};

// The rooms the guest has bills for: the distinct rooms of his settled stay rows not closed by
// a room change, the room he entered first first (then by name). Empty when none or unreadable.
QStringList readRooms(Transaction &t, const QString &guest);

// One room's sources, one ordered read each: its own segments, the segments of the rooms left
// for it, the settled charge totals, its sundry lines.
RoomSources readRoom(Transaction &t, const QString &guest, const QString &room);

// The guest's header block; the number alone when the account cannot be read.
Guest readGuest(Transaction &t, const QString &guest);

// The guest, every room's sources and the hotel's contact row.
GuestBills readBills(Transaction &t, const QString &guest);

// The texts the bill's layout takes besides its rows: t_1 the hotel name followed by `heading`,
// t_3 the departure clerk, t_4 "地址(ADD):…　邮编:…", t_8 "电话(TEL):…　传真(FAX):…" (the gaps are
// full-width spaces). A line whose value is null is left out, so the layout keeps its design
// text; without the hotel's row the lines carry their labels with empty values.
TextTable headingTexts(const QString &hotelName, const QString &heading, const std::optional<vouchers::Contact> &contact,
                       const std::optional<QString> &departureClerk);

// The headings after the hotel name: "客房结帐单" on the Chinese bill, " Receipt" on the English one.
inline const QString kChineseHeading = QStringLiteral("客房结帐单");
inline const QString kEnglishHeading = QStringLiteral(" Receipt");

} // namespace itemised
