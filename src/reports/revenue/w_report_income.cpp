/*
 * Shows room income grouped by a time unit, with nine figures beside it, and exports the single
 * stays behind it. Each refresh goes through run, which fixes the date range, fills the store by
 * the current grouping and derives the figures from that store. choose changes the grouping and
 * its layout together before it runs. The range of the last run is kept in m_lastRange, and the
 * export reads by it and not by the pickers.
 */
#include "reports/revenue/w_report_income.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/revenue/command_window_options.h"
#include "reports/revenue/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using income_by_time::Grouping;

namespace {

reports::Options windowOptions()
{
    reports::Options o = reports::commandWindowOptions(QStringLiteral("客房收益按时间分组报表"), {3799, 2204},
                                                       {.run = QStringLiteral("cb_2"),
                                                        .runCaption = QStringLiteral("刷新"),
                                                        .print = QStringLiteral("cb_3"),
                                                        .printCaption = QStringLiteral("打印"),
                                                        .exportButton = {},
                                                        .exportCaption = {},
                                                        .close = QStringLiteral("cb_4"),
                                                        .closeCaption = QStringLiteral("关闭")});
    o.horizontalScroll = false;
    o.span = false;  // its own pickers, without time boxes
    o.exportKind = reports::Export::None;  // its own export of the stays (cb_5)
    return o;
}

constexpr int kTop = 360;            // below the strip
constexpr int kFiguresWidth = 900;   // the figures' column at the right
constexpr int kFigureStep = 140;

// These three arrays run in parallel with the texts of Figures: index 4 is st_8, sle_5 and 总收入. A
// change of order has to be made in all of them.
const char *const kLabelNames[] = {"st_4", "st_5", "st_6", "st_7", "st_8", "st_9", "st_10", "st_11", "st_12"};
const char *const kFigureNames[] = {"sle_1", "sle_2", "sle_3", "sle_4", "sle_5", "sle_6", "sle_7", "sle_8", "sle_9"};
const char *const kLabels[] = {"记录条数", "最高收入", "最低收入", "平均收入", "总收入",
                               "最高人次", "最低人次", "平均人次", "总人次"};

// A text that does not match the pattern gives an invalid QDate, which is handed on as it is.
QDate pickerDate(uo_comctl_datetime *picker)
{
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_report_income::w_report_income(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_report_income), windowOptions(), income_by_time::layoutOf(Grouping::Day),
                            parent)
{
    gb_3 = ui::make<QGroupBox>(this, "gb_3", units::rect(10, 0, 3770, 340));
    // Made after the frame's buttons, which it frames: beneath them, so that clicks reach them.
    gb_3->lower();

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(30, 10, 1530, 160));
    const char *const groupingNames[] = {"rb_1", "rb_2", "rb_3", "rb_4", "rb_5"};
    const char *const groupingTexts[] = {"日分组", "周分组", "月分组", "季分组", "年分组"};
    for (int i = 0; i < 5; ++i) {
        groupings[i] = ui::make<QRadioButton>(gb_1, groupingNames[i], units::rect(20 + i * 300, 50, 300, 80));
        groupings[i]->setText(QString::fromUtf8(groupingTexts[i]));
        // The index is cast to Grouping, so the enum must keep the order of the captions, starting
        // with Day at 0.
        connect(groupings[i], &QRadioButton::clicked, this, [this, i] { choose(Grouping(i)); });
    }

    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(1580, 10, 730, 160));
    rb_6 = ui::make<QRadioButton>(gb_2, "rb_6", units::rect(20, 50, 350, 80));
    rb_6->setText(QStringLiteral("时间排序"));
    rb_7 = ui::make<QRadioButton>(gb_2, "rb_7", units::rect(370, 50, 350, 80));
    rb_7->setText(QStringLiteral("金额排序"));
    rb_7->setEnabled(false);
    // The report is always in time order: choosing it again refreshes.
    connect(rb_6, &QRadioButton::clicked, this, [this] { run(); });

    cbx_1 = ui::make<QCheckBox>(this, "cbx_1", units::rect(60, 200, 500, 80));
    cbx_1->setText(QStringLiteral("退房时间介于"));
    connect(cbx_1, &QCheckBox::clicked, this, [this] { run(); });
    firstDate = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(570, 190, 720, 100));
    st_range = ui::label(this, "st_1", QStringLiteral("至"), units::rect(1300, 210, 80, 64));
    st_range->setAlignment(Qt::AlignCenter);
    lastDate = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(1390, 190, 720, 100));

    cb_5 = new uo_commandbutton(QStringLiteral("导出"), this);
    cb_5->setObjectName(QStringLiteral("cb_5"));
    cb_5->setAutoDefault(false);
    connect(cb_5, &QPushButton::clicked, this, [this] { exportStays(); });
    // The options name no export button, so the frame's pointer is set to this one.
    exportButton = cb_5;
    // Two rows of buttons right of the choices: 刷新 打印 above, 导出 关闭 below.
    QWidget *const order[] = {runButton, printButton, cb_5, closeButton};
    // i % 2 gives the column and i / 2 the row: cb_5 has i = 2 and lands at x 2340, y 190. The
    // cast is unchecked and needs the frame's buttons to be uo_commandbutton objects.
    for (int i = 0; i < 4; ++i)
        static_cast<uo_commandbutton *>(order[i])->place(2340 + (i % 2) * 340, 40 + (i / 2) * 150, 320, 108);

    for (int i = 0; i < 9; ++i) {
        m_labels[i] = ui::label(this, kLabelNames[i], QString::fromUtf8(kLabels[i]));
        figures[i] = ui::make<nvo_color_singlelineedit>(this, kFigureNames[i]);
        figures[i]->setDisplayOnly(true);
        figures[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    ui::setTabOrder({groupings[0], groupings[1], groupings[2], groupings[3], groupings[4], rb_6, cbx_1, firstDate, lastDate,
                     runButton, printButton, cb_5, closeButton, result(), figures[0], figures[1], figures[2],
                     figures[3], figures[4], figures[5], figures[6], figures[7], figures[8]});
    // The labels and figures were made without a geometry and get their first one here.
    layOut();
}

void w_report_income::onOpen()
{
    // The skin, and the refresh queued after the open event.
    reports::ReportWindow::onOpen();
    // Only the start is moved; the end picker keeps its own date. On 31 March the range starts on
    // 1 March.
    firstDate->of_setdatetime(QDateTime(pcNow().date().addDays(-30), QTime(0, 0)));
    // setChecked emits no clicked signal, so none of these three lines starts a run. cbx_1 has to
    // be checked before choose, whose run reads it.
    groupings[0]->setChecked(true);
    rb_6->setChecked(true);
    cbx_1->setChecked(true);
    showFigures(income_by_time::figuresOf(store()));
    choose(Grouping::Day);
}

void w_report_income::choose(Grouping grouping)
{
    m_grouping = grouping;
    // The layout is changed before the run, because run fills the store according to m_grouping
    // and the two must agree.
    result()->setDataObject(income_by_time::layoutOf(grouping));
    run();
}

void w_report_income::run()
{
    // A range left unset stands for all stays. It is stored before the read and kept afterwards,
    // so a date changed later does not alter what the export saves.
    m_lastRange.reset();
    if (cbx_1->isChecked())
        m_lastRange = income_by_time::daysBetween(pickerDate(firstDate), pickerDate(lastDate));
    Transaction &t = db::sqlca();
    if (!income_by_time::fillGroups(t, m_lastRange, m_grouping, store())) {
        // A failed read is not shown as a report of nothing.
        showFigures({});
        failedRead(t);
        return;
    }
    // Derived from the lines just filled, without a second query, so the figures agree with the
    // report shown.
    showFigures(income_by_time::figuresOf(store()));
}

void w_report_income::showFigures(const income_by_time::Figures &texts)
{
    for (int i = 0; i < 9; ++i)
        figures[i]->setText(texts[i]);
}

void w_report_income::exportStays()
{
    // The file first: the stays are read only for a file to write.
    const std::optional<QString> path = dw::spreadsheetNameChosen(this);
    if (!path)
        return;
    Transaction &t = db::sqlca();
    // A store of its own, so the export leaves the grouped report on screen untouched. If the read
    // fails, the method returns before anything is saved.
    dw::DataStore stays(income_by_time::d_income_stays());
    if (!income_by_time::fillStays(t, m_lastRange, stays)) {
        failedRead(t);
        return;
    }
    saveSpreadsheet(stays, *path);
}

void w_report_income::resizeEvent(QResizeEvent *event)
{
    // The frame lays out first; layOut then has the last word on the places it sets.
    reports::ReportWindow::resizeEvent(event);
    layOut();
}

// The report fills the window below the strip; the figures stand in a column at its right.
void w_report_income::layOut()
{
    // A resize can arrive before the constructor has made the controls. figures[8] is made last,
    // so once it is set all the others used below exist.
    if (!figures[8])
        return;
    const int width = units::toUnitsX(this->width());
    const int height = units::toUnitsY(this->height());
    // With a width of 3800 units the column starts at 2900 and the report is 2860 wide. Below 2100
    // units the column stays at 1200, so the report keeps 1160 and the figures may run past the
    // right edge.
    const int left = std::max(1200, width - kFiguresWidth);
    gb_3->setGeometry(units::rect(10, 0, width - 30, 340));
    result()->setGeometry(units::rect(10, kTop, left - 40, std::max(400, height - kTop - 20)));
    for (int i = 0; i < 9; ++i) {
        // The nine lines are 140 units apart: the first stands at 380, the last at 1500.
        const int y = kTop + 20 + i * kFigureStep;
        m_labels[i]->setGeometry(units::rect(left, y + 8, 380, 80));
        figures[i]->setGeometry(units::rect(left + 400, y, 460, 96));
    }
}
