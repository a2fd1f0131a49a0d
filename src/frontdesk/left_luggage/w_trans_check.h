#pragma once

#include "frontdesk/left_luggage/register_model.h"
#include "platform/windows.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
class uo_dwsort;

// "物品寄存": the left-luggage register. Lists the deposits under one filter (a state, a number
// or a name), records a new deposit through w_trans_check_add and lists again when it returns,
// and collects, deletes or purges the deposit chosen by a click on its row.
class w_trans_check : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_check(QWidget *parent = nullptr);
    void onOpen() override;

    const luggage::Choice &choice() const { return m_choice; }  // rno, rna

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeList();       // dw_1 fills the window under the controls
    void chooseState(luggage::State state);
    void query();           // cb_1
    void retrieve();
    void listClicked(int row, const QString &column);
    void newDeposit();      // cb_3
    void collect();         // cb_4
    void remove();          // cb_5
    void purgeCollected();  // cb_6
    void showFailure(const QString &text);

    luggage::ListFilter m_filter;
    luggage::Choice m_choice;

    QGroupBox *gb_1 = nullptr;                 // frame of the state choices
    QRadioButton *rb_1 = nullptr;              // 全部
    QRadioButton *rb_2 = nullptr;              // 未取
    QRadioButton *rb_3 = nullptr;              // 已取
    QLabel *p_1 = nullptr;                     // picture beside 全部
    QLabel *p_3 = nullptr;                     // picture beside 未取
    QLabel *p_2 = nullptr;                     // picture beside 已取
    QLabel *st_1 = nullptr;                    // 姓名
    nvo_color_singlelineedit *sle_1 = nullptr; // name searched for
    QCheckBox *cbx_1 = nullptr;                // 模糊查询: part of the name
    QLabel *st_2 = nullptr;                    // 定位编号
    nvo_color_editmask *em_1 = nullptr;        // deposit number searched for
    uo_commandbutton *cb_1 = nullptr;          // 查询 (Enter)
    uo_commandbutton *cb_2 = nullptr;          // 关闭 (Esc)
    uo_commandbutton *cb_3 = nullptr;          // 寄存
    uo_commandbutton *cb_4 = nullptr;          // 取回
    uo_commandbutton *cb_5 = nullptr;          // 删除
    uo_commandbutton *cb_6 = nullptr;          // 删除全部已取
    uo_dwsort *dw_1 = nullptr;                 // the deposits
    ole_skin *ole_1 = nullptr;                 // the skin control, hidden
};
