#include "reports/daily/guest_summary_data.h"

#include "hotel/room_charge_report.h"
#include "hotel/room_charge_settings.h"
#include "platform/clock.h"
#include "platform/dw_definition.h"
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

// The chosen accounts: the conditions are fixed texts, what was chosen goes in as bound values.
struct Accounts {
    QString where;
    QVariantList binds;
};

Accounts accountsOf(const Choice &choice)
{
    Accounts a{QStringLiteral(" WHERE 离开 <> 3"), {}};
    if (choice.registered) {
        auto [first, last] = *choice.registered;
        if (first > last)
            std::swap(first, last);
        a.where += QStringLiteral(" AND 登记时间 BETWEEN ? AND ?");
        a.binds += reports::Span::ofDays(first, last).binds();
    }
    if (choice.name) {
        // The backslash escapes on every server, so %, _ and a typed backslash stand for themselves.
        a.where += QStringLiteral(" AND 姓名 LIKE ? ESCAPE '\\'");
        a.binds << text::containsPattern(text::trimSpaces(*choice.name));
    }
    return a;
}

// What the guests' other rows are read for: the guest numbers of the chosen accounts.
QString ofChosen(const Accounts &a)
{
    return QStringLiteral(" WHERE 客人编号 IN (SELECT 客人编号 FROM 客人信息表%1)").arg(a.where);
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
        .font(arial())
        .column(shown("客人编号", "客人编号", Type::String, 84))
        .column(shown("姓名", "姓名", Type::String, 64))
        .column(shown("性别", "性别", Type::Long, 40)
                    .codeTable({{qint64(1), QStringLiteral("男")}, {qint64(0), QStringLiteral("女")}})
                    .align(Qt::AlignCenter))
        .column(hidden("登记时间", Type::DateTime))
        .column(hidden("离开时间", Type::DateTime))
        .column(shown("离开", "状态", Type::Long, 44)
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
    guests.reset();
    summary.reset();
    summary.setFilter({});
    const Accounts chosen = accountsOf(choice);
    QList<Row> accounts = t.select(
        QStringLiteral("SELECT 客人编号, 姓名, 性别, 登记时间, 离开时间, 离开 FROM 客人信息表%1 ORDER BY 客人编号").arg(chosen.where),
        chosen.binds);
    if (t.sqlcode == -1)
        return false;
    if (choice.name) {
        // The embedded database's LIKE ignores the case of ASCII letters: the name holds the text as typed.
        const QString typed = text::trimSpaces(*choice.name);
        accounts.removeIf([&](const Row &guest) { return !guest.text(QStringLiteral("姓名")).contains(typed); });
    }

    QHash<QString, Line> lines;
    const QString restricted = ofChosen(chosen);
    const QList<Row> history = t.select(
        QStringLiteral("SELECT 客人编号, 房间名称, 应付价格 FROM 客房客人入住历史表%1 ORDER BY 历史编号").arg(restricted),
        chosen.binds);
    if (t.sqlcode == -1)
        return false;
    for (const Row &stay : history) {
        Line &line = lines[stay.text(QStringLiteral("客人编号"))];
        line.historyFee += stay.money(QStringLiteral("应付价格"));
        line.historyRooms << stay.text(QStringLiteral("房间名称"));
    }

    const QList<Row> extras = t.select(
        QStringLiteral("SELECT 客人编号, SUM(电话费) AS dh, SUM(餐饮费) AS cy, SUM(杂费) AS za FROM 附加费用表%1"
                       " GROUP BY 客人编号")
            .arg(restricted),
        chosen.binds);
    if (t.sqlcode == -1)
        return false;
    for (const Row &sums : extras) {
        Line &line = lines[sums.text(QStringLiteral("客人编号"))];
        line.phone = sums.money(QStringLiteral("dh"));
        line.dining = sums.money(QStringLiteral("cy"));
        line.sundry = sums.money(QStringLiteral("za"));
    }

    const QList<Row> current = t.select(
        QStringLiteral("SELECT 客人编号, 房间名称, 预住天数, 预定价格, 入住时间, 记价方式 FROM 客房客人入住表%1 ORDER BY 序号")
            .arg(restricted),
        chosen.binds);
    if (t.sqlcode == -1)
        return false;
    const room_charge::Settings settings = room_charge::readSettings();
    const QDateTime now = f_getdate();
    for (const Row &stay : current) {
        Line &line = lines[stay.text(QStringLiteral("客人编号"))];
        line.currentRooms << stay.text(QStringLiteral("房间名称"));
        const std::optional<Money> fee = room_charge::accruedRoomFee(stay, settings, now);
        if (line.currentFees && fee)
            *line.currentFees += *fee;
        else
            line.currentFees.reset();
    }

    for (const Row &account : accounts) {
        const QString guest = account.text(QStringLiteral("客人编号"));
        const int listed = guests.insertRow();
        for (const char *column : {"客人编号", "姓名", "性别", "登记时间", "离开时间", "离开"}) {
            const QString name = QString::fromUtf8(column);
            guests.setItem(listed, name, account.value(name));
        }
        const Line line = lines.value(guest);
        const int row = summary.insertRow();
        summary.setItem(row, QStringLiteral("krbh"), guest);
        summary.setItem(row, QStringLiteral("fjmc"), (line.currentRooms + line.historyRooms).join(QLatin1Char(';')));
        summary.setItem(row, QStringLiteral("kff"),
                        line.currentFees ? QVariant::fromValue(line.historyFee + *line.currentFees) : QVariant());
        summary.setItem(row, QStringLiteral("dhf"), QVariant::fromValue(line.phone));
        summary.setItem(row, QStringLiteral("cyf"), QVariant::fromValue(line.dining));
        summary.setItem(row, QStringLiteral("cf"), QVariant::fromValue(line.sundry));
    }
    return true;
}

} // namespace guest_summary
