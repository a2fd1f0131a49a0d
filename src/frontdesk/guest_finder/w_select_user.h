#pragma once

#include "frontdesk/guest_finder/guest_finder_data.h"
#include "platform/windows.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class nvo_color_dropdownlist;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
class uo_dwsort;

// "查找选择客人" (English: "find guest", w_select_user_e): the guest finder a front-desk window
// opens after setting its selector (handover::setFinderSelector). It lists the guests that suit
// the opener, narrowed by payment kind and a search text; a click on a row chooses its guest
// (moving the current row by keyboard chooses none), "选定" (or a double-click, or the pop-up's
// 选定该位客人) hands the guest to the opener (guest_finder_data.h) and closes the finder;
// "客人详细资料" swaps the list for the chosen guest's details. Every close sets the selector
// back to 0.
class w_select_user : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_select_user(guest_finder::Language language = guest_finder::Language::Chinese, QWidget *parent = nullptr);
    void onOpen() override;
    void onClose() override;

    const guest_finder::Choice &choice() const { return m_choice; }

private:
    void search();                 // cb_2
    void choosePayment();          // ddlb_2
    void chooseField();            // ddlb_3 (and a confirmed change of sle_1)
    void clickList(int row, const QString &column);
    void doubleClickList(int row, const QString &column);
    void forgetClick();
    void handOver();               // cb_4
    void showDetail(bool shown);   // cbx_1

    guest_finder::Language m_language;

    QGroupBox *gb_1;                  // frames the search bar
    nvo_color_dropdownlist *ddlb_2;   // payment kind
    QLabel *st_1;                     // "搜索"
    nvo_color_dropdownlist *ddlb_3;   // the field the search text is matched against
    nvo_color_singlelineedit *sle_1;  // the search text
    uo_commandbutton *cb_2;           // "查找"
    uo_commandbutton *cb_4;           // "选定": the hand-over
    uo_commandbutton *cb_3;           // "取消" (Esc)
    QCheckBox *cbx_1;                 // "客人详细资料": the detail panel instead of the list
    QGroupBox *gb_2;                  // a line under the search bar
    uo_dwsort *dw_1;                  // the guests, over dw_select_user6
    QGroupBox *gb_3;                  // the detail panel, in the list's place
    QLabel *st_2, *st_3, *st_4, *st_5, *st_6, *st_7, *st_8, *st_9, *st_10, *st_11, *st_12, *st_13, *st_14,
        *st_15, *st_16, *st_17;       // captions of sle_2 .. sle_17
    nvo_color_singlelineedit *sle_2, *sle_3, *sle_4, *sle_5, *sle_6, *sle_7, *sle_8, *sle_9, *sle_10, *sle_11,
        *sle_12, *sle_13, *sle_14, *sle_15, *sle_16, *sle_17;  // the chosen guest's details
    ole_skin *ole_1;                  // the skin loader

    guest_finder::Conditions m_conditions;  // cyn2 and cyn3
    guest_finder::Choice m_choice;          // rno and rna
    // The row and column of the last click on the list (0 and none: no row).
    int m_clickedRow = 0;
    QString m_clickedColumn;
    // The settlement window's button, raised once the finder has closed.
    std::optional<guest_finder::Receiver> m_raiseOnClose;
};
