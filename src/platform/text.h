#pragma once

#include <QByteArray>
#include <QString>

// Text rules shared by every window: GBK byte lengths (input limits and stored lengths count
// GBK bytes), trimming of typed text, and the operator password digest.
namespace text {

QByteArray toGbk(const QString &text);
QString fromGbk(const QByteArray &bytes);
// Bytes the text takes in GBK; a character GBK cannot hold counts as one byte ('?').
int gbkLength(const QString &text);
// The longest prefix of `text` that fits in `maxBytes` GBK bytes, never splitting a character.
QString leftGbkBytes(const QString &text, int maxBytes);

// Typed text is trimmed of leading and trailing space characters only (not tabs or new lines).
QString trimSpaces(const QString &text);

// Stored form of an operator password: the MD5 digest of its GBK bytes, as lower-case hex.
QString passwordDigest(const QString &password);
// The rule for every password an operator sets (first use, new operator, password change):
// at least six GBK bytes once trimmed of spaces (a Chinese character counts two).
constexpr int kMinimumPasswordBytes = 6;
bool passwordLongEnough(const QString &password);
inline const QString kPasswordTooShort = QStringLiteral("密码不能少于六位，请重新输入！");

// True when `typed` is the password of the stored digest. Digests compare case-insensitively;
// an empty stored digest (an operator whose password was never set) matches nothing.
bool passwordMatches(const QString &storedDigest, const QString &typed);

} // namespace text
