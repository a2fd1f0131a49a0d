#pragma once

#include "platform/windows.h"

#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class nvo_color_singlelineedit;
class uo_dwsort;
class uo_xpbutton;

// "客户的详细费用": the stays of the guest whose number is the open parameter (text), read only
// (guest_charges_data.h). The list page shows the guest's stays; the detail page shows the current
// stay, read again whenever the page is chosen or "<<" / ">>" move the current stay.
class w_trans_deppay_more : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_trans_deppay_more(QWidget *parent = nullptr);
    void onOpen() override;

private:
    // The current stay: the list line `row` (none for 0, a heading or below the last line).
    void choose(int row, const QString &column);
    void showLine(int row, const QString &column);
    void loadDetail();
    // Moves the current stay by `step` lines (only the detail page follows).
    void move(int step);
    void takeLine(int row);
    void clearDetail();

    QString m_filteruser;  // the guest
    QString m_roomName;    // the current stay's room; empty: none
    qint64 m_historyId = 0;
    int m_rowNumber = 0;   // the current stay's list line; 0: none

    QTabWidget *tab_1;
    QWidget *tabpage_1;  // "列表　"
    uo_dwsort *dw_1;     // the stays, over dw_trans_deppay2_more
    QWidget *tabpage_2;  // "详细　"
    QLabel *st_1;
    nvo_color_singlelineedit *sle_1;  // 历史编号
    QLabel *st_2;
    nvo_color_singlelineedit *sle_2;  // 房间名称
    QLabel *st_3;
    nvo_color_singlelineedit *sle_3;  // 预住天数
    QLabel *st_4;
    nvo_color_singlelineedit *sle_4;  // 折扣
    QLabel *st_5;
    nvo_color_singlelineedit *sle_5;  // 预定价格
    QLabel *st_6;
    nvo_color_singlelineedit *sle_6;  // 入住时间, the date
    QLabel *st_7;
    nvo_color_singlelineedit *sle_7;  // 退房时间, the date
    QLabel *st_9;
    nvo_color_singlelineedit *sle_8;  // 应付价格
    QLabel *st_8;
    nvo_color_singlelineedit *sle_9;  // 实住天数, whole days
    QLabel *st_12;
    nvo_color_singlelineedit *sle_12;  // the settled extra charges
    QLabel *st_10;
    nvo_color_singlelineedit *sle_10;  // 开房处理服务员
    QLabel *st_11;
    nvo_color_singlelineedit *sle_11;  // 退房处理服务员
    QPlainTextEdit *mle_1;             // 说明
    uo_xpbutton *cb_1;                 // "<<"
    uo_xpbutton *cb_2;                 // ">>"
    QLabel *p_1;                       // the picture
    QPushButton *cb_3;                 // hidden: the detail loader
};
