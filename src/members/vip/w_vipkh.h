#pragma once

#include "platform/windows.h"

#include <QByteArray>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VipGuestPicker;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
namespace dw {
class DataWindow;
}
namespace vip_lookup {
struct TakeOver;
}
namespace vip_profile {
struct Profile;
}

// "VIP客户资料管理": the VIP profiles. The edit fields above are filled by typing, by a guest
// taken over from the pick list under the name field, by new (a fresh number) and by modify
// (the list's current row); save inserts or updates, delete removes the list's current row.
// A failed save keeps its mode and everything typed. The photo of the list's current row stands
// at the top right; in modify mode "修改照片" stores a new one.
class w_vipkh : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipkh(QWidget *parent = nullptr);
    ~w_vipkh() override;
    void onOpen() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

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
    void numberEntered();
    // The duplicate test of a typed number in new mode: false (after the message) when taken.
    bool numberFree();
    void takeOver(const QString &guestNumber);
    void fill(const vip_lookup::TakeOver &guest);
    vip_profile::Profile typed() const;

    QGroupBox *gb_1;
    QLabel *st_11, *st_18, *st_1, *st_19, *st_2, *st_3, *st_6, *st_9, *st_5, *st_12, *st_7, *st_8, *st_10, *st_4,
        *st_14, *st_13, *st_15, *st_16, *st_17;
    QLineEdit *sle_bh;                // VIP number
    QLineEdit *sle_hykh;              // member card
    QLineEdit *sle_khmc;              // name, with the guest pick list
    QComboBox *ddlb_1;                // level
    QRadioButton *rb_1;               // 个人
    QRadioButton *rb_2;               // 团体
    QComboBox *ddlb_xb;               // sex
    nvo_color_dropdownlist *ddlb_mc;  // ethnic group
    nvo_color_editmask *em_2;         // birth date
    QLineEdit *sle_sfz, *sle_dwmc, *sle_lxdh, *sle_qq, *sle_email;
    nvo_color_singlelineedit *sle_jg;  // native place
    QLineEdit *sle_jtzz, *sle_dwdz, *sle_ah, *sle_xf, *sle_zf;
    QGroupBox *gb_2;
    QLabel *p_1;                       // the photo
    QPushButton *cb_1;                 // 修改照片
    dw::DataWindow *dw_1;              // d_vipkh
    QPushButton *cb_2;                 // 新增(&A)
    QPushButton *cb_5;                 // 修改(&U)
    QPushButton *cb_3;                 // 保存(&S)
    QPushButton *cb_6;                 // 删除(&D)
    QPushButton *cb_4;                 // 退出(&E)
    QLabel *st_20;
    ole_skin *ole_1;
    VipGuestPicker *m_picker;          // tab_1 with dw_3

    Mode m_mode = Mode::Browse;
    QByteArray m_placeholder;          // zp.bmp, read at open
    QString m_shownNumber;             // the number new drew
    QString m_key;                     // the number of the profile being modified
};
