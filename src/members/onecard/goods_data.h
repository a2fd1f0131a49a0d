#pragma once

#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"

#include <QString>
#include <QStringList>

class Transaction;

// The cash systems' goods as the goods picker reads them (main database, read only): the
// offered items (dataw_sp) and their categories.
namespace goods {

// The category box's first entry: every offered item.
inline const QString kAllGoods = QStringLiteral("全部商品");

// The offered items (sfgy "是"): 项目编码, 项目名称, 预设单价, 最低折扣 shown; the category and the
// pinyin initials kept for the filters; current row light blue.
const dw::Definition &dataw_sp();

// The category names (lbmc of xy_splb) as the database returns them; none when unreadable.
QStringList categories(Transaction &sqlca);

// The items of one category.
dw::Predicate inCategory(const QString &category);
// The items whose code begins with the text as typed.
dw::Predicate codeStartsWith(const QString &typed);
// The items whose pinyin initials begin with the text in upper case.
dw::Predicate initialsStartWith(const QString &typed);

} // namespace goods
