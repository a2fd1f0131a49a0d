#pragma once

#include "platform/dw_definition.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;
namespace dw {
class DataStore;
}

// What the business-centre till (w_swsf) and its room picker (w_swxfxf) read and write, without
// widgets.
namespace till {

inline const QString kCash = QStringLiteral("1");         // jzfs 现金
inline const QString kRoomAccount = QStringLiteral("2");  // jzfs 记帐

inline const QString kSaveFailTitle = QStringLiteral("错误：");
inline const QString kSaveFailText = QStringLiteral("保存数据不成功!");
inline const QString kPostingFailTitle = QStringLiteral("错误");
inline const QString kPostedTitle = QStringLiteral("成功");
inline const QString kPostedText = QStringLiteral("入账操作成功！");

inline const QString kReadFailTitle = QStringLiteral("错误");
inline const QString kReadFailText = QStringLiteral("读取资料出现如下错误：\n");

// d_swsf: the charge lines of u_swsf (never retrieved), the item picked from `items`
// (service_items::readNames).
dw::Definition d_swsf(const QStringList &items);

// The guest and room a batch goes to: the fields shown at the save (trimmed), empty for none.
struct BatchGuest {
    QString number;  // krbh
    QString name;    // krxm
    QString room;    // fjmc / fjh
};

struct Batch {
    BatchGuest guest;
    bool roomAccount = false;  // 记帐: the lines are posted to the guest's room account
    QString postingCashier;    // syy of the detail rows (g_temp_real)
    QDateTime postedAt;        // rq of every detail row of the save (the PC's clock)
};

// Saves the lines of `lines` (d_swsf) in the operation: every line takes the batch's guest and
// room, the new and changed lines go into u_swsf, and in the 记帐 mode each line is posted to
// the guest's sundry charges (a 杂费详单表 row and its amount added to the open row of
// 附加费用表, or that row inserted). A guest who is settled or no longer in the room refuses
// the posting. Nothing is committed.
bool save(Operation &op, dw::DataStore &lines, const Batch &batch);

// The room picker's look-up: the name of the guest (客人信息表). None when the read failed or
// found no guest; `failure` then says why in the picker's words.
std::optional<QString> readGuestName(Transaction &t, const QString &guest, QString *failure);

} // namespace till
