#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class ole_skin;
class uo_commandbutton;
class uo_imflatbutton;
namespace dw {
class DataWindow;
}

// "商品录入": one goods item, written through a one-row buffer. The first 确定 (or Enter) adds
// the item; every later 确定 rewrites that same item with the fields as they are now. Leaving
// the name fills the short code. 取消 (or Esc) closes the form and makes the open goods list
// read its rows again; the close box closes without that.
class w_splr : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_splr(QWidget *parent = nullptr);
    void onOpen() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillShortCode();
    void save();
    void cancel();

    QGroupBox *gb_1;
    QLabel *st_2;  // 商品名称：
    QLineEdit *sle_spmc;
    QLabel *st_3;  // 规    格：
    QLineEdit *sle_gg;
    QLabel *st_4;  // 产    地：
    QLineEdit *sle_cd;
    QLabel *st_1;  // 助记符：
    QLineEdit *sle_cjf;  // display only
    uo_commandbutton *cb_3;  // 确定(&Y)
    uo_commandbutton *cb_4;  // 取消(&N)
    uo_imflatbutton *cb_1;  // hidden default button: Enter saves
    uo_imflatbutton *cb_2;  // hidden cancel button: Esc cancels
    dw::DataWindow *dw_1;  // hidden one-row buffer over dw_spb
    ole_skin *ole_1;
};
