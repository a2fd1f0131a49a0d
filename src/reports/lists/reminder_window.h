#pragma once

#include "platform/windows.h"

#include <QDate>
#include <QRect>

class QGroupBox;
class QLabel;
class QPushButton;
class Transaction;
class ole_skin;
class uo_commandbutton;

namespace dw {
class DataStore;
class DataWindow;
class Definition;
} // namespace dw

// The twin reminders (expected arrivals, overdue stays): a window of its own beside the frame,
// the list dw_1 in the frame gb_1 with the buttons 打印 (cb_3), 刷新(&S) (cb_1) and 关闭(&X)
// (cb_2, also Esc) under it; the list has no scroll bars. The caption of the list is gb_1's title, or the line st_2 above the
// list when a skin applies. Opening refreshes once; nothing refreshes by itself. Only reads.
class ReminderWindow : public SheetWindow {
    Q_OBJECT
public:
    // Where the controls stand, in layout units.
    struct Layout {
        QString title;
        QString caption;
        QSize size;
        QRect frame;        // gb_1
        QPoint captionAt;   // st_2
        QRect list;         // dw_1
        int buttonsX;       // cb_3's left; cb_1 and cb_2 follow
        int buttonsY;
    };
    // Fills the list for the PC's date; false when the read failed.
    using Build = bool (*)(Transaction &t, const QDate &today, dw::DataStore &store);

    ReminderWindow(const QString &windowName, const Layout &layout, dw::DataWindow *list, const dw::Definition &report,
                   Build build, QWidget *parent = nullptr);

    void onOpen() override;

    dw::DataWindow *list() const { return dw_1; }

protected:
    void refresh();
    void print();

    QGroupBox *gb_1;
    QLabel *st_2;
    dw::DataWindow *dw_1;
    QPushButton *cb_3;      // 打印
    uo_commandbutton *cb_1; // 刷新(&S)
    uo_commandbutton *cb_2; // 关闭(&X)
    ole_skin *ole_1;

private:
    QString m_caption;
    Build m_build;
};
