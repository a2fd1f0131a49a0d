#include "platform/gbk_validator.h"

#include "platform/text.h"

GbkLimitValidator::GbkLimitValidator(int maxBytes, QObject *parent) : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State GbkLimitValidator::validate(QString &input, int &) const
{
    return m_maxBytes <= 0 || text::gbkLength(input) <= m_maxBytes ? Acceptable : Invalid;
}

void GbkLimitValidator::fixup(QString &input) const
{
    if (m_maxBytes > 0)
        input = text::leftGbkBytes(input, m_maxBytes);
}
