#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class ole_skin;
class uo_comctl_datetime;
class uo_commandbutton;

namespace dw {
class DataWindow;
}

// "期内发生额明细": the movement journal of a period with its deposit and takings totals. Opens
// on the movements of this PC's terminal since the shift began, whoever wrote them (a PC of no
// terminal: the operator on duty's); "确定(&Y)" lists the chosen period,
// of the chosen operator or, with none chosen, of everyone. "打印" previews the list as shown.
class w_operation_turn_mx : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_operation_turn_mx(QWidget *parent = nullptr);
    ~w_operation_turn_mx() override;
    void onOpen() override;

private:
    void apply();    // cb_4
    void preview();  // cb_1
    void list(const QDateTime &from, const QDateTime &to, const std::optional<QString> &operatorName);
    void listShift(const QString &terminal, const QDateTime &from, const QDateTime &to);

    QLabel *st_1 = nullptr;                 // 从
    uo_comctl_datetime *uo_1 = nullptr;     // start date
    nvo_color_editmask *em_1 = nullptr;     // start time
    QLabel *st_2 = nullptr;                 // 到
    uo_comctl_datetime *uo_2 = nullptr;     // end date
    nvo_color_editmask *em_2 = nullptr;     // end time
    QLabel *st_4 = nullptr;                 // 操作员：
    nvo_color_dropdownlist *ddlb_1 = nullptr;
    uo_commandbutton *cb_4 = nullptr;       // 确定(&Y)
    QGroupBox *gb_1 = nullptr;
    QLabel *st_3 = nullptr;                 // the group box's caption while skins are on
    dw::DataWindow *dw_1 = nullptr;         // dw_qnmx
    uo_commandbutton *cb_1 = nullptr;       // 打印
    uo_commandbutton *cb_2 = nullptr;       // 退出
    ole_skin *ole_1 = nullptr;
};
