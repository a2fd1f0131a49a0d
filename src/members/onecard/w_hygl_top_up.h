#pragma once

#include "members/onecard/top_up_data.h"
#include "uikit/w_renskin.h"

#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;

// "会员充值" (a stored-value card credited the amount paid, converted by the policy's ratio) and
// "会员充次" (a count card sold further uses): one dialog by kind, opened with the card number.
class w_hygl_top_up : public w_renskin {
    Q_OBJECT
public:
    explicit w_hygl_top_up(top_up::Kind kind, QWidget *parent = nullptr);
    void onOpen() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStoredValue();
    void buildUses();
    void showCredited();
    void post();

    top_up::Kind m_kind;
    QString ls_hykbh;  // the card opened with
    QGroupBox *gb_1;
    QPushButton *cb_1, *cb_2, *cb_4, *cb_5;
    QLineEdit *sle_1, *sle_2, *sle_4, *em_1;
    QPushButton *cb_6 = nullptr, *cb_7 = nullptr;  // 会员充值: ratio and value credited
    QLineEdit *sle_5 = nullptr, *em_2 = nullptr;
    QPushButton *cb_3 = nullptr;  // 会员充次: uses bought
    QLineEdit *sle_3 = nullptr;
    QPushButton *cb_8, *cb_9;
};
