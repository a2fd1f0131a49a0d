#pragma once

#include "platform/dw_definition.h"

#include <QString>

class Operation;
namespace dw {
class DataStore;
}

// The goods of the goods windows (u_spb), without widgets: the list and the entry form's
// one-row buffer read and write them through dw_spb.
namespace stock_goods {

// Widths of the columns in GBK bytes: the form's input limits.
constexpr int kNameBytes = 25;       // spmc
constexpr int kSpecBytes = 10;       // gg
constexpr int kOriginBytes = 10;     // cd
constexpr int kShortCodeBytes = 15;  // cjf

inline const QString kFieldRequired = QStringLiteral("该项不能为空!");
inline const QString kSaveFailed = QStringLiteral("保存数据不成功!");
inline const QString kDeleteFailed = QStringLiteral("删除商品出错!");

// Every goods row, no order: u_id (held, not shown; the database gives it on insert and the
// buffer reads it back), then 商品名称, 规    格, 产    地, 助记符. Saved on u_spb by u_id.
const dw::Definition &dw_spb();

// The short code of a goods name: the pinyin initials of the name without surrounding blanks,
// lower case, cut to the column's 15 bytes. Empty for a blank name.
QString shortCodeOf(const QString &name);

// The entry form's fields as typed.
struct GoodsEntry {
    QString name;
    QString model;
    QString origin;
    QString shortCode;
};

// Sets the entry, each text without surrounding blanks (an empty text as empty, never null),
// into the row of the buffer.
void setRow(dw::DataStore &buffer, int row, const GoodsEntry &typed);

// Writes the buffer in one operation on sqlca: a new row is inserted and gets its u_id, a
// saved one is rewritten by its u_id. A failure rolls back, shows kSaveFailed with the
// database's text and leaves the buffer as it was (a new row stays new).
bool writeGoods(dw::DataStore &buffer);

// The question before a goods row is deleted.
QString deleteQuestion(const QString &name);
// The step: deletes the goods row `id` (a row already gone deletes nothing).
bool deleteGoods(Operation &op, qint64 id);
// The action on sqlca: deletes and commits; a failure rolls back and shows its text.
bool removeGoods(qint64 id);

} // namespace stock_goods
