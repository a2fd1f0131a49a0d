#pragma once

#include "platform/windows.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class uo_commandbutton;
class uo_dwsort;

// "操作员账号与权限管理": shows an operator's personal data, account flags and the rights of the
// operator's level; saves the flags and the personal data, and leads to the photo window.
class w_manager_info : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_manager_info(QWidget *parent = nullptr);
    void onOpen() override;

    // The selected operator (姓名) and its level as the list shows it; empty when none.
    const QString &rno() const { return m_rno; }
    const QString &rty() const { return m_rty; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void select(int row, const QString &column);
    // cb_4 "取消/刷新": shows the selected operator as the database holds it.
    void load();
    void clearForm();
    void save();
    void openPhotos();

    QTabWidget *tab_1;
    uo_dwsort *dw_1;
    QGroupBox *gb_1;
    QGroupBox *gb_2;
    QGroupBox *gb_3;
    QGroupBox *gb_4;
    QList<QCheckBox *> m_rights;  // cbx_1 ... cbx_18
    QCheckBox *cbx_stop;
    QCheckBox *cbx_lock;
    QLabel *st_2;
    QLabel *st_3;
    QLabel *st_4;
    QLabel *st_5;
    QLabel *st_8;
    QLabel *st_9;
    nvo_color_singlelineedit *sle_1;
    nvo_color_editmask *em_2;
    nvo_color_editmask *em_3;
    nvo_color_singlelineedit *sle_2;
    nvo_color_singlelineedit *sle_3;
    uo_commandbutton *cb_3;
    uo_commandbutton *cb_4;
    uo_commandbutton *cb_5;
    uo_commandbutton *cb_6;
    QString m_rno;
    QString m_rty;
};
