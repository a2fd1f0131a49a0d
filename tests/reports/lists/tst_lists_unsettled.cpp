#include "platform/money.h"
#include "recording_printer.h"
#include "reopened_list.h"
#include "reports/lists/names.h"
#include "reports/lists/w_search_tfwjcx.h"

#include <QTest>

// "已退未结报表": the checked-out stays not settled, less the rows of room changes and of
// extensions at a new price, with their total.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kMenuItem = s("m_已退未结报表");

// "room name due" of the rows shown.
QStringList shownRows(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row)
        out << QStringList{store.itemString(row, s("房间名称")), store.itemString(row, s("姓名")),
                           store.itemString(row, s("应付价格"))}
                   .join(QLatin1Char(' '));
    out.sort();
    return out;
}

struct Fixture : ReportDesk<w_search_tfwjcx> {
    Fixture() : ReportDesk({.pcNow = at(kDay, 20, 0), .rights = {2}}, kMenuItem, names::w_search_tfwjcx) {}
};

} // namespace

class TestUnsettled : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The fixture's 陈九 (H16) is the only unsettled check-out; its 吴五 room change (H5, not
    // settled) is not listed. 甲 left two rooms unsettled, one without a due amount; 乙's
    // extension at a new price and 丙's row without czflag are not listed; a settled row is not.
    void listedWithTotal()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("已退未结报表"));
        QCOMPARE(shownRows(f.store()), QStringList{s("201 陈九 300.00")});

        fixtures::Hotel h(f.database.sqlca());
        h.guest(s("甲"), {.left = 1, .registered = at(kDay, 8, 0)})
            .guest(s("乙"), {.left = 1, .registered = at(kDay, 8, 0)})
            .guest(s("丙"), {.left = 1, .registered = at(kDay, 8, 0)})
            .pastStay(s("甲"), s("101"), {.checkOut = at(kDay, 12, 0), .due = Money::fromCents(12345)})
            .pastStay(s("甲"), s("102"), {.checkOut = at(kDay, 12, 0), .noDue = true})
            .pastStay(s("乙"), s("103"), {.checkOut = at(kDay, 13, 0), .due = Money::fromYuan(90), .flag = s("异价续房")})
            .pastStay(s("乙"), s("103"), {.checkOut = at(kDay, 14, 0), .due = Money::fromYuan(55), .settled = 1})
            .pastStay(s("丙"), s("202"), {.checkOut = at(kDay, 15, 0), .due = Money::fromYuan(70)});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(s("UPDATE 客房客人入住历史表 SET czflag = NULL WHERE 房间名称 = ? AND 应付价格 = ?"),
                          {s("202"), Money::fromYuan(70).toSql()})
                && t.commit());

        QVERIFY(reopen(f, kMenuItem, names::w_search_tfwjcx));
        QCOMPARE(shownRows(f.store()), (QStringList{s("101 甲 123.45"), s("102 甲 "), s("201 陈九 300.00")}));
        QCOMPARE(Money::fromVariant(f.store().evaluate(s("compute_1"))), Money::fromCents(42345));
        QCOMPARE(f.store().text(s("t_1")), s("测试酒店已退未结报表"));
        QCOMPARE(f.store().text(s("t_2")), s("报表时间:2026-03-10 20:00"));

        RecordingPrinter printer;
        QCOMPARE(f.exportedLines(s("tfwj.xls")).size(), 3);
        QCOMPARE(f.printOnce(), 3);
        QCOMPARE(printer.jobs().size(), 1);
    }

    // Once settled, a stay is gone the next time the list opens; with none left the list is empty.
    void settledGone()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.store().rowCount(), 1);
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(s("UPDATE 客房客人入住历史表 SET 已结账 = ? WHERE 房间名称 = ?"), {1, s("201")}) && t.commit());
        QVERIFY(reopen(f, kMenuItem, names::w_search_tfwjcx));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // A failed read at open: one "错误" box with the database's text, the list empty, its heading set.
    void failedRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.database.sqlca().execute(s("DROP TABLE 客房客人入住历史表")) && f.database.sqlca().commit());
        QVERIFY(reopen(f, kMenuItem, names::w_search_tfwjcx));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, s("错误"));
        QVERIFY2(f.messages.last().text.contains(s("客房客人入住历史表")), qPrintable(f.messages.last().text));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(s("t_1")), s("测试酒店已退未结报表"));
    }
};

QTEST_MAIN(TestUnsettled)
#include "tst_lists_unsettled.moc"
