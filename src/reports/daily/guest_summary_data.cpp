#include "reports/daily/guest_summary_data.h"

#include "hotel/room_charge_report.h"
#include "hotel/room_charge_settings.h"
#include "platform/clock.h"
#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/report_span.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

namespace guest_summary {

namespace {

using namespace layout_parts;

// The chosen accounts: the conditions are fixed texts, what was chosen goes in as bound values,
// by name for the list's own select (its arguments first, last and name), in order for the
// statements that read the accounts' other rows.
struct Accounts {
    QString where;       // "?" for each value of `binds`
    QString namedWhere;  // the same conditions on the list's arguments
    QVariantList binds;
    QVariantList arguments;  // first, last, name
};

const QString kAccounts = QStringLiteral("SELECT 客人编号, 姓名, 性别, 登记时间, 离开时间, 离开 FROM 客人信息表 g");

Accounts accountsOf(const Choice &choice)
{
    Accounts a{QStringLiteral(" WHERE g.离开 <> 3"), QStringLiteral(" WHERE g.离开 <> 3"), {}, {QVariant(), QVariant(), QVariant()}};
    if (choice.registered) {
        auto [first, last] = *choice.registered;
        if (first > last)
            std::swap(first, last);
        a.where += QStringLiteral(" AND g.登记时间 BETWEEN ? AND ?");
        a.namedWhere += QStringLiteral(" AND g.登记时间 BETWEEN :first AND :last");
        a.binds += reports::Span::ofDays(first, last).binds();
        a.arguments[0] = a.binds.at(0);
        a.arguments[1] = a.binds.at(1);
    }
    if (choice.name) {
        // The backslash escapes on every server, so %, _ and a typed backslash stand for themselves.
        const QString pattern = text::containsPattern(text::trimSpaces(*choice.name));
        a.where += QStringLiteral(" AND g.姓名 LIKE ? ESCAPE '\\'");
        a.namedWhere += QStringLiteral(" AND g.姓名 LIKE :name ESCAPE '\\'");
        a.binds << pattern;
        a.arguments[2] = pattern;
    }
    return a;
}

// The rows of `table` (alias r) of the chosen accounts, joined to them.
QString ofChosen(const Accounts &a, const QString &columns, const QString &table, const QString &tail)
{
    return QStringLiteral("SELECT %1 FROM 客人信息表 g JOIN %2 r ON r.客人编号 = g.客人编号%3%4").arg(columns, table, a.where, tail);
}

struct Line {
    Money historyFee;
    std::optional<Money> currentFees = Money();  // none: a current stay without a fee
    Money phone;
    Money dining;
    Money sundry;
    QStringList currentRooms;
    QStringList historyRooms;
};

dw::Definition guestList()
{
    using dw::Type;
    return dw::Definition(QStringLiteral("dw_search_payoff1"))
        .select(kAccounts, {QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("name")})
        .font(arial())
        .column(shown("客人编号", "客人编号", Type::String, 68))
        .column(shown("姓名", "姓名", Type::String, 58))
        .column(shown("性别", "性别", Type::Long, 37)
                    .codeTable({{qint64(1), QStringLiteral("男")}, {qint64(0), QStringLiteral("女")}})
                    .align(Qt::AlignCenter))
        .column(hidden("登记时间", Type::DateTime))
        .column(hidden("离开时间", Type::DateTime))
        .column(shown("离开", "状态", Type::Long, 36)
                    .codeTable({{qint64(1), QStringLiteral("离开")},
                                {qint64(0), QStringLiteral("在住")},
                                {qint64(3), QStringLiteral("登记")}})
                    .align(Qt::AlignCenter));
}

dw::Definition summaryLayout()
{
    using dw::Type;
    dw::Definition d = dw::Definition(QStringLiteral("dw_search_payoff5"))
                           .font(arial())
                           .column(shown("krbh", "客人编号", Type::String, 99))
                           .column(shown("fjmc", "房间名称", Type::String, 124))
                           .column(shown("kff", "客房费", Type::Decimal, 66).display(QStringLiteral("0.00")))
                           .column(shown("dhf", "电话费", Type::Decimal, 56))
                           .column(shown("cyf", "餐饮费", Type::Decimal, 55))
                           .column(shown("cf", "杂费", Type::Decimal, 53))
                           .computed(totalLabel(QStringLiteral("krbh")));
    const QStringList amounts{QStringLiteral("kff"), QStringLiteral("dhf"), QStringLiteral("cyf"), QStringLiteral("cf")};
    for (int i = 0; i < amounts.size(); ++i)
        d.computed(sumUnder(qPrintable(QStringLiteral("compute_%1").arg(i + 1)), amounts[i]));
    d.computed(summaryUnder(
        "compute_5",
        [amounts](const dw::Scope &scope) -> QVariant {
            Money total;
            for (const QString &column : amounts)
                total += Money::fromVariant(scope.store->sum(column, scope.firstRow, scope.lastRow));
            return QVariant::fromValue(total);
        },
        QStringLiteral("fjmc")));
    return d;
}

} // namespace

const dw::Definition &dw_search_payoff1()
{
    static const dw::Definition d = guestList();
    return d;
}

const dw::Definition &dw_search_payoff5()
{
    static const dw::Definition d = summaryLayout();
    return d;
}

bool build(Transaction &t, const Choice &choice, dw::DataStore &guests, dw::DataStore &summary)
{
    const dw::DataStore::Filling filling(summary);
    // A read that fails leaves nothing listed.
    const auto failed = [&] {
        guests.reset();
        return false;
    };
    guests.reset();
    summary.reset();
    summary.setFilter({});
    const Accounts chosen = accountsOf(choice);
    guests.setSqlSelect(kAccounts + chosen.namedWhere + QStringLiteral(" ORDER BY 客人编号"));
    if (guests.retrieve(t, chosen.arguments) < 0)
        return false;
    if (choice.name) {
        // The embedded database's LIKE ignores the case of ASCII letters: the name holds the text as typed.
        const QString typed = text::trimSpaces(*choice.name);
        dw::keep(guests, dw::Predicate([typed](const dw::DataStore &list, int row) {
            return list.itemString(row, QStringLiteral("姓名")).contains(typed);
        }));
    }
    // The history's fees and rooms in one read, taken row by row as read (columns in the
    // select's order), like the sums of the charges.
    QHash<QString, Line> lines;
    const bool historyRead = t.selectEach(
        ofChosen(chosen, QStringLiteral("r.客人编号, r.房间名称, r.应付价格"), QStringLiteral("客房客人入住历史表"),
                 QStringLiteral(" ORDER BY r.历史编号")),
        chosen.binds, [&](const QStringList &, QVector<QVariant> &values) {
            Line &line = lines[values.at(0).toString()];
            line.historyFee += Money::fromVariant(values.at(2));
            line.historyRooms << values.at(1).toString();
        });
    if (!historyRead)
        return failed();

    const bool extrasRead = t.selectEach(
        ofChosen(chosen, QStringLiteral("r.客人编号, SUM(r.电话费), SUM(r.餐饮费), SUM(r.杂费)"), QStringLiteral("附加费用表"),
                 QStringLiteral(" GROUP BY r.客人编号")),
        chosen.binds, [&](const QStringList &, QVector<QVariant> &values) {
            Line &line = lines[values.at(0).toString()];
            line.phone = Money::fromVariant(values.at(1));
            line.dining = Money::fromVariant(values.at(2));
            line.sundry = Money::fromVariant(values.at(3));
        });
    if (!extrasRead)
        return failed();

    // The open stays' fees on the settings and the server time read once; the columns by position
    // (the fee's four from 预住天数 on).
    const room_charge::Settings settings = room_charge::readSettings();
    const QDateTime now = f_getdate();
    const bool currentRead = t.selectEach(
        ofChosen(chosen, QStringLiteral("r.客人编号, r.房间名称, r.预住天数, r.预定价格, r.入住时间, r.记价方式"),
                 QStringLiteral("客房客人入住表"), QStringLiteral(" ORDER BY r.序号")),
        chosen.binds, [&](const QStringList &, QVector<QVariant> &values) {
            Line &line = lines[values.at(0).toString()];
            line.currentRooms << (values.at(1).isNull() ? QString() : values.at(1).toString());
            const std::optional<Money> fee = room_charge::accruedRoomFee(values, 2, settings, now);
            if (line.currentFees && fee)
                *line.currentFees += *fee;
            else
                line.currentFees.reset();
        });
    if (!currentRead)
        return failed();

    // Each summary row whole, in the layout's column order.
    const int guestColumn = guests.columnNumber(QStringLiteral("客人编号"));
    for (int listed = 1; listed <= guests.rowCount(); ++listed) {
        const QString guest = guests.item(listed, guestColumn).toString();
        const Line line = lines.value(guest);
        summary.appendRow({guest, (line.currentRooms + line.historyRooms).join(QLatin1Char(';')),
                           line.currentFees ? QVariant::fromValue(line.historyFee + *line.currentFees) : QVariant(),
                           QVariant::fromValue(line.phone), QVariant::fromValue(line.dining), QVariant::fromValue(line.sundry)});
    }
    return true;
}

} // namespace guest_summary
