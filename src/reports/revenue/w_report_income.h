#pragma once

#include "reports/revenue/income_by_time_data.h"
#include "uikit/report_window.h"

#include <array>

class QCheckBox;
class QRadioButton;
class nvo_color_singlelineedit;
class uo_commandbutton;

// "客房收益按时间分组报表": settled stays' room revenue by check-out day, week, month, quarter
// or year, over a range of check-out dates (cbx_1, uo_1 "至" uo_2) or over every stay, with the
// nine figures beside the report. Refreshed at open, by cb_2, by switching the range and by
// choosing a grouping or the time order; a changed date waits for the next refresh. cb_5 saves
// the stays of the last refresh as a spreadsheet.
class w_report_income : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_report_income(QWidget *parent = nullptr);

    void onOpen() override;

    QGroupBox *gb_1 = nullptr;
    std::array<QRadioButton *, 5> groupings{};  // rb_1 日 … rb_5 年
    QGroupBox *gb_2 = nullptr;
    QRadioButton *rb_6 = nullptr;  // 时间排序
    QRadioButton *rb_7 = nullptr;  // 金额排序, never enabled
    QCheckBox *cbx_1 = nullptr;
    uo_comctl_datetime *firstDate = nullptr;  // uo_1
    QLabel *st_range = nullptr;               // st_1 "至"
    uo_comctl_datetime *lastDate = nullptr;   // uo_2
    uo_commandbutton *cb_5 = nullptr;
    std::array<nvo_color_singlelineedit *, 9> figures{};  // sle_1 … sle_9

protected:
    void run() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(income_by_time::Grouping grouping);
    void showFigures(const income_by_time::Figures &texts);
    void exportStays();
    void layOut();

    income_by_time::Grouping m_grouping = income_by_time::Grouping::Day;
    income_by_time::Range m_lastRange;
    std::array<QLabel *, 9> m_labels{};
};
