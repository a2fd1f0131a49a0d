#pragma once

#include "platform/windows.h"

class QLabel;
class uo_commandbutton;

namespace dw {
class DataWindow;
}

// "更改操作": works on the list it is given (w_search_affair's dw_1) and keeps nothing of its own.
// "删除当前记录" takes the list's current row away as a pending deletion (after a question);
// "保存更改" writes every pending change and deletion in one operation (handover_records::save),
// which re-reads the finance right; "退出" leaves whatever is pending in the list.
class w_jjgg : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_jjgg(dw::DataWindow &list, QWidget *parent = nullptr);

private:
    void deleteCurrent();  // cb_2
    void save();           // cb_1

    dw::DataWindow &m_list;
    uo_commandbutton *cb_2;  // 删除当前记录
    uo_commandbutton *cb_1;  // 保存更改
    uo_commandbutton *cb_3;  // 退出
    QLabel *st_1;
    QLabel *st_2;
};
