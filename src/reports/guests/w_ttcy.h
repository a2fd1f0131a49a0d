#pragma once

#include "platform/windows.h"

#include <memory>

class EditableList;
class QPushButton;
namespace dw {
class DataWindow;
}

// "团体客人成员资料": the members of the group whose number is the open parameter (d_ttcy).
// 增加 appends a member under the group's number, 删除 asks and removes the current one, 保存
// writes every pending change in one transaction (the registration right checked again; a
// failure keeps them for the next save), 退出 drops what is not saved without asking.
class w_ttcy : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ttcy(QWidget *parent = nullptr);
    ~w_ttcy() override;

    void onOpen() override;

    dw::DataWindow *dw_1 = nullptr;
    QPushButton *cb_5 = nullptr;  // 增加
    QPushButton *cb_6 = nullptr;  // 删除
    QPushButton *cb_7 = nullptr;  // 保存
    QPushButton *cb_1 = nullptr;  // 退出

private:
    void addMember();

    std::unique_ptr<EditableList> m_list;
    QString i_bh;  // the group's number
};
