#pragma once

#include "platform/windows.h"

#include <QPointer>

class QLineEdit;
class uo_comctl_datetime;
class uo_picbutton_ok;
namespace dw {
class DataWindow;
}
namespace earlier_guests {
class Form;
}

// "客人历史资料": the earlier-guest lookup of the registration forms. Modal, opened with the form
// that asks (earlier_guests::formParm). 确定 lists the departed guests registered between the two
// days (both whole days) whose name contains the name part; a double-click on a row copies the
// guest's personal data into the form and leaves the lookup open for another pick. It writes
// nothing to the database; the close box is its only way out.
class w_krls : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_krls(QWidget *parent = nullptr);
    void onOpen() override;

    // The action of uo_3.
    void search();
    // The action of a double-click on a row of dw_1.
    void copy(int row);

private:
    uo_comctl_datetime *uo_1;  // first registration day
    uo_comctl_datetime *uo_2;  // last registration day
    QLineEdit *sle_1;          // part of the name
    uo_picbutton_ok *uo_3;     // 确定: the search
    dw::DataWindow *dw_1;      // the guests found (dw_search_user_his)

    earlier_guests::Form *m_form = nullptr;  // the form that opened the lookup
    QPointer<QObject> m_formWindow;          // its window, while it lives
};
