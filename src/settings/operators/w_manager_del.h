#pragma once

#include "platform/windows.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// "删除管理员": deletes the operator picked in the list, never the only account and never the
// last operator who can log in and manage operators; a locked account is not deleted.
class w_manager_del : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_manager_del(QWidget *parent = nullptr);
    void onOpen() override;

    // The operator the delete works on, and the outcome of the last check.
    const QString &sname() const { return m_sname; }
    bool flagd() const { return m_flagd; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // cb_3 "fresh": reads the list.
    void readList();
    // cb_4 "only": does an operator other than sname remain who can log in and manage operators?
    void checkManagers();
    // cb_1: the delete.
    void deleteOperator();

    QLabel *st_1;            // "请选择你要删除的员工(&S)："
    QLabel *p_1;             // the operator icon
    QTreeWidget *lv_1;       // every operator with his level
    uo_commandbutton *cb_1;  // "删除(&D)"
    uo_commandbutton *cb_2;  // "取消"
    QPushButton *cb_3;       // hidden: reads the list
    QPushButton *cb_4;       // hidden: the check of the other managers
    dw::DataWindow *dw_1;    // hidden: dw_mana_del_only, the operators who manage operators
    QString m_sname;
    bool m_flagd = false;
};
