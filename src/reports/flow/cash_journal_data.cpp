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
    const char *table;
    Type uid;
    const char *amount;
    const char *date;
    const char *dateFormat;
    const char *clerk;
    const char *kindColumn;
    const char *kind;
};

dw::Definition layout(const Texts &x)
{
    dw::Definition d(QString::fromLatin1(x.name));
    const QString kind = QString::fromLatin1(x.kindColumn);
    d.select(QStringLiteral("SELECT u_id, krbh, xm, fjh, je, rq, czr, %1 FROM %2 WHERE rq BETWEEN :day1 AND :day2")
                 .arg(kind, QString::fromLatin1(x.table)),
             {QStringLiteral("day1"), QStringLiteral("day2")})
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
    static const dw::Definition d = layout({"d_yjstcx", kDeposits.reportName, "jd_yjb", Type::Long, "金额", "日期",
                                            "yy-mm-dd hh:mm", "收银员", "sm", "说明"});
    return d;
}

const dw::Definition &d_yhkcx()
{
    static const dw::Definition d = layout({"d_yhkcx", kCards.reportName, "jd_yhjz", Type::Decimal, "付款金额",
                                            "付款日期", "[shortdate] [time]", "操作员", "flag", "操作类别"});
    return d;
}

bool build(Transaction &t, const Journal &journal, const reports::Span &span, const reports::Heading &heading,
           dw::DataStore &store)
{
    store.reset();
    reports::setHeader(store, flow_reports::kHeader, heading, QString::fromUtf8(journal.reportName), span);
    if (store.retrieve(t, span.binds()) < 0) {
        store.reset();
        return false;
    }
    return true;
}

} // namespace cash_journal
