#include "platform/gbk_validator.h"

#include "platform/text.h"

GbkLimitValidator::GbkLimitValidator(int maxBytes, QObject *parent) : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State GbkLimitValidator::validate(QString &input, int &position) const
{
    if (m_maxBytes <= 0 || text::gbkLength(input) <= m_maxBytes)
        return Acceptable;
    // Typing and pasting put the new text just before the cursor: of it, what fits stays, and
    // the text after the cursor is kept whole.
    const qsizetype cursor = qBound(qsizetype(0), qsizetype(position), input.size());
    const QString after = input.mid(cursor);
    const int room = m_maxBytes - text::gbkLength(after);
    if (room < 0)
        return Invalid;
    const QString before = text::leftGbkBytes(input.left(cursor), room);
    input = before + after;
    position = int(before.size());
    return Acceptable;
}

void GbkLimitValidator::fixup(QString &input) const
{
    if (m_maxBytes > 0)
        input = text::leftGbkBytes(input, m_maxBytes);
}
