/*
 * Shows a journal table as a report in the shared frame, with every column centred. kJournal
 * describes the table once; the list layout, the window title and the query in run() are all taken
 * from it, so a column is added or changed there alone.
 */
#include "reports/flow/w_search_qxcx.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/flow/flow_report_frame.h"
#include "reports/flow/journal_report.h"
#include "reports/flow/names.h"

namespace {

using dw::Type;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// The fourth text, qxsj, names the time column that the span selects by; rzsj is only displayed.
// Each column gives its database name, heading, type, width, format and alignment.
const journal_report::Journal kJournal{
    "d_qxcx", "取消入住客人报表", "取消入住表", "qxsj",
    {{"krbh", "客人编号", Type::String, 352, "[general]", kCentre},
     {"krlb", "客人类别", Type::String, 229, "[general]", kCentre},
     {"xm", "姓名", Type::String, 594, "[general]", kCentre},
     {"fjh", "房间号", Type::String, 219, "[general]", kCentre},
     {"gg", "规格", Type::String, 242, "[general]", kCentre},
     {"rzsj", "入住时间", Type::DateTime, 416, "yy-mm-dd hh:mm", kCentre},
     {"qxsj", "取消时间", Type::DateTime, 361, "yy-mm-dd hh:mm", kCentre},
     {"reason", "取消原因", Type::String, 462, "[general]", kCentre},
     {"czy", "操作员", Type::String, 238, "[general]", kCentre}}};

// Laid out once, on the first call, and shared by later windows.
const dw::Definition &d_qxcx()
{
    static const dw::Definition d = journal_report::layout(kJournal);
    return d;
}

} // namespace

w_search_qxcx::w_search_qxcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_qxcx),
                            flow_reports::frameOptions({QString::fromUtf8(kJournal.title), {3319, 1952}, false, 3246}),
                            d_qxcx(), parent)
{
    flow_reports::nameSpan(*this);
}

void w_search_qxcx::run()
{
    Transaction &t = result()->transObject();
    if (!journal_report::build(t, kJournal, span(), reports::currentHeading(), store()))
        failedRead(t);
}
