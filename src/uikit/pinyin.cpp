/*
 * Turns Chinese text into the initials of its characters' readings. uf_getfirstletter splits the
 * string into characters and encodes each as GBK, initials walks the bytes, and initialOf finds
 * the letter: by boundary search for level 1, by direct index for level 2.
 */
#include "uikit/pinyin.h"

#include "platform/text.h"

namespace pinyin {

namespace {

constexpr int kLevel1First = 1601;
constexpr int kLevel1Last = 5589;
constexpr int kLevel2FirstSection = 56;

bool isGb2312Byte(unsigned char byte)
{
    return byte >= 0xA1 && byte <= 0xFE;
}

// The initial of one GB2312 character, or 0 when it has none (symbols, empty positions).
char initialOf(unsigned char lead, unsigned char trail)
{
    // Bytes A1 to FE become 1 to 94: B0 A1 gives section 16, position 1, and so code 1601.
    const int section = lead - 160;
    const int position = trail - 160;
    const int code = section * 100 + position;
    if (code >= kLevel1First && code <= kLevel1Last) {
        // Searched from the end, so the first boundary not above the code is the right one; this
        // needs the table in ascending order.
        for (auto it = kLevel1Boundaries.rbegin(); it != kLevel1Boundaries.rend(); ++it) {
            if (it->code <= code)
                return it->letter;
        }
        return 0;
    }
    // D8 A1 gives 0 and F7 FE gives 31 * 94 + 93 = 3007, the last entry. Sections below 56 come
    // out negative and have no initial.
    const int offset = (section - kLevel2FirstSection) * 94 + position - 1;
    if (offset >= 0 && offset < kLevel2Count)
        return kLevel2Initials[offset];
    return 0;
}

} // namespace

QString initials(QByteArrayView gbk)
{
    QString result;
    qsizetype i = 0;
    while (i < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk.at(i));
        if (lead < 0x80) {
            result += QLatin1Char(static_cast<char>(lead));
            ++i;
            continue;
        }
        // A double-byte character; only GB2312 (both bytes A1 to FE) has an initial.
        if (i + 1 < gbk.size()) {
            const auto trail = static_cast<unsigned char>(gbk.at(i + 1));
            if (isGb2312Byte(lead) && isGb2312Byte(trail)) {
                if (const char letter = initialOf(lead, trail))
                    result += QLatin1Char(letter);
            }
        }
        // After a lone lead byte this passes the end and stops the loop.
        i += 2;
    }
    return result.toLower();
}

} // namespace pinyin

QString uf_getfirstletter(const QString &as_inputstring)
{
    // Character by character, so that one GBK cannot hold (encoded as '?') gives nothing.
    QString result;
    qsizetype i = 0;
    while (i < as_inputstring.size()) {
        // A surrogate pair is kept together as one character.
        const qsizetype length = as_inputstring.at(i).isHighSurrogate() && i + 1 < as_inputstring.size() ? 2 : 1;
        const QString character = as_inputstring.mid(i, length);
        i += length;
        if (character.at(0).unicode() < 0x80) {
            result += character.toLower();
            continue;
        }
        const QByteArray gbk = text::toGbk(character);
        // A '?' put in for an unencodable character is one byte and is dropped here.
        if (gbk.size() == 2)
            result += pinyin::initials(gbk);
    }
    return result;
}
