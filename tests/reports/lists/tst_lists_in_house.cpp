#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_store.h"
#include "recording_printer.h"
#include "reports/lists/day_rate.h"
#include "reports/lists/names.h"
#include "reports/lists/w_search_ylcx.h"
#include "reports/lists/w_search_zzjwkr.h"
#include "reports/lists/w_search_zzttkr.h"
#include "../revenue/report_desk.h"
#include "store_lines.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>

// Tomorrow's departures and the in-house foreign guests and group members, each opened from the
// frame menu on the report hotel at 20:00 of its day by the PC's clock, with stays of their own.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

bool write(Transaction &t, const QString &sql, const QVariantList &binds = {})
{
    if (t.execute(sql, binds) && t.commit())
        return true;
    qWarning() << t.sqlerrtext;
    t.rollback();
    return false;
}

// Departure facts: check-in and planned days of each stay against the PC's 2026-03-10.
bool addDepartures(fixtures::Hotel &h, Transaction &t)
{
    const QDate d = kDay;
    h.room(s("302"), {.type = s("标准间"), .floor = s("三楼"), .state = room_state::HouseUse})
        .guest(s("甲"))
        .guest(s("乙"), {.kind = s("团体")})
        .guest(s("丙"))
        .guest(s("丁"))
        .guest(s("戊"))
        .guest(s("己"))
        .guest(s("庚"), {.left = 1})
        // early and late on the same day, one day: both tomorrow; 甲 in two rooms
        .stay(s("甲"), s("101"), {.checkIn = at(d, 0, 5), .days = 1})
        .stay(s("甲"), s("102"), {.checkIn = at(d, 0, 5), .days = 1})
        .stay(s("乙"), s("103"), {.checkIn = at(d, 23, 55), .days = 1})
        // two days; none; due today
        .stay(s("丙"), s("201"), {.checkIn = at(d, 9, 0), .days = 2})
        .stay(s("丁"), s("202"), {.checkIn = at(d, 9, 0), .days = 0})
        .stay(s("戊"), s("301"), {.checkIn = at(d.addDays(-1), 9, 0), .days = 1})
        // a house-use room counts; no planned days does not
        .stay(s("己"), s("302"), {.checkIn = at(d.addDays(-2), 9, 0), .days = 3})
        .stay(s("戊"), s("302"), {.checkIn = at(d, 9, 0), .days = 1})
        // the account has left
        .stay(s("庚"), s("301"), {.checkIn = at(d, 9, 0), .days = 1});
    return h.ok()
           && write(t, QStringLiteral("UPDATE 客房客人入住表 SET 预住天数 = NULL WHERE 客人编号 = ? AND 房间名称 = ?"),
                    {h.guestNumber(s("戊")), s("302")});
}

// The headings of the list that are not whole in its view: each must fit the room the style
// gives it in its section, and the section must end inside the view.
QStringList cutHeadings(const QTableView &grid)
{
    const QHeaderView &header = *grid.horizontalHeader();
    QStringList cut;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.section = section;
        option.text = grid.model()->headerData(section, Qt::Horizontal).toString();
        option.rect = QRect(header.sectionViewportPosition(section), 0, header.sectionSize(section), header.height());
        const QRect room = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
        if (header.fontMetrics().horizontalAdvance(option.text) > room.width() || option.rect.right() >= grid.viewport()->width())
            cut << option.text;
    }
    return cut;
}

// In-house guests by nationality and category, each stay with its agreed price over its days;
// 乙 pays by a sign bill (one row of 签单结账表 under his number).
bool addGuests(fixtures::Hotel &h, Transaction &t)
{
    h.room(s("1001"), {.type = s("标准间"), .floor = s("一楼")})
        .guest(s("甲"))
        .guest(s("乙"), {.kind = s("团体")})
        .guest(s("丙"))
        .guest(s("丁"))
        .guest(s("戊"), {.left = 1})
        .guest(s("己"), {.kind = s("团体")})
        .guest(s("庚"))
        .stay(s("甲"), s("101"), {.days = 3, .price = Money::fromYuan(280)})
        .stay(s("乙"), s("1001"), {.days = 3, .price = Money::fromYuan(280), .deposit = Money::fromCents(50050)})
        .stay(s("乙"), s("201"), {.days = 1, .price = Money::fromCents(25)})
        .stay(s("丙"), s("102"), {.days = 2})
        .stay(s("丁"), s("202"), {.days = 0})
        .stay(s("戊"), s("103"), {.days = 1})
        .stay(s("庚"), s("301"), {.days = 3, .price = Money::fromYuan(300)})
        .signBill(s("乙"), s("1001"), Money::fromYuan(100));
    const auto nationality = [&](const char *guest, const QVariant &gb) {
        return write(t, QStringLiteral("UPDATE 客人信息表 SET gb = ? WHERE 客人编号 = ?"), {gb, h.guestNumber(s(guest))});
    };
    return h.ok() && nationality("甲", s("中国")) && nationality("乙", s("美国")) && nationality("丙", QVariant())
           && nationality("丁", QString(QLatin1String(""))) && nationality("戊", s("美国"))
           && nationality("己", s("日本")) && nationality("庚", s("日本"))
           && write(t, QStringLiteral("UPDATE 客人信息表 SET 客人类别 = NULL WHERE 客人编号 = ?"), {h.guestNumber(s("丙"))})
           && write(t, QStringLiteral("UPDATE 客房客人入住表 SET 预定价格 = NULL WHERE 客人编号 = ?"), {h.guestNumber(s("丙"))})
           && write(t, QStringLiteral("UPDATE 客人信息表 SET 签单编号 = (SELECT MAX(签单编号) FROM 签单结账表) WHERE 客人编号 = ?"),
                    {h.guestNumber(s("乙"))});
}

bool setHomeCountry(Transaction &t, const QString &country)
{
    return write(t, QStringLiteral("DELETE FROM jd_bgb"))
           && (country.isNull() || write(t, QStringLiteral("INSERT INTO jd_bgb (gb) VALUES (?)"), {country}));
}

const QStringList kGuestColumns{QStringLiteral("姓名"), QStringLiteral("客房客人入住表_房间名称"), QStringLiteral("fj"),
                                QStringLiteral("gb"), QStringLiteral("客房客人入住表_预付款")};

} // namespace

class InHouseListsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The rate text: one decimal, halves away from zero, no trailing zeros; no days gives 0,
    // no price over days nothing.
    void dayRate_data()
    {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QVariant>("days");
        QTest::addColumn<QString>("rate");
        QTest::newRow("300 / 3") << QVariant(300.0) << QVariant(3) << s("100");
        QTest::newRow("280 / 3") << QVariant(280.0) << QVariant(3) << s("93.3");
        QTest::newRow("0.25 / 1") << QVariant(0.25) << QVariant(1) << s("0.3");
        QTest::newRow("-0.25 / 1") << QVariant(-0.25) << QVariant(1) << s("-0.3");
        QTest::newRow("0 days") << QVariant(300.0) << QVariant(0) << s("0");
        QTest::newRow("no days") << QVariant(300.0) << QVariant() << s("0");
        QTest::newRow("no price") << QVariant() << QVariant(2) << QString();
    }
    void dayRate()
    {
        QFETCH(QVariant, price);
        QFETCH(QVariant, days);
        QFETCH(QString, rate);
        QCOMPARE(front_desk_lists::dayRateText(price, days), rate);
    }

    // Stays of in-house accounts departing tomorrow by the PC's date, whatever the time of the
    // check-in or the room's state, one row per room; two days, none, due today, no planned
    // days and a left account stay out. Print and export take exactly the rows shown.
    void departuresTomorrow()
    {
        RecordingPrinter printer;
        ReportDesk<w_search_ylcx> f({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_明日预离客人列表"), names::w_search_ylcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("明日预离客人列表"));
        QCOMPARE(f.store().rowCount(), 0);
        f.window->close();
        driver::settle();

        {
            fixtures::Hotel h(f.database.sqlca());
            QVERIFY2(addDepartures(h, f.database.sqlca()), qPrintable(h.error()));
            // 己's stay in 302, stored among the last, numbered before every other.
            QVERIFY(write(f.database.sqlca(), QStringLiteral("UPDATE 客房客人入住表 SET 序号 = -1 WHERE 客人编号 = ? AND 房间名称 = ?"),
                          {h.guestNumber(s("己")), s("302")}));
        }
        QPointer<w_search_ylcx> window = frame_drive::fromMenu<w_search_ylcx>(s("m_明日预离客人列表"), names::w_search_ylcx);
        driver::settle();
        QVERIFY(window);
        f.window = window;
        const QStringList expected = storeLines(f.store(), {s("客房客人入住表_房间名称"), s("客房客人入住表_姓名"), s("客人信息表_客人类别"),
                                                            s("客房客人入住表_入住时间"), s("客房客人入住表_预住天数")});
        QStringList kept = expected;
        kept.sort();
        QCOMPARE(kept, (QStringList{s("101|甲|散客|26-03-10 00:05|1"), s("102|甲|散客|26-03-10 00:05|1"),
                                    s("103|乙|团体|26-03-10 23:55|1"), s("302|己|散客|26-03-08 09:00|3")}));
        // In the order the database returns the in-house stays, unsorted.
        QStringList stored;
        for (const Row &row : f.database.sqlca().select(
                 s("SELECT s.房间名称, s.姓名 FROM 客房客人入住表 s JOIN 客人信息表 g ON g.客人编号 = s.客人编号 WHERE g.离开 = 0"))) {
            const QString stay = row.text(s("房间名称")) + QLatin1Char('|') + row.text(s("姓名"));
            if (QStringList{s("101|甲"), s("102|甲"), s("103|乙"), s("302|己")}.contains(stay))
                stored << stay;
        }
        QStringList shown;
        for (const QString &line : expected)
            shown << line.section(QLatin1Char('|'), 0, 1);
        QCOMPARE(shown, stored);
        QCOMPARE(f.store().text(QStringLiteral("t_1")), s("测试酒店明日预离客人列表"));
        QCOMPARE(f.store().text(QStringLiteral("t_2")), s("报表时间:2026-03-10 20:00"));
        // The title and the report time stand above the headings.
        QCOMPARE(headerBandTexts(*driver::child<dw::DataWindow>(*window, QStringLiteral("dw_1"))),
                 (QStringList{s("t_1: 测试酒店明日预离客人列表"), s("t_2: 报表时间:2026-03-10 20:00")}));
        // At the window's designed width the six headings and the rows' texts show whole, side
        // by side: the list does not scroll sideways.
        const QTableView &grid = *driver::child<dw::DataWindow>(*window, QStringLiteral("dw_1"))->grid();
        QCOMPARE(grid.horizontalHeader()->count() - grid.horizontalHeader()->hiddenSectionCount(), 6);
        const QStringList cut = cutHeadings(grid);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char(' '))));
        QCOMPARE(grid.horizontalScrollBar()->maximum(), 0);

        QCOMPARE(f.printOnce(), 4);
        QCOMPARE(printer.jobs().size(), 1);
        const QStringList rows = f.exportedLines(QStringLiteral("ylcx.xls"));
        QCOMPARE(rows.size(), 4);
        for (int i = 0; i < rows.size(); ++i)
            QVERIFY2(rows.at(i).startsWith(QLatin1Char('"') + expected.at(i).section(QLatin1Char('|'), 0, 0)),
                     qPrintable(rows.join(s("/"))));
        QCOMPARE(f.messages.texts(), QStringList{s("确定现在立即打印？")});
    }

    // The foreign guests: every in-house stay by room name as text (1001 before 201), each
    // with its rate, less the guests of the home country of jd_bgb; a null nationality stays,
    // and without a home country only the empty nationality goes. The sign bill repeats no one.
    void foreignGuests_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("中国") << s("中国")
                            << QStringList({s("乙|1001|93.3|美国|500.50"), s("丙|102|||0.00"), s("乙|201|0.3|美国|0.00"),
                                            s("丁|202|0||0.00"), s("庚|301|100|日本|0.00")});
        QTest::newRow("no home country")
            << QString() << QStringList({s("乙|1001|93.3|美国|500.50"), s("甲|101|93.3|中国|0.00"), s("丙|102|||0.00"),
                                         s("乙|201|0.3|美国|0.00"), s("庚|301|100|日本|0.00")});
    }
    void foreignGuests()
    {
        QFETCH(QString, home);
        QFETCH(QStringList, rows);
        ReportDesk<w_search_zzjwkr> f({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_在住境外客人表"), names::w_search_zzjwkr);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.window->close();
        driver::settle();
        {
            fixtures::Hotel h(f.database.sqlca());
            QVERIFY2(addGuests(h, f.database.sqlca()), qPrintable(h.error()));
            QVERIFY(setHomeCountry(f.database.sqlca(), home));
        }
        f.window = frame_drive::fromMenu<w_search_zzjwkr>(s("m_在住境外客人表"), names::w_search_zzjwkr);
        driver::settle();
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("在住境外客人表"));
        QCOMPARE(storeLines(f.store(), kGuestColumns), rows);
        QCOMPARE(f.store().text(QStringLiteral("t_1")), s("测试酒店在住境外客人表"));
        QCOMPARE(f.exportedLines(QStringLiteral("jw.xls")).size(), rows.size());
        QCOMPARE(f.messages.count(), 0);
    }

    // The group members: every in-house stay but the individual guests' ("散客"), a null
    // category staying; nationality is not looked at.
    void groupMembers()
    {
        ReportDesk<w_search_zzttkr> f({.pcNow = at(kDay, 20, 0), .rights = {2}}, s("m_在住团体统计表"), names::w_search_zzttkr);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.window->close();
        driver::settle();
        {
            fixtures::Hotel h(f.database.sqlca());
            QVERIFY2(addGuests(h, f.database.sqlca()), qPrintable(h.error()));
        }
        f.window = frame_drive::fromMenu<w_search_zzttkr>(s("m_在住团体统计表"), names::w_search_zzttkr);
        driver::settle();
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("在住团体统计表"));
        QCOMPARE(storeLines(f.store(), {s("姓名"), s("客房客人入住表_房间名称"), s("fj"), s("客人类别")}),
                 QStringList({s("乙|1001|93.3|团体"), s("丙|102||"), s("乙|201|0.3|团体")}));
        QCOMPARE(f.store().text(QStringLiteral("t_1")), s("测试酒店在住团体统计表"));
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(InHouseListsTest)
#include "tst_lists_in_house.moc"
