#include "printing/preview/names.h"
#include "recording_printer.h"
#include "reopened_list.h"
#include "reports/lists/names.h"
#include "reports/lists/w_hxcx.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

// "客人晨唤留言": every wake-up call and message recorded when the window opens, the time as hh:mm.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kMenuItem = s("m_客人晨唤提醒");

// The texts the grid shows in the column headed `heading`.
QStringList shownColumn(dw::DataWindow *list, const QString &heading)
{
    const QAbstractItemModel *model = list->grid()->model();
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() != heading)
            continue;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, c).data().toString();
    }
    return out;
}

struct Fixture : ReportDesk<w_hxcx> {
    Fixture() : ReportDesk({.pcNow = at(kDay, 20, 0), .rights = {2}}, kMenuItem, names::w_hxcx) {}
};

} // namespace

class TestWakeUp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // An empty table gives an empty list; two calls of different days at one time of day show the
    // same time; the print holds the rows; nothing in the list takes typing.
    void listed()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("客人晨唤留言"));
        QCOMPARE(f.store().rowCount(), 0);

        Transaction &t = f.database.sqlca();
        const QString insert = s("INSERT INTO u_krhx (krbh, xm, fjh, sj, bz) VALUES (?, ?, ?, ?, ?)");
        QVERIFY(t.execute(insert, {s("26-03-10101"), s("甲"), s("101"), at(kDay, 6, 30), s("叫早")}));
        QVERIFY(t.execute(insert, {s("26-03-10102"), s("乙"), s("202"), at(kDay.addDays(1), 6, 30), s("请回电前台")}));
        QVERIFY(t.commit());

        QVERIFY(reopen(f, kMenuItem, names::w_hxcx, s("cb_2")));
        QCOMPARE(f.store().rowCount(), 2);
        QCOMPARE(shownColumn(f.window->result(), s("晨唤时间")), (QStringList{s("06:30"), s("06:30")}));
        QStringList notes = shownColumn(f.window->result(), s("备注"));
        notes.sort();
        QCOMPARE(notes, (QStringList{s("叫早"), s("请回电前台")}));
        QVERIFY(f.window->result()->isReadOnly());

        RecordingPrinter printer;
        QVERIFY(driver::click(*f.window, s("cb_1")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(driver::child<dw::ReportView>(*preview, s("dw_print"))->store().rowCount(), 2);
        f.messages.answer(1);
        QVERIFY(driver::click(*preview, s("cb_print")));
        preview->close();
        driver::settle();
        QCOMPARE(printer.jobs().size(), 1);
        QCOMPARE(f.messages.count(), 1);
    }
};

QTEST_MAIN(TestWakeUp)
#include "tst_lists_wake_up.moc"
