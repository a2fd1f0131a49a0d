#pragma once

#include <QString>

// The lock settings. In log.ini, section [MK] (shared by every PC of the installation):
//   lx          the hotel's lock kind, which every card operation goes to (lock_kinds.h):
//               0 or missing the IC-card locks, 1 the lock server, 2 the card encoder; any
//               other value (one that is not a number too) names no lock kind
//   SERVERNAME  the lock server's host (default "localhost"), LOGID its user (default "qt"),
//   LOGPASS     its password (default empty) - handed to the lock server only, never logged
//               or shown
//   syscode     the IC-card locks' system code, six hex digits (three bytes on every guest card)
//   syspass     the encoder's system password, six hex digits
// Per-PC values: `mkdir` (the simulated drivers' card folder, default "locks" in the program
// folder) and `cardno` (the IC-card counter).
namespace door_cards {

inline const QString kLockIni = QStringLiteral("log.ini");
inline const QString kLockSection = QStringLiteral("MK");

// The lock server's login. It has no text form: pass it to the driver and nowhere else.
struct ServerLogin {
    QString host;
    QString user;
    QString password;
};
ServerLogin serverLogin();

// A six-hex-digit setting: its value (upper case), or the message that stops the card step
// before any card call, naming the key.
struct CodeSetting {
    QString value;
    QString failure;
    bool ok() const { return failure.isEmpty(); }
};
CodeSetting systemCode();      // syscode
CodeSetting systemPassword();  // syspass

// [MK] lx as written, without its blanks; empty when missing.
QString lockKindSetting();

// The folder of the simulated drivers' cards (not created here).
QString cardFolder();

// Takes the next IC-card number from this PC's counter `cardno` and advances it (see
// nextCardNumber); every image built takes one, written or not. A failed store is ignored.
int takeCardNumber();

} // namespace door_cards
