#pragma once

#include "platform/windows.h"

#include <memory>

class EditableList;
class QLabel;
class QPushButton;
namespace dw {
class DataWindow;
}

// "帐户期初余额设置": the unit rows of the current accounting month, then a proposed row for each
// credit unit without one; 保存 writes the rows in one transaction (a failure keeps every edit),
// 导出 saves the list as ".xls" text, 退出 drops what is not saved without asking.
class w_gzqcsz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gzqcsz(QWidget *parent = nullptr);
    ~w_gzqcsz() override;
    void onOpen() override;

private:
    void proposeMissingUnits();

    std::unique_ptr<EditableList> m_list;
    QLabel *st_1 = nullptr;          // 当前帐务月份：
    QLabel *st_2 = nullptr;          // the current month
    dw::DataWindow *dw_1 = nullptr;  // d_gzqcsz
    QPushButton *cb_1 = nullptr;     // 保存
    QPushButton *cb_2 = nullptr;     // 导出
    QPushButton *cb_3 = nullptr;     // 退出
};
