#include "app/all_windows.h"
#include "finance/credit/names.h"
#include "frame_drive.h"
#include "ledger_desk.h"
#include "ledger_reports.h"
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

#include <QPointer>
#include <QTest>

// 客户对帐单 as the accountant meets it, from the frame's ledger menu: one credit unit's ledger
// lines from the first day chosen 00:00:00 to the last one 23:59:59 with their debit and credit
// totals, the unit chosen from the list or found by the beginning of its short code, the
// heading naming the unit, its person in charge and the days; printed and exported as shown,
// nothing written, no message.
using driver::child;
using fixtures::Hotel;
using ledger_reports::enter;
using ledger_reports::yuan;

namespace {

const QString kAcme = QStringLiteral("甲公司");
const QString kBeta = QStringLiteral("乙公司");
const QString kCity = QStringLiteral("丙_公司");

// The ledger desk with three units and their lines around March; this PC's clock is a month
// ahead of the server's.
struct Fixture {
    ledger_desk::Desk desk{at(QStringLiteral("2026-04-02 10:00:00"))};
    bool ready = false;

    Fixture()
    {
        if (!desk.ready())
            return;
        desk.pc.set(at(QStringLiteral("2026-05-20 09:00:00")));
        Hotel h(desk.t());
        h.creditUnit(kAcme, {.shortCode = QStringLiteral("ABC"), .head = QStringLiteral("张经理")})
            .creditUnit(kBeta, {.shortCode = QStringLiteral("XYZ"), .head = QStringLiteral("李总")})
            .creditUnit(kCity, {.shortCode = QStringLiteral("A_B")})
            .ledgerLine(kAcme, {at(QStringLiteral("2026-02-28 23:59:59")), yuan("5"), {}, QStringLiteral("前台费用101")})
            .ledgerLine(kAcme, {at(QStringLiteral("2026-03-01 00:00:00")), yuan("500.25"), {}, QStringLiteral("前台费用101\n102")})
            .ledgerLine(kAcme, {at(QStringLiteral("2026-03-15 12:30:00")), {}, yuan("300"), QStringLiteral("收款")})
            .ledgerLine(kAcme, {at(QStringLiteral("2026-03-31 23:59:59")), yuan("0.10"), {}, QStringLiteral("前台费用")})
            .ledgerLine(kAcme, {at(QStringLiteral("2026-04-01 00:00:00")), yuan("77"), {}, QStringLiteral("前台费用205")})
            .ledgerLine(kBeta, {at(QStringLiteral("2026-03-10 09:00:00")), yuan("999"), {}, QStringLiteral("前台费用301")});
        ready = h.ok();
    }

    QPointer<SheetWindow> open() { return desk.open(QStringLiteral("m_客户对帐单"), names::w_gzkhdzd); }

    // jd_gzmxb as stored.
    QStringList stored()
    {
        return desk.t().selectTexts(QStringLiteral("SELECT gzdw || '|' || zy FROM jd_gzmxb ORDER BY u_id")).value_or(QStringList{"?"});
    }
};

dw::DataWindow *statementOf(QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}

nvo_color_dropdownlist *unitBox(QWidget &w)
{
    return child<nvo_color_dropdownlist>(w, QStringLiteral("ddlb_7"));
}

// The statement opened and its days entered.
QPointer<SheetWindow> openOn(Fixture &f, const QString &from, const QString &to)
{
    const QPointer<SheetWindow> w = f.open();
    if (w) {
        enter(*w, "em_1", from);
        enter(*w, "em_2", to);
    }
    return w;
}

// Replaces the unit box's text as the operator types it, then presses Enter or leaves the box.
void typeUnit(QWidget &w, const QString &text, bool enter)
{
    nvo_color_dropdownlist *box = unitBox(w);
    box->lineEdit()->clear();
    driver::type(box, text);
    if (enter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        driver::leave(box);
    driver::settle();
}

// The lines shown: "rq|zy|jfje|dfje", an empty amount as nothing.
QStringList lines(const dw::DataStore &rows)
{
    QStringList shown;
    const auto amount = [&](int row, const char *column) {
        const QVariant value = rows.item(row, QLatin1String(column));
        return value.isNull() ? QString() : Money::fromVariant(value).toPlain();
    };
    for (int row = 1; row <= rows.rowCount(); ++row)
        shown << QStringList{rows.itemDateTime(row, QStringLiteral("rq")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             rows.itemString(row, QStringLiteral("zy")), amount(row, "jfje"), amount(row, "dfje")}
                     .join(QLatin1Char('|'));
    return shown;
}

QString totals(const dw::DataStore &rows)
{
    return Money::fromVariant(rows.evaluate(QStringLiteral("compute_1"))).toPlain() + QLatin1Char('|')
           + Money::fromVariant(rows.evaluate(QStringLiteral("compute_2"))).toPlain();
}

// The heading: "t_kh|t_fzr|t_2|t_3".
QString heading(const dw::DataStore &rows)
{
    QStringList texts;
    for (const char *name : {"t_kh", "t_fzr", "t_2", "t_3"})
        texts << rows.text(QLatin1String(name));
    return texts.join(QLatin1Char('|'));
}

} // namespace

class CustomerStatementTest : public QObject {
    Q_OBJECT

private slots:
    // The hidden ledger item opens the statement on this PC's day, with every unit in the list,
    // none chosen and no lines; 确定 on the empty box lists nothing under an empty unit name.
    void opensOnThePcDayWithEveryUnit()
    {
        Fixture f;
        REQUIRE_DATABASE(f.desk.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("客户对帐单"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_1"))->text(), QStringLiteral("2026-05-20"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("2026-05-20"));
        QStringList items;
        for (int i = 0; i < unitBox(*w)->count(); ++i)
            items << unitBox(*w)->itemText(i);
        items.sort();
        QStringList units{kAcme, kBeta, kCity};
        units.sort();
        QCOMPARE(items, units);
        QCOMPARE(unitBox(*w)->currentText(), QString());
        QCOMPARE(statementOf(*w)->store().rowCount(), 0);
        QCOMPARE(heading(statementOf(*w)->store()), QStringLiteral("||开始日期：|结束日期："));

        enter(*w, "em_1", QStringLiteral("2026-03-01"));
        enter(*w, "em_2", QStringLiteral("2026-03-31"));
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(statementOf(*w)->store().rowCount(), 0);
        QCOMPARE(heading(statementOf(*w)->store()), QStringLiteral("||开始日期：2026-03-01|结束日期：2026-03-31"));
        driver::click(*w, QStringLiteral("cb_3"));
        driver::settle();
        QVERIFY(!w);
    }

    // The unit's lines from the first day 00:00:00 to the last day 23:59:59, in time order, with
    // the totals of exactly those lines; another unit's lines, or a unit unknown, are not listed.
    void linesOfTheDays_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("sums");
        QTest::addColumn<QString>("head");
        QTest::newRow("the month") << kAcme << "2026-03-01" << "2026-03-31"
                                   << QStringList{"2026-03-01 00:00:00|前台费用101\n102|500.25|",
                                                  "2026-03-15 12:30:00|收款||300.00", "2026-03-31 23:59:59|前台费用|0.10|"}
                                   << "500.35|300.00" << "张经理";
        QTest::newRow("the last day whole") << kAcme << "2026-03-31" << "2026-03-31"
                                            << QStringList{"2026-03-31 23:59:59|前台费用|0.10|"} << "0.10|0.00" << "张经理";
        QTest::newRow("the next day from midnight") << kAcme << "2026-04-01" << "2026-04-01"
                                                    << QStringList{"2026-04-01 00:00:00|前台费用205|77.00|"} << "77.00|0.00"
                                                    << "张经理";
        QTest::newRow("start after end") << kAcme << "2026-03-31" << "2026-03-01" << QStringList{} << "0.00|0.00" << "张经理";
        QTest::newRow("another unit") << kBeta << "2026-03-01" << "2026-03-31"
                                      << QStringList{"2026-03-10 09:00:00|前台费用301|999.00|"} << "999.00|0.00" << "李总";
        QTest::newRow("no person in charge") << kCity << "2026-01-01" << "2026-12-31" << QStringList{} << "0.00|0.00" << "";
        QTest::newRow("a unit unknown") << "戊公司" << "2026-01-01" << "2026-12-31" << QStringList{} << "0.00|0.00" << "";
    }
    void linesOfTheDays()
    {
        QFETCH(QString, unit);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        QFETCH(QString, sums);
        QFETCH(QString, head);
        Fixture f;
        REQUIRE_DATABASE(f.desk.database);
        QVERIFY(f.ready);
        const QStringList before = f.stored();
        const QPointer<SheetWindow> w = openOn(f, from, to);
        QVERIFY(w);
        if (unitBox(*w)->findText(unit) >= 0)
            QVERIFY(driver::choose(unitBox(*w), unit));
        else
            typeUnit(*w, unit, true);
        driver::click(*w, QStringLiteral("cb_1"));
        const dw::DataStore &rows = statementOf(*w)->store();
        QCOMPARE(lines(rows), expected);
        QCOMPARE(totals(rows), sums);
        QCOMPARE(heading(rows), QStringList({unit, head, "开始日期：" + from, "结束日期：" + to}).join(QLatin1Char('|')));
        QCOMPARE(f.stored(), before);
        QCOMPARE(f.desk.messages.count(), 0);
    }

    // Typed text finds the first unit whose short code begins with it (blanks dropped, in upper
    // case, % and _ as in a LIKE pattern) when the operator presses Enter or leaves the box; text
    // no short code begins with stays as typed and still names the unit 确定 lists.
    void findsTheUnitByItsShortCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("lineCount");
        QTest::newRow("prefix, Enter") << " ab " << true << kAcme << 3;
        QTest::newRow("prefix, leaving") << "xy" << false << kBeta << 1;
        QTest::newRow("an underscore is any character") << "x_z" << true << kBeta << 1;
        QTest::newRow("no short code") << "q" << true << "q" << 0;
        QTest::newRow("a full name typed") << kBeta << false << kBeta << 1;
    }
    void findsTheUnitByItsShortCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, shown);
        QFETCH(int, lineCount);
        Fixture f;
        REQUIRE_DATABASE(f.desk.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = openOn(f, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
        QVERIFY(w);
        typeUnit(*w, typed, enter);
        QCOMPARE(unitBox(*w)->currentText(), shown);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(statementOf(*w)->store().rowCount(), lineCount);
        QCOMPARE(statementOf(*w)->store().text(QStringLiteral("t_kh")), shown);
        QCOMPARE(f.desk.messages.count(), 0);
    }

    // 打印 previews the statement as retrieved, heading included; 导出 saves the shown lines as
    // text into the file chosen, a cancelled dialog writes nothing; a retrieval that fails
    // clears the lines without a message.
    void printExportAndAFailedRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.desk.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = openOn(f, QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"));
        QVERIFY(w);
        QVERIFY(driver::choose(unitBox(*w), kAcme));
        driver::click(*w, QStringLiteral("cb_1"));

        const dw::DataStore *printed = ledger_reports::printed(*w);
        QVERIFY(printed);
        QCOMPARE(lines(*printed), lines(statementOf(*w)->store()));
        QCOMPARE(heading(*printed), QStringLiteral("甲公司|张经理|开始日期：2026-03-01|结束日期：2026-03-31"));

        const ledger_reports::Export exported = ledger_reports::exportTwice(*w);
        QVERIFY(!exported.cancelWrote);
        QCOMPARE(exported.titles, (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(exported.written.count("\r\n"), 3);
        QVERIFY(exported.written.contains(text::toGbk(QStringLiteral("\t\"收款\"\t\"\"\t\"300.00\"\r\n"))));

        QVERIFY(f.desk.t().execute(QStringLiteral("DROP TABLE jd_gzmxb")) && f.desk.t().commit());
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(statementOf(*w)->store().rowCount(), 0);
        QCOMPARE(f.desk.messages.count(), 0);
    }
};

QTEST_MAIN(CustomerStatementTest)
#include "tst_w_gzkhdzd.moc"
