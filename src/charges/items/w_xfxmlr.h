#pragma once

#include "charges/items/items_data.h"
#include "platform/windows.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class uo_commandbutton;

// "消费项目录入": adds new consumption items one after the other. Each 确定 (or Enter) writes
// one item and empties the fields for the next; 取消 (or Esc) closes the form and makes the
// open items list read its rows again. The close box closes without that.
class w_xfxmlr : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_xfxmlr(QWidget *parent = nullptr);
    void onOpen() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The fields as typed.
    charge_items::ItemEntry entry() const;
    void fillMnemonic();
    void save();
    void cancel();

    QGroupBox *gb_1;  // frame of the fields
    QLabel *st_1;  // 项目类别：
    QLabel *st_2;  // 项目名称：
    QLabel *st_3;  // 规    格：
    QLabel *st_4;  // 销售单价一：
    QLabel *st_5;  // 销售单价二：
    QLabel *st_6;  // 销售单价三：
    QLabel *st_7;  // 助记符：
    QLabel *st_8;  // 条形码：
    QLabel *st_9;  // 是否参与库存计算：
    QComboBox *ddlb_1;  // category
    QLineEdit *sle_spmc;  // name; leaving it fills the mnemonic
    QLineEdit *sle_gg;  // model (规格)
    QLineEdit *sle_dj;  // price one
    QLineEdit *sle_dj2;  // price two
    QLineEdit *sle_dj3;  // price three
    QLineEdit *sle_cjf;  // mnemonic, display only
    QLineEdit *sle_txm;  // barcode
    QComboBox *ddlb_2;  // stock flag 否 / 是
    uo_commandbutton *cb_3;  // 确定(&Y): save
    uo_commandbutton *cb_4;  // 取消(&N): cancel
};
