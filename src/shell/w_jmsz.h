#pragma once

#include "platform/windows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class ole_skin;
class uo_picbutton_ok;

// "界面设置": the classic interface or one of six skins, written to log.ini [skin] (enable,
// skin). The switch counts for windows opened afterwards; a new skin shows after a restart.
class w_jmsz : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_jmsz(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void checkClicked();
    void setChoiceEnabled(bool enabled);
    void confirm();

    QCheckBox *cbx_1;
    QGroupBox *gb_1;
    QLabel *st_1;
    QComboBox *ddlb_1;
    QPushButton *cb_1;
    uo_picbutton_ok *uo_1;
    ole_skin *ole_1;
};

// Called by some front-desk and report windows when they close; it does nothing.
void f_pvisible(bool flag);
