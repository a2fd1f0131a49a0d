#pragma once

#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "frontdesk/vouchers/voucher_model.h"
#include "platform/dw_definition.h"
#include "platform/money.h"
#include "platform/windows.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ole_skin;
class uo_imflatbutton;
namespace dw {
class DataStore;
class ReportView;
} // namespace dw

// The itemised settlement bill "结账凭证" (w_list_dwprint_zs) and its English copy
// (w_list_dwprint_zs_e), a response window opened with a str_print_bill_parm whose dwid is
// dw_list_leave_zs or dw_list_leave_zs_e and whose userid is the settled guest. It builds one
// bill per room of the guest (itemised::build) and shows one at a time in dw_1; the room
// chooser ddlb_1 (shown for two rooms or more) picks which. Every print prints every room's
// bill, one job each, on the current printer without a dialog:
// - Enter (the hidden default button cb_1) prints the bills as shown;
// - "打　印" (cb_3) rebuilds them with the room fee typed into sle_1 on the rooms' own stay lines
//   (only for an operator with the room-price right; the fee is never stored) and prints them;
// - the English "Print" (cb_3) prints the bills as shown, whatever the layout.
// "关　闭" (cb_4) and Esc (cb_2) close. The window only reads.
class w_list_dwprint_zs : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_list_dwprint_zs(vouchers::Language language, QWidget *parent = nullptr);
    ~w_list_dwprint_zs() override;
    void onOpen() override;

    const str_print_bill_parm &parm() const { return m_parm; }
    // The guest whose bills these are (the parameter's userid).
    const QString &guest() const { return i_krbh; }
    // The rooms with a bill, in the order of the room chooser.
    QStringList rooms() const;
    // The bill of the room at `index` of rooms().
    dw::DataStore &bill(int index) const;
    // The bill dw_1 shows (an empty one when the guest has none, or the layout is unknown).
    dw::DataStore &shownBill() const;
    bool hasLayout() const { return m_layout.has_value(); }

private:
    void build(std::optional<Money> printedRoomFee);
    void showRoom(int index);
    void printShown();
    void printWithTypedFee();

    const vouchers::Language m_language;
    QLineEdit *sle_1;        // the room fee to print (Chinese copy only)
    QLabel *st_1;            // "改打印房费为:"
    QComboBox *ddlb_1;       // the room whose bill is shown
    QPushButton *cb_5;       // "改打印费用", hidden, no action
    QPushButton *cb_4;       // 关　闭 / Exit
    QPushButton *cb_3;       // 打　印 / Print
    ole_skin *ole_1;         // the skin control, hidden
    uo_imflatbutton *cb_2;   // hidden cancel button: Esc closes
    uo_imflatbutton *cb_1;   // hidden default button: Enter prints what is shown
    dw::ReportView *dw_1;
    str_print_bill_parm m_parm;
    QString i_krbh;
    std::optional<dw::Definition> m_layout;
    QList<std::shared_ptr<dw::DataStore>> m_bills;  // one per room
    std::shared_ptr<dw::DataStore> m_empty;          // shown while there is no bill
};

namespace vouchers {
// Said when "打　印" is pressed with a room fee by an operator without the room-price right.
inline const QString kNoRoomFeeRightTitle = QStringLiteral("提示");
inline const QString kNoRoomFeeRight = QStringLiteral("您没有修改房价的权限，不能改打印房费。\n请清空\"改打印房费为\"后再打印。");
} // namespace vouchers
