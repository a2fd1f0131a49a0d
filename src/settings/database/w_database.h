#pragma once

#include "platform/windows.h"

#include <QString>

class QGroupBox;
class QLabel;
class QTabWidget;
class nvo_color_singlelineedit;
class uo_commandbutton;
class uo_imflatbutton;

// "数据库维护": initialises, backs up and restores the database, one tab page each. The action
// button's caption chooses the action. In server mode the backup and the restore open w_sjwh.
class w_database : public SheetWindow {
    Q_OBJECT
public:
    explicit w_database(QWidget *parent = nullptr);
    void onOpen() override;

    QTabWidget *tab_1;
    QLabel *st_msg;
    uo_imflatbutton *cb_1;
    uo_commandbutton *cb_2;
    uo_commandbutton *cb_3;
    QGroupBox *gb_1;
    nvo_color_singlelineedit *sle_1;
    uo_commandbutton *cb_4;

private:
    void pageChanged(int index);
    void act();
    void backUp();
    void restore();
    void chooseFolder();
    // The folder new backups go to, shown in sle_1.
    void showFolder(const QString &folder);
    // The message panel shows `text` at once.
    void say(const QString &text);

    QString m_folder;
};
