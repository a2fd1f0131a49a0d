#pragma once

#include "platform/windows.h"

class QTabWidget;
class tabpage_price_types;
class tabpage_system_options;
class tabpage_toolbar;
class uo_commandbutton;

// "选项设置": this PC's behaviour and time settings, the price and stay type names, and the
// frame toolbar, on three pages. Opening runs the three pages' loads; 确定 runs their saves
// (the second page's first), lays the frame out again and closes once the second page saved;
// 取消 closes without saving.
class w_option : public ResponseWindow {
    Q_OBJECT
public:
    // The right that enables the room set-up menu item, without which the price types are not
    // shown and the check-out times cannot be changed.
    static constexpr int kRoomSetUpRight = 5;

    explicit w_option(QWidget *parent = nullptr);
    void onOpen() override;

    // The second page's last save passed its checks and was written.
    bool flat() const { return m_flat; }

private:
    void confirm();

    QTabWidget *tab_1;                   // the three pages, the first selected at opening
    tabpage_system_options *tabpage_1;   // "系统选项"
    tabpage_price_types *tabpage_2;      // "客房规格"
    tabpage_toolbar *tabpage_3;          // "工具栏设置"
    uo_commandbutton *cb_2;              // "确定"
    uo_commandbutton *cb_3;              // "取消" (Esc)
    bool m_flat = false;
};
