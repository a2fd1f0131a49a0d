#pragma once

#include "platform/windows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class nvo_color_dropdownlist;
class nvo_color_singlelineedit;
class ole_skin;
class uo_comctl_datetime;
class uo_commandbutton;
namespace dw {
class DataWindow;
}
namespace guest_query {
struct Conditions;
}

// "客人信息资料": the guest accounts under the conditions shown (guest type, settlement state,
// sex, payment kind, registration days, blacklist, sign-bill unit), or by name while "客人姓名"
// is ticked. Each change of a condition runs the query once; the shown conditions apply from
// the first run. A double-click opens the guest's details; "删除" removes a guest who is only
// registered.
class w_search_user : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_user(QWidget *parent = nullptr);
    void onOpen() override;

    dw::DataWindow *list() const { return dw_1; }

private:
    guest_query::Conditions conditions() const;
    void runQuery();
    void nameSearch();
    // Shows the controls that belong to the box while it is ticked.
    void showFollowers(QCheckBox *box);
    void choose(int row, const QString &column);
    void details();
    void resetConditions();
    // The conditions as the window opens and as cb_3 "重    置" leaves them (no run).
    void setDefaultConditions();
    void removeGuest();

    QGroupBox *gb_1, *gb_4, *gb_3, *gb_2, *gb_5, *gb_6, *gb_9, *gb_7;
    QLabel *st_21, *st_18, *st_20, *st_19, *st_23, *st_22;
    QComboBox *ddlb_2;
    QRadioButton *rb_4, *rb_5, *rb_6, *rb_10, *rb_11, *rb_12, *rb_13, *rb_14, *rb_15, *rb_16, *rb_7, *rb_8, *rb_9;
    QCheckBox *cbx_1, *cbx_5, *cbx_6, *cbx_2, *cbx_3, *cbx_4;
    uo_comctl_datetime *uo_1, *uo_2;
    QLabel *st_1;
    nvo_color_dropdownlist *ddlb_1;
    nvo_color_singlelineedit *sle_1;
    QLabel *st_2, *st_3, *st_4, *st_10, *st_15;
    QLabel *st_16;
    QLabel *st_17;
    QLabel *st_6, *st_7, *st_9, *st_8, *st_11, *st_12, *st_14, *st_13;
    uo_commandbutton *cb_1, *cb_2, *cb_5, *cb_3, *cb_4;
    QPushButton *cb_6;
    dw::DataWindow *dw_1;
    ole_skin *ole_1;

    QString m_selectedId;    // selecteduserid
    QString m_selectedName;  // selecteduser
};
