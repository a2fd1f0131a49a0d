#pragma once

#include <QString>
#include <QVariant>

namespace dw {
class DataStore;
}

// The pick list under an entry window's goods-name edit, without widgets: the rows read (the
// catalogue, or one warehouse's stock), narrowed at every key release to the rows whose code
// column begins with the typed text. The current row (the highlight) is bounded by the rows
// shown after the latest filtering. Rows are numbered from 1; 0 is none.
namespace goods_lookup {

// Whether `code` begins with `typed`: the first GBK bytes of `code`, as many as `typed` has,
// equal `typed` without Latin case. A NULL code begins with nothing, not even "".
bool beginsWith(const QVariant &code, const QString &typed);

class Lookup {
public:
    // `list` holds the rows read; `codeColumn` is "jc" for the catalogue, "cjf" for the stock.
    Lookup(dw::DataStore &list, QString codeColumn);

    // The edit got the focus: every row read shown again, row 1 current when there are rows.
    void focus();
    // A key was released in the edit now holding `text`. Up and Down move the current row one
    // row within the rows shown; any other key filters by `text` and makes row 1 current (none on
    // an empty result). Nothing happens while Enter is down.
    void keyReleased(int qtKey, const QString &text, bool enterDown);
    // The rows were read again (the issue window's warehouse choice): the latest filter holds on
    // them; the bound of the arrows waits for the next focus.
    void reread();

    int current() const { return m_current; }
    int shown() const { return m_shown; }

private:
    void filterBy(const QString &text);

    dw::DataStore &m_list;
    QString m_codeColumn;
    QString m_filter;
    bool m_filtered = false;
    int m_current = 0;
    int m_shown = 0;
};

} // namespace goods_lookup
