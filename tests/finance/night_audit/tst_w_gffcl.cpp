#include "app/all_windows.h"
#include "fault_sweep.h"
#include "finance/night_audit/names.h"
#include "finance/night_audit/room_fees_data.h"
#include "finance/night_audit/w_gffcl.h"
#include "frame_drive.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "hotel/room_fee_postings.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

// The night's room fees as the night auditor posts them from the night audit: the stays listed
// with the fee of one night, posting all or one, the question of a second posting on a day,
// dropping a stay, cancelling what was posted, the journal rows and running totals written, a
// fault at every statement, the posted rows read-only and the right asked again.
using driver::child;
using frame_drive::typeInCell;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-06-01 23:40:00"));
const QString kAuditor = QStringLiteral("夜审员");
const QString kLevel = QStringLiteral("夜审");

QString money(const QVariant &value)
{
    return Money::fromVariant(value).toPlain();
}

// A click on a row of a list, as the operator picks it.
void clickRow(dw::DataWindow *list, int row)
{
    QTableView *view = list->grid();
    const QRect cell = view->visualRect(view->model()->index(row - 1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    driver::settle();
}

// Rooms 101 (two guests sharing it: 500 for 3 nights and 300 for 0 nights), 102 (250, nights
// not set), a stay whose room and guest are in no table (0.05 for 2 nights) and one by the hour
// (910), which gets no night's fee.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;
    QString guestA, guestB, guestC;
    bool ready = false;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        tavrinel().g_gff = 2;
        session::logIn(kAuditor, kLevel, QString(), kNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .type(QStringLiteral("豪华间"))
            .room(QStringLiteral("101"), {.type = QStringLiteral("标准间")})
            .room(QStringLiteral("102"), {.type = QStringLiteral("豪华间")})
            .guest(QStringLiteral("甲"))
            .guest(QStringLiteral("乙"))
            .guest(QStringLiteral("丙"))
            .stay(QStringLiteral("甲"), QStringLiteral("101"),
                  {.checkIn = at(QStringLiteral("2026-05-30 14:05:00")), .days = 3, .price = Money::fromYuan(500), .beds = 1})
            .stay(QStringLiteral("乙"), QStringLiteral("101"),
                  {.checkIn = at(QStringLiteral("2026-06-01 09:00:00")), .days = 0, .price = Money::fromYuan(300), .beds = 1})
            .stay(QStringLiteral("丙"), QStringLiteral("102"),
                  {.checkIn = at(QStringLiteral("2026-05-31 20:30:00")), .days = 1, .price = Money::fromYuan(250)});
        if (!h.ok())
            return;
        guestA = h.guestNumber(QStringLiteral("甲"));
        guestB = h.guestNumber(QStringLiteral("乙"));
        guestC = h.guestNumber(QStringLiteral("丙"));
        exec(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = '会员' WHERE 客人编号 = ?"), {guestA});
        exec(QStringLiteral("UPDATE 客房客人入住表 SET 预住天数 = NULL WHERE 客人编号 = ?"), {guestC});
        exec(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 预住天数, 预定价格, 记价方式) "
                            "VALUES ('909', '26-06-01099', '丁', '2026-06-01 10:00:00', 2, 0.05, '1')"));
        exec(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 预住天数, 预定价格, 记价方式) "
                            "VALUES ('910', '26-06-01098', '戊', '2026-06-01 21:00:00', 1, 60, '0')"));
        frame.emplace(QList<int>{18});
        ready = frame->frame && session::rights(18);
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }

    // The posting window, as the night auditor opens it: the night audit from the frame's menu,
    // then its "过房费" (shown under a posting rule).
    QPointer<w_gffcl> open()
    {
        const QPointer<SheetWindow> audit = frame_drive::fromMenu(QStringLiteral("m_夜审"), names::w_ys);
        if (!audit)
            return nullptr;
        driver::click(*audit, QStringLiteral("cb_6"));
        driver::settle();
        return windows::find<w_gffcl>(QString::fromLatin1(names::w_gffcl));
    }

    // "krbh|fjh|gg|ff|gfrq|rzrq|czr|bz" of each journal row, in order.
    QStringList journal()
    {
        QStringList rows;
        t().selectEach(QStringLiteral("SELECT krbh, fjh, gg, ff, gfrq, rzrq, czr, bz FROM jd_gffb ORDER BY u_id"), {},
                       [&rows](const QStringList &, QVector<QVariant> &v) {
                           rows << QStringList{v[0].toString(), v[1].toString(), v[2].toString(), money(v[3]),
                                               v[4].toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                               v[5].toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                               v[6].toString(), v[7].toString()}
                                       .join(QLatin1Char('|'));
                       });
        return rows;
    }
    // "krbh fjh gg zff/gfcs" of each running total.
    QStringList totals()
    {
        QStringList rows;
        t().selectEach(QStringLiteral("SELECT krbh, fjh, gg, zff, gfcs FROM jd_gffzb ORDER BY krbh, fjh"), {},
                       [&rows](const QStringList &, QVector<QVariant> &v) {
                           rows << QStringLiteral("%1 %2 %3 %4/%5")
                                       .arg(v[0].toString(), v[1].toString(), v[2].toString(), money(v[3]), v[4].toString());
                       });
        return rows;
    }
};

#define REQUIRE_FIXTURE(f)                                                \
    do {                                                                  \
        REQUIRE_DATABASE((f).database);                                   \
        QVERIFY2((f).ready, qPrintable((f).database.sqlca().sqlerrtext)); \
    } while (false)

// The rows of a list, each "fjh|gg|krlx|fj|rzrq|krbh" (d_gff1) or "fjh|gg|ff|gfrq|czr|krbh" (d_gff2).
QStringList rowsOf(dw::DataWindow *list)
{
    const bool stays = list->store().definition().name() == QLatin1String("d_gff1");
    const QStringList columns = stays ? QStringList{"fjh", "gg", "krlx", "fj", "rzrq", "krbh"}
                                      : QStringList{"fjh", "gg", "ff", "gfrq", "czr", "krbh"};
    QStringList rows;
    for (int row = 1; row <= list->rowCount(); ++row) {
        QStringList cells;
        for (const QString &column : columns) {
            const QVariant value = list->store().item(row, column);
            if (value.metaType() == QMetaType::fromType<Money>())
                cells << value.value<Money>().toPlain();
            else if (value.metaType().id() == QMetaType::QDateTime)
                cells << value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            else
                cells << value.toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class GffclTest : public QObject {
    Q_OBJECT
private slots:
    // Every open stay by the day is one row, a shared room one per guest: the room type and guest type
    // looked up (empty when there is none), the fee of one night the agreed price over the
    // planned nights to the cent, half up, or the whole price when the nights are 0 or not set.
    void theStaysAreListedWithTheFeeOfOneNight()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("过房费处理"));
        QCOMPARE(w->st_1->text(), QStringLiteral("系统日期：2026-06-01 23:40"));
        QCOMPARE(rowsOf(w->dw_1), (QStringList{"101|标准间|会员|166.67|2026-05-30 14:05|" + f.guestA,
                                              "101|标准间||300.00|2026-06-01 09:00|" + f.guestB,
                                              "102|豪华间||250.00|2026-05-31 20:30|" + f.guestC,
                                              "909|||0.03|2026-06-01 10:00|26-06-01099"}));
        QCOMPARE(w->dw_2->rowCount(), 0);
        QCOMPARE(f.messages.count(), 0);
    }

    // The first "所有过租" of a day asks nothing: each stay's fee is one journal row at the one
    // posting time (gfrq and rzrq), by the auditor, and makes its guest's total for the room with
    // one posting; dw_2 lists them. The second press asks; No writes nothing, Yes posts every
    // stay again: twice the fee in two postings.
    void postingAllTwiceAsksAndDoubles_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << 2;
        QTest::newRow("yes") << 1;
    }
    void postingAllTwiceAsksAndDoubles()
    {
        QFETCH(int, answer);
        Fixture f;
        REQUIRE_FIXTURE(f);
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        driver::click(w->cb_1);
        QCOMPARE(f.messages.texts(), QStringList{room_fees::kDone});
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        const QString time = QStringLiteral("2026-06-01 23:40:00");
        const QStringList once{f.guestA + "|101|标准间|166.67|" + time + "|" + time + "|夜审员|",
                               f.guestB + "|101|标准间|300.00|" + time + "|" + time + "|夜审员|",
                               f.guestC + "|102|豪华间|250.00|" + time + "|" + time + "|夜审员|",
                               "26-06-01099|909||0.03|" + time + "|" + time + "|夜审员|"};
        QCOMPARE(f.journal(), once);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_gffb WHERE bz IS NULL")).toInt(), 4);
        QCOMPARE(f.totals(), (QStringList{f.guestA + " 101 标准间 166.67/1",
                                          f.guestB + " 101 标准间 300.00/1", f.guestC + " 102 豪华间 250.00/1", "26-06-01099 909  0.03/1"}));
        const QStringList listed{"101|标准间|166.67|2026-06-01 23:40|夜审员|" + f.guestA,
                                 "101|标准间|300.00|2026-06-01 23:40|夜审员|" + f.guestB,
                                 "102|豪华间|250.00|2026-06-01 23:40|夜审员|" + f.guestC,
                                 "909||0.03|2026-06-01 23:40|夜审员|26-06-01099"};
        QCOMPARE(rowsOf(w->dw_2), listed);

        f.messages.clear();
        f.clock.advance(60);
        f.messages.answer(answer);
        driver::click(w->cb_1);
        QCOMPARE(f.messages.boxes().first().text, room_fees::kAgainQuestion);
        QCOMPARE(f.messages.boxes().first().title, QStringLiteral("询问"));
        QCOMPARE(f.messages.boxes().first().buttons, msg::Buttons::YesNo);
        QCOMPARE(f.messages.boxes().first().defaultButton, 2);
        if (answer == 2) {
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.journal(), once);
            QCOMPARE(rowsOf(w->dw_2), listed);
            return;
        }
        QCOMPARE(f.messages.texts(), (QStringList{room_fees::kAgainQuestion, room_fees::kDone}));
        QCOMPARE(f.journal().size(), 8);
        QVERIFY(f.journal().at(4).contains(QStringLiteral("|2026-06-01 23:41:00|2026-06-01 23:41:00|")));
        QCOMPARE(f.totals(), (QStringList{f.guestA + " 101 标准间 333.34/2",
                                          f.guestB + " 101 标准间 600.00/2", f.guestC + " 102 豪华间 500.00/2", "26-06-01099 909  0.06/2"}));
        QCOMPARE(w->dw_2->rowCount(), 8);
    }

    // The list was read when the window opened; 乙 checks out of 101 at another PC a minute
    // before the posting (its check-out still open while the posting runs, on the server): his
    // stay is skipped and named after the commit, the others in house are posted, and no night's
    // fee is posted for a stay that had left.
    void aStayCheckedOutMeanwhileIsSkippedAndNamed()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        // Only stays of the hotel's rooms and guests, so that the books can be checked.
        f.exec(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 IN ('909', '910')"));
        f.exec(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1"));
        REQUIRE_BOOKS_BALANCE(f.t());
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        QCOMPARE(w->dw_1->rowCount(), 3);

        const QString guestB = f.guestB;
        const auto checkOut = [guestB](Operation &op) {
            const QString room = QStringLiteral("101");
            if (!check_out::lockRooms(op, {room}))
                return false;
            const auto read = check_out::readLeavingStays(op, guestB, {room});
            return read && read->stays.size() == 1
                   && check_out::moveStay(op, {room, QStringLiteral("标准间"), room_charge::Count::whole(1), Money::fromYuan(300)},
                                          read->stays.first(), kNow.addSecs(-60));
        };
        const QString raced = raceWithOtherPc(f.database.connectionSpec(), checkOut, [&] { driver::click(w->cb_1); });
        QVERIFY2(raced.isEmpty(), qPrintable(raced));

        QCOMPARE(f.messages.texts(), QStringList{room_fees::kDone + QLatin1Char('\n') + room_fees::kSkipped
                                                 + QStringLiteral("\n101房 ") + f.guestB});
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        const QString time = QStringLiteral("2026-06-01 23:40:00");
        QCOMPARE(f.journal(), (QStringList{f.guestA + "|101|标准间|166.67|" + time + "|" + time + "|夜审员|",
                                           f.guestC + "|102|豪华间|250.00|" + time + "|" + time + "|夜审员|"}));
        QCOMPARE(f.totals(), (QStringList{f.guestA + " 101 标准间 166.67/1", f.guestC + " 102 豪华间 250.00/1"}));
        QCOMPARE(w->dw_2->rowCount(), 2);
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // A stay posted on the day already is skipped by a posting that was not confirmed as a
    // second one (another PC's night's fee for it, committed without the posting's count),
    // and posted again when the second posting was confirmed.
    void aStayPostedTodayIsPostedAgainOnlyWhenConfirmed_data()
    {
        QTest::addColumn<bool>("againConfirmed");
        QTest::newRow("first posting of the day") << false;
        QTest::newRow("second posting confirmed") << true;
    }
    void aStayPostedTodayIsPostedAgainOnlyWhenConfirmed()
    {
        QFETCH(bool, againConfirmed);
        Fixture f;
        REQUIRE_FIXTURE(f);
        Transaction &t = f.t();
        const auto stays = room_fees::readStays(t);
        t.rollback();
        QVERIFY(stays && stays->size() == 4);
        {
            Operation op(t);
            QVERIFY(room_fee_postings::post(op, {f.guestC, QStringLiteral("102"), QStringLiteral("豪华间"), Money::fromYuan(250),
                                                 kNow.addSecs(-3600), QString()})
                    && op.commit());
        }
        Operation op(t);
        const auto outcome = room_fees::post(op, *stays, kNow, againConfirmed);
        QVERIFY(outcome && op.commit());
        QCOMPARE(outcome->posted.size(), againConfirmed ? 4 : 3);
        QCOMPARE(outcome->skipped.size(), againConfirmed ? 0 : 1);
        QCOMPARE(f.totals().at(2), f.guestC + (againConfirmed ? " 102 豪华间 500.00/2" : " 102 豪华间 250.00/1"));
    }

    // The day window counts the postings of every writer from 00:00:00 to 23:59:59 of the
    // server's date: a room change's posting today asks, yesterday's last one does not.
    void theQuestionCountsTheDaysPostingsOfEveryWriter_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("asked");
        QTest::newRow("yesterday's last") << "2026-05-31 23:59:59" << "" << false;
        QTest::newRow("a room change at midnight") << "2026-06-01 00:00:00" << room_fee_postings::kRoomChangeNote << true;
        QTest::newRow("a new price extension") << "2026-06-01 12:00:00" << room_fee_postings::kNewPriceNote << true;
    }
    void theQuestionCountsTheDaysPostingsOfEveryWriter()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, note);
        QFETCH(bool, asked);
        Fixture f;
        REQUIRE_FIXTURE(f);
        f.exec(QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, gfrq, rzrq, czr, bz) VALUES (?, '102', '豪华间', 80, ?, ?, "
                              "'前台', ?)"),
               {f.guestC, at(earlier), at(earlier), note});
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        f.messages.answer(2);
        driver::click(w->cb_1);
        QCOMPARE(f.messages.texts().first() == room_fees::kAgainQuestion, asked);
        QCOMPARE(f.journal().size(), asked ? 1 : 5);
    }

    // "单个过租" posts the current row's fee as it stands in the list (a corrected fee is the fee
    // posted); the second guest of the same room asks, as the count goes by room. The row stays
    // listed. "单个不过" drops a row from the list only: a later "所有过租" skips it.
    void postingOneAndDropping()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        QVERIFY(typeInCell(w->dw_1, 1, QStringLiteral("fj"), QStringLiteral("180.5")));
        driver::click(w->cb_4);
        QCOMPARE(f.messages.texts(), QStringList{room_fees::kDone});
        QCOMPARE(f.totals(), QStringList{f.guestA + " 101 标准间 180.50/1"});
        QCOMPARE(w->dw_1->rowCount(), 4);
        QCOMPARE(rowsOf(w->dw_2), QStringList{"101|标准间|180.50|2026-06-01 23:40|夜审员|" + f.guestA});

        f.messages.clear();
        clickRow(w->dw_1, 2);
        f.messages.answer(1);
        driver::click(w->cb_4);
        QCOMPARE(f.messages.texts(), (QStringList{room_fees::kAgainQuestion, room_fees::kDone}));
        QCOMPARE(f.totals(), (QStringList{f.guestA + " 101 标准间 180.50/1", f.guestB + " 101 标准间 300.00/1"}));

        // 102 is dropped; the rest are posted (101 asks again, Yes).
        f.messages.clear();
        clickRow(w->dw_1, 3);
        driver::click(w->cb_5);
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.journal().size(), 2);
        QCOMPARE(w->dw_1->rowCount(), 3);
        f.messages.answer(1);
        driver::click(w->cb_1);
        QCOMPARE(f.totals(), (QStringList{f.guestA + " 101 标准间 361.00/2",
                                          f.guestB + " 101 标准间 600.00/2", "26-06-01099 909  0.03/1"}));
    }

    // A fee typed that is no amount is refused by the list when a posting takes it, and that
    // posting writes nothing: not the fee the row held before.
    void aFeeThatIsNoAmountPostsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("post all") << "cb_1";
        QTest::newRow("post one") << "cb_4";
    }
    void aFeeThatIsNoAmountPostsNothing()
    {
        QFETCH(QString, button);
        Fixture f;
        REQUIRE_FIXTURE(f);
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        QVERIFY(typeInCell(w->dw_1, 1, QStringLiteral("fj"), QStringLiteral("18O")));
        driver::click(*w, button);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.journal(), QStringList());
        QCOMPARE(w->dw_2->rowCount(), 0);
    }

    // "取消过租" takes back every posting dw_2 lists and only those: the journal rows go, each
    // total loses its fees and postings (back to 0 and 0 after the first posting), dw_2 empties.
    // With nothing listed it writes nothing and says so; after reopening nothing is listed.
    void cancellingTakesBackWhatWasPosted()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        // An extension's posting of yesterday, which no cancel here reaches.
        f.exec(QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, gfrq, rzrq, czr, bz) VALUES (?, '102', '豪华间', 80, ?, ?, "
                              "'前台', ?)"),
               {f.guestC, at(QStringLiteral("2026-05-31 12:00:00")), at(QStringLiteral("2026-05-31 12:00:00")),
                room_fee_postings::kNewPriceNote});
        f.exec(QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '102', '豪华间', 80, 1)"), {f.guestC});
        QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        driver::click(w->cb_2);
        QCOMPARE(f.messages.texts(), QStringList{room_fees::kDone});
        QCOMPARE(f.journal().size(), 1);

        driver::click(w->cb_1);
        QCOMPARE(f.totals().size(), 4);
        f.messages.clear();
        driver::click(w->cb_2);
        QCOMPARE(f.messages.texts(), QStringList{room_fees::kDone});
        QCOMPARE(w->dw_2->rowCount(), 0);
        QCOMPARE(f.journal().size(), 1);
        QVERIFY(f.journal().first().endsWith(room_fee_postings::kNewPriceNote));
        QCOMPARE(f.totals(), (QStringList{f.guestA + " 101 标准间 0.00/0",
                                          f.guestB + " 101 标准间 0.00/0", f.guestC + " 102 豪华间 80.00/1", "26-06-01099 909  0.00/0"}));

        // Posted, closed and opened again: nothing to cancel.
        driver::click(w->cb_1);
        driver::click(w->cb_3);
        driver::settle();
        QVERIFY(!w);
        w = f.open();
        QVERIFY(w);
        QCOMPARE(w->dw_2->rowCount(), 0);
        driver::click(w->cb_2);
        QCOMPARE(f.journal().size(), 5);
    }

    // With no stay in house, "所有过租" writes nothing and says it is done, "单个过租" does nothing
    // at all; with nothing posted, "取消过租" writes nothing and says it is done.
    void nothingListedWritesNothing()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        f.exec(QStringLiteral("DELETE FROM 客房客人入住表"));
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        QCOMPARE(w->dw_1->rowCount(), 0);
        driver::click(w->cb_4);
        QCOMPARE(f.messages.count(), 0);
        driver::click(w->cb_1);
        driver::click(w->cb_2);
        QCOMPARE(f.messages.texts(), (QStringList{room_fees::kDone, room_fees::kDone}));
        QCOMPARE(f.journal(), QStringList());
        QCOMPARE(f.totals(), QStringList());
    }

    // A fault at any statement of posting all, posting one or cancelling rolls everything back,
    // shows "错误" with the database's text, and leaves both lists as they were before the press:
    // no posting listed that is not in the tables, none unlisted that still is.
    void aFaultAnywhereLeavesTablesAndLists_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("postedBefore");  // by an earlier "所有过租" of another day
        QTest::newRow("post all, first totals") << "cb_1" << false;
        QTest::newRow("post all, added to totals") << "cb_1" << true;
        QTest::newRow("post one") << "cb_4" << true;
        QTest::newRow("cancel") << "cb_2" << true;
    }
    void aFaultAnywhereLeavesTablesAndLists()
    {
        QFETCH(QString, button);
        QFETCH(bool, postedBefore);
        Fixture f;
        REQUIRE_FIXTURE(f);
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        if (postedBefore) {
            f.clock.set(kNow.addDays(-1));
            driver::click(w->cb_1);
            f.clock.set(kNow);
            QCOMPARE(f.journal().size(), 4);
        }
        if (button == QLatin1String("cb_2")) {
            // What this opening posted is what the cancel takes back: both days' rows.
            driver::click(w->cb_1);
            QCOMPARE(w->dw_2->rowCount(), 8);
        }
        QVERIFY(typeInCell(w->dw_1, 1, QStringLiteral("fj"), QStringLiteral("99.99")));
        w->dw_1->acceptText();
        const QStringList stays = rowsOf(w->dw_1);
        const QStringList posted = rowsOf(w->dw_2);
        const auto action = [&] {
            f.messages.clear();
            driver::click(*w, button);
        };
        const faults::Result swept = faults::sweep(f.t(), action, [&](const QString &where) {
            const bool shown = f.messages.count() == 1 && f.messages.last().title == QStringLiteral("错误")
                               && f.messages.last().text.contains(Transaction::kInjectedFault);
            if (!shown)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
            const bool listed = rowsOf(w->dw_1) == stays && rowsOf(w->dw_2) == posted;
            if (!listed)
                qWarning("%s: lists changed", qPrintable(where));
            return shown && listed;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.messages.texts(), QStringList{room_fees::kDone});
        if (button == QLatin1String("cb_2")) {
            QCOMPARE(w->dw_2->rowCount(), 0);
            QCOMPARE(f.journal(), QStringList());
        } else if (button == QLatin1String("cb_1")) {
            QCOMPARE(w->dw_2->rowCount(), postedBefore ? 8 : 4);
            QVERIFY(f.totals().contains(f.guestA + (postedBefore ? " 101 标准间 266.66/2" : " 101 标准间 99.99/1")));
        } else {
            QCOMPARE(w->dw_2->rowCount(), 5);
            QVERIFY(f.totals().contains(f.guestA + " 101 标准间 266.66/2"));
        }
    }

    // The postings listed are read-only: no cell of dw_2 opens an editor, while dw_1's do.
    void thePostedRowsAreReadOnly()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        driver::click(w->cb_4);
        QCOMPARE(w->dw_2->rowCount(), 1);
        for (const char *column : {"fjh", "gg", "ff", "gfrq", "czr"})
            QVERIFY2(!typeInCell(w->dw_2, 1, QString::fromLatin1(column), QStringLiteral("1")), column);
        QVERIFY(typeInCell(w->dw_1, 1, QStringLiteral("fjh"), QStringLiteral("1")));
    }

    // The window outlives the auditor's session: another operator without the night-audit
    // right is told so by every press that writes, and nothing is written.
    void withoutTheRightNothingIsWritten()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        const QPointer<w_gffcl> w = f.open();
        QVERIFY(w);
        driver::click(w->cb_1);
        const QStringList journal = f.journal();
        const QStringList totals = f.totals();
        session::logOut();
        session::logIn(QStringLiteral("前台员"), QStringLiteral("前台"), QString(), kNow);
        session::setRights(session::Rights{});
        for (const char *button : {"cb_1", "cb_4", "cb_2"}) {
            f.messages.clear();
            driver::click(*w, QString::fromLatin1(button));
            QCOMPARE(f.messages.texts(), QStringList{room_fees::kNoRight});
        }
        QCOMPARE(f.journal(), journal);
        QCOMPARE(f.totals(), totals);
        QCOMPARE(w->dw_2->rowCount(), 4);
    }
};

QTEST_MAIN(GffclTest)
#include "tst_w_gffcl.moc"
