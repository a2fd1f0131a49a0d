#pragma once

#include "platform/windows.h"

#include <QByteArray>

class QGroupBox;
class QLabel;
class QLineEdit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// "VIP客户资料查询": every VIP customer with the card figures of card holders, read once at
// opening; 确定 finds a customer by VIP number, card number, name or telephone number; the
// current customer's photo beside the list; print, export; a double-click opens the card.
class w_vipkhcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipkhcx(QWidget *parent = nullptr);

    void onOpen() override;
    void ue_1();  // moves the window 100 units to the right; posted by onOpen

private:
    void build();
    void layOut();
    void search();
    void showPhoto(int row);
    void openCard(int row);
    void print();
    void save();

    QLabel *st_1;            // the search label
    QLineEdit *sle_1;        // the search text
    uo_commandbutton *cb_1;  // 确定
    uo_commandbutton *cb_3;  // 保存
    uo_commandbutton *cb_4;  // 打印
    uo_commandbutton *cb_2;  // 退出
    dw::DataWindow *dw_1;    // d_vipkhcx
    QGroupBox *gb_2;         // frames the photo
    QLabel *p_1;             // the current customer's photo
    QLabel *st_2;            // the double-click hint, in blue
    ole_skin *ole_1;         // the skin loader, hidden
    QByteArray m_placeholder;  // zp.bmp, read at opening
};
