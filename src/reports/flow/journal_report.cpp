/*
 * Turns a Journal declaration into a report definition and fills a store through it. layout builds
 * the SELECT and the columns from the same field list, so the two stay in step; build passes the
 * span's start and end in the order in which layout names its two arguments.
 */
#include "reports/flow/journal_report.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/flow/flow_report_frame.h"
#include "uikit/report_layout_parts.h"

#include <QStringList>

namespace journal_report {

dw::Definition layout(const Journal &journal)
{
    using namespace layout_parts;
    // Fields a and b of table T with span column c give SELECT a, b FROM T WHERE c BETWEEN :t_rq1
    // AND :t_rq2; a row with a null time matches no span.
    QStringList columns;
    for (const Field &f : journal.fields)
        columns << QString::fromUtf8(f.name);
    // Names are the declaration's own; the span is bound.
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN :t_rq1 AND :t_rq2")
                               .arg(columns.join(QStringLiteral(", ")), QString::fromUtf8(journal.table),
                                    QString::fromUtf8(journal.spanColumn));
    dw::Definition d(QString::fromUtf8(journal.dataWindow));
    d.select(select, {QStringLiteral("t_rq1"), QStringLiteral("t_rq2")});
    for (const Field &f : journal.fields) {
        // A field without a heading is still in the SELECT, so it needs its column too.
        if (!f.heading) {
            d.column(hidden(f.name, f.type));
            continue;
        }
        d.column(shown(f.name, f.heading, f.type, units::toPixelsX(f.widthUnits))
                     .display(QString::fromUtf8(f.format))
                     .align(f.alignment));
    }
    const QString title = QString::fromUtf8(journal.title);
    d.text(headerText("t_1", title, arial(12, true), Qt::AlignCenter))
        .text(headerText("t_2", QStringLiteral("报表时间：")))
        .text(headerText("t_3", QStringLiteral("打印时间：")));
    return d;
}

bool build(Transaction &t, const Journal &journal, const reports::Span &span, const reports::Heading &heading,
           dw::DataStore &store)
{
    store.reset();
    reports::setHeader(store, flow_reports::kHeader, heading, QString::fromUtf8(journal.title), span);
    // Only a negative result is a failure; a span without rows returns true.
    if (store.retrieve(t, {span.start, span.end}) < 0) {
        store.reset();
        return false;
    }
    return true;
}

} // namespace journal_report
