/*
 * Measures, checks and cuts text by its size in GBK bytes, builds LIKE patterns, and checks and
 * digests passwords. The byte counts and the password digest all go through toGbk(), so a change
 * there alters lengths and stored digests alike.
 */
#include "platform/text.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace text {

// One converter a thread, opened once (opening one costs more than most conversions); stateless,
// so that no conversion carries anything into the next.
QByteArray toGbk(const QString &text)
{
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    Q_ASSERT(encoder.isValid());
    return encoder.encode(text);
}

QString fromGbk(const QByteArray &bytes)
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

int gbkLength(const QString &text)
{
    return int(toGbk(text).size());
}

bool gbkEncodable(const QString &text)
{
    // A fresh encoder, so that hasError() speaks of this text alone.
    QStringEncoder encoder("GBK");
    Q_ASSERT(encoder.isValid());
    const QByteArray bytes = encoder.encode(text);  // encodes on conversion
    return !encoder.hasError();
}

bool storable(const QString &text, Lines lines)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Control characters are refused; tab, line feed and carriage return pass only with
        // Lines::Several.
        if (u == 0x7f || (u < 0x20 && !(lines == Lines::Several && (u == u'\t' || u == u'\n' || u == u'\r'))))
            return false;
    }
    return gbkEncodable(text);
}

// The longest beginning that fits in whole characters: of two characters of 2 bytes each, maxBytes
// 3 keeps one, as the second would make 4.
QString leftGbkBytes(const QString &text, int maxBytes)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured and kept as one, so the cut never splits it.
        const qsizetype step = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int bytes = gbkLength(text.mid(end, step));
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        end += step;
    }
    return text.left(end);
}

namespace {

// The text with the LIKE wildcards and the backslash escaped by a backslash.
// `text` with a backslash before each backslash, and before each % and _ unless `wildcards`.
QString likeEscaped(const QString &text, bool wildcards = false)
{
    QString escaped;
    for (const QChar c : text) {
        // The backslash is escaped even when wildcards stay live, or it would escape the character
        // after it.
        if (c == QLatin1Char('\\') || (!wildcards && (c == QLatin1Char('%') || c == QLatin1Char('_'))))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

} // namespace

// The prefix is matched literally: 50% becomes 50\%%, where only the last % is a wildcard.
QString beginsWithPattern(const QString &prefix)
{
    return likeEscaped(prefix) + QLatin1Char('%');
}

QString containsPattern(const QString &part)
{
    return QLatin1Char('%') + likeEscaped(part) + QLatin1Char('%');
}

// A % or _ in the part keeps its LIKE meaning: a_b becomes %a_b%.
QString wildcardContainsPattern(const QString &part)
{
    return QLatin1Char('%') + likeEscaped(part, true) + QLatin1Char('%');
}

QString wildcardBeginsWithPattern(const QString &prefix)
{
    return likeEscaped(prefix, true) + QLatin1Char('%');
}

// Strips the space character alone, not tabs or line breaks. The result points into the caller's
// text and must not outlive it.
QStringView trimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.sliced(begin, end - begin);
}

QString trimSpaces(const QString &text)
{
    const QStringView trimmed = trimSpaces(QStringView(text));
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

// Names are compared after `trim`, case included, and empty ones never count as repeated. For a,
// b, empty, a it gives positions 0 and 3.
std::optional<Repeat> firstRepeated(const QStringList &names, QString (*trim)(const QString &))
{
    QHash<QString, qsizetype> firstAt;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = trim(names.at(i));
        if (name.isEmpty())
            continue;
        if (const auto earlier = firstAt.constFind(name); earlier != firstAt.cend())
            return Repeat{*earlier, i, name};
        firstAt.insert(name, i);
    }
    return std::nullopt;
}

// Hashes the GBK bytes of the text exactly as given, spaces included, into lower-case hex.
QString passwordDigest(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(toGbk(password), QCryptographicHash::Md5).toHex());
}

bool passwordLongEnough(const QString &password)
{
    return gbkLength(trimSpaces(password)) >= kMinimumPasswordBytes;
}

PasswordCheck checkNewPassword(const QString &password)
{
    const QString trimmed = trimSpaces(password);
    // Comes before the length check, since a byte count means little for text GBK cannot hold.
    if (!gbkEncodable(trimmed))
        return {PasswordProblem::NotEncodable, kPasswordNotEncodable};
    if (!passwordLongEnough(trimmed))
        return {PasswordProblem::TooShort, kPasswordTooShort};
    // The upper limit counts UTF-16 units, the lower one GBK bytes.
    if (trimmed.size() > kMaximumPasswordCharacters)
        return {PasswordProblem::TooLong, kPasswordTooLong};
    return {};
}

bool passwordMatches(const QString &storedDigest, const QString &typed)
{
    // An empty stored digest matches no password, not even an empty one; the hex may be stored in
    // either case.
    const QString stored = storedDigest.trimmed();
    if (stored.isEmpty())
        return false;
    return stored.compare(passwordDigest(typed), Qt::CaseInsensitive) == 0;
}

} // namespace text
