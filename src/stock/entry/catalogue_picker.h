#pragma once

#include "stock/entry/goods_lookup.h"

#include <QObject>
#include <QRect>
#include <memory>

class QEvent;
class QLineEdit;
class QTabWidget;
class QWidget;
namespace dw {
class DataWindow;
}

// The goods lookup of the stock-in windows: the catalogue (dw_spb2, read once) in the panel
// tab_1 over the window, under the goods-name edit. The panel shows when the edit gets the
// focus, every row listed and row 1 highlighted; each key released narrows it to the codes
// beginning with the edit's text; Up and Down move the highlight; Enter takes the highlighted
// row (an empty list empties the goods fields) and moves on to `next`; a click takes its row.
// A pick hides the panel, and so does the focus leaving for another field of the window.
class CataloguePicker : public QObject {
    Q_OBJECT
public:
    // The panel becomes a child of `window`, in `area` (window coordinates).
    CataloguePicker(QWidget *window, QLineEdit *name, QLineEdit *spec, QLineEdit *origin, QWidget *next,
                    const QRect &area);
    ~CataloguePicker() override;

    // Reads the catalogue through sqlca; the panel stays hidden.
    void read();

    QTabWidget *tab_1() const { return m_tab; }
    QWidget *tabpage_1() const { return m_page; }
    dw::DataWindow *dw_2() const { return m_list; }
    // The picked item (u_xfxmb.u_id); 0 until a pick.
    qint64 itemId() const { return m_itemId; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focused(Qt::FocusReason reason);
    void released(int key);
    void enter();
    void clicked(int row);
    void take(int row);
    void highlight();

    QLineEdit *m_name;
    QLineEdit *m_spec;
    QLineEdit *m_origin;
    QWidget *m_next;
    QTabWidget *m_tab = nullptr;
    QWidget *m_page = nullptr;
    dw::DataWindow *m_list = nullptr;
    std::unique_ptr<goods_lookup::Lookup> m_lookup;
    qint64 m_itemId = 0;
    bool m_enterDown = false;  // an Enter pressed in the edit, not yet released
};
