#include "members/vip/names.h"
#include "members/vip/w_search_jfdhcx.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "member_desk.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <memory>

// 客户积分兑换报表: the redemptions stamped within the span, to the minute and both bounds
// included, with the exact total of their cash values and the header texts; read from the
// member database (the head office's in chain mode); a failed read is shown, not an empty report.
using driver::child;
using member_desk::kToday;

namespace {

const QString kMenuItem = QStringLiteral("m_客户积分兑换报表");

QDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

struct Stamped {
    const char *remark;
    QDateTime at;
    qint64 cents;
};

// Around the default span (today 00:00 to 23:59) and a start of 10:30.
const Stamped kRedemptions[] = {
    {"昨晚", at(kToday.addDays(-1), 23, 59, 59), 500},
    {"开始", at(kToday, 0, 0), 10},
    {"十点", at(kToday, 10, 29, 59), 20},
    {"十点半", at(kToday, 10, 30), 15000},
    {"最后一分", at(kToday, 23, 59), 70},
    {"过半分", at(kToday, 23, 59, 30), 9900},
    {"明早", at(kToday.addDays(1), 0, 0), 700},
};

void typeTime(nvo_color_editmask *field, const QString &digits)
{
    field->setText(QString());
    QTest::keyClick(field, Qt::Key_Home);
    driver::type(field, digits);
    driver::leave(field);
}

QStringList remarks(const dw::DataStore &store)
{
    QStringList list;
    for (int row = 1; row <= store.rowCount(); ++row)
        list << store.itemString(row, QStringLiteral("bz"));
    return list;
}

QStringList header(const dw::DataStore &store)
{
    return {store.text(QStringLiteral("t_1")), store.text(QStringLiteral("t_2")), store.text(QStringLiteral("t_3"))};
}

} // namespace

class RedemptionReportTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<member_desk::Desk> desk;

    QPointer<w_search_jfdhcx> open() { return desk->open<w_search_jfdhcx>(kMenuItem, names::w_search_jfdhcx); }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<member_desk::Desk>();
        REQUIRE_MEMBER_DESK(*desk);
        fixtures::Members members = desk->members();
        for (const Stamped &r : kRedemptions)
            members.redemption(QStringLiteral("261201001"), {.card = QStringLiteral("A001"), .name = QStringLiteral("钱一"),
                                                             .before = 800, .after = 500, .cash = Money::fromCents(r.cents),
                                                             .at = r.at, .remark = QString::fromUtf8(r.remark)});
        QVERIFY(members.ok());
    }
    // The window of each test closed: the frame's sheets are no windows of their own.
    void cleanup()
    {
        if (QWidget *w = windows::find(QString::fromLatin1(names::w_search_jfdhcx)))
            w->close();
        driver::settle();
    }
    void cleanupTestCase() { desk.reset(); }

    // The start and end are the pickers' days at the typed minutes (seconds 00), both
    // included: 23:59:00 is in an end of 23:59, 23:59:30 is not; a redemption stamped exactly at
    // the start is in. The total is the exact sum of the rows' cash values; a start after the
    // end gives an empty report without a word.
    void listsTheSpansRedemptions_data()
    {
        QTest::addColumn<QDate>("startDay");
        QTest::addColumn<QString>("startTime");  // typed digits; empty: the box as it opens
        QTest::addColumn<QDate>("endDay");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("totalCents");
        QTest::addColumn<QString>("period");
        QTest::newRow("as it opens: today 00:00 to 23:59") << kToday << "" << kToday << "" << "开始 十点 十点半 最后一分"
                                                          << qint64(15100) << "报表时间:从26-12-20 00:00到26-12-20 23:59";
        QTest::newRow("from 10:30, exactly the start in") << kToday << "1030" << kToday << "" << "十点半 最后一分"
                                                         << qint64(15070) << "报表时间:从26-12-20 10:30到26-12-20 23:59";
        QTest::newRow("to 10:29, 10:29:59 out") << kToday << "" << kToday << "1029" << "开始" << qint64(10)
                                                << "报表时间:从26-12-20 00:00到26-12-20 10:29";
        QTest::newRow("over three days") << kToday.addDays(-1) << "2359" << kToday.addDays(1) << "0000"
                                         << "昨晚 开始 十点 十点半 最后一分 过半分 明早" << qint64(26200)
                                         << "报表时间:从26-12-19 23:59到26-12-21 00:00";
        QTest::newRow("start after the end") << kToday << "1200" << kToday << "1100" << "" << qint64(0)
                                             << "报表时间:从26-12-20 12:00到26-12-20 11:00";
    }
    void listsTheSpansRedemptions()
    {
        QFETCH(QDate, startDay);
        QFETCH(QString, startTime);
        QFETCH(QDate, endDay);
        QFETCH(QString, endTime);
        QFETCH(QString, expected);
        QFETCH(qint64, totalCents);
        QFETCH(QString, period);
        QPointer<w_search_jfdhcx> w = open();
        QVERIFY(w);
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(startDay, QTime(0, 0)));
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(endDay, QTime(0, 0)));
        if (!startTime.isEmpty())
            typeTime(child<nvo_color_editmask>(*w, QStringLiteral("em_1")), startTime);
        if (!endTime.isEmpty())
            typeTime(child<nvo_color_editmask>(*w, QStringLiteral("em_2")), endTime);
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        const dw::DataStore &report = w->store();
        QCOMPARE(remarks(report), expected.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        QCOMPARE(Money::fromVariant(report.evaluate(QStringLiteral("compute_1"))), Money::fromCents(totalCents));
        QCOMPARE(report.text(QStringLiteral("t_2")), period);
        QCOMPARE(desk->messages.count(), 0);
    }

    // Before a run the layout's own texts; each run sets the title from the hotel's name, the
    // period and the PC clock's time (not the server's), and a second run replaces them.
    void headerNamesHotelSpanAndPrintTime()
    {
        QPointer<w_search_jfdhcx> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("客户积分兑换报表"));
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("gb_3"))->title(), QStringLiteral("兑换日期"));
        QCOMPARE(child<QPushButton>(*w, QStringLiteral("cb_2"))->text(), QStringLiteral("确定(&Y)"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("23:59"));
        QCOMPARE(header(w->store()), QStringList({"客户积分兑换报表", "报表时间：", "打印时间："}));

        desk->pc.set(at(kToday, 9, 15));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QCOMPARE(header(w->store()), QStringList({"测试酒店客户积分兑换报表", "报表时间:从26-12-20 00:00到26-12-20 23:59",
                                                  "打印时间:2026-12-20 09:15"}));
        desk->pc.set(at(kToday, 9, 20));
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))->of_setdatetime(at(kToday.addDays(-1), 0, 0));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        desk->pc.set(at(kToday, 9, 0));
        QCOMPARE(header(w->store()), QStringList({"测试酒店客户积分兑换报表", "报表时间:从26-12-19 00:00到26-12-20 23:59",
                                                  "打印时间:2026-12-20 09:20"}));
        QCOMPARE(w->store().rowCount(), 5);
        QCOMPARE(desk->messages.count(), 0);
    }

    // A read that fails shows one "错误" box with the database's text; the report stays empty.
    void failedReadIsShown()
    {
        QPointer<w_search_jfdhcx> w = open();
        QVERIFY(w);
        Transaction &t = desk->sqlhy();
        QVERIFY(t.execute(QStringLiteral("ALTER TABLE u_djb RENAME TO u_djb_old")) && t.commit());
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        const bool restored = t.execute(QStringLiteral("ALTER TABLE u_djb_old RENAME TO u_djb")) && t.commit();
        QCOMPARE(w->store().rowCount(), 0);
        QCOMPARE(w->store().text(QStringLiteral("t_1")), QStringLiteral("测试酒店客户积分兑换报表"));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("错误"));
        QVERIFY2(desk->messages.last().text.contains(QStringLiteral("u_djb")), qPrintable(desk->messages.last().text));
        QVERIFY(restored);
        desk->messages.clear();
    }

    // In chain mode the journal is the head office's: a row in the store's own file is not read.
    void chainModeReadsTheHeadOffice()
    {
        desk.reset();
        member_desk::Desk chain({.chain = true});
        REQUIRE_MEMBER_DESK(chain);
        QVERIFY(chain.members().redemption(QStringLiteral("261201001"), {.cash = Money::fromCents(15000), .at = at(kToday, 10, 0),
                                                                         .remark = QStringLiteral("总部")}).ok());
        QVERIFY(fixtures::Members(chain.database.sqlca())
                    .redemption(QStringLiteral("261201002"), {.cash = Money::fromCents(700), .at = at(kToday, 10, 0),
                                                              .remark = QStringLiteral("门店")})
                    .ok());
        QPointer<w_search_jfdhcx> w = chain.open<w_search_jfdhcx>(kMenuItem, names::w_search_jfdhcx);
        QVERIFY(w);
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QCOMPARE(remarks(w->store()), QStringList{QStringLiteral("总部")});
        QCOMPARE(Money::fromVariant(w->store().evaluate(QStringLiteral("compute_1"))), Money::fromCents(15000));
        QCOMPARE(chain.messages.count(), 0);
        driver::closeWorkWindows();
    }
};

QTEST_MAIN(RedemptionReportTest)
#include "tst_redemption_report.moc"
