#include "app/all_windows.h"
#include "finance/shift/names.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/globals.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QPointer>
#include <QSet>
#include <QTest>

// 打印交班明细 opened by name, as the hand-over window opens it: the current shift of the operator
// on duty headed up to the server's time, the chosen operator and period on "确定(&Y)", the preview
// of what the report holds and its printing.
using driver::child;

namespace {

const QDateTime kStart = at(QStringLiteral("2026-03-01 08:00:00"));
const QDateTime kServerNow = at(QStringLiteral("2026-03-01 18:30:00"));
const QDateTime kPcNow = at(QStringLiteral("2026-03-02 07:05:00"));
const QString kOnDuty = fixtures::kSeededOperator;
const QString kOther = QStringLiteral("李四");
const QString kHotel = QStringLiteral("测试大酒店");

struct Fixture {
    TestDatabase database;
    TemporarySettings settings;
    FakeServerClock serverClock{kServerNow};
    FakePcClock pcClock{kPcNow};
    MessageRecorder messages;
    ResponseScript script;
    RecordingPrinter printer;
    fixtures::Hotel hotel{database.sqlca()};

    Fixture()
    {
        resetGlobals();
        driver::closeWorkWindows();
        registerAllWindows();
        tavrinel().hotel_name = kHotel;
        session::setFrontDesk(kOnDuty, kStart);
        hotel.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼")).room(QStringLiteral("101"));
        hotel.account(kOther).account(QStringLiteral("Bob")).account(QStringLiteral("amy"), {.barred = 1});
        hotel.sundry(QStringLiteral("饮料"), Money::fromYuan(1), {.room = QStringLiteral("101"), .when = kStart})
            .sundry(QStringLiteral("饮料"), Money::fromYuan(2), {.room = QStringLiteral("101"), .when = kStart.addSecs(60)})
            .sundry(QStringLiteral("洗衣"), Money::fromYuan(4), {.room = QStringLiteral("101"), .when = kServerNow})
            .sundry(QStringLiteral("洗衣"), Money::fromYuan(8), {.room = QStringLiteral("101"),
                                                                .when = at(QStringLiteral("2026-03-01 23:59:30"))})
            .sundry(QStringLiteral("饮料"), Money::fromYuan(16), {.room = QStringLiteral("101"), .when = kStart.addSecs(60),
                                                                 .clerk = kOther});
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    // Opens the window by name and drives it with `drive` while it is open.
    void open(const std::function<void(ResponseWindow &)> &drive)
    {
        script.on(QString::fromLatin1(names::w_printmx), drive);
        bool opened = false;
        windows::openByName(QString::fromLatin1(names::w_printmx), &opened);
        QVERIFY(opened);
        driver::settle();
    }
};

// The report as "item:amount" per row, then the group totals as "item=total".
QStringList shown(const dw::DataStore &report)
{
    QStringList out;
    for (int row = 1; row <= report.rowCount(); ++row)
        out << report.itemString(row, QStringLiteral("xm")) + QLatin1Char(':')
                   + report.itemMoney(row, QStringLiteral("je")).toPlain();
    for (const auto &[first, last] : report.groups())
        out << report.itemString(first, QStringLiteral("xm")) + QLatin1Char('=')
                   + Money::fromVariant(report.sum(QStringLiteral("je"), first, last)).toPlain();
    return out;
}

// Types a time over what the field shows, as the operator does from its start.
void typeTime(nvo_color_editmask *field, const QString &digits)
{
    field->setText(QString());
    QTest::keyClick(field, Qt::Key_Home);
    driver::type(field, digits);
    driver::leave(field);
}

QStringList heading(const dw::DataStore &report)
{
    QStringList out;
    for (const char *name : {"t_1", "t_2", "t_rq1", "t_rq2", "t_gh"})
        out << report.text(QString::fromLatin1(name));
    return out;
}

const QStringList kCurrentShift{"饮料:2.00", "洗衣:4.00", "洗衣:8.00", "饮料=2.00", "洗衣=12.00"};
const QStringList kChosenDay{"饮料:1.00", "饮料:2.00", "洗衣:4.00", "饮料=3.00", "洗衣=4.00"};

} // namespace

class TestWPrintmx : public QObject {
    Q_OBJECT
private slots:
    // Opening builds the operator on duty's shift, after its start, headed with the server's
    // time; every operator is offered, sorted, none chosen.
    void opensOnTheCurrentShift()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.ok());
        bool driven = false;
        f.open([&](ResponseWindow &w) {
            driven = true;
            QCOMPARE(w.windowTitle(), QStringLiteral("打印交班明细"));
            const dw::DataStore &report = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store();
            QCOMPARE(shown(report), kCurrentShift);
            QCOMPARE(heading(report), (QStringList{kHotel, QStringLiteral("收银员明细报表"), QStringLiteral("26-03-01 08:00"),
                                                   QStringLiteral("26-03-01 18:30"), kOnDuty}));
            auto *operators = child<nvo_color_dropdownlist>(w, QStringLiteral("ddlb_1"));
            QStringList names;
            for (int i = 0; i < operators->count(); ++i)
                names << operators->itemText(i);
            QCOMPARE(operators->currentIndex(), -1);
            QVERIFY(operators->sorted());
            QCOMPARE(QSet<QString>(names.begin(), names.end()),
                     (QSet<QString>{kOnDuty, kOther, QStringLiteral("Bob"), QStringLiteral("amy")}));
            QVERIFY(names.indexOf(QStringLiteral("amy")) < names.indexOf(QStringLiteral("Bob")));
            driver::click(w, QStringLiteral("uo_2"));
        });
        QVERIFY(driven);
        QCOMPARE(f.messages.count(), 0);
    }

    // "确定(&Y)" builds the chosen operator's day from 00:00 (no start time typed) to 23:59 of the
    // end date, both included, with its own heading; a second click gives the same report.
    void rebuildsForTheChosenPeriod()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.ok());
        f.open([&](ResponseWindow &w) {
            const QDateTime day(kStart.date(), QTime(12, 0));
            child<uo_comctl_datetime>(w, QStringLiteral("uo_3"))->of_setdatetime(day);
            child<uo_comctl_datetime>(w, QStringLiteral("uo_4"))->of_setdatetime(day);
            QCOMPARE(child<nvo_color_editmask>(w, QStringLiteral("em_2"))->text(), QStringLiteral("23:59"));
            driver::choose(child<nvo_color_dropdownlist>(w, QStringLiteral("ddlb_1")), kOnDuty);
            const dw::DataStore &report = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store();
            for (int click = 0; click < 2; ++click) {
                driver::click(w, QStringLiteral("cb_4"));
                QCOMPARE(shown(report), kChosenDay);
                QCOMPARE(heading(report).mid(2), (QStringList{QStringLiteral("26-03-01 00:00"),
                                                              QStringLiteral("26-03-01 23:59"), kOnDuty}));
            }
            // A typed start time moves the start: exactly at it is in.
            typeTime(child<nvo_color_editmask>(w, QStringLiteral("em_1")), QStringLiteral("0801"));
            driver::click(w, QStringLiteral("cb_4"));
            QCOMPARE(shown(report), (QStringList{"饮料:2.00", "洗衣:4.00", "饮料=2.00", "洗衣=4.00"}));
            // The other operator's rows are his own.
            driver::choose(child<nvo_color_dropdownlist>(w, QStringLiteral("ddlb_1")), kOther);
            driver::click(w, QStringLiteral("cb_4"));
            QCOMPARE(shown(report), (QStringList{"饮料:16.00", "饮料=16.00"}));
            QCOMPARE(heading(report).last(), kOther);
        });
        QCOMPARE(f.messages.count(), 0);
    }

    // The print button previews what the report holds: the current shift before a query, the
    // chosen period after one; the preview prints on the printer.
    void previewsAndPrintsWhatItHolds()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.ok());
        QList<QStringList> previewed;
        const auto previewNow = [&](ResponseWindow &w) {
            driver::click(w, QStringLiteral("uo_1"));
            QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
            QVERIFY(preview);
            const dw::DataStore &copy = child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
            previewed << shown(copy) + heading(copy);
        };
        f.open([&](ResponseWindow &w) {
            previewNow(w);
            windows::find(QString::fromLatin1(names::w_print_preview))->close();
            driver::settle();
            const QDateTime day(kStart.date(), QTime(12, 0));
            child<uo_comctl_datetime>(w, QStringLiteral("uo_3"))->of_setdatetime(day);
            child<uo_comctl_datetime>(w, QStringLiteral("uo_4"))->of_setdatetime(day);
            driver::choose(child<nvo_color_dropdownlist>(w, QStringLiteral("ddlb_1")), kOnDuty);
            driver::click(w, QStringLiteral("cb_4"));
            previewNow(w);
            driver::click(w, QStringLiteral("uo_2"));
        });
        QCOMPARE(previewed.size(), 2);
        QCOMPARE(previewed[0].mid(0, kCurrentShift.size()), kCurrentShift);
        QCOMPARE(previewed[0].last(3).first(), QStringLiteral("26-03-01 08:00"));
        QCOMPARE(previewed[1].mid(0, kChosenDay.size()), kChosenDay);
        QCOMPARE(previewed[1].last(3).first(), QStringLiteral("26-03-01 00:00"));

        // The preview outlives the closed window and prints its copy.
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        f.messages.answer(1);
        driver::click(*preview, QStringLiteral("cb_print"));
        QCOMPARE(f.printer.jobs().size(), 1);
        QCOMPARE(RecordingPrinter::pdfPageCount(f.printer.jobs().last().pdf), 1);
    }
};

QTEST_MAIN(TestWPrintmx)
#include "tst_w_printmx.moc"
