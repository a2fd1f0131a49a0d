#pragma once

#include "uikit/w_renskin.h"

#include <QString>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace dw {
class DataWindow;
}

// "一卡通设置": the one-card policy (yuan per point, top-up ratio) and the member levels, which
// it deletes and whose dialogs it opens.
class w_hysz : public w_renskin {
    Q_OBJECT
public:
    explicit w_hysz(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void savePolicy();
    void select(int row);
    // Reads the levels again; the selection is cleared, and the level of that number, when
    // given and listed, becomes the current row.
    void retrieve(const std::optional<QString> &standOn = std::nullopt);
    void standOnSaved();
    void add();
    void change();
    void remove();

    QGroupBox *gb_1;
    QCheckBox *cbx_1;   // 启用会员积分
    QPushButton *cb_1;  // 每消费 (caption)
    QLineEdit *em_1;    // yuan per point, "####"
    QPushButton *cb_2;  // 元积一分 (caption)
    QCheckBox *cbx_2;   // 启用储值卡折兑比例
    QPushButton *cb_3;  // 折兑比例为 (caption)
    QLineEdit *em_2;    // ratio, "#.##"
    QPlainTextEdit *mle_1;
    QPushButton *cb_4;  // 保存
    dw::DataWindow *dw_1;  // dataw_hysz
    QPushButton *cb_5;  // 添加
    QPushButton *cb_6;  // 修改
    QPushButton *cb_7;  // 删除
    QPushButton *cb_8;  // 关闭

    // The level of the row last clicked; cleared whenever the list is read.
    int li_row = 0;
    QString ls_hydjbh;
    QString ls_hydj;
};
