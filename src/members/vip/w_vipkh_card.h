#pragma once

#include "platform/windows.h"

class ole_skin;
class uo_picbutton;
namespace dw {
class DataWindow;
}

// "客户资料卡片": one VIP customer's card (the VIP number is the open parameter), with the card
// account's figures for a card holder; read once, printed through the preview.
class w_vipkh_card : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipkh_card(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void print();

    dw::DataWindow *dw_1;  // d_vipcard
    uo_picbutton *uo_1;    // print
    uo_picbutton *uo_2;    // exit
    ole_skin *ole_1;       // the skin loader, hidden
};
