/*
 * Writes hotel test data into the database one fact at a time: each writing call puts down a room
 * type, guest, stay, payment, ledger line, shift, setting or the like and commits it on its own.
 * All of them go through fact(), which runs the call's lambda and, at the first failure, rolls
 * back, fails the running test at the caller's line and turns later writing calls into no-ops. The
 * builder remembers the last type, floor and level and the guests it added. So order matters: a
 * type and floor come before the rooms that default to them, a guest and room before a stay, a
 * shift before earlierShift().
 */
#include "hotel_builder.h"

#include "hotel_fixtures.h"
#include "platform/clock.h"

#include <QStringList>
#include <QTest>

namespace fixtures {
namespace {

// For columns where "not given" is NULL: an invalid QVariant binds as NULL. Empty and null texts
// are treated alike, so a caller cannot store '' through this; orEmpty() is for that.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Empty text is stored as '' (a null QString would bind as NULL).
QVariant orEmpty(const QString &text)
{
    // Only the null case needs replacing; an empty text that is not null already binds as ''.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// QVariant has no constructor for Money, so the amount is wrapped as its own type and reaches the
// transaction as a Money, not as a double or a text.
QVariant money(Money amount)
{
    return QVariant::fromValue(amount);
}

} // namespace

Hotel::Hotel(Transaction &t) : m_t(t) {}

// Runs `write` as one transaction. `what` opens the error message, and `where` is the place in the
// test that made the call. It returns the builder whether or not the write succeeded, so calls can
// be chained without checking each one.
Hotel &Hotel::fact(const QString &what, const Where &where, const std::function<bool()> &write)
{
    // QTest::qFail() marks the test as failed but does not leave the test function, so the rest of
    // the chain still runs. Stopping here keeps the first error as the reported one and writes
    // nothing on top of a missing fact.
    if (!m_error.isEmpty())
        return *this;
    // A reason found below must come from this write, not from one before it.
    m_refusal.clear();
    // The commit is tried only when `write` returned true; a failed commit takes the same path as
    // a failed write.
    if (write() && m_t.commit())
        return *this;
    // Taken before the rollback, which uses the same transaction object and could replace the
    // error text. A refusal goes first because then no SQL statement failed and sqlerrtext would
    // say nothing about the cause.
    const QString reason = m_refusal.isEmpty() ? m_t.sqlerrtext : m_refusal;
    // Removes what a fact of several statements had already written, for example the deposit line
    // when the update of the guest's totals fails.
    m_t.rollback();
    m_error = QStringLiteral("%1 not written: %2").arg(what, reason);
    // Reports the failure at the test's own line; QFAIL here would name this file for every error.
    QTest::qFail(qPrintable(m_error), where.file_name(), int(where.line()));
    return *this;
}

// For a failure that is not an SQL error, such as an unknown guest. It returns false so that a
// lambda can end with `return refuse(...)`.
bool Hotel::refuse(const QString &why)
{
    m_refusal = why;
    return false;
}

namespace {

// "INSERT INTO table (columns) VALUES (?, ...)" and its binds.
std::pair<QString, QVariantList> insertStatement(const QString &table, const QList<std::pair<QString, QVariant>> &values)
{
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    // The three lists grow together, so the n-th question mark belongs to the n-th column and the
    // n-th bind.
    for (const auto &[column, value] : values) {
        columns << column;
        marks << QStringLiteral("?");
        binds << value;
    }
    // Two values a and b for table t give "INSERT INTO t (a, b) VALUES (?, ?)". Table and column
    // names go into the text as they are; only values are bound. The one arg() call with three
    // texts fills all places in a single pass, so a percent sign in a name is not taken for a
    // place.
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            binds};
}

} // namespace

bool Hotel::insert(const QString &table, const QList<std::pair<QString, QVariant>> &values)
{
    const auto [sql, binds] = insertStatement(table, values);
    return m_t.execute(sql, binds);
}

// Inserts a row and returns the value the database gave its `key` column. RETURNING reads it in
// the same statement, so no second query has to guess which row was the new one. deposit() needs
// it to tie a card line to its deposit.
std::optional<qint64> Hotel::insertKeyed(const QString &table, const QList<std::pair<QString, QVariant>> &values,
                                         const QString &key)
{
    const auto [sql, binds] = insertStatement(table, values);
    const auto row = m_t.selectOne(sql + QStringLiteral(" RETURNING ") + key, binds);
    // No refusal is set here, so fact() reports the transaction's own error text.
    if (!row || m_t.sqlcode != 0)
        return std::nullopt;
    return row->integer(key);
}

// The default for times a caller leaves out. Each call reads the clock again, so a lambda that
// needs one moment in two places keeps it in a local first, as deposit() and roomFee() do.
QDateTime Hotel::now() const
{
    return f_getdate();
}

std::optional<Hotel::GuestRow> Hotel::added(const QString &guest) const
{
    // Searches from the newest back, so of two guests with the same name the later one is meant.
    // The earlier one can still be reached by number.
    for (auto it = m_guests.crbegin(); it != m_guests.crend(); ++it) {
        if (it->name == guest || it->number == guest)
            return *it;
    }
    return std::nullopt;
}

// Gives an empty text for a guest not added here, and unlike findGuest() records no refusal, so
// asking does not fail the test.
QString Hotel::guestNumber(const QString &guest) const
{
    const auto row = added(guest);
    return row ? row->number : QString();
}

// The lookup for the writing calls. It knows only guests added through guest() of this builder; a
// guest row written in another way is refused even though it is in the database.
std::optional<Hotel::GuestRow> Hotel::findGuest(const QString &guest)
{
    const auto row = added(guest);
    if (!row)
        refuse(QStringLiteral("no guest %1 was added by this builder").arg(guest));
    return row;
}

// Returns nothing both when the query fails and when the room does not exist. Only the second sets
// a refusal, so in the first case fact() shows the SQL error.
std::optional<Hotel::RoomRow> Hotel::readRoom(const QString &room)
{
    // The LEFT JOIN keeps a room whose type is NULL or has no row of its own; an inner join would
    // report such a room as missing.
    const auto row = m_t.selectOne(QStringLiteral("SELECT r.规格名称, r.床位数, t.价格一 FROM 客房信息表 r"
                                                  " LEFT JOIN 客房规格表 t ON t.规格名称 = r.规格名称 WHERE r.房间名称 = ?"),
                                   {room});
    if (m_t.sqlcode == -1)
        return std::nullopt;
    if (!row) {
        refuse(QStringLiteral("no room %1").arg(room));
        return std::nullopt;
    }
    RoomRow result;
    result.type = row->value(QStringLiteral("规格名称"));
    // A room without a bed count is taken as having one bed, which then becomes the default for
    // the beds used by a stay.
    result.beds = row->isNull(QStringLiteral("床位数")) ? 1 : int(row->integer(QStringLiteral("床位数")));
    result.listPrice = row->money(QStringLiteral("价格一"));
    return result;
}

// Numbers run per day: the date as yy-MM-dd, then a counter of three digits with no separator.
// With 26-03-05007 as the highest of 5 March 2026, the next is 26-03-05008. MAX compares texts;
// the leading zeros make that agree with the order of the counters while they have three digits.
QString Hotel::nextGuestNumber(const QDate &day)
{
    const QString prefix = day.toString(QStringLiteral("yy-MM-dd"));
    const auto row = m_t.selectOne(QStringLiteral("SELECT MAX(客人编号) AS last FROM 客人信息表 WHERE 客人编号 LIKE ?"),
                                   {prefix + QLatin1Char('%')});
    // The empty text tells guest() that the query failed.
    if (m_t.sqlcode == -1)
        return {};
    // MAX gives a row even when no number matches, with NULL in it. Nothing then follows the
    // prefix, toInt() gives 0 and the day starts at 001.
    const int next = row ? row->text(QStringLiteral("last")).mid(prefix.size()).toInt() + 1 : 1;
    return prefix + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
}

Hotel &Hotel::type(const QString &name, const QList<Money> &prices, Where where)
{
    return fact(QStringLiteral("type %1").arg(name), where, [&] {
        static const QStringList columns{QStringLiteral("价格一"), QStringLiteral("价格二"), QStringLiteral("价格三"),
                                         QStringLiteral("价格四"), QStringLiteral("价格五"), QStringLiteral("价格六"),
                                         QStringLiteral("价格七"), QStringLiteral("价格八")};
        QList<std::pair<QString, QVariant>> values{{QStringLiteral("规格名称"), name}};
        // A short price list is filled up with its last price: {200, 180} gives 价格一 200 and the
        // other seven 180. Prices past the eighth are ignored. An empty list writes NULL
        // everywhere and must be tested first, since last() needs an element.
        for (int i = 0; i < columns.size(); ++i)
            values.append({columns.at(i), prices.isEmpty() ? QVariant() : money(prices.value(i, prices.last()))});
        if (!insert(QStringLiteral("客房规格表"), values))
            return false;
        // Remembered for the rooms that follow. It is set before the commit, which does no harm:
        // if the commit fails, no later call writes anything.
        m_lastType = name;
        return true;
    });
}

Hotel &Hotel::floor(const QString &name, Where where)
{
    return fact(QStringLiteral("floor %1").arg(name), where, [&] {
        if (!insert(QStringLiteral("房间楼层表"), {{QStringLiteral("楼层名称"), name}}))
            return false;
        // The default floor of the rooms that follow, until another floor is added.
        m_lastFloor = name;
        return true;
    });
}

Hotel &Hotel::room(const QString &name, const RoomFacts &facts, Where where)
{
    return fact(QStringLiteral("room %1").arg(name), where, [&] {
        // A type or floor given in the facts is used even when it is empty, so a test can store
        // such a value on purpose. One left out becomes the last added, or NULL when the builder
        // has added none.
        return insert(QStringLiteral("客房信息表"),
                      {{QStringLiteral("房间名称"), name},
                       {QStringLiteral("规格名称"), facts.type ? QVariant(*facts.type) : orNull(m_lastType)},
                       {QStringLiteral("楼层名称"), facts.floor ? QVariant(*facts.floor) : orNull(m_lastFloor)},
                       {QStringLiteral("当前状态"), facts.state},
                       {QStringLiteral("床位数"), facts.beds},
                       {QStringLiteral("电话号码"), facts.phone},
                       {QStringLiteral("说明"), orEmpty(facts.note)},
                       {QStringLiteral("zdfjf"), orEmpty(facts.hourlyRule)},
                       {QStringLiteral("记价方式"), facts.pricing},
                       {QStringLiteral("清洁"), orNull(facts.cleaned)}});
    });
}

Hotel &Hotel::guest(const QString &name, const GuestFacts &facts, Where where)
{
    return fact(QStringLiteral("guest %1").arg(name), where, [&] {
        // The number is made from the registration day, not from today, so a guest registered in
        // the past gets a number of that day's series.
        const QDateTime registered = facts.registered.isValid() ? facts.registered : now();
        const QString number = facts.number.isEmpty() ? nextGuestNumber(registered.date()) : facts.number;
        if (number.isEmpty())
            return false;
        // The 离开 flag comes from `left` alone, while `leftAt` decides both the leaving time and
        // the operator who handled it. A test that wants a guest fully gone gives both.
        if (!insert(QStringLiteral("客人信息表"), {{QStringLiteral("客人编号"), number},
                                                   {QStringLiteral("姓名"), name},
                                                   {QStringLiteral("性别"), facts.sex},
                                                   {QStringLiteral("登记时间"), registered},
                                                   {QStringLiteral("登记处理服务员"), kSeededOperator},
                                                   {QStringLiteral("付费方式"), facts.payment},
                                                   {QStringLiteral("离开"), facts.left},
                                                   {QStringLiteral("黑名单"), facts.blacklisted},
                                                   {QStringLiteral("证件类型"), orNull(facts.idType)},
                                                   {QStringLiteral("证件号码"), orNull(facts.idNumber)},
                                                   {QStringLiteral("理由"), orNull(facts.reason)},
                                                   {QStringLiteral("业务员编号"), orNull(facts.salesperson)},
                                                   {QStringLiteral("签单部门"), orNull(facts.signUnit)},
                                                   {QStringLiteral("客人类别"), facts.kind},
                                                   {QStringLiteral("离开时间"), facts.leftAt.isValid() ? QVariant(facts.leftAt) : QVariant()},
                                                   {QStringLiteral("离开处理服务员"),
                                                    facts.leftAt.isValid() ? QVariant(kSeededOperator) : QVariant()},
                                                   {QStringLiteral("客人类型"), orNull(facts.guestType)}}))
            return false;
        // Only now can later calls find the guest, by the name or the number stored here.
        m_guests.append({number, name});
        return true;
    });
}

// Writes a current stay and, with `occupy`, marks the room as occupied. The guest must have been
// added by this builder and the room must be in the database.
Hotel &Hotel::stay(const QString &guest, const QString &room, const StayFacts &facts, Where where)
{
    return fact(QStringLiteral("stay of %1 in %2").arg(guest, room), where, [&] {
        const auto who = findGuest(guest);
        // The room is read only when the guest was found, so the refusal set by findGuest() is not
        // replaced by one about the room.
        const auto roomRow = who ? readRoom(room) : std::nullopt;
        if (!who || !roomRow)
            return false;
        // Without a price the stay costs the list price times the days, so 200 for 3 days gives
        // 600; the discount is stored beside it and not applied. Without a bed count the guest
        // takes all beds. The deposit goes to this row only: the guest's totals change through
        // deposit().
        const bool written = insert(
            QStringLiteral("客房客人入住表"),
            {{QStringLiteral("房间名称"), room},
             {QStringLiteral("床位数"), roomRow->beds},
             {QStringLiteral("床位使用数"), facts.beds.value_or(roomRow->beds)},
             {QStringLiteral("客人编号"), who->number},
             {QStringLiteral("姓名"), who->name},
             {QStringLiteral("入住处理服务员"), facts.clerk},
             {QStringLiteral("入住时间"), facts.checkIn.isValid() ? facts.checkIn : now()},
             {QStringLiteral("预住天数"), facts.days},
             {QStringLiteral("折扣"), facts.discount},
             {QStringLiteral("预定价格"), money(facts.price.value_or(roomRow->listPrice * facts.days))},
             {QStringLiteral("记价方式"), facts.pricing},
             {QStringLiteral("入住说明"), orEmpty(facts.note)},
             {QStringLiteral("预付款"), money(facts.deposit)},
             {QStringLiteral("sfbm"), facts.privacy},
             {QStringLiteral("ystf_flag"), facts.checkOutAllowed}});
        // With `occupy` off, the stay is written but the room keeps its state, for tests that need
        // the two to differ.
        return written
            && (!facts.occupy
                || m_t.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"),
                               {int(room_state::Occupied), room}));
    });
}

// Writes a stay straight into the history table. It needs no current stay before it, removes none
// and leaves the room's state alone.
Hotel &Hotel::pastStay(const QString &guest, const QString &room, const PastStayFacts &facts, Where where)
{
    return fact(QStringLiteral("past stay of %1 in %2").arg(guest, room), where, [&] {
        const auto who = findGuest(guest);
        const auto roomRow = who ? readRoom(room) : std::nullopt;
        if (!who || !roomRow)
            return false;
        // The end of the stay fixes the other defaults. Without a check-in time the days are
        // counted back from it: leaving on 10 May after 2 days means arriving on 8 May.
        const QDateTime checkOut = facts.checkOut.isValid() ? facts.checkOut : now();
        const Money price = facts.price.value_or(roomRow->listPrice * facts.days);
        // The amount due is the agreed price unless `due` is given, and `noDue` writes NULL even
        // over a given `due`. Settlement time and clerk are filled only when `settled` is set; the
        // time then defaults to the check-out, and a `settledAt` without `settled` is ignored.
        return insert(QStringLiteral("客房客人入住历史表"),
                      {{QStringLiteral("房间名称"), room},
                       {QStringLiteral("规格名称"), roomRow->type},
                       {QStringLiteral("床位使用数"), facts.beds.value_or(roomRow->beds)},
                       {QStringLiteral("入住时间"), facts.checkIn.isValid() ? facts.checkIn : checkOut.addDays(-facts.days)},
                       {QStringLiteral("退房时间"), checkOut},
                       {QStringLiteral("预住天数"), facts.days},
                       {QStringLiteral("实住天数"), facts.daysStayed.value_or(QVariant(facts.days))},
                       {QStringLiteral("客人编号"), who->number},
                       {QStringLiteral("姓名"), who->name},
                       {QStringLiteral("折扣"), facts.discount ? QVariant(*facts.discount) : QVariant()},
                       {QStringLiteral("预定价格"), money(price)},
                       {QStringLiteral("应付价格"), facts.noDue ? QVariant() : money(facts.due.value_or(price))},
                       {QStringLiteral("已结账"), facts.settled},
                       {QStringLiteral("开房处理服务员"), facts.clerk},
                       {QStringLiteral("退房处理服务员"), facts.clerk},
                       {QStringLiteral("说明"), orEmpty(facts.note)},
                       {QStringLiteral("预付款"), money(facts.deposit)},
                       {QStringLiteral("记价方式"), facts.pricing},
                       {QStringLiteral("czflag"), orEmpty(facts.flag)},
                       {QStringLiteral("hffj"), orNull(facts.continuedIn)},
                       {QStringLiteral("结帐时间"),
                        facts.settled ? QVariant(facts.settledAt.isValid() ? facts.settledAt : checkOut) : QVariant()},
                       {QStringLiteral("结帐处理服务员"), facts.settled ? QVariant(facts.clerk) : QVariant()}});
    });
}

// Writes the deposit line, a card line if part was paid by card, and brings the totals up to date
// on the guest and, when a room is given, on the stay there. Such a stay has to be written first
// for its total to change.
Hotel &Hotel::deposit(const QString &guest, Money amount, const DepositFacts &facts, Where where)
{
    return fact(QStringLiteral("deposit %1 of %2").arg(amount.toPlain(), guest), where, [&] {
        const auto who = findGuest(guest);
        if (!who)
            return false;
        // A negative amount is a refund. It lowers 预付款 but leaves csyfk, which adds up only what
        // was taken: from zero, 300 and then -100 give 预付款 200 and csyfk 300.
        const Money taken = amount.isNegative() ? Money() : amount;
        // Taken once, so the deposit line and its card line carry the same time.
        const QDateTime when = facts.when.isValid() ? facts.when : now();
        const std::optional<qint64> row =
            insertKeyed(QStringLiteral("jd_yjb"),
                        {{QStringLiteral("krbh"), who->number},
                         {QStringLiteral("xm"), who->name},
                         {QStringLiteral("fjh"), orNull(facts.room)},
                         {QStringLiteral("je"), money(amount)},
                         {QStringLiteral("rq"), when},
                         {QStringLiteral("czr"), facts.clerk},
                         {QStringLiteral("sm"), orEmpty(facts.note)}},
                        QStringLiteral("u_id"));
        // The chain stops at the first step that fails, and fact() then rolls back the earlier
        // ones. The card amount is the one given in `card`, not the whole deposit, and yjid holds
        // the key of the deposit line it belongs to.
        return row
            && (!facts.card
                || insert(QStringLiteral("jd_yhjz"), {{QStringLiteral("krbh"), who->number},
                                                      {QStringLiteral("xm"), who->name},
                                                      {QStringLiteral("fjh"), orEmpty(facts.room)},
                                                      {QStringLiteral("je"), money(*facts.card)},
                                                      {QStringLiteral("rq"), when},
                                                      {QStringLiteral("czr"), facts.clerk},
                                                      {QStringLiteral("flag"), QStringLiteral("押金")},
                                                      {QStringLiteral("yjid"), *row}}))
            && m_t.execute(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2), csyfk = round(csyfk + ?, 2)"
                                          " WHERE 客人编号 = ?"),
                           {money(amount), money(taken), who->number})
            && (facts.room.isEmpty()
                || m_t.execute(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = round(预付款 + ?, 2)"
                                              " WHERE 客人编号 = ? AND 房间名称 = ?"),
                               {money(amount), who->number, facts.room}));
    });
}

Hotel &Hotel::sundry(const QString &item, Money amount, const SundryFacts &facts, Where where)
{
    return fact(QStringLiteral("sundry %1 of %2").arg(item, amount.toPlain()), where, [&] {
        // A sundry may belong to no guest. An empty row then stands for "nobody" and its texts
        // become NULL, while a named guest who is unknown still gives no value and fails the fact.
        const auto who = facts.guest.isEmpty() ? std::optional<GuestRow>(GuestRow{}) : findGuest(facts.guest);
        return who
            && insert(QStringLiteral("杂费详单表"), {{QStringLiteral("krbh"), orNull(who->number)},
                                                   {QStringLiteral("krxm"), orNull(who->name)},
                                                   {QStringLiteral("fjh"), orNull(facts.room)},
                                                   {QStringLiteral("xmmc"), item},
                                                   {QStringLiteral("je"), money(amount)},
                                                   {QStringLiteral("syy"), facts.clerk},
                                                   {QStringLiteral("rq"), facts.when.isValid() ? facts.when : now()}});
    });
}

// A card line on its own. Unlike the one deposit() writes, it has no yjid and takes its flag from
// the facts, and it changes no totals.
Hotel &Hotel::cardPayment(const QString &guest, const QString &room, Money amount, const CardFacts &facts, Where where)
{
    return fact(QStringLiteral("card payment %1 of %2").arg(amount.toPlain(), guest), where, [&] {
        const auto who = findGuest(guest);
        return who
            && insert(QStringLiteral("jd_yhjz"), {{QStringLiteral("krbh"), who->number},
                                                  {QStringLiteral("xm"), who->name},
                                                  {QStringLiteral("fjh"), room},
                                                  {QStringLiteral("je"), money(amount)},
                                                  {QStringLiteral("rq"), facts.when.isValid() ? facts.when : now()},
                                                  {QStringLiteral("czr"), facts.clerk},
                                                  {QStringLiteral("flag"), facts.flag}});
    });
}

// Writes only the record of the change. The stay keeps its room and both rooms keep their states,
// so a test that needs them moved has to do so itself.
Hotel &Hotel::roomChange(const QString &guest, const QString &fromRoom, const QString &toRoom,
                         const RoomChangeFacts &facts, Where where)
{
    return fact(QStringLiteral("room change of %1 from %2 to %3").arg(guest, fromRoom, toRoom), where, [&] {
        const auto who = findGuest(guest);
        return who
            && insert(QStringLiteral("客人换房表"), {{QStringLiteral("krbh"), who->number},
                                                  {QStringLiteral("xm"), who->name},
                                                  {QStringLiteral("old_fjh"), fromRoom},
                                                  {QStringLiteral("new_fjh"), toRoom},
                                                  {QStringLiteral("czy"), kSeededOperator},
                                                  {QStringLiteral("sj"), facts.when.isValid() ? facts.when : now()}});
    });
}

// The common body of phoneLine() and diningLine(), whose tables share these columns. It takes
// `where` from them so that a failure is still reported at the test's line.
Hotel &Hotel::chargeLine(const QString &table, const QString &guest, const QString &room, Money amount,
                         const ChargeLineFacts &facts, const Where &where)
{
    return fact(QStringLiteral("%1 line %2 of %3").arg(table, amount.toPlain(), guest), where, [&] {
        const auto who = findGuest(guest);
        return who
            && insert(table, {{QStringLiteral("krbh"), who->number},
                              {QStringLiteral("fjh"), room},
                              {QStringLiteral("je"), money(amount)},
                              {QStringLiteral("rq"), facts.when.isValid() ? facts.when : now()},
                              {QStringLiteral("czy"), facts.clerk}});
    });
}

Hotel &Hotel::phoneLine(const QString &guest, const QString &room, Money amount, const ChargeLineFacts &facts, Where where)
{
    return chargeLine(QStringLiteral("u_dhfqd"), guest, room, amount, facts, where);
}

Hotel &Hotel::diningLine(const QString &guest, const QString &room, Money amount, const ChargeLineFacts &facts, Where where)
{
    return chargeLine(QStringLiteral("u_cyfqd"), guest, room, amount, facts, where);
}

// Writes one fee line and keeps the total per guest and room in jd_gffzb in step with it, so that
// the lines and their sum agree.
Hotel &Hotel::roomFee(const QString &guest, const QString &room, Money amount, const RoomFeeFacts &facts, Where where)
{
    return fact(QStringLiteral("room fee %1 of %2 in %3").arg(amount.toPlain(), guest, room), where, [&] {
        const auto who = findGuest(guest);
        const auto roomRow = who ? readRoom(room) : std::nullopt;
        if (!who || !roomRow)
            return false;
        // One moment for both date columns. gfrq always gets it; rzrq stays NULL for a fee not yet
        // entered.
        const QDateTime posted = facts.posted.isValid() ? facts.posted : now();
        if (!insert(QStringLiteral("jd_gffb"), {{QStringLiteral("krbh"), who->number},
                                                {QStringLiteral("fjh"), room},
                                                {QStringLiteral("gg"), roomRow->type},
                                                {QStringLiteral("ff"), money(amount)},
                                                {QStringLiteral("rzrq"), facts.entered ? QVariant(posted) : QVariant()},
                                                {QStringLiteral("gfrq"), posted},
                                                {QStringLiteral("czr"), kSeededOperator},
                                                {QStringLiteral("bz"), orEmpty(facts.note)}}))
            return false;
        // Tries the update first, since the guest may already have a total for this room. Fees of
        // 200 and then 150 leave zff 350 and gfcs 2.
        if (!m_t.execute(QStringLiteral("UPDATE jd_gffzb SET zff = round(zff + ?, 2), gfcs = gfcs + 1 WHERE krbh = ? AND fjh = ?"),
                         {money(amount), who->number, room}))
            return false;
        // An update that matches no row still returns true, with sqlcode 100. That is the first
        // fee, and it starts the total row. The code has to be read before another statement
        // changes it.
        return m_t.sqlcode != 100
            || insert(QStringLiteral("jd_gffzb"), {{QStringLiteral("krbh"), who->number},
                                                   {QStringLiteral("fjh"), room},
                                                   {QStringLiteral("gg"), roomRow->type},
                                                   {QStringLiteral("zff"), money(amount)},
                                                   {QStringLiteral("gfcs"), 1}});
    });
}

Hotel &Hotel::signBill(const QString &guest, const QString &room, Money amount, const SignBillFacts &facts, Where where)
{
    return fact(QStringLiteral("sign bill %1 of %2").arg(amount.toPlain(), guest), where, [&] {
        const auto who = findGuest(guest);
        if (!who)
            return false;
        // Without a unit in the facts, the bill goes to the one on the guest's row. It is read
        // from the database because the builder remembers only number and name. If that row has
        // been removed, the unit is NULL.
        QVariant unit = facts.unit;
        if (facts.unit.isEmpty()) {
            const auto row = m_t.selectOne(QStringLiteral("SELECT 签单部门 FROM 客人信息表 WHERE 客人编号 = ?"), {who->number});
            unit = row ? row->value(QStringLiteral("签单部门")) : QVariant();
        }
        // The payment date alone decides whether the three payment columns are filled. 已结账 comes
        // from `settled`, so the two can be set apart from each other.
        const bool paid = facts.paidAt.isValid();
        return insert(QStringLiteral("签单结账表"), {{QStringLiteral("客人编号"), who->number},
                                                  {QStringLiteral("房间号"), room},
                                                  {QStringLiteral("部门名称"), unit},
                                                  {QStringLiteral("签单人"), orNull(facts.signer)},
                                                  {QStringLiteral("签单金额"), money(amount)},
                                                  {QStringLiteral("已结账"), facts.settled},
                                                  {QStringLiteral("签单日期"), facts.when.isValid() ? facts.when : now()},
                                                  {QStringLiteral("结账日期"), paid ? QVariant(facts.paidAt) : QVariant()},
                                                  {QStringLiteral("结账人"), paid ? QVariant(kSeededOperator) : QVariant()},
                                                  {QStringLiteral("结账操作员"), paid ? QVariant(kSeededOperator) : QVariant()}});
    });
}

Hotel &Hotel::creditUnit(const QString &name, const CreditUnitFacts &facts, Where where)
{
    return fact(QStringLiteral("credit unit %1").arg(name), where, [&] {
        return insert(QStringLiteral("签单部门表"), {{QStringLiteral("部门名称"), name},
                                                  {QStringLiteral("简称"), orNull(facts.shortCode)},
                                                  {QStringLiteral("负责人"), orNull(facts.head)},
                                                  {QStringLiteral("说明"), orNull(facts.note)}});
    });
}

Hotel &Hotel::ledgerLine(const QString &unit, const LedgerLineFacts &facts, Where where)
{
    return fact(QStringLiteral("ledger line of %1").arg(unit), where, [&] {
        // The default text follows the side: a line with a credit is 收款, any other 前台费用. With both
        // sides given, the credit decides. A summary from the facts goes before either.
        const QString summary = !facts.summary.isEmpty() ? facts.summary
                                : facts.credit          ? QStringLiteral("收款")
                                                        : QStringLiteral("前台费用");
        // A side that is not given is NULL, not zero.
        return insert(QStringLiteral("jd_gzmxb"), {{QStringLiteral("gzdw"), unit},
                                                {QStringLiteral("rq"), facts.when.isValid() ? facts.when : now()},
                                                {QStringLiteral("zy"), summary},
                                                {QStringLiteral("jfje"), facts.debit ? money(*facts.debit) : QVariant()},
                                                {QStringLiteral("dfje"), facts.credit ? money(*facts.credit) : QVariant()}});
    });
}

Hotel &Hotel::ledgerMonth(const QString &unit, const QString &month, const LedgerMonthFacts &facts, Where where)
{
    // Keeps a figure not given (NULL) apart from a given zero.
    const auto amount = [](const std::optional<Money> &value) { return value ? money(*value) : QVariant(); };
    return fact(QStringLiteral("ledger month %1 of %2").arg(month, unit), where, [&] {
        // The figures are stored as given and nothing is worked out: an opening of 100 with debits
        // of 50 and no closing leaves qmye NULL. This lets a test store a month that does not add
        // up.
        return insert(QStringLiteral("jd_gzyb"), {{QStringLiteral("gzdw"), unit},
                                               {QStringLiteral("yf"), month},
                                               {QStringLiteral("qcye"), amount(facts.opening)},
                                               {QStringLiteral("bqjf"), amount(facts.debits)},
                                               {QStringLiteral("bqdf"), amount(facts.credits)},
                                               {QStringLiteral("qmye"), amount(facts.closing)}});
    });
}

// The number is what guest() stores as the guest's 业务员编号; the name is found only here.
Hotel &Hotel::salesperson(const QString &number, const QString &name, Where where)
{
    return fact(QStringLiteral("salesperson %1").arg(name), where, [&] {
        return insert(QStringLiteral("业务员表"), {{QStringLiteral("业务员编号"), number}, {QStringLiteral("业务员姓名"), name}});
    });
}

// The three sums are written as given and are not added up from phoneLine(), diningLine() or
// sundry(). A test that needs both to agree has to give matching amounts.
Hotel &Hotel::extraCharges(const QString &guest, const QString &room, const ExtraChargeFacts &facts, Where where)
{
    return fact(QStringLiteral("extra charges of %1 in %2").arg(guest, room), where, [&] {
        const auto who = findGuest(guest);
        return who
            && insert(QStringLiteral("附加费用表"), {{QStringLiteral("房间名称"), room},
                                                  {QStringLiteral("客人编号"), who->number},
                                                  {QStringLiteral("电话费"), money(facts.phone)},
                                                  {QStringLiteral("餐饮费"), money(facts.dining)},
                                                  {QStringLiteral("杂费"), money(facts.sundry)},
                                                  {QStringLiteral("结账"), facts.settled},
                                                  {QStringLiteral("结账日期"),
                                                   facts.settledAt.isValid() ? QVariant(facts.settledAt) : QVariant()}});
    });
}

// Sets the cash and signed parts on the guest's row, replacing what stood there. The other two
// parts, ykt and yhk, are left as they were.
Hotel &Hotel::combinedParts(const QString &guest, Money cash, Money signedPart, Where where)
{
    return fact(QStringLiteral("combined payment parts of %1").arg(guest), where, [&] {
        const auto who = findGuest(guest);
        return who
            && m_t.execute(QStringLiteral("UPDATE 客人信息表 SET xj = ?, qd = ? WHERE 客人编号 = ?"),
                           {money(cash), money(signedPart), who->number});
    });
}

// Writes all four parts, so one left out becomes NULL even if an earlier call had set it.
Hotel &Hotel::combinedParts(const QString &guest, const PaymentPartsFacts &parts, Where where)
{
    const auto amount = [](const std::optional<Money> &value) { return value ? money(*value) : QVariant(); };
    return fact(QStringLiteral("payment parts of %1").arg(guest), where, [&] {
        const auto who = findGuest(guest);
        return who
            && m_t.execute(QStringLiteral("UPDATE 客人信息表 SET xj = ?, ykt = ?, qd = ?, yhk = ? WHERE 客人编号 = ?"),
                           {amount(parts.cash), amount(parts.oneCard), amount(parts.signedPart), amount(parts.card),
                            who->number});
    });
}

// Deletes the row but keeps the guest in the builder's memory. Stays, bills and other records can
// thus still be written for a guest who has no row. It comes after the calls that read or update
// that row.
Hotel &Hotel::withoutGuestRow(const QString &guest, Where where)
{
    return fact(QStringLiteral("removal of the row of %1").arg(guest), where, [&] {
        const auto who = findGuest(guest);
        return who && m_t.execute(QStringLiteral("DELETE FROM 客人信息表 WHERE 客人编号 = ?"), {who->number});
    });
}

// The guest is written exactly as given, with no lookup, so a guest's name is not turned into a
// number here; use guestNumber() for that. No guest has to exist, and an amount not given is NULL.
Hotel &Hotel::movement(const MovementFacts &facts, Where where)
{
    return fact(QStringLiteral("movement of %1").arg(facts.guest), where, [&] {
        return insert(QStringLiteral("期内发生明细表"),
                      {{QStringLiteral("客人编号"), orNull(facts.guest)},
                       {QStringLiteral("姓名"), orNull(facts.name)},
                       {QStringLiteral("房间名称"), orNull(facts.room)},
                       {QStringLiteral("预付款"), facts.deposits ? money(*facts.deposits) : QVariant()},
                       {QStringLiteral("营业款"), facts.takings ? money(*facts.takings) : QVariant()},
                       {QStringLiteral("发生时间"), facts.when.isValid() ? facts.when : now()},
                       {QStringLiteral("操作人员"), facts.clerk},
                       {QStringLiteral("zdh"), orNull(facts.terminal)}});
    });
}

// Writes the terminal whether or not the database already has it. An existing row gets all three
// columns replaced, so a fact left out becomes NULL and does not keep its old value.
Hotel &Hotel::terminal(const QString &name, const TerminalFacts &facts, Where where)
{
    return fact(QStringLiteral("terminal %1").arg(name), where, [&] {
        const QVariant registered = facts.registered ? QStringLiteral("是") : QStringLiteral("否");
        if (!m_t.execute(QStringLiteral("UPDATE u_zdszb SET zc = ?, zby = ?, state = ? WHERE zdh = ?"),
                         {registered, orNull(facts.onDuty), orNull(facts.state), name}))
            return false;
        // sqlcode 100 means the update found no such terminal, so the row is inserted instead.
        return m_t.sqlcode != 100
            || insert(QStringLiteral("u_zdszb"), {{QStringLiteral("zdh"), name},
                                                  {QStringLiteral("zc"), registered},
                                                  {QStringLiteral("zby"), orNull(facts.onDuty)},
                                                  {QStringLiteral("state"), orNull(facts.state)}});
    });
}

// Adds the running shift of a terminal. It does not add the terminal itself; that is done by
// terminal(). earlierShift() reads the start and the clerk from this row.
Hotel &Hotel::shift(const QString &terminal, const ShiftFacts &facts, Where where)
{
    return fact(QStringLiteral("shift of %1").arg(terminal), where, [&] {
        return insert(QStringLiteral("u_zbyb"), {{QStringLiteral("zdh"), terminal},
                                                 {QStringLiteral("zby"), orNull(facts.onDuty)},
                                                 {QStringLiteral("jbsj"), facts.start.isValid() ? facts.start : now()},
                                                 {QStringLiteral("jyf"), money(facts.carriedDeposits)},
                                                 {QStringLiteral("jyy"), money(facts.carriedTakings)},
                                                 {QStringLiteral("qyf"), money(facts.periodDeposits)},
                                                 {QStringLiteral("qyy"), money(facts.periodTakings)},
                                                 {QStringLiteral("sjyf"), money(facts.upDeposits)},
                                                 {QStringLiteral("sjyy"), money(facts.upTakings)},
                                                 {QStringLiteral("xfyf"), money(facts.downDeposits)},
                                                 {QStringLiteral("xfyy"), money(facts.downTakings)}});
    });
}

// Adds the shift before the running one: a movement in its time, the handover that ended it, and
// its sums carried into the running shift. These three have to agree, so they are written as one
// fact.
Hotel &Hotel::earlierShift(const QString &terminal, const EarlierShiftFacts &facts, Where where)
{
    return fact(QStringLiteral("earlier shift of %1").arg(terminal), where, [&] {
        const std::optional<Row> current = m_t.selectOne(QStringLiteral("SELECT zby, jbsj FROM u_zbyb WHERE zdh = ?"), {terminal});
        // No row has two causes: a failed query, where the SQL error is reported, and a missing
        // shift, which needs a reason of its own.
        if (!current)
            return m_t.sqlcode == -1 ? false : refuse(QStringLiteral("the terminal has no shift"));
        const QDateTime start = current->dateTime(QStringLiteral("jbsj"));
        // The running shift's start is the moment of handover. The movement lies an hour before
        // it, so a shift begun at 08:00 gets one at 07:00, inside the earlier period. The clerk
        // now on duty is the one taking over. The sums are added to those already carried: 100 in
        // jyf and deposits of 300 give 400.
        return insert(QStringLiteral("期内发生明细表"), {{QStringLiteral("客人编号"), orNull(facts.guest)},
                                                        {QStringLiteral("预付款"), money(facts.deposits)},
                                                        {QStringLiteral("营业款"), money(facts.takings)},
                                                        {QStringLiteral("发生时间"), start.addSecs(-3600)},
                                                        {QStringLiteral("操作人员"), facts.handing},
                                                        {QStringLiteral("zdh"), terminal}})
               && insert(QStringLiteral("交缴接表"), {{QStringLiteral("交缴时间"), start},
                                                     {QStringLiteral("交缴方式"), 0},
                                                     {QStringLiteral("交班人员"), facts.handing},
                                                     {QStringLiteral("接班人员"), current->value(QStringLiteral("zby"))},
                                                     {QStringLiteral("预付款"), money(facts.deposits)},
                                                     {QStringLiteral("营业款"), money(facts.takings)},
                                                     {QStringLiteral("说明"), QStringLiteral("冲帐金额:0元")},
                                                     {QStringLiteral("zdh"), terminal}})
               && m_t.execute(QStringLiteral("UPDATE u_zbyb SET jyf = round(jyf + ?, 2), jyy = round(jyy + ?, 2) WHERE zdh = ?"),
                              {money(facts.deposits), money(facts.takings), terminal});
    });
}

Hotel &Hotel::level(const QString &name, const QList<int> &flags, Where where)
{
    return fact(QStringLiteral("level %1").arg(name), where, [&] {
        if (!addLevel(m_t, name, flags))
            return false;
        // The default level of the accounts that follow.
        m_lastLevel = name;
        return true;
    });
}

Hotel &Hotel::account(const QString &name, const AccountFacts &facts, Where where)
{
    return fact(QStringLiteral("account %1").arg(name), where, [&] {
        // A level given in the facts wins, then the last one added; with neither, the account gets
        // the level named by kSeededOperator.
        const QString levelName = facts.level.value_or(m_lastLevel.isEmpty() ? kSeededOperator : m_lastLevel);
        return addOperator(m_t, name, facts.password, levelName, facts.barred, facts.locked);
    });
}

Hotel &Hotel::setting(int row, const SettingFacts &facts, Where where)
{
    return fact(QStringLiteral("setting %1").arg(row), where, [&] {
        // Pairs each column with a pointer to its optional fact. An empty optional leaves the
        // column alone, while one holding a null QVariant writes NULL, so a test can clear a
        // column on purpose.
        const QList<std::pair<QString, const std::optional<QVariant> *>> given{
            {QStringLiteral("备注"), &facts.note},       {QStringLiteral("金币值"), &facts.amount},
            {QStringLiteral("整型值"), &facts.integer},  {QStringLiteral("时间值"), &facts.time},
            {QStringLiteral("字串值200"), &facts.text200}, {QStringLiteral("字串值30"), &facts.text30}};
        QList<std::pair<QString, QVariant>> values;
        for (const auto &[column, value] : given) {
            if (value->has_value())
                values.append({column, **value});
        }
        // With nothing to assign, the UPDATE below would have an empty SET list and fail with a
        // syntax error that hides the real cause.
        if (values.isEmpty())
            return refuse(QStringLiteral("no column given"));
        QStringList assignments;
        QVariantList binds;
        for (const auto &[column, value] : values) {
            assignments << column + QStringLiteral(" = ?");
            binds << value;
        }
        // Bound last, because the question mark of the WHERE clause follows those of the
        // assignments.
        binds << row;
        // Only the given columns are named, so an existing row keeps its other values. An amount
        // and an integer give "SET 金币值 = ?, 整型值 = ?".
        if (!m_t.execute(QStringLiteral("UPDATE 系统设置表 SET %1 WHERE 编号 = ?").arg(assignments.join(QStringLiteral(", "))),
                         binds))
            return false;
        // The insert needs the row number as a column of its own. It is added only now, as the
        // assignments above were built from the same list and must not contain it.
        values.prepend({QStringLiteral("编号"), row});
        return m_t.sqlcode != 100 || insert(QStringLiteral("系统设置表"), values);
    });
}

// For tests of a setting whose row is absent. setting() cannot bring that about, since it updates
// or inserts the row.
Hotel &Hotel::withoutSetting(int row, Where where)
{
    return fact(QStringLiteral("removal of setting %1").arg(row), where, [&] {
        return m_t.execute(QStringLiteral("DELETE FROM 系统设置表 WHERE 编号 = ?"), {row});
    });
}

} // namespace fixtures
