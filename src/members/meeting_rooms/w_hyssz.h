#pragma once

#include "members/meeting_rooms/room_setup_data.h"
#include "platform/windows.h"

#include <memory>

class EditableList;
class QGroupBox;
class QPushButton;
class ole_skin;
namespace dw {
class DataWindow;
}

// "会议室设置": the meeting rooms in one list. 新增 appends a room in state "空闲", 删除 asks and
// removes the current room, 保存 writes every pending change in one transaction (or none) and
// tells the board, 退出 drops what is pending without asking. A room in use keeps its name, row
// and state (room_setup::RoomRules).
class w_hyssz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_hyssz(QWidget *parent = nullptr);
    ~w_hyssz() override;

    void onOpen() override;

private:
    void addRoom();
    void deleteRoom();
    void save();

    room_setup::RoomRules m_rules;
    std::unique_ptr<EditableList> m_list;

    QGroupBox *gb_1;       // a frame without caption
    QPushButton *cb_1;     // 新增(&A)
    QPushButton *cb_2;     // 删除(&D)
    QPushButton *cb_3;     // 保存(&S)
    QPushButton *cb_4;     // 退出(&E)
    dw::DataWindow *dw_1;  // the rooms, d_hyssz
    ole_skin *ole_1;       // the skin loader
};
