#pragma once

#include "platform/windows.h"

#include <memory>

class EditableList;
class QPushButton;
class ole_skin;
namespace dw {
class DataWindow;
}

// "会员管理": every member in one list, edited in place; additions go through the new-member
// form, changes and deletions wait for 保存. The star-level dialog opens from here.
class w_hygl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_hygl(QWidget *parent = nullptr);
    ~w_hygl() override;
    void onOpen() override;

    // Reads every member again, dropping what is pending (after the form stored a member).
    void retrieveMembers();

private:
    void addMember();
    void deleteMember();
    void save();
    void openStarLevels();

    dw::DataWindow *dw_1;  // the members, over d_hyb
    QPushButton *cb_1;     // "设置会员星级标准": opens w_xjsz
    QPushButton *cb_2;     // "新增(&A)": opens w_xzhy
    QPushButton *cb_3;     // "删除(&D)"
    QPushButton *cb_4;     // "保存(&S)"
    QPushButton *cb_5;     // "退出(&E)"
    ole_skin *ole_1;       // the skin loader
    std::unique_ptr<EditableList> m_list;
};
