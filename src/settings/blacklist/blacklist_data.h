#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class Operation;
class Transaction;

// The guest blacklist: 客人信息表.黑名单 (1 on the list, 0 not) and 理由 (why; null when off it).
// A guest is named by number and name as they stood in the list, so that a guest renamed or
// deleted on another PC meanwhile is not changed.
namespace blacklist {

// Input limits of the search texts in GBK bytes: the column widths.
constexpr int kNameBytes = 30;    // 姓名
constexpr int kNumberBytes = 50;  // 证件号码

inline const QString kReasonCodeType = QStringLiteral("hmdlx");
inline const QString kReasonsUnreadable = QStringLiteral("数据读取错误(hmdlx)\n请重试或与系统管理员联系");
inline const QString kReasonMissing = QStringLiteral("请输入理由！");
inline const QString kPutOnCaption = QStringLiteral("加入黑名单");
inline const QString kTakeOffCaption = QStringLiteral("退出黑名单");
inline const QString kGuestChanged = QStringLiteral("该客人的资料已在别处修改或删除，请重新选择！");

// The guest list dw_black_list: 客人编号, 姓名, 性别 (男/女), 证件类型, 证件号码, 黑名单 (hidden),
// 理由, 说明 (hidden); its query is searchQuery()'s.
const dw::Definition &d_black_list();

// What the list shows: the blacklisted guests or the others, narrowed by a part of the name and
// a part of the ID number (trimmed of spaces; an empty one narrows nothing). A part is a LIKE
// pattern inside %…%: % any run, _ any one character, every other character itself; letter
// case is ignored.
struct Search {
    bool blacklisted = true;
    QString name;
    QString number;
};
struct Query {
    QString sql;          // the flag written in; for d_black_list's arguments :name, :number
    QVariantList values;  // :flag, :name, :number
};
Query searchQuery(const Search &search);

// The question before a change; the name and reason shown trimmed.
QString putOnQuestion(const QString &name, const QString &reason);
QString takeOffQuestion(const QString &name);

// --- readers ---
// The reasons offered (代码名称 of the code type hmdlx, trimmed, in the database's order).
struct Reasons {
    QStringList names;
    bool failed = false;  // the read failed: the names read so far
};
Reasons reasons(Transaction &transaction);

// --- steps (the guest as listed: number and name as stored) ---
// A guest not on the list goes on it with the reason as typed; changing no row fails (the
// guest was renamed, deleted or put on the list meanwhile).
bool putOn(Operation &op, const QString &number, const QString &name, const QString &reason);
// A guest on the list comes off it, its reason null; changing no row fails.
bool takeOff(Operation &op, const QString &number, const QString &name);

// --- actions: one operation each; a failure shows "错误", the button's caption with
// "出现如下错误：" and the reason ---
bool putGuestOn(const QString &number, const QString &name, const QString &reason);
bool takeGuestOff(const QString &number, const QString &name);

} // namespace blacklist
