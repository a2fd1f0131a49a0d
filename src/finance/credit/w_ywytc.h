#pragma once

#include "platform/windows.h"

class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// "查询提成": the commission records of one salesperson, opened with his number as its text
// parameter (without one it lists nothing), with a print preview of the list.
class w_ywytc : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ywytc(QWidget *parent = nullptr);
    void onOpen() override;

private:
    dw::DataWindow *dw_1;    // d_ywytc
    uo_commandbutton *cb_2;  // 退　出, also Esc
    uo_commandbutton *cb_3;  // 打    印
    ole_skin *ole_1;         // the skin loader
    QString t_bh;            // the salesperson listed
};
