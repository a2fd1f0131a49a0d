#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QPushButton;
class nvo_color_editmask;
class ole_skin;
class uo_comctl_datetime;
class uo_commandbutton;

namespace dw {
class DataWindow;
}

// "夜审": the night auditor's desk. For a range (today 00:00 to tomorrow 00:00 at first) the
// stays checked in (the open ones, then the ended ones marked "*") and the stay-history rows of
// the accounts settled; the audit mark per room, the room-state review, the room unlock, the
// prints, and the ways into the corrections, the room-fee posting and the SQL console.
class w_ys : public SheetWindow {
    Q_OBJECT
public:
    explicit w_ys(QWidget *parent = nullptr);
    ~w_ys() override;
    void onOpen() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reload();         // cb_2
    void reviewStates();   // cb_1
    void unlockRooms();    // cb_7
    void markChanged(int row, const QString &column, const QVariant &value);  // dw_1 item changed
    bool markAllowed(int row, const QString &column, const QVariant &value);
    void checkInRightClicked(int row);   // dw_1
    void checkOutRightClicked(int row);  // dw_2
    static void pickRow(dw::DataWindow *list, int row);
    void placeControls();

    QLabel *st_6 = nullptr;             // 从
    uo_comctl_datetime *uo_1 = nullptr;
    nvo_color_editmask *em_1 = nullptr;
    QLabel *st_4 = nullptr;             // 到
    uo_comctl_datetime *uo_2 = nullptr;
    nvo_color_editmask *em_2 = nullptr;
    QGroupBox *gb_3 = nullptr;
    QPushButton *cb_2 = nullptr;        // 确定(&Y)
    QPushButton *cb_8 = nullptr;        // 退出
    QPushButton *cb_5 = nullptr;        // 执行SQL
    QPushButton *cb_1 = nullptr;        // 审查房态
    QPushButton *cb_7 = nullptr;        // 房间解锁
    QPushButton *cb_6 = nullptr;        // 过房费
    QGroupBox *gb_1 = nullptr;
    QLabel *st_1 = nullptr;
    dw::DataWindow *dw_1 = nullptr;     // dw_ys1
    uo_commandbutton *cb_3 = nullptr;   // 打  印
    QGroupBox *gb_2 = nullptr;
    QLabel *st_7 = nullptr;
    dw::DataWindow *dw_2 = nullptr;     // dw_ys2
    uo_commandbutton *cb_4 = nullptr;   // 打  印
    QLabel *st_3 = nullptr;
    QLabel *st_2 = nullptr;
    QLabel *st_8 = nullptr;
    ole_skin *ole_1 = nullptr;
};
