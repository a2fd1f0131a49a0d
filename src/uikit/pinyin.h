// Pinyin initials of Chinese text (the proposed mnemonic code of goods and consumption items).
#pragma once

#include <QByteArrayView>
#include <QString>
#include <array>

namespace pinyin {

struct Level1Boundary {
    int code;     // section × 100 + position of the first character with this initial
    char letter;  // upper case
};
// Level-1 characters (sections 16 to 55) are ordered by reading, so a code's initial is that of
// the last boundary at or below it.
extern const std::array<Level1Boundary, 23> kLevel1Boundaries;

// Level-2 characters (sections 56 to 87) are ordered by radical: one initial per character,
// D8A1 to F7FE in code order; "[" for a radical component without a reading.
constexpr int kLevel2Count = 32 * 94;
extern const char kLevel2Initials[kLevel2Count + 1];

// The initials of GBK bytes, lower case: ASCII passes through, each GB2312 character gives its
// initial, anything else (symbols, characters outside GB2312, a lone lead byte) gives nothing.
QString initials(QByteArrayView gbk);

} // namespace pinyin

// The pinyin initials of a text, lower case ("酒店管理" gives "jdgl"); empty for an empty text.
QString uf_getfirstletter(const QString &as_inputstring);
