/*
 * Shows a journal table of amounts as a report in the shared frame. The list layout, the window
 * title and the query in run() all come from the one description kJournal, so they cannot drift
 * apart when a column changes.
 */
#include "reports/flow/w_search_tzcx.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/flow/flow_report_frame.h"
#include "reports/flow/journal_report.h"
#include "reports/flow/names.h"

namespace {

using dw::Type;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
// For the three amounts yjje, sjje and tzje, so that their digits line up.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The span selects by rq, named as the fourth text. The column is a date with time but displays
// the day alone, so two rows of one day look alike there.
const journal_report::Journal kJournal{
    "d_krtz", "逃帐客人报表", "jd_krtz", "rq",
    {{"krbh", "客人编号", Type::String, 343, "[general]", kLeft},
     {"xm", "姓名", Type::String, 489, "[general]", kLeft},
     {"fjh", "房间", Type::String, 498, "[general]", kLeft},
     {"yjje", "应收金额", Type::Decimal, 343, "[general]", kRight},
     {"sjje", "实收金额", Type::Decimal, 306, "[general]", kRight},
     {"tzje", "逃帐金额", Type::Decimal, 306, "[general]", kRight},
     {"rq", "日期", Type::DateTime, 320, "yy-mm-dd", kLeft},
     {"czr", "操作人员", Type::String, 256, "[general]", kLeft}}};

// Built from kJournal on the first call; later calls return the same object.
const dw::Definition &d_krtz()
{
    static const dw::Definition d = journal_report::layout(kJournal);
    return d;
}

} // namespace

w_search_tzcx::w_search_tzcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_tzcx),
                            flow_reports::frameOptions({QString::fromUtf8(kJournal.title), {3227, 2032}, false, 3150}),
                            d_krtz(), parent)
{
    flow_reports::nameSpan(*this);
}

void w_search_tzcx::run()
{
    Transaction &t = result()->transObject();
    if (!journal_report::build(t, kJournal, span(), reports::currentHeading(), store()))
        failedRead(t);
}
