/*
 * Keeps one shared layout for the voucher and fills a fresh data store from it for each voucher.
 * voucher() reads the row first, because its 交缴方式 decides which set of texts goes over the
 * layout's own. If the id or the read yields no row, it returns before any text is replaced, so
 * the store still carries the texts built in from emptyVoucherTexts(). print() takes a separate
 * path: it packs the id and the total into a Parm and opens w_list_payoff with it.
 */
#include "finance/shift/payoff_voucher.h"

#include "finance/shift/payoff_voucher_data.h"
#include "finance/shift/w_list_payoff.h"
#include "platform/dw_store.h"
#include "platform/windows.h"

namespace payoff_voucher {

namespace {

using dw::Band;
using dw::Column;
using dw::Type;

// Names both the definition and, followed by the row's id, the print job, so a change here shows
// up in the print queue too.
const QString kName = QStringLiteral("dw_list_payoff");
const QString kMoneyFormat = QStringLiteral("￥#,##0.00");

// Geometry in pixels: the framed block of persons and amounts, a line apart.
constexpr int kLeft = 20;
constexpr int kWidth = 600;
constexpr int kLine = 30;
// The vertical positions depend on each other: the frame runs from 84 to 84 + 3 * 30 + 16 = 190,
// the total line from 198 to 228, and the signatures start at 250. Moving the box or changing
// kLine means checking kSignY, which is not derived from them.
constexpr int kBoxTop = 84;
constexpr int kNameX = 120;
constexpr int kDepositX = 240;
constexpr int kTakingsX = 350;
constexpr int kRemarkX = 470;
constexpr int kSignY = 250;

dw::Text label(const QString &name, const QString &value, const QRectF &rect,
               Qt::Alignment alignment = Qt::AlignLeft)
{
    dw::Text t;
    t.name = name;
    t.text = value;
    t.band = Band::Header;
    t.rect = rect;
    // Vertical centring is added here, so callers pass the horizontal alignment only.
    t.alignment = alignment | Qt::AlignVCenter;
    return t;
}

dw::Placement field(const QString &column, const QRectF &rect)
{
    return dw::Placement{column, Band::Header, rect, {}};
}

dw::Drawing line(qreal x1, qreal y1, qreal x2, qreal y2, dw::Drawing::Kind kind = dw::Drawing::Kind::Line)
{
    dw::Drawing d;
    d.kind = kind;
    d.band = Band::Header;
    d.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    return d;
}

// The names must match those given to the labels in dw_list_payoff(). All six texts are replaced,
// so an empty member blanks its label; t_zj is left alone because it depends on the total, not on
// the kind alone.
void setTexts(dw::DataStore &store, const KindTexts &texts)
{
    store.setText(QStringLiteral("t_title"), texts.title);
    store.setText(QStringLiteral("交缴时间_t"), texts.timeLabel);
    store.setText(QStringLiteral("交班人员_t"), texts.firstPerson);
    store.setText(QStringLiteral("接班人员_t"), texts.secondPerson);
    store.setText(QStringLiteral("t_4"), texts.firstSign);
    store.setText(QStringLiteral("t_3"), texts.secondSign);
}

} // namespace

const dw::Definition &dw_list_payoff()
{
    // Built on the first call and handed out by reference from then on. Whatever differs between
    // vouchers therefore has to be set on the store, not here.
    static const dw::Definition d = [] {
        dw::Definition v(kName);
        // The aliases give the trimmed names their plain column names back, which the column list
        // and the placed fields below refer to.
        v.select(QStringLiteral("SELECT 交缴编号, 交缴时间, 交缴方式, trim(交班人员) AS 交班人员, trim(接班人员) AS 接班人员, "
                                "预付款, 营业款, 说明 FROM 交缴接表 WHERE 交缴编号 = :a_id"),
                 {QStringLiteral("a_id")})
            .freeform()
            .font(QFont(QStringLiteral("宋体"), 10));
        v.column(Column(QStringLiteral("交缴编号"), Type::Long).hidden())
            .column(Column(QStringLiteral("交缴时间"), Type::DateTime).display(QStringLiteral("[shortdate] [time]")))
            .column(Column(QStringLiteral("交缴方式"), Type::Long).hidden())
            .column(Column(QStringLiteral("交班人员")))
            .column(Column(QStringLiteral("接班人员")))
            .column(Column(QStringLiteral("预付款"), Type::Decimal).display(kMoneyFormat))
            .column(Column(QStringLiteral("营业款"), Type::Decimal).display(kMoneyFormat))
            .column(Column(QStringLiteral("说明")));
        // The header is 250 + 2 * 30 = 310 high, which leaves room for the signature line under
        // kSignY; the detail band takes no space at all.
        v.bandHeight(Band::Header, kSignY + 2 * kLine).bandHeight(Band::Detail, 0);

        // These texts stay visible on a voucher without a row, since only a row that was read gets
        // setTexts().
        const KindTexts texts = emptyVoucherTexts();
        dw::Text title = label(QStringLiteral("t_title"), texts.title, QRectF(kLeft, 4, kWidth, 36), Qt::AlignHCenter);
        title.font = QFont(QStringLiteral("宋体"), 12, QFont::Bold);
        v.text(title);
        v.text(label(QStringLiteral("交缴时间_t"), texts.timeLabel, QRectF(kLeft, 46, 90, kLine)));
        v.place(field(QStringLiteral("交缴时间"), QRectF(kLeft + 95, 46, 220, kLine)));

        // The framed block: headings, then the first person with the amounts and the remark,
        // then the second person.
        v.drawing(line(kLeft, kBoxTop, kLeft + kWidth, kBoxTop + 3 * kLine + 16, dw::Drawing::Kind::Rect));
        const qreal headY = kBoxTop + 4;
        v.text(label(QStringLiteral("t_name"), QStringLiteral("姓　　名"), QRectF(kNameX, headY, 110, kLine)));
        v.text(label(QStringLiteral("t_deposit"), QStringLiteral("预付款"), QRectF(kDepositX, headY, 105, kLine), Qt::AlignRight));
        v.text(label(QStringLiteral("t_takings"), QStringLiteral("营业款/金额"), QRectF(kTakingsX, headY, 115, kLine), Qt::AlignRight));
        v.text(label(QStringLiteral("t_remark"), QStringLiteral("说　　明"), QRectF(kRemarkX, headY, 140, kLine)));
        // With headY at 88, the first person stands at 118 and the second at 148, ending at 178,
        // inside the frame's lower edge at 190.
        const qreal firstY = headY + kLine;
        const qreal secondY = firstY + kLine;
        v.text(label(QStringLiteral("交班人员_t"), texts.firstPerson, QRectF(kLeft + 8, firstY, 90, kLine)));
        v.place(field(QStringLiteral("交班人员"), QRectF(kNameX, firstY, 110, kLine)));
        v.place(field(QStringLiteral("预付款"), QRectF(kDepositX, firstY, 105, kLine)));
        v.place(field(QStringLiteral("营业款"), QRectF(kTakingsX, firstY, 115, kLine)));
        // The remark is two lines high, so a long one runs on beside the second person, who has no
        // amounts. Its width is 20 + 600 - 470 - 4 = 146, which stops 4 pixels short of the
        // frame's right edge.
        v.place(field(QStringLiteral("说明"), QRectF(kRemarkX, firstY, kLeft + kWidth - kRemarkX - 4, 2 * kLine)));
        v.text(label(QStringLiteral("接班人员_t"), texts.secondPerson, QRectF(kLeft + 8, secondY, 90, kLine)));
        v.place(field(QStringLiteral("接班人员"), QRectF(kNameX, secondY, 110, kLine)));

        const qreal totalY = kBoxTop + 3 * kLine + 24;
        v.text(label(QStringLiteral("t_total"), QStringLiteral("总额"), QRectF(kTakingsX - 60, totalY, 55, kLine)));
        // Empty in the layout; voucher() fills it for kind 0 only, so the other kinds print "总额"
        // with nothing beside it.
        v.text(label(QStringLiteral("t_zj"), QString(), QRectF(kTakingsX, totalY, 260, kLine)));

        v.text(label(QStringLiteral("t_4"), texts.firstSign, QRectF(kLeft, kSignY, 110, kLine)));
        v.drawing(line(kLeft + 110, kSignY + kLine - 4, kLeft + 270, kSignY + kLine - 4));
        v.text(label(QStringLiteral("t_3"), texts.secondSign, QRectF(kLeft + 310, kSignY, 110, kLine)));
        v.drawing(line(kLeft + 420, kSignY + kLine - 4, kLeft + kWidth, kSignY + kLine - 4));
        return v;
    }();
    return d;
}

KindTexts textsOf(qint64 kind)
{
    switch (kind) {
    case 0:
        return {QStringLiteral("交接单"), QStringLiteral("交接时间"), QStringLiteral("交　　班"),
                QStringLiteral("接　　班"), QStringLiteral("交班人签字："), QStringLiteral("接班人签字：")};
    case 1:
        return {QStringLiteral("缴款单"), QStringLiteral("缴款时间"), QStringLiteral("缴 款 人"),
                QStringLiteral("接 款 人"), QStringLiteral("缴款人签字："), QStringLiteral("接款人签字：")};
    case 2:
        return {QStringLiteral("放款单"), QStringLiteral("放款时间"), QStringLiteral("接 款 人"),
                QStringLiteral("放 款 人"), QStringLiteral("放款人签字："), QStringLiteral("收款人签字：")};
    case 3:
        return {QStringLiteral("修款单"), QStringLiteral("修款时间"), QStringLiteral("当 班 人"),
                QStringLiteral("修 改 人"), QStringLiteral("修改人签字："), QStringLiteral("修改人签字：")};
    // Six empty strings: through setTexts() an unknown kind prints its row's values without the
    // title, the person labels or the signature labels.
    default:
        return {};
    }
}

KindTexts emptyVoucherTexts()
{
    // Differs from kind 0 in two places: there is no title, and the time label ends in a colon.
    return {QString(), QStringLiteral("交接时间:"), QStringLiteral("交　　班"), QStringLiteral("接　　班"),
            QStringLiteral("交班人签字："), QStringLiteral("接班人签字：")};
}

std::unique_ptr<dw::DataStore> voucher(Transaction &t, qint64 id, const QString &totalText)
{
    auto store = std::make_unique<dw::DataStore>(dw_list_payoff());
    // Set before the read, so the job of an empty voucher is named as well; id 42 gives
    // "dw_list_payoff 42".
    store->printSpec().documentName = kName + QLatin1Char(' ') + QString::number(id);
    // A row that cannot be read prints the empty voucher; nothing is reported.
    if (id < 1 || store->retrieve(t, {id}) < 1 || store->rowCount() < 1)
        return store;
    const qint64 kind = store->itemLong(1, QStringLiteral("交缴方式"));
    setTexts(*store, textsOf(kind));
    // The total is the caller's text and goes in unchanged; it is neither computed from the row's
    // two amounts nor compared with them.
    if (kind == 0)
        store->setText(QStringLiteral("t_zj"), totalText);
    return store;
}

void print(qint64 id, const QString &totalText)
{
    windows::openWithParm(new w_list_payoff, QVariant::fromValue(Parm{id, totalText}));
}

} // namespace payoff_voucher
