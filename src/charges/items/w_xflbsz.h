#pragma once

#include "uikit/editable_list.h"
#include "uikit/w_pub_window_dw.h"

class QPushButton;

// "消费类别设置": the item categories (number and name), added, renamed and removed in the
// grid and written together by 保存. Items keep the category names they were entered with.
// The flat buttons of the list ancestor are hidden; command buttons take their place.
class w_xflbsz : public w_pub_window_dw<ResponseWindow> {
    Q_OBJECT
public:
    explicit w_xflbsz(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void deleteCategory();

    EditableList m_list;

    QPushButton *cb_1;  // 新增
    QPushButton *cb_2;  // 删除
    QPushButton *cb_3;  // 保存
    QPushButton *cb_4;  // 打印
    QPushButton *cb_5;  // 退出
};
