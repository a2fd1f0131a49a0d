#pragma once

#include "platform/windows.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class nvo_color_editmask;
class ole_skin;
class uo_comctl_datetime;
class uo_commandbutton;

// "营业数据清理": deletes the finished records of the ticked kinds whose date lies in the chosen
// span, in one transaction that the operator confirms (commit) or cancels (rollback).
class w_datawh : public SheetWindow {
    Q_OBJECT
public:
    explicit w_datawh(QWidget *parent = nullptr);
    ~w_datawh() override;
    void onOpen() override;

    QLabel *st_1 = nullptr;                // 从
    uo_comctl_datetime *uo_1 = nullptr;    // start day
    nvo_color_editmask *em_1 = nullptr;    // start time
    QLabel *st_2 = nullptr;                // 到
    uo_comctl_datetime *uo_2 = nullptr;    // end day
    nvo_color_editmask *em_2 = nullptr;    // end time
    QGroupBox *gb_1 = nullptr;             // the kinds
    std::array<QCheckBox *, 6> cbx{};      // cbx_1 … cbx_6
    uo_commandbutton *cb_1 = nullptr;      // 确定
    uo_commandbutton *cb_2 = nullptr;      // 退出
    ole_skin *ole_1 = nullptr;

private:
    void cleanUp();  // cb_1
};
