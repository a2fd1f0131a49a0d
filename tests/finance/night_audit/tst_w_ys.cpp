#include "frame_drive.h"
#include "app/all_windows.h"
#include "fault_sweep.h"
#include "finance/night_audit/audit_picks.h"
#include "finance/night_audit/names.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/globals.h"
#include "printing/preview/names.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// 夜审 as the night auditor meets it: opened from the frame's menu with the night-audit right, the
// two lists of a range, the audit mark per room, the room-state review, the room unlock, the
// right-clicks that hand a line to the corrections, and the buttons into the other windows.
using driver::child;

namespace {

// The PC's day is the audit's first range; the server's clock is days away on purpose.
const QDateTime kPcNow = at(QStringLiteral("2026-06-01 23:10:00"));
const QDateTime kServerNow = at(QStringLiteral("2026-06-04 09:00:00"));
const QString kAuditor = QStringLiteral("夜审员");
const QString kLevel = QStringLiteral("夜审");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromUtf8(text));
}

QDateTime on(const char *text)
{
    return at(QString::fromUtf8(text));
}

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock serverClock{kServerNow};
    FakePcClock pcClock{kPcNow};
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<frame_drive::Frame> frame;
    fixtures::Hotel h{database.sqlca()};

    explicit Fixture(const QByteArray &logIni = {})
    {
        driver::closeWorkWindows();
        resetGlobals();
        if (!logIni.isEmpty())
            settings.writeProgramFile(QStringLiteral("log.ini"), logIni);
        session::logIn(kAuditor, kLevel, QString(), kServerNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        h.type(QStringLiteral("标准间"), {Money::fromYuan(100)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.state = room_state::Occupied})
            .room(QStringLiteral("102"), {.state = room_state::ToClean})
            .room(QStringLiteral("103"), {.state = room_state::PartlyOccupied})
            .room(QStringLiteral("104"), {.state = room_state::Occupied})
            .room(QStringLiteral("105"), {.state = room_state::Occupied})
            .room(QStringLiteral("106"))
            // In house: two accounts share 101; the range's first and last moments; one before it.
            .guest(QStringLiteral("赵一"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"),
                  {.checkIn = on("2026-06-01 00:00:00"), .days = 2, .price = yuan("360.50"), .deposit = yuan("500"),
                   .note = QStringLiteral("朋友")})
            .guest(QStringLiteral("钱二"))
            .stay(QStringLiteral("钱二"), QStringLiteral("101"), {.checkIn = on("2026-06-01 10:00:00")})
            .guest(QStringLiteral("孙三"))
            .stay(QStringLiteral("孙三"), QStringLiteral("102"), {.checkIn = on("2026-06-02 00:00:00")})
            .guest(QStringLiteral("李四"))
            .stay(QStringLiteral("李四"), QStringLiteral("103"), {.checkIn = on("2026-05-31 20:00:00")})
            .guest(QStringLiteral("周五"))
            .stay(QStringLiteral("周五"), QStringLiteral("105"), {.checkIn = on("2026-05-30 20:00:00")})
            // Settled in the range: 104 left today (checked in today), 106 left before the range.
            .guest(QStringLiteral("吴六"), {.left = 1})
            .pastStay(QStringLiteral("吴六"), QStringLiteral("104"),
                      {.checkOut = on("2026-06-01 12:00:00"), .checkIn = on("2026-06-01 08:00:00"), .price = yuan("200"),
                       .due = yuan("123.45"), .settled = 1, .deposit = yuan("50")})
            .pastStay(QStringLiteral("吴六"), QStringLiteral("106"),
                      {.checkOut = on("2026-05-30 12:00:00"), .checkIn = on("2026-05-28 12:00:00"), .days = 2,
                       .due = yuan("240"), .settled = 1})
            // Settled by sign bill in the range; settled the day before.
            .guest(QStringLiteral("郑七"), {.left = 1, .payment = 2})
            .pastStay(QStringLiteral("郑七"), QStringLiteral("106"),
                      {.checkOut = on("2026-06-01 09:00:00"), .checkIn = on("2026-05-31 09:00:00"), .settled = 1})
            .guest(QStringLiteral("王八"), {.left = 1})
            .pastStay(QStringLiteral("王八"), QStringLiteral("106"),
                      {.checkOut = on("2026-05-31 23:59:00"), .checkIn = on("2026-05-31 11:00:00"), .settled = 1});
        settle(QStringLiteral("吴六"), "2026-06-01 12:00:00");
        settle(QStringLiteral("郑七"), "2026-06-01 09:00:00");
        settle(QStringLiteral("王八"), "2026-05-31 23:59:00");
        frame.emplace(QList<int>{18});
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    bool ready() const { return h.ok() && frame && frame->frame; }
    Transaction &t() { return database.sqlca(); }
    QString number(const QString &guest) const { return h.guestNumber(guest); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    void settle(const QString &guest, const char *when)
    {
        exec(QStringLiteral("UPDATE 客人信息表 SET 离开时间 = ?, 实付款 = 1000 WHERE 客人编号 = ?"), {on(when), number(guest)});
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    // The mark of each open stay, "guest=flag".
    QStringList marks() const
    {
        QStringList all;
        for (const char *guest : {"赵一", "钱二", "孙三", "李四", "周五"}) {
            const QString number = h.guestNumber(QString::fromUtf8(guest));
            all << QString::fromUtf8(guest) + QLatin1Char('=')
                       + scalar(QStringLiteral("SELECT ys_flag FROM 客房客人入住表 WHERE 客人编号 = ?"), {number}).toString();
        }
        return all;
    }

    QPointer<SheetWindow> open() { return frame_drive::fromMenu(QStringLiteral("m_夜审"), names::w_ys); }
};

dw::DataWindow *list(QWidget &w, const char *name)
{
    return child<dw::DataWindow>(w, QString::fromLatin1(name));
}

// The lines of a list as "column|column|..." of the given columns, in the list's order.
QStringList lines(dw::DataWindow *shown, const QStringList &columns)
{
    QStringList all;
    for (int row = 1; row <= shown->rowCount(); ++row) {
        QStringList cells;
        for (const QString &column : columns) {
            const QVariant value = shown->store().item(row, column);
            if (value.isNull())
                cells << QString();
            else if (value.typeId() == qMetaTypeId<Money>())
                cells << value.value<Money>().toShortText();
            else if (value.typeId() == QMetaType::QDateTime)
                cells << value.toDateTime().toString(QStringLiteral("MM-dd HH:mm"));
            else
                cells << value.toString();
        }
        all << cells.join(QLatin1Char('|'));
    }
    return all;
}

// The headings of the columns a list shows, left to right.
QStringList headings(dw::DataWindow *shown)
{
    QHeaderView *header = shown->grid()->horizontalHeader();
    QStringList all;
    for (int place = 0; place < header->count(); ++place) {
        const int logical = header->logicalIndex(place);
        if (!header->isSectionHidden(logical))
            all << header->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return all;
}

int rowOfGuest(dw::DataWindow *shown, const QString &number, const QString &room)
{
    for (int row = 1; row <= shown->rowCount(); ++row) {
        if (shown->store().itemString(row, QStringLiteral("客人编号")) == number
            && shown->store().itemString(row, QStringLiteral("房间名称")) == room)
            return row;
    }
    return 0;
}

// A press of the mouse button on a line of the list (row 0: below the last line).
void press(dw::DataWindow *shown, int row, Qt::MouseButton button)
{
    QTableView *grid = shown->grid();
    QPoint where;
    if (row > 0) {
        const int column = grid->horizontalHeader()->logicalIndexAt(5);
        where = grid->visualRect(grid->model()->index(row - 1, column)).center();
    } else {
        where = QPoint(10, grid->viewport()->height() - 3);
    }
    QTest::mousePress(grid->viewport(), button, {}, where);
    QTest::mouseRelease(grid->viewport(), button, {}, where);
    driver::settle();
}

// The 过审 box of a line toggled from the keyboard, as the grid takes a space on a check box.
void toggleMark(dw::DataWindow *shown, int row)
{
    QTableView *grid = shown->grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row - 1, shown->store().columnNumber(QStringLiteral("ys_flag")) - 1));
    QTest::keyClick(grid, Qt::Key_Space);
    driver::settle();
}

void setRange(QWidget &w, const QDate &from, const QString &fromTime, const QDate &to, const QString &toTime)
{
    child<uo_comctl_datetime>(w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(from, QTime(0, 0)));
    child<uo_comctl_datetime>(w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(to, QTime(0, 0)));
    for (const auto &[name, text] : {std::pair{"em_1", fromTime}, std::pair{"em_2", toTime}}) {
        auto *field = child<nvo_color_editmask>(w, QString::fromLatin1(name));
        field->setText(text);
    }
    driver::click(w, QStringLiteral("cb_2"));
}

// Forwards every box to the recorder and, when the unlock reports, reads the baskets from
// another connection at that moment.
class ReadingWhileShown final : public msg::Handler {
public:
    ReadingWhileShown(Fixture &f) : m_f(f) { msg::setHandler(this); }
    ~ReadingWhileShown() override { msg::setHandler(&m_f.messages); }
    int show(const msg::Box &box) override
    {
        if (box.text.startsWith(QStringLiteral("成功解锁")))
            seen = m_f.scalar(QStringLiteral("SELECT COUNT(*) FROM 入住临时表"));
        return m_f.messages.show(box);
    }
    QVariant seen;

private:
    Fixture &m_f;
};

} // namespace

class TestWYs : public QObject {
    Q_OBJECT

private slots:
    // Opening lists today 00:00 to tomorrow 00:00 of the PC's date at once, both ends included:
    // the open stays first, then the ended ones with "*" and their unset columns empty; the
    // settled accounts bring every history row. A range that ends before it starts lists nothing.
    void listsTheRange()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QCOMPARE(f_getdata(child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))), kPcNow.date().toString(Qt::ISODate));
        QCOMPARE(f_getdata(child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))), kPcNow.date().addDays(1).toString(Qt::ISODate));
        for (const char *time : {"em_1", "em_2"})  // the span's midnights, as they are read
            QCOMPARE(child<nvo_color_editmask>(*w, QLatin1String(time))->text(), QStringLiteral("00:00"));

        const QString one = f.number(QStringLiteral("赵一"));
        const QString two = f.number(QStringLiteral("钱二"));
        const QString three = f.number(QStringLiteral("孙三"));
        const QString six = f.number(QStringLiteral("吴六"));
        const QString seven = f.number(QStringLiteral("郑七"));
        const QStringList checkInColumns = {QStringLiteral("房间名称"), QStringLiteral("客人编号"), QStringLiteral("入住时间"),
                                            QStringLiteral("预定价格"), QStringLiteral("预付款"), QStringLiteral("入住说明"),
                                            QStringLiteral("ys_flag"), QStringLiteral("序号")};
        const QStringList in = lines(list(*w, "dw_1"), checkInColumns);
        QCOMPARE(in.size(), 4);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(in[row].section(QLatin1Char('|'), 6, 6), QStringLiteral("0"));  // open stays, not audited
        QVERIFY2(in[0].startsWith(QStringLiteral("101|") + one + QStringLiteral("|06-01 00:00|360.5|500|朋友|0|")), qPrintable(in[0]));
        QVERIFY2(in[1].startsWith(QStringLiteral("101|") + two + QStringLiteral("|06-01 10:00|")), qPrintable(in[1]));
        QVERIFY2(in[2].startsWith(QStringLiteral("102|") + three + QStringLiteral("|06-02 00:00|")), qPrintable(in[2]));
        QCOMPARE(in[3], QStringLiteral("104*|") + six + QStringLiteral("|06-01 08:00|200|50|||"));

        QCOMPARE(headings(list(*w, "dw_1")),
                 QStringList({QStringLiteral("客人编号"), QStringLiteral("姓名"), QStringLiteral("房间名称"),
                              QStringLiteral("入住服务员"), QStringLiteral("入住时间"), QStringLiteral("预住天数"),
                              QStringLiteral("折扣"), QStringLiteral("预定价格"), QStringLiteral("记价方式"),
                              QStringLiteral("预付款"), QStringLiteral("过审"), QStringLiteral("入住说明")}));
        QCOMPARE(headings(list(*w, "dw_2")),
                 QStringList({QStringLiteral("客人编号"), QStringLiteral("姓名"), QStringLiteral("房间名称"),
                              QStringLiteral("退房服务员"), QStringLiteral("入住时间"), QStringLiteral("退房时间"),
                              QStringLiteral("实住天数"), QStringLiteral("折扣"), QStringLiteral("客房费"),
                              QStringLiteral("记价方式"), QStringLiteral(" 实付款"), QStringLiteral("预付款"),
                              QStringLiteral("说明")}));

        const QStringList outColumns = {QStringLiteral("客人编号"), QStringLiteral("房间名称"), QStringLiteral("应付价格"),
                                        QStringLiteral("客人信息表_付费方式"), QStringLiteral("客人信息表_实付款")};
        QStringList out = lines(list(*w, "dw_2"), outColumns);
        out.sort();
        QStringList expected = {six + QStringLiteral("|104|123.45|1|1000"), six + QStringLiteral("|106|240|1|1000"),
                                seven + QStringLiteral("|106|100|2|1000")};
        expected.sort();
        QCOMPARE(out, expected);

        // The end's minute moves the last moment out; a start after the end lists nothing.
        setRange(*w, kPcNow.date(), QString(), kPcNow.date(), QStringLiteral("23:59"));
        QCOMPARE(list(*w, "dw_1")->rowCount(), 3);
        setRange(*w, kPcNow.date().addDays(1), QString(), kPcNow.date(), QStringLiteral("00:00"));
        QCOMPARE(list(*w, "dw_1")->rowCount(), 0);
        QCOMPARE(list(*w, "dw_2")->rowCount(), 0);

        // A correction window reloads the lists through the window's reload button.
        setRange(*w, kPcNow.date(), QString(), kPcNow.date().addDays(1), QStringLiteral("00:00"));
        f.exec(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?"), {two});
        QVERIFY(windows::raiseClicked(QString::fromLatin1(names::w_ys), QStringLiteral("cb_2"), windows::Raise::Queued));
        driver::settle();
        QCOMPARE(list(*w, "dw_1")->rowCount(), 3);
        QVERIFY(f.messages.boxes().isEmpty());
    }

    // The mark belongs to the room: ticking one account's line marks every open stay of the room,
    // clearing it stores "0"; an ended stay's line writes nothing; without the right (the window
    // outlives a log-out) nothing is written and the operator is told.
    void marksTheRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        dw::DataWindow *dw_1 = list(*w, "dw_1");
        const int first = rowOfGuest(dw_1, f.number(QStringLiteral("赵一")), QStringLiteral("101"));
        QVERIFY(first > 0);

        toggleMark(dw_1, first);
        QCOMPARE(f.marks(), QStringList({QStringLiteral("赵一=1"), QStringLiteral("钱二=1"), QStringLiteral("孙三=0"),
                                         QStringLiteral("李四=0"), QStringLiteral("周五=0")}));
        toggleMark(dw_1, first);
        QCOMPARE(f.marks().first(2), QStringList({QStringLiteral("赵一=0"), QStringLiteral("钱二=0")}));
        QVERIFY(f.messages.boxes().isEmpty());

        const faults::Snapshot before = faults::Snapshot::take(f.t());
        const int ended = rowOfGuest(dw_1, f.number(QStringLiteral("吴六")), QStringLiteral("104*"));
        QVERIFY(ended > 0);
        toggleMark(dw_1, ended);
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        QVERIFY(f.messages.boxes().isEmpty());

        session::logOut();
        toggleMark(dw_1, first);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("你没有夜审的权限，不能修改数据！")});
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
    }

    // A failed mark rolls back and shows the database's text under "错误".
    void aFailedMarkIsShown()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        dw::DataWindow *dw_1 = list(*w, "dw_1");
        const int row = rowOfGuest(dw_1, f.number(QStringLiteral("孙三")), QStringLiteral("102"));
        const auto swept = faults::sweep(f.t(), [&] { f.messages.clear(); toggleMark(dw_1, row); }, [&](const QString &) {
            return f.messages.count() == 1 && f.messages.last().title == QStringLiteral("错误")
                   && f.messages.last().text.contains(Transaction::kInjectedFault);
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
    }

    // The review reads the open stays' rooms in one join: a room to be cleaned is reported once per
    // stay, occupied and partly occupied rooms pass, a stay whose room has no state is not reported.
    void reviewsRoomStates()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        f.h.guest(QStringLiteral("冯九")).stay(QStringLiteral("冯九"), QStringLiteral("102"));
        // A stay in a room that has no row of its own has no state to judge.
        f.exec(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 入住时间) VALUES ('999', 'x', ?)"), {kServerNow});
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), QStringList({QStringLiteral("房间：102房态不正确，请审查!"),
                                                  QStringLiteral("房间：102房态不正确，请审查!"),
                                                  QStringLiteral("审查房态完成!")}));
        QCOMPARE(f.messages.last().title, QStringLiteral("提示："));
    }

    // Every state a stay's room can be in: only occupied and partly occupied pass the review.
    void reviewJudgesEachState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("reported");
        for (const room_state::State state : room_state::kAll)
            QTest::addRow("state %d", int(state)) << int(state)
                                                  << (state != room_state::Occupied && state != room_state::PartlyOccupied);
    }
    void reviewJudgesEachState()
    {
        QFETCH(int, state);
        QFETCH(bool, reported);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        f.exec(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = '102'"), {state});
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_1"));
        QStringList expected;
        if (reported)
            expected << QStringLiteral("房间：102房态不正确，请审查!");
        expected << QStringLiteral("审查房态完成!");
        QCOMPARE(f.messages.texts(), expected);
    }

    // The unlock asks first; Yes empties every basket in one committed delete, and the count is
    // shown only once the rows are gone for every other PC. No deletes nothing; without the right
    // nothing is deleted; a failure rolls back and shows the database's text.
    void unlocksRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        for (const char *row : {"('101','a')", "('102','a')", "('103','b')"})
            f.exec(QStringLiteral("INSERT INTO 入住临时表 (房间名称, krbh) VALUES ") + QLatin1String(row));
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        const auto baskets = [&f] { return f.scalar(QStringLiteral("SELECT COUNT(*) FROM 入住临时表")).toInt(); };

        f.messages.answer(2);
        driver::click(*w, QStringLiteral("cb_7"));
        QCOMPARE(baskets(), 3);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("询问:"));
        QCOMPARE(f.messages.last().text, QStringLiteral("确认要对所有被锁房间解锁吗?"));

        {
            ReadingWhileShown reading(f);
            f.messages.clear();
            f.messages.answer(1);
            driver::click(*w, QStringLiteral("cb_7"));
            QCOMPARE(f.messages.last().text, QStringLiteral("成功解锁3个房间"));
            QCOMPARE(reading.seen.toInt(), 0);
        }

        for (const char *row : {"('104','c')", "('105','c')"})
            f.exec(QStringLiteral("INSERT INTO 入住临时表 (房间名称, krbh) VALUES ") + QLatin1String(row));
        const auto swept = faults::sweep(f.t(), [&] { f.messages.clear(); f.messages.answer(1); driver::click(*w, QStringLiteral("cb_7")); },
                                         [&](const QString &) {
                                             return f.messages.count() == 2 && f.messages.last().title == QStringLiteral("错误")
                                                    && f.messages.last().text.contains(Transaction::kInjectedFault);
                                         });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(baskets(), 0);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示:"));
        QCOMPARE(f.messages.last().text, QStringLiteral("成功解锁2个房间"));

        f.exec(QStringLiteral("INSERT INTO 入住临时表 (房间名称, krbh) VALUES ('106', 'd')"));
        session::logOut();
        f.messages.clear();
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_7"));
        QCOMPARE(baskets(), 1);
        QCOMPARE(f.messages.last().text, QStringLiteral("你没有夜审的权限，不能修改数据！"));
    }

    // A right-click on an open stay's line hands its stored values to the prepayment correction;
    // an ended stay (its "*" line, or one ended since the reload) is refused and nothing opens; a
    // press below the last line does nothing.
    void handsAnOpenStayToItsCorrection()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        dw::DataWindow *dw_1 = list(*w, "dw_1");
        const QString one = f.number(QStringLiteral("赵一"));
        std::optional<audit_picks::InHouseStay> handed;
        f.responses.on(QString::fromLatin1(names::w_ys2), [&](ResponseWindow &) {
            handed = message().powerObjectParm.value<audit_picks::InHouseStay>();
        });
        const int row = rowOfGuest(dw_1, one, QStringLiteral("101"));
        press(dw_1, row, Qt::RightButton);
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_ys2)});
        QVERIFY(handed);
        QCOMPARE(handed->guest, one);
        QCOMPARE(handed->room, QStringLiteral("101"));
        QCOMPARE(handed->prepayment, yuan("500"));
        QCOMPARE(handed->agreedPrice, yuan("360.50"));
        QCOMPARE(dw_1->getRow(), row);
        QVERIFY(dw_1->isSelected(row));
        QVERIFY(f.messages.boxes().isEmpty());

        const QString refusal = QStringLiteral("该房间已退房，不能修改预付款和预定价格!");
        press(dw_1, rowOfGuest(dw_1, f.number(QStringLiteral("吴六")), QStringLiteral("104*")), Qt::RightButton);
        QCOMPARE(f.messages.texts(), QStringList{refusal});
        QCOMPARE(f.messages.last().title, QStringLiteral("提示："));
        const QString two = f.number(QStringLiteral("钱二"));
        f.exec(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?"), {two});
        press(dw_1, rowOfGuest(dw_1, two, QStringLiteral("101")), Qt::RightButton);
        QCOMPARE(f.messages.texts(), QStringList({refusal, refusal}));

        const int current = dw_1->getRow();
        press(dw_1, 0, Qt::RightButton);
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(dw_1->getRow(), current);
        QCOMPARE(f.responses.opened().size(), 1);
    }

    // A right-click on a settled line hands its history row to the room-charge correction, unless
    // the account was settled by sign bill, card, stored value or a combined payment, or the stay
    // was written off with a run-away's account.
    void handsASettledStayToItsCorrection_data()
    {
        QTest::addColumn<QVariant>("paidBy");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("cash") << QVariant(1) << QString() << QString();
        QTest::newRow("none") << QVariant() << QString() << QString();
        QTest::newRow("sign bill") << QVariant(2) << QString() << QStringLiteral("已签单客人的客房费不能修改!");
        for (int kind : {5, 6, 7})
            QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(kind))) << QVariant(kind) << QString()
                                                                          << QStringLiteral("非现金结帐客人的客房费不能修改!");
        QTest::newRow("run-away written off") << QVariant(1) << QStringLiteral("逃账") << QStringLiteral("逃账客人的客房费不能修改!");
    }
    void handsASettledStayToItsCorrection()
    {
        QFETCH(QVariant, paidBy);
        QFETCH(QString, note);
        QFETCH(QString, refusal);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const QString six = f.number(QStringLiteral("吴六"));
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = ? WHERE 客人编号 = ?"),
               {paidBy.isValid() ? paidBy : QVariant(QMetaType::fromType<int>()), six});
        if (!note.isEmpty())
            f.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 说明 = ? WHERE 客人编号 = ? AND 房间名称 = '104'"), {note, six});
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        std::optional<audit_picks::SettledStay> handed;
        f.responses.on(QString::fromLatin1(names::w_ys5), [&](ResponseWindow &) {
            handed = message().powerObjectParm.value<audit_picks::SettledStay>();
        });
        dw::DataWindow *dw_2 = list(*w, "dw_2");
        press(dw_2, rowOfGuest(dw_2, six, QStringLiteral("104")), Qt::RightButton);
        if (!refusal.isEmpty()) {
            QCOMPARE(f.messages.texts(), QStringList{refusal});
            QCOMPARE(f.messages.last().title, QStringLiteral("提示："));
            QVERIFY(f.responses.opened().isEmpty());
            return;
        }
        QVERIFY(f.messages.boxes().isEmpty());
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_ys5)});
        QVERIFY(handed);
        QCOMPARE(handed->guest, six);
        QCOMPARE(handed->room, QStringLiteral("104"));
        QCOMPARE(handed->roomCharge, yuan("123.45"));
        QCOMPARE(handed->historyId,
                 f.scalar(QStringLiteral("SELECT 历史编号 FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 房间名称 = '104'"), {six})
                     .toLongLong());
        QCOMPARE(handed->paidBy.has_value(), paidBy.isValid());
        if (paidBy.isValid())
            QCOMPARE(*handed->paidBy, paidBy.toInt());
    }

    // "执行SQL" opens the console; "过房费" shows only under a nightly posting rule and opens the
    // posting; each "打  印" previews its own list as it stands, the "*" lines included.
    void opensTheOtherWindows_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("fees");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("at check-out") << 1 << false;
        QTest::newRow("by hand") << 2 << true;
        QTest::newRow("at the audit") << 3 << true;
    }
    void opensTheOtherWindows()
    {
        QFETCH(int, rule);
        QFETCH(bool, fees);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        tavrinel().g_gff = rule;
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        driver::click(*w, QStringLiteral("cb_5"));
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_zysql)});
        QCOMPARE(child<QPushButton>(*w, QStringLiteral("cb_6"))->isVisibleTo(w), fees);
        if (fees) {
            driver::click(*w, QStringLiteral("cb_6"));
            QVERIFY(windows::find(QString::fromLatin1(names::w_gffcl)));
        }

        for (const auto &[button, name] : {std::pair{"cb_3", "dw_1"}, std::pair{"cb_4", "dw_2"}}) {
            driver::click(*w, QString::fromLatin1(button));
            QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
            QVERIFY(preview);
            const dw::DataStore &copy = child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
            QCOMPARE(copy.definition().name(), list(*w, name)->store().definition().name());
            QCOMPARE(copy.rowCount(), list(*w, name)->rowCount());
            delete preview.data();
            driver::settle();
        }
    }

    // The window lies inside the frame's work area, its controls inside it, the notes whole on two
    // lines; the lists' captions are the frames' titles without skins and labels with them.
    void layoutAndCaptions_data()
    {
        QTest::addColumn<bool>("skins");
        QTest::newRow("skins off") << false;
        QTest::newRow("skins on") << true;
    }
    void layoutAndCaptions()
    {
        QFETCH(bool, skins);
        Fixture f(skins ? QByteArray("[skin]\nenable=1\n") : QByteArray());
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        if (QWidget *sheet = w->parentWidget(); sheet && sheet->parentWidget())
            QVERIFY(sheet->parentWidget()->rect().contains(sheet->geometry()));
        const QRect inside = w->rect();
        for (QWidget *control : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisibleTo(w) && !control->objectName().isEmpty())
                QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
        }
        auto *st_2 = child<QLabel>(*w, QStringLiteral("st_2"));
        auto *st_8 = child<QLabel>(*w, QStringLiteral("st_8"));
        auto *st_3 = child<QLabel>(*w, QStringLiteral("st_3"));
        // st_8 follows st_2 on its line, or (the window too narrow for both) starts the next one.
        QVERIFY((st_2->y() == st_8->y() && st_2->geometry().right() < st_8->x())
                || (st_8->y() > st_2->geometry().bottom() && st_8->x() == st_2->x()));
        QVERIFY(st_3->geometry().bottom() < st_2->y());
        QVERIFY(child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->geometry().bottom()
                < child<dw::DataWindow>(*w, QStringLiteral("dw_2"))->y());

        const QString in = QStringLiteral("当日入住客人明细表");
        const QString out = QStringLiteral("当日结帐客人明细表");
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("gb_1"))->title(), skins ? QString() : in);
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("gb_2"))->title(), skins ? QString() : out);
        QCOMPARE(child<QLabel>(*w, QStringLiteral("st_1"))->isVisibleTo(w), skins);
        QCOMPARE(child<QLabel>(*w, QStringLiteral("st_7"))->isVisibleTo(w), skins);
    }
};

QTEST_MAIN(TestWYs)
#include "tst_w_ys.moc"
