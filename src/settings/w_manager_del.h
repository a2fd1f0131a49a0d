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

    QLabel *st_1;
    QLabel *p_1;
    QTreeWidget *lv_1;
    uo_commandbutton *cb_1;
    uo_commandbutton *cb_2;
    QPushButton *cb_3;
    QPushButton *cb_4;
    dw::DataWindow *dw_1;
    QString m_sname;
    bool m_flagd = false;
};
