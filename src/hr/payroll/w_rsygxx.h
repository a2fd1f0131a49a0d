#pragma once

#include "platform/windows.h"

#include <QByteArray>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class nvo_color_editmask;
class ole_skin;
namespace dw {
class DataWindow;
}
namespace staff {
struct Employee;
}

// "员工档案管理": the staff. The form above the list is filled by typing, or from the list's
// current row by modify; save inserts (add mode) or updates (modify mode), delete removes the
// list's current employee. A refused save keeps its mode and everything typed. The photo of the
// list's current employee stands beside the form; in modify mode "修改照片" stores a new one.
class w_rsygxx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_rsygxx(QWidget *parent = nullptr);
    void onOpen() override;

private:
    enum class Mode { Browse, Adding, Modifying };  // is_add / is_update

    void ue_1();
    void setMode(Mode mode);
    void retrieveList();
    void showRowPhoto(int row);
    void addNew();
    void modify();
    void save();
    void deleteRow();
    void changePhoto();
    staff::Employee typed() const;

    QGroupBox *gb_1;
    QLabel *st_1, *st_2, *st_3, *st_4, *st_5, *st_6, *st_7, *st_8, *st_9, *st_10, *st_11, *st_12, *st_13;
    QLineEdit *sle_bh;
    QLineEdit *sle_xm;
    QComboBox *ddlb_xb;
    nvo_color_editmask *em_1;  // birth date
    QLineEdit *sle_sfz;
    QComboBox *ddlb_xl;
    nvo_color_editmask *em_2;  // hire date
    QComboBox *ddlb_bm;
    QComboBox *ddlb_zw;
    QLineEdit *sle_lxdh;
    QLineEdit *sle_jtzz;
    QLineEdit *sle_jtdh;
    QLineEdit *sle_bz;
    QGroupBox *gb_2;
    QLabel *p_1;               // the photo
    QPushButton *cb_1;         // 修改照片
    dw::DataWindow *dw_1;      // d_rsygxx
    QPushButton *cb_2;         // 新增(&A)
    QPushButton *cb_5;         // 修改(&U)
    QPushButton *cb_3;         // 保存(&S)
    QPushButton *cb_6;         // 删除(&D)
    QPushButton *cb_4;         // 退出(&E)
    ole_skin *ole_1;

    Mode m_mode = Mode::Browse;
    QByteArray m_placeholder;  // zp.bmp, read at open
    QStringList m_departments;  // the items of ddlb_bm and ddlb_zw as read
    QStringList m_posts;
};
