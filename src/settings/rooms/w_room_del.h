#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QPushButton;
class uo_commandbutton;
class uo_dwsort;

// "删除客房": lists every room and deletes the one picked, after a question, unless a stay
// holds it or it changed since it was picked.
class w_room_del : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_room_del(QWidget *parent = nullptr);
    void onOpen() override;

    // The room picked: its number and its type.
    const QString &rno() const { return m_rno; }
    const QString &rty() const { return m_rty; }

private:
    void refresh();
    void listClicked(int row, const QString &column);
    void listDoubleClicked(int row, const QString &column);
    bool pick(int row, const QString &column);
    void deleteRoom();
    void forgetPick();

    QString m_rno;
    QString m_rty;
    // The room's state as the list showed it when it was picked.
    int m_pickedState = -1;

    QLabel *st_2;  // list caption
    QLabel *st_3;  // double-click hint
    QLabel *p_1;  // picture
    QGroupBox *gb_1;  // frame of the list
    uo_dwsort *dw_1;  // list of the rooms
    QLabel *st_1;  // how to delete
    uo_commandbutton *cb_1;  // 删除
    uo_commandbutton *cb_2;  // 返回
    QPushButton *cb_3;  // hidden: refreshes the list
};
