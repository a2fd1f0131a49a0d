#include "platform/gbk_validator.h"

#include "platform/messagebox.h"
#include "platform/text.h"

#include <QMetaObject>

GbkLimitValidator::GbkLimitValidator(int maxBytes, QObject *parent) : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State GbkLimitValidator::validate(QString &input, int &position) const
{
    // Typing and pasting put the new text just before the cursor: of it, what GBK cannot hold
    // is left out, and what fits stays; the text after the cursor is kept whole.
    qsizetype cursor = qBound(qsizetype(0), qsizetype(position), input.size());
    if (!text::gbkEncodable(input.left(cursor))) {
        QString kept;
        for (qsizetype i = 0; i < cursor;) {
            const qsizetype step = input.at(i).isHighSurrogate() && i + 1 < cursor ? 2 : 1;
            const QString character = input.mid(i, step);
            if (text::gbkEncodable(character))
                kept += character;
            i += step;
        }
        input = kept + input.mid(cursor);
        cursor = kept.size();
        position = int(cursor);
        tellRefused();
    }
    if (m_maxBytes <= 0 || text::gbkLength(input) <= m_maxBytes)
        return Acceptable;
    const QString after = input.mid(cursor);
    const int room = m_maxBytes - text::gbkLength(after);
    if (room < 0)
        return Invalid;
    const QString before = text::leftGbkBytes(input.left(cursor), room);
    input = before + after;
    position = int(before.size());
    return Acceptable;
}

void GbkLimitValidator::tellRefused() const
{
    // After the edit: a message box inside the line edit's own change would run its events.
    if (m_telling)
        return;
    m_telling = true;
    auto *self = const_cast<GbkLimitValidator *>(this);
    QMetaObject::invokeMethod(
        self,
        [self] {
            self->m_telling = false;
            msg::messageBox(text::kNotEncodableTitle, text::kNotEncodable, msg::Icon::Exclamation);
        },
        Qt::QueuedConnection);
}

void GbkLimitValidator::fixup(QString &input) const
{
    if (m_maxBytes > 0)
        input = text::leftGbkBytes(input, m_maxBytes);
}
