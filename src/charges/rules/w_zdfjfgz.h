#pragma once

#include "platform/windows.h"

#include <memory>

class EditableList;
class QGroupBox;
class QLabel;
class QPushButton;
class nvo_color_dropdownlist;
class nvo_color_editmask;
namespace dw {
class DataWindow;
}
namespace hourly_rules {
struct PartHourTexts;
}

// "钟点房计费规则": the part-hour rule with the base hours (one row) and the list of hourly fees
// per room type. The list's changes stay pending until 保存(&S), which writes them together
// with the part-hour row; the part-hour 保存 writes the row alone. Closing drops what is not
// saved, without asking.
class w_zdfjfgz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_zdfjfgz(QWidget *parent = nullptr);
    ~w_zdfjfgz() override;

    void onOpen() override;

private:
    hourly_rules::PartHourTexts partHourTexts() const;
    void showPartHour(const hourly_rules::PartHourTexts &texts);
    void savePartHour();
    void saveAll();

    std::unique_ptr<EditableList> m_list;

    QGroupBox *gb_1;                 // frame of the part-hour rule
    QLabel *st_1;                    // "不足一小时但超过"
    nvo_color_editmask *em_1;        // fz1, minutes
    QLabel *st_2;                    // "分钟计做"
    nvo_color_dropdownlist *ddlb_1;  // xs1
    QLabel *st_3;                    // "不足上面的分钟但超过"
    nvo_color_editmask *em_2;        // fz2, minutes
    QLabel *st_4;                    // "分钟计做"
    nvo_color_dropdownlist *ddlb_2;  // xs2
    QPushButton *cb_5;               // 保存: the part-hour row alone
    QGroupBox *gb_2;                 // frame of the base fees
    QLabel *st_5;                    // "钟点房起算时间为"
    nvo_color_editmask *em_3;        // jbfxs, hours
    QLabel *st_6;                    // "小时"
    dw::DataWindow *dw_1;            // the fees per room type (d_zdfjbf)
    QPushButton *cb_1;               // 新增(&A)
    QPushButton *cb_2;               // 删除(&D)
    QPushButton *cb_3;               // 保存(&S): the list and the part-hour row
    QPushButton *cb_4;               // 退出(&E)
};
