#pragma once

#include "uikit/w_renskin.h"

class QLineEdit;
class QPushButton;
class Transaction;
class nvo_color_editmask;
namespace dw {
class DataWindow;
class Definition;
} // namespace dw

// "一卡通充值充次查询": the one-card top-up bills of a period (em_1 to em_2, by default the last
// 30 days up to the server's now), each bill total with its card and place; 统计 lists the typed
// period, 刷新 moves its end to now and narrows the list to the card in sle_1, 打印 hands the
// list to the print tool, 导出 saves it as text, 取消 closes.
class w_bb_hyczcx : public w_renskin {
    Q_OBJECT
public:
    explicit w_bb_hyczcx(QWidget *parent = nullptr);
    void onOpen() override;

protected:
    // A window of this form over another list (its name, its DataWindow object).
    w_bb_hyczcx(const QString &windowName, const dw::Definition &list, QWidget *parent);

    // Where the list is read.
    virtual Transaction &source();
    // The list's card-number column.
    virtual QString cardColumn() const;
    // What follows every retrieval (after the card filter of 刷新): the place column rewritten.
    virtual void afterRetrieve();

    dw::DataWindow *dw_1;

private:
    void count();
    void refresh();
    void print();
    void exportList();
    void retrieve(const QDateTime &start, const QDateTime &end);

    QPushButton *cb_1;  // 起始时间:
    nvo_color_editmask *em_1;
    QPushButton *cb_2;  // 终止时间:
    nvo_color_editmask *em_2;
    QPushButton *cb_3;  // 统计
    QPushButton *cb_8;  // 过滤会员卡号
    QLineEdit *sle_1;
    QPushButton *cb_4;  // 刷新
    QPushButton *cb_5;  // 打印
    QPushButton *cb_6;  // 导出
    QPushButton *cb_7;  // 取消
};

// The chain's form of the window: the top-up records of the member database (every store's),
// without the place rewrite, the total line or the highlighted row.
class w_bb_hyczcx_ls : public w_bb_hyczcx {
    Q_OBJECT
public:
    explicit w_bb_hyczcx_ls(QWidget *parent = nullptr);

protected:
    Transaction &source() override;
    QString cardColumn() const override;
    void afterRetrieve() override {}
};
