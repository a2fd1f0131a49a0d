#include "frontdesk/room_views/w_search_room_graph.h"

#include "frontdesk/room_views/names.h"
#include "frontdesk/room_views/room_graph_chart.h"
#include "frontdesk/room_views/w_search_room_graph_type.h"
#include "platform/sheets.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"

#include <QChartView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// Where the chart starts, in layout units.
constexpr int kChartX = 40;
constexpr int kChartY = 280;

// Shows the item with this text; none when the list has no such item.
void showText(QComboBox *list, const QString &text)
{
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

w_search_room_graph::w_search_room_graph(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_search_room_graph), parent)
{
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("退出"), this), "cb_2");
    cb_2->place(40, 20, 320, 100);
    cb_2->setCancel(true);
    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("图表类型"), this), "cb_1");
    cb_1->place(400, 20, 320, 100);
    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("默认类型"), this), "cb_3");
    cb_3->place(760, 20, 320, 100);
    for (uo_commandbutton *button : {cb_2, cb_1, cb_3})
        button->setAutoDefault(false);

    st_1 = ui::label(this, "st_1", QStringLiteral("图表数据主体分类"), units::rect(40, 172, 680, 64));
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1", units::rect(740, 160, 520, 88));
    ddlb_1->addItems(room_graph::choiceTexts());
    st_2 = ui::label(this, "st_2", QStringLiteral("图表数据附加分类"), units::rect(1400, 172, 680, 64));
    ddlb_2 = ui::make<nvo_color_dropdownlist>(this, "ddlb_2", units::rect(2100, 160, 520, 88));
    ddlb_2->addItems(room_graph::initialSeriesItems());
    for (QComboBox *list : {static_cast<QComboBox *>(ddlb_1), static_cast<QComboBox *>(ddlb_2)}) {
        list->setCurrentIndex(-1);
        list->setMaxVisibleItems(6);
    }
    cb_4 = ui::hiddenButton(this, "cb_4", QStringLiteral("刷新"));

    gr_1 = new RoomGraphChart;
    dw_1 = ui::named(new QChartView(gr_1, this), "dw_1");
    dw_1->setRenderHint(QPainter::Antialiasing);
    // The chart only shows: Tab goes from list to list and button to button.
    dw_1->setFocusPolicy(Qt::NoFocus);

    resize(units::toPixelsX(3600), units::toPixelsY(2000));
    // In the frame the chart fills the work area.
    windows::setFillsFrame(this);
    layOutChart();
    ui::setTabOrder({ddlb_1, ddlb_2, cb_2, cb_1, cb_3});

    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_1, &QPushButton::clicked, this, &w_search_room_graph::chooseType);
    connect(cb_3, &QPushButton::clicked, this, &w_search_room_graph::defaultChart);
    connect(cb_4, &QPushButton::clicked, this, &w_search_room_graph::refresh);
    connect(ddlb_1, &QComboBox::activated, this, &w_search_room_graph::categoryChanged);
    connect(ddlb_2, &QComboBox::activated, this, &w_search_room_graph::refresh);
}

void w_search_room_graph::onOpen()
{
    // A sheet of the frame: as wide as the frame and 340 units lower, without a title bar.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        const QWidget *frame = sub->window();
        sub->resize(frame->width(), qMax(0, frame->height() - units::toPixelsY(340)));
    }
    layOutChart();
    defaultChart();
}

void w_search_room_graph::resizeEvent(QResizeEvent *event)
{
    SheetWindow::resizeEvent(event);
    layOutChart();
}

void w_search_room_graph::layOutChart()
{
    // The chart fills the window below the lists, 40 units in from either side, 100 above the
    // bottom.
    const int x = units::toPixelsX(kChartX);
    const int y = units::toPixelsY(kChartY);
    dw_1->setGeometry(x, y, qMax(width() - 2 * x, 0), qMax(height() - y - units::toPixelsY(100), 0));
}

void w_search_room_graph::chooseType()
{
    const QVariant answer = windows::open(new w_search_room_graph_type);
    // Closed without a number (Cancel or its close box): the chart keeps its type.
    if (!answer.isValid())
        return;
    m_type = room_graph::chosenType(answer.toInt());
    redraw();
}

void w_search_room_graph::defaultChart()
{
    m_type = room_graph::kDefaultType;
    showText(ddlb_1, room_graph::textOf(room_graph::Field::Room));
    showText(ddlb_2, room_graph::textOf(room_graph::Field::RoomType));
    categoryChanged();
}

void w_search_room_graph::categoryChanged()
{
    const room_graph::SeriesList series = room_graph::seriesAfterCategory(ddlb_1->currentText(), ddlb_2->currentText());
    ddlb_2->clear();
    ddlb_2->addItems(series.items);
    showText(ddlb_2, series.current);
    refresh();
}

void w_search_room_graph::refresh()
{
    // A text outside the list leaves its field as it was.
    if (const auto field = room_graph::fieldOf(ddlb_1->currentText()))
        m_category = *field;
    if (const auto field = room_graph::fieldOf(ddlb_2->currentText()))
        m_series = *field;
    m_categoryLabel = ddlb_1->currentText();
    m_seriesLabel = ddlb_2->currentText();
    const room_graph::Read read = room_graph::read(db::sqlca(), m_category, m_series);
    m_rows = read.chart;
    redraw();
    if (!read.failure.isEmpty())
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("检索数据出错!\n") + read.failure, msg::Icon::StopSign);
}

void w_search_room_graph::redraw()
{
    gr_1->draw(m_type, m_rows, m_categoryLabel, m_seriesLabel);
}
