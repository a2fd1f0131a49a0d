#pragma once

#include <QString>

class QLineEdit;
class QRadioButton;

// The 记帐 mode of a till (charge entry, the business centre): a charge goes to a room account
// only while a guest number and a room are shown.
namespace room_account {

inline const QString kMissingTitle = QStringLiteral("提示：");
inline const QString kMissingText = QStringLiteral("客人编号和房间号不能为空!");

// Both given (blanks around them ignored).
bool hasGuestAndRoom(const QString &guest, const QString &room);

// The 记帐 button's click: without a guest number or a room the operator is told and 现金
// (`cash`) is checked again.
void guardChoice(const QLineEdit *guest, const QLineEdit *room, QRadioButton *cash);

} // namespace room_account
