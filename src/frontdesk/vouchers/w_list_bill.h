#pragma once

#include "frontdesk/vouchers/bill_list_data.h"
#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QPushButton;
class nvo_color_dropdownlist;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// The bill reprint window "票据打印": the front desk lists the guests in house (入住单) or the
// settled stays of guests who have left (结账单), narrows the list by guest number, name or
// room, clicks a row and presses "选定" (or double-clicks it) to open the voucher window that
// reprints that guest's check-in voucher or settlement bill. It writes nothing.
class w_list_bill : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_list_bill(QWidget *parent = nullptr);
    void onOpen() override;

    // The guest chosen by the last click on a row (empty until then).
    const bill_list::Selection &selection() const { return m_selection; }

private:
    void search();  // cb_3
    void chooseKind();
    void clickList(int row, const QString &column);
    void doubleClickList(int row, const QString &column);
    void highlight(int row);
    void reprint();  // cb_1

    QGroupBox *gb_1;                  // frames the top row
    QLabel *st_1;                     // "账单类型"
    nvo_color_dropdownlist *ddlb_1;   // the bill kind
    nvo_color_dropdownlist *ddlb_2;   // the search field
    QLabel *st_2;                     // "="
    nvo_color_singlelineedit *sle_1;  // the search text
    QPushButton *cb_3;                // "find": the hidden default button, runs the search
    dw::DataWindow *dw_1;             // dw_list_bill12 or dw_list_bill22
    QLabel *st_3;                     // the note on the reprinted deposit
    uo_commandbutton *cb_1;           // "选定(&Y)"
    uo_commandbutton *cb_2;           // "关闭(&X)"
    ole_skin *ole_1;                  // the skin control, hidden

    bill_list::Kind m_listKind = bill_list::Kind::CheckIn;  // the kind of the list shown
    bill_list::Selection m_selection;
};
