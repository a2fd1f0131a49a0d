#pragma once

#include "frontdesk/extend_stay/extend_edition.h"
#include "frontdesk/extend_stay/extend_form.h"
#include "platform/windows.h"

#include <optional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class nvo_color_editmask;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// 客人续住 (w_trans_continue) and 异价续房 (w_trans_continue_yjf), with their copies
// w_trans_continue_e (English texts) and w_trans_continue_yjf_e (the Chinese texts): one class,
// the mode, the texts, the guest finder and the voucher chosen by the window name
// (extend_edition.h). A window of its own beside the frame, which stays usable while it is open.
//
// The guest comes from the room a board handed over (g_fjh) or from the guest finder, which
// hands him over in userid/username_continue and raises cb_5; a line of dw_1 (or cb_6, the
// current line) shows one of his stays; 确定 extends it (extend_stay::extend or
// extendAtNewPrice), then renews the room's door card, reports, offers the deposit voucher and
// opens afresh (异价续房 without a deposit closes). What the fields show and allow is
// extend_form.h.
class w_trans_continue : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_continue(const char *windowName, QWidget *parent = nullptr);

    void onOpen() override;
    void onClose() override;

    const extend_edition::Edition &edition() const { return m_edition; }
    // The stay a complete room display shows, which 确定 extends; none before one.
    const std::optional<extend_form::Shown> &shown() const { return m_shown; }

private:
    QLabel *caption(const char *name);            // a label with the edition's text
    QLabel *value(const char *name, int width);   // a value label, blue, at least `width` units wide
    void buildGuestRows();
    void buildRoomRows();
    void buildFigures();
    void layOut();
    void connectControls();

    void loadGuest();                      // cb_5: the guest handed over in userid/username_continue
    void showRoom(int row, bool byButton);  // a line of dw_1; cb_6: its current line
    void highlight(int row);
    void recompute();                      // em_1 (and em_5) changed or left
    void chooseGuest();                    // cb_1
    void confirm();                        // cb_2
    void offerVoucher(const extend_form::Shown &shown, Money deposit);

    void clearGuestRows();
    void clearRoomRows();
    bool newPrice() const { return m_edition.mode == extend_edition::Mode::NewPrice; }

    const extend_edition::Edition &m_edition;
    extend_form::Access m_access;
    std::optional<extend_form::Shown> m_shown;
    bool m_opened = false;

    QGroupBox *gb_1;         // frames the work area; captioned while skins are off
    QLabel *st_100;          // its caption while skins are on
    uo_commandbutton *cb_1;  // 选择客人: the guest finder

    QLabel *st_51;  // caption of st_1
    QLabel *st_1;   // guest number, as handed over
    QLabel *st_52;  // caption of st_2
    QLabel *st_2;   // name
    QLabel *st_53;  // caption of st_3
    QLabel *st_3;   // native place
    QLabel *st_54;  // caption of st_4
    QLabel *st_4;   // ethnic group
    QLabel *st_56;  // caption of st_6
    QLabel *st_6;   // document type
    QLabel *st_57;  // caption of st_7
    QLabel *st_7;   // document number
    QLabel *st_55;  // caption of st_5
    QLabel *st_5;   // guest type
    QLabel *st_58;  // caption of st_8
    QLabel *st_8;   // persons with the guest
    QLabel *st_59;  // caption of st_9
    QLabel *st_9;   // registered at
    QLabel *st_60;  // caption of st_10
    QLabel *st_10;  // payment kind
    QLabel *st_61;  // caption of st_11
    QLabel *st_11;  // deposit held
    QLabel *st_62;  // caption of st_12 (sign-bill guests)
    QLabel *st_12;  // sign-bill department
    QLabel *st_63;  // caption of st_13 (sign-bill guests)
    QLabel *st_13;  // the person who signs

    dw::DataWindow *dw_1;  // the guest's stays (dw_khkrrz, dw_khkrrz_e)

    QLabel *st_64;  // caption of st_14
    QLabel *st_14;  // room (underlined)
    QLabel *st_65;  // caption of st_15
    QLabel *st_15;  // room type
    QLabel *st_66;  // caption of st_16
    QLabel *st_16;  // floor
    QLabel *st_23;  // caption of st_24
    QLabel *st_24;  // beds in use
    QLabel *st_67;  // caption of st_17
    QLabel *st_17;  // planned days
    QLabel *st_68;  // caption of st_18
    QLabel *st_18;  // booked price
    QLabel *st_69;  // caption of st_19
    QLabel *st_19;  // price a day
    QLabel *st_70;  // caption of st_20
    QLabel *st_20;  // days stayed
    QLabel *st_71;  // caption of st_21
    QLabel *st_21;  // discount
    QLabel *st_48;  // "%"
    QLabel *st_72;  // caption of st_22
    QLabel *st_22;  // checked in at
    QPlainTextEdit *mle_1;  // the stay's remark (入住说明), up to extend_form::kRemarkCharacters

    // 异价续房 only (nullptr in 客人续住).
    QLabel *st_28 = nullptr;             // caption of st_29
    QLabel *st_29 = nullptr;             // the price a day so far
    QLabel *st_30 = nullptr;             // caption of st_32
    QLabel *st_32 = nullptr;             // days stayed at that price
    QLabel *st_31 = nullptr;             // caption of em_4
    nvo_color_editmask *em_4 = nullptr;  // the fee of the days stayed, posted when the segment closes
    QLabel *st_33 = nullptr;             // caption of em_5
    nvo_color_editmask *em_5 = nullptr;  // the new price a day

    QLabel *st_99;            // caption of em_1
    nvo_color_editmask *em_1; // days added (客人续住) or to go on for (异价续房), "###"
    QLabel *st_25;            // caption of em_2
    nvo_color_editmask *em_2; // their charge (异价续房: days × new price, display only)
    QLabel *st_50;            // caption of em_3
    nvo_color_editmask *em_3; // the deposit added
    QLabel *st_26;            // "元"
    uo_commandbutton *cb_2;   // 确  定
    uo_commandbutton *cb_3;   // 重  置: the opening again
    uo_commandbutton *cb_4;   // 退  出 (Esc)
    QLabel *st_27;            // the hint
    QPushButton *cb_5;        // hidden: loads the guest (the guest finder raises it)
    QPushButton *cb_6;        // hidden: shows dw_1's current line
    ole_skin *ole_1;          // the skin loader

    qint64 rxh = 0;  // 序号 of the stay last shown
    QString rtext;   // its remark as stored
};
