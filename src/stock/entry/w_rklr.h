#pragma once

#include "platform/windows.h"

class PickListPanel;
class QGroupBox;
class QLabel;
class QLineEdit;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class uo_imflatbutton;
namespace receipt_entry {
struct Kind;
}

// The stock-in entry window of one line: 入库单录入 (a receipt from a supplier) or, with the
// values of a department return, 领料退货单录入. The goods come from the catalogue through the
// lookup of sle_spmc. 确定 checks the fields (goods, unit, quantity, warehouse, date: "该项不能为空!"
// and the focus there), posts the line with its stock, then refreshes the kind's list and
// closes; a failed posting keeps the window as typed. 取消 closes and refreshes the list; the
// close box only closes.
class w_rklr : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_rklr(const receipt_entry::Kind &kind, QWidget *parent = nullptr);
    ~w_rklr() override;

    void onOpen() override;

    // The goods item picked through the lookup (u_xfxmb.u_id); 0 until a pick.
    qint64 i_xfxmid() const;

    QGroupBox *gb_1;
    QLabel *st_1;
    QLineEdit *sle_rkdh;                // document number
    QLabel *st_2;
    QLineEdit *sle_spmc;                // goods name: the lookup's edit
    QLabel *st_3;
    QLineEdit *sle_gg;                  // model, from the lookup
    QLabel *st_4;
    QLineEdit *sle_cd;                  // origin, from the lookup
    QLabel *st_5;
    nvo_color_dropdownlist *ddlb_ghs;   // supplier
    QLabel *st_8;
    QLineEdit *sle_dw;                  // unit
    QLabel *st_6;
    QLineEdit *sle_sl;                  // quantity
    QLabel *st_7;
    nvo_color_editmask *em_dj;          // unit price
    QLabel *st_9;
    nvo_color_dropdownlist *ddlb_ck;    // warehouse
    QLabel *st_10;
    QLineEdit *sle_jsr;                 // handler
    QLabel *st_14;
    QLineEdit *sle_1;                   // operator, display only
    QLabel *st_11;
    nvo_color_editmask *em_jhrq;        // document date
    QLabel *st_12;
    QLineEdit *sle_gjsl;                // alarm quantity
    QLabel *st_13;
    QLineEdit *sle_bz;                  // remark
    uo_imflatbutton *cb_1;              // 确定
    uo_imflatbutton *cb_2;              // 取消

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();
    void cancel();
    // "该项不能为空!" and the focus into `field`.
    void refuse(QWidget *field);

    const receipt_entry::Kind &m_kind;
    PickListPanel *m_picker;
    qint64 m_itemId = 0;  // the goods picked, or found by the exact code
};
