#include "reports/occupancy/analysis_chart_window.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Both charts tell how to choose a span for monthly figures.
const QString kNote = QStringLiteral(
    "注:按月统计日期段要设为从第一个月的第一天,到最后一个月的最后一天,如统计2008年5到6月的设为从2008年5月1日00:00:00到2008年6月30日23:59:59");

// The choices stand in a second line inside gb_3, under the span; the chart starts below.
constexpr int kChoiceTop = 184;
constexpr int kChoiceHeight = 72;
constexpr int kBoxHeight = kChoiceTop + kChoiceHeight + 24;
constexpr int kChartTop = kBoxHeight + 16;
constexpr int kMargin = 14;
constexpr int kNoteHeight = 136;

reports::Options frameOptions(const AnalysisChartWindow::Design &design)
{
    reports::Options o;
    o.title = design.title;
    o.placement = reports::Placement::TopLevel;
    o.spanCaption = design.spanCaption;
    o.buttonRows = 2;
    o.resultName = QStringLiteral("dw_1");
    o.note = kNote;
    return o;
}

template <class Button>
Button *choice(QWidget *parent, const char *name, const QString &text, int x, int width)
{
    auto *button = ui::make<Button>(parent, name, units::rect(x, kChoiceTop, width, kChoiceHeight));
    button->setText(text);
    return button;
}

} // namespace

AnalysisChartWindow::AnalysisChartWindow(const QString &windowName, const Design &design, const dw::Definition &chart,
                                         const dw::Definition &exportCopy, QWidget *parent)
    : reports::ReportWindow(windowName, frameOptions(design), chart, parent)
{
    QRect box = gb_3->geometry();
    box.setHeight(units::toPixelsY(kBoxHeight));
    gb_3->setGeometry(box);
    rb_1 = choice<QRadioButton>(this, "rb_1", QStringLiteral("按日"), 55, 260);
    rb_2 = choice<QRadioButton>(this, "rb_2", QStringLiteral("按周"), 340, 260);
    rb_3 = choice<QRadioButton>(this, "rb_3", QStringLiteral("按月"), 625, 260);
    cbx_1 = choice<QCheckBox>(this, "cbx_1", QStringLiteral("按房间规格分类"), 910, 640);
    auto *breakdowns = new QButtonGroup(this);
    for (QRadioButton *button : {rb_1, rb_2, rb_3})
        breakdowns->addButton(button);
    rb_1->setChecked(true);

    // The chart starts under the taller strip and ends above the note, which takes two lines.
    const int noteTop = height() - units::toPixelsY(kMargin + kNoteHeight);
    st_1->setWordWrap(true);
    st_1->setGeometry(result()->x(), noteTop, result()->width(), units::toPixelsY(kNoteHeight));
    st_1->setEnabled(design.noteEnabled);
    const int top = units::toPixelsY(kChartTop);
    result()->setGeometry(result()->x(), top, result()->width(), noteTop - units::toPixelsY(12) - top);

    dw_2 = ui::make<dw::DataWindow>(this, "dw_2", units::rect(0, 0, 10, 10));
    dw_2->setDataObject(exportCopy);
    dw_2->setFocusPolicy(Qt::NoFocus);
    dw_2->hide();

    // The choices follow the span in the tab chain, before the run button.
    setTabOrder(em_2, rb_1);
    setTabOrder(rb_1, rb_2);
    setTabOrder(rb_2, rb_3);
    setTabOrder(rb_3, cbx_1);
    setTabOrder(cbx_1, runButton);
}

period_walk::Breakdown AnalysisChartWindow::breakdown() const
{
    if (rb_2->isChecked())
        return period_walk::Breakdown::Week;
    if (rb_3->isChecked())
        return period_walk::Breakdown::Month;
    return period_walk::Breakdown::Day;
}

bool AnalysisChartWindow::split() const
{
    return cbx_1->isChecked();
}

dw::DataWindow *AnalysisChartWindow::exported() const
{
    // Refilled each time the export takes it, column by column as the chart holds its rows.
    dw::DataStore &copy = dw_2->store();
    copy.reset();
    result()->store().rowsCopy(1, -1, copy);
    return dw_2;
}
