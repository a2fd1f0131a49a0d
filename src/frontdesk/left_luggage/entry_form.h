#pragma once

#include "frontdesk/left_luggage/luggage_data.h"

#include <QString>
#include <variant>

// What the entry dialog decides from its fields, without widgets.
namespace luggage {

inline const QString kNameAndArticlesRequired = QStringLiteral("必须输入寄存者姓名和寄存的具体物品！");
inline const QString kArticlesTooLong = QStringLiteral("寄存物品不能超过200个字符！");
constexpr int kArticlesLimit = 200;

// The deposit the fields describe (each trimmed of outer spaces; line breaks stay), or the
// text of the "提示" box that refuses it: a name and articles are required, the room is not.
std::variant<Deposit, QString> depositFromFields(const QString &name, const QString &room, const QString &articles);

} // namespace luggage
