#pragma once

#include "platform/windows.h"
#include "settings/rooms/rooms_data.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class uo_commandbutton;
class uo_dwsort;
class uo_imflatbutton;

// "添加新客房": three pages, rooms (添加房间), room types with their prices (添加类别) and
// floors (添加楼层). Selecting a page refreshes it; 保存 runs the selected page's add.
class w_room_add : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_room_add(QWidget *parent = nullptr);
    void onOpen() override;

    // The type picked on the types page and the floor picked on the floors page.
    const QString &oldtype() const { return m_oldtype; }
    const QString &oldfloor() const { return m_oldfloor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRoomsPage();
    void buildTypesPage();
    void buildFloorsPage();
    void pageSelected(int index);
    void save();

    // Rooms page.
    void roomsRefresh();
    void roomAdd();
    // Types page.
    void typesRefresh();
    void typeSelected();
    void typeAdd();
    void typeModify();
    void typeDelete();
    void selectFirstType();
    rooms::Prices typedPrices() const;
    // Floors page.
    void floorsRefresh();
    void floorSelected();
    void floorAdd();
    void floorDelete();
    void selectFirstFloor();

    QString m_oldtype;
    QString m_oldfloor;

    QTabWidget *tab_1;  // the three pages
    QWidget *tabpage_1;  // rooms page
    QWidget *tabpage_2;  // room types page
    QWidget *tabpage_3;  // floors page
    uo_commandbutton *cb_1;  // 保存: runs the selected page's add
    uo_commandbutton *cb_2;  // 返回

    // Rooms page.
    uo_dwsort *dw_1;  // list of the rooms
    QLabel *st_1;  // 房号 caption
    nvo_color_singlelineedit *sle_1;  // room number
    QLabel *p_1;  // picture
    QLabel *st_3;  // 类型 caption
    nvo_color_dropdownlist *ddlb_1;  // room type
    QLabel *st_4;  // 状态 caption
    nvo_color_dropdownlist *ddlb_2;  // state (room_state::name)
    QLabel *st_2;  // 楼层 caption
    nvo_color_dropdownlist *ddlb_3;  // floor
    QLabel *st_25;  // 钟点房计费方式 caption
    QComboBox *ddlb_4;  // hourly rule
    QLabel *st_6;  // 床位 caption
    nvo_color_editmask *em_1;  // beds
    QGroupBox *gb_1;  // divider
    QLabel *st_7;  // 电话 caption
    nvo_color_editmask *em_2;  // telephone
    QLabel *st_8;  // 备注 caption
    QPlainTextEdit *mle_1;  // note
    QPushButton *cb_8;  // hidden: adds the room
    QPushButton *cb_6;  // hidden: refreshes the page

    // Types page: price pair n is priceLabel[n - 1] above priceField[n - 1].
    QListWidget *lb_1;  // the room types
    QLabel *st_20;  // 已有类型 caption (with the skin)
    QGroupBox *gb_2;  // frame of the type list
    uo_imflatbutton *cb_11;  // 修改类型
    uo_imflatbutton *cb_3;  // 删除类型
    QGroupBox *gb_4;  // frame of the type fields
    nvo_color_singlelineedit *sle_2;  // type name
    std::array<QLabel *, 8> priceLabel{};  // st_9, st_11, st_10, st_12, st_13, st_22, st_23, st_24
    std::array<nvo_color_editmask *, 8> priceField{};  // em_3, em_4, em_5, em_6, em_8 .. em_11
    QLabel *st_17;  // frame of the room counts
    QLabel *st_18;  // rooms of the type
    QLabel *st_19;  // occupied rooms of the type
    QPushButton *cb_9;  // hidden: adds the type
    QPushButton *cb_7;  // hidden: refreshes the page
    nvo_color_editmask *em_7;  // unused, hidden

    // Floors page.
    QGroupBox *gb_5;  // frame of the floor list
    QLabel *st_21;  // 已有以下楼层 caption (with the skin)
    QListWidget *lb_2;  // the floors
    QLabel *st_14;  // frame of the room counts
    QLabel *st_15;  // rooms on the floor
    QLabel *st_16;  // occupied rooms on the floor
    uo_imflatbutton *cb_4;  // 删除楼层
    QLabel *st_5;  // new floor caption
    nvo_color_singlelineedit *sle_3;  // new floor name
    QPushButton *cb_10;  // hidden: adds the floor
    QPushButton *cb_5;  // hidden: refreshes the page
};
