#pragma once

#include "finance/shift/takings_correction_data.h"
#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;

// "修改营业款数据": the operator on duty corrects one takings figure of this terminal's shift
// (接手营业款, 期内营业款, 期内上缴款 or 期内下放款) with a finance operator present. Choosing a
// figure reads the terminal's account afresh and shows the in-hand figures before and after the
// amount typed; 修　改 checks both passwords, asks, posts (takings_correction::post) and offers
// the voucher; 取　消 (Esc) closes without writing.
class w_money_change : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_money_change(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void build();
    void choose(takings_correction::Figure figure);  // a radio button's clicked
    void amountModified();                           // em_1's modified
    std::optional<takings_correction::Figure> chosen() const;
    bool passwordsAccepted(const QString &onDuty, const QString &finance);
    void post();  // cb_1

    takings_correction::Figures m_figures;
    Money m_old;  // the chosen figure as shown in sle_5

    QTabWidget *tab_1 = nullptr;                   // the background panel
    nvo_color_singlelineedit *sle_1 = nullptr;     // the operator on duty
    nvo_color_singlelineedit *sle_2 = nullptr;     // his password
    nvo_color_dropdownlist *ddlb_1 = nullptr;      // the finance operator
    nvo_color_singlelineedit *sle_3 = nullptr;     // the finance operator's password
    QGroupBox *gb_1 = nullptr;
    QRadioButton *rb_1 = nullptr, *rb_2 = nullptr, *rb_3 = nullptr, *rb_4 = nullptr;
    nvo_color_singlelineedit *sle_5 = nullptr;     // 原金额
    nvo_color_editmask *em_1 = nullptr;            // 修改为
    nvo_color_singlelineedit *sle_7 = nullptr;     // 修改前在手营业款
    nvo_color_singlelineedit *sle_8 = nullptr;     // 修改后在手营业款
    nvo_color_singlelineedit *sle_9 = nullptr;     // 修改前在手总金额
    nvo_color_singlelineedit *sle_10 = nullptr;    // 修改后在手总金额
    QPlainTextEdit *mle_1 = nullptr;               // 附加说明
    uo_commandbutton *cb_1 = nullptr;              // 修　改
    uo_commandbutton *cb_2 = nullptr;              // 取　消 (Esc)
    ole_skin *ole_1 = nullptr;                     // the skin loader
};
