#pragma once

#include "platform/dw_definition.h"
#include "stock/entry/goods_lookup.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QEvent;
class QLineEdit;
class QTabWidget;
class QWidget;
namespace dw {
class DataStore;
class DataWindow;
}

// The pick list of an entry window's goods-name edit: the rows (tab_1 > tabpage_1 > dw_2) in a
// panel over the window, driven by the edit's keys through goods_lookup::Lookup. The panel shows
// when the edit gets the focus, every row listed and row 1 highlighted; each key released
// narrows it to the codes beginning with the edit's text; Up and Down move the highlight; Enter
// runs the exact-code query, then takes the highlighted row (on an empty list it empties the
// goods fields) and moves on to `next`; a click takes its row; Esc, wherever the window's focus
// is, hides the panel and leaves the window open. Only a pick or Esc hides the panel: leaving the
// edit for another field leaves it shown. The panel never takes the focus itself.
class PickListPanel : public QObject {
    Q_OBJECT
public:
    struct Behaviour {
        QString pageTitle;           // "商品列表", "库存列表"
        dw::Definition list;         // the rows offered
        QString codeColumn;          // the column the typed code is matched against
        QWidget *next = nullptr;     // takes the focus after Enter
        // Enter's query of the exact code typed (the window keeps what it finds).
        std::function<void(const QString &code)> exact;
        // The goods of row `row` taken into the window's fields.
        std::function<void(const dw::DataStore &rows, int row)> take;
        // Enter on an empty list: the window empties its goods fields.
        std::function<void()> emptied;
    };

    // The panel becomes a child of `window`, hidden; the window places tab_1.
    PickListPanel(QWidget *window, QLineEdit *name, Behaviour behaviour);
    ~PickListPanel() override;

    // Reads the rows through sqlca with `arguments`; the latest filter holds on them.
    void read(const QVariantList &arguments = {});

    QTabWidget *tab_1() const { return m_tab; }
    QWidget *tabpage_1() const { return m_page; }
    dw::DataWindow *dw_2() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focused(Qt::FocusReason reason);
    void released(int key);
    void enter();
    void clicked(int row);
    void highlight();

    QLineEdit *m_name;
    Behaviour m_behaviour;
    QTabWidget *m_tab = nullptr;
    QWidget *m_page = nullptr;
    dw::DataWindow *m_list = nullptr;
    std::unique_ptr<goods_lookup::Lookup> m_lookup;
    bool m_enterDown = false;  // an Enter pressed in the edit, not yet released
};
