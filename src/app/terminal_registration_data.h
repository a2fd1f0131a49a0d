#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;
class Transaction;

// Binding this PC to a front-desk terminal of u_zdszb (the terminal registration window).
namespace terminal_registration {

inline const QString kRegistered = QStringLiteral("是");  // u_zdszb.zc of a registered terminal

// Whether `terminal` is registered already (a PC that picks it then shares it); nullopt when the
// read failed (`t` holds the database's text).
std::optional<bool> isRegistered(Transaction &t, const QString &terminal);

// A step. A terminal registered already is only marked again; one not registered takes `duty`
// as its operator, unless another PC registered it meanwhile, and his shift starts at `start`
// in the terminal's one u_zbyb row (taken over when it is there, its money kept).
bool registerTerminal(Operation &op, const QString &terminal, const QString &duty, bool alreadyRegistered,
                      const QDateTime &start);

enum class Outcome {
    Failed,             // nothing saved; the operation has reported why
    Registered,         // saved, and this PC's terminal setting written
    SettingNotWritten,  // saved, but this PC's terminal setting could not be written
};
// The action: the step in one transaction timed by the server clock, then, once committed,
// this PC's terminal setting.
Outcome bindThisPc(const QString &terminal, const QString &duty, bool alreadyRegistered);

} // namespace terminal_registration
