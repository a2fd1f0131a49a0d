#include "reports/daily/room_consumption_data.h"

#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QHash>
#include <QSet>

#include <array>
#include <optional>
#include <unordered_map>

namespace room_consumption {

namespace {

using namespace layout_parts;

const QString kOther = QStringLiteral("qt");

QString categoryColumn(int n)
{
    return QStringLiteral("lb_%1").arg(n);
}

// The guests of the listed stays; the span binds twice.
const QString kListedGuests = QStringLiteral(
    "SELECT 客人编号 FROM 客房客人入住表 WHERE 入住时间 BETWEEN ? AND ?"
    " UNION SELECT 客人编号 FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ?");
// The condition that `column` holds one of the guests `guests` selects. PostgreSQL is given them
// as an array, whose guests it looks up one by one in the column's index (a sub-select it hashes
// against the whole table); the embedded database walks the index for each guest of the sub-select.
QString ofGuests(const Dialect &dialect, const QString &column, const QString &guests)
{
    if (dialect.backend() == Dialect::Backend::Postgres)
        return QStringLiteral("%1 = ANY (ARRAY(%2))").arg(column, guests);
    return QStringLiteral("%1 IN (%2)").arg(column, guests);
}

// The guests of the checked-out rows; the span binds once.
const QString kLeftGuests = QStringLiteral("SELECT 客人编号 FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ?");

dw::Definition layout()
{
    using dw::Type;
    const QFont base = arial();
    dw::Definition d = dw::Definition(QStringLiteral("d_xfmx"))
                           .font(base)
                           .column(shown("fh", "房号", Type::String, 60))
                           .column(shown("krxm", "客人姓名", Type::String, 70))
                           .column(shown("yj", "收按金", Type::Decimal, 60))
                           .column(shown("fj", "房租", Type::Decimal, 60))
                           .column(shown("dhf", "电话费", Type::Decimal, 60))
                           .column(shown("cyf", "餐饮费", Type::Decimal, 60));
    for (int n = 1; n <= kCategoryColumns; ++n)
        d.column(dw::Column(categoryColumn(n), Type::Decimal).heading(QStringLiteral("Lb %1").arg(n)).width(60));
    d.column(shown("qt", "其他", Type::Decimal, 60).hidden())
        .column(shown("tyj", "退按金", Type::Decimal, 60))
        .column(shown("gz", "街帐", Type::Decimal, 60))
        .column(shown("sj", "上缴", Type::Decimal, 60))
        .column(shown("xf", "下放", Type::Decimal, 60))
        .column(shown("sgz", "收街帐", Type::Decimal, 60))
        .column(shown("tfr", "退房人", Type::String, 70))
        .column(shown("compute_1", "消费小计", Type::Decimal, 70))
        .text(headerText("t_1", QString::fromUtf8(kReportName), arial(12, true), Qt::AlignHCenter | Qt::AlignVCenter))
        .text(headerText("t_2", QStringLiteral("统计日期：")))
        .computed(summaryUnder(
            "t_3", [](const dw::Scope &) -> QVariant { return QStringLiteral("合计"); }, QStringLiteral("fh"),
            QString(), Qt::AlignLeft | Qt::AlignVCenter));
    QStringList summed{QStringLiteral("yj"), QStringLiteral("fj"), QStringLiteral("dhf"), QStringLiteral("cyf")};
    for (int n = 1; n <= kCategoryColumns; ++n)
        summed << categoryColumn(n);
    summed << QStringLiteral("tyj") << QStringLiteral("gz") << QStringLiteral("sgz") << QStringLiteral("compute_1")
           << kOther;
    for (int i = 0; i < summed.size(); ++i)
        d.computed(sumUnder(qPrintable(QStringLiteral("compute_%1").arg(i + 2)), summed[i]));
    // The period's hand-up and hand-down sums: texts the run sets, shown under 上缴 and 下放.
    for (const char *name : {"t_sj", "t_xf"}) {
        dw::Text holder = headerText(name, QString());
        holder.band = dw::Band::Summary;
        holder.visible = false;
        d.text(holder);
    }
    const auto textOf = [](const char *name) {
        return [text = QLatin1String(name)](const dw::Scope &scope) -> QVariant { return scope.store->text(text); };
    };
    d.computed(summaryUnder("compute_sj", textOf("t_sj"), QStringLiteral("sj"), QString(), Qt::AlignRight | Qt::AlignVCenter));
    d.computed(summaryUnder("compute_xf", textOf("t_xf"), QStringLiteral("xf"), QString(), Qt::AlignRight | Qt::AlignVCenter));
    return d;
}

QVariant cell(const std::optional<Money> &m)
{
    return m ? QVariant::fromValue(*m) : QVariant();
}

using PairKey = std::pair<QString, QString>;

PairKey pairKey(const QString &guest, const QString &room)
{
    return {guest, room};
}

struct PairHash {
    size_t operator()(const PairKey &key) const noexcept
    {
        return qHashMulti(0, text::KeyHash()(key.first), text::KeyHash()(key.second));
    }
};

// What a guest's lines in one room add up to, per category column (1 … 12; 0 for 其他).
struct RoomSums {
    std::array<Money, kCategoryColumns + 1> byColumn;
    bool hasOther = false;
    Money phone;
    Money dining;
    Money extras;  // 电话费 + 餐饮费 + 杂费, an empty one counting 0
};

struct SignedRoom {
    bool named = false;
    bool settled = false;
};

} // namespace

const dw::Definition &d_xfmx()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const QString &hotelName, dw::DataStore &store)
{
    const dw::DataStore::Filling filling(store);
    store.reset();
    const QVariantList once = span.binds();
    const QVariantList twice = once + once;
    store.setText(QStringLiteral("t_1"), hotelName + QString::fromUtf8(kReportName));
    store.setText(QStringLiteral("t_2"), QStringLiteral("报表时间:从") + span.start.date().toString(QStringLiteral("yyyy-MM-dd"))
                                             + QStringLiteral("到") + span.end.date().toString(QStringLiteral("yyyy-MM-dd")));

    // Hand-up and hand-down sums, in the general number format.
    Money up;
    Money down;
    const QList<Row> handed = t.select(QStringLiteral("SELECT 交缴方式, SUM(营业款) AS je FROM 交缴接表"
                                                      " WHERE 交缴时间 BETWEEN ? AND ? AND 交缴方式 IN (1, 2) GROUP BY 交缴方式"),
                                       once);
    const bool handedRead = t.sqlcode != -1;
    for (const Row &r : handed)
        (r.integer(QStringLiteral("交缴方式")) == 1 ? up : down) = r.money(QStringLiteral("je"));
    store.setText(QStringLiteral("t_sj"), up.toShortText());
    store.setText(QStringLiteral("t_xf"), down.toShortText());

    // The category columns: the headings set as texts, the columns beyond the categories hidden.
    const std::optional<QStringList> categories = t.selectTexts(QStringLiteral("SELECT xmlb FROM u_xmlb ORDER BY xmlb"));
    if (!categories)
        return false;
    QHash<QString, int> columnOf;
    for (int n = 1; n <= kCategoryColumns; ++n) {
        const bool used = n <= categories->size();
        if (used) {
            store.setHeading(categoryColumn(n), categories->at(n - 1));
            columnOf.insert(categories->at(n - 1), n);
        }
        store.setColumnVisible(categoryColumn(n), used);
    }

    // The items' columns by item id: an item of no listed category is left out (其他).
    QHash<qint64, int> columnOfItem;
    const QList<Row> items = t.select(QStringLiteral("SELECT u_id, xmlb FROM u_xfxmb WHERE xmlb IS NOT NULL"));
    if (t.sqlcode == -1)
        return false;
    for (const Row &r : items)
        if (const int n = columnOf.value(r.value(1).toString(), 0))
            columnOfItem.insert(r.value(0).toLongLong(), n);

    // The consumption of every listed guest by room, each line added to its item's column (his
    // other rooms' sums are never looked up). The rows are read by position: the statements name
    // their columns in this order.
    std::unordered_map<PairKey, RoomSums, PairHash> sums;
    // A guest's lines come one room after another: each run of a room is looked up once.
    QString lastGuest;
    QString lastRoom;
    RoomSums *lastSums = nullptr;
    const auto sumsOf = [&](const QVariant &guest, const QVariant &room) -> RoomSums & {
        if (!lastSums || guest.toString() != lastGuest || room.toString() != lastRoom) {
            lastGuest = guest.toString();
            lastRoom = room.toString();
            lastSums = &sums[pairKey(lastGuest, lastRoom)];
        }
        return *lastSums;
    };
    const bool linesRead = t.selectEach(
        QStringLiteral("SELECT krbh, fjmc, xfxmid, je FROM u_xfsyb WHERE %1")
            .arg(ofGuests(t.dialect(), QStringLiteral("krbh"), kListedGuests)),
        twice, [&](const QStringList &, QVector<QVariant> &line) {
            RoomSums &room = sumsOf(line.at(0), line.at(1));
            const int n = line.at(2).isNull() ? 0 : columnOfItem.value(line.at(2).toLongLong(), 0);
            room.byColumn[n] += Money::fromVariant(line.at(3));
            room.hasOther = room.hasOther || n == 0;
        });
    if (!linesRead)
        return false;
    // The extras of the stays' guest and room pairs: PostgreSQL looks them up stay by stay with
    // the stays (apart, by guest, they take it longer); the embedded database reads them by guest.
    const bool extrasWithStays = t.dialect().backend() == Dialect::Backend::Postgres;
    const QString extrasOfStay = QStringLiteral(
        " LEFT JOIN LATERAL (SELECT SUM(a.电话费) AS dh, SUM(a.餐饮费) AS cy,"
        " SUM(COALESCE(a.电话费, 0) + COALESCE(a.餐饮费, 0) + COALESCE(a.杂费, 0)) AS fj FROM 附加费用表 a"
        " WHERE a.客人编号 = %1.客人编号 AND a.房间名称 = %1.房间名称) a ON true");
    const QString extrasColumns = extrasWithStays ? QStringLiteral(", a.dh, a.cy, a.fj") : QString();
    const auto extrasJoined = [&](const char *stay) { return extrasWithStays ? extrasOfStay.arg(QLatin1String(stay)) : QString(); };
    if (!extrasWithStays) {
        const bool extrasRead = t.selectEach(
            QStringLiteral("SELECT 客人编号, 房间名称, 电话费, 餐饮费, 杂费 FROM 附加费用表 WHERE %1")
                .arg(ofGuests(t.dialect(), QStringLiteral("客人编号"), kListedGuests)),
            twice, [&](const QStringList &, QVector<QVariant> &extra) {
                RoomSums &room = sumsOf(extra.at(0), extra.at(1));
                const Money phone = Money::fromVariant(extra.at(2));
                const Money dining = Money::fromVariant(extra.at(3));
                room.phone += phone;
                room.dining += dining;
                room.extras += phone + dining + Money::fromVariant(extra.at(4));
            });
        if (!extrasRead)
            return false;
    }

    // The report's columns by index, looked up once; each row is appended whole.
    const auto index = [&](const QString &column) { return store.columnNumber(column) - 1; };
    const int fh = index(QStringLiteral("fh")), krxm = index(QStringLiteral("krxm")), yj = index(QStringLiteral("yj")),
              fj = index(QStringLiteral("fj")), dhf = index(QStringLiteral("dhf")), cyf = index(QStringLiteral("cyf")),
              qt = index(kOther), tyj = index(QStringLiteral("tyj")), gz = index(QStringLiteral("gz")),
              sgz = index(QStringLiteral("sgz")), tfr = index(QStringLiteral("tfr")),
              subtotalColumn = index(QStringLiteral("compute_1"));
    const qsizetype columns = store.definition().columns().size();
    QList<int> lb;
    for (int n = 1; n <= kCategoryColumns && n <= categories->size(); ++n)
        lb << index(categoryColumn(n));

    // The values of a stay's row (guest, room, name, deposit in the stay's first four values)
    // with its consumption; `due` is the room fee of a checked-out stay, in the subtotal too.
    bool otherShown = categories->size() > kCategoryColumns;
    const auto rowOf = [&](const QVector<QVariant> &stay, const RoomSums &consumed, const std::optional<Money> &due) {
        QVector<QVariant> values(columns);
        values[fh] = stay.at(1);
        values[krxm] = stay.at(2);
        if (!stay.at(3).isNull())
            values[yj] = QVariant::fromValue(Money::fromVariant(stay.at(3)));
        Money subtotal = consumed.phone + consumed.dining + due.value_or(Money());
        for (int i = 0; i < lb.size(); ++i) {
            const Money amount = consumed.byColumn[i + 1];
            values[lb[i]] = QVariant::fromValue(amount);
            subtotal += amount;
        }
        if (consumed.hasOther) {
            values[qt] = QVariant::fromValue(consumed.byColumn[0]);
            subtotal += consumed.byColumn[0];
            otherShown = true;
        }
        values[dhf] = QVariant::fromValue(consumed.phone);
        values[cyf] = QVariant::fromValue(consumed.dining);
        values[subtotalColumn] = QVariant::fromValue(subtotal);
        return values;
    };
    // What a stay (guest and room in its first two values) consumed; its extras, when read with
    // it, are its three values from `extrasAt`.
    const auto consumedIn = [&](const QVector<QVariant> &stay, int extrasAt) {
        const auto found = sums.find(pairKey(stay.at(0).toString(), stay.at(1).toString()));
        RoomSums consumed = found == sums.end() ? RoomSums() : found->second;
        if (extrasWithStays) {
            consumed.phone = Money::fromVariant(stay.at(extrasAt));
            consumed.dining = Money::fromVariant(stay.at(extrasAt + 1));
            consumed.extras = Money::fromVariant(stay.at(extrasAt + 2));
        }
        return consumed;
    };

    const bool openRead =
        t.selectEach(QStringLiteral("SELECT s.客人编号, s.房间名称, s.姓名, s.预付款%1 FROM 客房客人入住表 s%2"
                                    " WHERE s.入住时间 BETWEEN ? AND ? ORDER BY s.序号")
                         .arg(extrasColumns, extrasJoined("s")),
                     once, [&](const QStringList &, QVector<QVariant> &stay) {
                         store.appendRow(rowOf(stay, consumedIn(stay, 4), std::nullopt));
                     });
    if (!openRead)
        return false;

    // The guests checked out: their sign bills.
    std::unordered_map<PairKey, SignedRoom, PairHash> signedRooms;
    const bool billsRead = t.selectEach(QStringLiteral("SELECT 客人编号, 房间号, 已结账 FROM 签单结账表 WHERE %1")
                                            .arg(ofGuests(t.dialect(), QStringLiteral("客人编号"), kLeftGuests)),
                                        once, [&](const QStringList &, QVector<QVariant> &bill) {
                                            const QString guest = bill.at(0).toString();
                                            const bool settled = bill.at(2).toLongLong() == 1;
                                            for (const QString &room : bill.at(1).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                                                SignedRoom &signedRoom = signedRooms[pairKey(guest, room)];
                                                signedRoom.named = true;
                                                signedRoom.settled = signedRoom.settled || settled;
                                            }
                                        });
    if (!billsRead)
        return false;

    // With the guest's deposit and paid amount (null: no account row) and, when the deposit is
    // over the paid amount, the count of his history rows and the last of them, for the refund.
    const QString guestRows = QStringLiteral("FROM 客房客人入住历史表 o WHERE o.客人编号 = h.客人编号");
    const QString leftRows = QStringLiteral("SELECT h.客人编号, h.房间名称, h.姓名, h.预付款, h.应付价格, h.退房处理服务员, h.历史编号,"
                                            " g.预付款 AS deposit, g.实付款 AS paid,"
                                            " CASE WHEN g.预付款 > g.实付款 THEN (SELECT COUNT(*) %1) END AS n,"
                                            " CASE WHEN g.预付款 > g.实付款 THEN (SELECT MAX(o.历史编号) %1) END AS last_row"
                                            "%2 FROM 客房客人入住历史表 h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号%3"
                                            " WHERE h.退房时间 BETWEEN ? AND ? ORDER BY h.历史编号")
                                 .arg(guestRows, extrasColumns, extrasJoined("h"));
    const bool leftRead = t.selectEach(leftRows, once, [&](const QStringList &, QVector<QVariant> &stay) {
        const QString guest = stay.at(0).toString();
        const QString room = stay.at(1).toString();
        const std::optional<Money> due = stay.at(4).isNull() ? std::nullopt : std::optional(Money::fromVariant(stay.at(4)));
        const RoomSums consumed = consumedIn(stay, 11);
        QVector<QVariant> values = rowOf(stay, consumed, due);
        values[fj] = cell(due);
        values[tfr] = stay.at(5);

        Money refund;
        const Money deposit = Money::fromVariant(stay.at(7));
        const Money paid = Money::fromVariant(stay.at(8));
        const qint64 rows = stay.at(9).toLongLong();
        const qint64 last = stay.at(10).toLongLong();
        if (!stay.at(7).isNull() && !stay.at(8).isNull() && deposit > paid && rows > 0) {
            const QList<Money> shares = (deposit - paid).split(int(rows));
            refund = stay.at(6).toLongLong() == last ? shares.last() : shares.first();
        }
        values[tyj] = QVariant::fromValue(refund);

        const auto signedAt = signedRooms.find(pairKey(guest, room));
        const SignedRoom signedRoom = signedAt == signedRooms.end() ? SignedRoom() : signedAt->second;
        if (signedRoom.named && due) {
            const Money credit = *due + consumed.extras;
            values[gz] = QVariant::fromValue(credit);
            if (signedRoom.settled)
                values[sgz] = QVariant::fromValue(credit);
        }
        store.appendRow(std::move(values));
    });
    if (!leftRead)
        return false;
    store.setColumnVisible(kOther, otherShown);
    return handedRead;
}

} // namespace room_consumption
