#include "app/all_windows.h"
#include "finance/shift/names.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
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
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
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

    // The query bar at its designed places: the period at y 128, the pickers widened to show the
    // long date and what stands right of them moved by as much, so that no control covers
    // another; the operator choice and 确定 at their designed x one line lower (they no longer
    // fit beside the period); the list below them, ending where designed.
    void queryBarStandsAsDesigned()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        session::setFrontDesk(kOnDuty, kStart);
        f.open([&](ResponseWindow &w) {
            const auto at = [&](const char *name) { return child<QWidget>(w, QString::fromLatin1(name))->geometry(); };
            QCOMPARE(w.size(), QSize(units::toPixelsX(2834), units::toPixelsY(1928)));
            QCOMPARE(at("uo_1").topLeft(), units::rect(128, 128, 0, 0).topLeft());
            QCOMPARE(at("ddlb_1").left(), units::toPixelsX(1957));
            QCOMPARE(at("ddlb_1").width(), units::toPixelsX(411));
            QVERIFY(at("st_4").right() < at("ddlb_1").left() && at("st_4").right() >= units::toPixelsX(1755));
            QCOMPARE(child<uo_commandbutton>(w, QStringLiteral("cb_4"))->geometry().left(), units::toPixelsX(2391));
            const QRect list = at("dw_1");
            QCOMPARE(list.left(), units::toPixelsX(37));
            QCOMPARE(list.width(), units::toPixelsX(2743));
            QCOMPARE(list.top() + list.height(), units::toPixelsY(276) + units::toPixelsY(1408));
            // Each on the row at y 128, a field grown for its text around its place.
            const QRect row = units::rect(0, 128, 0, 92);
            for (const char *field : {"uo_1", "em_1", "uo_2", "em_2"})
                QVERIFY2(at(field).top() <= row.top() && at(field).bottom() >= row.bottom(), field);
            const QList<const char *> bar{"st_1", "uo_1", "em_1", "st_2", "uo_2", "em_2", "st_4", "ddlb_1", "cb_4"};
            for (qsizetype i = 0; i < bar.size(); ++i) {
                QVERIFY2(at(bar.at(i)).bottom() < list.top(), bar.at(i));
                for (qsizetype j = i + 1; j < bar.size(); ++j)
                    QVERIFY2(!at(bar.at(i)).intersects(at(bar.at(j))), qPrintable(QStringLiteral("%1 covers %2").arg(
                                                                             QLatin1String(bar.at(i)), QLatin1String(bar.at(j)))));
            }
            driver::click(w, QStringLiteral("cb_2"));
        });
        QCOMPARE(f.messages.count(), 0);
    }

    // The operator list holds every operator in the names' order, whatever order they were
    // written or changed in.
    void listsTheOperatorsInNameOrder()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.account(QStringLiteral("乙丙"));
        QVERIFY(f.hotel.ok());
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("UPDATE 操作员工表 SET 说明 = 'x' WHERE 姓名 = ?"), {kOnDuty}) && t.commit());
        QStringList expected = t.selectTexts(QStringLiteral("SELECT 姓名 FROM 操作员工表")).value_or(QStringList());
        expected.sort();
        QCOMPARE(expected.size(), 3);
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
