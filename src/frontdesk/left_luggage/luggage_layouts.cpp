/*
 * Defines two layouts over 物品寄存表, a list of the deposits and a freeform voucher for one deposit,
 * and builds the store that prints the voucher. Each definition is a function-local static, built
 * on the first call and returned by reference afterwards. What differs from one voucher to the
 * next, such as the hotel name and the document name, is therefore set on the store that voucher()
 * creates.
 */
#include "frontdesk/left_luggage/luggage_layouts.h"

#include "platform/clock.h"
#include "platform/dw_store.h"

namespace luggage {

namespace {

using dw::Band;
using dw::Column;
using dw::Type;

// Shared by both SELECTs, so a column added to either layout has to be listed here as well.
const QString kColumns = QStringLiteral("寄存编号, 寄存者姓名, 寄存物品, 寄存时间, 已取回, 取回时间, 房间号");
const QString kTimeFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");

// Voucher geometry in pixels: labels at the left, values beside them, one line apart.
constexpr int kLabelX = 20;
constexpr int kValueX = 130;
// Values span x 130 to 550, and the labels fill the 110 pixels from 20 to 130.
constexpr int kValueWidth = 420;
constexpr int kLine = 28;

dw::Text voucherText(const QString &name, const QString &value, Band band, const QRectF &rect,
                     Qt::Alignment alignment = Qt::AlignLeft)
{
    dw::Text t;
    t.name = name;
    t.text = value;
    t.band = band;
    t.rect = rect;
    // Vertical centring is added here, so callers pass only the horizontal part.
    t.alignment = alignment | Qt::AlignVCenter;
    return t;
}

dw::Drawing signatureLine(qreal x, qreal y, qreal width)
{
    dw::Drawing d;
    d.band = Band::Detail;
    // Both corners have the same y, which makes the rectangle a horizontal line without height.
    d.rect = QRectF(QPointF(x, y), QPointF(x + width, y));
    return d;
}

dw::Expression printingTime()
{
    // The clock is read when the expression is evaluated. A value taken here instead would be
    // frozen in the static definition, and later vouchers would show the time of the first one.
    return [](const dw::Scope &) { return QVariant(pcNow()); };
}

} // namespace

const dw::Definition &dw_trans_check()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_trans_check"))
        .select(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM 物品寄存表 ORDER BY 寄存编号"))
        .column(Column(QStringLiteral("寄存编号"), Type::Long).heading(QStringLiteral("寄存编号")).width(70))
        .column(Column(QStringLiteral("寄存者姓名")).heading(QStringLiteral("寄存者姓名")).width(110))
        .column(Column(QStringLiteral("房间号")).heading(QStringLiteral("房间号")).width(70))
        .column(Column(QStringLiteral("寄存时间"), Type::DateTime).heading(QStringLiteral("寄存时间")).display(kTimeFormat).width(140))
        .column(Column(QStringLiteral("取回时间"), Type::DateTime).heading(QStringLiteral("取回时间")).display(kTimeFormat).width(140))
        .column(Column(QStringLiteral("寄存物品")).heading(QStringLiteral("寄存物品")).width(300))
        .column(Column(QStringLiteral("已取回"), Type::Long).hidden())
        .rowHeight(36);
    return d;
}

const dw::Definition &dw_jcb()
{
    static const dw::Definition d = [] {
        dw::Definition v(QStringLiteral("dw_jcb"));
        v.select(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM 物品寄存表 WHERE 寄存编号 = :a_no"),
                 {QStringLiteral("a_no")})
            .freeform()
            .font(QFont(QStringLiteral("宋体"), 10));
        v.column(Column(QStringLiteral("寄存编号"), Type::Long).hidden())
            .column(Column(QStringLiteral("寄存者姓名")).heading(QStringLiteral("寄存者姓名")))
            .column(Column(QStringLiteral("房间号")).heading(QStringLiteral("房间号")))
            .column(Column(QStringLiteral("寄存物品")).heading(QStringLiteral("寄存物品")))
            .column(Column(QStringLiteral("寄存时间"), Type::DateTime).heading(QStringLiteral("寄存时间")).display(QStringLiteral("[shortdate] [time]")))
            .column(Column(QStringLiteral("已取回"), Type::Long).hidden())
            .column(Column(QStringLiteral("取回时间"), Type::DateTime).hidden());
        v.bandHeight(Band::Header, 80).bandHeight(Band::Detail, 9 * kLine);

        // The caption is a default; voucher() replaces it through the name kVoucherTitle. The
        // width of 530 spans labels and values, so the title is centred over both.
        dw::Text title = voucherText(kVoucherTitle, QStringLiteral("物  品  寄  存  单"), Band::Header,
                                     QRectF(kLabelX, 4, kValueX + kValueWidth - kLabelX, 36), Qt::AlignHCenter);
        title.font = QFont(QStringLiteral("宋体"), 14, QFont::Bold);
        v.text(title);
        dw::Computed printed;
        printed.name = QStringLiteral("compute_1");
        printed.band = Band::Header;
        printed.expression = printingTime();
        printed.format = QStringLiteral("yyyy年mm月dd日 hh:mm:ss");
        printed.rect = QRectF(kValueX, 48, kValueWidth, 24);
        v.computed(printed);

        // Each pair is the name of the label object and the caption it shows.
        const QList<std::pair<QString, QString>> fields = {
            {QStringLiteral("寄存者姓名_t"), QStringLiteral("寄存者姓名")},
            {QStringLiteral("t_3"), QStringLiteral("房间号")},
            {QStringLiteral("寄存时间_t"), QStringLiteral("寄存时间")},
            {QStringLiteral("寄存物品_t"), QStringLiteral("寄存物品")},
        };
        // Runs parallel to fields: entry i is the column placed beside label i, so both lists need
        // the same order and length.
        const QList<QString> columns = {QStringLiteral("寄存者姓名"), QStringLiteral("房间号"), QStringLiteral("寄存时间"),
                                        QStringLiteral("寄存物品")};
        // The rows start at y 0, 28, 56 and 84. The articles come last and reach down to 168; a
        // field added after them would start at 112 and overlap them.
        for (int i = 0; i < fields.size(); ++i) {
            const qreal y = i * kLine;
            v.text(voucherText(fields[i].first, fields[i].second, Band::Detail, QRectF(kLabelX, y, kValueX - kLabelX, kLine)));
            // The articles may take three lines.
            const qreal height = columns[i] == QStringLiteral("寄存物品") ? 3 * kLine : kLine;
            v.place(dw::Placement{columns[i], Band::Detail, QRectF(kValueX, y, kValueWidth, height), {}});
        }

        const qreal signY = 7 * kLine;
        v.text(voucherText(QStringLiteral("t_2"), QStringLiteral("客人签名："), Band::Detail, QRectF(kLabelX, signY, 100, kLine)));
        v.drawing(signatureLine(kLabelX + 100, signY + kLine - 4, 150));
        v.text(voucherText(QStringLiteral("t_4"), QStringLiteral("经手人签名："), Band::Detail,
                           QRectF(kLabelX + 280, signY, 110, kLine)));
        v.drawing(signatureLine(kLabelX + 390, signY + kLine - 4, 150));
        dw::Computed printedAgain;
        printedAgain.name = QStringLiteral("compute_2");
        printedAgain.band = Band::Detail;
        printedAgain.expression = printingTime();
        printedAgain.format = QStringLiteral("yyyy-mm-dd hh:mm");
        // Ends at x 550 like the value column: 130 + 420 - 160 gives a left edge of 390.
        printedAgain.rect = QRectF(kValueX + kValueWidth - 160, 8 * kLine, 160, kLine);
        v.computed(printedAgain);
        return v;
    }();
    return d;
}

std::unique_ptr<dw::DataStore> voucher(Transaction &t, qint64 number, const QString &hotelName)
{
    // Each call makes a new store owned by the caller. A number of 0 or less skips the query.
    auto store = std::make_unique<dw::DataStore>(dw_jcb());
    // A voucher that cannot be read prints without the deposit's values.
    if (number > 0)
        store->retrieve(t, {number});
    store->setText(kVoucherTitle, hotelName + kVoucherTitleSuffix);
    // The document name carries the deposit number, so print jobs for different deposits can be
    // told apart.
    store->printSpec().documentName = kVoucherTitleSuffix + QLatin1Char(' ') + QString::number(number);
    return store;
}

} // namespace luggage
