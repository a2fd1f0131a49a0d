#include "back_office_desk.h"
#include "date_growth.h"
#include "misplaced.h"

#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/units.h"
#include "platform/money.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "stock/queries/names.h"
#include "stock/queries/w_crkhz.h"
#include "type_sizes.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"

#include <QComboBox>
#include <QPointer>
#include <QTest>

// 库存管理 > 出入库汇总查询: one warehouse's receipts, returns, issues and stock-takes of a span of
// whole days summed per goods name, with the stock on hand beside them.
namespace {

const QDate kToday(2026, 12, 21);
const QDate kFirst(2026, 11, 1);
const QDate kLast(2026, 11, 30);

const QString kMain = QStringLiteral("一号库");
const QString kOther = QStringLiteral("二号库");
const QString kEmpty = QStringLiteral("三号库");  // a line with an empty quantity

QDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// Item ids; two items share the name 啤酒, and one id is beyond 16 bits.
constexpr qint64 kBeerA = 101;
constexpr qint64 kBeerB = 102;
constexpr qint64 kCola = 201;
constexpr qint64 kSmokes = 40001;
constexpr qint64 kTea = 401;
constexpr qint64 kTowel = 501;
constexpr qint64 kTissue = 601;

// A receipt or issue line: u_rkb ("rk", "llth") or u_ckb ("ck", "rkth"); an empty quantity is null.
struct Line {
    const char *flag;
    QString warehouse;
    const char *name;
    qint64 item;
    const char *sl;
    QDateTime when;
};

// Entered in this order: the names' first appearance is by it, not by date or name.
const QList<Line> &lines()
{
    static const QList<Line> l{
        {"rk", kMain, "啤酒", kBeerA, "10", at(kFirst, 0, 0, 0)},
        {"llth", kMain, "可乐", kCola, "3", at(kFirst.addDays(4), 9, 0)},
        {"rk", kMain, "啤酒", kBeerB, "5", at(kLast, 23, 59, 59)},
        {"llth", kMain, "啤酒", kBeerA, "2", at(kFirst.addDays(9), 10, 0)},
        {"rk", kMain, "啤酒", kBeerA, "100", at(kFirst.addDays(-1), 23, 59, 59)},
        {"rk", kMain, "啤酒", kBeerA, "100", at(kLast.addDays(1), 0, 0, 0)},
        {"rk", kOther, "啤酒", kBeerA, "7", at(kFirst.addDays(2), 8, 0)},
        {"ck", kMain, "可乐", kCola, "4", at(kFirst.addDays(3), 8, 0)},
        {"ck", kMain, "香烟", kSmokes, "30000", at(kFirst.addDays(5), 8, 0)},
        {"rkth", kMain, "啤酒", kBeerA, "1", at(kFirst.addDays(6), 8, 0)},
        {"rkth", kMain, "香烟", kSmokes, "2", at(kFirst.addDays(7), 8, 0)},
        {"ck", kMain, "可乐", kCola, "1", at(kFirst.addDays(8), 8, 0)},
        {"ck", kMain, "香烟", kSmokes, "6000", at(kFirst.addDays(9), 8, 0)},
        {"ck", kMain, "啤酒", kBeerA, "50", at(kLast.addDays(1), 0, 0, 0)},
        {"rk", kEmpty, "毛巾", kTowel, "2", at(kFirst.addDays(1), 8, 0)},
        {"rk", kEmpty, "毛巾", kTowel, "", at(kFirst.addDays(2), 8, 0)},
        {"ck", kEmpty, "毛巾", kTowel, "1", at(kFirst.addDays(3), 8, 0)},
        {"rk", QStringLiteral(""), "纸巾", kTissue, "1", at(kFirst.addDays(1), 8, 0)},
    };
    return l;
}

struct StockTake {
    QString warehouse;
    const char *name;
    qint64 item;
    const char *ykc;
    const char *xkc;
    QDateTime when;
};

const QList<StockTake> &stockTakes()
{
    static const QList<StockTake> s{
        {kMain, "啤酒", kBeerA, "10", "12.5", at(kFirst.addDays(11), 9, 0)},
        {kMain, "啤酒", kBeerA, "12.5", "12", at(kFirst.addDays(12), 9, 0)},
        {kMain, "茶叶", kTea, "3", "2.75", at(kFirst.addDays(13), 9, 0)},
        {kOther, "可乐", kCola, "0", "9", at(kFirst.addDays(13), 9, 0)},
    };
    return s;
}

// Stock on hand: 啤酒 in two rows of the warehouse (two items), none of 香烟.
struct Stock {
    QString warehouse;
    const char *name;
    qint64 item;
    const char *kc;
};

const QList<Stock> &stock()
{
    static const QList<Stock> s{
        {kMain, "啤酒", kBeerA, "20.25"}, {kMain, "啤酒", kBeerB, "1.5"}, {kMain, "可乐", kCola, "7"},
        {kMain, "茶叶", kTea, "2.75"},    {kOther, "啤酒", kBeerA, "99"},  {kOther, "可乐", kCola, "9"},
    };
    return s;
}

QVariant quantity(const char *text)
{
    return *text ? QVariant(QString::fromLatin1(text)) : QVariant(QMetaType(QMetaType::QString));
}

bool addLine(Transaction &t, const Line &l)
{
    const QString flag = QString::fromLatin1(l.flag);
    const QVariantList values{l.warehouse, QString::fromUtf8(l.name), l.item, quantity(l.sl), l.when, flag};
    if (flag == QLatin1String("rk") || flag == QLatin1String("llth"))
        return t.execute(QStringLiteral("INSERT INTO u_rkb (cfck, spmc, xfxmid, sl, jhrq, flag) VALUES (?, ?, ?, ?, ?, ?)"), values);
    return t.execute(QStringLiteral("INSERT INTO u_ckb (ckmc, spmc, xfxmid, sl, fhrq, flag) VALUES (?, ?, ?, ?, ?, ?)"), values);
}

bool seed(Transaction &t)
{
    for (const QString &warehouse : {kMain, kOther, kEmpty}) {
        if (!t.execute(QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES (?)"), {warehouse}))
            return false;
    }
    for (const Line &l : lines()) {
        if (!addLine(t, l))
            return false;
    }
    for (const StockTake &s : stockTakes()) {
        if (!t.execute(QStringLiteral("INSERT INTO u_bsb (ckmc, spmc, xfxmid, ykc, xkc, rq, czr) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {s.warehouse, QString::fromUtf8(s.name), s.item, QString::fromLatin1(s.ykc), QString::fromLatin1(s.xkc),
                        s.when, QStringLiteral("张三")}))
            return false;
    }
    for (const Stock &s : stock()) {
        if (!t.execute(QStringLiteral("INSERT INTO u_kcb (ckmc, spmc, xfxmid, kc) VALUES (?, ?, ?, ?)"),
                       {s.warehouse, QString::fromUtf8(s.name), s.item, QString::fromLatin1(s.kc)}))
            return false;
    }
    // A transfer out of the warehouse and one into it: neither enters the summary.
    return t.execute(QStringLiteral("INSERT INTO u_ckdbb (dcck, drck, spmc, xfxmid, sl, rq) VALUES (?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?)"),
                     {kMain, kOther, QStringLiteral("啤酒"), kBeerA, QStringLiteral("3.5"), at(kFirst.addDays(3), 9, 0), kOther, kMain,
                      QStringLiteral("可乐"), kCola, QStringLiteral("2"), at(kFirst.addDays(4), 9, 0)});
}

// A report row as "name item rks rkths cks ckths pypks kc"; an empty value as "-".
QStringList shown(const dw::DataStore &report)
{
    QStringList rows;
    for (int row = 1; row <= report.rowCount(); ++row) {
        QStringList values{report.itemString(row, QStringLiteral("xmmc")), QString::number(report.itemLong(row, QStringLiteral("xfxmid")))};
        for (const char *column : {"rks", "rkths", "cks", "ckths", "pypks", "kc"}) {
            const QVariant value = report.item(row, QLatin1String(column));
            values << (value.isNull() ? QStringLiteral("-") : Money::fromVariant(value).toPlain());
        }
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

class StockSummaryTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

    QPointer<w_crkhz> open() { return frame_drive::fromMenu<w_crkhz>(QStringLiteral("m_出入库汇总查询"), names::w_crkhz); }

    // Chooses the warehouse as the operator does (empty: none chosen) and the two days.
    static void choose(w_crkhz &w, const QString &warehouse, const QDate &from, const QDate &to)
    {
        w.ddlb_ck->setCurrentIndex(w.ddlb_ck->findText(warehouse));
        w.uo_6->of_setdatetime(at(from, 12, 0));
        w.uo_7->of_setdatetime(at(to, 12, 0));
    }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<back_office::Desk>(at(kToday, 9, 0), QList<int>{14});
        REQUIRE_DATABASE(desk->database);
        QVERIFY2(seed(desk->t()), qPrintable(desk->t().sqlerrtext));
        QVERIFY(desk->t().commit());
    }
    void cleanup()
    {
        driver::closeWorkWindows();
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    void opensEmptyWithTheWarehousesUnchosen()
    {
        QPointer<w_crkhz> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("出入库汇总查询"));
        QCOMPARE(w->ddlb_ck->currentIndex(), -1);
        QStringList listed;
        for (int i = 0; i < w->ddlb_ck->count(); ++i)
            listed << w->ddlb_ck->itemText(i);
        QCOMPARE(listed, (QStringList{kMain, kOther, kEmpty}));
        QCOMPARE(w->dw_1->rowCount(), 0);
        QCOMPARE(w->dw_1->store().text(QStringLiteral("t_rq")), QString());
        for (const auto &[button, caption] : {std::pair{w->cb_1, "统计"}, std::pair{w->cb_3, "打印"}, std::pair{w->cb_5, "退出"}})
            QCOMPARE(button->text(), QString::fromUtf8(caption));
    }

    // Every text of the window is 9-point; the buttons too, though their class carries 12.
    void buttonsInTheWindowsType()
    {
        QPointer<w_crkhz> w = open();
        QVERIFY(w);
        QCOMPARE(wrongTypeSizes(w, {{"cb_1", 9, false}, {"cb_3", 9, false}, {"cb_5", 9, false}}), QString());
    }

    // The strip and the report at the design's numbers, but for what the long date needs on this
    // machine's fonts: each picker grows by that, and what stands right of it on its row (the
    // warehouse label starts before the last day's picker ends) moves along, the frame and the
    // window widening with it; the report stays.
    void laidOutAsDesigned()
    {
        QPointer<w_crkhz> w = open();
        QVERIFY(w);
        const int dates = datesGrowth(485, 80);
        QCOMPARE(w->size(), QSize(units::toPixelsX(2546) + 2 * dates, units::toPixelsY(1740)));
        const QStringList off = misplacedOf(*w, {{"gb_1", units::rect(41, 12, 2437, 168), 0, 2 * dates},
                                                 {"st_2", units::rect(78, 64, 69, 60)},
                                                 {"uo_6", units::rect(151, 56, 485, 80), 0, dates},
                                                 {"st_3", units::rect(645, 64, 69, 60), dates},
                                                 {"uo_7", units::rect(718, 60, 485, 80), dates, dates},
                                                 {"st_7", units::rect(1198, 64, 288, 68), 2 * dates},
                                                 {"ddlb_ck", units::rect(1486, 60, 366, 88), 2 * dates},
                                                 {"cb_1", units::rect(1851, 60, 197, 92), 2 * dates},
                                                 {"cb_3", units::rect(2048, 60, 197, 92), 2 * dates},
                                                 {"cb_5", units::rect(2245, 60, 197, 92), 2 * dates},
                                                 {"dw_1", units::rect(41, 184, 2437, 1440)}});
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
    }

    // Sums worked out by hand from the fixture. 啤酒: received 10 + 5 (the bounds' lines, the
    // second of another item with the same name), returned by departments 2, to the supplier 1,
    // stock-takes +2.5 − 0.5, on hand 20.25 + 1.5 in two rows; lines outside the days or of the
    // other warehouse, and the transfers, left out.
    void summarisesPerGoodsName_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("rows");
        const QString beer = QStringLiteral("啤酒 %1 ").arg(kBeerA);
        QTest::newRow("the month") << kMain << kFirst << kLast
                                   << QStringList{beer + "15.00 1.00 0.00 2.00 2.00 21.75",
                                                  QStringLiteral("可乐 %1 0.00 0.00 5.00 3.00 0.00 7.00").arg(kCola),
                                                  QStringLiteral("香烟 %1 0.00 2.00 36000.00 0.00 0.00 0.00").arg(kSmokes),
                                                  QStringLiteral("茶叶 %1 0.00 0.00 0.00 0.00 -0.25 2.75").arg(kTea)};
        // Only the line at 23:59:59 of the day: the row takes its item.
        QTest::newRow("the last day") << kMain << kLast << kLast
                                      << QStringList{QStringLiteral("啤酒 %1 5.00 0.00 0.00 0.00 0.00 21.75").arg(kBeerB)};
        QTest::newRow("the first day") << kMain << kFirst << kFirst << QStringList{beer + "10.00 0.00 0.00 0.00 0.00 21.75"};
        QTest::newRow("first day after the last") << kMain << kLast << kFirst << QStringList{};
        // The other warehouse: its receipt and stock-take; the transfers into it count nothing.
        QTest::newRow("other warehouse") << kOther << kFirst << kLast
                                         << QStringList{beer + "7.00 0.00 0.00 0.00 0.00 99.00",
                                                        QStringLiteral("可乐 %1 0.00 0.00 0.00 0.00 9.00 9.00").arg(kCola)};
        // An empty quantity leaves its column empty; the other columns are summed.
        QTest::newRow("empty quantity") << kEmpty << kFirst << kLast
                                        << QStringList{QStringLiteral("毛巾 %1 - 0.00 1.00 0.00 0.00 0.00").arg(kTowel)};
        QTest::newRow("no warehouse chosen") << QString() << kFirst << kLast
                                             << QStringList{QStringLiteral("纸巾 %1 1.00 0.00 0.00 0.00 0.00 0.00").arg(kTissue)};
    }
    void summarisesPerGoodsName()
    {
        QFETCH(QString, warehouse);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, rows);
        QPointer<w_crkhz> w = open();
        QVERIFY(w);
        choose(*w, warehouse, from, to);
        QVERIFY(driver::click(w->cb_1));
        QCOMPARE(shown(w->dw_1->store()), rows);
        const QString line = QStringLiteral("从%1到%2").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate));
        QCOMPARE(w->dw_1->store().text(QStringLiteral("t_rq")), line);
        QCOMPARE(desk->messages.count(), 0);
    }

    // Each 统计 replaces the report; changing the choice alone leaves it as it was.
    void eachRunReplacesTheReport()
    {
        QPointer<w_crkhz> w = open();
        QVERIFY(w);
        choose(*w, kMain, kFirst, kLast);
        QVERIFY(driver::click(w->cb_1));
        QCOMPARE(w->dw_1->rowCount(), 4);
        choose(*w, kOther, kLast, kLast);
        QCOMPARE(w->dw_1->rowCount(), 4);
        QVERIFY(driver::click(w->cb_1));
        QCOMPARE(w->dw_1->rowCount(), 0);
        QCOMPARE(w->dw_1->store().text(QStringLiteral("t_rq")), QStringLiteral("从2026-11-30到2026-11-30"));
    }

    // A failed read is said, and no partial report is left.
    void failedReadIsSaid()
    {
        QPointer<w_crkhz> w = open();
        QVERIFY(w);
        choose(*w, kMain, kFirst, kLast);
        QVERIFY(driver::click(w->cb_1));
        QVERIFY(desk->t().execute(QStringLiteral("ALTER TABLE u_bsb RENAME TO u_bsb_away")));
        QVERIFY(desk->t().commit());
        QVERIFY(driver::click(w->cb_1));
        QVERIFY(desk->t().execute(QStringLiteral("ALTER TABLE u_bsb_away RENAME TO u_bsb")));
        QVERIFY(desk->t().commit());
        QCOMPARE(w->dw_1->rowCount(), 0);
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("错误"));
        QVERIFY(!desk->messages.last().text.isEmpty());
    }

    // 打印 previews the report as it stands, its date line included (before any 统计: empty);
    // 退出 closes.
    void printPreviewsTheReport()
    {
        QPointer<w_crkhz> w = open();
        QVERIFY(w);
        const auto preview = [] { return windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview)); };
        QVERIFY(driver::click(w->cb_3));
        QVERIFY(preview());
        QCOMPARE(preview()->printView()->store().rowCount(), 0);
        QCOMPARE(preview()->printView()->store().text(QStringLiteral("t_rq")), QString());
        preview()->close();
        driver::settle();
        choose(*w, kMain, kLast, kLast);
        QVERIFY(driver::click(w->cb_1));
        QVERIFY(driver::click(w->cb_3));
        QPointer<w_print_preview> shownPreview = preview();
        QVERIFY(shownPreview);
        const dw::DataStore &previewed = shownPreview->printView()->store();
        QCOMPARE(shown(previewed), shown(w->dw_1->store()));
        QCOMPARE(previewed.text(QStringLiteral("t_rq")), QStringLiteral("从2026-11-30到2026-11-30"));
        shownPreview->close();
        QVERIFY(driver::click(w->cb_5));
        driver::settle();
        QVERIFY(!w);
    }
};

QTEST_MAIN(StockSummaryTest)
#include "tst_stock_queries_summary.moc"
