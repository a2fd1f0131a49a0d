#pragma once

#include "platform/messagebox.h"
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
//
// By mode:
//  - Issue: the form as it opens for a new card: the discount card chosen, the points shown
//    from the level, stored value, passwords, uses and goods disabled until the card type asks
//    for them.
//  - Change: the card number display-only, the points editable, 累计次数 (cb_19, em_4) added,
//    stored value and uses left display-only; the opening enables and disables nothing (the
//    window loads the account), a card type only switches the stored value, a level leaves the
//    focus where it is, and Enter in the confirmation with equal passwords saves.
//  - Batch: sle_1 the start and sle_2 the end card number; sex, birth date, phone and the
//    confirmation hidden, and Enter passes over them.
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
    // The chosen level's initial points into em_1 (not in Change mode, whose points are typed);
    // for a discount card em_2 emptied and disabled, else enabled.
    void wf_clicked();
    // The form's fields as typed; a birth date that is no valid date is none (stored as
    // 1900-01-01). The figures are not read yet.
    card_issue::CardFacts typedFacts() const;
    // The figures into `facts`, where the card type uses them: the points of a discount card (of
    // every card in Change mode), the amount of a stored-value or count card (none in Change
    // mode), the uses of a count card (none in Change mode; empty is 0). False after a message
    // naming the field, with the focus in it, when a figure is not one, or in Change mode when a
    // typed birth date is no date. Runs after the window's own checks.
    bool takeFigures(card_issue::CardFacts &facts);
    // A refused save: the "提示" box with `text`, then the focus into `field` with its text
    // selected.
    void refuse(QWidget *field, const QString &text, msg::Icon icon = msg::Icon::Information);

    Mode m_mode;

    QPushButton *cb_1;   // 会员信息 (caption bar)
    QGroupBox *gb_1;
    QPushButton *cb_2, *cb_3, *cb_4, *cb_5, *cb_6, *cb_7, *cb_8, *cb_9, *cb_10, *cb_11;  // captions
    QLineEdit *sle_1;    // 会员卡号 (Batch: 起始卡号)
    QLineEdit *sle_2;    // 会员姓名 (Batch: 结束卡号)
    QComboBox *ddlb_1;   // 会员卡类型
    QComboBox *ddlb_3;   // 会员性别
    QComboBox *ddlb_2;   // 当前状态
    QLineEdit *em_3;     // 出生日期 (yyyy-mm-dd)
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
    QLabel *st_1;        // the note at the foot (not in Change mode: hidden)
    QPushButton *cb_19 = nullptr;  // 累计次数: (Change mode only)
    QLineEdit *em_4 = nullptr;     // 累计次数 xfcs (Change mode only)

private:
    void makeControls();
    void layOutIssue();
    void layOutChange();
    void layOutBatch();
    void setTabChain();
    void loadLevels();
    // The level's initial points into em_1; false when the level is not found.
    bool readLevelPoints();

    void kindChosen();   // selectionchanged of ddlb_1
    void levelChosen();  // selectionchanged of ddlb_4
    // Enter in a field; true when the form took it.
    bool enterIn(QWidget *field);
    // Where Enter leads from `field` along the path, passing over hidden fields.
    QWidget *nextOnPath(QWidget *field) const;
    void confirmPassword();  // Enter in sle_5
    void saveByEnter();      // the focus to 保存, then its click
    void pickGoods();        // the goods picker into sle_sb

    bool m_picking = false;
};
