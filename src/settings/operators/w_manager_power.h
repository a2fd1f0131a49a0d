#pragma once

#include "platform/windows.h"
#include "hotel/session.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class nvo_color_singlelineedit;
class uo_commandbutton;
class uo_imflatbutton;

// The right levels: every level of 权限等级表 in a sorted list, the eighteen flags of the
// selected level as check boxes, and the buttons that add a level (with no rights), store the
// boxes as the selected level's flags, delete a level with its operators, re-read and close.
// The boxes are stored only under the level they were last read for.
class w_manager_power : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_manager_power(QWidget *parent = nullptr);

    // Hides the add group, reloads the list and selects its first level.
    void onOpen() override;
    // The selection event of lb_1: reads the selected level's flags into the boxes.
    void lb_1_selectionchanged();

    // Position (1-based) and name of the selected level, as the last selection left them.
    int ichoosed() const { return m_ichoosed; }
    QString schoosed() const { return m_schoosed; }
    // The level whose flags the boxes hold; empty while they hold no level's flags.
    QString flagsLevel() const { return m_flagsLevel; }
    // The boxes as flags to store.
    session::Rights boxes() const;

    QListWidget *lb_1;  // the levels, sorted
    QGroupBox *gb_1;  // "【level】权限设定" around the boxes
    std::array<QCheckBox *, session::kRightFlags> cbx{};  // cbx_1 .. cbx_18, flag N in cbx[N - 1]
    QLabel *st_1;  // add mode: the prompt for a new name
    nvo_color_singlelineedit *sle_1;  // add mode: the new level's name
    uo_imflatbutton *cb_7;  // add mode: "确定"
    uo_imflatbutton *cb_8;  // add mode: "取消"
    QLabel *st_2;  // add mode: the panel over the boxes
    uo_commandbutton *cb_1;  // "刷新"
    uo_commandbutton *cb_4;  // "增加"
    uo_commandbutton *cb_5;  // "删除"
    uo_commandbutton *cb_6;  // "修改"
    uo_commandbutton *cb_2;  // "退出"
    QWidget *ole_1;  // an unused picture place, hidden

private:
    // The clicked event of box `flag` (1 to 18): blue when checked, black otherwise.
    void cbx_clicked(int flag);
    void cb_1_clicked();  // 刷新
    void cb_4_clicked();  // 增加
    void cb_7_clicked();  // 确定
    void cb_8_clicked();  // 取消
    void cb_6_clicked();  // 修改
    void cb_5_clicked();  // 删除
    void showFlagsOf(const QString &level, const session::Rights &flags);
    void clearFlags();
    void updateModify();
    void restartName();

    int m_ichoosed = 0;
    QString m_schoosed;
    QString m_flagsLevel;
};
