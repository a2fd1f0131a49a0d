#include "app/all_windows.h"
#include "finance/credit/names.h"
#include "finance/shift/names.h"
#include "ledger_desk.h"
#include "ledger_reports.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/text.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QMap>
#include <QPointer>
#include <QTest>

// 帐户余额表 as the accountant meets it, from the frame's ledger menu: every credit unit with
// the opening balance of the first month chosen, the debits and credits of the months chosen
// and the closing balance by the ledger's rule, totals under them; printed and exported as
// shown, nothing written, no message.
using driver::child;
using fixtures::Hotel;
using ledger_reports::enter;
using ledger_reports::yuan;

namespace {

const QString kAcme = QStringLiteral("甲公司");
const QString kBeta = QStringLiteral("乙公司");
const QString kCity = QStringLiteral("丙公司");
const QString kDawn = QStringLiteral("丁公司");

// A unit's line as shown: "qcye|bqjf|bqdf|qmye", an empty amount as nothing.
using Lines = QMap<QString, QString>;

// The ledger desk with four units and their months: 甲 closed December to February, March
// open; 乙 from February on; 丙 without rows; 丁's January without an opening balance. This
// PC's clock is a month ahead of the server's.
struct Fixture {
    ledger_desk::Desk desk{at(QStringLiteral("2026-04-02 10:00:00"))};
    bool ready = false;

    explicit Fixture(bool withUnits = true)
    {
        if (!desk.ready())
            return;
        desk.pc.set(at(QStringLiteral("2026-05-20 09:00:00")));
        Hotel h(desk.t());
        if (withUnits)
            h.creditUnit(kAcme)
                .creditUnit(kBeta)
                .creditUnit(kCity)
                .creditUnit(kDawn)
                .ledgerMonth(kAcme, QStringLiteral("2025-12"), {yuan("80"), yuan("0"), yuan("20"), yuan("100")})
                .ledgerMonth(kAcme, QStringLiteral("2026-01"), {yuan("100"), yuan("30"), yuan("50"), yuan("120")})
                .ledgerMonth(kAcme, QStringLiteral("2026-02"), {yuan("120"), yuan("20.50"), yuan("0"), yuan("99.50")})
                .ledgerMonth(kAcme, QStringLiteral("2026-03"), {yuan("99.50")})
                .ledgerMonth(kBeta, QStringLiteral("2026-02"), {yuan("0"), yuan("500"), yuan("0"), yuan("-500")})
                .ledgerMonth(kBeta, QStringLiteral("2026-03"), {yuan("-500")})
                .ledgerMonth(kDawn, QStringLiteral("2026-01"), {.debits = yuan("10"), .credits = yuan("0")});
        ready = h.ok();
    }

    QPointer<SheetWindow> open() { return desk.open(QStringLiteral("m_帐户余额表"), names::w_gzzhyeb); }
};

dw::DataWindow *tableOf(QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}

QString amount(const dw::DataStore &rows, int row, const char *column)
{
    const QVariant value = rows.item(row, QLatin1String(column));
    return value.isNull() ? QString() : Money::fromVariant(value).toPlain();
}

Lines lines(const dw::DataStore &rows)
{
    Lines shown;
    for (int row = 1; row <= rows.rowCount(); ++row) {
        const QString unit = rows.itemString(row, QStringLiteral("gzdw"));
        if (shown.contains(unit))
            shown.insert(unit, QStringLiteral("twice"));
        else
            shown.insert(unit, QStringList{amount(rows, row, "qcye"), amount(rows, row, "bqjf"), amount(rows, row, "bqdf"),
                                           amount(rows, row, "qmye")}
                                   .join(QLatin1Char('|')));
    }
    return shown;
}

// The totals line: "compute_1|compute_2|compute_3|compute_4".
QString totals(const dw::DataStore &rows)
{
    QStringList sums;
    for (const char *name : {"compute_1", "compute_2", "compute_3", "compute_4"})
        sums << Money::fromVariant(rows.evaluate(QLatin1String(name))).toPlain();
    return sums.join(QLatin1Char('|'));
}

QPointer<SheetWindow> built(Fixture &f, const QString &from, const QString &to)
{
    const QPointer<SheetWindow> w = f.open();
    if (!w)
        return w;
    enter(*w, "em_1", from);
    enter(*w, "em_2", to);
    driver::click(*w, QStringLiteral("cb_1"));
    return w;
}

} // namespace

class BalanceTableTest : public QObject {
    Q_OBJECT

private slots:
    // The hidden ledger item opens the table beside the work window, on this PC's month, empty
    // under the design headings; 退出 closes it.
    void opensOnThePcMonthBesideTheWorkWindow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.desk.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> work = frame_drive::fromMenu(QStringLiteral("m_收支帐录入"), names::w_szlr);
        QVERIFY(work);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QVERIFY(work);
        QCOMPARE(w->windowTitle(), QStringLiteral("帐户余额表"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_1"))->text(), QStringLiteral("2026-05"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("2026-05"));
        const dw::DataStore &rows = tableOf(*w)->store();
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(rows.text(QStringLiteral("t_2")), QStringLiteral("开始日期："));
        QCOMPARE(rows.text(QStringLiteral("t_3")), QStringLiteral("结束日期："));
        driver::click(*w, QStringLiteral("cb_3"));
        driver::settle();
        QVERIFY(!w);
        QVERIFY(work);
    }

    // Each unit once, in any range: the opening balance of the first month alone (0 without a
    // row, none when its row has none, and then no closing balance), the debits and credits of
    // the months in the range (compared as texts, over the year's end too), closing = opening -
    // debits + credits; totals over the lines; the headings name the months; nothing written.
    void figuresOverARange_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Lines>("expected");
        QTest::addColumn<QString>("sums");
        const QString none = QStringLiteral("0.00|0.00|0.00|0.00");
        QTest::newRow("one month") << "2026-01" << "2026-01"
                                   << Lines{{kAcme, "100.00|30.00|50.00|120.00"}, {kBeta, none}, {kCity, none},
                                            {kDawn, "|10.00|0.00|"}}
                                   << "100.00|40.00|50.00|120.00";
        QTest::newRow("three months") << "2026-01" << "2026-03"
                                      << Lines{{kAcme, "100.00|50.50|50.00|99.50"}, {kBeta, "0.00|500.00|0.00|-500.00"},
                                               {kCity, none}, {kDawn, "|10.00|0.00|"}}
                                      << "100.00|560.50|50.00|-400.50";
        QTest::newRow("opening of the first month only") << "2026-02" << "2026-03"
                                                         << Lines{{kAcme, "120.00|20.50|0.00|99.50"},
                                                                  {kBeta, "0.00|500.00|0.00|-500.00"}, {kCity, none},
                                                                  {kDawn, none}}
                                                         << "120.00|520.50|0.00|-400.50";
        QTest::newRow("over the year's end") << "2025-12" << "2026-01"
                                             << Lines{{kAcme, "80.00|30.00|70.00|120.00"}, {kBeta, none}, {kCity, none},
                                                      {kDawn, "0.00|10.00|0.00|-10.00"}}
                                             << "80.00|40.00|70.00|110.00";
        QTest::newRow("start after end") << "2026-03" << "2026-01"
                                         << Lines{{kAcme, "99.50|0.00|0.00|99.50"}, {kBeta, "-500.00|0.00|0.00|-500.00"},
                                                  {kCity, none}, {kDawn, none}}
                                         << "-400.50|0.00|0.00|-400.50";
    }
    void figuresOverARange()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Lines, expected);
        QFETCH(QString, sums);
        Fixture f;
        REQUIRE_DATABASE(f.desk.database);
        QVERIFY(f.ready);
        const QStringList before = f.desk.balances();
        const QPointer<SheetWindow> w = built(f, from, to);
        QVERIFY(w);
        const dw::DataStore &rows = tableOf(*w)->store();
        QCOMPARE(lines(rows), expected);
        QCOMPARE(totals(rows), sums);
        QCOMPARE(rows.text(QStringLiteral("t_2")), QStringLiteral("开始日期：") + from);
        QCOMPARE(rows.text(QStringLiteral("t_3")), QStringLiteral("结束日期：") + to);
        // Built again, each unit still once.
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(lines(rows), expected);
        QCOMPARE(f.desk.balances(), before);
        QCOMPARE(f.desk.messages.count(), 0);
    }

    // Without credit units the table has no lines; a read that fails clears what was shown,
    // without a message.
    void noUnitsOrAFailedReadShowNothing()
    {
        {
            Fixture f(false);
            REQUIRE_DATABASE(f.desk.database);
            QVERIFY(f.ready);
            const QPointer<SheetWindow> w = built(f, QStringLiteral("2026-01"), QStringLiteral("2026-03"));
            QVERIFY(w);
            QCOMPARE(tableOf(*w)->store().rowCount(), 0);
            QCOMPARE(totals(tableOf(*w)->store()), QStringLiteral("0.00|0.00|0.00|0.00"));
        }
        Fixture f;
        REQUIRE_DATABASE(f.desk.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = built(f, QStringLiteral("2026-01"), QStringLiteral("2026-03"));
        QVERIFY(w);
        QCOMPARE(tableOf(*w)->store().rowCount(), 4);
        QVERIFY(f.desk.t().execute(QStringLiteral("DROP TABLE jd_gzyb")) && f.desk.t().commit());
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(tableOf(*w)->store().rowCount(), 0);
        QCOMPARE(f.desk.messages.count(), 0);
    }

    // 打印 previews the table as built, headings included; 导出 saves the shown lines as text
    // into the file chosen, and a cancelled dialog writes nothing.
    void printAndExport()
    {
        Fixture f;
        REQUIRE_DATABASE(f.desk.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = built(f, QStringLiteral("2026-01"), QStringLiteral("2026-03"));
        QVERIFY(w);

        const dw::DataStore *printed = ledger_reports::printed(*w);
        QVERIFY(printed);
        QCOMPARE(lines(*printed), lines(tableOf(*w)->store()));
        QCOMPARE(printed->text(QStringLiteral("t_2")), QStringLiteral("开始日期：2026-01"));
        QCOMPARE(printed->text(QStringLiteral("t_3")), QStringLiteral("结束日期：2026-03"));

        const ledger_reports::Export exported = ledger_reports::exportTwice(*w);
        QVERIFY(!exported.cancelWrote);
        QCOMPARE(exported.titles, (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(exported.filters.first(), QStringLiteral("EXCEL 文件 (*.xls)"));
        QList<QByteArray> written = exported.written.split('\n');
        QCOMPARE(written.takeLast(), QByteArray());
        QCOMPARE(written.size(), 4);
        QVERIFY(written.contains(text::toGbk(QStringLiteral("\"甲公司\"\t\"100.00\"\t\"50.50\"\t\"50.00\"\t\"99.50\"\r"))));
        QVERIFY(written.contains(text::toGbk(QStringLiteral("\"丁公司\"\t\"\"\t\"10.00\"\t\"0.00\"\t\"\"\r"))));
        QCOMPARE(f.desk.messages.count(), 0);
    }
};

QTEST_MAIN(BalanceTableTest)
#include "tst_w_gzzhyeb.moc"
