#pragma once

#include "platform/windows.h"

#include <memory>

class EditableList;
class QPushButton;
class ole_skin;
namespace dw {
class DataWindow;
}
namespace wake_up {
struct Choice;
}

// 晨唤留言 (w_krhx): the wake-up calls and messages in one list. 新增 appends a row and asks the
// chooser w_xzhx for the guest and room (a chooser closed without a choice leaves the row empty,
// and 保存 stores it so); the time and note are typed in the list; 删除 asks and takes the current row out; 保存
// writes every pending change in one transaction, or none; 退出 drops what is pending.
class w_krhx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_krhx(QWidget *parent = nullptr);
    ~w_krhx() override;

    void onOpen() override;

private:
    void addCall();      // cb_1
    void deleteCall();   // cb_2
    void save();         // cb_3
    void fill(int row, const wake_up::Choice &choice);

    std::unique_ptr<EditableList> m_list;

    dw::DataWindow *dw_1 = nullptr; // the calls (d_krhx)
    QPushButton *cb_1 = nullptr;    // 新增(&A)
    QPushButton *cb_2 = nullptr;    // 删除(&D)
    QPushButton *cb_3 = nullptr;    // 保存(&S)
    QPushButton *cb_4 = nullptr;    // 退出(&E)
    ole_skin *ole_1 = nullptr;      // the skin loader
};
