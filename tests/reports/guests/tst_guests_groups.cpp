#include "guests_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "platform/dw_store.h"
#include "refused_updates.h"
#include "reports/guests/group_members_data.h"
#include "reports/guests/names.h"
#include "reports/guests/w_search_ttcx.h"
#include "reports/guests/w_ttcy.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// "团体信息资料" and "团体客人成员资料": the groups registered in a span, and the members of one
// group opened from the list and edited in one save.
namespace {

const QDate kDay{2026, 3, 10};
const QString kSpring = QStringLiteral("26-03-10001");  // two members, registered D 08:00
const QString kAutumn = QStringLiteral("26-03-10002");  // registered D 23:59:30
const QString kEmpty = QStringLiteral("26-03-10003");   // no members, registered D 12:00
const QString kSingle = QStringLiteral("26-03-10004");  // a single guest, D 10:00
const QString kEarlier = QStringLiteral("26-03-09001"); // a group of the day before, 20:00

QDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

void groups(fixtures::Hotel &h)
{
    const QString group = QStringLiteral("团体");
    h.guest(QStringLiteral("春游团"), {.number = kSpring, .registered = at(kDay, 8, 0), .kind = group})
        .guest(QStringLiteral("秋游团"), {.number = kAutumn, .registered = at(kDay, 23, 59, 30), .kind = group})
        .guest(QStringLiteral("空团"), {.number = kEmpty, .registered = at(kDay, 12, 0), .kind = group})
        .guest(QStringLiteral("张三"), {.number = kSingle, .registered = at(kDay, 10, 0)})
        .guest(QStringLiteral("昨日团"), {.number = kEarlier, .registered = at(kDay.addDays(-1), 20, 0), .kind = group});
}

// Types "hh:mm" into a time box as the operator does (its digits), or clears it.
bool setTime(nvo_color_editmask *box, const QString &time)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    if (!time.isEmpty() && !driver::type(box, QString(time).remove(QLatin1Char(':'))))
        return false;
    driver::leave(box);
    return true;
}

// A click or double-click on the cell as the operator gives it; row 0: below the rows.
void clickCell(dw::DataWindow *list, int row, const QString &column, bool twice)
{
    QTableView *view = list->grid();
    const int columnIndex = list->store().columnNumber(column) - 1;
    QPoint point;
    if (row > 0) {
        point = view->visualRect(view->model()->index(row - 1, columnIndex)).center();
    } else {
        const int rows = view->model()->rowCount();
        const QRect last = rows > 0 ? view->visualRect(view->model()->index(rows - 1, columnIndex)) : QRect(0, 0, 20, 0);
        point = QPoint(last.center().x(), last.bottom() + 12);
    }
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
    else
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    driver::settle();
}

} // namespace

class TestGuestGroups : public QObject {
    Q_OBJECT

    // The group query from 查询处理 (right 2, and 预定接待 17 unless said) at D 10:00 on the PC;
    // the first group has 王一 (驾驶证, a type off the list) and 王二.
    struct Desk : GuestsDesk {
        QPointer<w_search_ttcx> window;

        explicit Desk(const QList<int> &rights = {2, 17}) : GuestsDesk(at(kDay, 10, 0), rights, groups)
        {
            ready = ready && addMember(QStringLiteral("王一"), QStringLiteral("男"), QStringLiteral("驾驶证"), QStringLiteral("1"))
                    && addMember(QStringLiteral("王二"), QStringLiteral("女"), QStringLiteral("身份证"), QStringLiteral("2"));
            if (ready)
                window = frame_drive::fromMenu<w_search_ttcx>(QStringLiteral("m_团体信息资料"), names::w_search_ttcx);
            driver::settle();
        }
        bool addMember(const QString &name, const QString &sex, const QString &type, const QString &number)
        {
            return write(QStringLiteral("INSERT INTO u_krxxtt (krbh, xm, xb, zjlx, zjhm, fjh) VALUES (?, ?, ?, ?, ?, ?)"),
                         {kSpring, name, sex, type, number, QStringLiteral("101")});
        }
        // Sets the span's times and dates (days from D) and runs the query.
        bool query(const QString &startTime, const QString &endTime, int startDays = 0, int endDays = 0)
        {
            window->uo_1->of_setdatetime(at(kDay.addDays(startDays), 0, 0));
            window->uo_2->of_setdatetime(at(kDay.addDays(endDays), 0, 0));
            return setTime(window->em_1, startTime) && setTime(window->em_2, endTime)
                && driver::click(*window, QStringLiteral("cb_2"));
        }
        QStringList listed() const
        {
            QStringList out;
            for (int row = 1; row <= window->store().rowCount(); ++row)
                out << window->store().itemString(row, QStringLiteral("客人编号"));
            out.sort();
            return out;
        }
        // The members of the first group as "xm xb zjlx zjhm krbh", by name.
        QStringList members()
        {
            Transaction &t = database.sqlca();
            QStringList out;
            for (const Row &r : t.select(QStringLiteral("SELECT xm, xb, zjlx, zjhm, krbh FROM u_krxxtt WHERE krbh = ? ORDER BY xm"),
                                         {kSpring}))
                out << QStringList{r.text(QStringLiteral("xm")), r.text(QStringLiteral("xb")), r.text(QStringLiteral("zjlx")),
                                   r.text(QStringLiteral("zjhm")), r.text(QStringLiteral("krbh"))}
                           .join(QLatin1Char(' '));
            t.rollback();
            return out;
        }
        // Double-clicks the group's row; `act` runs on the members editor if it opens.
        void openMembers(const QString &group, const std::function<void(w_ttcy &)> &act)
        {
            responses.on(QString::fromLatin1(names::w_ttcy), [&act](ResponseWindow &w) { act(static_cast<w_ttcy &>(w)); });
            clickCell(window->result(), frame_drive::rowOf(window->result(), QStringLiteral("客人编号"), group),
                      QStringLiteral("姓名"), true);
        }
    };

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The groups registered in the span, both bounds included to the minute of the time boxes;
    // single guests never; an end before the start lists nothing. Each query sets the title and
    // the span line.
    void span()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.window);
        w_search_ttcx &w = *desk.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("团体信息资料"));
        QVERIFY2(w.isWindow(), "a window of its own beside the frame");
        QVERIFY(w.width() <= 800 && w.height() <= 800);
        QCOMPARE(w.store().rowCount(), 0);
        QCOMPARE(w.em_1->text(), QStringLiteral("00:00"));
        QCOMPARE(w.em_2->text(), QStringLiteral("23:59"));

        struct Case {
            QString start, end;
            int startDays, endDays;
            QStringList groups;
        };
        const QList<Case> cases{
            {QString(), QStringLiteral("23:59"), 0, 0, {kSpring, kEmpty}},
            {QStringLiteral("08:00"), QStringLiteral("12:00"), 0, 0, {kSpring, kEmpty}},
            {QStringLiteral("08:01"), QStringLiteral("23:59"), 0, 0, {kEmpty}},
            {QString(), QStringLiteral("11:59"), 0, 0, {kSpring}},
            {QStringLiteral("20:00"), QStringLiteral("08:00"), -1, 0, {kEarlier, kSpring}},
            {QStringLiteral("13:00"), QStringLiteral("12:00"), 0, 0, {}},
            {QString(), QStringLiteral("23:59"), 0, 1, {kSpring, kAutumn, kEmpty}},
        };
        for (const Case &c : cases) {
            QVERIFY(desk.query(c.start, c.end, c.startDays, c.endDays));
            QCOMPARE(desk.listed(), c.groups);
        }
        QCOMPARE(w.store().text(QStringLiteral("t_1")), QStringLiteral("测试酒店团体信息资料报表"));
        QCOMPARE(w.store().text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-11 23:59"));
        QCOMPARE(desk.messages.count(), 0);
    }

    // Print previews and export writes the rows listed, under the title and the span.
    void printAndExport()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.window);
        QVERIFY(desk.query(QStringLiteral("08:00"), QStringLiteral("23:59")));
        QVERIFY(driver::click(*desk.window, QStringLiteral("uo_4")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(driver::child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store().rowCount(), 2);
        preview->close();
        driver::settle();

        const QString path = desk.settings.programFolder() + QStringLiteral("/groups.xls");
        desk.files.answer(path);
        QVERIFY(driver::click(*desk.window, QStringLiteral("uo_6")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = text::fromGbk(file.readAll());
        QVERIFY(written.contains(kSpring) && written.contains(kEmpty));
        QVERIFY(!written.contains(kAutumn) && !written.contains(kSingle) && !written.contains(kEarlier));
        QCOMPARE(desk.messages.count(), 0);
    }

    // A double-click opens the editor with the group's number only for a group with members; an
    // empty group and the room below the rows open nothing.
    void doubleClick()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.window);
        QVERIFY(desk.query(QString(), QStringLiteral("23:59")));
        QStringList seen;
        desk.openMembers(kSpring, [&](w_ttcy &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("团体客人成员资料"));
            for (int row = 1; row <= w.dw_1->rowCount(); ++row)
                seen << w.dw_1->store().itemString(row, QStringLiteral("xm"));
            QVERIFY(driver::click(w.cb_1));
        });
        seen.sort();
        QCOMPARE(seen, (QStringList{QStringLiteral("王一"), QStringLiteral("王二")}));
        desk.openMembers(kEmpty, [](w_ttcy &) { QFAIL("an empty group opens nothing"); });
        clickCell(desk.window->result(), 0, QStringLiteral("姓名"), true);
        QCOMPARE(desk.responses.opened(), QStringList{QString::fromLatin1(names::w_ttcy)});
        QCOMPARE(desk.messages.count(), 0);
    }

    // An addition, a correction and a removal go in one save: a save that fails keeps them all and
    // stores none, the next stores each once. A type off the list stays as stored. No keeps the
    // row; closing drops what is not saved.
    void editMembers()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.window);
        QVERIFY(desk.query(QString(), QStringLiteral("23:59")));
        const QStringList before{QStringLiteral("王一 男 驾驶证 1 ") + kSpring, QStringLiteral("王二 女 身份证 2 ") + kSpring};
        QCOMPARE(desk.members(), before);
        const QStringList after{QStringLiteral("王一 男 驾驶证 111 ") + kSpring, QStringLiteral("王三 男   ") + kSpring};
        desk.openMembers(kSpring, [&](w_ttcy &w) {
            dw::DataWindow *list = w.dw_1;
            QVERIFY(driver::click(w.cb_5));
            QCOMPARE(list->rowCount(), 3);
            QVERIFY(frame_drive::typeInCell(list, 3, QStringLiteral("xm"), QStringLiteral("王三")));
            QVERIFY(frame_drive::chooseInCell(list, 3, QStringLiteral("xb"), QStringLiteral("男")));
            QVERIFY(frame_drive::typeInCell(list, frame_drive::rowOf(list, QStringLiteral("xm"), QStringLiteral("王一")),
                                            QStringLiteral("zjhm"), QStringLiteral("111")));
            clickCell(list, frame_drive::rowOf(list, QStringLiteral("xm"), QStringLiteral("王二")), QStringLiteral("xm"), false);
            desk.messages.answer(2);  // No
            QVERIFY(driver::click(w.cb_6));
            QCOMPARE(list->rowCount(), 3);
            desk.messages.answer(1);  // Yes
            QVERIFY(driver::click(w.cb_6));
            QCOMPARE(list->rowCount(), 2);

            QVERIFY(fixtures::refuseStatements(desk.database.sqlca(), QStringLiteral("u_krxxtt"), QStringLiteral("INSERT")));
            desk.messages.clear();
            QVERIFY(driver::click(w.cb_7));
            QCOMPARE(desk.messages.count(), 1);
            QVERIFY(desk.messages.last().text.startsWith(QStringLiteral("保存数据不成功!")));
            QCOMPARE(desk.members(), before);
            QCOMPARE(list->rowCount(), 2);

            QVERIFY(fixtures::allowStatements(desk.database.sqlca(), QStringLiteral("u_krxxtt")));
            desk.messages.clear();
            QVERIFY(driver::click(w.cb_7));
            QVERIFY(driver::click(w.cb_7));
            QCOMPARE(desk.messages.count(), 0);
            QCOMPARE(desk.members(), after);

            // Unsaved, dropped at the close without a question.
            QVERIFY(driver::click(w.cb_5));
            QVERIFY(frame_drive::typeInCell(list, 3, QStringLiteral("xm"), QStringLiteral("王四")));
            QVERIFY(driver::click(w.cb_1));
        });
        QCOMPARE(desk.members(), after);
        QCOMPARE(desk.messages.count(), 0);
    }

    // Without 预定接待 (17) the editor opens, but its save is refused and stores nothing.
    void noRight()
    {
        Desk desk({2});
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.window);
        QVERIFY(desk.query(QString(), QStringLiteral("23:59")));
        const QStringList before = desk.members();
        desk.openMembers(kSpring, [&](w_ttcy &w) {
            QVERIFY(driver::click(w.cb_5));
            QVERIFY(frame_drive::typeInCell(w.dw_1, 3, QStringLiteral("xm"), QStringLiteral("王三")));
            QVERIFY(driver::click(w.cb_7));
            QCOMPARE(w.dw_1->rowCount(), 3);
        });
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("保存数据不成功!\n") + group_members::kNoRight});
        QCOMPARE(desk.members(), before);
    }
};

QTEST_MAIN(TestGuestGroups)
#include "tst_guests_groups.moc"
