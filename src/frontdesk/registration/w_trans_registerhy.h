#pragma once

#include "frontdesk/registration/member_registration.h"
#include "platform/windows.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// "会员登记" (and its English edition "Member registration", w_trans_registerhy_e): registers a
// member or VIP guest as a new guest account before check-in. 重置 reads every list again and
// restores the defaults; leaving the card number looks the member up; 确定 checks the form,
// stores the guest under the day's next number and closes; the close check then hands a
// stored guest on to check-in when regtostay allows it. The rules are member_registration.h
// and registration_data.h; this shows the form.
class w_trans_registerhy : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_registerhy(member_registration::Language language = member_registration::Language::Chinese,
                                QWidget *parent = nullptr);
    void onOpen() override;
    bool onCloseQuery() override;

    // The action of 重置.
    void reset();
    // The action of 确定.
    void save();

    // The form as it stands.
    member_registration::Form form() const;

private:
    void buildForm();
    void buildPayment();
    void buildNotes();
    void layOut();
    void connectFields();

    void fillLists(const registration::Lists &lists);
    void lookUpCard();
    void lookUpUnit(QComboBox *list, registration::UnitList which);
    void chooseGuestType();
    void payCash();
    void paySignBill();
    void checkCompanions();

    const member_registration::Edition &m_edition;

    QGroupBox *gb_1;                   // frame around the form
    QLabel *st_11;                     // caption of st_1
    QLabel *st_1;                      // the guest number the next save would take
    QLabel *st_25;                     // caption of sle_hy
    nvo_color_singlelineedit *sle_hy;  // member card number (plain look, losefocus looks it up)
    QLabel *st_5;                      // caption of sle_2
    nvo_color_singlelineedit *sle_2;   // name
    QGroupBox *gb_2;                   // around the sex buttons
    QRadioButton *rb_1;                // 男
    QRadioButton *rb_2;                // 女
    QLabel *st_7;                      // caption of em_1
    nvo_color_editmask *em_1;          // companions, "###" with spin
    QLabel *st_26;                     // caption of sle_8
    QLineEdit *sle_8;                  // the member's points (not stored)
    QLabel *st_3;                      // caption of ddlb_3
    nvo_color_dropdownlist *ddlb_3;    // document type
    QLabel *st_4;                      // caption of sle_7
    nvo_color_singlelineedit *sle_7;   // document number (the ID-number check)
    QLabel *st_17;                     // caption of ddlb_5
    nvo_color_dropdownlist *ddlb_5;    // occupation, editable
    QLabel *st_6;                      // caption of ddlb_4
    nvo_color_dropdownlist *ddlb_4;    // ethnic group
    QLabel *st_2;                      // caption of sle_6
    nvo_color_singlelineedit *sle_6;   // native place
    QLabel *st_9;                      // caption of em_2
    nvo_color_editmask *em_2;          // birth date "yyyy年mm月dd日"
    QLabel *st_8;                      // caption of sle_3
    nvo_color_singlelineedit *sle_3;   // address
    QLabel *st_19;                     // caption of sle_5
    nvo_color_singlelineedit *sle_5;   // telephone (stored as 到何处)
    QLabel *st_27 = nullptr;           // caption of ddlb_gb
    nvo_color_dropdownlist *ddlb_gb = nullptr;  // nationality (Chinese edition only)
    QLabel *st_20;                     // caption of ddlb_6
    nvo_color_dropdownlist *ddlb_6;    // purpose of the stay, editable
    QLabel *st_18;                     // caption of sle_4
    nvo_color_singlelineedit *sle_4;   // remark (stored as 从何处)
    QLabel *st_21;                     // caption of ddlb_ywy
    nvo_color_dropdownlist *ddlb_ywy;  // salesperson
    QLabel *st_24;                     // caption of ddlb_8
    nvo_color_dropdownlist *ddlb_8;    // guest category 散客 / 团体
    QLabel *st_12;                     // caption of ddlb_1
    nvo_color_dropdownlist *ddlb_1;    // guest type (decides the price)
    QGroupBox *gb_3;                   // the payment box
    QRadioButton *rb_3;                // cash
    QRadioButton *rb_7;                // sign bill
    QRadioButton *rb_4;                // cheque (never shown)
    QRadioButton *rb_5;                // bank card (never shown)
    QLabel *st_15;                     // caption of ddlb_7
    nvo_color_dropdownlist *ddlb_7;    // sign-bill unit, editable (short codes)
    QLabel *st_16;                     // caption of sle_1
    nvo_color_singlelineedit *sle_1;   // the person who signs
    QLabel *st_22;                     // caption of ddlb_2
    nvo_color_dropdownlist *ddlb_2;    // contract unit, editable (short codes), sorted
    QGroupBox *gb_4;                   // the notes box
    QLabel *st_23;                     // its heading
    QLabel *st_10;                     // note 1
    QLabel *st_13;                     // note 2
    QLabel *st_14 = nullptr;           // note 3 (Chinese edition only)
    uo_commandbutton *cb_1;            // 确定
    uo_commandbutton *cb_2;            // 重置
    uo_commandbutton *cb_3;            // 取消 (Esc)
    dw::DataWindow *dw_2;              // native-place picker over 行政代码表, kept hidden
    ole_skin *ole_1;                   // the skin loader

    bool m_committed = false;   // flag: a guest has been stored from this window
    QString m_guestName;        // uname: the stored guest's name, trimmed
    QString m_homeCountry;      // the home country read by the last reset
};
