#pragma once

#include "platform/windows.h"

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
// in the state it was picked in and no stay holds it.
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
    // The room's state when it was picked; none when it could not be read.
    std::optional<int> m_pickedState;

    QLabel *st_1;
    QGroupBox *gb_1;
    QLabel *st_10;
    uo_dwsort *dw_1;
    QLabel *st_2;
    QPushButton *cb_3;
    QLabel *st_3;
    nvo_color_singlelineedit *sle_1;
    QLabel *p_1;
    QLabel *st_4;
    nvo_color_dropdownlist *ddlb_1;
    QLabel *st_5;
    nvo_color_dropdownlist *ddlb_2;
    QLabel *st_6;
    nvo_color_dropdownlist *ddlb_3;
    QLabel *st_25;
    QComboBox *ddlb_4;
    QLabel *st_7;
    nvo_color_editmask *em_1;
    QGroupBox *gb_2;
    QLabel *st_8;
    nvo_color_editmask *em_2;
    QLabel *st_9;
    QPlainTextEdit *mle_1;
    uo_commandbutton *cb_1;
    uo_commandbutton *cb_2;
};
