#pragma once

#include "platform/money.h"

#include <QString>
#include <QStringList>
#include <optional>

// The entry fields the check-in and reservation windows share: the room-type list, numbers and
// amounts as typed, the note of a room and the deposit proposed.
namespace entry_fields {

// --- the room types ----------------------------------------------------------------------------

inline const QString kAnyType = QStringLiteral("选择客房规格．．．");
// ddlb_1: "选择客房规格．．．", then the room types.
QStringList typeItems(const QStringList &types);
// The free-room list's type condition for the item chosen: none for "选择客房规格．．．".
std::optional<QString> typeCondition(const QString &item);

// 添加 without a room picked in the free-room list.
inline const QString kChooseRoom = QStringLiteral("请在右边窗口中选择打算预订的房间！");

// --- numbers and amounts as typed --------------------------------------------------------------

// A whole number typed in a field; 0 when it is none.
int wholeNumber(const QString &text);
// An amount typed in a field, to the cent; none when it is not one (empty text is 0).
std::optional<Money> amountOf(const QString &text);
// A field left blank (spaces only) shows "1" again.
QString blankAsOne(const QString &text);

// --- the note of a room ------------------------------------------------------------------------

// The texts the note field (mle_2) shows that stand for no note: the hint it shows when left
// empty, and what the check-in windows show when they open.
inline const QString kNoteHint = QStringLiteral("(加在订每个房间订房时的单个说明)订房时相关注释...");
inline const QString kChineseNoteText = QStringLiteral("订房时的单个说明,退房时自动提醒...");
inline const QString kEnglishNoteText = QStringLiteral("note...");
// The note typed, trimmed; empty for those texts.
QString noteOf(const QString &text);

// --- the deposit -------------------------------------------------------------------------------

// The deposit field (em_3) proposes `total` ("88", "159.60"), but shows "0" for an operator not
// on duty at this terminal, who may not take a deposit (the field is locked for him).
QString depositText(Money total, bool onDuty);

} // namespace entry_fields
