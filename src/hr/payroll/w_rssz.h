#pragma once

#include "platform/windows.h"

#include <array>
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

// "基本设置": departments, posts and pay items, one list per tab. 新增, 删除 and 保存 work on
// the list of the selected tab; what the other lists hold stays pending until their own save.
class w_rssz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_rssz(QWidget *parent = nullptr);
    ~w_rssz() override;
    void onOpen() override;

    QTabWidget *tab_1;        // 部门, 职务, 工资项目
    dw::DataWindow *dw_1;     // d_rsbm
    dw::DataWindow *dw_2;     // d_rszw
    dw::DataWindow *dw_3;     // d_rsgzxm
    uo_picbutton_add *uo_1;   // 新增
    uo_picbutton_del *uo_2;   // 删除
    uo_picbutton_save *uo_3;  // 保存
    uo_picbutton_exit *uo_4;  // 退出

private:
    EditableList &selected();

    std::array<std::unique_ptr<EditableList>, 3> m_lists;
};
