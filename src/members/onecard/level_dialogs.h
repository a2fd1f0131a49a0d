#pragma once

#include "members/onecard/levels_data.h"
#include "uikit/w_renskin.h"

#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;

// The member level dialogs of 一卡通设置: one form for adding and for changing a level. A save
// that passes the checks and writes returns the level's number (a list of one) and closes; a
// failed write keeps the dialog open with what was typed.
class LevelDialog : public w_renskin {
    Q_OBJECT
public:
    enum class Mode { Add, Change };

protected:
    LevelDialog(const QString &name, Mode mode, QWidget *parent);
    void save();

    Mode m_mode;
    QPushButton *cb_6 = nullptr;  // 等级编号: (adding only)
    QLineEdit *sle_bh = nullptr;  // level number (adding only)
    QPushButton *cb_1;            // 会员等级:
    QLineEdit *sle_1;             // level name
    QPushButton *cb_2;            // 初始积分:
    QLineEdit *points;            // sle_2 when adding, em_1 "####" when changing
    QPushButton *cb_3;            // 折扣比率:
    QLineEdit *em_2;              // discount rate
    QPushButton *cb_4;            // 确定
    QPushButton *cb_5;            // 取消

    // Changing only: the level's number from the open, and the level as read then (none when
    // it was not found).
    QString ls_hydjbh;
    std::optional<levels::Level> m_loaded;

private:
    void refuse(levels::Check check);
};

// "新增会员等级".
class w_hysz_xzhy : public LevelDialog {
    Q_OBJECT
public:
    explicit w_hysz_xzhy(QWidget *parent = nullptr);
};

// "修改会员等级": opened with the level's number.
class w_hysz_xghy : public LevelDialog {
    Q_OBJECT
public:
    explicit w_hysz_xghy(QWidget *parent = nullptr);
    void onOpen() override;
};
