/*
 * Adds up credit per unit from three sources in turn: settled stays, bath bills and restaurant
 * bills. Units remembers which store row belongs to which unit, so each pass adds to the row an
 * earlier one created. The row total is worked out last, once the three amounts are final. A
 * failed read discards the rows gathered so far.
 */
#include "reports/credit/room_bath_catering_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/credit/credit_stays.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

namespace room_bath_catering {

namespace {

using namespace layout_parts;

const QString kLb = QStringLiteral("lb");
const QString kKff = QStringLiteral("kff");
const QString kCyf = QStringLiteral("cyf");
const QString kXyf = QStringLiteral("xyf");

// A null jjfs has to be let in by name, because comparing null with '退单' is not true and would
// drop the bill. A null gzdw falls out in the same way.
const QString kBills = QStringLiteral(
    "SELECT gzdw, zj FROM xy_jz WHERE sj BETWEEN ? AND ? AND gzdw <> '' AND (jjfs IS NULL OR jjfs <> '退单') "
    "ORDER BY sj, dh");

// The list's rows by unit, a new unit's row added at the end with zeros.
class Units {
public:
    // Keeps a reference, so the store must outlive this object; resetting the store makes the
    // remembered row numbers stale.
    explicit Units(dw::DataStore &store) : m_store(store) {}

    void add(const QString &unit, const QString &column, Money amount)
    {
        // value() gives 0 for an unknown unit, which cannot be mistaken for a row since rows start
        // at 1.
        int row = m_rowOf.value(unit);
        if (row == 0) {
            row = m_store.insertRow();
            m_rowOf.insert(unit, row);
            m_store.setItem(row, kLb, unit);
            for (const QString &c : {kKff, kXyf, kCyf})
                m_store.setItem(row, c, QVariant::fromValue(Money()));
        }
        // Adds to what the cell holds, which is why a new row starts with zeros: 300 and then 120
        // for one unit make 420.
        m_store.setItem(row, column, QVariant::fromValue(m_store.itemMoney(row, column) + amount));
    }

    // Every bill of the span in `t`'s xy_jz, into `column`.
    bool addBills(Transaction &t, const reports::Span &span, const QString &column)
    {
        // Amounts reach the store while the read is running, so a failure can leave partial sums;
        // the caller resets the store then.
        return t.selectEach(kBills, span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
            add(v.at(0).toString(), column, Money::fromVariant(v.at(1)));
        });
    }

private:
    dw::DataStore &m_store;
    QHash<QString, int> m_rowOf;
};

} // namespace

const dw::Definition &d_gzhzzb()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("d_gzhzzb"))
            .column(shown("lb", "挂帐单位", dw::Type::String, 160))
            .column(shown("kff", "客房挂帐费", dw::Type::Decimal, 100))
            .column(shown("cyf", "餐饮挂帐费", dw::Type::Decimal, 100))
            .column(shown("xyf", "洗浴挂帐费", dw::Type::Decimal, 100))
            .column(shown("hj", "合计", dw::Type::Decimal, 100))
            .text(headerText("t_2", QString::fromUtf8(kReportName), arial(12, true)))
            .text(headerText("t_3", QStringLiteral("报表时间：")))
            .text(headerText("t_4", QStringLiteral("打印时间：")))
            .computed(sumUnder("compute_2", kKff))
            .computed(sumUnder("compute_4", kCyf))
            .computed(sumUnder("compute_3", kXyf))
            .computed(sumUnder("compute_9", QStringLiteral("hj")));
    return d;
}

bool build(Transaction &main, Transaction &restaurant, const reports::Span &span, const reports::Heading &heading,
           dw::DataStore &store)
{
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading,
                       QString::fromUtf8(kReportName), span);
    Units units(store);
    QList<credit_stays::Stay> stays;
    if (!credit_stays::read(main, span, stays))
        return false;
    // allSundry already contains the business, meeting and supermarket items; adding those too
    // would count them twice. Two stays of one guest and room, due 200 and 150 with lines of 80,
    // give 280 + 150 = 430.
    for (const credit_stays::Stay &stay : std::as_const(stays))
        units.add(stay.unit, kKff, stay.due + stay.charges.allSundry + stay.charges.phone + stay.charges.dining);
    if (!units.addBills(main, span, kXyf)) {
        store.reset();
        return false;
    }
    if (restaurant.isConnected() && !units.addBills(restaurant, span, kCyf)) {
        // Callers look for the reason in main, whichever database failed.
        main.sqlerrtext = restaurant.failureReason();
        store.reset();
        return false;
    }
    for (int row = 1; row <= store.rowCount(); ++row)
        store.setItem(row, QStringLiteral("hj"), QVariant::fromValue(store.itemMoney(row, kKff) + store.itemMoney(row, kXyf)
                                                                      + store.itemMoney(row, kCyf)));
    return true;
}

} // namespace room_bath_catering
