#include "platform/money.h"
#include "recording_printer.h"
#include "reopened_list.h"
#include "reports/lists/names.h"
#include "reports/lists/w_search_cfqd.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QFile>
#include <QTest>

// "客人杂费详单查询": the sundry-charge lines of a span, for every guest or the one typed, with
// the total of the lines shown.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// "guest item amount" of the rows shown, sorted (the lines come unsorted).
QStringList shownRows(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row)
        out << QStringList{store.itemString(row, s("krbh")), store.itemString(row, s("xmmc")),
                           Money::fromVariant(store.item(row, s("je"))).toPlain()}
                   .join(QLatin1Char(' '));
    out.sort();
    return out;
}

Money total(const dw::DataStore &store)
{
    return Money::fromVariant(store.evaluate(s("compute_1")));
}

const QString kQian = s("26-03-09003");

struct Fixture : ReportDesk<w_search_cfqd> {
    Fixture() : ReportDesk({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_杂费详单查询"), names::w_search_cfqd) {}

    void query(const QString &guest)
    {
        window->sle_1->setText(guest);
        QVERIFY(driver::click(*window, s("uo_3")));
    }
};

} // namespace

class TestSundry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Nothing is read at open; the first query runs from 30 days back at 00:00 (the empty from-time)
    // to today at 23:59:00: the line half a minute later is out, so is the one a minute before
    // the start. A guest number typed with blanks shows that guest's lines and total, and the
    // export and print hold them only; an empty guest shows the span again; an unknown one none.
    void spanAndGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("客人杂费详单查询"));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f_getdata(f.window->uo_1), s("2026-02-08"));
        QCOMPARE(f.window->em_1->text(), s("00:00"));
        QCOMPARE(f.window->em_2->text(), s("23:59"));
        QCOMPARE(f.window->sle_1->text(), QString());

        fixtures::Hotel h(f.database.sqlca());
        h.sundry(s("停车费"), Money::fromYuan(3), {.room = s("102"), .when = at(QDate(2026, 2, 8), 0, 0)})
            .sundry(s("停车费"), Money::fromYuan(4), {.room = s("102"), .when = at(QDate(2026, 2, 7), 23, 59)});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        f.query(QString());
        QCOMPARE(shownRows(f.store()),
                 (QStringList{s(" 停车费 3.00"), s("26-03-09001 超市费 15.00"), s("26-03-09002 会场费 100.00"),
                              s("26-03-09003 商务费 20.00"), s("26-03-09003 洗衣费 25.00"), s("26-03-10005  8.00")}));
        QCOMPARE(total(f.store()), Money::fromYuan(171));

        f.query(s("  ") + kQian + s(" "));
        QCOMPARE(shownRows(f.store()), (QStringList{s("26-03-09003 商务费 20.00"), s("26-03-09003 洗衣费 25.00")}));
        QCOMPARE(total(f.store()), Money::fromYuan(45));
        RecordingPrinter printer;
        const QStringList exported = f.exportedLines(s("cfqd.xls"));
        QCOMPARE(exported.size(), 2);
        QVERIFY2(exported.at(0).contains(kQian) && exported.at(1).contains(kQian), qPrintable(exported.join(s("/"))));
        QCOMPARE(f.printOnce(), 2);
        QCOMPARE(printer.jobs().size(), 1);

        f.query(QString());
        QCOMPARE(f.store().rowCount(), 6);
        f.query(s("26-03-99999"));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(total(f.store()), Money());
    }

    // A from-bound after the to-bound finds nothing; Alt+S exports as cb_1 does; the list takes
    // no typing.
    void reversedSpanAndKeys()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.window->uo_1->of_setdatetime(at(kDay.addDays(1), 0, 0));
        f.query(QString());
        QCOMPARE(f.store().rowCount(), 0);
        f.window->uo_1->of_setdatetime(at(kDay, 0, 0));
        f.query(QString());
        QCOMPARE(f.store().rowCount(), 5);
        QVERIFY(f.window->result()->isReadOnly());

        const QString path = f.settings.programFolder() + s("/keys.xls");
        f.files.answer(path);
        QTest::keyClick(f.window, Qt::Key_S, Qt::AltModifier);
        driver::settle();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("\r\n"), 5);
        QCOMPARE(f.messages.count(), 0);
    }

    // A failed read: one "错误" box with the database's text, the list empty.
    void failedRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.window->uo_1->of_setdatetime(at(kDay, 0, 0));
        f.query(QString());
        QCOMPARE(f.store().rowCount(), 5);
        QVERIFY(f.database.sqlca().execute(s("DROP TABLE 杂费详单表")) && f.database.sqlca().commit());
        f.query(QString());
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, s("错误"));
        QVERIFY2(f.messages.last().text.contains(s("杂费详单表")), qPrintable(f.messages.last().text));
        QCOMPARE(f.store().rowCount(), 0);
    }
};

QTEST_MAIN(TestSundry)
#include "tst_lists_sundry.moc"
