#pragma once

#include "finance/night_audit/audit_picks.h"
#include "platform/windows.h"

class QLabel;
class nvo_color_editmask;
class uo_imflatbutton;

// "修改客房费" (modal, centred): a settled stay's room charge corrected, for the line of the night
// audit's check-out list handed over as the open parameter (audit_picks::SettledStay: its history
// row, stored charge and the account's payment kind). Asks first, showing the account's new total
// paid, and writes only after Yes; refused for accounts not settled in cash. A finished change
// (committed, or No) closes the window and has w_ys reload its lists; a refusal or a failed write
// leaves it open with what was typed. 取消 closes without a reload.
class w_ys5 : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ys5(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void confirm();  // cb_1
    void finish();

    QLabel *st_3;              // "客人编号：…"
    QLabel *st_2;              // "房间号：…"
    QLabel *st_1;              // "输入新的客房费："
    nvo_color_editmask *em_1;  // the new room charge
    uo_imflatbutton *cb_1;     // "确定(&Y)"
    uo_imflatbutton *cb_2;     // "取消(&N)"

    audit_picks::SettledStay m_pick;
};
