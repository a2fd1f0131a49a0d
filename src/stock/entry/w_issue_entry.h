#pragma once

#include "platform/windows.h"
#include "stock/entry/issue_entry_data.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class PickListPanel;
class QTabWidget;
class nvo_color_editmask;
class uo_imflatbutton;

namespace dw {
class DataStore;
class DataWindow;
}

// The entry of one document line that takes goods out of a warehouse (领料单录入 and its kin,
// one issue_entry::Kind each): the warehouse chosen in `ddlb_ck`, a stock row of it taken from
// the list `dw_2` by its short code typed into `sle_spmc` (the list shows while that field has
// the focus, narrows at every key, Up and Down move the highlight, Enter or a click takes a
// row), the quantity and the texts of the line; a transfer also a target warehouse `ddlb_rk`.
// `cb_1` saves through the stock-out rule (a transfer through the transfer rule): stored,
// the document list is refreshed and the window closes; refused for want of stock or failed,
// the window stays with its input. `cb_2` closes and refreshes the list; the close box only
// closes.
class w_issue_entry : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_issue_entry(const issue_entry::Kind &kind, QWidget *parent = nullptr);

    void onOpen() override;

    QLabel *st_7;
    QComboBox *ddlb_ck;
    // A transfer's target warehouse; null in the other kinds.
    QLabel *st_15 = nullptr;
    QComboBox *ddlb_rk = nullptr;
    QGroupBox *gb_1;
    QLabel *st_1;
    QLineEdit *sle_ckdh;
    QLabel *st_2;
    QLineEdit *sle_spmc;
    QLabel *st_3;
    QLineEdit *sle_gg;
    QLabel *st_4;
    QLineEdit *sle_cd;
    QLabel *st_5;
    QLineEdit *sle_jxs;
    QLabel *st_8;
    QLineEdit *sle_dw;
    QLabel *st_6;
    QLineEdit *sle_sl;
    QLabel *st_9;
    QComboBox *ddlb_llbm;
    QLabel *st_10;
    QLineEdit *sle_jsr;
    QLabel *st_12;
    QLineEdit *sle_shr;
    QLabel *st_14;
    QLineEdit *sle_1;
    QLabel *st_11;
    nvo_color_editmask *em_fhrq;
    QLabel *st_13;
    QLineEdit *sle_bz;
    uo_imflatbutton *cb_1;
    uo_imflatbutton *cb_2;
    QTabWidget *tab_1;
    QWidget *tabpage_1;
    dw::DataWindow *dw_2;

    // The stock row taken: its item and batch, and the warehouse chosen.
    qint64 i_xfxmid = 0;
    QString i_kh;
    QString i_ckmc;
    QString i_rkmc;  // a transfer's target warehouse; empty until one is chosen

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void chooseWarehouse();
    // The stock row `row` of the list taken into the fields.
    void pick(const dw::DataStore &rows, int row);
    issue_entry::Entry entry() const;
    void save();
    // Stops at the field of `missing` with "该项不能为空!".
    void refuse(issue_entry::Missing missing);
    void cancel();
    void refreshList();

    const issue_entry::Kind &m_kind;
    PickListPanel *m_picker = nullptr;
};
