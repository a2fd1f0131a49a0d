#pragma once

#include "platform/windows.h"
#include "settings/rooms/rooms_data.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class uo_commandbutton;
class uo_dwsort;

// "客房整理": lists every room; a click picks one and shows its data, 保存 writes the changed
// type, floor, state, beds, telephone, note and hourly rule back, only while the room is still
// as it was picked (another PC's change is never overwritten) and no stay holds it.
class w_room_chg : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_room_chg(QWidget *parent = nullptr);
    void onOpen() override;

    // The room picked: its number and the type it had when picked.
    const QString &rno() const { return m_rno; }
    const QString &rty() const { return m_rty; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void pick(int row, const QString &column);
    void save();

    QString m_rno;
    QString m_rty;
    // The room as it was read when picked; none when it could not be read.
    std::optional<rooms::RoomRecord> m_picked;

    QLabel *st_1;  // warning about occupied rooms
    QGroupBox *gb_1;  // frame of the list
    QLabel *st_10;  // list caption
    uo_dwsort *dw_1;  // list of the rooms
    QLabel *st_2;  // how to edit
    QPushButton *cb_3;  // hidden: refreshes the window
    QLabel *st_3;  // 房号 caption
    nvo_color_singlelineedit *sle_1;  // room number (display only)
    QLabel *p_1;  // picture
    QLabel *st_4;  // 类型 caption
    nvo_color_dropdownlist *ddlb_1;  // room type
    QLabel *st_5;  // 状态 caption
    nvo_color_dropdownlist *ddlb_2;  // state (room_state::name)
    QLabel *st_6;  // 楼层 caption
    nvo_color_dropdownlist *ddlb_3;  // floor
    QLabel *st_25;  // 钟点房计费方式 caption
    QComboBox *ddlb_4;  // hourly rule
    QLabel *st_7;  // 床位 caption
    nvo_color_editmask *em_1;  // beds
    QGroupBox *gb_2;  // divider
    QLabel *st_8;  // 电话 caption
    nvo_color_editmask *em_2;  // telephone
    QLabel *st_9;  // 备注 caption
    QPlainTextEdit *mle_1;  // note
    uo_commandbutton *cb_1;  // 保存
    uo_commandbutton *cb_2;  // 返回
};
