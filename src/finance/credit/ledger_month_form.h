#pragma once

#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class SheetWindow;
class nvo_color_editmask;

// The form the two month windows share (当前帐务月份设置, 月末处理): the label, the month field
// (an edit mask "yyyy-mm" with spin arrows), 确定 and 退出 (which closes the window).
namespace ledger_month_form {

struct Controls {
    QLabel *st_1 = nullptr;              // 当前帐务月份:
    nvo_color_editmask *em_1 = nullptr;  // the month
    QPushButton *cb_1 = nullptr;         // 确定
    QPushButton *cb_2 = nullptr;         // 退出
};
Controls build(SheetWindow *window);

// The current month read from sqlca: empty when none is stored; none when the read failed
// (shown under "错误").
std::optional<QString> current();
// Shows the current month in the field; it keeps its text when none is stored.
void showCurrent(nvo_color_editmask *field);

// The month in the field, without blanks around it; none, after saying so, when it is no month.
std::optional<QString> entered(const nvo_color_editmask *field);

} // namespace ledger_month_form
