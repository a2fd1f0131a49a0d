#pragma once

#include "uikit/w_renskin.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace dw {
class DataWindow;
}

// "一卡通管理": the one-card accounts with their figures at this store, re-graded by their points at each opening; issue, change, delete and top-up start here.
class w_yktgl : public w_renskin {
    Q_OBJECT
public:
    explicit w_yktgl(QWidget *parent = nullptr);
    void onOpen() override;
    // Whether the list as it stands shows the card.
    bool lists(const QString &card) const;

private:
    void select(int row);
    void clearSelection();
    // Reads the list again (the filter in force applies): plain, or with the goods names.
    void retrieve();
    void refresh();
    void standOn(const QString &card);
    void searchTyped();
    void levelChosen(int index);
    void change();
    void remove();
    void topUp(const QString &requiredType, const QString &refusal, const char *window);
    void exportList();
    void print();

    QGroupBox *gb_1;
    QPushButton *cb_1;   // 发卡
    QPushButton *cb_12;  // 批量发卡
    QPushButton *cb_2;   // 修改
    QPushButton *cb_3;   // 删除
    QPushButton *cb_4;   // 充值
    QPushButton *cb_11;  // 充次
    QGroupBox *gb_2;
    QPushButton *cb_5;   // 编号/姓名: (caption)
    QLineEdit *sle_1;    // search by card number or name
    QPushButton *cb_6;   // 按等级过滤: (caption)
    QComboBox *ddlb_1;   // level filter
    QPushButton *cb_7;   // 刷新
    QPushButton *cb_8;   // 导出
    QPushButton *cb_9;   // 打印
    QPushButton *cb_10;  // 离开
    dw::DataWindow *dw_1;  // dataw_hygl
    dw::DataWindow *dw_2;  // dataw_hysz, hidden
    QLabel *st_1;

    QString ls_hybh;  // the card of the row last clicked; empty after the list is read or filtered
};
