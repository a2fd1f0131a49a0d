#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class uo_commandbutton;

// "网络版数据库备份及恢复": backs up the server database into a file of this PC and restores it
// from one, through the server's own tools. Modal; opened by w_database in server mode.
class w_sjwh : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_sjwh(QWidget *parent = nullptr);
    void onOpen() override;
    void onClose() override;

    QGroupBox *gb_2;
    QLabel *st_1;
    QLineEdit *sle_backpath;
    uo_commandbutton *cb_explorer1;
    uo_commandbutton *cb_backup;
    QGroupBox *gb_1;
    QLabel *st_2;
    QLineEdit *sle_repath;
    uo_commandbutton *cb_explorer2;
    uo_commandbutton *cb_restore;
    uo_commandbutton *cb_3;

private:
    void backUp();
    void restore();
    void setBusy(bool busy);
};
