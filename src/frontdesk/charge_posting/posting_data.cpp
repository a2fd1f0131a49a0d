/*
 * Reads what the posting windows show and carries out their two postings. The reads turn a failed
 * statement into an empty value or into text for a box, so callers need not look at the
 * transaction's sqlcode. Each posting opens one Operation, does its steps on it and commits last;
 * the first step that fails ends it with an Outcome holding the box to show. A collecting reporter
 * gathers the failure text, which leaves the display to the window.
 */
#include "frontdesk/charge_posting/posting_data.h"

#include "hotel/stay_lists.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"

namespace posting {

namespace {

// Shared by the two item lookups: the statement may match many rows and only the first counts, so
// its ORDER BY decides which item is found. The statement has to select xmmc and jg, the columns
// read here.
std::optional<ItemPrice> firstItem(Transaction &t, const QString &sql, const QVariantList &binds)
{
    const QList<Row> rows = t.select(sql, binds);
    if (t.sqlcode != 0 || rows.isEmpty())
        return std::nullopt;
    return ItemPrice{rows.first().text(QStringLiteral("xmmc")), rows.first().money(QStringLiteral("jg"))};
}

dw::Definition makeDetailList(Language language)
{
    using dw::Column;
    using dw::Type;
    const bool english = language == Language::English;
    // Picks one of two UTF-8 literals by language, so both editions share one column layout and
    // differ only in headings and name.
    auto heading = [english](const char *chinese, const char *inEnglish) {
        return QString::fromUtf8(english ? inEnglish : chinese);
    };
    // The summary line: its label under the item column, the sum under the amount column.
    dw::Computed sumLabel;
    sumLabel.name = kDetailSumLabel;
    sumLabel.band = dw::Band::Summary;
    // The label is computed here and captured by value, since the expression is evaluated long
    // after this function and its heading helper are gone.
    sumLabel.expression = [label = heading("合计：", "Sum total：")](const dw::Scope &) { return QVariant(label); };
    sumLabel.underColumn = QStringLiteral("xmmc");
    sumLabel.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Lines with the same time are ordered by u_id, which keeps their order stable between reads.
    // The hidden columns are fetched with each row but not displayed.
    return dw::Definition(QString::fromLatin1(english ? "d_cfqd_e" : "d_cfqd"))
        .select(QStringLiteral("SELECT u_id, krbh, krxm, fjh, xmmc, je, syy, rq FROM 杂费详单表 "
                               "WHERE krbh = :a_bh AND fjh = :a_fh ORDER BY rq, u_id"),
                {QStringLiteral("a_bh"), QStringLiteral("a_fh")})
        .column(Column(QStringLiteral("u_id"), Type::Long).hidden())
        .column(Column(QStringLiteral("krbh")).hidden())
        .column(Column(QStringLiteral("krxm")).hidden())
        .column(Column(QStringLiteral("fjh")).heading(heading("房间号", "room no")).width(units::toPixelsX(311)))
        .column(Column(QStringLiteral("xmmc")).heading(heading("消费项目", "description")).width(units::toPixelsX(485)))
        .column(Column(QStringLiteral("je"), Type::Decimal)
                    .heading(heading("金额", "amount"))
                    .display(QStringLiteral("#,##0.00"))
                    .width(units::toPixelsX(293)))
        .column(Column(QStringLiteral("syy")).heading(heading("收银员", "cashier ")).width(units::toPixelsX(297)))
        .column(Column(QStringLiteral("rq"), Type::DateTime)
                    .heading(heading("日期", "date"))
                    .display(QStringLiteral("yy-mm-dd hh:mm"))
                    .width(units::toPixelsX(485)))
        .computed(sumLabel)
        .computed(kDetailSum, dw::Band::Summary, dw::sum(QStringLiteral("je")), QStringLiteral("#,##0.00"),
                  QStringLiteral("je"));
}

} // namespace

const dw::Definition &stayList(Language language)
{
    return language == Language::English ? stay_lists::dw_kfkrrzb_bh_e() : stay_lists::dw_kfkrrzb_bh();
}

const dw::Definition &detailList(Language language)
{
    // Both definitions are built once, on the first call for either language, and live until the
    // program ends, so the returned reference stays valid.
    static const dw::Definition chinese = makeDetailList(Language::Chinese);
    static const dw::Definition english = makeDetailList(Language::English);
    return language == Language::English ? english : chinese;
}

NameRead readGuestName(Transaction &t, const QString &guest)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    // Code 100 means that no row was found: the database has no text to add, so the heading stands
    // alone with a line break. Other failures get their reason through failureReason.
    if (t.sqlcode != 0 || !row)
        return {std::nullopt, t.sqlcode == 100 ? kReadFailText + QLatin1Char('\n') : t.failureReason(kReadFailText)};
    return {row->text(QStringLiteral("姓名")), {}};
}

OpenRowRead readOpenRow(Transaction &t, charge_posting::Kind kind, const QString &guest, const QString &room)
{
    const auto row = charge_posting::findOpenRow(t, kind, guest, room);
    // No row here means the lookup itself gave nothing usable; the text is taken at once, while
    // the transaction still holds the state of that lookup.
    if (!row)
        return {std::nullopt, t.failureReason(kReadFailText)};
    return {row, {}};
}

QStringList readItemNames(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT xmmc FROM u_xfxmb ORDER BY jc, u_id")).value_or(QStringList());
}

std::optional<ItemPrice> itemByMnemonic(Transaction &t, const QString &typed)
{
    // A typed " ab" is trimmed and raised to "AB" before it becomes the pattern. The doubled
    // backslash reaches the database as a single one, the escape character for wildcards that
    // belong to the text.
    return firstItem(t, QStringLiteral("SELECT xmmc, jg FROM u_xfxmb WHERE jc LIKE ? ESCAPE '\\' ORDER BY jc, u_id"),
                     {text::beginsWithPattern(text::trimSpaces(typed).toUpper())});
}

std::optional<ItemPrice> itemByName(Transaction &t, const QString &name)
{
    // Should several items share the name, the one with the lowest u_id gives the price.
    return firstItem(t, QStringLiteral("SELECT xmmc, jg FROM u_xfxmb WHERE xmmc = ? ORDER BY u_id"),
                     {text::trimSpaces(name)});
}

std::optional<QDateTime> billedUpTo(Transaction &t)
{
    static const QString table = QStringLiteral("程控电话计费参数表");
    const auto exists = t.selectOne(t.dialect().tableExistsQuery(), {table});
    if (t.sqlcode != 0 || !exists)
        return std::nullopt;
    // The table name is joined in as text because a placeholder can stand for a value only; it is
    // a constant of this function, never input.
    const QList<Row> rows = t.select(QStringLiteral("SELECT 已计费时间 FROM ") + table);
    // With two or more rows nothing tells which time applies, so none is returned.
    if (t.sqlcode != 0 || rows.size() != 1)
        return std::nullopt;
    const QDateTime time = rows.first().dateTime(QStringLiteral("已计费时间"));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString titleWithBilledTime(const QString &title, const std::optional<QDateTime> &billedUpTo)
{
    if (!billedUpTo)
        return title;
    return title + QStringLiteral("(程控话费入帐到") + billedUpTo->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        + QLatin1Char(')');
}

Outcome postAmount(Transaction &t, const AmountPosting &posting)
{
    CollectingReporter reporter;  // the window shows the outcome
    const QString failTitle = QStringLiteral("错误");
    Operation op(t, failTitle, &reporter);
    charge_posting::Charge charge;
    charge.kind = posting.kind;
    charge.guest = posting.guest;
    charge.room = posting.room;
    charge.amount = posting.amount;
    charge.at = posting.at;
    charge.operatorCode = posting.operatorCode;
    // Asked for here and left at its default in postSundry.
    charge.sumMustStayPositive = true;
    // The order matters: commit runs only if post succeeded, and either failure leaves its text in
    // op for the box.
    if (!charge_posting::post(op, charge, charge_posting::Target::byKey(posting.key), charge_posting::Presence::InHouse)
        || !op.commit(charge_posting::kPostingFailText))
        return {Outcome::Kind::Failed, {failTitle, op.failureText()}};
    return {Outcome::Kind::Posted, {}};
}

Outcome postSundry(Transaction &t, const SundryPosting &posting, const Edition &edition)
{
    CollectingReporter reporter;  // the window shows the outcome
    const QString failTitle = QStringLiteral("错误");
    Operation op(t, failTitle, &reporter);
    // A failed read is no "no stock kept": the posting fails rather than skip the stock.
    const auto readFailed = [&] {
        op.failWithDatabaseText(charge_posting::kPostingFailText);
        return Outcome{Outcome::Kind::Failed, {edition.stockFailTitle, op.failureText()}};
    };
    // The stock is handled before the charge and on the same op, so the commit at the end covers
    // the issue and the sundry line together.
    const QString warehouse = stock_moves::warehouseOf(t, stock_moves::kFrontDeskSundryCashPoint);
    // Checked before the warehouse is judged: an empty result after a failed read would otherwise
    // look like a cash point without a warehouse.
    if (t.sqlcode == -1)
        return readFailed();
    if (!warehouse.isEmpty()) {
        const auto item = stock_moves::itemNamed(t, posting.item);
        if (t.sqlcode == -1)
            return readFailed();
        // An item that is not found, or whose stock is not counted, is still charged; just the
        // stock step is skipped.
        if (item && item->counted) {
            // Only Issued goes on to the charge. A shortage returns the edition's own box without
            // any database text, since no statement failed.
            switch (stock_moves::issue(op, item->id, warehouse, posting.quantity, charge_posting::kPostingFailText)) {
            case stock_moves::Issue::Issued:
                break;
            case stock_moves::Issue::NotEnough:
                return {Outcome::Kind::NotEnoughStock, edition.notEnoughStock};
            case stock_moves::Issue::Failed:
                return {Outcome::Kind::Failed, {edition.stockFailTitle, op.failureText()}};
            }
        }
    }
    charge_posting::Charge charge;
    charge.kind = charge_posting::Kind::Sundry;
    charge.guest = posting.guest;
    charge.room = posting.room;
    charge.amount = posting.amount;
    charge.at = posting.at;
    charge.operatorCode = posting.operatorCode;
    charge.guestName = posting.guestName;
    charge.item = posting.item;
    // Unlike postAmount, this accepts a guest who has left without settling, matching the window's
    // second guest list.
    if (!charge_posting::post(op, charge, charge_posting::Target::byKey(posting.key),
                              charge_posting::Presence::InHouseOrLeftUnsettled)
        || !op.commit(charge_posting::kPostingFailText))
        return {Outcome::Kind::Failed, {failTitle, op.failureText()}};
    return {Outcome::Kind::Posted, {}};
}

} // namespace posting
