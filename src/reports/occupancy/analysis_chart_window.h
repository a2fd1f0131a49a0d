#pragma once

#include "reports/occupancy/period_walk.h"
#include "uikit/report_window.h"

class QCheckBox;
class QRadioButton;

// The frame of the two analysis charts on the report frame: the span framed by gb_3 with the
// window's caption, the breakdown rb_1 "按日" (on at every opening), rb_2 "按周", rb_3 "按月" and
// the split cbx_1 "按房间规格分类" (off) under it, the four buttons in two rows, the chart dw_1 and
// the note line. The export saves the hidden table copy dw_2 (never shown, never bound to a
// transaction), emptied and refilled from the chart's rows at each export, before the file
// dialog, so a cancelled export has refilled it too and rows never pile up in it.
class AnalysisChartWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    struct Design {
        QString title;
        QString spanCaption;
        bool noteEnabled = true;  // false: the note line is shown greyed
    };

    AnalysisChartWindow(const QString &windowName, const Design &design, const dw::Definition &chart,
                        const dw::Definition &exportCopy, QWidget *parent = nullptr);

    period_walk::Breakdown breakdown() const;
    bool split() const;

    dw::DataWindow *exportCopy() const { return dw_2; }

    QRadioButton *rb_1 = nullptr;
    QRadioButton *rb_2 = nullptr;
    QRadioButton *rb_3 = nullptr;
    QCheckBox *cbx_1 = nullptr;

protected:
    dw::DataWindow *exported() const override;

private:
    dw::DataWindow *dw_2 = nullptr;
};
