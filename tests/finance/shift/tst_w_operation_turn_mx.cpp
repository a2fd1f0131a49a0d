#include "app/all_windows.h"
#include "date_growth.h"
#include "finance/shift/names.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "misplaced.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/globals.h"
#include "platform/units.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// 期内发生额明细 opened by name, as the hand-over window opens it: the operator on duty's movements
// of the shift with their totals, the chosen period of one operator or of everyone, and the
// preview and print of the list shown.
using driver::child;

namespace {

const QDateTime kStart = at(QStringLiteral("2026-03-01 08:00:00"));
const QDateTime kServerNow = at(QStringLiteral("2026-03-01 18:30:00"));
const QString kOnDuty = fixtures::kSeededOperator;
// A name with a quote: a filter pasted together from it would break.
const QString kOther = QStringLiteral("钱'二");

struct Fixture {
    TestDatabase database;
    TemporarySettings settings;
    FakeServerClock serverClock{kServerNow};
    FakePcClock pcClock{kServerNow.addDays(3)};
    MessageRecorder messages;
    ResponseScript script;
    RecordingPrinter printer;
    fixtures::Hotel hotel{database.sqlca()};

    Fixture()
    {
        resetGlobals();
        driver::closeWorkWindows();
        registerAllWindows();
        hotel.account(kOther);
        const auto move = [&](const QString &guest, std::optional<Money> deposits, std::optional<Money> takings,
                              const QDateTime &when, const QString &clerk = kOnDuty) {
            hotel.movement({.guest = guest, .name = QStringLiteral("赵一"), .room = QStringLiteral("101"),
                            .deposits = deposits, .takings = takings, .when = when, .clerk = clerk});
        };
        const auto yuan = [](qint64 n) { return std::optional<Money>(Money::fromYuan(n)); };
        move(QStringLiteral("m1"), yuan(500), std::nullopt, kStart);
        move(QStringLiteral("m2"), std::nullopt, yuan(800), kStart.addSecs(3600));
        move(QStringLiteral("m3"), yuan(-100), std::nullopt, kStart.addSecs(7200));       // a refund
        move(QStringLiteral("m4"), yuan(-200), yuan(200), kStart.addSecs(10800));         // a skip-out
        move(QStringLiteral("m5"), yuan(300), std::nullopt, kStart.addSecs(3600), kOther);
        move(QStringLiteral("m6"), yuan(50), std::nullopt, kServerNow.addSecs(60));
        move(QStringLiteral("m7"), yuan(70), std::nullopt, kStart.addSecs(-60));
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    void open(const std::function<void(ResponseWindow &)> &drive)
    {
        script.on(QString::fromLatin1(names::w_operation_turn_mx), drive);
        bool opened = false;
        windows::openByName(QString::fromLatin1(names::w_operation_turn_mx), &opened);
        QVERIFY(opened);
        driver::settle();
    }
};

// The rows' guests, then the three totals.
QStringList shown(const dw::DataStore &list)
{
    QStringList out;
    for (int row = 1; row <= list.rowCount(); ++row)
        out << list.itemString(row, QStringLiteral("客人编号"));
    for (const char *total : {"compute_1", "compute_2", "compute_3"})
        out << Money::fromVariant(list.evaluate(QString::fromLatin1(total))).toPlain();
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

// What a time field of the designed size needs beyond its width to show "00:00" whole: the
// text against the line the shown field gives it, less the line's own margins.
int timeGrowth(int widthUnits, int heightUnits)
{
    QWidget holder;
    nvo_color_editmask *field = minuteField(&holder, "em", units::rect(0, 0, widthUnits, heightUnits));
    holder.show();
    const QLineEdit *line = field->findChild<QLineEdit *>();
    return std::max(0, line->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 4 - line->width());
}

void choosePeriod(ResponseWindow &w, const QString &from, const QString &to)
{
    const QDate day = kStart.date();
    child<uo_comctl_datetime>(w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(day, QTime(12, 0)));
    child<uo_comctl_datetime>(w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(day, QTime(12, 0)));
    typeTime(child<nvo_color_editmask>(w, QStringLiteral("em_1")), from);
    typeTime(child<nvo_color_editmask>(w, QStringLiteral("em_2")), to);
}

} // namespace

class TestWOperationTurnMx : public QObject {
    Q_OBJECT
private slots:
    // Opening lists the operator on duty's movements from the shift's start to the server's now,
    // both included; a refund and a skip-out count with their signs. Nobody on duty lists nothing.
    void opensOnTheShiftOfTheOperatorOnDuty_data()
    {
        QTest::addColumn<QString>("onDuty");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("on duty") << kOnDuty
                                 << QStringList{"m1", "m2", "m3", "m4", "200.00", "1000.00", "1200.00"};
        QTest::newRow("nobody on duty") << QString() << QStringList{"0.00", "0.00", "0.00"};
    }
    void opensOnTheShiftOfTheOperatorOnDuty()
    {
        QFETCH(QString, onDuty);
        QFETCH(QStringList, expected);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.ok());
        session::setFrontDesk(onDuty, onDuty.isEmpty() ? QDateTime() : kStart);
        bool driven = false;
        f.open([&](ResponseWindow &w) {
            driven = true;
            QCOMPARE(w.windowTitle(), QStringLiteral("期内发生额明细"));
            const dw::DataStore &list = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store();
            QCOMPARE(shown(list), expected);
            if (!onDuty.isEmpty())
                QCOMPARE(list.text(QStringLiteral("t_2")), QStringLiteral("从26-03-01 08:00到26-03-01 18:30期内发生额明细"));
            // Skins off: the group box carries the caption itself.
            QCOMPARE(child<QGroupBox>(w, QStringLiteral("gb_1"))->title(), QStringLiteral("重设查询时间段"));
            QVERIFY(!child<QLabel>(w, QStringLiteral("st_3"))->isVisibleTo(&w));
            QCOMPARE(child<nvo_color_dropdownlist>(w, QStringLiteral("ddlb_1"))->currentIndex(), -1);
            driver::click(w, QStringLiteral("cb_2"));
        });
        QVERIFY(driven);
        QCOMPARE(f.messages.count(), 0);
    }

    // The window and its controls at the design's numbers, but for what the texts need on this
    // machine's fonts: the long dates in the pickers, "00:00" in the time fields (in their own
    // larger font) and the operator label each grow by that, what stands right of them on the row
    // moving along, the frame and the window widening with them; the list and the buttons under
    // it stay.
    void standsAsDesigned()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        session::setFrontDesk(kOnDuty, kStart);
        const int dates = datesGrowth(512, 92);
        const int times = timeGrowth(255, 92);
        const QString label = QStringLiteral("操作员：");
        const int operatorLabel = std::max(0, QLabel(label).fontMetrics().horizontalAdvance(label) - units::toPixelsX(202));
        const int row = 2 * dates + 2 * times + operatorLabel;
        const QList<Placed> places{{"gb_1", units::rect(37, 24, 2743, 240), 0, row},
                                   {"st_1", units::rect(59, 128, 64, 92)},
                                   {"uo_1", units::rect(128, 128, 512, 92), 0, dates},
                                   {"em_1", units::rect(645, 128, 255, 92), dates, times},
                                   {"st_2", units::rect(905, 128, 64, 92), dates + times},
                                   {"uo_2", units::rect(974, 128, 512, 92), dates + times, dates},
                                   {"em_2", units::rect(1486, 128, 255, 92), 2 * dates + times, times},
                                   {"st_4", units::rect(1755, 140, 202, 64), 2 * dates + 2 * times, operatorLabel},
                                   {"ddlb_1", units::rect(1957, 128, 411, 92), row},
                                   {"cb_4", units::rect(2391, 104, 320, 104), row},
                                   {"dw_1", units::rect(37, 276, 2743, 1408)},
                                   {"cb_1", units::rect(951, 1728, 320, 104)},
                                   {"cb_2", units::rect(1499, 1728, 320, 104)}};
        f.open([&](ResponseWindow &w) {
            QCOMPARE(w.size(), QSize(units::toPixelsX(2834) + row, units::toPixelsY(1928)));
            const QStringList off = misplacedOf(w, places);
            QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
            driver::click(w, QStringLiteral("cb_2"));
        });
        QCOMPARE(f.messages.count(), 0);
    }

    // The list scrolls down only: every column, the last heading (操作人员) included, lies within
    // its width beside the vertical scroll bar, with no scroll bar across.
    void listScrollsDownOnly()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.ok());
        session::setFrontDesk(kOnDuty, kStart);
        f.open([&](ResponseWindow &w) {
            w.show();
            driver::settle();
            QTableView *grid = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->grid();
            QVERIFY(grid);
            QVERIFY(!grid->horizontalScrollBar()->isVisible());
            QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            const QHeaderView *header = grid->horizontalHeader();
            const int last = header->logicalIndexAt(header->length() - 1);
            QCOMPARE(grid->model()->headerData(last, Qt::Horizontal).toString(), QStringLiteral("操作人员"));
            const QScrollBar *down = grid->verticalScrollBar();
            const int room = grid->viewport()->width() - (down->isVisible() ? 0 : down->sizeHint().width());
            QVERIFY2(header->sectionViewportPosition(last) + header->sectionSize(last) <= room,
                     qPrintable(QStringLiteral("%1 + %2 in %3").arg(header->sectionViewportPosition(last))
                                    .arg(header->sectionSize(last)).arg(room)));
            driver::click(w, QStringLiteral("cb_2"));
        });
        QCOMPARE(f.messages.count(), 0);
    }

    // The operator list holds every operator in the order the database returns them, not sorted
    // (on the server a changed row comes last; the embedded database reads its key's order).
    void listsTheOperatorsInTheDatabasesOrder()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.account(QStringLiteral("乙丙"));
        QVERIFY(f.hotel.ok());
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("UPDATE 操作员工表 SET 说明 = 'x' WHERE 姓名 = ?"), {kOnDuty}) && t.commit());
        const QStringList expected = t.selectTexts(QStringLiteral("SELECT 姓名 FROM 操作员工表")).value_or(QStringList());
        QCOMPARE(expected.size(), 3);
        QStringList sorted = expected;
        sorted.sort();
        if (TestDatabase::backend() == QLatin1String("postgres"))
            QVERIFY(expected != sorted);
        session::setFrontDesk(kOnDuty, kStart);
        f.open([&](ResponseWindow &w) {
            const auto *list = child<nvo_color_dropdownlist>(w, QStringLiteral("ddlb_1"));
            QStringList offered;
            for (int i = 0; i < list->count(); ++i)
                offered << list->itemText(i);
            QCOMPARE(offered, expected);
            driver::click(w, QStringLiteral("cb_2"));
        });
    }

    // "确定(&Y)" lists the chosen period, both ends included: everyone's movements while no
    // operator is chosen, the chosen one's (a quote in his name included) once one is; the same
    // list on a second click.
    void appliesThePeriodAndTheOperator()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.ok());
        session::setFrontDesk(kOnDuty, kStart);
        f.open([&](ResponseWindow &w) {
            const dw::DataStore &list = child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store();
            choosePeriod(w, QStringLiteral("0800"), QStringLiteral("1831"));
            driver::click(w, QStringLiteral("cb_4"));
            QCOMPARE(shown(list), (QStringList{"m1", "m2", "m5", "m3", "m4", "m6", "550.00", "1000.00", "1550.00"}));
            QCOMPARE(list.text(QStringLiteral("t_2")), QStringLiteral("从26-03-01 08:00到26-03-01 18:31期内发生额明细"));
            driver::choose(child<nvo_color_dropdownlist>(w, QStringLiteral("ddlb_1")), kOther);
            for (int click = 0; click < 2; ++click) {
                driver::click(w, QStringLiteral("cb_4"));
                QCOMPARE(shown(list), (QStringList{"m5", "300.00", "0.00", "300.00"}));
            }
        });
        QCOMPARE(f.messages.count(), 0);
    }

    // "打印" previews the list as shown, title and totals included; the preview prints it.
    void previewsAndPrintsTheList()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.ok());
        session::setFrontDesk(kOnDuty, kStart);
        f.open([&](ResponseWindow &w) {
            driver::click(w, QStringLiteral("cb_1"));
            driver::click(w, QStringLiteral("cb_2"));
        });
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        const dw::DataStore &copy = child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
        QCOMPARE(shown(copy), (QStringList{"m1", "m2", "m3", "m4", "200.00", "1000.00", "1200.00"}));
        QCOMPARE(copy.text(QStringLiteral("t_2")), QStringLiteral("从26-03-01 08:00到26-03-01 18:30期内发生额明细"));
        f.messages.answer(1);
        driver::click(*preview, QStringLiteral("cb_print"));
        QCOMPARE(f.printer.jobs().size(), 1);
        QCOMPARE(RecordingPrinter::pdfPageCount(f.printer.jobs().last().pdf), 1);
    }
};

QTEST_MAIN(TestWOperationTurnMx)
#include "tst_w_operation_turn_mx.moc"
