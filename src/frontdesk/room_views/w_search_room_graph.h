#pragma once

#include "frontdesk/room_views/room_graph_data.h"
#include "platform/windows.h"

class QChartView;
class QLabel;
class QPushButton;
class RoomGraphChart;
class nvo_color_dropdownlist;
class uo_commandbutton;

// The room charts (w_search_room_graph): the settled room history as days stayed, over the
// category chosen in ddlb_1 and the series chosen in ddlb_2 (never the same field), in the chart
// type picked from the chooser. A choice in either list reads the rows again; a new type only
// redraws them. Opens on the default chart; reads only.
class w_search_room_graph : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_room_graph(QWidget *parent = nullptr);

    void onOpen() override;

    int graphType() const { return m_type; }
    room_graph::Field category() const { return m_category; }
    room_graph::Field series() const { return m_series; }
    const room_graph::Chart &rows() const { return m_rows; }
    RoomGraphChart *chart() const { return gr_1; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void chooseType();       // cb_1
    void defaultChart();     // cb_3
    void categoryChanged();  // ddlb_1 selectionchanged
    void refresh();          // cb_4, ddlb_2 selectionchanged
    void redraw();
    void layOutChart();

    uo_commandbutton *cb_2 = nullptr;        // 退出
    uo_commandbutton *cb_1 = nullptr;        // 图表类型
    uo_commandbutton *cb_3 = nullptr;        // 默认类型
    QLabel *st_1 = nullptr;                  // 图表数据主体分类
    nvo_color_dropdownlist *ddlb_1 = nullptr;  // the category
    QLabel *st_2 = nullptr;                  // 图表数据附加分类
    nvo_color_dropdownlist *ddlb_2 = nullptr;  // the series
    QPushButton *cb_4 = nullptr;             // 刷新, never shown
    QChartView *dw_1 = nullptr;              // the chart
    RoomGraphChart *gr_1 = nullptr;

    int m_type = room_graph::kDefaultType;
    room_graph::Field m_category = room_graph::Field::Room;
    room_graph::Field m_series = room_graph::Field::RoomType;
    QString m_categoryLabel;
    QString m_seriesLabel;
    room_graph::Chart m_rows;  // as last read
};
