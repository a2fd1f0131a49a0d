/*
 * Shows a journal table as a report whose layout and query both come from one description,
 * kJournal. The constructor builds the window from the shared frame and widens the list where its
 * price and time need more room. run() has journal_report::build fill the store, then writes its
 * own span line over the header.
 */
#include "reports/flow/w_search_hfcx.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/flow/flow_report_frame.h"
#include "reports/flow/journal_report.h"
#include "reports/flow/names.h"
#include "uikit/text_room.h"

namespace {

using dw::Type;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
// Used by the price new_fj alone, so that the amounts line up at their right edge.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// old_fj is selected but never shown.
const journal_report::Journal kJournal{
    "d_hfcx", "换房客人报表", "客人换房表", "sj",
    {{"krbh", "客人编号", Type::String, 302, "[general]", kLeft},
     {"krlb", "客人类别", Type::String, 229, "[general]", kLeft},
     {"xm", "姓名", Type::String, 526, "[general]", kLeft},
     {"old_fjh", "原房间", Type::String, 229, "[general]", kLeft},
     {"new_fjh", "新房间", Type::String, 229, "[general]", kLeft},
     {"old_gg", "原规格", Type::String, 325, "[general]", kLeft},
     {"new_gg", "新规格", Type::String, 315, "[general]", kLeft},
     {"old_fj", nullptr, Type::Decimal},
     {"new_fj", "新房价", Type::Decimal, 224, "[general]", kRight},
     {"sj", "换房日期", Type::DateTime, 361, "yy-mm-dd hh:mm", kLeft},
     {"czy", "换房操作员", Type::String, 283, "[general]", kLeft}}};

// The layout is derived from kJournal on the first call and kept for the program's life, so the
// returned reference stays valid for later windows.
const dw::Definition &d_hfcx()
{
    static const dw::Definition d = journal_report::layout(kJournal);
    return d;
}

// The frame's places, gb_1 180 high.
reports::Options windowOptions()
{
    reports::Options o = flow_reports::frameOptions({QString::fromUtf8(kJournal.title), {3227, 2032}, false, 3150});
    o.layout.spanBox.setHeight(180);
    return o;
}

// Drops the time of day: a bound of 2026-03-01 08:30 gives 2026-03-01.
QString day(const QDateTime &bound)
{
    return bound.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The widest price and time the list shows.
const QList<reports::WidestValue> &widestValues()
{
    // The price is -99999.99, so the minus sign is measured too. The time shows as 26-12-28 23:58
    // in the column's format, with two digits in each part.
    static const QList<reports::WidestValue> widest{
        {QStringLiteral("new_fj"), QVariant::fromValue(Money::fromCents(-9999999))},
        {QStringLiteral("sj"), QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58))}};
    return widest;
}

} // namespace

// The widening waits until the base is constructed, because roomForValues measures the finished
// list. A result of zero or less leaves the width from windowOptions() as it is.
w_search_hfcx::w_search_hfcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_hfcx), windowOptions(), d_hfcx(), parent)
{
    flow_reports::nameSpan(*this);
    // The list, and so the window, wider by what its price and time need.
    if (const int wider = reports::roomForValues(*result(), widestValues()); wider > 0)
        text_room::grow(this, {{result(), result()->width() + wider}});
}

// The span line shows the pickers' two days without times (the pickers always hold a day).
void w_search_hfcx::run()
{
    Transaction &t = result()->transObject();
    const reports::Span days = span();
    // The outcome is kept and tested last, so that t_2 is also set after a failed read. Setting it
    // after the build makes this text the one that stays, whatever the build wrote there.
    const bool read = journal_report::build(t, kJournal, days, reports::currentHeading(), store());
    store().setText(QStringLiteral("t_2"), QStringLiteral("报表时间:从%1到%2").arg(day(days.start), day(days.end)));
    if (!read)
        failedRead(t);
}
