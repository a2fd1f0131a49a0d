#include "frontdesk/room_views/ftcx_data.h"

#include "hotel/room_state.h"
#include "platform/dw_store.h"
#include "platform/report_span.h"
#include "platform/transaction.h"

#include <utility>

namespace ftcx {

namespace {

using room_state::codeText;

// Filter item -> stored code, in the list's order.
const QVector<std::pair<QString, QString>> &choices()
{
    static const QVector<std::pair<QString, QString>> list{
        {QStringLiteral("VC"), codeText(room_state::Vacant)},
        {QStringLiteral("VD"), codeText(room_state::ToClean)},
        {QStringLiteral("OC"), codeText(room_state::Occupied)},
        {QStringLiteral("OD"), kOccupiedDirty},
        {QStringLiteral("HU"), codeText(room_state::HouseUse)},
        {QStringLiteral("OO"), codeText(room_state::OutOfOrder)},
    };
    return list;
}

dw::CodeTable statusCodes()
{
    return dw::CodeTable{
        {codeText(room_state::Vacant), QStringLiteral("VC")},
        {codeText(room_state::Occupied), QStringLiteral("OC")},
        {codeText(room_state::ToClean), QStringLiteral("VD")},
        {codeText(room_state::Held), QStringLiteral("预留")},
        {codeText(room_state::OutOfOrder), QStringLiteral("OO")},
        {codeText(room_state::PartlyOccupied), QStringLiteral("未满")},
        {codeText(room_state::HouseUse), QStringLiteral("HU")},
        {kOccupiedDirty, QStringLiteral("OD")},
    };
}

// A guest is shown only where the one-row read of the room finds exactly one row: a shared room,
// or two departures at the same latest time, leave the cells empty. The latest departure of each
// room to clean is read from the end of its index, not from all its departures.
QString roomsSql()
{
    const QString occupied = QString::number(room_state::Occupied);
    const QString toClean = QString::number(room_state::ToClean);
    return QStringLiteral(
               "SELECT r.房间名称 AS fjh, r.规格名称 AS gg,"
               " CASE WHEN r.当前状态 = %1 AND r.清洁 = '否' THEN '%3' ELSE CAST(r.当前状态 AS VARCHAR(11)) END AS state,"
               " COALESCE(s.krbh, p.krbh) AS krbh, COALESCE(s.krxm, p.krxm) AS krxm,"
               " COALESCE(s.rzsj, p.rzsj) AS rzsj, p.tfsj AS tfsj"
               " FROM 客房信息表 r"
               " LEFT JOIN (SELECT 房间名称, MIN(客人编号) AS krbh, MIN(姓名) AS krxm, MIN(入住时间) AS rzsj"
               "   FROM 客房客人入住表 GROUP BY 房间名称 HAVING COUNT(*) = 1) s"
               "   ON s.房间名称 = r.房间名称 AND r.当前状态 = %1"
               " LEFT JOIN (SELECT h.房间名称, MIN(h.客人编号) AS krbh, MIN(h.姓名) AS krxm, MIN(h.入住时间) AS rzsj,"
               "   MIN(h.退房时间) AS tfsj"
               "   FROM 客房客人入住历史表 h"
               "   JOIN (SELECT c.房间名称, (SELECT MAX(x.退房时间) FROM 客房客人入住历史表 x WHERE x.房间名称 = c.房间名称)"
               "     AS latest FROM 客房信息表 c WHERE c.当前状态 = %2) m ON m.房间名称 = h.房间名称 AND h.退房时间 = m.latest"
               "   GROUP BY h.房间名称 HAVING COUNT(*) = 1) p"
               "   ON p.房间名称 = r.房间名称 AND r.当前状态 = %2"
               " ORDER BY r.房间名称")
        .arg(occupied, toClean, kOccupiedDirty);
}

} // namespace

const dw::Definition &d_ftcx()
{
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_ftcx"))
            .select(roomsSql())
            .text(QStringLiteral("t_1"), QStringLiteral("房态表"))
            .text(QStringLiteral("t_2"), QStringLiteral("报表时间:"))
            .column(dw::Column(QStringLiteral("fjh")).heading(QStringLiteral("房间号")).width(80))
            .column(dw::Column(QStringLiteral("gg")).heading(QStringLiteral("规格")).width(100))
            .column(dw::Column(QStringLiteral("state")).heading(QStringLiteral("房态")).width(60).codeTable(statusCodes()))
            .column(dw::Column(QStringLiteral("krbh")).heading(QStringLiteral("客人编号")).width(110))
            .column(dw::Column(QStringLiteral("krxm")).heading(QStringLiteral("客人姓名")).width(100))
            .column(dw::Column(QStringLiteral("rzsj"), dw::Type::DateTime)
                        .heading(QStringLiteral("入住时间"))
                        .display(QStringLiteral("yy-mm-dd hh:mm"))
                        .width(120))
            .column(dw::Column(QStringLiteral("tfsj"), dw::Type::DateTime).heading(QStringLiteral("退房时间")).width(150));
    return d;
}

QStringList filterItems()
{
    QStringList items;
    for (const auto &choice : choices())
        items << choice.first;
    return items;
}

dw::Predicate filterFor(const QString &item)
{
    for (const auto &choice : choices()) {
        if (choice.first == item)
            return dw::where(QStringLiteral("state"), dw::Op::Eq, choice.second);
    }
    return {};
}

QString title(const QString &hotelName)
{
    return hotelName + QStringLiteral("房态表");
}

QString reportTime(const QDateTime &at)
{
    return reports::reportTimeText(at);
}

int fill(dw::DataStore &store, Transaction &t, const QString &hotelName, const QDateTime &builtAt)
{
    // The read replaces every row, filtered ones too: the view is reset once, by the read. A
    // header text is set only when it changes, so a refill in the same minute lays out nothing.
    store.setFilter({});
    for (const auto &[name, text] : {std::pair{QStringLiteral("t_1"), title(hotelName)},
                                     std::pair{QStringLiteral("t_2"), reportTime(builtAt)}}) {
        if (store.text(name) != text)
            store.setText(name, text);
    }
    const int rows = store.retrieve(t);
    if (rows < 0)
        store.reset();
    return rows;
}

} // namespace ftcx
