#pragma once

#include "uikit/w_pub_window_dw.h"

class ole_skin;

// "商品设置": the goods list (u_spb) on the list frame. 增加 opens the entry form, 删除 asks and
// deletes the current goods row at once (the list row goes only once the delete is committed),
// 打印 previews the list as shown, 关闭 closes; the fifth flat button is hidden.
class w_spsz : public w_pub_window_dw<SheetWindow> {
    Q_OBJECT
public:
    explicit w_spsz(QWidget *parent = nullptr);
    void onOpen() override;

    // Reads the goods again (the entry form's cancel asks for it).
    void refresh();

private:
    void deleteGoods();

    ole_skin *ole_1;
};
