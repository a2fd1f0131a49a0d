#pragma once

#include "settings/options/system_options_data.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class uo_imflatbutton;

// The first page "系统选项" of the options window: one control for each behaviour and time
// setting of this PC, the housekeeping time and the check-out confirmation of 系统设置表, the
// start-with-Windows buttons and the background picture chooser. Its hidden buttons cb_7 and
// cb_6 are its load and save.
class tabpage_system_options : public QWidget {
    Q_OBJECT
public:
    explicit tabpage_system_options(QWidget *parent = nullptr);

    // cb_7: fills the page from the settings, telling what cannot be read.
    void load();
    // cb_6: writes the page back (system_options::save).
    void save();

    // What the controls show.
    system_options::Tab shown() const;
    void display(const system_options::Tab &tab);

    // The window's variables of this page.
    const system_options::Loaded &loaded() const { return m_loaded; }
    const QString &docname() const { return m_docname; }  // the picture last chosen, full path
    const QString &named() const { return m_named; }      // its file name

    QGroupBox *gb_2;        // "退房时间设定" around the check-out times (hidden when skinned)
    nvo_color_editmask *em_1;  // leavetime "hh:mm", "该时间后退房增付半费:"
    nvo_color_editmask *em_2;  // moreleavetime, "该时间后退房增付全费:"
    QPushButton *cb_7;      // "1": the load, never shown
    QPushButton *cb_6;      // "临时确定": the save, never shown

private:
    void build();
    void chooseBackground();
    void startWithWindows();
    void doNotStartWithWindows();

    QCheckBox *cbx_1;    // "系统总显示在最顶端": aontop
    QCheckBox *cbx_7;    // "登记后自动转订房": regtostay
    QCheckBox *cbx_2;    // "退出系统时提示": quitask
    QCheckBox *cbx_6;    // "退房后自动转结账": leavetopay
    QCheckBox *cbx_3;    // "系统最小化到任务栏": mintoicon
    QCheckBox *cbx_5;    // "系统启动确认时间": settime
    QCheckBox *cbx_4;    // "主窗口显示背景图": bgshow, shows sle_2 and cb_4
    QCheckBox *cbx_12;   // dj: earlier guests of the typed name
    QCheckBox *cbx_11;   // "该时间后打扫房自动转为空闲房": ifzkf, enables em_5
    QCheckBox *cbx_9;    // "该时间或此前入住算昨天入住": ifstarttime, enables em_4
    QCheckBox *cbx_14;   // vip: VIP record from the ID card
    QCheckBox *cbx_15;   // "进入系统直接显示房台图": ftt
    QCheckBox *cbx_16;   // "退房前需客房中心确认允许": row 1 备注
    QCheckBox *cbx_13;   // "钟点房基本费为": ifzdf, never shown
    QCheckBox *cbx_17;   // "客房结帐单打印杂费明细": jzdzf
    uo_imflatbutton *cb_11;  // "开机运行"
    uo_imflatbutton *cb_12;  // "开机不运行"
    nvo_color_singlelineedit *sle_2;  // mainbg, display only
    QPushButton *cb_4;   // "...": chooses the background picture
    nvo_color_editmask *em_5;   // zkftime, minutes
    QLabel *st_15;              // "分钟"
    nvo_color_editmask *em_4;   // starttime "hh:mm"
    nvo_color_editmask *em_y;   // zdfy, never shown
    QLabel *st_16;              // "元/", never shown
    nvo_color_editmask *em_xs;  // zdfxs, never shown
    QLabel *st_17;              // "小时", never shown
    QLabel *st_1;               // "该时间后退房增付半费:"
    QLabel *st_2;               // "该时间后退房增付全费:"
    QLabel *st_18;              // "客人消费打印小票宽度"
    QRadioButton *rb_58;        // "58mm"
    QRadioButton *rb_78;        // "78mm"
    QLabel *st_21;              // "自动房务处理时间"
    nvo_color_editmask *em_6;   // row 6 时间值 "hh:mm"
    QLabel *st_20;              // "(该时间OC房自动改为OD房)"

    system_options::Loaded m_loaded;
    QString m_docname;
    QString m_named;
};
