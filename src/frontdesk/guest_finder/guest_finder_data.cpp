/*
 * Builds the guest list, searches it and reads one guest's details. Listing has two stages:
 * listQuery turns the opener's selector and the conditions into one SELECT, which listGuests runs
 * in the caller's store, and readRooms then gathers the rooms that overwrite the room column.
 * roomRow depends on that order, because it searches the text written there and not the database.
 * choiceAt turns a clicked row into a number and a name, and readDetail uses both to read the
 * account afresh.
 */
#include "frontdesk/guest_finder/guest_finder_data.h"

#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QHash>

namespace guest_finder {

namespace {

const QString kErrorTitle = QStringLiteral("错误");

// Has no WHERE of its own, since listQuery appends one. The aliases must equal the column names in
// listOf, and 房间名称 only fills the room column until listGuests overwrites it.
const QString kSelect = QStringLiteral(
    "SELECT 客人编号 AS \"no\", 姓名 AS \"name\", 性别 AS sex, 登记时间 AS \"time\", 客人类型 AS usert, "
    "预付款 AS pay, 房间名称 AS room, 证件号码 FROM 客人信息表");
const QString kPatternArgument = QStringLiteral("pattern");

// Both languages share this layout and differ only in headings, which needs seven entries in the
// order no, name, room, sex, time, usert, pay. That is not the order of the SELECT, where room
// comes last of these.
dw::Definition listOf(const QString &name, const QStringList &headings)
{
    using dw::Column;
    using dw::Type;
    return dw::Definition(name)
        .select(kSelect, {kPatternArgument})
        .column(Column(QStringLiteral("no")).heading(headings.at(0)).width(units::toPixelsX(389)))
        .column(Column(QStringLiteral("name")).heading(headings.at(1)).width(units::toPixelsX(247)))
        .column(Column(QStringLiteral("room")).heading(headings.at(2)).width(units::toPixelsX(366)))
        .column(Column(QStringLiteral("sex"), Type::Long)
                    .heading(headings.at(3))
                    .width(units::toPixelsX(169))
                    .codeTable({{qint64(1), QStringLiteral("男")}, {qint64(0), QStringLiteral("女")}})
                    .align(Qt::AlignCenter))
        .column(Column(QStringLiteral("time"), Type::DateTime).heading(headings.at(4)).width(units::toPixelsX(462)))
        .column(Column(QStringLiteral("usert")).heading(headings.at(5)).width(units::toPixelsX(279)))
        .column(Column(QStringLiteral("pay"), Type::Decimal).heading(headings.at(6)).display(QStringLiteral("0.00")).width(units::toPixelsX(503)))
        .column(Column(QStringLiteral("证件号码")).hidden());
}

// Room and None give false and leave the SQL unnarrowed; a room search works on the finished list
// through roomRow.
bool narrowsByText(const Conditions &conditions)
{
    return conditions.field == Field::Name || conditions.field == Field::IdNumber;
}

// The text as a LIKE pattern inside %…%, a typed % or _ a wildcard; the backslash is the escape
// character on every server, so a typed backslash stands for itself.
QString patternOf(const QString &text)
{
    return text::wildcardContainsPattern(text);
}

// The WHERE clause of the listed guests, the pattern written as `marker`; none for a selector
// no opener uses.
std::optional<QString> whereClause(const Dialect &dialect, int stayor, const Conditions &conditions, const QString &marker)
{
    // Parts are joined with AND in the order added. Selector 4 with Cash and an ID number gives 离开
    // = 0 AND 付费方式 = 1 AND the LIKE on 证件号码. An accepted selector always adds a part, so WHERE
    // never stands without a condition.
    QStringList parts;
    switch (stayor) {
    case 1:
    case 5:
    case 8:
        parts << QStringLiteral("离开 <> 1");
        break;
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 9:
        parts << QStringLiteral("离开 = 0");
        break;
    default:
        return std::nullopt;
    }
    switch (conditions.payment) {
    case Payment::All: break;
    case Payment::Cash: parts << QStringLiteral("付费方式 = 1"); break;
    case Payment::SignBill: parts << QStringLiteral("付费方式 = 2"); break;
    case Payment::Other: parts << QStringLiteral("付费方式 NOT IN (1, 2)"); break;
    }
    // With an empty text the pattern matches any stored value, but a guest whose column is NULL
    // still drops out, since LIKE on NULL is not true.
    if (narrowsByText(conditions)) {
        const QString column = conditions.field == Field::Name ? QStringLiteral("姓名") : QStringLiteral("证件号码");
        // Letter case ignored: the embedded database's LIKE ignores it itself, for the ASCII
        // letters, the only ones its LOWER folds; a server's LIKE after LOWER on both sides.
        const QString like = dialect.backend() == Dialect::Backend::Sqlite ? QStringLiteral("%1 LIKE %2 ESCAPE '\\'")
                                                                           : QStringLiteral("LOWER(%1) LIKE LOWER(%2) ESCAPE '\\'");
        parts << like.arg(column, marker);
    }
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// Each listed guest's rooms, in the order the stays were written: current stays, then past
// stays marked "*", read by the guests' numbers. False when a read failed (the operation has
// reported it).
bool readRooms(Operation &op, const QStringList &numbers, QHash<QString, QStringList> &rooms)
{
    // An IN list needs at least one value, and without guests there is nothing to look up.
    if (numbers.isEmpty())
        return true;
    const QString listed = QStringLiteral(" WHERE ") + op.transaction().dialect().inBoundTexts(QStringLiteral("客人编号"));
    const QVariantList binds{Dialect::boundTexts(numbers)};
    const struct {
        QString sql;
        QString mark;
    } parts[] = {
        {QStringLiteral("SELECT 客人编号, 房间名称 FROM 客房客人入住表") + listed + QStringLiteral(" ORDER BY 序号"), QString()},
        {QStringLiteral("SELECT 客人编号, 房间名称 FROM 客房客人入住历史表") + listed + QStringLiteral(" ORDER BY 历史编号"),
         QStringLiteral("*")},
    };
    // Both passes append to the same hash entry, so the order of parts puts current rooms before
    // past ones: a current stay in 301 and a past one in 204 give 301, 204*.
    for (const auto &part : parts) {
        const QList<Row> stays = op.select(part.sql, binds, kListUnreadable);
        if (op.failed())
            return false;
        for (const Row &stay : stays) {
            // A stay without a room name is skipped, so it leaves no empty entry between the
            // separators that listGuests adds.
            if (!stay.isNull(QStringLiteral("房间名称")))
                rooms[stay.text(QStringLiteral("客人编号"))] << stay.text(QStringLiteral("房间名称")) + part.mark;
        }
    }
    return true;
}

// Number and name come from the choice, everything else from the row. payment and signBill keep
// their defaults unless a known payment kind sets them.
Detail detailOf(const Row &row, const Choice &choice)
{
    auto trimmed = [&row](const char *column) { return text::trimSpaces(row.text(QString::fromUtf8(column))); };
    Detail d;
    d.number = choice.number;
    d.name = text::trimSpaces(choice.name);
    d.nation = trimmed("民族");
    d.sex = !row.isNull(QStringLiteral("性别")) && row.integer(QStringLiteral("性别")) == 1 ? QStringLiteral("男")
                                                                                         : QStringLiteral("女");
    d.guestType = trimmed("客人类型");
    d.from = trimmed("从何处");
    // A NULL count shows as empty, while a stored 0 shows as 0.
    d.companions = row.isNull(QStringLiteral("随行人数")) ? QString()
                                                         : QString::number(row.integer(QStringLiteral("随行人数")));
    d.idType = trimmed("证件类型");
    d.idNumber = trimmed("证件号码");
    const QDateTime registered = row.dateTime(QStringLiteral("登记时间"));
    d.registered = registered.isValid() ? registered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    d.address = trimmed("住址");
    d.clerk = trimmed("登记处理服务员");
    d.deposit = row.money(QStringLiteral("预付款")).toPlain();
    // Leaves payment unset and signBill at Keep, the same result an unlisted kind reaches through
    // default. The fields above are filled by now, so this return must stay below them.
    if (row.isNull(QStringLiteral("付费方式")))
        return d;
    switch (row.integer(QStringLiteral("付费方式"))) {
    case 1:
        d.payment = QStringLiteral("现金");
        d.signBill = SignBill::Hide;
        break;
    case 3:
        d.payment = QStringLiteral("支票");
        d.signBill = SignBill::Hide;
        break;
    case 4:
        d.payment = QStringLiteral("银行卡");
        d.signBill = SignBill::Hide;
        break;
    // Only this kind fills signUnit and signer; for the others both stay empty even if the row
    // holds values.
    case 2:
        d.payment = QStringLiteral("签单");
        d.signBill = SignBill::Show;
        d.signUnit = trimmed("签单部门");
        d.signer = trimmed("具体签单人");
        break;
    default:
        break;
    }
    return d;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const dw::Definition &dw_select_user6()
{
    static const dw::Definition d = listOf(
        QStringLiteral("dw_select_user6"),
        {QStringLiteral("客人编号"), QStringLiteral("姓名"), QStringLiteral("房间名称"), QStringLiteral("性别"),
         QStringLiteral("登记时间"), QStringLiteral("客人类型"), QStringLiteral("预付款")});
    return d;
}

// Has the same column names as the Chinese list, so listGuests, roomRow and choiceAt work on
// either.
const dw::Definition &dw_select_user6_e()
{
    static const dw::Definition d = listOf(
        QStringLiteral("dw_select_user6_e"),
        {QStringLiteral("Account no"), QStringLiteral("name "), QStringLiteral("room name"), QStringLiteral("sex"),
         QStringLiteral("Registration time\n"), QStringLiteral("guest type"), QStringLiteral("Advanced payment\n")});
    return d;
}

const dw::Definition &listDefinition(Language language)
{
    return language == Language::English ? dw_select_user6_e() : dw_select_user6();
}

// Relies on the positions in kPaymentItems: 0 all, 1 cash, 2 sign bill. A text that matches none
// of them becomes Other, not All.
Payment paymentOf(const QString &itemText)
{
    const QString item = text::trimSpaces(itemText);
    if (item.isEmpty() || item == kPaymentItems.at(0))
        return Payment::All;
    if (item == kPaymentItems.at(1))
        return Payment::Cash;
    if (item == kPaymentItems.at(2))
        return Payment::SignBill;
    return Payment::Other;
}

// fieldOf maps positions to fields, so both languages must keep the same order. Only the Chinese
// list has the fourth, empty item.
QStringList fieldItems(Language language)
{
    if (language == Language::English)
        return {QStringLiteral("Room no"), QStringLiteral("Guest name"), QStringLiteral("Credential no")};
    return {QStringLiteral("房间名称"), QStringLiteral("姓名"), QStringLiteral("证件号码"), QString()};
}

// Compares the whole text untrimmed. "Guest name" is at position 1 in English and gives Name; the
// empty item (3) and an unknown text (-1) both end in None.
Field fieldOf(const QString &itemText, Language language)
{
    switch (fieldItems(language).indexOf(itemText)) {
    case 0: return Field::Room;
    case 1: return Field::Name;
    case 2: return Field::IdNumber;
    default: return Field::None;
    }
}

// Works on its own copy, so the payment filter carries over and the caller's conditions stay as
// they were.
Conditions withText(Conditions conditions, Field field, const QString &typed)
{
    conditions.field = field;
    conditions.text = text::trimSpaces(typed);
    return conditions;
}

// The marker is the argument's name with a colon in front. The pattern is supplied even when the
// clause has no marker, as in a room search, so values has one entry for the one argument listOf
// declares.
std::optional<Query> listQuery(const Dialect &dialect, int stayor, const Conditions &conditions)
{
    const std::optional<QString> where = whereClause(dialect, stayor, conditions, QLatin1Char(':') + kPatternArgument);
    if (!where)
        return std::nullopt;
    return Query{kSelect + *where, {patternOf(conditions.text)}};
}

Listing listGuests(Transaction &t, dw::DataStore &guests, int stayor, const Conditions &conditions)
{
    const std::optional<Query> query = listQuery(t.dialect(), stayor, conditions);
    if (!query) {
        // An unknown selector counts as an empty list, not as a failure: failureText stays empty.
        guests.reset();
        return {};
    }
    // Declared before op, which holds a pointer to it, so that it outlives op.
    CollectingReporter reporter;
    Operation op(t, kErrorTitle, &reporter);
    // The store's own statement is put back right after the retrieve and before the result is
    // checked, so success and failure both leave it in place.
    const QString stored = guests.sqlSelect();
    guests.setSqlSelect(query->sql);
    const int rows = guests.retrieve(t, query->values);
    guests.setSqlSelect(stored);
    // retrieve runs on the transaction and not through op, so its failure has to be recorded here;
    // readRooms reads through op, which notes its own.
    if (rows < 0) {
        op.failWithDatabaseText(kListUnreadable);
        guests.reset();
        return {0, op.failureText()};
    }

    // Kept in row order: row 1 of the store is index 0 here, which the loop that writes the rooms
    // relies on.
    QStringList numbers;
    numbers.reserve(guests.rowCount());
    for (int row = 1; row <= guests.rowCount(); ++row)
        numbers << guests.itemString(row, QStringLiteral("no"));
    QHash<QString, QStringList> rooms;
    // Drops the guests already listed too, so that no list appears with its rooms missing.
    if (!readRooms(op, numbers, rooms)) {
        guests.reset();
        return {0, op.failureText()};
    }
    // A guest without any stay has no hash entry and gets an empty text, which replaces the value
    // the SELECT brought.
    for (int row = 1; row <= guests.rowCount(); ++row)
        guests.setItem(row, QStringLiteral("room"), rooms.value(numbers.at(row - 1)).join(QLatin1Char(';')));
    return {guests.rowCount(), QString()};
}

// Works on the joined text that listGuests wrote, so typing 04 finds a row showing "301;204*".
int roomRow(const dw::DataStore &guests, const QString &typed)
{
    // The text as typed, a % or _ in it a wildcard as in the SQL searches.
    return guests.find(dw::where(QStringLiteral("room"), dw::Op::Like, QLatin1Char('%') + typed + QLatin1Char('%')));
}

// Rows count from 1. The column is tested only for being empty, so it makes no difference which
// one was clicked. Otherwise the Choice is empty and its isMade() is false.
Choice choiceAt(const dw::DataStore &guests, int row, const QString &column)
{
    if (row < 1 || row > guests.rowCount() || column.isEmpty())
        return {};
    return {guests.itemString(row, QStringLiteral("no")), text::trimSpaces(guests.itemString(row, QStringLiteral("name")))};
}

// Applies 离开 <> 1 again, so a guest settled since the list was read gives none.
std::optional<Detail> readDetail(Transaction &t, const Choice &choice)
{
    const std::optional<Row> row = t.selectOne(
        QStringLiteral("SELECT 从何处, 性别, 民族, 随行人数, 登记时间, 登记处理服务员, 客人类型, 证件类型, 证件号码, 住址, "
                       "付费方式, 签单部门, 具体签单人, 预付款 FROM 客人信息表 WHERE 客人编号 = ? AND 姓名 = ? AND 离开 <> 1"),
        {choice.number, choice.name});
    if (!row)
        return std::nullopt;
    return detailOf(*row, choice);
}

} // namespace guest_finder
