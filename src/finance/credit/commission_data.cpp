/*
 * Carries a salesperson's commission from the list of unpaid stays to the printed voucher.
 * dw_ywytc() lists the stays, byVolume() or byRoomCharges() gives an amount for them, and post()
 * marks the stays and inserts one record, whose key voucher() takes to fill the print layout. The
 * mark 已提成 ties the two ends together: the list shows stays where it is 0, and post() sets it to
 * 1, so a posted stay drops out of the next read. The layouts are built on first use and then
 * shared.
 */
#include "finance/credit/commission_data.h"

#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QFont>

namespace commission {

namespace {

using dw::Band;
using dw::Column;
using dw::Type;

const QString kTimeFormat = QStringLiteral("[shortdate] [time]");
// Shared by the selects of d_ywytc and dw_ywytc_print. A column added or moved here needs the same
// change in recordColumns(), which declares them in this order.
const QString kRecordColumns = QStringLiteral("编号, 业务员编号, 业务员姓名, 日期, 提成金额, 房间名称");

// The columns of a commission record, in the order both layouts read them.
void recordColumns(dw::Definition &d)
{
    d.column(Column(QStringLiteral("编号"), Type::Long).hidden())
        .column(Column(QStringLiteral("业务员编号")).heading(QStringLiteral("业务员编号")).width(90))
        .column(Column(QStringLiteral("业务员姓名")).heading(QStringLiteral("业务员姓名")).width(90))
        .column(Column(QStringLiteral("日期"), Type::DateTime).heading(QStringLiteral("日期")).display(kTimeFormat).width(140))
        .column(Column(QStringLiteral("提成金额"), Type::Decimal).heading(QStringLiteral("提成金额")).display(QStringLiteral("0.00")).width(90))
        .column(Column(QStringLiteral("房间名称")).heading(QStringLiteral("房间名称")).width(260));
}

// Voucher geometry in pixels: labels at the left, values beside them, one line apart.
constexpr int kLabelX = 20;
constexpr int kValueX = 130;
constexpr int kValueWidth = 420;
constexpr int kLine = 28;

} // namespace

// Both joins are inner, so a guest whose salesperson has no row in 业务员表 is not listed. A guest
// with two unposted settled stays stands there twice, once per 历史编号, which is the key a posting
// needs.
const dw::Definition &dw_ywytc()
{
    static const dw::Definition d = [] {
        dw::Definition v(QStringLiteral("dw_ywytc"));
        // The stays are found through the salesperson's guests; "+" keeps SQLite from walking
        // every settled stay of the history by the index on 已结账 instead.
        v.select(QStringLiteral("SELECT g.客人编号, g.姓名, g.随行人数, h.房间名称, h.规格名称, h.入住时间, h.实住天数, "
                                "h.应付价格, h.已结账, g.业务员编号, y.业务员姓名, h.历史编号, h.已提成 "
                                "FROM 客人信息表 g "
                                "JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 "
                                "JOIN 业务员表 y ON y.业务员编号 = g.业务员编号 "
                                "WHERE g.业务员编号 = :a_ywy AND g.业务员编号 <> '无' "
                                "AND +h.已结账 = 1 AND h.已提成 = 0 "
                                "ORDER BY h.历史编号"),
                 {QStringLiteral("a_ywy")});
        v.column(Column(QStringLiteral("客人编号")).heading(QStringLiteral("客人编号")).width(90))
            .column(Column(QStringLiteral("姓名")).heading(QStringLiteral("姓名")).width(80))
            .column(Column(QStringLiteral("随行人数"), Type::Long).heading(QStringLiteral("随行人数")).width(60))
            .column(Column(QStringLiteral("房间名称")).heading(QStringLiteral("房间名称")).width(70))
            .column(Column(QStringLiteral("规格名称")).hidden())
            .column(Column(QStringLiteral("入住时间"), Type::DateTime).heading(QStringLiteral("入住时间")).display(kTimeFormat).width(140))
            .column(Column(QStringLiteral("实住天数"), Type::Decimal).heading(QStringLiteral("实住天数")).width(60))
            .column(Column(QStringLiteral("应付价格"), Type::Decimal).heading(QStringLiteral("应付价格")).display(QStringLiteral("0.00")).width(80))
            .column(Column(QStringLiteral("已结账"), Type::Long).hidden())
            .column(Column(QStringLiteral("业务员编号")).heading(QStringLiteral("业务员编号")).width(80))
            .column(Column(QStringLiteral("业务员姓名")).heading(QStringLiteral("业务员姓名")).width(80))
            .column(Column(QStringLiteral("历史编号"), Type::Long).hidden())
            .column(Column(QStringLiteral("已提成"), Type::Long).hidden());
        v.text(QStringLiteral("t_1"), QStringLiteral("合计："), Band::Summary);
        // The sum is taken from the scope's store when the field is evaluated, so it covers the
        // rows held at that moment and not those of the time the layout was built.
        v.computed(QStringLiteral("compute_1"), Band::Summary,
                   [](const dw::Scope &s) { return s.store->sum(QStringLiteral("应付价格")); }, QStringLiteral("0.00"),
                   QStringLiteral("应付价格"));
        return v;
    }();
    return d;
}

// The product is formed in 64 bits because perStay is qint64. 3 stays at 20 yuan give 60; no stays
// give 0.
qint64 byVolume(int stays, qint64 perStay)
{
    return stays * perStay;
}

// The sum is formed in exact cents and rounded once at the end, so small charges do not each add a
// rounding error. Dues of 100.50 and 200.00 at 5 percent are 30050 x 5 = 150250, which gives 15
// yuan. An empty list gives 0.
qint64 byRoomCharges(const QList<Money> &dues, qint64 percent)
{
    Money total;
    for (const Money &due : dues)
        total += due;
    // cents x percent is the amount in ten-thousandths of a yuan.
    const qint64 scaled = total.cents() * percent;
    // Integer division cuts toward zero, so the sign is taken off before the half (5000) is added
    // and put back afterwards. 30.00 yuan at 5 percent scales to 15000, and (15000 + 5000) / 10000
    // is 2; -30.00 gives -2 in the same way.
    const qint64 yuan = (scaled < 0 ? -scaled + 5000 : scaled + 5000) / 10000;
    return scaled < 0 ? -yuan : yuan;
}

// Stays in 301, 302 and 301 give "301;302;301"; an empty list gives an empty text.
QString roomList(const QList<Stay> &stays)
{
    QStringList rooms;
    for (const Stay &stay : stays)
        rooms << stay.room;
    return rooms.join(QLatin1Char(';'));
}

// The stays are marked first and the record is inserted last, so a refused stay ends the step
// before any record exists. Stays ahead of the refused one may already have been marked through
// op, so the caller must treat an empty result as the failure of the whole operation. With no
// stays in the posting nothing is marked, but the record is still inserted.
std::optional<qint64> post(Operation &op, const Posting &posting)
{
    for (const Stay &stay : posting.stays) {
        // A stay another PC posted since the list was read changes no row and refuses the posting.
        if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住历史表 SET 已提成 = 1 WHERE 历史编号 = ? AND 已提成 = 0"),
                                {stay.history}, kMarkFailed, kMarkFailed))
            return std::nullopt;
    }
    // RETURNING hands back the key of exactly this row, so no second query could pick up a record
    // inserted by another PC.
    const auto record = op.selectOne(QStringLiteral("INSERT INTO 业务员提成表 (业务员编号, 业务员姓名, 日期, 提成金额, 房间名称) "
                                                    "VALUES (?, ?, ?, ?, ?) RETURNING 编号"),
                                     {posting.number, posting.name, posting.when, posting.amount.toSql(), roomList(posting.stays)},
                                     kRecordFailed);
    if (op.failed() || !record)
        return std::nullopt;
    return record->integer(QStringLiteral("编号"));
}

// Selected by salesperson, so one retrieve gives all his records, whereas dw_ywytc_print selects a
// single record by its key.
const dw::Definition &d_ywytc()
{
    static const dw::Definition d = [] {
        dw::Definition v(QStringLiteral("d_ywytc"));
        v.select(QStringLiteral("SELECT ") + kRecordColumns + QStringLiteral(" FROM 业务员提成表 WHERE 业务员编号 = :a_ywy ORDER BY 编号"),
                 {QStringLiteral("a_ywy")});
        recordColumns(v);
        return v;
    }();
    return d;
}

// Shares the columns of d_ywytc but places them by hand. recordColumns() has to run before the
// format is cleared, because columnIndex() looks up a column it declares.
const dw::Definition &dw_ywytc_print()
{
    static const dw::Definition d = [] {
        dw::Definition v(QStringLiteral("dw_ywytc_print"));
        v.select(QStringLiteral("SELECT ") + kRecordColumns + QStringLiteral(" FROM 业务员提成表 WHERE 编号 = :a_bh"),
                 {QStringLiteral("a_bh")})
            .freeform()
            .font(QFont(QStringLiteral("宋体"), 10));
        recordColumns(v);
        // The voucher shows the amount in the general format.
        v.columns()[v.columnIndex(QStringLiteral("提成金额"))].format.clear();
        // The detail band is eight lines high (224 pixels): five for the values, one left blank,
        // one for the signature and one spare below it.
        v.bandHeight(Band::Header, 56).bandHeight(Band::Detail, 8 * kLine);

        dw::Text title;
        title.name = QStringLiteral("t_2");
        title.text = kVoucherTitleSuffix;
        // The title spans labels and values together, 530 pixels from kLabelX, and is centred over
        // both. Its text here is only the suffix; voucher() puts the hotel's name in front.
        title.rect = QRectF(kLabelX, 8, kValueX + kValueWidth - kLabelX, 36);
        title.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        title.font = QFont(QStringLiteral("宋体"), 14, QFont::Bold);
        v.text(title);

        // Each value on a line of its own, its column's name to its left.
        const QStringList fields = {QStringLiteral("业务员编号"), QStringLiteral("业务员姓名"), QStringLiteral("提成金额"),
                                    QStringLiteral("房间名称"), QStringLiteral("日期")};
        // The position in `fields` sets the line, so reordering the list reorders the voucher.
        // 提成金额 has i = 2 and stands at y = 56, with its label in the 110 pixels between kLabelX
        // and kValueX. A sixth field would fill the blank line above the signature.
        for (int i = 0; i < fields.size(); ++i) {
            const qreal y = i * kLine;
            v.place(dw::Placement{fields[i], Band::Detail, QRectF(kValueX, y, kValueWidth, kLine),
                                  QRectF(kLabelX, y, kValueX - kLabelX, kLine)});
        }
        const qreal signY = 6 * kLine;
        dw::Text signature;
        signature.name = QStringLiteral("t_1");
        signature.text = QStringLiteral("业务员签名：");
        signature.band = Band::Detail;
        signature.rect = QRectF(kLabelX, signY, kValueX - kLabelX, kLine);
        v.text(signature);
        dw::Drawing line;
        line.band = Band::Detail;
        line.rect = QRectF(QPointF(kValueX, signY + kLine - 4), QPointF(kValueX + 200, signY + kLine - 4));
        v.drawing(line);
        return v;
    }();
    return d;
}

// The caller owns the returned store. The title and document name are set whether or not a record
// was read.
std::unique_ptr<dw::DataStore> voucher(Transaction &t, qint64 number, const QString &hotelName)
{
    auto store = std::make_unique<dw::DataStore>(dw_ywytc_print());
    // A number that finds no record prints the voucher without one.
    if (number > 0)
        store->retrieve(t, {number});
    store->setText(QStringLiteral("t_2"), hotelName + kVoucherTitleSuffix);
    // Record 12 is named "业务员提成单 12", which tells the print jobs of different records apart.
    store->printSpec().documentName = kVoucherTitleSuffix + QLatin1Char(' ') + QString::number(number);
    return store;
}

} // namespace commission
