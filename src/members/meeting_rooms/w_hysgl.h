#pragma once

#include "platform/windows.h"

#include <QString>

class QListWidget;

// "会议室管理": every meeting room as a large icon showing its state. A right click on a room
// pops up the operations for it (m_pophys), enabled by the state read at that moment. The board
// reloads when it opens and when an operation of this PC committed; it never polls.
class w_hysgl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_hysgl(QWidget *parent = nullptr);
    void onOpen() override;

    // Reads the rooms again.
    void wf_getdb();
    // A right click on the list: `index` is the item under the pointer, -1 over empty space,
    // which keeps the room of the previous right click.
    void lv_1_rightclicked(int index, const QPoint &globalPosition);

    // Each item's picture (1 free, 2 booked, 3 taken, 4 closed) is its data in this role.
    static constexpr int kPictureRole = Qt::UserRole;
    // The packaged file of a picture.
    static QString pictureFile(int picture);

    QListWidget *lv_1;
    QString ls_hysmc;  // the room last right-clicked

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
