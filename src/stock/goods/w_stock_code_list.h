#pragma once

#include "platform/windows.h"

#include <memory>

class EditableList;
class QPushButton;
namespace dw {
class DataWindow;
}
namespace stock_code_lists {
struct Member;
}

// The stock's code lists (仓库设置, 供货商设置, 领料部门设置): one grid over the member's whole
// table. 新增 appends an empty row and puts the cursor in its first column, 删除 asks and
// removes the current row from the grid, 保存 writes every pending change in one transaction
// (a failure shows "保存数据不成功!" with the database's text and keeps every change pending),
// 退出 closes without asking.
class w_stock_code_list : public SheetWindow {
    Q_OBJECT
public:
    explicit w_stock_code_list(const stock_code_lists::Member &member, QWidget *parent = nullptr);
    ~w_stock_code_list() override;

    void onOpen() override;

private:
    void addRow();

    const stock_code_lists::Member &m_member;
    std::unique_ptr<EditableList> m_list;

    dw::DataWindow *dw_1;
    QPushButton *cb_1;  // 新增(&A)
    QPushButton *cb_2;  // 删除(&D)
    QPushButton *cb_3;  // 保存(&S)
    QPushButton *cb_4;  // 退出(&E)
};
