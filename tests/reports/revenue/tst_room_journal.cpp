#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "reports/revenue/names.h"
#include "reports/revenue/room_journal_data.h"
#include "reports/revenue/w_search_kflsbb.h"
#include "report_fixture.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_picbutton.h"
#include "window_driver.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

// The room journal on the report hotel: its lines and sums, the pair's charges once, the span,
// and the window as the operator reaches it from the frame's menu.
using namespace report_fixture;

namespace {

const QString kTitle = QStringLiteral("测试酒店客房流水报表");

// A journal line as shown: room, name, type, then zff dhf cyf zf swf hcf csf hj ("" = empty).
struct Line {
    QString room;
    QString name;
    QString type;
    QStringList amounts;
};

const char *const kAmounts[] = {"zff", "dhf", "cyf", "zf", "swf", "hcf", "csf", "hj"};

QString amountText(const dw::DataStore &store, int row, const char *column)
{
    const QVariant value = store.item(row, QLatin1String(column));
    return value.isNull() ? QString() : Money::fromVariant(value).toPlain();
}

QList<Line> linesOf(const dw::DataStore &store)
{
    QList<Line> lines;
    for (int row = 1; row <= store.rowCount(); ++row) {
        Line line{store.itemString(row, QStringLiteral("fjh")), store.itemString(row, QStringLiteral("xm")),
                  store.itemString(row, QStringLiteral("krlx")), {}};
        for (const char *column : kAmounts)
            line.amounts << amountText(store, row, column);
        lines << line;
    }
    return lines;
}

QStringList sumsOf(const dw::DataStore &store)
{
    QStringList sums;
    for (const char *name : {"compute_2", "compute_4", "compute_3", "compute_5", "compute_6", "compute_8", "compute_1",
                             "compute_9"})
        sums << Money::fromVariant(store.evaluate(QLatin1String(name))).toPlain();
    return sums;
}

QString describe(const QList<Line> &lines)
{
    QStringList out;
    for (const Line &l : lines)
        out << l.room + QLatin1Char(' ') + l.name + QLatin1Char(' ') + l.type + QLatin1Char(' ')
                   + l.amounts.join(QLatin1Char('/'));
    return out.join(QLatin1Char('\n'));
}

Line line(const char *room, const char *name, const char *type, const QString &amounts)
{
    return {QString::fromUtf8(room), QString::fromUtf8(name), QString::fromUtf8(type), amounts.split(QLatin1Char(' '))};
}

// The report hotel with guest types: 钱一 "普通", 冯八 "会员"; 卫十一 has no guest row.
struct Hotel {
    TestDatabase database;
    bool ready = false;

    Hotel()
    {
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        build(h);
        if (!h.ok())
            return;
        ready = exec(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ? WHERE 姓名 = ?"), {QStringLiteral("普通"), QStringLiteral("钱一")})
                && exec(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ? WHERE 姓名 = ?"),
                        {QStringLiteral("会员"), QStringLiteral("冯八")});
    }
    Transaction &t() { return database.sqlca(); }
    bool exec(const QString &sql, const QVariantList &binds = {})
    {
        if (t().execute(sql, binds) && t().commit())
            return true;
        qWarning().noquote() << sql << t().sqlerrtext;
        t().rollback();
        return false;
    }
};

#define REQUIRE_HOTEL(hotel)                  \
    do {                                      \
        REQUIRE_DATABASE((hotel).database);   \
        QVERIFY((hotel).ready);               \
    } while (false)

} // namespace

class TestRoomJournal : public QObject {
    Q_OBJECT

private slots:
    // The day D 00:00 .. 23:59, by settlement time, then history number. Each guest's charges
    // in a room (over all time) on the pair's first line:
    //   钱一 101: phone 8 (the day before) + 12 = 20, dining 30, 洗衣费 25 under 杂费, 商务费 20:
    //     200 + 20 + 30 + 25 + 20 = 295;
    //   冯八 301 (H10, H11): 会场费 100 on H10 only; 郑六 103 (H7, H8): phone 6, 超市费 15 on H7:
    //     200 + 6 + 15 = 221, H8 only its 180;
    //   卫十一 301: his nameless 8.00 counts in no column; no guest row: no type after 冯八's;
    //   吴五 201 and 202, 褚十 101 and 102: a line per room, 吴五's phone 20 and dining 50 on 202;
    //   H6 settled at 23:59:00 is in, H15 at 23:59:30 out, H16 unsettled out.
    // Sums: room fee 1830; phone 20 + 6 + 20 = 46; dining 30 + 50 = 80; 杂费 25; 商务费 20;
    // 会场费 100; 超市费 15; total 1830 + 46 + 80 + 25 + 20 + 100 + 15 = 2116.
    void dayLines()
    {
        Hotel hotel;
        REQUIRE_HOTEL(hotel);
        dw::DataStore store(room_journal::d_kflsb());
        QVERIFY(room_journal::build(hotel.t(), daySpan(), heading(), store));
        const QList<Line> expected{
            line("202", "周四", "", QStringLiteral("150.00 0.00 0.00 0.00 0.00 0.00 0.00 150.00")),
            line("201", "李三", "", QStringLiteral("100.00 0.00 0.00 0.00 0.00 0.00 0.00 100.00")),
            line("101", "钱一", "普通", QStringLiteral("200.00 20.00 30.00 25.00 20.00 0.00 0.00 295.00")),
            line("102", "孙二", "", QStringLiteral("150.00 0.00 0.00 0.00 0.00 0.00 0.00 150.00")),
            line("301", "冯八", "会员", QStringLiteral("0.00 0.00 0.00 0.00 0.00 100.00 0.00 100.00")),
            line("102", "王七", "", QStringLiteral("40.00 0.00 0.00 0.00 0.00 0.00 0.00 40.00")),
            line("103", "郑六", "", QStringLiteral("200.00 6.00 0.00 0.00 0.00 0.00 15.00 221.00")),
            line("103", "郑六", "", QStringLiteral("180.00 0.00 0.00 0.00 0.00 0.00 0.00 180.00")),
            line("301", "冯八", "会员", QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00")),
            line("301", "卫十一", "", QStringLiteral("50.00 0.00 0.00 0.00 0.00 0.00 0.00 50.00")),
            line("101", "褚十", "", QStringLiteral("200.00 0.00 0.00 0.00 0.00 0.00 0.00 200.00")),
            line("102", "褚十", "", QStringLiteral("160.00 0.00 0.00 0.00 0.00 0.00 0.00 160.00")),
            line("201", "吴五", "", QStringLiteral("100.00 0.00 0.00 0.00 0.00 0.00 0.00 100.00")),
            line("202", "吴五", "", QStringLiteral("300.00 20.00 50.00 0.00 0.00 0.00 0.00 370.00")),
        };
        const QList<Line> lines = linesOf(store);
        QCOMPARE(describe(lines), describe(expected));
        QCOMPARE(store.itemString(3, QStringLiteral("krbh")), QStringLiteral("26-03-09003"));
        QCOMPARE(sumsOf(store), QStringLiteral("1830.00 46.00 80.00 25.00 20.00 100.00 15.00 2116.00").split(QLatin1Char(' ')));
        QCOMPARE(store.text(QStringLiteral("t_2")), kTitle);
        QCOMPARE(store.text(QStringLiteral("t_3")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        QCOMPARE(store.text(QStringLiteral("t_4")), QStringLiteral("打印时间:2026-03-11 08:00"));

        // A second run on the same rows gives the same lines, not twice as many.
        QVERIFY(room_journal::build(hotel.t(), daySpan(), heading(), store));
        QCOMPARE(describe(linesOf(store)), describe(expected));
    }

    // Spans to the minute, both bounds in; the first line of a pair inside the span carries
    // its charges even when an earlier line of the pair lies before it.
    void spans_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("lines");
        QTest::newRow("start bound in") << at(kDay, 9, 0) << at(kDay, 9, 0)
                                        << QStringLiteral("202 周四  150.00/0.00/0.00/0.00/0.00/0.00/0.00/150.00");
        QTest::newRow("end bound in, 23:59:30 out")
            << kEndMinute << kEndMinute
            << QStringLiteral("201 吴五  100.00/0.00/0.00/0.00/0.00/0.00/0.00/100.00\n"
                              "202 吴五  300.00/20.00/50.00/0.00/0.00/0.00/0.00/370.00");
        // H11, the pair's second stay: 会场费 100 is its pair's, shown on the span's first line.
        QTest::newRow("pair's later stay alone") << at(kDay, 18, 0) << at(kDay, 18, 0)
                                                 << QStringLiteral("103 郑六  200.00/6.00/0.00/0.00/0.00/0.00/15.00/221.00\n"
                                                                   "103 郑六  180.00/0.00/0.00/0.00/0.00/0.00/0.00/180.00\n"
                                                                   "301 冯八 会员 0.00/0.00/0.00/0.00/0.00/100.00/0.00/100.00");
        QTest::newRow("end before start") << at(kDay, 12, 0) << at(kDay, 11, 0) << QString();
        QTest::newRow("nothing settled") << at(kDay.addDays(5), 0, 0) << at(kDay.addDays(5), 23, 59) << QString();
    }
    void spans()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, lines);
        Hotel hotel;
        REQUIRE_HOTEL(hotel);
        dw::DataStore store(room_journal::d_kflsb());
        const reports::Span span{start, end};
        QVERIFY(room_journal::build(hotel.t(), span, heading(), store));
        QCOMPARE(describe(linesOf(store)), lines);
        QCOMPARE(store.text(QStringLiteral("t_2")), kTitle);
        QCOMPARE(store.text(QStringLiteral("t_3")), reports::periodText(span));
        QCOMPARE(store.text(QStringLiteral("t_4")), QStringLiteral("打印时间:2026-03-11 08:00"));
    }

    // A stay without a room fee due shows no fee and no total, and the sums leave it out:
    // 1830 - 40 = 1790, 2116 - 40 = 2076.
    void noFeeDue()
    {
        Hotel hotel;
        REQUIRE_HOTEL(hotel);
        QVERIFY(hotel.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = NULL WHERE 姓名 = ?"), {QStringLiteral("王七")}));
        dw::DataStore store(room_journal::d_kflsb());
        QVERIFY(room_journal::build(hotel.t(), daySpan(), heading(), store));
        QCOMPARE(describe(linesOf(store).mid(5, 1)), QStringLiteral("102 王七  /0.00/0.00/0.00/0.00/0.00/0.00/"));
        QCOMPARE(sumsOf(store).first(), QStringLiteral("1790.00"));
        QCOMPARE(sumsOf(store).last(), QStringLiteral("2076.00"));
    }

    // A room whose name holds a quote: its guest's two stays there give two lines, the charges
    // on the first (phone 7 + 商务费 3 + 120 = 130; the second only its 60).
    void quoteInRoomName()
    {
        Hotel hotel;
        REQUIRE_HOTEL(hotel);
        const QString room = QStringLiteral("1'0");
        fixtures::Hotel h(hotel.t());
        h.room(room, {.type = QStringLiteral("标准间")})
            .guest(QStringLiteral("欧阳'一"), {.registered = at(kDay, 6, 0)})
            .pastStay(QStringLiteral("欧阳'一"), room,
                      {.checkOut = at(kDay, 7, 0), .due = Money::fromYuan(120), .settled = 1, .flag = QStringLiteral("异价续房")})
            .pastStay(QStringLiteral("欧阳'一"), room, {.checkOut = at(kDay, 8, 0), .due = Money::fromYuan(60), .settled = 1})
            .phoneLine(QStringLiteral("欧阳'一"), room, Money::fromYuan(7), {.when = at(kDay, 6, 30)})
            .sundry(QStringLiteral("商务费"), Money::fromYuan(3),
                    {.room = room, .when = at(kDay, 6, 40), .guest = QStringLiteral("欧阳'一")});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        dw::DataStore store(room_journal::d_kflsb());
        QVERIFY(room_journal::build(hotel.t(), {at(kDay, 7, 0), at(kDay, 8, 0)}, heading(), store));
        QCOMPARE(describe(linesOf(store)),
                 QStringLiteral("1'0 欧阳'一  120.00/7.00/0.00/0.00/3.00/0.00/0.00/130.00\n"
                                "1'0 欧阳'一  60.00/0.00/0.00/0.00/0.00/0.00/0.00/60.00"));
    }

    // From the frame's menu: a run for the day as the span opens, the header texts,
    // a click highlighting one row; a read that fails shows the database's text once and
    // leaves the report empty with its header set.
    void window()
    {
        TemporarySettings settings;
        Hotel hotel;
        REQUIRE_HOTEL(hotel);
        FakePcClock pc(at(kDay, 9, 0));
        FakeServerClock clock(at(kDay, 9, 0));
        MessageRecorder messages;
        ResponseScript responses;
        driver::closeWorkWindows();
        resetGlobals();
        tavrinel().hotel_name = QStringLiteral("测试酒店");
        registerAllWindows();
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), at(kDay, 8, 0));
        {
            frame_drive::Frame frame({3});
            QVERIFY(frame.frame);
            QPointer<w_search_kflsbb> w =
                frame_drive::fromMenu<w_search_kflsbb>(QStringLiteral("m_客房流水报表"), names::w_search_kflsbb);
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("客房流水报表"));
            QVERIFY2(w->isWindow(), "a window of its own beside the frame, not its sheet");
            QCOMPARE(w->gb_3->title(), QStringLiteral("结帐时间"));
            QCOMPARE(w->result()->objectName(), QStringLiteral("dw_2"));
            QCOMPARE(w->store().rowCount(), 0);
            QCOMPARE(w->store().text(QStringLiteral("t_2")), QStringLiteral("客房流水营业报表"));

            QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
            QCOMPARE(w->store().rowCount(), 14);
            QCOMPARE(w->store().text(QStringLiteral("t_2")), kTitle);
            QCOMPARE(w->store().text(QStringLiteral("t_3")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
            QCOMPARE(w->store().text(QStringLiteral("t_4")), QStringLiteral("打印时间:2026-03-10 09:00"));
            QCOMPARE(sumsOf(w->store()).last(), QStringLiteral("2116.00"));

            QTableView *grid = w->result()->grid();
            const auto clickRow = [&](int row) {
                const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                driver::settle();
            };
            clickRow(1);
            clickRow(3);
            QCOMPARE(w->result()->getRow(), 3);
            for (int row = 1; row <= w->store().rowCount(); ++row)
                QCOMPARE(w->result()->isSelected(row), row == 3);
            QCOMPARE(messages.count(), 0);

            QVERIFY(hotel.exec(QStringLiteral("DROP TABLE u_cyfqd")));
            QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("错误"));
            QVERIFY(messages.last().text.contains(QStringLiteral("u_cyfqd")));
            QCOMPARE(w->store().rowCount(), 0);
            QCOMPARE(w->store().text(QStringLiteral("t_2")), kTitle);
        }
        driver::closeWorkWindows();
        resetGlobals();
    }
};

QTEST_MAIN(TestRoomJournal)
#include "tst_room_journal.moc"
