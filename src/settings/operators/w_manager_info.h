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

    QTabWidget *tab_1;                // the background panel
    uo_dwsort *dw_1;                  // the operators (dw_manager_info)
    QGroupBox *gb_1;                  // "权限：前台操作员": the level's rights and the account flags
    QGroupBox *gb_2;                  // the personal data
    QGroupBox *gb_3;                  // around the list
    QGroupBox *gb_4;                  // a line in the personal data
    QList<QCheckBox *> m_rights;      // cbx_1 .. cbx_18, the level's flags, display only
    QCheckBox *cbx_stop;              // 禁止登录
    QCheckBox *cbx_lock;              // 锁定账号
    QLabel *st_2;                     // "姓名"
    QLabel *st_3;                     // "身份证"
    QLabel *st_4;                     // "住址"
    QLabel *st_5;                     // "个人说明"
    QLabel *st_8;                     // "电话"
    QLabel *st_9;                     // "密码在登录后修改"
    nvo_color_singlelineedit *sle_1;  // the name, display only
    nvo_color_editmask *em_2;         // phone
    nvo_color_editmask *em_3;         // identity card, digits
    nvo_color_singlelineedit *sle_2;  // address
    nvo_color_singlelineedit *sle_3;  // note
    uo_commandbutton *cb_3;           // "保存(&S)"
    uo_commandbutton *cb_4;           // "取消/刷新"
    uo_commandbutton *cb_5;           // "关闭"
    uo_commandbutton *cb_6;           // "照片": on to the photo window
    QString m_rno;
    QString m_rty;
};
