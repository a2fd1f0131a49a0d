#pragma once

#include "uikit/editable_list.h"
#include "uikit/w_pub_window_dw.h"

class QPushButton;

// "商品项目设置": every consumption item, edited in place (name, barcode, model, the
// three prices, the stock flag) and removed; the changes stay pending until 保存 writes them
// all in one transaction. Opens the entry form for new items, the categories and the print
// preview. The flat buttons of the list ancestor are hidden; command buttons take their place.
class w_xfxmsz : public w_pub_window_dw<SheetWindow> {
    Q_OBJECT
public:
    explicit w_xfxmsz(QWidget *parent = nullptr);
    void onOpen() override;

    // Reads every item again, dropping what was pending (the entry form's cancel asks for it).
    void refresh();

private:
    void deleteItem();
    void save();

    EditableList m_list;

    QPushButton *cb_1;  // 新增: the entry form
    QPushButton *cb_2;  // 删除
    QPushButton *cb_6;  // 保存
    QPushButton *cb_3;  // 打印
    QPushButton *cb_4;  // 类别
    QPushButton *cb_5;  // 退出
};
