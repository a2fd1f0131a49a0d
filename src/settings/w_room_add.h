#pragma once

#include "platform/windows.h"
#include "settings/rooms_data.h"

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

    QTabWidget *tab_1;
    QWidget *tabpage_1;
    QWidget *tabpage_2;
    QWidget *tabpage_3;
    uo_commandbutton *cb_1;
    uo_commandbutton *cb_2;

    // Rooms page.
    uo_dwsort *dw_1;
    QLabel *st_1;
    nvo_color_singlelineedit *sle_1;
    QLabel *p_1;
    QLabel *st_3;
    nvo_color_dropdownlist *ddlb_1;
    QLabel *st_4;
    nvo_color_dropdownlist *ddlb_2;
    QLabel *st_2;
    nvo_color_dropdownlist *ddlb_3;
    QLabel *st_25;
    QComboBox *ddlb_4;
    QLabel *st_6;
    nvo_color_editmask *em_1;
    QGroupBox *gb_1;
    QLabel *st_7;
    nvo_color_editmask *em_2;
    QLabel *st_8;
    QPlainTextEdit *mle_1;
    QPushButton *cb_8;
    QPushButton *cb_6;

    // Types page: price pair n is priceLabel[n - 1] above priceField[n - 1].
    QListWidget *lb_1;
    QLabel *st_20;
    QGroupBox *gb_2;
    uo_imflatbutton *cb_11;
    uo_imflatbutton *cb_3;
    QGroupBox *gb_4;
    nvo_color_singlelineedit *sle_2;
    std::array<QLabel *, 8> priceLabel{};
    std::array<nvo_color_editmask *, 8> priceField{};
    QLabel *st_17;
    QLabel *st_18;
    QLabel *st_19;
    QPushButton *cb_9;
    QPushButton *cb_7;
    nvo_color_editmask *em_7;

    // Floors page.
    QGroupBox *gb_5;
    QLabel *st_21;
    QListWidget *lb_2;
    QLabel *st_14;
    QLabel *st_15;
    QLabel *st_16;
    uo_imflatbutton *cb_4;
    QLabel *st_5;
    nvo_color_singlelineedit *sle_3;
    QPushButton *cb_10;
    QPushButton *cb_5;
};
