#include "app/all_windows.h"
#include "finance/credit/names.h"
#include "finance/night_audit/names.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/globals.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QFile>
#include <QMap>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// 帐户余额表 as the accountant meets it, from the frame's ledger menu: every credit unit with
// the opening balance of the first month chosen, the debits and credits of the months chosen
// and the closing balance by the ledger's rule, totals under them; printed and exported as
// shown, nothing written, no message.
using driver::child;
using namespace fixtures;

namespace {

const QString kAcme = QStringLiteral("甲公司");
const QString kBeta = QStringLiteral("乙公司");
const QString kCity = QStringLiteral("丙公司");
const QString kDawn = QStringLiteral("丁公司");

// A unit's line as shown: "qcye|bqjf|bqdf|qmye", an empty amount as nothing.
using Lines = QMap<QString, QString>;

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock serverClock{at(QStringLiteral("2026-04-02 10:00:00"))};
    FakePcClock pcClock{at(QStringLiteral("2026-05-20 09:00:00"))};
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;
    bool ready = false;

    explicit Fixture(bool withUnits = true)
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(QStringLiteral("王会计"), QStringLiteral("财务"), QString(), at(QStringLiteral("2026-04-02 08:00:00")));
        if (!database.isReady())
            return;
        registerAllWindows();
        Hotel h(t());
        if (withUnits)
            h.creditUnit(kAcme).creditUnit(kBeta).creditUnit(kCity).creditUnit(kDawn);
        if (!h.ok())
            return;
        // 甲: closed December to February, March open. 乙: first month February. 丙: no rows.
        // 丁: January's row has no opening balance.
        if (withUnits
            && !(month(kAcme, "2025-12", "80", "0", "20", "100") && month(kAcme, "2026-01", "100", "30", "50", "120")
                 && month(kAcme, "2026-02", "120", "20.50", "0", "99.50") && month(kAcme, "2026-03", "99.50")
                 && month(kBeta, "2026-02", "0", "500", "0", "-500") && month(kBeta, "2026-03", "-500")
                 && month(kDawn, "2026-01", nullptr, "10", "0", nullptr)))
            return;
        frame.emplace(QList<int>{finance(), housekeeping()});
        ready = frame->frame;
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }
    static int finance() { return 12; }
    static int housekeeping() { return 11; }

    Transaction &t() { return database.sqlca(); }

    // A row of jd_gzyb; a null amount stays empty.
    bool month(const QString &unit, const char *yf, const char *opening, const char *debits = nullptr,
               const char *credits = nullptr, const char *closing = nullptr)
    {
        const auto amount = [](const char *text) { return text ? QVariant::fromValue(*Money::parse(QLatin1String(text))) : QVariant(); };
        const bool ok = t().execute(QStringLiteral("INSERT INTO jd_gzyb (gzdw, yf, qcye, bqjf, bqdf, qmye) VALUES (?, ?, ?, ?, ?, ?)"),
                                    {unit, QLatin1String(yf), amount(opening), amount(debits), amount(credits), amount(closing)})
                        && t().commit();
        if (!ok)
            qWarning() << t().sqlerrtext;
        return ok;
    }

    QPointer<SheetWindow> open()
    {
        if (!frame_drive::chooseHiddenMenuItem(QStringLiteral("m_帐户余额表")))
            return nullptr;
        return windows::find<SheetWindow>(QString::fromLatin1(names::w_gzzhyeb));
    }

    // jd_gzyb as stored, one text a row.
    QStringList stored()
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT gzdw, yf, qcye, bqjf, bqdf, qmye FROM jd_gzyb ORDER BY gzdw, yf")))
            rows << QStringList{row.text(QStringLiteral("gzdw")), row.text(QStringLiteral("yf")), row.text(QStringLiteral("qcye")),
                                row.text(QStringLiteral("bqjf")), row.text(QStringLiteral("bqdf")), row.text(QStringLiteral("qmye"))}
                        .join(QLatin1Char('|'));
        return rows;
    }
};

dw::DataWindow *tableOf(QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}

// Replaces a month field's text as the operator types it.
void enter(QWidget &w, const char *field, const QString &month)
{
    auto *em = child<nvo_color_editmask>(w, QString::fromLatin1(field));
    em->selectAll();
    QTest::keyClick(em, Qt::Key_Backspace);
    driver::type(em, month);
    driver::leave(em);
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
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> work = frame_drive::fromMenu(QStringLiteral("m_房务中心"), names::w_search_fwcl);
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
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QStringList before = f.stored();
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
        QCOMPARE(f.stored(), before);
        QCOMPARE(f.messages.count(), 0);
    }

    // Without credit units the table has no lines; a read that fails clears what was shown,
    // without a message.
    void noUnitsOrAFailedReadShowNothing()
    {
        {
            Fixture f(false);
            REQUIRE_DATABASE(f.database);
            QVERIFY(f.ready);
            const QPointer<SheetWindow> w = built(f, QStringLiteral("2026-01"), QStringLiteral("2026-03"));
            QVERIFY(w);
            QCOMPARE(tableOf(*w)->store().rowCount(), 0);
            QCOMPARE(totals(tableOf(*w)->store()), QStringLiteral("0.00|0.00|0.00|0.00"));
        }
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = built(f, QStringLiteral("2026-01"), QStringLiteral("2026-03"));
        QVERIFY(w);
        QCOMPARE(tableOf(*w)->store().rowCount(), 4);
        QVERIFY(f.t().execute(QStringLiteral("DROP TABLE jd_gzyb")) && f.t().commit());
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(tableOf(*w)->store().rowCount(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // 打印 previews the table as built, headings included; 导出 saves the shown lines as text
    // into the file chosen, and a cancelled dialog writes nothing.
    void printAndExport()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = built(f, QStringLiteral("2026-01"), QStringLiteral("2026-03"));
        QVERIFY(w);

        driver::click(*w, QStringLiteral("cb_4"));
        const QPointer<QWidget> preview = windows::find(names::w_print_preview);
        QVERIFY(preview);
        const dw::DataStore &printed = child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
        QCOMPARE(lines(printed), lines(tableOf(*w)->store()));
        QCOMPARE(printed.text(QStringLiteral("t_2")), QStringLiteral("开始日期：2026-01"));
        QCOMPARE(printed.text(QStringLiteral("t_3")), QStringLiteral("结束日期：2026-03"));
        preview->close();
        driver::settle();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("balances.xls"));
        ScriptedFiles files;
        files.answer(QString()).answer(path);
        driver::click(*w, QStringLiteral("cb_2"));
        QVERIFY(!QFile::exists(path));
        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(files.filters().first(), QStringLiteral("EXCEL 文件 (*.xls)"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QList<QByteArray> written = saved.readAll().split('\n');
        QCOMPARE(written.takeLast(), QByteArray());
        QCOMPARE(written.size(), 4);
        QVERIFY(written.contains(text::toGbk(QStringLiteral("\"甲公司\"\t\"100.00\"\t\"50.50\"\t\"50.00\"\t\"99.50\"\r"))));
        QVERIFY(written.contains(text::toGbk(QStringLiteral("\"丁公司\"\t\"\"\t\"10.00\"\t\"0.00\"\t\"\"\r"))));
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(BalanceTableTest)
#include "tst_w_gzzhyeb.moc"
