/*
 * Fills the in-house list with balances in a single pass over the open stays. eachStay hands over
 * one stay at a time; the first one fixes, through placing, which list column takes which value of
 * the stay's row, and lineOf then turns each stay into a complete line that is appended at once.
 * The layout's column order is the order of the values in a line, so the mapping is derived from
 * the store's definition and not written down a second time.
 */
#include "reports/lists/inhouse_list_data.h"

#include "hotel/room_charge_settings.h"
#include "platform/clock.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/report_span.h"
#include "reports/lists/inhouse_accounts.h"
#include "reports/lists/list_window_frame.h"
#include "uikit/report_layout_parts.h"

#include <algorithm>

namespace inhouse_list {

namespace {

using namespace layout_parts;

// The list's columns read from the stay row under another name.
const std::pair<const char *, const char *> kRenamed[] = {
    {"客人信息表_客人类别", "客人类别"},
    {"客人信息表_gb", "gb"},
    {"客房客人入住表_入住时间", "入住时间"},
    {"客房客人入住表_预付款", "预付款"},
};

// The figures of each line.
const char *const kFigures[] = {"fj", "zff", "dhf", "cyf", "zf", "fjmc"};

// A column added here must be named as in the stay's row, be paired with its name there in
// kRenamed, or be listed in kFigures and filled by lineOf; otherwise it stays empty. Note that
// fjmc holds the balance in this list, while the room name is in 房间名称.
dw::Definition layout()
{
    using dw::Type;
    const QString minutes = QStringLiteral("yy-mm-dd hh:mm");
    dw::Definition d =
        dw::Definition(QStringLiteral("dw_search_user_cx9"))
            .font(arial())
            .text(headerText("t_1", QString::fromUtf8(kTitle), arial(12, true)))
            .text(headerText("t_2", QStringLiteral("报表时间：")))
            .column(shown("客人编号", "客人编号", Type::String, 84))
            .column(shown("姓名", "姓名", Type::String, 64))
            .column(shown("房间名称", "房间号", Type::String, 50))
            .column(shown("fj", "房价", Type::Decimal, 56))
            .column(shown("客人信息表_客人类别", "客人类别", Type::String, 56))
            .column(shown("性别", "性别", Type::Long, 36)
                        .codeTable({{qint64(1), QStringLiteral("男")}, {qint64(0), QStringLiteral("女")}})
                        .align(Qt::AlignCenter))
            .column(shown("出生日期", "出生日期", Type::Date, 72).display(QStringLiteral("yyyy-mm-dd")))
            .column(shown("民族", "民族", Type::String, 40))
            .column(shown("客人信息表_gb", "国籍", Type::String, 56))
            .column(shown("随行人数", "随行人数", Type::Long, 56))
            .column(shown("客人类型", "客人类型", Type::String, 56))
            .column(shown("登记时间", "登记日期", Type::DateTime, 90).display(minutes))
            .column(shown("客房客人入住表_入住时间", "入住时间", Type::DateTime, 90).display(minutes))
            .column(shown("预住天数", "预住天数", Type::Long, 56))
            .column(shown("客房客人入住表_预付款", " 预付款", Type::Decimal, 60).display(QStringLiteral("0.00")))
            .column(shown("zff", "总房费", Type::Decimal, 60))
            .column(shown("dhf", "电话费", Type::Decimal, 56))
            .column(shown("cyf", "餐饮费", Type::Decimal, 56))
            .column(shown("zf", "杂费", Type::Decimal, 56))
            .column(shown("fjmc", "余额", Type::Decimal, 64))
            .column(hidden("离开时间", Type::DateTime))
            .column(hidden("付费方式", Type::Long)
                        .codeTable({{qint64(1), QStringLiteral("现金")},
                                    {qint64(2), QStringLiteral("签单")},
                                    {qint64(3), QStringLiteral("支票")},
                                    {qint64(4), QStringLiteral("银行卡")}}))
            .column(hidden("签单编号", Type::Long))
            .column(hidden("实付款", Type::Decimal))
            .column(hidden("离开", Type::Long)
                        .codeTable({{qint64(3), QStringLiteral("登记")},
                                    {qint64(0), QStringLiteral("在住")},
                                    {qint64(1), QStringLiteral("离开")}}))
            .column(hidden("黑名单", Type::Long))
            .column(hidden("签单部门", Type::String))
            .column(hidden("预定价格", Type::Decimal))
            .column(hidden("记价方式", Type::String));
    // The numbers do not follow the column order: compute_2 is the sum of the balances in fjmc.
    // The day rate fj has no sum.
    d.computed(sumUnder("compute_1", QStringLiteral("zff")));
    d.computed(sumUnder("compute_3", QStringLiteral("dhf")));
    d.computed(sumUnder("compute_4", QStringLiteral("cyf")));
    d.computed(sumUnder("compute_5", QStringLiteral("zf")));
    d.computed(sumUnder("compute_2", QStringLiteral("fjmc")));
    return d;
}

// Where each column of the list is read from in the stay row (none: a figure).
QVector<QString> sources(const dw::Definition &d)
{
    QVector<QString> out;
    for (const dw::Column &c : d.columns()) {
        // A column keeps its own name unless a table says otherwise: 客房客人入住表_预付款 is read from 预付款,
        // 姓名 from 姓名, and zff ends with an empty source.
        QString source = c.name;
        for (const auto &[column, read] : kRenamed)
            if (c.name == QString::fromUtf8(column))
                source = QString::fromUtf8(read);
        for (const char *figure : kFigures)
            if (c.name == QLatin1String(figure))
                source.clear();
        out << source;
    }
    return out;
}

// Keeps a missing amount apart from a zero one: no value gives an empty cell, while a fee of 0 is
// shown as 0.
QVariant amount(const std::optional<Money> &m)
{
    return m ? QVariant::fromValue(*m) : QVariant();
}

// Where the list's columns take their values from a stay's row, found once.
struct Placing {
    QVector<int> at;        // each column's place in the stay's row (-1: a figure)
    QVector<bool> lastUse;  // whether the column is the last to show its read value, which it may then take
    int fj = 0, zff = 0, dhf = 0, cyf = 0, zf = 0, fjmc = 0;  // the figures' columns
};

// Matches the list's columns with the names of the row read. It is done once for a whole read,
// since every stay of that read has the same columns in the same order.
Placing placing(const dw::DataStore &store, const QStringList &read)
{
    const QVector<QString> from = sources(store.definition());
    Placing p;
    p.at = QVector<int>(from.size(), -1);
    // The first match wins and letter case is ignored. A source that is not found leaves -1, just
    // as for a figure, so its cell stays empty without an error.
    for (int c = 0; c < from.size(); ++c)
        for (int i = 0; !from[c].isEmpty() && p.at[c] < 0 && i < read.size(); ++i)
            if (read[i].compare(from[c], Qt::CaseInsensitive) == 0)
                p.at[c] = i;
    p.lastUse = QVector<bool>(p.at.size());
    // A place is used for the last time when no later column points to it. If columns 3 and 7 both
    // had place 5, column 3 would get false and copy the value, and column 7 would get true and
    // take it.
    for (int c = 0; c < p.at.size(); ++c)
        p.lastUse[c] = p.at[c] >= 0 && std::find(p.at.cbegin() + c + 1, p.at.cend(), p.at[c]) == p.at.cend();
    // These numbers count from 1, unlike the indexes in at. All six columns must exist in the
    // store's definition, because lineOf writes to them without a check.
    p.fj = store.columnNumber(QStringLiteral("fj"));
    p.zff = store.columnNumber(QStringLiteral("zff"));
    p.dhf = store.columnNumber(QStringLiteral("dhf"));
    p.cyf = store.columnNumber(QStringLiteral("cyf"));
    p.zf = store.columnNumber(QStringLiteral("zf"));
    p.fjmc = store.columnNumber(QStringLiteral("fjmc"));
    return p;
}

// The stay's line: its read values, taken from its row, and its figures. The columns it does not
// fill stay empty, as the layout gives them no initial value.
QVector<QVariant> lineOf(inhouse_accounts::Stay &s, const Placing &p)
{
    // This empties the stay's row, so whatever is needed from it, such as its column names, has to
    // be fetched before.
    QVector<QVariant> read = s.row.takeValues();
    QVector<QVariant> values(p.at.size());
    QVariant *value = values.data();
    QVariant *readValue = read.data();
    for (int c = 0; c < p.at.size(); ++c) {
        if (p.at[c] < 0)
            continue;
        // Swapping moves the value out without a copy and leaves an empty one behind, which is why
        // it is done only at the last use.
        if (p.lastUse[c])
            value[c].swap(readValue[p.at[c]]);
        else
            value[c] = readValue[p.at[c]];
    }
    // With a deposit of 500, a fee of 320 and unpaid charges of 30, 45 and 5, the balance is 500 -
    // 320 - 80 = 100; a negative one means the deposit does not cover the stay. Charges already
    // paid are not in the unpaid total, so they do not lower it. Without a fee there is no
    // balance, though the unpaid charges are still shown.
    const std::optional<Money> balance =
        s.fee ? std::optional<Money>(s.deposit - *s.fee - s.unpaid.total()) : std::nullopt;
    // The column numbers count from 1 and the values from 0, hence the - 1.
    value[p.fj - 1] = QVariant::fromValue(s.rate);
    value[p.zff - 1] = amount(s.fee);
    value[p.dhf - 1] = QVariant::fromValue(s.unpaid.phone);
    value[p.cyf - 1] = QVariant::fromValue(s.unpaid.dining);
    value[p.zf - 1] = QVariant::fromValue(s.unpaid.sundry);
    value[p.fjmc - 1] = amount(balance);
    return values;
}

} // namespace

const dw::Definition &dw_search_user_cx9()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Heading &heading, dw::DataStore &store)
{
    const dw::DataStore::Filling filling(store);
    store.reset();
    // Set before the read, so that the title is there even when the read fails.
    front_desk_lists::setHeading(store, heading, QString::fromUtf8(kTitle));
    // Each stay's line is appended whole as it is read.
    std::optional<Placing> p;
    // The settings and the time are arguments, worked out once before the first stay, so all fees
    // in the list, and their total, refer to the same moment.
    const bool read = inhouse_accounts::eachStay(t, room_charge::readSettings(), f_getdate(), [&](inhouse_accounts::Stay &s) {
        // The column names are known only when the first stay arrives, and must be taken before
        // lineOf empties its row. With no stays the placing is never made, and the result is an
        // empty list and true.
        if (!p)
            p = placing(store, s.row.columns());
        store.appendRow(lineOf(s, *p));
    });
    // The read can fail after some stays were already appended; the reset drops them, so a partial
    // list with wrong totals is not shown.
    if (!read) {
        store.reset();
        return false;
    }
    store.resetUpdate();
    return true;
}

} // namespace inhouse_list
