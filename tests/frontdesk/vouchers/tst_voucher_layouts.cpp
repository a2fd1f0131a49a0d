/*
 * Looks up voucher layouts by name and checks them in two ways: from the Definition alone, for
 * placements, labels and drawn lines, and by retrieving a guest's rows into a DataStore. The
 * database tests build a Fixture, which seeds a hotel with four rooms, then add their own guests
 * and stays before retrieving by guest number. Some texts are computed per row or replaced through
 * setText(), so the tests read those through shown() after a retrieve. Design coordinates are
 * converted to pixels before they are compared.
 */
#include "frontdesk/vouchers/voucher_layouts.h"
#include "hotel_builder.h"
#include "platform/dw_format.h"
#include "platform/dw_store.h"
#include "platform/units.h"
#include "test_database.h"
#include "test_environment.h"

#include <QFontMetricsF>
#include <QTest>
#include <algorithm>

// The voucher layouts on a database: which rows each retrieves, the unit price, the labels that
// follow the row (days, hours or months; sign bill; joint parts) and what sets the members of
// the deposit family apart.
namespace l = vouchers::layouts;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 11:20:00"));
// kGuest is the one whose vouchers are checked; kOther is the counter-example, with stays that
// must not turn up among kGuest's rows and a status that gives him none of his own.
const QString kGuest = QStringLiteral("26-05-08001");
const QString kOther = QStringLiteral("26-05-08002");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

std::unique_ptr<dw::DataStore> storeOf(const char *dwid)
{
    const std::optional<dw::Definition> d = vouchers::layout(QString::fromLatin1(dwid));
    if (!d)
        qFatal("no layout %s", dwid);
    return std::make_unique<dw::DataStore>(*d);
}

// A text of the layout as it prints for a row (its computed wording where it has one).
QString shown(const dw::DataStore &store, const QString &textName, int row)
{
    for (const dw::Text &t : store.definition().texts()) {
        if (t.name != textName)
            continue;
        // Hidden comes first: a text that is not visible counts as empty, whatever wording it
        // holds or would compute.
        if (!t.visible)
            return QString();
        // A computed wording takes precedence over the fixed one and is worked out for the given
        // row, so one text can read differently on rows 1 and 2, as ts_t does.
        return t.dynamicText ? t.dynamicText(dw::Scope{&store, row, row, row, 0, 0}).toString() : t.text;
    }
    qFatal("no text %s", qPrintable(textName));
}

// Columns that have a place on the page, which may be fewer than the definition knows:
// findColumn() also has to find some without a placement, such as the stored deposit of the zs
// layout.
QStringList placedColumns(const dw::Definition &d)
{
    QStringList columns;
    for (const dw::Placement &p : d.placements())
        columns << p.column;
    return columns;
}

bool hasText(const dw::Definition &d, const QString &name)
{
    for (const dw::Text &t : d.texts()) {
        if (t.name == name)
            return true;
    }
    return false;
}

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};

    Fixture()
    {
        // A constructor cannot skip a test, so without a database it leaves the fixture unseeded.
        // The test has to run REQUIRE_DATABASE before it touches t().
        if (!database.isReady())
            return;
        fixtures::Hotel(database.sqlca())
            .type(QStringLiteral("标准间"), {Money::fromYuan(200)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .room(QStringLiteral("201"));
    }

    Transaction &t() { return database.sqlca(); }

    bool run(const QString &sql, const QVariantList &binds = {})
    {
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }
};

} // namespace

class VoucherLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    // The names that have a layout; the English new-price extension is named by the window's
    // rule but has none.
    void names_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<bool>("exists");
        for (const char *dwid : {l::dw_list_register_zs, l::dw_list_register_sz, l::dw_list_register_re,
                                 l::dw_list_register_yf, l::dw_list_register_yjyf, l::dw_list_register_jnyj,
                                 l::dw_list_register_bd, l::dw_list_register_tf, l::dw_list_register_zs_e,
                                 l::dw_list_register_sz_e, l::dw_list_register_yf_e, l::dw_list_register_jnyj_e,
                                 l::dw_list_register_bd_e, l::dw_list_leave61, l::dw_list_leave6, l::dw_list_leave62})
            QTest::newRow(dwid) << QString::fromLatin1(dwid) << true;
        QTest::newRow("yjyf_e") << QString::fromLatin1(l::dw_list_register_yjyf_e) << false;
        QTest::newRow("the itemised bill") << QStringLiteral("dw_list_leave_zs") << true;
        QTest::newRow("the English itemised bill") << QStringLiteral("dw_list_leave_zs_e") << true;
        QTest::newRow("empty") << QString() << false;
    }
    void names()
    {
        QFETCH(QString, dwid);
        QFETCH(bool, exists);
        const std::optional<dw::Definition> d = vouchers::layout(dwid);
        QCOMPARE(d.has_value(), exists);
        // Names without a layout give an empty optional, which must not be dereferenced. Where
        // there is a layout, it has to carry the name it was asked for by.
        if (d)
            QCOMPARE(d->name(), dwid);
    }

    // The deposit vouchers list the rooms of the guest's stay in house, in the order taken, with
    // the room's unit price: the planned stay's price over its planned days, to the cent, and
    // nothing for a stay without planned days.
    void depositRows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The stays go in as 102, 101, 103, so the order taken cannot be mistaken for the order of
        // room names. The other guest has a stay too but is marked as left, so it is that mark,
        // not a missing stay, that gives him no rows.
        fixtures::Hotel(f.t())
            .guest(QStringLiteral("赵一"), {.number = kGuest, .idType = QStringLiteral("身份证"),
                                            .idNumber = QStringLiteral("530102199001011234")})
            .guest(QStringLiteral("钱二"), {.number = kOther, .left = 1})
            .stay(kGuest, QStringLiteral("102"), {.days = 3, .price = yuan("600")})
            .stay(kGuest, QStringLiteral("101"), {.days = 3, .price = yuan("100")})
            .stay(kGuest, QStringLiteral("103"), {.days = 0, .price = yuan("80"), .pricing = QStringLiteral("0")})
            .stay(kOther, QStringLiteral("201"));
        auto store = storeOf(l::dw_list_register_sz);
        QCOMPARE(store->retrieve(f.t(), {kGuest}), 3);
        const QStringList rooms{QStringLiteral("102"), QStringLiteral("101"), QStringLiteral("103")};
        // 600 / 3 = 200 and 100 / 3 = 33.33, kept to two decimals; the stay with 0 planned days
        // has no price, so its text is empty.
        const QStringList prices{QStringLiteral("200"), QStringLiteral("33.33"), QString()};
        for (int row = 1; row <= 3; ++row) {
            QCOMPARE(store->itemString(row, QStringLiteral("客房信息表_房间名称")), rooms.at(row - 1));
            QCOMPARE(store->itemString(row, QStringLiteral("客人信息表_客人编号")), kGuest);
            QCOMPARE(store->itemString(row, QStringLiteral("客人信息表_证件号码")), QStringLiteral("530102199001011234"));
            QCOMPARE(dw::formatComputed(store->evaluate(QStringLiteral("compute_2"), row), QString()), prices.at(row - 1));
        }
        // A guest who has left has no deposit voucher rows.
        QCOMPARE(store->retrieve(f.t(), {kOther}), 0);
    }

    // What sets the members of the deposit family apart: the check-in operator line, and the
    // deposit as handed over (t_yj) or as stored, in the currency format.
    void depositMembers_data()
    {
        // The two deposit flags are independent: t_yj is a text of the layout, the stored deposit
        // a column of the guest's row. zs has the text alone, bd the column alone, and sz_e and
        // zs_e have both.
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<bool>("operatorLine");
        QTest::addColumn<bool>("depositText");
        QTest::addColumn<bool>("storedDeposit");
        QTest::addColumn<QString>("depositLabel");
        const QString deposit = QStringLiteral("押    金：");
        QTest::newRow("zs") << QString::fromLatin1(l::dw_list_register_zs) << false << true << false << deposit;
        QTest::newRow("sz") << QString::fromLatin1(l::dw_list_register_sz) << true << true << false << deposit;
        QTest::newRow("re") << QString::fromLatin1(l::dw_list_register_re) << true << true << false << deposit;
        QTest::newRow("yf") << QString::fromLatin1(l::dw_list_register_yf) << false << true << false << deposit;
        QTest::newRow("yjyf") << QString::fromLatin1(l::dw_list_register_yjyf) << false << true << false << deposit;
        QTest::newRow("jnyj") << QString::fromLatin1(l::dw_list_register_jnyj) << false << true << false << deposit;
        QTest::newRow("bd") << QString::fromLatin1(l::dw_list_register_bd) << true << false << true << deposit;
        QTest::newRow("tf") << QString::fromLatin1(l::dw_list_register_tf) << false << true << false
                            << QStringLiteral("退还押金：");
        const QString english = QStringLiteral("depoist：");
        QTest::newRow("sz_e") << QString::fromLatin1(l::dw_list_register_sz_e) << false << true << true << english;
        QTest::newRow("zs_e") << QString::fromLatin1(l::dw_list_register_zs_e) << false << true << true << english;
        QTest::newRow("bd_e") << QString::fromLatin1(l::dw_list_register_bd_e) << false << false << true << english;
    }
    void depositMembers()
    {
        QFETCH(QString, dwid);
        const dw::Definition d = *vouchers::layout(dwid);
        const QStringList placed = placedColumns(d);
        QTEST(placed.contains(QStringLiteral("客房客人入住表_入住处理服务员")), "operatorLine");
        QTEST(hasText(d, QStringLiteral("t_yj")), "depositText");
        QTEST(placed.contains(QStringLiteral("客人信息表_预付款")), "storedDeposit");
        dw::DataStore store(d);
        QTEST(store.text(QStringLiteral("t_deposit")), "depositLabel");
        // The column is looked up in the definition, not among the placements, so it must exist
        // with its format even in members that do not place it, such as zs. 1234.5 has to come out
        // with a thousands comma and two decimals.
        const dw::Column *stored = d.findColumn(QStringLiteral("客人信息表_预付款"));
        QCOMPARE(dw::displayText(*stored, QVariant::fromValue(yuan("1234.5"))), QStringLiteral("￥1,234.50"));
        for (int line = 2; line <= 6; ++line)
            QVERIFY(hasText(d, QStringLiteral("t_%1").arg(line)));
    }

    // The closing line of the deposit: 押金, 登记时间 and, on the extension's vouchers, the
    // address ("地址： ") as its third pair; the other members give the address a line of its own.
    void addressOfTheDepositLine_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<bool>("inLine");
        QTest::addColumn<QString>("label");
        // The label differs by a trailing blank as well as by place: the two members with the
        // address in line have it, the other two do not.
        QTest::newRow("yf") << QString::fromLatin1(l::dw_list_register_yf) << true << "地址： ";
        QTest::newRow("yjyf") << QString::fromLatin1(l::dw_list_register_yjyf) << true << "地址： ";
        QTest::newRow("zs") << QString::fromLatin1(l::dw_list_register_zs) << false << "地址：";
        QTest::newRow("sz") << QString::fromLatin1(l::dw_list_register_sz) << false << "地址：";
    }
    void addressOfTheDepositLine()
    {
        QFETCH(QString, dwid);
        QFETCH(bool, inLine);
        QFETCH(QString, label);
        const dw::Definition d = *vouchers::layout(dwid);
        const auto placement = [&d](const QString &column) {
            for (const dw::Placement &p : d.placements()) {
                if (p.column == column)
                    return p;
            }
            qFatal("no placement of %s", qPrintable(column));
        };
        const dw::Placement registered = placement(QStringLiteral("客人信息表_登记时间"));
        const dw::Placement address = placement(QStringLiteral("客人信息表_籍贯"));
        QCOMPARE(address.band, registered.band);
        // In line means the same top edge and a label further right. For a line of its own both
        // comparisons must be false: the top differs and the label starts no further right than
        // that of the registration time.
        QCOMPARE(address.labelRect.top() == registered.labelRect.top(), inLine);
        QCOMPARE(address.labelRect.left() > registered.labelRect.left(), inLine);
        QCOMPARE(d.findColumn(QStringLiteral("客人信息表_籍贯"))->headingText, label);
    }

    // The English labels differ by member.
    void englishLabels_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("account");
        QTest::newRow("sz_e") << QString::fromLatin1(l::dw_list_register_sz_e) << "room rent：" << "check_in time"
                              << "account no：";
        QTest::newRow("zs_e") << QString::fromLatin1(l::dw_list_register_zs_e) << "room rate：" << "check_in time"
                              << "account no：";
        QTest::newRow("yf_e") << QString::fromLatin1(l::dw_list_register_yf_e) << "room rate" << "check in time" << "account no";
        QTest::newRow("yjyf, Chinese") << QString::fromLatin1(l::dw_list_register_yjyf) << "客房单价：" << "入住时间："
                                       << "客人编号：";
    }
    void englishLabels()
    {
        QFETCH(QString, dwid);
        const dw::Definition d = *vouchers::layout(dwid);
        QTEST(dw::DataStore(d).text(QStringLiteral("t_rate")), "rate");
        QTEST(d.findColumn(QStringLiteral("客房客人入住表_入住时间"))->headingText, "checkIn");
        QTEST(d.findColumn(QStringLiteral("客人信息表_客人编号"))->headingText, "account");
    }

    // The summary settlement vouchers list the settled stays of a guest who has left, and label
    // each stay's length by how it was charged, or in months once the window says so.
    void settledStays()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Only two of these four stays may be listed for the guest: 103 is not settled, and the
        // stay in 201 belongs to someone still in house. 102 has 5 days but pricing "0", and is
        // expected to be labelled in hours, so the label follows the pricing and not the length.
        fixtures::Hotel(f.t())
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 1, .payment = 7})
            .guest(QStringLiteral("钱二"), {.number = kOther, .left = 0})
            .pastStay(kGuest, QStringLiteral("101"), {.days = 2, .due = yuan("400"), .settled = 1})
            .pastStay(kGuest, QStringLiteral("102"), {.days = 5, .due = yuan("90"), .settled = 1, .pricing = QStringLiteral("0")})
            .pastStay(kGuest, QStringLiteral("103"), {.due = yuan("70"), .settled = 0})
            .pastStay(kOther, QStringLiteral("201"), {.due = yuan("50"), .settled = 1});
        for (const char *dwid : {l::dw_list_leave61, l::dw_list_leave6}) {
            auto store = storeOf(dwid);
            QCOMPARE(store->retrieve(f.t(), {kGuest}), 2);
            QCOMPARE(store->itemString(1, QStringLiteral("客房客人入住历史表_房间名称")), QStringLiteral("101"));
            QCOMPARE(store->itemString(2, QStringLiteral("客房客人入住历史表_房间名称")), QStringLiteral("102"));
            QCOMPARE(shown(*store, QStringLiteral("ts_t"), 1), QStringLiteral("实住天数"));
            QCOMPARE(shown(*store, QStringLiteral("ts_t"), 2), QStringLiteral("实住时数"));
            // Setting the text replaces the computed wording for the whole store, so both rows
            // change, the one charged by days and the one charged by hours.
            QVERIFY(store->setText(QStringLiteral("ts_t"), QStringLiteral("实住月数")));
            QCOMPARE(shown(*store, QStringLiteral("ts_t"), 1), QStringLiteral("实住月数"));
            QCOMPARE(shown(*store, QStringLiteral("ts_t"), 2), QStringLiteral("实住月数"));
            // A guest still in house has no settlement voucher rows.
            QCOMPARE(store->retrieve(f.t(), {kOther}), 0);
        }
    }

    // "签单支付" for a sign-bill guest; the joint parts and their labels for a joint payment;
    // neither otherwise. The manager's signature never prints.
    void paymentMarks_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<int>("payment");
        QTest::addColumn<bool>("stamp");
        QTest::addColumn<bool>("parts");
        for (const char *dwid : {l::dw_list_leave61, l::dw_list_leave6}) {
            QTest::addRow("%s sign bill", dwid) << QString::fromLatin1(dwid) << 2 << true << false;
            QTest::addRow("%s joint", dwid) << QString::fromLatin1(dwid) << 7 << false << true;
            QTest::addRow("%s cash", dwid) << QString::fromLatin1(dwid) << 1 << false << false;
        }
        QTest::newRow("leave62 sign bill") << QString::fromLatin1(l::dw_list_leave62) << 2 << true << false;
        QTest::newRow("leave62 cash") << QString::fromLatin1(l::dw_list_leave62) << 1 << false << false;
    }
    void paymentMarks()
    {
        QFETCH(QString, dwid);
        QFETCH(int, payment);
        QFETCH(bool, stamp);
        QFETCH(bool, parts);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The guest is both marked as left and given one settled stay, which is what the summary
        // vouchers need to find exactly one row.
        fixtures::Hotel(f.t())
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 1, .payment = payment})
            .pastStay(kGuest, QStringLiteral("101"), {.settled = 1});
        dw::DataStore store(*vouchers::layout(dwid));
        QCOMPARE(store.retrieve(f.t(), {kGuest}), 1);
        QCOMPARE(shown(store, QStringLiteral("t_qd"), 1), stamp ? QStringLiteral("签单支付") : QString());
        if (dwid != QLatin1String(l::dw_list_leave62)) {
            // The amount is set whatever the payment, so an empty result for cash or sign bill
            // shows that the payment hides it. Here setText() changes the wording but does not by
            // itself make the text print.
            QVERIFY(store.setText(QStringLiteral("t_xj"), QStringLiteral("120")));
            QCOMPARE(shown(store, QStringLiteral("t_13"), 1), parts ? QStringLiteral("现金：") : QString());
            QCOMPARE(shown(store, QStringLiteral("t_xj"), 1), parts ? QStringLiteral("120") : QString());
            QCOMPARE(shown(store, QStringLiteral("t_15"), 1), parts ? QStringLiteral("银行卡：") : QString());
        }
        // Checked where the layout has this text: it must come out empty whatever the payment.
        if (hasText(store.definition(), QStringLiteral("t_8")))
            QCOMPARE(shown(store, QStringLiteral("t_8"), 1), QString());
    }

    // The lines to sign on, in the summary band from x 462 to 1435: the guest's under
    // "客人签名：" and, where the layout has the manager's signature, its line too (only its label
    // never prints).
    void signatureLines_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<QList<int>>("lines");  // their y, top to bottom
        QTest::newRow("leave61") << QString::fromLatin1(l::dw_list_leave61) << QList<int>{652, 740};
        QTest::newRow("leave6") << QString::fromLatin1(l::dw_list_leave6) << QList<int>{672};
        QTest::newRow("leave62") << QString::fromLatin1(l::dw_list_leave62) << QList<int>{548, 660};
    }
    void signatureLines()
    {
        QFETCH(QString, dwid);
        QFETCH(QList<int>, lines);
        const dw::Definition d = *vouchers::layout(dwid);
        QList<qreal> found;
        for (const dw::Drawing &drawing : d.drawings()) {
            // A signature line is recognised by kind, band and left edge. The edge is compared
            // fuzzily because it is a floating-point pixel value; a line that starts elsewhere is
            // passed over, not reported.
            if (drawing.kind == dw::Drawing::Kind::Line && drawing.band == dw::Band::Summary
                && qFuzzyCompare(drawing.rect.left(), qreal(units::toPixelsX(462)))) {
                QCOMPARE(drawing.rect.right(), qreal(units::toPixelsX(1435)));
                QCOMPARE(drawing.rect.top(), drawing.rect.bottom());
                found << drawing.rect.top();
            }
        }
        // The drawings need not come from top to bottom in the definition, while the expected list
        // does. Comparing whole lists also catches a line too many.
        std::sort(found.begin(), found.end());
        QList<qreal> expected;
        for (int y : lines)
            expected << qreal(units::toPixelsY(y));
        QCOMPARE(found, expected);
    }

    // The itemised bills print at the design's numbers. A date field too narrow for its date and
    // time in the printed face (Arial 9 point, 12 pixels at 96 dpi) grows by what it lacks, and
    // the line columns right of it move along; no neighbour narrows, nothing else moves.
    void itemisedBillPlaces_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::newRow("Chinese") << QString::fromLatin1(l::dw_list_leave_zs);
        QTest::newRow("English") << QString::fromLatin1(l::dw_list_leave_zs_e);
    }
    void itemisedBillPlaces()
    {
        QFETCH(QString, dwid);
        const dw::Definition d = *vouchers::layout(dwid);
        QFont face(QStringLiteral("Arial"));
        // The size is set in pixels, not points, so the measured width does not depend on the
        // screen's resolution: 9 point at 96 dpi is 9 * 96 / 72 = 12.
        face.setPixelSize(12);
        // A printed field keeps 3 pixels clear on either side of its text.
        const auto lacks = [metrics = QFontMetricsF(face)](const char *text, int widthUnits) {
            // The text width plus 6 pixels of margin, less the width of the field, cut off at 0 so
            // that a field wide enough does not shrink. A text of 110 pixels in a field of 100
            // lacks 16; in one of 120 it lacks nothing.
            return std::max(0.0, metrics.horizontalAdvance(QString::fromLatin1(text)) + 6 - units::toPixelsX(widthUnits));
        };
        // Two formats are measured: line dates have a four-digit year and seconds, stay dates a
        // two-digit year and no seconds. The widths are those of the matching fields in the table
        // below, 320 and 311 units, and must be changed together with them.
        const qreal lineDate = lacks("2026-12-28 23:58:58", 320);
        const qreal stayDate = lacks("26-12-28 23:58", 311);
        // designed is the place before any adjustment; moved shifts it to the right and grown adds
        // to its width, both in pixels and 0 for what stays put.
        struct Expected {
            const char *name;
            QRect designed;
            qreal moved = 0;
            qreal grown = 0;
        };
        // The heading t_14 and the date column xfrq grow by the same amount, so headings and
        // columns stay aligned. By design the date ends at 64 + 320 = 384 and the next field
        // starts at 389; the fields to its right move by exactly what the date grows, which keeps
        // that gap of 5. The two stay dates grow without moving a neighbour.
        const QList<Expected> expected{
            {"t_1", units::rect(443, 20, 1234, 80)},
            {"客房客人入住历史表_房间名称", units::rect(389, 132, 297, 120)},
            {"客人信息表_姓名", units::rect(1051, 132, 375, 120)},
            {"客房客人入住历史表_入住时间", units::rect(1765, 132, 311, 120), 0, stayDate},
            {"客房客人入住历史表_退房时间", units::rect(1765, 256, 311, 120), 0, stayDate},
            {"证件号码", units::rect(1051, 380, 1024, 120)},
            {"t_14", units::rect(64, 628, 320, 120), 0, lineDate},
            {"t_15", units::rect(389, 628, 658, 120), lineDate},
            {"t_16", units::rect(1051, 628, 375, 120), lineDate},
            {"t_17", units::rect(1431, 628, 329, 120), lineDate},
            {"t_18", units::rect(1765, 628, 311, 120), lineDate},
            {"xfrq", units::rect(64, 0, 320, 120), 0, lineDate},
            {"xfxm", units::rect(389, 0, 658, 120), lineDate},
            {"xfdh", units::rect(1051, 0, 375, 120), lineDate},
            {"jje", units::rect(1431, 0, 329, 120), lineDate},
            {"dje", units::rect(1765, 0, 311, 120), lineDate},
            {"t_6", units::rect(64, 0, 983, 244)},
            {"t_7", units::rect(1051, 0, 375, 120)},
            {"compute_2", units::rect(1431, 0, 645, 120)},
            {"compute_3", units::rect(1431, 124, 645, 120)},
            {"t_3", units::rect(1449, 284, 453, 76)},
            {"t_8", units::rect(265, 596, 1541, 60)}};
        // A name can belong to a text, a placed column or a computed field, searched in that order
        // with the first hit winning. For a column it is the rectangle of the value, not that of
        // its label.
        const auto placeOf = [&d](const QString &name) -> std::optional<QRectF> {
            for (const dw::Text &t : d.texts())
                if (t.name == name)
                    return t.rect;
            for (const dw::Placement &p : d.placements())
                if (p.column == name)
                    return p.rect;
            if (const dw::Computed *c = d.findComputed(name))
                return c->rect;
            return std::nullopt;
        };
        for (const Expected &e : expected) {
            const QString name = QString::fromUtf8(e.name);
            // First the shift, which moves both sides, then the growth, which moves the right side
            // alone. xfrq gets just the growth, xfxm just the shift.
            const QRectF want = QRectF(e.designed).translated(e.moved, 0).adjusted(0, 0, e.grown, 0);
            const std::optional<QRectF> at = placeOf(name);
            QVERIFY2(at, qPrintable(name));
            // QRectF compares with a tolerance, so tiny rounding differences from the added text
            // widths do not matter. The numbers after "designed" in the message are those of want,
            // with shift and growth included.
            QVERIFY2(*at == want, qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, designed %6,%7 %8x%9")
                                                 .arg(name).arg(at->x()).arg(at->y()).arg(at->width()).arg(at->height())
                                                 .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height())));
        }
    }

    // The interim voucher shows the guest's account, in house or not, and no stay lines.
    void interimAccount()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The guest is still in house, which would give no row on the summary vouchers, and has
        // both a current and a settled stay. One row is expected all the same, since it stands for
        // the account and not for a stay.
        fixtures::Hotel(f.t())
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 0})
            .stay(kGuest, QStringLiteral("101"))
            .pastStay(kGuest, QStringLiteral("102"), {.settled = 1});
        auto store = storeOf(l::dw_list_leave62);
        QCOMPARE(store->retrieve(f.t(), {kGuest}), 1);
        QCOMPARE(store->itemString(1, QStringLiteral("客人信息表_姓名")), QStringLiteral("赵一"));
        QCOMPARE(store->definition().bandHeightPx(dw::Band::Detail), 0);
        // Without this the loop below would pass on a layout with no placements at all.
        QVERIFY(store->definition().placements().size() > 0);
        for (const dw::Placement &p : store->definition().placements())
            QVERIFY2(p.band == dw::Band::Summary, qPrintable(p.column));
    }
};

// QFontMetricsF needs a GUI application object, which QTEST_MAIN creates when the test is built
// with Qt GUI.
QTEST_MAIN(VoucherLayoutsTest)
#include "tst_voucher_layouts.moc"
