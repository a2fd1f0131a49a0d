#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QPushButton;
class ole_skin;
class uo_comctl_datetime;
namespace dw {
class DataWindow;
}

// "VIP客户生日提醒": the VIP customers whose birthday lies between the two dates (today to
// today + 30 days at opening), with their card figures; 查询 lists them, 保存 exports the list,
// 打印 previews it. Only reads.
class w_vipkhtx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipkhtx(QWidget *parent = nullptr);

    void onOpen() override;

    dw::DataWindow *list() const { return dw_1; }

private:
    void query();
    void print();
    void save();

    QGroupBox *gb_3;
    QLabel *st_6;             // 从
    uo_comctl_datetime *uo_1;
    QLabel *st_4;             // 到
    uo_comctl_datetime *uo_2;
    QPushButton *cb_1;        // 查询
    QPushButton *cb_3;        // 保存
    QPushButton *cb_4;        // 打印
    QPushButton *cb_2;        // 退出
    dw::DataWindow *dw_1;     // d_vipkhtx
    ole_skin *ole_1;
};
