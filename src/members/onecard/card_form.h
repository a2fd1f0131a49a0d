#pragma once

#include "uikit/w_renskin.h"

#include <QString>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace card_issue {
struct CardFacts;
}

// The member card form of the one-card windows: one card issued (w_zjhy), one card changed
// (w_xghy), a range of cards issued (w_plzjhy). The card type and the level drive the other
// fields, Enter moves along a fixed path (Enter on the level saves), and the goods of a count
// card come from the goods picker. Each window gives its own save.
class CardForm : public w_renskin {
    Q_OBJECT
public:
    enum class Mode { Issue, Change, Batch };

    CardForm(const QString &windowName, Mode mode, QWidget *parent = nullptr);
    void onOpen() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // 保存 (cb_13): the window's own save.
    virtual void save() = 0;
    // The chosen level's initial points into em_1; for a discount card em_2 emptied and
    // disabled, else enabled.
    void wf_clicked();
    // The form's fields as typed (points, amount and uses parsed); nullopt after a message
    // naming the field when a number is not one.
    std::optional<card_issue::CardFacts> typedFacts();

    Mode m_mode;

    QPushButton *cb_1;   // 会员信息 (caption bar)
    QGroupBox *gb_1;
    QPushButton *cb_2, *cb_3, *cb_4, *cb_5, *cb_6, *cb_7, *cb_8, *cb_9, *cb_10, *cb_11;  // captions
    QLineEdit *sle_1;    // 会员卡号
    QLineEdit *sle_2;    // 会员姓名
    QComboBox *ddlb_1;   // 会员卡类型
    QComboBox *ddlb_3;   // 会员性别
    QComboBox *ddlb_2;   // 当前状态
    QLineEdit *em_3;     // 出生日期
    QLineEdit *sle_3;    // 联系电话
    QComboBox *ddlb_4;   // 会员等级
    QLineEdit *em_1;     // 当前积分
    QLineEdit *em_2;     // 储值金额
    QPushButton *cb_12;  // 备注:
    QPlainTextEdit *mle_1;
    QPushButton *cb_15, *cb_16, *cb_17, *cb_18;  // 会员密码: 确认密码: 计次卡次数: 计次商品:
    QLineEdit *sle_4;    // 会员密码
    QLineEdit *sle_5;    // 确认密码
    QLineEdit *sle_cs;   // 计次卡次数
    QLineEdit *sle_sb;   // 计次商品 (item code from the goods picker)
    QPushButton *cb_13;  // 保存
    QPushButton *cb_14;  // 取消
    QLabel *st_1;
};
