#include "finance/shift/shift_detail_data.h"

#include "hotel/cash_journal.h"
#include "hotel/payment_codes.h"
#include "hotel/stay_history.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace shift_detail {

namespace {

using cash_journal::kCardDepositFlag;
using cash_journal::kCardSettlementFlag;
const QString &kExtensionFlag = stay_history::kNewPriceExtension;
const QString &kRoomChangeFlag = stay_history::kRoomChange;

// Whose rows a report takes, and when: the operator's in the period; in a terminal's shift also
// those the other operators at the terminal wrote, each with its money moving the terminal's
// account at the row's time.
struct Scope {
    QString operatorName;
    Period period;
    QString terminal;
    QStringList others;
};

// `column` in the period; the bounds are appended to `binds`.
QString inPeriod(const QString &column, const Period &period, QVariantList &binds)
{
    binds << period.start;
    if (!period.end)
        return column + QStringLiteral(" > ?");
    binds << *period.end;
    return column + QStringLiteral(" BETWEEN ? AND ?");
}

// The rows of the scope: written by `writer` about `guest` at `time`; the binds are appended.
QString inScope(const Scope &scope, const QString &writer, const QString &guest, const QString &time, QVariantList &binds)
{
    QString sql;
    if (scope.others.isEmpty()) {
        sql = writer + QStringLiteral(" = ?");
        binds << scope.operatorName;
    } else {
        QStringList marks;
        binds << scope.operatorName;
        for (const QString &other : scope.others) {
            marks << QStringLiteral("?");
            binds << other;
        }
        sql = writer + QStringLiteral(" IN (?, ") + marks.join(QStringLiteral(", ")) + QStringLiteral(") AND (") + writer
              + QStringLiteral(" = ? OR EXISTS (SELECT 1 FROM 期内发生明细表 m WHERE m.zdh = ? AND m.操作人员 = ") + writer
              + QStringLiteral(" AND m.客人编号 = ") + guest + QStringLiteral(" AND m.发生时间 = ") + time + QStringLiteral("))");
        binds << scope.operatorName << scope.terminal;
    }
    return sql + QStringLiteral(" AND ") + inPeriod(time, scope.period, binds);
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The settled flag is compared as "已结账 + 0" throughout: on the flag itself the embedded
// database would walk its (已结账, 退房时间) index, every settled stay of the years, instead of
// the operator's or the guest's and room's rows.

// Runs one select; a failure is kept as the report's first failure.
void read(Transaction &t, Report &report, const QString &sql, const QVariantList &binds,
          const std::function<void(const QVector<QVariant> &)> &take)
{
    const bool ok = t.selectEach(sql, binds, [&](const QStringList &, QVector<QVariant> &values) { take(values); });
    if (!ok && report.failure.isEmpty())
        report.failure = t.sqlerrtext;
}

// Sundry charges, numbered by the first appearance of their item.
void sundries(Transaction &t, const Scope &scope, Report &report)
{
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT fjh, xmmc, je, rq FROM 杂费详单表 WHERE ")
                        + inScope(scope, QStringLiteral("syy"), QStringLiteral("krbh"), QStringLiteral("rq"), binds)
                        + QStringLiteral(" ORDER BY rq, u_id");
    QHash<QString, int> orderOf;
    read(t, report, sql, binds, [&](const QVector<QVariant> &v) {
        const QString item = text(v[1]);
        auto found = orderOf.constFind(item);
        if (found == orderOf.constEnd())
            found = orderOf.insert(item, int(orderOf.size()) + 1);
        report.lines.append({text(v[0]), Dialect::toDateTime(v[3]), Money::fromVariant(v[2]), item, *found, {}});
    });
}

// Deposits, under the room the guest has moved on to, each row by its own kind: its card part is
// what the card deposit rows written with it hold (those naming it, yjid), never beyond the row's
// own amount, whatever room or time they carry (a room change moves the deposit rows, not the card
// rows); the rest is cash. A row of both kinds (a refund paid back partly to the card) gives a
// line of each. The room changes of these guests are read once.
void deposits(Transaction &t, const Scope &scope, Report &report)
{
    QVariantList binds{kCardDepositFlag};
    const QString sql =
        QStringLiteral("SELECT d.krbh, d.fjh, d.je, d.rq, (SELECT SUM(c.je) FROM jd_yhjz c WHERE c.yjid = d.u_id "
                       "AND c.flag = ?) FROM jd_yjb d WHERE ")
        + inScope(scope, QStringLiteral("d.czr"), QStringLiteral("d.krbh"), QStringLiteral("d.rq"), binds)
        + QStringLiteral(" ORDER BY d.rq, d.u_id");
    struct Deposit {
        QString guest;
        QString room;
        bool roomKnown = false;
        Line line;
    };
    QVector<Deposit> taken;
    read(t, report, sql, binds, [&](const QVector<QVariant> &v) {
        const Money amount = Money::fromVariant(v[2]);
        const Money cardRows = Money::fromVariant(v[4]);
        const Money card = amount.isNegative() ? std::clamp(cardRows, amount, Money()) : std::clamp(cardRows, Money(), amount);
        const Money cash = amount - card;
        const auto add = [&](Money part, const QString &item, int order) {
            taken.append({text(v[0]), text(v[1]), !v[0].isNull() && !v[1].isNull(),
                          {text(v[1]), Dialect::toDateTime(v[3]), part, item, order, {}}});
        };
        if (!card.isZero())
            add(card, kCardDeposit, kCardDepositOrder);
        if (!cash.isZero() || card.isZero())
            add(cash, kCashDeposit, kCashDepositOrder);
    });
    if (taken.isEmpty())
        return;

    QHash<QString, QMultiHash<QString, QString>> changes;  // guest -> old room -> new rooms
    QVariantList changeBinds;
    const QString changeSql =
        QStringLiteral("SELECT krbh, old_fjh, new_fjh FROM 客人换房表 WHERE old_fjh IS NOT NULL AND krbh IN "
                       "(SELECT d.krbh FROM jd_yjb d WHERE ")
        + inScope(scope, QStringLiteral("d.czr"), QStringLiteral("d.krbh"), QStringLiteral("d.rq"), changeBinds)
        + QStringLiteral(")");
    read(t, report, changeSql, changeBinds, [&](const QVector<QVariant> &v) {
        changes[text(v[0])].insert(text(v[1]), text(v[2]));
    });
    for (Deposit &d : taken) {
        if (d.roomKnown) {
            const auto guest = changes.constFind(d.guest);
            if (guest != changes.constEnd())
                d.line.room = followRoomChanges(*guest, d.room);
        }
        report.lines.append(d.line);
    }
}

// Checked out and not settled: the stay's charge with its extensions at another price and
// the rooms the guest moved out of into it.
void unsettled(Transaction &t, const Scope &scope, Report &report)
{
    QVariantList binds{kExtensionFlag, kRoomChangeFlag};
    const QString sql =
        QStringLiteral("SELECT h.房间名称, h.退房时间, h.应付价格, "
                       "(SELECT SUM(e.应付价格) FROM 客房客人入住历史表 e WHERE e.客人编号 = h.客人编号 "
                       "AND e.房间名称 = h.房间名称 AND e.已结账 + 0 = 0 AND e.czflag = ?), "
                       "(SELECT SUM(m.应付价格) FROM 客房客人入住历史表 m WHERE m.客人编号 = h.客人编号 "
                       "AND m.hffj = h.房间名称 AND m.已结账 + 0 = 0 AND m.czflag = ?) "
                       "FROM 客房客人入住历史表 h WHERE ")
        + inScope(scope, QStringLiteral("h.退房处理服务员"), QStringLiteral("h.客人编号"), QStringLiteral("h.退房时间"), binds)
        + QStringLiteral(" AND h.已结账 + 0 = 0 AND COALESCE(h.czflag, '') <> ? AND COALESCE(h.czflag, '') <> ? "
                         "ORDER BY h.退房时间, h.历史编号");
    binds << kExtensionFlag << kRoomChangeFlag;
    read(t, report, sql, binds, [&](const QVector<QVariant> &v) {
        report.lines.append({text(v[0]), Dialect::toDateTime(v[1]), Money::fromVariant(v[2]) + Money::fromVariant(v[3]) + Money::fromVariant(v[4]),
                             kCheckedOutUnsettled, kCheckedOutUnsettledOrder, {}});
    });
}

// Settlements: each guest and room once, from its first history row; its payment kind, the
// parts of a combined payment, and the refund: what left the drawer, the cash deposits less what
// was not paid by bank card, by stored-value card (all of a stored-value settlement) or signed
// for. A sign bill names the rooms it pays for ("101;102"): each of
// them is settled by sign bill, and its amount is counted once, on the room it names first. The
// parts of a combined payment (cash, sign bill, stored value) are the guest's, not the room's:
// once, on his first room listed. So are the card deposits that went back to the card at his settlement: his
// minus "押金" rows written with no deposit row (a refund's card rows name theirs and are listed
// with it), whatever their time, taken off once, on his first room listed.
void settlements(Transaction &t, const Scope &scope, Report &report)
{
    const Dialect &dialect = t.dialect();
    const QString signBillNamesRoom =
        dialect.position(QStringLiteral("';' || h.房间名称 || ';'"), QStringLiteral("';' || b.房间号 || ';'")) + QStringLiteral(" > 0");
    const QString signBillNamesRoomFirst =
        dialect.position(QStringLiteral("h.房间名称 || ';'"), QStringLiteral("b.房间号 || ';'")) + QStringLiteral(" = 1");
    QVariantList binds{kCardSettlementFlag, kCardSettlementFlag, kCardDepositFlag};
    const QString sql =
        QStringLiteral(
            "SELECT h.客人编号, h.房间名称, h.应付价格, h.结帐时间, h.折扣, "
            "(SELECT SUM(s.应付价格) FROM 客房客人入住历史表 s WHERE s.客人编号 = h.客人编号 AND s.房间名称 = h.房间名称 "
            "AND s.已结账 + 0 = 1), "
            "(SELECT SUM(s.预付款) FROM 客房客人入住历史表 s WHERE s.客人编号 = h.客人编号 AND s.房间名称 = h.房间名称 "
            "AND s.已结账 + 0 = 1), "
            "(SELECT COUNT(*) FROM jd_yhjz c WHERE c.krbh = h.客人编号 AND c.fjh = h.房间名称 AND c.flag = ?), "
            "(SELECT SUM(c.je) FROM jd_yhjz c WHERE c.krbh = h.客人编号 AND c.fjh = h.房间名称 AND c.flag = ?), "
            "(SELECT COUNT(*) FROM 签单结账表 b WHERE b.客人编号 = h.客人编号 AND %1), "
            "(SELECT SUM(x.电话费 + x.餐饮费 + x.杂费) FROM 附加费用表 x WHERE x.客人编号 = h.客人编号 "
            "AND x.房间名称 = h.房间名称 AND x.结账 = 1), "
            "g.xj, g.qd, "
            "(SELECT SUM(b.签单金额) FROM 签单结账表 b WHERE b.客人编号 = h.客人编号 AND %2), "
            "(SELECT SUM(c.je) FROM jd_yhjz c WHERE c.krbh = h.客人编号 AND c.flag = ? AND c.je < 0 "
            "AND c.yjid IS NULL), "
            "g.付费方式, g.ykt "
            "FROM 客房客人入住历史表 h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 WHERE ")
            .arg(signBillNamesRoom, signBillNamesRoomFirst)
        + inScope(scope, QStringLiteral("h.结帐处理服务员"), QStringLiteral("h.客人编号"), QStringLiteral("h.结帐时间"), binds)
        + QStringLiteral(" AND h.已结账 + 0 = 1 ORDER BY h.结帐时间, h.历史编号");
    QSet<std::pair<QString, QString>> listed;
    QSet<QString> partsTaken;
    QSet<QString> cardDepositsTaken;  // guests
    read(t, report, sql, binds, [&](const QVector<QVariant> &v) {
        if (v[0].isNull() || v[1].isNull())
            return;
        const QString guest = v[0].toString();
        const QString room = v[1].toString();
        if (listed.contains({guest, room}))
            return;
        listed.insert({guest, room});
        const QDateTime at = Dialect::toDateTime(v[3]);
        const Money charged = Money::fromVariant(v[5]);
        const Money deposited = Money::fromVariant(v[6]);
        const qint64 cardRows = v[7].toLongLong();
        const Money card = Money::fromVariant(v[8]);
        const qint64 signedBills = v[9].toLongLong();
        const Money extras = Money::fromVariant(v[10]);
        Money signedFor = Money::fromVariant(v[13]);
        Money storedValue = v[15].toInt() == payment_codes::StoredValue ? charged + extras : Money();
        Money cashDeposits = deposited;
        if (!cardDepositsTaken.contains(guest)) {
            cardDepositsTaken.insert(guest);
            cashDeposits += Money::fromVariant(v[14]);  // the minus rows
        }

        Line main{room, at, charged, {}, std::nullopt, guest};
        if (cardRows >= 1) {
            main.item = kCardSettlement;
            main.order = kCardSettlementOrder;
            main.amount = card;
        } else if (v[2].isNull() || !Money::fromVariant(v[2]).isZero()) {
            const bool bySignBill = signedBills >= 1;
            main.item = bySignBill ? kSignedSettlement : kCashSettlement;
            main.order = bySignBill ? kSignedSettlementOrder : kCashSettlementOrder;
        } else if (!v[4].isNull() && v[4].toLongLong() == 0) {
            main.item = kFreeSettlement;
            main.order = kFreeSettlementOrder;
        }
        report.lines.append(main);
        if (!partsTaken.contains(guest)) {
            partsTaken.insert(guest);
            const Money cashPart = Money::fromVariant(v[11]);
            const Money signedPart = Money::fromVariant(v[12]);
            if (!cashPart.isZero())
                report.lines.append({room, at, cashPart, kCashSettlement, kCashSettlementOrder, guest});
            if (!signedPart.isZero()) {
                report.lines.append({room, at, signedPart, kSignedSettlement, kSignedSettlementOrder, guest});
                signedFor += signedPart;
            }
            storedValue += Money::fromVariant(v[16]);
        }
        report.lines.append({room, at, cashDeposits - charged - extras + card + signedFor + storedValue, kSettlementRefund,
                             kSettlementRefundOrder, guest});
    });
}

// The displayed order (item number, item, time), as the store compares them; the keys are
// computed once per line.
void sortDisplayed(QVector<Line> &lines)
{
    struct Key {
        QVariant order;
        QVariant item;
        QVariant time;
    };
    QVector<Key> keys;
    keys.reserve(lines.size());
    for (const Line &l : std::as_const(lines)) {
        QString item = l.item;
        while (item.endsWith(QLatin1Char(' ')))
            item.chop(1);
        keys.append({l.order ? QVariant(qint64(*l.order)) : QVariant(), QVariant(text::toGbk(item)),
                     QVariant(Dialect::toDateTime(QVariant(l.time)))});
    }
    QVector<int> at(lines.size());
    std::iota(at.begin(), at.end(), 0);
    std::stable_sort(at.begin(), at.end(), [&](int a, int b) {
        const Key &x = keys.at(a), &y = keys.at(b);
        int c = dw::compareValues(x.order, y.order, dw::Type::Long);
        if (c == 0) {
            const QByteArray &bx = *static_cast<const QByteArray *>(x.item.constData());
            const QByteArray &by = *static_cast<const QByteArray *>(y.item.constData());
            c = bx < by ? -1 : (by < bx ? 1 : 0);
        }
        if (c == 0) {
            const QDateTime &tx = *static_cast<const QDateTime *>(x.time.constData());
            const QDateTime &ty = *static_cast<const QDateTime *>(y.time.constData());
            c = tx < ty ? -1 : (ty < tx ? 1 : 0);
        }
        return c < 0;
    });
    QVector<Line> sorted;
    sorted.reserve(lines.size());
    for (int i : std::as_const(at))
        sorted.append(std::move(lines[i]));
    lines = std::move(sorted);
}

} // namespace

QString followRoomChanges(const QMultiHash<QString, QString> &nextRooms, const QString &room)
{
    QSet<QString> passed{room};
    QString at = room;
    while (nextRooms.count(at) == 1) {
        at = nextRooms.value(at);
        if (passed.contains(at))
            break;
        passed.insert(at);
    }
    return at;
}

std::optional<QStringList> operatorNames(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT 姓名 FROM 操作员工表 ORDER BY 姓名"));
}

namespace {

Report build(Transaction &t, const Scope &scope)
{
    Report report;
    sundries(t, scope, report);
    deposits(t, scope, report);
    unsettled(t, scope, report);
    settlements(t, scope, report);
    // Cash settlements and the cash parts of card settlements are never shown: the cash side of
    // a settlement shows through its refund row.
    report.lines.removeIf([](const Line &l) { return l.order == kCashSettlementOrder; });
    sortDisplayed(report.lines);
    return report;
}

} // namespace

Report build(Transaction &t, const QString &operatorName, const Period &period)
{
    return build(t, Scope{operatorName, period, {}, {}});
}

Report buildShift(Transaction &t, const QString &terminal, const QString &onDuty, const QDateTime &start)
{
    Scope scope{onDuty, Period::currentShift(start), terminal, {}};
    if (!terminal.isEmpty()) {
        Report report;
        read(t, report,
             QStringLiteral("SELECT DISTINCT 操作人员 FROM 期内发生明细表 WHERE zdh = ? AND 发生时间 > ? AND 操作人员 <> ? "
                            "ORDER BY 操作人员"),
             {terminal, start, onDuty}, [&](const QVector<QVariant> &v) {
                 if (!v[0].isNull())
                     scope.others << v[0].toString();
             });
        if (!report.failure.isEmpty())
            return report;
    }
    return build(t, scope);
}

QString headingTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yy-MM-dd HH:mm"));
}

const dw::Definition &d_jbmx()
{
    static const dw::Definition d = [] {
        QFont title(QStringLiteral("楷体_GB2312"));
        title.setPointSize(14);
        title.setBold(true);
        QFont plain(QStringLiteral("宋体"));
        plain.setPointSize(11);
        QFont footer(QStringLiteral("Arial"));
        footer.setPointSize(9);
        const auto headerText = [&](const char *name, const QString &value, QRectF rect, const QFont &font,
                                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
            dw::Text text;
            text.name = QLatin1String(name);
            text.text = value;
            text.rect = rect;
            text.font = font;
            text.alignment = alignment;
            return text;
        };
        constexpr qreal kWidth = 480;
        dw::Text item;
        item.name = QStringLiteral("xm");
        item.band = dw::Band::GroupTrailer;
        item.rect = QRectF(4, 2, 156, 21);
        item.font = plain;
        item.dynamicText = [](const dw::Scope &scope) -> QVariant {
            return scope.store ? scope.store->itemString(scope.firstRow, QStringLiteral("xm")) : QString();
        };
        dw::Text total = headerText("t_5", QStringLiteral("合计："), QRectF(160, 2, 180, 21), plain,
                                    Qt::AlignRight | Qt::AlignVCenter);
        total.band = dw::Band::GroupTrailer;
        dw::Text page;
        page.name = QStringLiteral("page_1");
        page.band = dw::Band::Footer;
        page.rect = QRectF(0, 0, kWidth, 21);
        page.font = footer;
        page.alignment = Qt::AlignCenter;
        page.dynamicText = dw::pageText(QStringLiteral("Page %1 of %2"));
        dw::Computed sum;
        sum.name = QStringLiteral("compute_1");
        sum.band = dw::Band::GroupTrailer;
        sum.expression = dw::sum(QStringLiteral("je"));
        sum.format = QStringLiteral("[GENERAL]");
        sum.underColumn = QStringLiteral("je");
        sum.font = plain;
        dw::Drawing line;
        line.band = dw::Band::GroupTrailer;
        line.rect = QRectF(QPointF(0, 1), QPointF(kWidth, 1));
        dw::Group group;
        group.columns = {QStringLiteral("xm")};

        return dw::Definition(QStringLiteral("d_jbmx"))
            .font(plain)
            .rowHeight(20)
            .column(dw::Column(QStringLiteral("fh")).heading(QStringLiteral("房间号")).width(160))
            .column(dw::Column(QStringLiteral("sj"), dw::Type::DateTime)
                        .heading(QStringLiteral("时间"))
                        .display(QStringLiteral("yy-mm-dd hh:mm"))
                        .width(180))
            .column(dw::Column(QStringLiteral("je"), dw::Type::Decimal)
                        .heading(QStringLiteral("金额"))
                        .display(QStringLiteral("[general]"))
                        .width(140))
            .column(dw::Column(QStringLiteral("xm")).hidden())
            .column(dw::Column(QStringLiteral("xmxh"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("krbh")).hidden())
            .text(headerText("t_1", QString(), QRectF(0, 4, kWidth, 30), title, Qt::AlignCenter))
            .text(headerText("t_2", QStringLiteral("收银员明细报表"), QRectF(0, 36, kWidth, 30), title, Qt::AlignCenter))
            .text(headerText("t_rq", QStringLiteral("报表时间："), QRectF(0, 74, 96, 22), plain))
            .text(headerText("t_3", QStringLiteral("由"), QRectF(96, 74, 22, 22), plain))
            .text(headerText("t_rq1", QString(), QRectF(118, 74, 130, 22), plain))
            .text(headerText("t_6", QStringLiteral("至"), QRectF(248, 74, 22, 22), plain))
            .text(headerText("t_rq2", QString(), QRectF(270, 74, 130, 22), plain))
            .text(headerText("t_4", QStringLiteral("工号："), QRectF(0, 100, 60, 22), plain))
            .text(headerText("t_gh", QString(), QRectF(60, 100, 200, 22), plain))
            .text(item)
            .text(total)
            .text(page)
            .computed(sum)
            .drawing(line)
            .group(group)
            .bandHeight(dw::Band::GroupTrailer, 23)
            .bandHeight(dw::Band::Footer, 21);
    }();
    return d;
}

void fill(dw::DataStore &store, const Report &report, const Heading &heading)
{
    store.reset();
    const int fh = store.columnNumber(QStringLiteral("fh"));
    const int sj = store.columnNumber(QStringLiteral("sj"));
    const int je = store.columnNumber(QStringLiteral("je"));
    const int xm = store.columnNumber(QStringLiteral("xm"));
    const int xmxh = store.columnNumber(QStringLiteral("xmxh"));
    const int krbh = store.columnNumber(QStringLiteral("krbh"));
    for (const Line &line : report.lines) {
        const int row = store.insertRow();
        store.setItem(row, fh, line.room);
        store.setItem(row, sj, line.time);
        store.setItem(row, je, QVariant::fromValue(line.amount));
        if (!line.item.isEmpty())
            store.setItem(row, xm, line.item);
        if (line.order)
            store.setItem(row, xmxh, qint64(*line.order));
        if (!line.guest.isEmpty())
            store.setItem(row, krbh, line.guest);
    }
    store.setSort(QStringList{QStringLiteral("xmxh A"), QStringLiteral("xm A"), QStringLiteral("sj A")});
    store.sort();
    store.setText(QStringLiteral("t_rq1"), headingTime(heading.from));
    store.setText(QStringLiteral("t_rq2"), headingTime(heading.to));
    store.setText(QStringLiteral("t_gh"), heading.operatorName);
    store.setText(QStringLiteral("t_1"), heading.hotel);
}

} // namespace shift_detail
