#include "../revenue/report_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "printing/preview/names.h"
#include "reports/income/names.h"
#include "reports/income/w_yjcx.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "store_lines.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// "前台服务员业绩查询": per operator the stays opened (current stays and history) and closed, and
// the deposits and takings handled in a span, on the report hotel with the front desk's own
// records below; reached from the frame menu with the manager's rights.
using driver::child;
using namespace report_fixture;

namespace {

const QString kA = QStringLiteral("甲");
const QString kB = QStringLiteral("乙");
const QString kIdle = QStringLiteral("丙");          // barred and locked, never active
const QString kGone = QStringLiteral("已离职员工");  // names records, has no account

// On top of the report hotel (whose history the seeded 系统管理员 opened and closed: in D 10
// check-ins and 15 check-outs, in P 6 check-ins; no current stays, no journal):
//   current stays by 甲: D 00:00:00 (the start bound), D 23:59:00 (the end bound), D 23:59:30 (out)
//   history: opened by 甲 D 08:00, closed by 乙 D 10:00; a 换房 row of 乙 opened P 09:00, closed
//   D 11:00; a row of the operator without account D 09:00 .. D 12:00
//   journal: 甲 deposit 500.00 at D 00:00, takings 320.50 at D 23:59:00, deposit 70.00 at
//   D 23:59:30, deposit 1000.00 at P 23:59; 乙 a refund of -200.00 at D 10:00; the operator
//   without account takings 99.00 at D 10:00.
bool addFrontDesk(Transaction &t)
{
    fixtures::Hotel h(t);
    h.account(kA).account(kB).account(kIdle, {.barred = 1, .locked = 1});
    const struct {
        const char *guest;
        const char *room;
        QDateTime checkIn;
    } current[] = {{"甲客一", "101", at(kDay, 0, 0)}, {"甲客二", "102", kEndMinute}, {"甲客三", "103", kPastEnd}};
    for (const auto &stay : current)
        h.guest(QString::fromUtf8(stay.guest))
            .stay(QString::fromUtf8(stay.guest), QString::fromUtf8(stay.room), {.checkIn = stay.checkIn, .clerk = kA});
    h.guest(QStringLiteral("甲客四"))
        .pastStay(QStringLiteral("甲客四"), QStringLiteral("201"),
                  {.checkOut = at(kDay, 10, 0), .checkIn = at(kDay, 8, 0), .clerk = kA})
        .guest(QStringLiteral("乙客一"))
        .pastStay(QStringLiteral("乙客一"), QStringLiteral("202"),
                  {.checkOut = at(kDay, 11, 0), .checkIn = at(kDayBefore, 9, 0), .flag = QStringLiteral("换房"), .clerk = kB})
        .guest(QStringLiteral("离职客"))
        .pastStay(QStringLiteral("离职客"), QStringLiteral("301"),
                  {.checkOut = at(kDay, 12, 0), .checkIn = at(kDay, 9, 0), .clerk = kGone})
        .movement({.deposits = Money::fromYuan(500), .when = at(kDay, 0, 0), .clerk = kA})
        .movement({.takings = Money::fromCents(32050), .when = kEndMinute, .clerk = kA})
        .movement({.deposits = Money::fromYuan(70), .when = kPastEnd, .clerk = kA})
        .movement({.deposits = Money::fromYuan(1000), .when = at(kDayBefore, 23, 59), .clerk = kA})
        .movement({.deposits = Money::fromYuan(-200), .when = at(kDay, 10, 0), .clerk = kB})
        .movement({.takings = Money::fromYuan(99), .when = at(kDay, 10, 0), .clerk = kGone});
    // The stay 甲 opened was closed by 乙.
    return h.ok()
           && t.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 退房处理服务员 = ? WHERE 客人编号 = ?"),
                        {kB, h.guestNumber(QStringLiteral("甲客四"))})
           && t.sqlnrows == 1 && t.commit();
}

// "name kfcs tfcs skyj skyy zje" per row, as the report shows them, in name order (the
// report's order is the server's order of the names).
QStringList lines(const dw::DataStore &store)
{
    QStringList out = storeLines(store);
    out.sort();
    return out;
}

QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

struct Desk : ReportDesk<w_yjcx> {
    explicit Desk(bool skins = false)
        : ReportDesk({.pcNow = at(kDay, 20, 0), .skins = skins}, QStringLiteral("m_营业员业绩查询"), names::w_yjcx)
    {
        if (!window)
            return;
        added = addFrontDesk(database.sqlca());
    }

    // Sets a bound as the operator does: the day in its picker, the time typed over its box.
    void setBound(const char *picker, const char *box, const QDate &day, const QString &digits)
    {
        child<uo_comctl_datetime>(*window, QString::fromLatin1(picker))->of_setdatetime(QDateTime(day, QTime(0, 0)));
        auto *field = child<nvo_color_editmask>(*window, QString::fromLatin1(box));
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        driver::type(field, digits);
        driver::leave(field);
    }

    bool added = false;
};

} // namespace

class OperatorPerformanceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Opens empty with neither time box holding a time (shown as 00:00), so its span is the one
    // instant today 00:00; the box or, with a skin, the label st_3 names the span.
    void opensOnOneInstant_data()
    {
        QTest::addColumn<bool>("skins");
        QTest::newRow("no skin") << false;
        QTest::newRow("skin") << true;
    }
    void opensOnOneInstant()
    {
        QFETCH(bool, skins);
        Desk f(skins);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("前台服务员业绩查询"));
        QCOMPARE(child<QPushButton>(*f.window, QStringLiteral("cb_4"))->text(), QStringLiteral("确定(&Y)"));
        QCOMPARE(child<QPushButton>(*f.window, QStringLiteral("cb_1"))->text(), QStringLiteral("打印"));
        QCOMPARE(child<QPushButton>(*f.window, QStringLiteral("cb_2"))->text(), QStringLiteral("退出"));
        QCOMPARE(child<QLabel>(*f.window, QStringLiteral("st_1"))->text(), QStringLiteral("从"));
        QCOMPARE(child<QLabel>(*f.window, QStringLiteral("st_2"))->text(), QStringLiteral("到"));
        QCOMPARE(child<QGroupBox>(*f.window, QStringLiteral("gb_1"))->title(), skins ? QString() : QStringLiteral("查询时间段"));
        QCOMPARE(child<QLabel>(*f.window, QStringLiteral("st_3"))->isVisible(), skins);
        QCOMPARE(child<nvo_color_editmask>(*f.window, QStringLiteral("em_1"))->text(), QStringLiteral("00:00"));
        QCOMPARE(child<nvo_color_editmask>(*f.window, QStringLiteral("em_2"))->text(), QStringLiteral("00:00"));
        QCOMPARE(f.window->span().start, at(kDay, 0, 0));
        QCOMPARE(f.window->span().end, at(kDay, 0, 0));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // One row per operator, idle and barred ones with zeros; check-ins from both stay tables,
    // a history row's check-out for its own operator; refunds negative; both bounds count, a
    // record half a minute after the end does not; records of an operator without account
    // count for nobody. Two presses give the same rows once.
    void figuresPerOperator_data()
    {
        QTest::addColumn<QDate>("firstDay");
        QTest::addColumn<QString>("firstTime");
        QTest::addColumn<QDate>("lastDay");
        QTest::addColumn<QString>("lastTime");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("period");
        QTest::newRow("the day")
            << kDay << QString() << kDay << QStringLiteral("2359")
            << QStringList{"系统管理员 10 15 0.00 0.00 0.00", "甲 3 0 500.00 320.50 820.50", "乙 0 2 -200.00 0.00 -200.00",
                           "丙 0 0 0.00 0.00 0.00"}
            << QStringLiteral("从26-03-10 00:00到26-03-10 23:59期内发生额明细");
        // Both boxes empty on one day: the instant 00:00:00, where only 甲's first records lie.
        QTest::newRow("one instant")
            << kDay << QString() << kDay << QString()
            << QStringList{"系统管理员 0 0 0.00 0.00 0.00", "甲 1 0 500.00 0.00 500.00", "乙 0 0 0.00 0.00 0.00",
                           "丙 0 0 0.00 0.00 0.00"}
            << QStringLiteral("从26-03-10 00:00到26-03-10 00:00期内发生额明细");
        // The 换房 row opened by 乙 the day before counts as 乙's check-in there.
        QTest::newRow("the day before")
            << kDayBefore << QString() << kDayBefore << QStringLiteral("2359")
            << QStringList{"系统管理员 6 0 0.00 0.00 0.00", "甲 0 0 1000.00 0.00 1000.00", "乙 1 0 0.00 0.00 0.00",
                           "丙 0 0 0.00 0.00 0.00"}
            << QStringLiteral("从26-03-09 00:00到26-03-09 23:59期内发生额明细");
        QTest::newRow("start after the end")
            << kDay << QStringLiteral("2359") << kDay << QStringLiteral("0000")
            << QStringList{"系统管理员 0 0 0.00 0.00 0.00", "甲 0 0 0.00 0.00 0.00", "乙 0 0 0.00 0.00 0.00",
                           "丙 0 0 0.00 0.00 0.00"}
            << QStringLiteral("从26-03-10 23:59到26-03-10 00:00期内发生额明细");
    }
    void figuresPerOperator()
    {
        QFETCH(QDate, firstDay);
        QFETCH(QString, firstTime);
        QFETCH(QDate, lastDay);
        QFETCH(QString, lastTime);
        QFETCH(QStringList, rows);
        QFETCH(QString, period);
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.added);
        f.setBound("uo_1", "em_1", firstDay, firstTime);
        f.setBound("uo_2", "em_2", lastDay, lastTime);
        for (int press = 0; press < 2; ++press) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_4")));
            QCOMPARE(lines(f.store()), sorted(rows));
            QCOMPARE(f.store().text(QStringLiteral("t_2")), period);
        }
        QCOMPARE(f.messages.count(), 0);
    }

    // 打印 previews the report as it stands with its period (empty before a query); the report
    // stays as it was; 退出 closes the window.
    void printsAndCloses()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.added);
        const auto preview = [&]() -> QStringList {
            if (!driver::click(*f.window, QStringLiteral("cb_1")))
                return {QStringLiteral("not clicked")};
            QPointer<QWidget> shown = windows::find(QString::fromLatin1(names::w_print_preview));
            if (!shown)
                return {QStringLiteral("no preview")};
            const dw::DataStore &printed = child<dw::ReportView>(*shown, QStringLiteral("dw_print"))->store();
            const QStringList out = lines(printed) << printed.text(QStringLiteral("t_2"));
            shown->close();
            driver::settle();
            return out;
        };
        QCOMPARE(preview(), QStringList{QString()});
        f.setBound("uo_2", "em_2", kDay, QStringLiteral("2359"));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_4")));
        const QStringList day = lines(f.store());
        QCOMPARE(day.size(), 4);
        QCOMPARE(preview(), QStringList(day) << QStringLiteral("从26-03-10 00:00到26-03-10 23:59期内发生额明细"));
        QCOMPARE(lines(f.store()), day);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(!f.window);
        QCOMPARE(f.messages.count(), 0);
    }

    // A failed read: one "错误" box with the database's text, no rows, the period set.
    void failedRead()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DROP TABLE 期内发生明细表")) && f.database.sqlca().commit());
        f.setBound("uo_2", "em_2", kDay, QStringLiteral("2359"));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_4")));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(QStringLiteral("t_2")), QStringLiteral("从26-03-10 00:00到26-03-10 23:59期内发生额明细"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("期内发生明细表")), qPrintable(f.messages.last().text));
    }
};

QTEST_MAIN(OperatorPerformanceTest)

#include "tst_income_performance.moc"
