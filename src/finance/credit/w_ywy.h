#pragma once

#include "platform/windows.h"

#include <QString>
#include <memory>

class EditableList;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class nvo_color_editmask;
class ole_skin;
namespace dw {
class DataWindow;
}

// "业务员管理": the salespersons kept in one editable list, and the commission panel: a click
// on a salesperson lists his guests' settled stays not yet commissioned, proposes an amount by
// either rule, and "业务员提成" posts it for him, whatever row of the list is current by then.
class w_ywy : public SheetWindow {
    Q_OBJECT
public:
    explicit w_ywy(QWidget *parent = nullptr);
    ~w_ywy() override;
    void onOpen() override;

private:
    void addRow();
    void deleteRow();
    void save();
    void query();
    void select(int row);
    void proposeByVolume();
    void proposeByRoomCharges();
    void post();
    void clearPanel();

    dw::DataWindow *dw_1;        // the salespersons, dw_ywy
    QGroupBox *gb_1;             // frames the buttons
    QLabel *st_3;                // its caption while skins are on
    QPushButton *cb_1;           // 增加业务员
    QPushButton *cb_2;           // 删除业务员
    QPushButton *cb_3;           // 保存
    QPushButton *cb_4;           // 退 出
    QPushButton *cb_5;           // 业务员提成
    QPushButton *cb_6;           // 查询提成
    dw::DataWindow *dw_2;        // the stays, dw_ywytc
    QGroupBox *gb_2;             // frames the rules
    QRadioButton *rb_1;          // 按业务量提成
    nvo_color_editmask *em_1;    // yuan per stay
    QRadioButton *rb_2;          // 按客人房费提成
    nvo_color_editmask *em_2;    // percent
    QLabel *st_2;                // %
    QLabel *st_1;                // 业务员姓名
    QLineEdit *sle_1;            // the salesperson listed
    QLabel *st_18;               // ￥
    nvo_color_editmask *em_3;    // the amount to post
    QLabel *st_17;               // 元
    ole_skin *ole_1;             // the skin loader
    std::unique_ptr<EditableList> m_list;

    // The salesperson whose stays dw_2 lists, as his row showed him when it was clicked.
    QString m_number;
    QString m_name;
};
