#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// Text rules shared by every window: GBK byte lengths (input limits and stored lengths count
// GBK bytes), trimming of typed text, and the operator password digest.
namespace text {

QByteArray toGbk(const QString &text);
QString fromGbk(const QByteArray &bytes);
// Bytes the text takes in GBK; a character GBK cannot hold counts as one byte ('?').
int gbkLength(const QString &text);
// True when GBK holds every character of the text.
bool gbkEncodable(const QString &text);
// What a stored text may hold: characters GBK holds and no control character (below U+0020, or
// U+007F), but for the tabs, line feeds and carriage returns of a text of several lines.
enum class Lines { One, Several };
bool storable(const QString &text, Lines lines = Lines::One);
// The longest prefix of `text` that fits in `maxBytes` GBK bytes, never splitting a character.
QString leftGbkBytes(const QString &text, int maxBytes);

// The hash of a key text in a table an operation builds and searches (room names, guest numbers,
// cell texts): the standard one, seeded per process, takes some 200 ns a text on this platform's
// processors, more than the lookup it serves; unseeded it takes a few.
struct KeyHash {
    size_t operator()(const QString &key) const noexcept { return qHash(QStringView(key), 0); }
};

// Typed text is trimmed of leading and trailing space characters only (not tabs or new lines).
QString trimSpaces(const QString &text);
QStringView trimSpaces(QStringView text);  // the same, seen in the text itself

// A LIKE pattern matching the texts that begin with `prefix` as typed, for a LIKE whose escape
// character is the backslash: backslashes, percent signs and underscores stand for themselves.
QString beginsWithPattern(const QString &prefix);
// The same for the texts that hold `part` anywhere.
QString containsPattern(const QString &part);
// The texts that hold `part` anywhere, its % and _ keeping their meaning as wildcards (a
// backslash stands for itself), for the same LIKE.
QString wildcardContainsPattern(const QString &part);
// The texts that begin with `prefix`, its % and _ keeping their meaning as wildcards, for the same LIKE.
QString wildcardBeginsWithPattern(const QString &prefix);

// Typed text that is not storable (an emoji from an input method, a control character pasted)
// is refused with this message: the database's columns, the police files and the vouchers keep
// GBK text, and a server takes no NUL in one.
inline const QString kNotEncodableTitle = QStringLiteral("提示");
inline const QString kNotEncodable = QStringLiteral("不能输入无法识别的字符（如表情符号），请重新输入！");

// A decimal point typed into an amount that takes whole yuan only is refused with this message.
inline const QString kWholeYuanOnlyTitle = QStringLiteral("提示");
inline const QString kWholeYuanOnly = QStringLiteral("只能输入整数金额（元）！");

// A name given twice in a list: the entry where the name first stands, the later entry that
// repeats it, and the name as trimmed.
struct Repeat {
    qsizetype first = 0;
    qsizetype repeated = 0;
    QString name;
};
// The first entry whose name, trimmed by `trim`, repeats an earlier one; empty names never
// count. Nothing when every name is different.
std::optional<Repeat> firstRepeated(const QStringList &names, QString (*trim)(const QString &) = trimSpaces);

// Stored form of an operator password: the MD5 digest of its GBK bytes, as lower-case hex.
QString passwordDigest(const QString &password);
// The rule for every password an operator sets (first use, new operator, password change):
// once trimmed of spaces, at least six GBK bytes (a Chinese character counts two), at most
// kMaximumPasswordCharacters characters (what the login and lock fields take), and only
// characters GBK holds (the digest is taken of the GBK bytes).
constexpr int kMinimumPasswordBytes = 6;
constexpr int kMaximumPasswordCharacters = 30;
bool passwordLongEnough(const QString &password);
inline const QString kPasswordTooShort = QStringLiteral("密码不能少于六位，请重新输入！");
inline const QString kPasswordTooLong =
    QStringLiteral("密码不能超过%1个字符，请重新输入！").arg(kMaximumPasswordCharacters);
inline const QString kPasswordNotEncodable = QStringLiteral("密码含有无法识别的字符，请重新输入！");

enum class PasswordProblem { None, TooShort, TooLong, NotEncodable };
struct PasswordCheck {
    PasswordProblem problem = PasswordProblem::None;
    QString message;  // empty when there is no problem
    bool ok() const { return problem == PasswordProblem::None; }
};
// Checks a new password against the rule; a window that sets a password shows the message.
PasswordCheck checkNewPassword(const QString &password);

// True when `typed` is the password of the stored digest. Digests compare case-insensitively;
// an empty stored digest (an operator whose password was never set) matches nothing.
bool passwordMatches(const QString &storedDigest, const QString &typed);

} // namespace text
