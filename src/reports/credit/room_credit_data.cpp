/*
 * Adds up the settled stays in memory: credit_stays::read delivers them, and build() folds them
 * into one store row per unit with the help of a hash from unit name to row number. kAmounts ties
 * each amount column to the stay's figure behind it and drives both the posting loop and the row
 * totals. The column names must agree between that table, d_gzhzb() and build().
 */
#include "reports/credit/room_credit_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "reports/credit/credit_stays.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

namespace room_credit {

namespace {

using namespace layout_parts;

// The amount columns in posting order, each with what a stay adds to it.
struct Amount {
    const char *column;
    Money (*of)(const credit_stays::Stay &);
};

// A further charge kind needs an entry here plus a shown column and a sum in d_gzhzb(); hj then
// takes it in by itself, since build() totals a row over this table.
const Amount kAmounts[] = {
    {"zff", [](const credit_stays::Stay &s) { return s.due; }},
    {"dhf", [](const credit_stays::Stay &s) { return s.charges.phone; }},
    {"cyf", [](const credit_stays::Stay &s) { return s.charges.dining; }},
    {"zf", [](const credit_stays::Stay &s) { return s.charges.sundry; }},
    {"swf", [](const credit_stays::Stay &s) { return s.charges.business; }},
    {"hcf", [](const credit_stays::Stay &s) { return s.charges.meeting; }},
    {"csf", [](const credit_stays::Stay &s) { return s.charges.supermarket; }},
};

} // namespace

const dw::Definition &d_gzhzb()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("d_gzhzb"))
            .column(shown("lb", "挂帐单位", dw::Type::String, 140))
            .column(shown("zff", "房间费", dw::Type::Decimal, 80))
            .column(shown("dhf", "电话费", dw::Type::Decimal, 80))
            .column(shown("cyf", "餐饮费", dw::Type::Decimal, 80))
            .column(shown("zf", "杂费", dw::Type::Decimal, 80))
            .column(shown("swf", "商务费", dw::Type::Decimal, 80))
            .column(shown("hcf", "会场费", dw::Type::Decimal, 80))
            .column(shown("csf", "超市费", dw::Type::Decimal, 80))
            .column(shown("hj", "合计", dw::Type::Decimal, 90))
            .text(headerText("t_2", QString::fromUtf8(kReportName), arial(12, true)))
            .text(headerText("t_3", QStringLiteral("报表时间：")))
            .text(headerText("t_4", QStringLiteral("打印时间：")))
            .computed(sumUnder("compute_2", QStringLiteral("zff")))
            .computed(sumUnder("compute_4", QStringLiteral("dhf")))
            .computed(sumUnder("compute_3", QStringLiteral("cyf")))
            .computed(sumUnder("compute_5", QStringLiteral("zf")))
            .computed(sumUnder("compute_6", QStringLiteral("swf")))
            .computed(sumUnder("compute_8", QStringLiteral("hcf")))
            .computed(sumUnder("compute_1", QStringLiteral("csf")))
            .computed(sumUnder("compute_9", QStringLiteral("hj")));
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    // Set ahead of the read, so that a failed one still leaves the header filled. The names go in
    // the order title, print time, period, which is why t_4 stands before t_3.
    reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading,
                       QString::fromUtf8(kReportName), span);
    QList<credit_stays::Stay> stays;
    if (!credit_stays::read(t, span, stays))
        return false;
    QHash<QString, int> rowOf;
    for (const credit_stays::Stay &stay : std::as_const(stays)) {
        // QHash::value gives 0 for a unit not met yet, and 0 can't be a real row because store
        // rows count from 1.
        int row = rowOf.value(stay.unit);
        if (row == 0) {
            row = store.insertRow();
            rowOf.insert(stay.unit, row);
            store.setItem(row, QStringLiteral("lb"), stay.unit);
        }
        for (const Amount &a : kAmounts) {
            const QString column = QString::fromLatin1(a.column);
            store.setItem(row, column, QVariant::fromValue(store.itemMoney(row, column) + a.of(stay)));
        }
    }
    // A second pass, since a row is complete only after the last stay is posted. Two stays of one
    // unit with room charges of 100 and 50 and one phone charge of 5 give zff 150, dhf 5 and hj
    // 155.
    for (int row = 1; row <= store.rowCount(); ++row) {
        Money total;
        for (const Amount &a : kAmounts)
            total += store.itemMoney(row, QString::fromLatin1(a.column));
        store.setItem(row, QStringLiteral("hj"), QVariant::fromValue(total));
    }
    return true;
}

} // namespace room_credit
