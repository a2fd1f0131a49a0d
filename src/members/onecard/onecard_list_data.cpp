/*
 * Loads the account list, fills in what the accounts table does not hold, and runs the level pass
 * and the deletion of a card. A list is read by readWithGoodsNames and then completed by
 * fillStoreFigures, which needs the card numbers of the rows already there; both change rows
 * through forEveryRow so that filtered rows are covered too. The level pass goes from regradeAll
 * to regrade, which asks levelFor about each account. Functions taking an Operation leave the
 * commit to their caller, while regradeAll and removeCard open and commit their own.
 */
#include "members/onecard/onecard_list_data.h"

#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace onecard_list {

namespace {

// The same columns in the same order appear in the definition of dataw_hygl and in the joined
// statement of readWithGoodsNames; a column added here has to be added there as well.
const QString kAccountColumns = QStringLiteral("hybh, hyxm, hyklx, dqzt, dqjf, czje, cs, sbbm, xfje, xfcs, bdjf, bdxf, bdcs, "
                                               "hydj, hyxb, csrq, lxdh, bz");

// A GBK byte is about half a Chinese character of the list's font, a digit about one byte.
constexpr int kPixelsPerByte = 7;
// Pixels added once per column, on top of the width of the text.
constexpr int kCellPadding = 14;

// A list column wide enough for a value of `bytes` GBK bytes and its heading, and at least as
// wide as the design.
dw::Column listColumn(const char *name, const char *heading, int designWidth, int bytes, dw::Type type = dw::Type::String)
{
    const QString title = QString::fromUtf8(heading);
    // The longer of value and heading counts. For hybh, 20 bytes against a heading of 8 give 20 *
    // 7 + 14 = 154 pixels; for hyxb the heading wins over 2 bytes, giving 8 * 7 + 14 = 70. The
    // design width is used when it is larger.
    const int whole = std::max(bytes, int(text::gbkLength(title))) * kPixelsPerByte + kCellPadding;
    return dw::Column(QString::fromLatin1(name), type).heading(title).width(std::max(units::toPixelsX(designWidth), whole));
}

// Runs `each` over every row of the list, the rows the filter holds back included; the filter
// is in force again afterwards.
void forEveryRow(dw::DataStore &list, const std::function<void(int row)> &each)
{
    const dw::Predicate kept = list.filterPredicate();
    // Rows can be held back although no predicate is set now, so the count of filtered rows is
    // asked as well.
    const bool filtered = kept.isSet() || list.filteredCount() > 0;
    if (filtered) {
        // Setting a predicate does not move rows by itself; filter() applies it, here to bring
        // every row back before the loop.
        list.setFilter(dw::Predicate());
        list.filter();
    }
    // Rows are numbered from 1, and the callback gets that number.
    for (int row = 1; row <= list.rowCount(); ++row)
        each(row);
    if (filtered) {
        // Applied after the changes, so the filter judges the rows by their new values.
        list.setFilter(kept);
        list.filter();
    }
}

// Points as a whole number, the fraction dropped; none for no points.
std::optional<qint64> wholePoints(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    // Floating values are handled first because QVariant's conversion to an integer rounds them:
    // 12.9 would become 13, while trunc gives 12, and -12.9 gives -12.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return qint64(std::trunc(value.toDouble()));
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok);
    if (ok)
        return whole;
    // Reached by values such as the text "12.5", which do not convert to an integer directly; the
    // whole part is taken.
    const std::optional<Money> decimal = Money::parse(value.toString());
    if (!decimal)
        return std::nullopt;
    return decimal->wholeYuan();
}

// A bound text that is never null: an empty store name is compared as the empty text.
QString boundText(const QString &text)
{
    // A null QString would be bound as NULL, and in SQL a comparison with NULL matches no row, not
    // even those with an empty store name.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

const dw::Definition &dataw_hygl()
{
    using dw::Type;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("dataw_hygl"));
        def.select(QStringLiteral("SELECT ") + kAccountColumns + QStringLiteral(" FROM xy_hygl"));
        def.column(listColumn("hybh", "会员卡号", 466, 20))
            .column(listColumn("hyxm", "会员姓名", 338, 20))
            .column(listColumn("hyklx", "会员卡类型", 293, 6))
            .column(listColumn("dqzt", "当前状态", 238, 4))
            .column(listColumn("dqjf", "当前积分", 302, 11, Type::Long))
            .column(listColumn("czje", "储蓄卡金额", 357, 14, Type::Decimal).display(QStringLiteral("0.00")))
            .column(listColumn("cs", "计次卡余次", 274, 11, Type::Long))
            .column(listColumn("sbbm", "计次商品", 347, 26))
            .column(listColumn("xfje", "累计消费", 398, 14, Type::Decimal).display(QStringLiteral("0.00")))
            .column(listColumn("xfcs", "累计次数", 233, 11, Type::Long))
            .column(listColumn("bdjf", "本店积分", 297, 11, Type::Long))
            .column(listColumn("bdxf", "本店消费", 293, 14, Type::Decimal).display(QStringLiteral("0.00")))
            .column(listColumn("bdcs", "本店次数", 251, 11, Type::Long))
            .column(listColumn("hydj", "会员等级", 224, 10))
            .column(listColumn("hyxb", "会员性别", 238, 2))
            .column(listColumn("csrq", "出生日期", 407, 10, Type::DateTime).display(QStringLiteral("yyyy-mm-dd")))
            .column(listColumn("lxdh", "联系电话", 544, 18))
            .column(listColumn("bz", "备 注", 594, 50));
        return def;
    }();
    return d;
}

const dw::Definition &dataw_hysz()
{
    using dw::Column;
    static const dw::Definition d = [] {
        dw::Definition def(QStringLiteral("dataw_hysz"));
        def.select(QStringLiteral("SELECT hydjbh, hydj, csjf, dzbl FROM xy_hysz"));
        // The level number is read but hidden, so a row can be traced to its level without showing
        // the number.
        def.column(Column(QStringLiteral("hydjbh")).hidden())
            .column(Column(QStringLiteral("hydj")).heading(QStringLiteral("会员等级")))
            .column(Column(QStringLiteral("csjf")).heading(QStringLiteral("初始积分")))
            .column(Column(QStringLiteral("dzbl"), dw::Type::Decimal).heading(QStringLiteral("打折比率")));
        return def;
    }();
    return d;
}

int readWithGoodsNames(dw::DataStore &list, Transaction &members, Transaction &store)
{
    // Compares the addresses: one and the same Transaction object can join both tables in a single
    // statement, two separate ones cannot.
    if (&members == &store) {
        // Goods codes are not unique in the items table: one name per code.
        const QString plain = list.sqlSelect();
        // The subquery reduces the items to one row per code by taking the smallest name; joining
        // the table directly would list an account once for each item sharing its code. The left
        // join keeps accounts without a matching item, with an empty name.
        const QString joined = QStringLiteral("SELECT c.hybh, c.hyxm, c.hyklx, c.dqzt, c.dqjf, c.czje, c.cs, COALESCE(g.xmmc, '') AS sbbm, "
                                "c.xfje, c.xfcs, c.bdjf, c.bdxf, c.bdcs, c.hydj, c.hyxb, c.csrq, c.lxdh, c.bz "
                                "FROM xy_hygl c LEFT JOIN (SELECT xmbm, MIN(xmmc) AS xmmc FROM xy_splb_spxmsz GROUP BY xmbm) g "
                                "ON g.xmbm = c.sbbm");
        list.setSqlSelect(joined);
        const int rows = list.retrieve(members);
        // The plain statement is put back whether or not the read worked, so a later retrieve of
        // the list starts from its own SELECT.
        list.setSqlSelect(plain);
        return rows;
    }
    // With two connections the accounts arrive with their raw goods codes, which are then replaced
    // row by row from a lookup of the store's items.
    const int rows = list.retrieve(members);
    if (rows < 0)
        return rows;
    // Items that cannot be read leave every goods name empty.
    QHash<QString, QString> names;
    const QList<Row> items = store.select(QStringLiteral("SELECT xmbm, MIN(xmmc) AS xmmc FROM xy_splb_spxmsz GROUP BY xmbm"));
    for (const Row &item : items)
        names.insert(item.text(QStringLiteral("xmbm")), item.text(QStringLiteral("xmmc")));
    const QString goods = QStringLiteral("sbbm");
    forEveryRow(list, [&](int row) {
        const QVariant code = list.item(row, goods);
        // A code missing from the lookup gives an empty text, so the raw code does not stay
        // visible in the list.
        list.setItem(row, goods, code.isNull() ? QString() : names.value(code.toString()));
    });
    return rows;
}

std::optional<QHash<QString, StoreFigures>> storeFigures(Transaction &members, const QString &storeName)
{
    // Cards without movements in this store have no entry in the result; fillStoreFigures gives
    // them zeros.
    const QList<Row> rows = members.select(QStringLiteral("SELECT hykh, SUM(bcjf) AS points, SUM(xfze) AS spent, COUNT(*) AS movements "
                                                          "FROM xy_hyxf WHERE mdmc = ? GROUP BY hykh"),
                                           {boundText(storeName)});
    // Tells a failed read from a store without movements, which returns an empty hash.
    if (members.sqlcode == -1)
        return std::nullopt;
    QHash<QString, StoreFigures> figures;
    figures.reserve(rows.size());
    for (const Row &row : rows) {
        // SUM is null when every bcjf of the card is null, and the points then count as 0.
        figures.insert(row.text(QStringLiteral("hykh")),
                       StoreFigures{wholePoints(row.value(QStringLiteral("points"))).value_or(0),
                                    row.money(QStringLiteral("spent")), row.integer(QStringLiteral("movements"))});
    }
    return figures;
}

bool fillStoreFigures(dw::DataStore &list, Transaction &members, const QString &storeName)
{
    const std::optional<QHash<QString, StoreFigures>> figures = storeFigures(members, storeName);
    const QString number = QStringLiteral("hybh");
    forEveryRow(list, [&](int row) {
        // Both a failed read and a card without an entry end in default figures. They are written
        // all the same, so figures from an earlier store or from the account row do not remain in
        // the list.
        const StoreFigures card = figures ? figures->value(list.itemString(row, number)) : StoreFigures{};
        list.setItem(row, QStringLiteral("bdjf"), card.points);
        list.setItem(row, QStringLiteral("bdxf"), QVariant::fromValue(card.spent));
        list.setItem(row, QStringLiteral("bdcs"), card.movements);
    });
    return figures.has_value();
}

void search(dw::DataStore &list, const QString &text)
{
    // The card number is tried over all rows, since the new filter replaces the previous one, such
    // as a level chosen with ofLevel.
    list.setFilter(dw::where(QStringLiteral("hybh"), dw::Op::Eq, text));
    list.filter();
    if (list.rowCount() > 0)
        return;
    // This filter stays in force even when no name matches, which leaves the list empty.
    list.setFilter(dw::where(QStringLiteral("hyxm"), dw::Op::Eq, text));
    list.filter();
}

dw::Predicate ofLevel(const QString &level)
{
    // An unset predicate lifts the filter; the text for all levels must not be compared with hydj
    // as if it were a level name.
    if (level == kAllLevels)
        return dw::Predicate();
    return dw::where(QStringLiteral("hydj"), dw::Op::Eq, level);
}

std::optional<qint64> wholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // A sign counts only in first place and with something after it: "+500" gives 500, while
        // "-" alone and "5-0" give none.
        const bool sign = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-')) && trimmed.size() > 1;
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // Only digits are left at this point, so a failure means the number does not fit 64 bits.
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QString> levelFor(std::optional<qint64> points, const QList<Level> &levels)
{
    if (!points)
        return std::nullopt;
    // Starting at 0 with a strict comparison rules out zero and negative thresholds and lets the
    // first of equal ones win. With thresholds 100, 500 and 500 and 600 points, best goes from 0
    // to 100 to 500, and the second 500 no longer exceeds it.
    qint64 best = 0;
    std::optional<QString> level;
    for (const Level &candidate : levels) {
        if (candidate.threshold && *points >= *candidate.threshold && best < *candidate.threshold) {
            best = *candidate.threshold;
            level = candidate.name;
        }
    }
    return level;
}

std::optional<int> regrade(Operation &members)
{
    const QString failText = QStringLiteral("会员等级更新失败!");
    const QList<Row> levelRows = members.select(QStringLiteral("SELECT hydj, csjf FROM xy_hysz"), {}, failText);
    // An empty list could also mean a table without levels, so the failure is asked for
    // separately.
    if (members.failed())
        return std::nullopt;
    QList<Level> levels;
    for (const Row &row : levelRows) {
        // A csjf that is null or not a whole number gives a level without a threshold, which
        // levelFor skips.
        levels.append(Level{row.text(QStringLiteral("hydj")),
                            row.isNull(QStringLiteral("csjf")) ? std::nullopt : wholeNumber(row.text(QStringLiteral("csjf")))});
    }
    // Without a positive threshold no account can earn a level, so the accounts are not read at
    // all.
    const bool anyAssignable = std::any_of(levels.cbegin(), levels.cend(), [](const Level &l) { return l.threshold && *l.threshold > 0; });
    if (!anyAssignable)
        return 0;
    const QList<Row> accounts =
        members.select(QStringLiteral("SELECT hybh, dqjf, hydj FROM xy_hygl WHERE dqjf IS NOT NULL"), {}, failText);
    if (members.failed())
        return std::nullopt;
    int changed = 0;
    for (const Row &account : accounts) {
        const QVariant points = account.value(QStringLiteral("dqjf"));
        const std::optional<QString> level = levelFor(wholePoints(points), levels);
        // Skips accounts that earn no level, which keep the one they have, and those already
        // holding the right one. A null hydj is written even if the earned level's name is empty.
        if (!level || (!account.isNull(QStringLiteral("hydj")) && account.text(QStringLiteral("hydj")) == *level))
            continue;
        // The points read decide the level: points changed meanwhile leave the account to the next pass.
        if (!members.execute(QStringLiteral("UPDATE xy_hygl SET hydj = ? WHERE hybh = ? AND dqjf = ?"),
                             {*level, account.value(QStringLiteral("hybh")), points}, failText))
            return std::nullopt;
        // No row is touched when the points changed after the read or the account is gone; that is
        // not a failure, and it is not counted.
        if (members.transaction().sqlnrows > 0)
            ++changed;
    }
    return changed;
}

std::optional<int> regradeAll(Transaction &members)
{
    // Takes the messages of a failure in place of the default reporter, so the pass can fail
    // without disturbing the operator. It is declared before the operation that points to it and
    // so outlives it.
    CollectingReporter silent;
    Operation op(members, QStringLiteral("错误"), &silent);
    const std::optional<int> changed = regrade(op);
    if (!changed)
        return std::nullopt;
    // No level was written, so there is nothing to commit.
    if (*changed == 0)
        return 0;
    if (!op.commit())
        return std::nullopt;
    return changed;
}

QString cardType(Transaction &members, const QString &card)
{
    const std::optional<Row> row = members.selectOne(QStringLiteral("SELECT hyklx FROM xy_hygl WHERE hybh = ?"), {card});
    // A missing account, a failed read and an empty hyklx look the same to the caller.
    return row ? row->text(QStringLiteral("hyklx")) : QString();
}

std::optional<card_journal::Figures> holdingOf(Transaction &members, const QString &card)
{
    const std::optional<Row> row = members.selectOne(QStringLiteral("SELECT czje, cs FROM xy_hygl WHERE hybh = ?"), {card});
    if (!row)
        return std::nullopt;
    return card_journal::Figures{row->money(QStringLiteral("czje")), row->integer(QStringLiteral("cs"))};
}

bool deleteCard(Operation &members, const card_journal::Entry &entry, const card_journal::Figures &confirmed)
{
    const QString failText = QStringLiteral("删除记录更新失败!");
    const QString goneText = QStringLiteral("删除记录更新失败!\n卡号 %1 已不存在。").arg(entry.card);
    // The holding is read again inside the operation, because the confirmed figures date from when
    // the operator was asked.
    const std::optional<card_journal::Figures> held = card_journal::figuresOf(members, entry.card, failText);
    if (!held)
        return false;
    // If 50.00 was confirmed and a top-up has since made it 70.00, the delete is refused, or the
    // added 20.00 would vanish without the operator knowing. Amount and remaining uses must both
    // match.
    if (held->value != confirmed.value || held->uses != confirmed.uses)
        return members.fail(QStringLiteral("删除记录更新失败!\n卡号 %1 的储值金额或余次已有变动，请重新删除。").arg(entry.card));
    // The journal entry comes before the row is deleted, and both belong to the caller's
    // operation, so neither stands without the other.
    if (!card_journal::close(members, entry, failText))
        return false;
    return members.executeChanging(QStringLiteral("DELETE FROM xy_hygl WHERE hybh = ?"), {entry.card}, failText, goneText);
}

bool removeCard(Transaction &members, const card_journal::Entry &entry, const card_journal::Figures &confirmed,
                FailureReporter *reporter)
{
    Operation op(members, QStringLiteral("错误提示"), reporter);
    // The commit is reached only when every step of deleteCard succeeded.
    return deleteCard(op, entry, confirmed) && op.commit(QStringLiteral("删除记录更新失败!"));
}

} // namespace onecard_list
