#pragma once

#include "platform/windows.h"

#include <memory>

class EditableList;
class QTabWidget;
class uo_picbutton_add;
class uo_picbutton_del;
class uo_picbutton_exit;
class uo_picbutton_save;
namespace dw {
class DataWindow;
}

// 基本设置: the business centre's service items (u_swsz) in one editable list. Additions,
// changes and deletions stay in the list until 保存 writes them all in one transaction.
class w_swsz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_swsz(QWidget *parent = nullptr);
    ~w_swsz() override;

    void onOpen() override;

    QTabWidget *tab_1;        // one page, tabpage_1, holding the list
    dw::DataWindow *dw_1;     // d_swsz
    uo_picbutton_add *uo_1;   // 新增
    uo_picbutton_del *uo_2;   // 删除
    uo_picbutton_save *uo_3;  // 保存
    uo_picbutton_exit *uo_4;  // 退出

private:
    std::unique_ptr<EditableList> m_list;
};
