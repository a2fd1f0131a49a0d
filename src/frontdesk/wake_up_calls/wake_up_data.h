#pragma once

#include "platform/dw_definition.h"

#include <QMetaType>
#include <QString>
#include <optional>

class Transaction;

// The wake-up calls and messages (u_krhx): one row per call, the guest and room exactly as in
// the guest's stay row (check-out deletes a stay's calls by both), the time of day and a note.
namespace wake_up {

namespace col {
inline const QString id = QStringLiteral("u_id");
inline const QString guest = QStringLiteral("krbh");
inline const QString name = QStringLiteral("xm");
inline const QString room = QStringLiteral("fjh");
inline const QString time = QStringLiteral("sj");
inline const QString note = QStringLiteral("bz");
} // namespace col

// Every call, editable and saved by u_id (read back from each insert). A call deleted here that a
// check-out on another PC deleted meanwhile counts as deleted. The wake-up report lists the calls
// through it too.
const dw::Definition &d_krhx();

// A guest's stay chosen for a new call (what the chooser w_xzhx returns): the guest number and
// room as the stay row holds them, the name as the guest account holds it, trimmed.
struct Choice {
    QString guest;
    QString name;
    QString room;
};

inline const QString kReadFailedTitle = QStringLiteral("错误");
inline const QString kReadFailedText = QStringLiteral("读取资料出现如下错误：\n");

// The choice of the stay (guest, room) with the guest's name read now; or the message text
// when the name cannot be read (no such guest account, or the database's error).
struct ChoiceRead {
    std::optional<Choice> choice;
    QString failure;
};
ChoiceRead choose(Transaction &t, const QString &guest, const QString &room);

} // namespace wake_up

Q_DECLARE_METATYPE(wake_up::Choice)
