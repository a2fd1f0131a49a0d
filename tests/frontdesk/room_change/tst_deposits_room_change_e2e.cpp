/*
 * Drives the application's own windows by clicks and typed text, then compares what they show and
 * what the tables hold. Fixture seeds the hotel, logs the clerk in and answers the card windows;
 * the test queues the answers to messages and dialogs before the click that brings them up. The
 * steps build on one another: the deposit left by one is what the next finds on the screen, so
 * they cannot be reordered. The whole run is done twice, because the fee rule decides where the
 * fee of the old room is recorded.
 */
#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/room_change/hourly_to_daily.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/room_change/replace_edition.h"
#include "frontdesk/room_change/room_change.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "frontdesk/vouchers/w_list_dwprint.h"
#include "hotel/door_locks.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "locks/door_cards/names.h"
#include "locks/door_cards/window_door_locks.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QTest>

using driver::child;

// One shift at the front desk as the operator on duty works it: 赵一 in 101 pays a deposit twice
// from the room board's pop-up (by bank card, then in cash), gets part of it back through the
// frame menu, and moves from the board to a room of another type at the price proposed; the
// hourly guest in 201 becomes a daily guest. The stays, the accounts, the deposit journals, the
// shift's cash and the door cards must agree at every step and at the end.
namespace {

using frame_drive::chooseInTree;
using frame_drive::popUp;

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kGuest = QStringLiteral("26-05-09001");
const QString kName = QStringLiteral("赵一");
const QString kHourly = QStringLiteral("26-05-10001");
const QString kHourlyName = QStringLiteral("钱二");
const QString kDaily = QStringLiteral("标准入住");
const QString kHourlyType = QStringLiteral("钟点入住");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The card windows the front desk opens through door_locks.
const char *const kCardWindows[] = {names::w_mk, names::w_mkxt_kf_adl, names::w_mkxt_yf_adl, names::w_mkxt_tf_adl,
                                    names::w_mkxt_hf_adl};

// Holds what one run needs, from the clocks to the scripted answers. The card handlers capture
// this, so a Fixture has to stay where it was built and must not be copied or moved.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    // Each card window opened: "window parameter | what another PC reads of the stay then".
    QStringList cards;
    // Called at the moment a card window opens. A step of the test replaces it with the query
    // whose result tells whether the change was already stored by then.
    std::function<QString()> cardProbe = [] { return QString(); };
    bool ready = false;

    // Returns with ready still false when there is no database. The settings, session and
    // door-lock driver are in place by then, so the destructor has the same work to do in both
    // cases.
    explicit Fixture(int feeRule)
    {
        driver::closeWorkWindows();
        resetGlobals();
        ApplicationState &g = tavrinel();
        g.dirt = kSettingsSection;
        g.g_mk = 1;
        // The value under test: with 1 the room change is expected to leave a history row, with 3
        // a fee posting.
        g.g_gff = feeRule;
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        session::setMenuGrants(0, QStringLiteral("0"));  // no room-price right: the proposal stands
        session::Rights rights;
        rights.flags[0] = 1;  // cashier
        session::setRights(rights);
        // With this driver a card call opens one of the windows in kCardWindows, which the
        // handlers below record and close.
        door_locks::setDriver(&door_cards::windowDoorLocks());
        for (const char *window : kCardWindows) {
            // Three answers for each window are more than the test expects to use. A card window
            // opened once too often is therefore recorded in cards as well and makes the
            // comparison there fail.
            for (int opening = 0; opening < 3; ++opening) {
                responses.on(QString::fromLatin1(window), [this](ResponseWindow &w) {
                    // The entry is written before the window closes. For the move the parameter is
                    // "26-05-09001|101;301"; its first section, the guest number, goes back with a
                    // '|' and nothing behind it.
                    cards << QStringLiteral("%1 %2 | %3").arg(w.windowName(), message().stringParm, cardProbe());
                    // Every card of the call done: no room left.
                    w.closeWithReturn(message().stringParm.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|'));
                });
            }
        }
        if (!database.isReady())
            return;
        // The first price of a room type goes with settings row 3 and the second with row 4. 标准间
        // thus costs 200.00 as 标准入住 and 60.00 as 钟点入住, and the conversion at the end of the test
        // has to arrive at 200.00.
        fixtures::Hotel h(t());
        h.setting(2, {.integer = 3})
            .setting(3, {.text200 = kDaily})
            .setting(4, {.text200 = kHourlyType})
            .setting(5, {.text200 = QStringLiteral("会员入住")})
            .type(QStringLiteral("豪华间"), {yuan("380"), yuan("90")})
            .type(QStringLiteral("标准间"), {yuan("200"), yuan("60")})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("201"))
            .room(QStringLiteral("301"), {.type = QStringLiteral("豪华间"), .beds = 3})
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk})
            .guest(kName, {.number = kGuest, .registered = at(QStringLiteral("2026-05-09 10:00:00"))})
            .guest(kHourlyName, {.number = kHourly})
            // Three days at 200.00 a day.
            .stay(kGuest, QStringLiteral("101"),
                  {.checkIn = at(QStringLiteral("2026-05-09 10:00:00")), .days = 3, .price = yuan("600"), .occupy = true})
            .stay(kHourly, QStringLiteral("201"),
                  {.checkIn = at(QStringLiteral("2026-05-10 11:00:00")), .price = yuan("60"), .pricing = QStringLiteral("0"),
                   .occupy = true});
        // The stay types are written last because they update the guest rows that the builder has
        // just inserted.
        ready = h.ok() && stayType(kGuest, kDaily) && stayType(kHourly, kHourlyType);
    }
    // Windows go first, while the database, the scripted answers and the door-lock driver they may
    // still use exist. The members are destroyed after this body.
    ~Fixture()
    {
        driver::closeWorkWindows();
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    bool stayType(const QString &guest, const QString &type)
    {
        return t().execute(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ? WHERE 客人编号 = ?"), {type, guest}) && t().commit();
    }

    // The rows of a query as "a|b|c"; columns with a leading '$' are amounts ("12.50"), with a
    // leading '@' times ("yyyy-MM-dd HH:mm").
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {})
    {
        // The bare column names for the SQL, at the same positions as in columns: "$预付款" is read
        // as 预付款, and its prefix is looked up again when the value is printed.
        QStringList names;
        for (const QString &column : columns)
            names << (column.startsWith(QLatin1Char('$')) || column.startsWith(QLatin1Char('@')) ? column.mid(1) : column);
        const QList<Row> read = t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, rest));
        // Copied before the rollback, which runs on the same transaction object and may overwrite
        // its error state.
        const QString error = t().sqlcode == -1 ? t().sqlerrtext : QString();
        t().rollback();
        // A failed query comes back as one row with the error in angle brackets. An empty list
        // would pass the checks that expect no rows.
        if (!error.isEmpty())
            return {QStringLiteral("<%1>").arg(error)};
        QStringList result;
        for (const Row &row : read) {
            QStringList fields;
            // Null is tested before the prefixes, so a missing amount prints as an empty field and
            // stays distinct from 0.00.
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (row.isNull(names[i]))
                    fields << QString();
                else if (columns[i].startsWith(QLatin1Char('$')))
                    fields << row.money(names[i]).toPlain();
                else if (columns[i].startsWith(QLatin1Char('@')))
                    fields << row.dateTime(names[i]).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
                else
                    fields << row.text(names[i]).trimmed();
            }
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }
    // Builds the tail of a query for rows(). The value is put between the quotes as it is, so it
    // must not contain a quote itself; the callers pass constants.
    static QString of(const QString &column, const QString &value, const QString &order = {})
    {
        return QStringLiteral("WHERE %1 = '%2' %3").arg(column, value, order);
    }
    // COALESCE turns the sum over no rows into 0 instead of null. The second argument may carry
    // its own WHERE, as the sum over jd_yhjz at the end does.
    Money sum(const QString &column, const QString &from)
    {
        return Money::fromVariant(database.scalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2").arg(column, from)));
    }
    Money shiftDeposits() { return sum(QStringLiteral("qyf"), QStringLiteral("u_zbyb WHERE zdh = '%1'").arg(kDesk)); }
    int state(const QString &room) const
    {
        return database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }
};

// The old text is removed first, otherwise the new digits would be added to an amount such as
// "0.00". Typing and leaving the field, rather than setting the value, lets the window react as it
// does to a clerk.
void retype(QWidget &w, const char *name, const QString &value)
{
    auto *field = child<nvo_color_editmask>(w, QString::fromLatin1(name));
    field->setFocus();
    field->setText(QString());
    driver::type(field, value);
    driver::leave(field);
}

QString shown(QWidget &w, const char *name)
{
    return child<nvo_color_editmask>(w, QString::fromLatin1(name))->text();
}

} // namespace

class DepositsRoomChangeEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the data rows. The windows are opened and found by name later on, so they
    // have to be registered first.
    void initTestCase() { registerAllWindows(); }
    // Qt Test calls this after each data row, also when a check failed and the test function
    // returned early. The next row then starts without a pop-up handler left over from this one.
    void cleanup()
    {
        m_popupmain::setPopHandler(nullptr);
        driver::settle();
    }

    void depositsRefundMoveAndHourlyToDaily_data()
    {
        QTest::addColumn<int>("feeRule");
        QTest::newRow("fee rule 1: history row") << 1;
        QTest::newRow("fee rule 3: fee posted") << 3;
    }
    void depositsRefundMoveAndHourlyToDaily()
    {
        QFETCH(int, feeRule);
        Fixture f(feeRule);
        // Has to come before the check of ready, which is also false when there is no database to
        // test with.
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QString ofGuest = Fixture::of(QStringLiteral("客人编号"), kGuest);

        // QPointer turns null when its window is deleted. The checks such as !take rely on this to
        // prove that a closed window is really gone.
        QPointer<w_search_room_info> board =
            qobject_cast<w_search_room_info *>(windows::openByName(QString::fromLatin1(names::w_search_room_info)));
        QVERIFY(board);
        driver::settle();

        // --- 交纳押金 from the board on 101: 500 by bank card, no voucher ---
        QPointer<SheetWindow> take = popUp(*board, QStringLiteral("101"), 3, QStringLiteral("交纳押金"), names::w_trans_jnyj);
        QVERIFY(take);
        QCOMPARE(child<nvo_color_singlelineedit>(*take, QStringLiteral("sle_1"))->text(), QStringLiteral("101"));
        QCOMPARE(shown(*take, "em_1"), QStringLiteral("0.00"));
        retype(*take, "em_2", QStringLiteral("500"));
        // Ticking this box makes it a bank card payment: the 500 must reach the deposit journal
        // and jd_yhjz, but not the cash of the shift.
        QVERIFY(driver::click(*take, QStringLiteral("cbx_1")));
        // Both answers are queued before the click, because the questions come up while the click
        // is still being handled.
        f.messages.answer(1).answer(2);  // enter it; no voucher
        QVERIFY(driver::click(*take, QStringLiteral("cb_1")));
        QCOMPARE(f.messages.count(), 2);
        QVERIFY(f.messages.last().text.contains(QStringLiteral("押金合计：￥500元")));
        QVERIFY(driver::click(*take, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(!take);

        // --- again from the board: 300 in cash, the voucher printed ---
        take = popUp(*board, QStringLiteral("101"), 3, QStringLiteral("交纳押金"), names::w_trans_jnyj);
        QVERIFY(take);
        QCOMPARE(shown(*take, "em_1"), QStringLiteral("500.00"));
        // The tick of the first payment must not carry over into the new window, or the 300 would
        // be booked as a card payment.
        QVERIFY(!child<QCheckBox>(*take, QStringLiteral("cbx_1"))->isChecked());
        retype(*take, "em_2", QStringLiteral("300"));
        bool printed = false;
        // A QVERIFY that fails in this handler returns from the handler alone, and the test
        // function runs on. The flag is set on the last line, so checking it later proves that the
        // voucher window came up and passed every check.
        f.responses.on(QString::fromLatin1(names::w_list_dwprint), [&](ResponseWindow &window) {
            auto *voucher = dynamic_cast<w_list_dwprint *>(&window);
            QVERIFY(voucher);
            QCOMPARE(voucher->parm().dwid, QString::fromLatin1(vouchers::layouts::dw_list_register_jnyj));
            QCOMPARE(voucher->parm().userid, kGuest);
            QCOMPARE(voucher->parm().deposit.value_or(Money()), yuan("300"));
            QVERIFY(driver::click(window, QStringLiteral("cb_3")));
            QVERIFY(driver::click(window, QStringLiteral("cb_4")));
            printed = true;
        });
        // Sets the count back, so that the 2 expected below covers this payment alone. It comes
        // before the new answers are queued.
        f.messages.clear();
        f.messages.answer(1).answer(1);  // enter it; print the voucher
        QVERIFY(driver::click(*take, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.messages.count(), 2);
        QVERIFY(f.messages.last().text.contains(QStringLiteral("押金合计：￥800元")));
        QVERIFY(printed);
        QCOMPARE(f.printer.jobs().size(), 1);
        QVERIFY(driver::click(*take, QStringLiteral("cb_2")));
        driver::settle();

        // Stay and guest each carry the whole deposit, 500 + 300 = 800.00. The shift and the
        // movements below hold the cash part alone, 300.00.
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"$预付款"}, ofGuest), QStringList{QStringLiteral("800.00")});
        QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"$预付款"}, ofGuest), QStringList{QStringLiteral("800.00")});
        QCOMPARE(f.shiftDeposits(), yuan("300"));
        QCOMPARE(f.rows(QStringLiteral("jd_yjb"), {"krbh", "fjh", "$je", "sm"}, QStringLiteral("ORDER BY je DESC")),
                 (QStringList{kGuest + QStringLiteral("|101|500.00|入住押金"), kGuest + QStringLiteral("|101|300.00|入住押金")}));
        QCOMPARE(f.rows(QStringLiteral("jd_yhjz"), {"krbh", "fjh", "$je", "flag"}),
                 QStringList{kGuest + QStringLiteral("|101|500.00|押金")});
        QCOMPARE(f.rows(QStringLiteral("期内发生明细表"), {"客人编号", "房间名称", "$预付款"}),
                 QStringList{kGuest + QStringLiteral("|101|300.00")});

        // --- 退返押金 from the frame menu: 200 back from 赵一's 101 ---
        f.messages.clear();
        frame_drive::Frame frame({1});
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_退返押金")));
        driver::settle();
        QPointer<SheetWindow> refund = qobject_cast<SheetWindow *>(windows::find(QString::fromLatin1(names::w_trans_tfyj)));
        QVERIFY(refund);
        QVERIFY(chooseInTree(*refund, QStringLiteral("101")));
        QCOMPARE(shown(*refund, "em_1"), QStringLiteral("800.00"));
        // The clerk types a positive amount; the journal and the movements store it as -200.00.
        retype(*refund, "em_2", QStringLiteral("200"));
        f.messages.answer(1).answer(2);  // confirm; no voucher
        QVERIFY(driver::click(*refund, QStringLiteral("cb_1")));
        QCOMPARE(f.messages.count(), 2);
        QVERIFY(f.messages.last().text.contains(QStringLiteral("押金合计：￥600元")));
        QVERIFY(driver::click(*refund, QStringLiteral("cb_2")));
        driver::settle();

        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"$预付款"}, ofGuest), QStringList{QStringLiteral("600.00")});
        QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"$预付款"}, ofGuest), QStringList{QStringLiteral("600.00")});
        // The refund is paid in cash: 300.00 - 200.00 leaves 100.00 in the shift. The bank journal
        // keeps its 500.00, although part of the deposit was paid by card.
        QCOMPARE(f.shiftDeposits(), yuan("100"));
        QCOMPARE(f.rows(QStringLiteral("jd_yjb"), {"krbh", "fjh", "$je"}, Fixture::of(QStringLiteral("sm"), QStringLiteral("退返押金"))),
                 QStringList{kGuest + QStringLiteral("|101|-200.00")});
        QCOMPARE(f.rows(QStringLiteral("期内发生明细表"), {"客人编号", "房间名称", "$预付款"}, QStringLiteral("ORDER BY 预付款 DESC")),
                 (QStringList{kGuest + QStringLiteral("|101|300.00"), kGuest + QStringLiteral("|101|-200.00")}));
        QCOMPARE(f.rows(QStringLiteral("jd_yhjz"), {"$je"}), QStringList{QStringLiteral("500.00")});

        // --- 客人换房 from the board: 101 to 301 (豪华间), at the price proposed ---
        f.messages.clear();
        // The values are read before the click that accepts them, and compared after the move,
        // where a failed comparison ends the test itself and not just the handler.
        QStringList proposed;
        f.responses.on(QString::fromLatin1(names::w_trans_replace22), [&](ResponseWindow &dialog) {
            proposed << shown(dialog, "em_1") << shown(dialog, "em_2") << shown(dialog, "em_3");
            QVERIFY(driver::click(dialog, QStringLiteral("uo_1")));
        });
        // Reads the room the stay is in when the card window opens: 301 if the move is already
        // stored, 101 if the card came too early.
        f.cardProbe = [&] {
            return f.database.scalar(QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toString();
        };
        QPointer<SheetWindow> move = popUp(*board, QStringLiteral("101"), 7, QStringLiteral("客人换房"), names::w_trans_replace);
        QVERIFY(move);
        auto *vacant = child<QListWidget>(*move, QStringLiteral("lb_2"));
        // 101 and 201 are occupied, so 301 is the one room left to move to.
        QCOMPARE(vacant->count(), 1);
        QVERIFY(vacant->item(0)->text().startsWith(QStringLiteral("301(")));
        vacant->setCurrentRow(0);
        f.messages.answer(1).answer(1);  // move; the room type changes
        QVERIFY(driver::click(*move, QStringLiteral("cb_1")));
        driver::settle();

        QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("确认将101换为301吗?"), replace_edition::edition(names::w_trans_replace).typeQuestion,
                                                  room_change::kChangedText}));
        // One day at 380.00 in 豪华间; the fee of the day spent in 101 at 200.00.
        QCOMPARE(proposed, (QStringList{QStringLiteral("1"), QStringLiteral("380.00"), QStringLiteral("200.00")}));
        QVERIFY(!move);
        // The stay starts anew at the time of the move, with one planned day at 380.00, and takes
        // the deposit of 600.00 along.
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"房间名称", "@入住时间", "预住天数", "$预定价格", "$预付款", "记价方式"}, ofGuest),
                 QStringList{QStringLiteral("301|2026-05-10 14:30|1|380.00|600.00|1")});
        // Both payments and the refund now name the new room. The three values are equal, so the
        // query needs no order.
        QCOMPARE(f.rows(QStringLiteral("jd_yjb"), {"fjh"}, Fixture::of(QStringLiteral("krbh"), kGuest)),
                 (QStringList{QStringLiteral("301"), QStringLiteral("301"), QStringLiteral("301")}));
        QCOMPARE(f.rows(QStringLiteral("客人换房表"), {"krbh", "old_fjh", "new_fjh", "$old_fj", "$new_fj"}),
                 QStringList{kGuest + QStringLiteral("|101|301|200.00|380.00")});
        QCOMPARE(f.state(QStringLiteral("101")), int(room_state::ToClean));
        QCOMPARE(f.state(QStringLiteral("301")), int(room_state::Occupied));
        // Read under both fee rules, so that each branch below can also check that the other
        // rule's tables stayed empty.
        const QStringList history = f.rows(QStringLiteral("客房客人入住历史表"), {"房间名称", "czflag", "hffj", "$应付价格", "$预付款"},
                                           ofGuest);
        const QStringList postings = f.rows(QStringLiteral("jd_gffb"), {"fjh", "bz", "$ff"}, Fixture::of(QStringLiteral("krbh"), kGuest));
        const QStringList posted = f.rows(QStringLiteral("jd_gffzb"), {"fjh", "$zff"}, Fixture::of(QStringLiteral("krbh"), kGuest));
        if (feeRule == 1) {
            // The row is filed under the old room with the 200.00 due for it. Its deposit is 0.00
            // because the money went with the guest to 301; a second copy here would count it
            // twice.
            QCOMPARE(history, QStringList{QStringLiteral("101|换房|301|200.00|0.00")});
            QCOMPARE(postings, QStringList());
            QCOMPARE(posted, QStringList());
        } else {
            QCOMPARE(history, QStringList());
            // The fee belongs to the day in 101 but is posted under 301, where the guest now has
            // his account.
            QCOMPARE(postings, QStringList{QStringLiteral("301|换房原房费|200.00")});
            QCOMPARE(posted, QStringList{QStringLiteral("301|200.00")});
        }
        // The room-change card after the commit: the old room's blanked, the new room's written.
        QCOMPARE(f.cards, QStringList{QStringLiteral("w_mkxt_hf_adl %1|101;301 | 301").arg(kGuest)});
        // The money did not move.
        QCOMPARE(f.shiftDeposits(), yuan("100"));
        QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"$预付款"}, ofGuest), QStringList{QStringLiteral("600.00")});

        // --- 钟房转日房 from the frame menu: 钱二 becomes a 标准入住 guest by the day ---
        f.messages.clear();
        // Drops the entry of the move, so the count of one card window below refers to the
        // conversion.
        f.cards.clear();
        f.cardProbe = [&] {
            return f.database.scalar(QStringLiteral("SELECT 记价方式 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kHourly})
                .toString()
                .trimmed();
        };
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_钟房转日房")));
        driver::settle();
        QPointer<SheetWindow> daily = qobject_cast<SheetWindow *>(windows::find(QString::fromLatin1(names::w_trans_zfzrf)));
        QVERIFY(daily);
        // The tree offers the hourly stay alone; 赵一 stays by the day and must not be listed.
        QCOMPARE(child<GuestTree>(*daily, QStringLiteral("tv_1"))->topLevelItemCount(), 1);
        QVERIFY(chooseInTree(*daily, kHourlyName));
        QVERIFY(driver::choose(child<QComboBox>(*daily, QStringLiteral("ddlb_1")), kDaily));
        QVERIFY(driver::click(*daily, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList{hourly_to_daily::kConvertedText});
        // Mode 1 is by the day. The price went from 60.00 for the hourly stay to 200.00, the first
        // price of 标准间.
        QCOMPARE(f.rows(QStringLiteral("客房客人入住表"), {"房间名称", "记价方式", "预住天数", "$预定价格"},
                        Fixture::of(QStringLiteral("客人编号"), kHourly)),
                 QStringList{QStringLiteral("201|1|1|200.00")});
        QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"客人类型"}, Fixture::of(QStringLiteral("客人编号"), kHourly)),
                 QStringList{kDaily});
        // One card window, after the commit (another PC reads the stay as daily by then).
        QCOMPARE(f.cards.size(), 1);
        QVERIFY(f.cards.first().endsWith(QStringLiteral(" | 1")));
        QCOMPARE(f.cards.first(), QStringLiteral("w_mkxt_yf_adl %1|201 | 1").arg(kHourly));
        QVERIFY(driver::click(*daily, QStringLiteral("cb_2")));
        driver::settle();

        // --- the books agree: the shift's cash deposits, the movements, the cash deposit rows ---
        const Money movements = f.sum(QStringLiteral("预付款"), QStringLiteral("期内发生明细表"));
        // The journal adds up to 500 + 300 - 200 = 600.00. Taking off the 500.00 paid by card
        // leaves 100.00, the same as the movements, 300 - 200, and the cash of the shift.
        const Money cashDeposits = f.sum(QStringLiteral("je"), QStringLiteral("jd_yjb"))
            - f.sum(QStringLiteral("je"), QStringLiteral("jd_yhjz WHERE flag = '押金'"));
        QCOMPARE(f.shiftDeposits(), yuan("100"));
        QCOMPARE(movements, f.shiftDeposits());
        QCOMPARE(cashDeposits, movements);
        QCOMPARE(f.messages.unanswered().size(), 0);
    }
};

// The windows are widgets and need a running QApplication, which this macro creates. The moc file
// is included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DepositsRoomChangeEndToEndTest)
#include "tst_deposits_room_change_e2e.moc"
