#include "recording_printer.h"
#include "reopened_list.h"
#include "reports/lists/names.h"
#include "reports/lists/w_search_zzkrsr.h"
#include "uikit/uo_comctl_datetime.h"

#include <QPushButton>
#include <QTest>

// "在住客人生日表": the guests in house with their rooms and day rates; "查询" deletes the guests
// whose birthday lies outside a span, over the year end too, from the rows left in the list.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kMenuItem = s("m_在住客人生日表");

// "room name rate" of the rows shown.
QStringList shownRows(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row)
        out << QStringList{store.itemString(row, s("客房客人入住表_房间名称")), store.itemString(row, s("姓名")),
                           store.itemString(row, s("fj"))}
                   .join(QLatin1Char(' '));
    return out;
}

struct Fixture : ReportDesk<w_search_zzkrsr> {
    // The front desk's rights only (查询处理 is shown by flag 2).
    Fixture() : ReportDesk({.pcNow = at(kDay, 20, 0), .rights = {2}}, kMenuItem, names::w_search_zzkrsr) {}

    // 甲 (12-25) in 101 at 300 for 4 days; 乙 (01-05) in 102 at 100 for 3 and 103 for 0 days;
    // 丙 (03-15) in 201 at 100.50 for 2; 丁 (no birth date) in 202 without a price; 戊 has left
    // (a stay row left behind) and 己 is registered only.
    bool addGuests()
    {
        fixtures::Hotel h(database.sqlca());
        const auto guest = [&](const char *name, int left = 0) {
            h.guest(s(name), {.left = left, .registered = at(kDay, 9, 0)});
        };
        guest("甲");
        guest("乙");
        guest("丙");
        guest("丁");
        guest("戊", 1);
        guest("己", 3);
        h.stay(s("甲"), s("101"), {.checkIn = at(kDay, 10, 0), .days = 4, .price = Money::fromYuan(300)})
            .stay(s("乙"), s("102"), {.checkIn = at(kDay, 10, 0), .days = 3, .price = Money::fromYuan(100)})
            .stay(s("乙"), s("103"), {.checkIn = at(kDay, 10, 0), .days = 0, .price = Money::fromYuan(200)})
            .stay(s("丙"), s("201"), {.checkIn = at(kDay, 10, 0), .days = 2, .price = Money::fromCents(10050)})
            .stay(s("丁"), s("202"), {.checkIn = at(kDay, 10, 0), .days = 1, .price = Money::fromYuan(300)})
            .stay(s("戊"), s("301"), {.checkIn = at(kDay, 10, 0)});
        if (!h.ok())
            return false;
        Transaction &t = database.sqlca();
        const QList<std::pair<const char *, QDateTime>> births{
            {"甲", at(QDate(1980, 12, 25), 0, 0)}, {"乙", at(QDate(1990, 1, 5), 0, 0)}, {"丙", at(QDate(1985, 3, 15), 0, 0)}};
        for (const auto &[name, born] : births)
            if (!t.execute(s("UPDATE 客人信息表 SET 出生日期 = ? WHERE 姓名 = ?"), {born, s(name)}))
                return false;
        return t.execute(s("UPDATE 客房客人入住表 SET 预定价格 = NULL WHERE 房间名称 = ?"), {s("202")}) && t.commit();
    }
};

} // namespace

class TestBirthdays : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Every guest in house, a row per room by room name, with the day rate to one decimal
    // (halves away from zero, 0 without days, empty without a price); the heading on the PC clock.
    void listedAtOpen()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("在住客人生日表"));
        QVERIFY(f.window->isWindow());
        QCOMPARE(f.store().rowCount(), 0);
        QVERIFY(f.addGuests());
        QVERIFY(reopen(f, kMenuItem, names::w_search_zzkrsr));
        QCOMPARE(shownRows(f.store()),
                 (QStringList{s("101 甲 75"), s("102 乙 33.3"), s("103 乙 0"), s("201 丙 50.3"), s("202 丁 ")}));
        QCOMPARE(f.store().text(s("t_1")), s("测试酒店在住客人生日表"));
        QCOMPARE(f.store().text(s("t_2")), s("报表时间:2026-03-10 20:00"));
        QCOMPARE(f.messages.count(), 0);
    }

    // Each query compares month and day over the rows left by the queries before it: a span over
    // the year end keeps both sides of it, a wider span brings back none of the guests deleted, a
    // guest without a birth date always stays, a guest in two rooms goes or stays with both; the
    // export and the print hold exactly the rows shown; opened anew, every guest is back.
    void birthdaySpans()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addGuests());
        QVERIFY(reopen(f, kMenuItem, names::w_search_zzkrsr));
        struct Case {
            QDate first, last;
            QStringList rooms;
        };
        const QList<Case> cases{
            {{2026, 12, 20}, {2027, 1, 10}, {s("101"), s("102"), s("103"), s("202")}},
            {{2026, 1, 1}, {2026, 12, 31}, {s("101"), s("102"), s("103"), s("202")}},
            {{2020, 1, 5}, {2020, 3, 15}, {s("102"), s("103"), s("202")}},
            {{2026, 1, 1}, {2026, 12, 31}, {s("102"), s("103"), s("202")}},
        };
        for (const Case &c : cases) {
            f.window->uo_1->of_setdatetime(QDateTime(c.first, QTime(0, 0)));
            f.window->uo_2->of_setdatetime(QDateTime(c.last, QTime(0, 0)));
            QVERIFY(driver::click(*f.window, s("cb_1")));
            QStringList rooms;
            for (int row = 1; row <= f.store().rowCount(); ++row)
                rooms << f.store().itemString(row, s("客房客人入住表_房间名称"));
            QCOMPARE(rooms, c.rooms);
        }
        RecordingPrinter printer;
        const QStringList exported = f.exportedLines(s("birthdays.xls"));
        QCOMPARE(exported.size(), 3);
        QVERIFY2(exported.at(0).contains(s("\"102\"")) && exported.at(2).contains(s("\"202\"")),
                 qPrintable(exported.join(s("/"))));
        QCOMPARE(f.printOnce(), 3);
        QCOMPARE(printer.jobs().size(), 1);
        QCOMPARE(f.messages.texts(), QStringList{s("确定现在立即打印？")});
        QVERIFY(reopen(f, kMenuItem, names::w_search_zzkrsr));
        QCOMPARE(f.store().rowCount(), 5);
    }
};

QTEST_MAIN(TestBirthdays)
#include "tst_lists_birthdays.moc"
