#pragma once

#include "platform/dw_definition.h"

#include <QString>

class Operation;
class Transaction;

// The credit units (签单部门表), keyed by 部门名称, which never changes once stored: other tables
// (签单结账表.部门名称, 客人信息表.签单部门, jd_gzmxb.gzdw, jd_gzyb.gzdw) name a unit by it. Names
// are stored trimmed of spaces, so the name a window shows is the key it acts on; a unit is
// deleted only while no sign bill, open or settled, names it.
namespace credit_units {

// Input limits: the columns' widths (GBK bytes for the name and the head, characters for the note).
constexpr int kNameBytes = 50;
constexpr int kHeadBytes = 30;
constexpr int kNoteCharacters = 200;

inline const QString kNoticeTitle = QStringLiteral("提示");
inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kDoneTitle = QStringLiteral("成功");
inline const QString kNameMissing = QStringLiteral("部门名称不能为空！");
inline const QString kNameUnchangeable = QStringLiteral("部门名称不能修改！");
inline const QString kAddFailed = QStringLiteral("新增部门出错");
inline const QString kChangeFailed = QStringLiteral("修改部门资料出错");
inline const QString kChanged = QStringLiteral("资料修改成功！");
inline const QString kNotFoundForDelete = QStringLiteral("数据库中没有该部门，无法删除！");

// 签单部门表 as typed or shown.
struct Unit {
    QString name;       // 部门名称
    QString shortCode;  // 简称
    QString head;       // 负责人
    QString note;       // 说明
};

// The list dw_system_department: every unit by name (a server may return rows in the order they
// were last written, which would move a unit at every save); columns depname (部门名称), 简称,
// person (负责人) and read (说明, not shown).
const dw::Definition &dw_system_department();

// The question before a delete, and the refusal of a unit that sign bills name.
QString deleteQuestion(const QString &name);
QString deleteRefused(const QString &name);

// --- readers ---
// Whether a unit of exactly this name is stored; a failed read counts as none.
bool exists(Transaction &transaction, const QString &name);

// --- steps ---
// A new unit: the name trimmed, the other fields as typed. A name stored already is refused by
// the key (kAddFailed with the database's text).
bool add(Operation &op, const Unit &unit);
// The head, short code and note of the unit named `unit.name`; a unit gone meanwhile fails
// (kNameUnchangeable).
bool change(Operation &op, const Unit &unit);
// Deletes the unit unless a sign bill names it; a unit named by one, or gone, fails with
// deleteRefused(name).
bool remove(Operation &op, const QString &name);

// --- actions: one operation each on sqlca; the failure's text (empty when done), nothing shown ---
QString addUnit(const Unit &unit);
QString changeUnit(const Unit &unit);
QString deleteUnit(const QString &name);

} // namespace credit_units
