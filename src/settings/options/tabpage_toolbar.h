#pragma once

#include "settings/options/toolbar_options_data.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class uo_imflatbutton;

// The third page "工具栏设置" of the options window: the frame toolbar's settings showtoolbar,
// tiptoolbar, typetoolbar and sizetoolbar. Its hidden buttons cb_9 and cb_10 are its load and
// save.
class tabpage_toolbar : public QWidget {
    Q_OBJECT
public:
    explicit tabpage_toolbar(QWidget *parent = nullptr);

    // cb_9: fills the page from the settings.
    void loadToolbar();
    // cb_10: writes what changed.
    void saveToolbar();

    QPushButton *cb_9;   // "3": the load, never shown
    QPushButton *cb_10;  // "临时确定": the save, never shown

private:
    toolbar_options::Tab shown() const;
    void display(const toolbar_options::Tab &tab);
    // A click that unticked cbx_8 or cbx_10 is undone.
    void keepTicked(QCheckBox *box);
    // A click on rb_2 or rb_3 goes back to rb_1.
    void keepTextsBelow();

    // The window's variables of this page (showtoolbar, typetoolbar, tiptoolbar, sizetoolbar):
    // the settings as the load found them.
    toolbar_options::Loaded m_loaded;

    QCheckBox *cbx_8;      // "显示工具栏": showtoolbar
    QCheckBox *cbx_10;     // "显示工具栏提示": tiptoolbar
    QGroupBox *gb_3;       // "工具栏样式": typetoolbar
    QRadioButton *rb_1;    // "文字于图片下方(重启)": Bottom
    QRadioButton *rb_2;    // "文字于图片右侧(重启)": Right
    QRadioButton *rb_3;    // "不显示工具栏文字(重启)": None
    QGroupBox *gb_1;       // "工具栏图片尺寸": sizetoolbar
    QRadioButton *rb_6;    // "16 * 16 象素": "1"
    QRadioButton *rb_7;    // "24 * 24 象素": "0"
    uo_imflatbutton *cb_5; // "恢复默认设置"
};
