/*
 * Lists the deposit and bank-card journals through one layout and one build(). d_yjstcx() and
 * d_yhkcx() each fill a Texts with what differs, and layout() turns it into a definition with a
 * sum under je. build() sets the heading, then lets the store run its own select.
 */
#include "reports/flow/cash_journal_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/flow/flow_report_frame.h"
#include "uikit/report_layout_parts.h"

namespace cash_journal {

namespace {

using namespace layout_parts;
using dw::Type;

// What the two journals' layouts differ in.
struct Texts {
    const char *name;
    const char *reportName;
    // Has to return the columns layout() declares, with kindColumn last, and to use the arguments
    // :day1 and :day2.
    const char *select;
    Type uid;
    const char *amount;
    const char *date;
    const char *dateFormat;
    const char *clerk;
    // The column's name in the select; kind is the heading shown over it.
    const char *kindColumn;
    const char *kind;
};

// The definition takes copies of the texts as strings, so x is needed only during the call.
dw::Definition layout(const Texts &x)
{
    dw::Definition d(QString::fromLatin1(x.name));
    // Read as Latin-1, so the select must stay plain ASCII; the report name is UTF-8 and is
    // converted as such.
    d.select(QString::fromLatin1(x.select), {QStringLiteral("day1"), QStringLiteral("day2")})
        .column(hidden("u_id", x.uid))
        .column(shown("krbh", "客人编号", Type::String, 110).display(QStringLiteral("[general]")))
        .column(shown("xm", "姓名"))
        .column(shown("fjh", "房间号", Type::String, 60))
        .column(shown("je", x.amount, Type::Decimal).display(QStringLiteral("[general]")))
        .column(shown("rq", x.date, Type::DateTime, 120).display(QString::fromLatin1(x.dateFormat)))
        .column(shown("czr", x.clerk))
        .column(shown(x.kindColumn, x.kind))
        .text(headerText("t_1", QString::fromUtf8(x.reportName), QFont(QStringLiteral("Arial"), 12, QFont::Bold)))
        .text(headerText("t_2", QStringLiteral("报表时间：")))
        .text(headerText("t_3", QStringLiteral("打印时间：")))
        .computed(summaryUnder("t_5", [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); },
                               QStringLiteral("fjh")))
        .computed(sumUnder("compute_1", QStringLiteral("je"), QStringLiteral("[general]")));
    return d;
}

} // namespace

const dw::Definition &d_yjstcx()
{
    // kDeposits holds the address of this function, yet reading its reportName here is no cycle:
    // it is a compile-time constant and the function is not called through it.
    static const dw::Definition d = layout(
        {.name = "d_yjstcx",
         .reportName = kDeposits.reportName,
         .select = "SELECT u_id, krbh, xm, fjh, je, rq, czr, sm FROM jd_yjb WHERE rq BETWEEN :day1 AND :day2",
         .uid = Type::Long,
         .amount = "金额",
         .date = "日期",
         .dateFormat = "yy-mm-dd hh:mm",
         .clerk = "收银员",
         .kindColumn = "sm",
         .kind = "说明"});
    return d;
}

const dw::Definition &d_yhkcx()
{
    // Apart from the texts, u_id is a decimal here and a long in the deposits, and the last column
    // is flag instead of sm.
    static const dw::Definition d = layout(
        {.name = "d_yhkcx",
         .reportName = kCards.reportName,
         .select = "SELECT u_id, krbh, xm, fjh, je, rq, czr, flag FROM jd_yhjz WHERE rq BETWEEN :day1 AND :day2",
         .uid = Type::Decimal,
         .amount = "付款金额",
         .date = "付款日期",
         .dateFormat = "[shortdate] [time]",
         .clerk = "操作员",
         .kindColumn = "flag",
         .kind = "操作类别"});
    return d;
}

// The journal gives only its name here. The rows come from the select of the store's own
// definition, so the store must have been set up with journal.layout() of the same journal.
bool build(Transaction &t, const Journal &journal, const reports::Span &span, const reports::Heading &heading,
           dw::DataStore &store)
{
    // Set before the read, so that the heading is there even when the read fails.
    reports::setHeader(store, flow_reports::kHeader, heading, QString::fromUtf8(journal.reportName), span);
    // The rows read replace the last ones one by one, in their room; a failed read leaves none.
    if (store.retrieve(t, span.binds()) < 0) {
        store.reset();
        return false;
    }
    return true;
}

} // namespace cash_journal
