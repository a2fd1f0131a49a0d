#pragma once

#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "frontdesk/vouchers/voucher_model.h"
#include "platform/windows.h"

#include <memory>

class QPushButton;
class ole_skin;
class uo_imflatbutton;
namespace dw {
class DataStore;
class ReportView;
} // namespace dw

// The voucher window: "住宿及押金凭证" / "结账凭证" (w_list_dwprint) and its English copy
// (w_list_dwprint_e), a response window opened with a str_print_bill_parm. It shows the layout
// the parameter names, retrieved for its guest and filled as vouchers::compose says, and prints
// it on the current printer without a dialog, as often as asked. It writes nothing.
class w_list_dwprint : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_list_dwprint(vouchers::Language language, QWidget *parent = nullptr);
    ~w_list_dwprint() override;
    void onOpen() override;

    const str_print_bill_parm &parm() const { return m_parm; }
    // The voucher shown (an empty one when the parameter names no layout).
    dw::DataStore &voucher() const { return *m_store; }
    bool hasLayout() const { return m_hasLayout; }

private:
    void printVoucher();
    void changePrintedAmounts();

    const vouchers::Edition &m_edition;
    QPushButton *cb_5;       // 改打印费用: w_gprint, for dw_list_leave61 and dw_list_leave6 only
    QPushButton *cb_4;       // 关　闭 / Exit
    QPushButton *cb_3;       // 打　印 / Print
    ole_skin *ole_1;         // the skin control, hidden
    uo_imflatbutton *cb_2;   // hidden cancel button: Esc closes
    uo_imflatbutton *cb_1;   // hidden default button: Enter prints
    dw::ReportView *dw_1;    // the voucher as it prints
    str_print_bill_parm m_parm;
    std::shared_ptr<dw::DataStore> m_store;
    bool m_hasLayout = false;
};
