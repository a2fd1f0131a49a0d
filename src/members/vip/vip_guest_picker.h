#pragma once

#include <QObject>
#include <QRect>

class QEvent;
class QLineEdit;
class QTabWidget;
class QWidget;
namespace dw {
class DataWindow;
}

// The pick list of departed guests under a VIP profile's name field: tab_1 with dw_3 (the
// registration's dw_dj), shown while the field has the focus, narrowed to the names beginning
// with the typed text; the arrow keys move the pick, Enter on a row picks that guest.
class VipGuestPicker : public QObject {
    Q_OBJECT
public:
    // The list's controls become children of `window`, in `area` (window coordinates).
    VipGuestPicker(QWidget *window, QLineEdit *nameEdit, const QRect &area);

    QTabWidget *tab_1() const { return m_tab; }
    dw::DataWindow *dw_3() const { return m_list; }

signals:
    void picked(const QString &guestNumber);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();
    // Every departed guest, whatever the field holds; the first row current, none highlighted.
    void listAll();
    // The guests whose name begins with the field's text; the first row current and highlighted.
    void listTyped();
    // Retrieves the departed guests whose name begins with `typed` (read as a LIKE pattern).
    void retrieve(const QString &typed);
    void moveTo(int row);
    void pick();

    QLineEdit *m_name = nullptr;
    QTabWidget *m_tab = nullptr;
    dw::DataWindow *m_list = nullptr;
    int m_rows = 0;  // rows of the last retrieval: the Down key's bound
};
