#pragma once

#include "platform/windows.h"

#include <memory>

class EditableList;
class QGroupBox;
class QLabel;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// 收银点设置: the cash points (u_syd) in one editable list. Additions, changes and deletions
// stay in the list until 保存 writes them all in one transaction; the system row (number "000")
// is never deleted, and two points may not share a name.
class w_sysz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_sysz(QWidget *parent = nullptr);
    ~w_sysz() override;

    void onOpen() override;

private:
    void addRow();
    void deleteRow();
    void save();

    uo_commandbutton *cb_1;  // 新增(&A)
    uo_commandbutton *cb_2;  // 删除(&D)
    uo_commandbutton *cb_3;  // 保存(&S)
    uo_commandbutton *cb_4;  // 退出(&E)
    dw::DataWindow *dw_1;    // the grid d_syd
    QGroupBox *gb_1;         // the frame around buttons and grid
    QLabel *st_1;            // the notes below the frame
    QLabel *st_2;
    ole_skin *ole_1;         // the skin loader
    std::unique_ptr<EditableList> m_list;
};
