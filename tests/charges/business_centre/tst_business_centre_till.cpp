/*
 * Drives the till window and its room picker through a real frame, menu and test database, then
 * reads back the tables, the messages and the controls. A Fixture is built per test: it logs in
 * two operators, seeds guests and rooms and opens the window. Its helpers pick a guest, choose the
 * mode, add lines and save, and its readers turn table rows into '|'-joined strings that can be
 * compared whole. Tests about refused or failed saves also compare a database snapshot from before
 * with one from after. Picking a guest and room has to come before choosing 记帐, and the mode
 * before the first line.
 */
#include "frame_drive.h"
#include "app/all_windows.h"
#include "charges/business_centre/names.h"
#include "charges/business_centre/till_data.h"
#include "fault_sweep.h"
#include "hotel/charge_posting.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "till_drive.h"
#include "uikit/guest_tree.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

// The business-centre till "收费管理" and its room picker "选择房号": lines paid in cash or
// charged to a guest's room account in one operation, the guest of a batch, the mode guard and
// lock, and what the picker hands back.
namespace {

// Both the server clock and the PC clock start at this instant. A test that needs to tell two
// times apart moves the PC clock alone.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kNowText = QStringLiteral("2026-05-10 14:30:00");
// The operator who logged in on this PC (g_temp_real) and the one working now (login_name).
const QString kLoggedIn = QStringLiteral("前台01");
const QString kClerk = QStringLiteral("商务01");
const QString kLevel = QStringLiteral("商务");

// 赵一 (man) in 101 with an open 附加费用表 row (杂费 7); 钱二 (woman) in 102 without one; 孙三
// (man) in 201 and 202 with only a settled row for 201; 周五 left; 吴六 in 301 without a guest row.
const QString kZhao = QStringLiteral("26-05-10001");
const QString kQian = QStringLiteral("26-05-10002");
const QString kSun = QStringLiteral("26-05-10003");
const QString kZhou = QStringLiteral("26-05-10004");
const QString kWu = QStringLiteral("26-05-10005");

const QString kPrinting = QStringLiteral("打印");
const QString kCopying = QStringLiteral("复印");
const QString kFax = QStringLiteral("传真");

// Members are destroyed in reverse order, so settings, clocks and database outlive the frame and
// the window pointer. Keep the database above the frame, because open windows may still use its
// connection while they close.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<frame_drive::Frame> frame;
    QPointer<SheetWindow> window;

    // Any failed setup step returns early and leaves window null. That is why the tests check
    // f.window before anything else: the helpers dereference it without a check.
    Fixture()
    {
        // Windows and globals are process-wide, so whatever an earlier test left behind is cleared
        // before the logins fill them again.
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kLoggedIn, kLevel, QString(), kNow);
        // Has to stand between the two logins: it records the first operator as the one logged in
        // on this PC, and the second login then changes only the one working now. Expected till
        // lines carry 商务01 and detail rows 前台01, so the two must stay different.
        session::recordButtonLogin();
        session::logIn(kClerk, kLevel, QString(), kNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        for (const char *room : {"101", "102", "201", "202", "301", "401"})
            h.room(QString::fromLatin1(room));
        // The amounts are chosen to make postings recognisable. 赵一 starts with an open 7.00 that a
        // posting must add to, while 孙三 has a settled 12.00 that a posting must leave alone and
        // put a new open row beside.
        h.guest(QStringLiteral("赵一"), {.number = kZhao, .sex = 1})
            .stay(kZhao, QStringLiteral("101"), {.occupy = true})
            .extraCharges(kZhao, QStringLiteral("101"), {.sundry = Money::fromYuan(7), .settled = 0})
            .guest(QStringLiteral("钱二"), {.number = kQian, .sex = 0})
            .stay(kQian, QStringLiteral("102"), {.occupy = true})
            .guest(QStringLiteral("孙三"), {.number = kSun, .sex = 1})
            .stay(kSun, QStringLiteral("201"), {.occupy = true})
            .stay(kSun, QStringLiteral("202"), {.occupy = true})
            .extraCharges(kSun, QStringLiteral("201"), {.sundry = Money::fromYuan(12), .settled = 1})
            .guest(QStringLiteral("周五"), {.number = kZhou, .sex = 1, .left = 1})
            .pastStay(kZhou, QStringLiteral("401"))
            .guest(QStringLiteral("吴六"), {.number = kWu, .sex = 0})
            .stay(kWu, QStringLiteral("301"), {.occupy = true});
        if (!h.ok())
            return;
        // Three items are enough to give each line of a batch its own name, so the expected rows
        // can be told apart by item.
        for (const QString &item : {kPrinting, kCopying, kFax})
            if (!run(QStringLiteral("INSERT INTO u_swsz (bh, xm) VALUES ('1', ?)"), {item}))
                return;
        frame.emplace(QList<int>{16});
        // The QPointer turns null by itself when the sheet is deleted, which roomPicker relies on
        // to see that the window really closed.
        window = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_收费管理"), names::w_swsf);
    }
    // The frame goes first, then any window still open, then the globals. All of this runs in the
    // destructor body, while the database and the fake clocks still exist.
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    // Commits right after the statement, so the change stands in the database like finished work
    // from elsewhere. When the statement fails the commit is skipped and false comes back.
    bool run(const QString &sql, const QVariantList &binds = {}) { return t().execute(sql, binds) && t().commit(); }

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        return driver::child<T>(*window, QLatin1String(name));
    }
    dw::DataWindow *lines() const { return control<dw::DataWindow>("dw_1"); }
    QStringList guestFields() const
    {
        return {control<QLineEdit>("sle_1")->text(), control<QLineEdit>("sle_2")->text(),
                control<QLineEdit>("sle_3")->text()};
    }
    // True as soon as one of the two radio buttons is enabled, so a negated check proves that both
    // are locked. To prove that both are free, test each button by itself.
    bool modeEnabled() const { return control("rb_1")->isEnabled() || control("rb_2")->isEnabled(); }

    void pickGuest(const QString &guest, ResponseScript::Handler picker)
    {
        till_drive::pickGuest(*window, responses, guest, std::move(picker));
    }
    void pickGuestAndRoom(const QString &guest, const QString &room)
    {
        till_drive::pickGuestAndRoom(*window, responses, guest, room);
    }
    static void doubleClickRoom(ResponseWindow &picker, const QString &room) { till_drive::doubleClickRoom(picker, room); }
    void chooseRoomAccount() { till_drive::chooseRoomAccount(*window); }
    void addLine(const QString &item, const QString &amount) { till_drive::addLine(*window, item, amount); }
    // A 记帐 batch of 10, 20.5 and 5 for the guest and room, not saved yet.
    void roomAccountBatch(const QString &guest, const QString &room)
    {
        // The order matters: 记帐 is refused until a guest and a room are shown, and the first line
        // locks the mode. The three amounts add up to 35.50, the figure behind the expected ledger
        // rows.
        pickGuestAndRoom(guest, room);
        chooseRoomAccount();
        addLine(kPrinting, QStringLiteral("10"));
        addLine(kCopying, QStringLiteral("20.5"));
        addLine(kFax, QStringLiteral("5"));
    }
    void save() { driver::click(*window, QStringLiteral("uo_5")); }

    // Takes no binds, so callers put values into the SQL text themselves. A null value becomes an
    // empty string, and a value containing '|' would shift the fields after it.
    QStringList rows(const QString &sql)
    {
        QStringList all;
        for (const Row &row : t().select(sql, {})) {
            QStringList values;
            for (int c = 0; c < row.columnCount(); ++c)
                values << row.value(c).toString();
            all << values.join(QLatin1Char('|'));
        }
        return all;
    }
    // u_swsf as "krbh|krxm|fjmc|xm|cents|jzfs|syy|rq".
    QStringList tillLines()
    {
        // Amounts are rounded to whole cents, so 20.5 compares as 2050 and not as some
        // floating-point text. Sorting by u_id gives the lines a fixed order, which the tests
        // expect to be the order of entry. COALESCE makes a null guest and an empty one look the
        // same.
        return rows(QStringLiteral("SELECT COALESCE(krbh, ''), COALESCE(krxm, ''), COALESCE(fjmc, ''), xm, "
                                   "CAST(ROUND(je * 100) AS INTEGER), jzfs, syy, rq FROM u_swsf ORDER BY u_id"));
    }
    // 杂费详单表 as "krbh|krxm|fjh|xmmc|cents|syy|rq".
    QStringList detailRows()
    {
        // Sorted by item name, not by entry, so expected lists run 传真, 复印, 打印 although the batch
        // is typed in the opposite order.
        return rows(QStringLiteral("SELECT krbh, krxm, fjh, xmmc, CAST(ROUND(je * 100) AS INTEGER), syy, rq "
                                   "FROM 杂费详单表 ORDER BY xmmc"));
    }
    // 附加费用表 of a guest as "room|sundry cents|phone|dining|settled", by room and settled.
    QStringList ledger(const QString &guest)
    {
        // Open rows have 结账 0 and sort before settled ones with 1. For 孙三 in 201 the new open row
        // therefore comes ahead of the old settled one.
        return rows(QStringLiteral("SELECT 房间名称, CAST(ROUND(杂费 * 100) AS INTEGER), "
                                   "CAST(ROUND(电话费 * 100) AS INTEGER), CAST(ROUND(餐饮费 * 100) AS INTEGER), 结账 "
                                   "FROM 附加费用表 WHERE 客人编号 = '%1' ORDER BY 房间名称, 结账")
                        .arg(guest));
    }
};

// The datetime as the rows give it back, to the second.
QString stamp(const QString &text)
{
    return at(text).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Brings the time field of each row to one form: the first 19 characters are kept, which drops
// fractions, and a T becomes a blank, so 2026-05-10T14:30:00.000 reads 2026-05-10 14:30:00. Text
// that is no datetime ends up empty and fails the comparison. timeColumn counts from 0 and must
// exist in each row: 7 for tillLines, 6 for detailRows.
QStringList normalised(QStringList rows, int timeColumn)
{
    for (QString &row : rows) {
        QStringList values = row.split(QLatin1Char('|'));
        values[timeColumn] = QDateTime::fromString(values[timeColumn].left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                 .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        row = values.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// The slots share no state; each run builds its own Fixture. A slot ending in _data supplies the
// rows for the slot of the same name, which Qt Test then runs once per row.
class TestBusinessCentreTill : public QObject {
    Q_OBJECT
private slots:
    void treeListsTheOpenAccounts();
    void roomAccountPostsEveryLine_data();
    void roomAccountPostsEveryLine();
    void guestGoneMeanwhileWritesNothing_data();
    void guestGoneMeanwhileWritesNothing();
    void faultAtEachStatementWritesNothing();
    void batchGoesToTheGuestShownAtSave();
    void roomAccountWithoutGuestWritesNothing();
    void cashSave_data();
    void cashSave();
    void amountTakesThePlacesItShows_data();
    void amountTakesThePlacesItShows();
    void modeGuardAndLock();
    void roomPicker();
};

// Each top-level item is reduced to name, guest number and picture. 周五 has left and must be
// missing. The picture is 1 for the guests seeded with sex 1 and 2 for those with sex 0.
void TestBusinessCentreTill::treeListsTheOpenAccounts()
{
    Fixture f;
    QVERIFY(f.window);
    QStringList items;
    auto *tree = f.control<GuestTree>("tv_1");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        items << QStringLiteral("%1 %2 %3").arg(item->text(0), GuestTree::guestOf(item)).arg(item->data(0, GuestTree::kPictureRole).toInt());
    }
    // Sorting both sides by the same rule keeps the test independent of the order in which the
    // tree lists its guests.
    items.sort();
    QCOMPARE(items, (QStringList{QStringLiteral("吴六 %1 2").arg(kWu), QStringLiteral("孙三 %1 1").arg(kSun),
                                 QStringLiteral("赵一 %1 1").arg(kZhao), QStringLiteral("钱二 %1 2").arg(kQian)}));
}

void TestBusinessCentreTill::roomAccountPostsEveryLine_data()
{
    QTest::addColumn<QString>("guest");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("ledger");
    // The open 7.00 grows by the batch: 7.00 + 10.00 + 20.50 + 5.00 = 42.50, in the same row and
    // not in a second one.
    QTest::newRow("open row") << kZhao << QStringLiteral("赵一") << QStringLiteral("101")
                              << QStringList{QStringLiteral("101|4250|0|0|0")};
    QTest::newRow("no row") << kQian << QStringLiteral("钱二") << QStringLiteral("102")
                            << QStringList{QStringLiteral("102|3550|0|0|0")};
    // A settled row takes no further charges: it stays at 12.00, and the 35.50 goes to a new open
    // row for the same room.
    QTest::newRow("settled row only") << kSun << QStringLiteral("孙三") << QStringLiteral("201")
                                      << QStringList{QStringLiteral("201|3550|0|0|0"), QStringLiteral("201|1200|0|0|1")};
}

void TestBusinessCentreTill::roomAccountPostsEveryLine()
{
    QFETCH(QString, guest);
    QFETCH(QString, name);
    QFETCH(QString, room);
    QFETCH(QStringList, ledger);
    Fixture f;
    QVERIFY(f.window);
    f.roomAccountBatch(guest, room);
    QVERIFY(f.control<QRadioButton>("rb_2")->isChecked());
    // Five minutes pass on the PC between typing and saving. The till lines must still read 14:30
    // and the detail rows 14:35, which shows that the two times are not taken from one value.
    f.pc.set(at(QStringLiteral("2026-05-10 14:35:00")));
    f.save();

    QCOMPARE(f.messages.last().title, QStringLiteral("成功"));
    QCOMPARE(f.messages.last().text, QStringLiteral("入账操作成功！"));
    // The three-argument arg fills the lowest place markers, %1 to %3, and leaves %4 to %7 for
    // each line's item, cents, operator and time. The fixed 2 is the jzfs of a room-account line;
    // cash lines carry 1.
    const QString line = QStringLiteral("%1|%2|%3|%4|%5|2|%6|%7").arg(guest, name, room);
    QCOMPARE(normalised(f.tillLines(), 7), (QStringList{line.arg(kPrinting, QStringLiteral("1000"), kClerk, stamp(kNowText)),
                                                       line.arg(kCopying, QStringLiteral("2050"), kClerk, stamp(kNowText)),
                                                       line.arg(kFax, QStringLiteral("500"), kClerk, stamp(kNowText))}));
    // The detail rows carry the operator who logged in on this PC and the one time of the save.
    const QString detail = QStringLiteral("%1|%2|%3|%4|%5|%6|2026-05-10 14:35:00").arg(guest, name, room);
    QCOMPARE(normalised(f.detailRows(), 6), (QStringList{detail.arg(kFax, QStringLiteral("500"), kLoggedIn),
                                                        detail.arg(kCopying, QStringLiteral("2050"), kLoggedIn),
                                                        detail.arg(kPrinting, QStringLiteral("1000"), kLoggedIn)}));
    // One figure covers the whole batch, so a line posted twice or left out would show here even
    // if the detail rows looked right.
    QCOMPARE(f.ledger(guest), ledger);
    // The batch is done: no lines, no guest, the mode free again (记帐 still chosen).
    QCOMPARE(f.lines()->rowCount(), 0);
    QCOMPARE(f.guestFields(), (QStringList{QString(), QString(), QString()}));
    QVERIFY(f.control("rb_1")->isEnabled() && f.control("rb_2")->isEnabled());
}

void TestBusinessCentreTill::guestGoneMeanwhileWritesNothing_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    // The guest number is written into the SQL here because the test runs the text without binds.
    QTest::newRow("settled") << QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = '%1'").arg(kZhao)
                             << charge_posting::kGuestSettledText;
    QTest::newRow("moved out") << QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = '%1'").arg(kZhao)
                               << charge_posting::kNotInRoomText;
}

void TestBusinessCentreTill::guestGoneMeanwhileWritesNothing()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    Fixture f;
    QVERIFY(f.window);
    f.roomAccountBatch(kZhao, QStringLiteral("101"));
    // Another PC settles the guest or moves him out while the tree still shows him.
    QVERIFY(f.run(change));
    // Taken after the other PC's change, so the comparison covers only what the save itself
    // writes.
    const faults::Snapshot before = faults::Snapshot::take(f.t());
    f.save();

    QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
    // The message joins a general failure text and, on the next line, the particular reason, so
    // the two data rows differ only in the second part.
    QCOMPARE(f.messages.last().text, charge_posting::kPostingFailText + QLatin1Char('\n') + reason);
    QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
    QVERIFY(f.tillLines().isEmpty());
    // A refused save must leave the batch on screen: the three lines, the guest and room, and the
    // locked mode all stay as they were.
    QCOMPARE(f.lines()->rowCount(), 3);
    QCOMPARE(f.guestFields(), (QStringList{kZhao, QStringLiteral("赵一"), QStringLiteral("101")}));
    QVERIFY(!f.modeEnabled());
}

// The sweep runs the save with a fault at a statement and calls the second lambda to judge what
// the window shows after it. The checks after the sweep then expect one complete save.
void TestBusinessCentreTill::faultAtEachStatementWritesNothing()
{
    Fixture f;
    QVERIFY(f.window);
    f.roomAccountBatch(kZhao, QStringLiteral("101"));
    const faults::Result swept = faults::sweep(f.t(), [&] { f.save(); }, [&](const QString &where) {
        const msg::Box shown = f.messages.last();
        // Two forms of message count as telling the operator: the titled save failure that starts
        // with kSaveFailText, or an error whose text gives a reason after a line break. Note that
        // the first title ends in a full-width colon and the second does not.
        const bool told = (shown.title == QStringLiteral("错误：") && shown.text.startsWith(till::kSaveFailText))
                          || (shown.title == QStringLiteral("错误") && shown.text.contains(QLatin1Char('\n')));
        if (!told)
            qWarning("%s: %s %s", qPrintable(where), qPrintable(shown.title), qPrintable(shown.text));
        // The lines and the guest must survive each failure, because the next attempt saves that
        // same batch again.
        return told && f.lines()->rowCount() == 3 && f.guestFields().first() == kZhao;
    });
    QVERIFY2(swept.ok, qPrintable(swept.problem));
    // A lower bound on the statements reached; without it a sweep that met hardly any statement
    // would still pass.
    QVERIFY(swept.statements >= 6);  // three lines, three postings
    QCOMPARE(f.tillLines().size(), 3);
    // 42.50 means that the batch was posted exactly once over all the attempts. A second posting
    // left over from a failed one would give 78.00.
    QCOMPARE(f.ledger(kZhao), QStringList{QStringLiteral("101|4250|0|0|0")});
    QCOMPARE(f.messages.last().text, QStringLiteral("入账操作成功！"));
}

// The first line is typed while 赵一 is shown and the second while 钱二 is, so a guest taken from the
// moment of typing would split the batch between them.
void TestBusinessCentreTill::batchGoesToTheGuestShownAtSave()
{
    Fixture f;
    QVERIFY(f.window);
    f.pickGuestAndRoom(kZhao, QStringLiteral("101"));
    f.chooseRoomAccount();
    f.addLine(kPrinting, QStringLiteral("10"));
    // Another guest chosen before the save: the whole batch, lines and posting, goes to him.
    f.pickGuestAndRoom(kQian, QStringLiteral("102"));
    f.addLine(kFax, QStringLiteral("5"));
    f.save();
    QCOMPARE(f.messages.last().text, QStringLiteral("入账操作成功！"));
    QCOMPARE(f.rows(QStringLiteral("SELECT krbh, fjmc FROM u_swsf")),
             (QStringList{QStringLiteral("%1|102").arg(kQian), QStringLiteral("%1|102").arg(kQian)}));
    QCOMPARE(f.rows(QStringLiteral("SELECT krbh, fjh FROM 杂费详单表")),
             (QStringList{QStringLiteral("%1|102").arg(kQian), QStringLiteral("%1|102").arg(kQian)}));
    // Both lines, 10.00 + 5.00, land on 102, and 赵一 keeps the 7.00 he started with.
    QCOMPARE(f.ledger(kQian), QStringList{QStringLiteral("102|1500|0|0|0")});
    QCOMPARE(f.ledger(kZhao), QStringList{QStringLiteral("101|700|0|0|0")});
}

// The mode outlives a completed save but the guest does not, so 记帐 can be active with nobody to
// charge. The guard at the mode buttons cannot catch that; the save has to.
void TestBusinessCentreTill::roomAccountWithoutGuestWritesNothing()
{
    Fixture f;
    QVERIFY(f.window);
    f.pickGuestAndRoom(kZhao, QStringLiteral("101"));
    f.chooseRoomAccount();
    f.addLine(kPrinting, QStringLiteral("10"));
    f.save();
    QCOMPARE(f.tillLines().size(), 1);
    // The completed save cleared the guest: the next lines carry no guest, and 记帐 is refused.
    f.addLine(kCopying, QStringLiteral("3"));
    // Store rows count from 1, and the earlier save emptied the list, so this is the line just
    // added.
    QCOMPARE(f.lines()->store().itemString(1, QStringLiteral("krbh")), QString());
    const faults::Snapshot before = faults::Snapshot::take(f.t());
    f.save();
    QCOMPARE(f.messages.last().title, QStringLiteral("提示："));
    QCOMPARE(f.messages.last().text, QStringLiteral("客人编号和房间号不能为空!"));
    QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
    // The refused line stays, so it can still be saved once a guest and a room are picked.
    QCOMPARE(f.lines()->rowCount(), 1);
}

void TestBusinessCentreTill::cashSave_data()
{
    QTest::addColumn<bool>("withGuest");
    QTest::newRow("no guest") << false;
    QTest::newRow("guest shown") << true;
}

void TestBusinessCentreTill::cashSave()
{
    QFETCH(bool, withGuest);
    Fixture f;
    QVERIFY(f.window);
    if (withGuest)
        f.pickGuestAndRoom(kQian, QStringLiteral("102"));
    f.addLine(kPrinting, QStringLiteral("8"));
    // A line left without an amount is saved all the same, with 0 cents, and is neither skipped
    // nor refused.
    f.addLine(kFax, QString());  // no amount: 0
    const int shown = f.messages.count();
    f.save();

    // Unlike a room-account save, a cash save shows no message, so the count must not move.
    QCOMPARE(f.messages.count(), shown);
    // One argument stands for three columns: number, name and room. Without a guest it is "||",
    // three empty fields, which keeps the time in column 7 for both data rows.
    const QString guest = withGuest ? QStringLiteral("%1|钱二|102").arg(kQian) : QStringLiteral("||");
    const QString line = QStringLiteral("%1|%2|%3|1|%4|%5").arg(guest);
    QCOMPARE(normalised(f.tillLines(), 7), (QStringList{line.arg(kPrinting, QStringLiteral("800"), kClerk, stamp(kNowText)),
                                                       line.arg(kFax, QStringLiteral("0"), kClerk, stamp(kNowText))}));
    QVERIFY(f.detailRows().isEmpty());
    // Showing a guest does not charge him: cash lines carry his name and room, but neither detail
    // rows nor a ledger row may appear.
    QVERIFY(f.ledger(kQian).isEmpty());
    QCOMPARE(f.lines()->rowCount(), 0);
}

void TestBusinessCentreTill::amountTakesThePlacesItShows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("cents");
    QTest::newRow("one place") << QStringLiteral("10.5") << QStringLiteral("10.5") << QStringLiteral("1050");
    QTest::newRow("whole") << QStringLiteral("10") << QStringLiteral("10.0") << QStringLiteral("1000");
    // An empty expected text marks the amount as one to be refused; the test branches on it.
    QTest::newRow("two places") << QStringLiteral("10.25") << QString() << QString();
}

// The amount shows one place: a second one is refused with a message and stays typed to be
// corrected, and the save writes nothing; an amount it shows is kept as shown.
void TestBusinessCentreTill::amountTakesThePlacesItShows()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, cents);
    Fixture f;
    QVERIFY(f.window);
    f.addLine(kPrinting, typed);
    QLineEdit *editor = nullptr;
    // addLine leaves the amount editor open in the grid, as a direct child of the viewport.
    // isHidden() looks only at the editor itself, so the search also works when a parent is not on
    // screen.
    for (QWidget *w : f.lines()->grid()->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (auto *line = qobject_cast<QLineEdit *>(w); line && !line->isHidden())
            editor = line;
    QVERIFY(editor);
    const int before = f.messages.count();
    // Return is what hands the typed text to the grid, so a refusal has to appear here, before any
    // save. Settling then lets pending events run before the messages are counted.
    QTest::keyClick(editor, Qt::Key_Return);
    driver::settle();
    if (shown.isEmpty()) {
        QCOMPARE(f.messages.count(), before + 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.messages.last().text, QStringLiteral("金额最多只能有1位小数，请重新输入！"));
        QVERIFY(editor);
        QCOMPARE(editor->text(), typed);
        // Saving with the refused text still in the editor must not store the line, neither with
        // the typed amount nor with a shortened one, and the line stays in the list.
        f.save();
        QVERIFY(f.tillLines().isEmpty());
        QCOMPARE(f.lines()->rowCount(), 1);
        return;
    }
    QCOMPARE(f.messages.count(), before);
    const int amount = f.lines()->store().columnNumber(QStringLiteral("je")) - 1;
    QCOMPARE(f.lines()->grid()->model()->index(0, amount).data().toString(), shown);
    f.save();
    QCOMPARE(f.tillLines().size(), 1);
    // Field 4, counted from 0, is the amount in cents: 10.5 is stored as 1050, and 10, shown as
    // 10.0, as 1000.
    QCOMPARE(f.tillLines().first().section(QLatin1Char('|'), 4, 4), cents);
}

// Goes through the guard from nothing chosen, to a guest only, to a guest with a room, and then
// through the lock. The steps build on each other, since the guest fields and the mode carry over
// from one to the next.
void TestBusinessCentreTill::modeGuardAndLock()
{
    Fixture f;
    QVERIFY(f.window);
    // 记帐 without a guest and room goes back to 现金.
    f.chooseRoomAccount();
    QCOMPARE(f.messages.last().title, QStringLiteral("提示："));
    QCOMPARE(f.messages.last().text, QStringLiteral("客人编号和房间号不能为空!"));
    QVERIFY(f.control<QRadioButton>("rb_1")->isChecked());
    // A guest without a room chosen (the picker closed) is not enough either.
    f.pickGuest(kZhao, [](ResponseWindow &) {});
    // Number and name are filled as soon as the guest is picked; only the room waits for the
    // picker.
    QCOMPARE(f.guestFields(), (QStringList{kZhao, QStringLiteral("赵一"), QString()}));
    const int shown = f.messages.count();
    f.chooseRoomAccount();
    // Compares the count and not the text, because the same message is already the last one from
    // the first refusal.
    QCOMPARE(f.messages.count(), shown + 1);
    QVERIFY(f.control<QRadioButton>("rb_1")->isChecked());
    // With a guest and a room shown 记帐 is taken, and choosing another guest and room keeps it.
    f.pickGuestAndRoom(kQian, QStringLiteral("102"));
    f.chooseRoomAccount();
    QVERIFY(f.control<QRadioButton>("rb_2")->isChecked());
    f.pickGuestAndRoom(kSun, QStringLiteral("202"));
    QVERIFY(f.control<QRadioButton>("rb_2")->isChecked());
    QCOMPARE(f.guestFields(), (QStringList{kSun, QStringLiteral("孙三"), QStringLiteral("202")}));
    // Back to 现金 while the buttons are still free; once a line exists this click could not change
    // the mode.
    driver::click(f.control<QRadioButton>("rb_1"));

    // The first line locks the mode; deleting asks, No first, and keeps the lock.
    f.addLine(kPrinting, QStringLiteral("1"));
    QVERIFY(!f.modeEnabled());
    // Answers are button numbers: 2 is No and 1 is Yes. The answer has to be set before the click,
    // because the question is asked while the click is being handled.
    f.messages.answer(2);
    driver::click(*f.window, QStringLiteral("uo_2"));
    const msg::Box asked = f.messages.last();
    QCOMPARE(asked.title, QStringLiteral("询问:"));
    QCOMPARE(asked.text, QStringLiteral("你确实想删除吗!"));
    QCOMPARE(asked.buttons, msg::Buttons::YesNo);
    QCOMPARE(asked.defaultButton, 2);
    QCOMPARE(f.lines()->rowCount(), 1);
    f.messages.answer(1);
    driver::click(*f.window, QStringLiteral("uo_2"));
    QCOMPARE(f.lines()->rowCount(), 0);
    // The lock does not follow the number of lines: even with the list empty again the mode stays
    // fixed. In these tests it is a completed save that frees it.
    QVERIFY(!f.modeEnabled());
}

void TestBusinessCentreTill::roomPicker()
{
    Fixture f;
    QVERIFY(f.window);
    // The guest's two rooms; a double-click on the header takes nothing.
    QStringList listed;
    // The lambda acts on the open picker and collects the rooms in listed for checking afterwards.
    // A failed QVERIFY inside it leaves only the lambda, though Qt Test still counts the failure.
    f.pickGuest(kSun, [&](ResponseWindow &picker) {
        auto *list = driver::child<dw::DataWindow>(picker, QStringLiteral("dw_1"));
        for (int row = 1; row <= list->rowCount(); ++row)
            listed << list->store().itemString(row, QStringLiteral("房间名称"));
        // Row 0 is the header, tried both without and with a column name. Neither may close the
        // picker, or a stray click would choose a room.
        Q_EMIT list->doubleClicked(0, QString());
        Q_EMIT list->doubleClicked(0, QStringLiteral("房间名称"));
        QVERIFY(!picker.closeRequested());
        Fixture::doubleClickRoom(picker, QStringLiteral("202"));
    });
    listed.sort();
    QCOMPARE(listed, (QStringList{QStringLiteral("201"), QStringLiteral("202")}));
    QCOMPARE(f.guestFields(), (QStringList{kSun, QStringLiteral("孙三"), QStringLiteral("202")}));

    // A guest whose row went meanwhile: the lookup fails, the room is not taken.
    QVERIFY(f.run(QStringLiteral("DELETE FROM 客人信息表 WHERE 客人编号 = ?"), {kWu}));
    f.pickGuest(kWu, [&](ResponseWindow &picker) {
        Fixture::doubleClickRoom(picker, QStringLiteral("301"));
        QVERIFY(!picker.closeRequested());
    });
    QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
    // Only the fixed beginning is compared, since the rest is the reason and may vary.
    QVERIFY(f.messages.last().text.startsWith(QStringLiteral("读取资料出现如下错误：\n")));
    // The failed lookup leaves the name empty, and the room still shows 202 from 孙三 before: the
    // double-clicked 301 must not have been taken over.
    QCOMPARE(f.guestFields(), (QStringList{kWu, QString(), QStringLiteral("202")}));

    // A guest number kept with blanks around it lists the rooms of the number without them.
    QVERIFY(f.run(QStringLiteral("UPDATE 客人信息表 SET 客人编号 = ? WHERE 客人编号 = ?"),
                  {QStringLiteral(" %1 ").arg(kQian), kQian}));
    // The window is closed and opened again so that the tree reads the changed number; the one
    // already open still holds the old one.
    driver::click(*f.window, QStringLiteral("uo_4"));
    QVERIFY(!f.window);
    f.window = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_收费管理"), names::w_swsf);
    QVERIFY(f.window);
    listed.clear();
    // Only the guest table got the blanks, while the stay for 102 keeps the plain number. Finding
    // 102 therefore shows that the number is trimmed before the stays are searched.
    f.pickGuest(QStringLiteral(" %1 ").arg(kQian), [&](ResponseWindow &picker) {
        auto *list = driver::child<dw::DataWindow>(picker, QStringLiteral("dw_1"));
        for (int row = 1; row <= list->rowCount(); ++row)
            listed << list->store().itemString(row, QStringLiteral("房间名称"));
    });
    QCOMPARE(listed, QStringList{QStringLiteral("102")});
    // The field takes the trimmed number too, so what is saved from it matches the stay and ledger
    // rows.
    QCOMPARE(f.guestFields().first(), kQian);
    // Enter takes the current row, as its double-click does.
    f.pickGuest(kSun, [&](ResponseWindow &picker) {
        // A widget gets keyboard focus only while it is visible, so the picker is shown before the
        // grid takes focus and Return is sent to it.
        picker.show();
        auto *list = driver::child<dw::DataWindow>(picker, QStringLiteral("dw_1"));
        // Row 201 is made current explicitly, so the result does not hang on which row the picker
        // starts on.
        QVERIFY(list->setRow(frame_drive::rowOf(list, QStringLiteral("房间名称"), QStringLiteral("201"))));
        list->grid()->setFocus();
        QTest::keyClick(list->grid(), Qt::Key_Return);
        QVERIFY(picker.closeRequested());
    });
    QCOMPARE(f.guestFields(), (QStringList{kSun, QStringLiteral("孙三"), QStringLiteral("201")}));
}

// Supplies main() with the application object that widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in a .cpp, where its generated code must be compiled in
// the same unit.
QTEST_MAIN(TestBusinessCentreTill)
#include "tst_business_centre_till.moc"
