/*
 * Defines two cash journals and reads either of them. Each definition carries its own SELECT with
 * two bound times, its columns and its summary line. build does not know which journal it fills:
 * it hands the span's binds to whatever definition the store holds. The totals are worked out from
 * the store's rows, not by the database.
 */
#include "reports/flow/ledger_data.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

namespace ledger {

namespace {

using namespace layout_parts;
using dw::Type;

const QString kIncome = QStringLiteral("收入");

// A fixed text on the summary line, placed under a column. The lambda holds its own copy of the
// text, since it runs after this call has returned.
dw::Computed label(const char *name, const char *text, const char *column)
{
    const QString shownText = QString::fromUtf8(text);
    return summaryUnder(name, [shownText](const dw::Scope &) -> QVariant { return shownText; },
                        QString::fromLatin1(column), {}, Qt::AlignLeft | Qt::AlignVCenter);
}

// The sum of je, each row's amount taken with the weight of its kind (income: lb "收入").
dw::Expression weighted(int income, int other)
{
    // Only the sign of a weight counts: above zero adds, below zero subtracts, zero leaves out.
    // With rows 收入 100, 支出 30 and 支出 -5, weighted(1, 0) gives 100, weighted(0, 1) gives 25 and
    // weighted(1, -1) gives 75.
    return [income, other](const dw::Scope &scope) -> QVariant {
        Money total;
        for (int row = scope.firstRow; row <= scope.lastRow; ++row) {
            // A null amount is passed over before it is read as money.
            if (scope.store->item(row, QStringLiteral("je")).isNull())
                continue;
            const Money amount = scope.store->itemMoney(row, QStringLiteral("je"));
            // The match is exact, so a null kind or one written differently counts as other.
            const int weight = scope.store->item(row, QStringLiteral("lb")).toString() == kIncome ? income : other;
            if (weight > 0)
                total += amount;
            else if (weight < 0)
                total -= amount;
        }
        return QVariant::fromValue(total);
    };
}

dw::Definition writeOffs()
{
    dw::Definition d(QStringLiteral("d_czbcx"));
    d.select(QStringLiteral("SELECT cznr, je, czr, u_id, czsj, zdh FROM 冲帐费用表 WHERE czsj BETWEEN :a_tt AND :a_tt2"),
             {QStringLiteral("a_tt"), QStringLiteral("a_tt2")})
        .font(arial(10))
        .column(shown("zdh", "总台终端", Type::String, 90))
        .column(shown("cznr", "冲帐内容", Type::String, 220))
        .column(shown("je", "金额", Type::Decimal, 90).display(QStringLiteral("[General]")))
        .column(shown("czr", "操作人", Type::String, 90).display(QStringLiteral("[general]")))
        .column(shown("czsj", "冲帐时间", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(hidden("u_id", Type::Long))
        .computed(totalLabel(QStringLiteral("cznr")))
        .computed(sumUnder("compute_1", QStringLiteral("je"), QStringLiteral("[GENERAL]")));
    return d;
}

dw::Definition book()
{
    dw::Definition d(QStringLiteral("d_szb"));
    // lb and je must keep these names: weighted looks them up in the store by name.
    d.select(QStringLiteral("SELECT u_id, lb, xm, je, rq, jsr, spr, bz FROM u_szb WHERE rq BETWEEN :a_rq1 AND :a_rq2"),
             {QStringLiteral("a_rq1"), QStringLiteral("a_rq2")})
        .font(arial(9))
        .column(hidden("u_id", Type::Long))
        .column(shown("lb", "类别", Type::String, 110).display(QStringLiteral("[general]")))
        .column(shown("xm", "项目", Type::String, 160))
        .column(shown("je", "金额", Type::Decimal, 110).display(QStringLiteral("[general]")))
        .column(shown("rq", "日期", Type::DateTime, 140).display(QStringLiteral("[shortdate] [time]")))
        .column(shown("jsr", "经手人", Type::String, 110))
        .column(shown("spr", "审定人", Type::String, 110))
        .column(shown("bz", "备注", Type::String, 240))
        .computed(label("t_2", "收入合计：", "lb"))
        .computed(summaryUnder("compute_2", weighted(1, 0), QStringLiteral("xm"), QStringLiteral("[general]")))
        .computed(label("t_1", "支出合计：", "je"))
        .computed(summaryUnder("compute_1", weighted(0, 1), QStringLiteral("rq"), QStringLiteral("[general]")))
        .computed(label("t_3", "利润合计：", "jsr"))
        .computed(summaryUnder("compute_3", weighted(1, -1), QStringLiteral("spr"), QStringLiteral("[general]")));
    return d;
}

} // namespace

const dw::Definition &d_czbcx()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const dw::Definition d = writeOffs();
    return d;
}

const dw::Definition &d_szb()
{
    static const dw::Definition d = book();
    return d;
}

bool build(Transaction &t, const reports::Span &span, dw::DataStore &store)
{
    // A failed read leaves the list empty.
    store.reset();
    // Zero rows is a success; only a negative result is a failure.
    if (store.retrieve(t, span.binds()) < 0) {
        store.reset();
        return false;
    }
    return true;
}

} // namespace ledger
