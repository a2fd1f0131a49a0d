/*
 * Narrows a list of goods to the codes beginning with the typed text and keeps the highlighted row
 * within it. Each filtering sets a predicate on the caller's DataStore, and the row count read
 * afterwards gives the new bounds; the last text is kept so that reread can apply it to new rows.
 */
#include "stock/entry/goods_lookup.h"

#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/text.h"

namespace goods_lookup {
namespace {

// Upper case of the ASCII letters only: the other bytes belong to double-byte characters.
QByteArray asciiUpper(QByteArray bytes)
{
    for (char &c : bytes) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return bytes;
}

} // namespace

bool beginsWith(const QVariant &code, const QString &typed)
{
    if (code.isNull())
        return false;
    const QByteArray wanted = asciiUpper(text::toGbk(typed));
    // The cut counts bytes: typed "ab" is compared with the first two bytes of "ABC1" and matches,
    // while a code shorter than the text cannot match.
    return asciiUpper(text::toGbk(code.toString()).left(wanted.size())) == wanted;
}

Lookup::Lookup(dw::DataStore &list, QString codeColumn) : m_list(list), m_codeColumn(std::move(codeColumn)) {}

void Lookup::focus()
{
    m_filtered = false;
    m_list.setFilter(dw::Predicate());
    m_list.filter();
    m_shown = m_list.rowCount();
    m_current = m_shown > 0 ? 1 : 0;
}

void Lookup::keyReleased(int qtKey, const QString &text, bool enterDown)
{
    if (enterDown)
        return;
    if (qtKey == Qt::Key_Down) {
        if (m_current < m_shown)
            ++m_current;
        return;
    }
    if (qtKey == Qt::Key_Up) {
        if (m_current > 1)
            --m_current;
        return;
    }
    filterBy(text);
    m_shown = m_list.rowCount();
    m_current = m_shown > 0 ? 1 : 0;
}

void Lookup::reread()
{
    if (m_filtered)
        filterBy(m_filter);
    // Row 6 on a list now 3 rows long becomes row 3, and 0 on an empty one.
    m_current = qMin(m_current, m_list.rowCount());
}

void Lookup::filterBy(const QString &text)
{
    m_filter = text;
    m_filtered = true;
    const QString column = m_codeColumn;
    m_list.setFilter(dw::Predicate([column, text](const dw::DataStore &store, int row) {
        return beginsWith(store.item(row, column), text);
    }));
    m_list.filter();
}

} // namespace goods_lookup
