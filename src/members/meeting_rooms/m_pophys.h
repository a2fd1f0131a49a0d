#pragma once

#include <QMenu>
#include <functional>

class QAction;

// The board's right-click menu for one room: booking always, booking-to-rental and rental for a
// free room, settlement for a taken one. Each item opens its window with the room's name; with
// no room (empty name) the items open nothing.
class m_pophys : public QMenu {
    Q_OBJECT
public:
    m_pophys(const QString &room, const QString &state, QWidget *parent = nullptr);

    QAction *m_会议室预定;
    QAction *m_预定转租用;
    QAction *m_会议室租用;
    QAction *m_会议室结算;

    // Shows the menu at a screen point and waits until it has closed (and the chosen item has
    // run). Tests answer it instead through setPopHandler.
    void popMenu(const QPoint &globalPosition);
    using PopHandler = std::function<void(m_pophys &menu)>;
    // nullptr shows the menu again.
    static void setPopHandler(PopHandler handler);

private:
    QAction *addItem(const char *name, const QString &caption, const char *window);

    QString m_room;
};
