#pragma once

#include "platform/money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Operation;
class Transaction;

// The five member star levels of u_xjb, 一星 (lowest) to 五星: each a band of cumulative spend
// (je1 included, je2 excluded) and the percentage of the amount due its members pay (zk).
namespace star_levels {

// "一星" .. "五星", lowest first: the order every rule over the levels takes.
const QStringList &names();

struct Level {
    int je1 = 0;  // lower limit of the band, included
    int je2 = 0;  // upper limit, excluded
    int zk = 0;   // percentage paid: 90 pays 90 per cent
};
// The five levels in the order of names().
using Levels = std::array<Level, 5>;

// The five levels; a level without a row (or a null value) reads 0. None when the read failed.
std::optional<Levels> readLevels(Transaction &transaction);

// The first level, lowest first, whose band holds the spend (je1 <= spend < je2); none when no
// band holds it (the member keeps the level held).
std::optional<QString> levelOfSpend(const Levels &levels, Money spend);

// The fifteen texts of the dialog, level by level: lower limit, upper limit, percentage. Each is
// trimmed and taken as a whole number: text that is not a number gives 0, a fraction is dropped
// (12.5 gives 12). `problem` names the first value refused and `field` its place (0..14);
// otherwise `levels` holds them.
struct Reading {
    Levels levels;
    QString problem;
    int field = -1;
};
Reading readTyped(const QStringList &texts);

inline const QString kNegativePercent = QStringLiteral("打折比例不能为负数！");
inline const QString kOutOfRange = QStringLiteral("数值超出范围（-2147483648 到 2147483647）！");
inline const QString kReadFailed = QStringLiteral("会员星级标准读取出错！");
inline const QString kSaveFailed = QStringLiteral("保存数据不成功!");

// --- steps ---
// The five levels read inside a running operation (a failure fails it, with `failText`).
std::optional<Levels> readLevels(Operation &op, const QString &failText);
// Replaces the table's rows by the five levels.
bool writeLevels(Operation &op, const Levels &levels);

// --- actions ---
// Saves the five levels in one operation; a failure is reported ("错误：") and nothing changes.
bool saveLevels(const Levels &levels);

} // namespace star_levels
