#pragma once

#include "reports/revenue/room_revenue_data.h"
#include "uikit/report_window.h"

class QRadioButton;

// "客房收益按房间汇总报表": the room revenue of the stays checked out in the span, by room or by
// room type (rb_1, rb_2; each choice loads its layout and refreshes). A window of its own beside
// the frame, resizable; it refreshes once when it opens, over the last 30 days up to today 00:00.
class w_statistics_room : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_statistics_room(QWidget *parent = nullptr);

    void onOpen() override;

    QGroupBox *gb_1 = nullptr;  // grouping
    QRadioButton *rb_1 = nullptr;
    QRadioButton *rb_2 = nullptr;
    QGroupBox *gb_2 = nullptr;  // sorting: only "房间/规格", the others never enabled
    QRadioButton *rb_3 = nullptr;
    QRadioButton *rb_4 = nullptr;
    QRadioButton *rb_5 = nullptr;
    QRadioButton *rb_6 = nullptr;
    QLabel *st_2 = nullptr;  // 至
    QLabel *st_3 = nullptr;  // 分组, the grouping caption under a skin (st_4: 排序)

protected:
    void run() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(room_revenue::Grouping grouping);
    void placeResult();

    room_revenue::Grouping m_grouping = room_revenue::Grouping::Room;
};
