/*
 * Plays one long day in a single slot on one Desk with one database and one settable clock.
 * Windows do the work through clicks, while the expected outcome is read back from the list
 * window, from direct SQL and from the backup folder. Every stage starts from what the stage
 * before it left behind, so the stages can't be reordered or run alone. postgres() picks the
 * message texts, the backup file and the number of backups to expect, because a server database is
 * dumped to a named file and otherwise the backup lands in the backup folder.
 */
#include "invariants.h"
#include "maintenance_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "settings/database/w_datawh.h"
#include "stock/lists/names.h"
#include "stock/lists/w_stock_list.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_dwsort.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

// The administrator's maintenance day, from 系统维护 and 库存管理: a receipt listed, the database
// backed up, a wrong receipt written and taken away again by the restore, November's settled
// history cleaned up, and at last the hotel initialised after its automatic backup.
using namespace maintenance;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-12-21 09:00:00"));
// Falls inside the range of 1 to 30 November that is cleaned up later, while kNow lies after it.
const QDateTime kNovember = at(QStringLiteral("2026-11-10 11:00:00"));
const QString kInHouse = QStringLiteral("赵一");
const QString kLeft = QStringLiteral("钱二");

// The commit runs only if the insert succeeded. It ends the transaction, so that a reader on
// another connection, such as a dump, can see the receipt.
bool writeReceipt(Transaction &t, const QString &number)
{
    return t.execute(QStringLiteral("INSERT INTO u_rkb (rkdh, spmc, czr, sl, jhrq, dj, flag) VALUES (?, ?, ?, ?, ?, ?, 'rk')"),
                     {number, QStringLiteral("毛巾"), QStringLiteral("张三"), 10, kNow.addSecs(-3600),
                      QVariant::fromValue(Money::fromYuan(5))})
        && t.commit();
}

// Reads what the list's store holds at this moment and fetches nothing itself, so the window has
// to be refreshed first when the table has changed. Sorting makes the comparison independent of
// the order in which the window lists its rows.
QStringList receipts(w_stock_list &list)
{
    QStringList numbers;
    // Rows of the store are numbered from 1, so the loop includes rowCount().
    for (int row = 1; row <= list.dw_1->store().rowCount(); ++row)
        numbers << list.dw_1->store().itemString(row, QStringLiteral("rkdh"));
    numbers.sort();
    return numbers;
}

QStringList guests()
{
    QStringList names;
    for (const Row &row : db::sqlca().select(QStringLiteral("SELECT 姓名 FROM 客人信息表 ORDER BY 姓名")))
        names << row.value(0).toString().trimmed();
    // Nothing was written; the rollback just ends the transaction the select may have begun, so
    // that the steps that follow don't meet it still open.
    db::sqlca().rollback();
    return names;
}

// The QPointer turns null when the window is destroyed, which the test uses to see that the
// maintenance has closed it.
QPointer<w_stock_list> openReceipts()
{
    return frame_drive::fromMenu<w_stock_list>(QStringLiteral("m_入库"), names::w_rk);
}

} // namespace

class DatabaseRoadTest : public QObject {
    Q_OBJECT
private slots:
    void backUpRestoreCleanUpAndInitialise()
    {
        // Both tools are needed, one for the backup and one for the restore. The check comes
        // before the Desk is built, and QSKIP leaves the slot at once.
        if (postgres()
            && (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty()
                || QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty()))
            QSKIP("pg_dump or pg_restore is not installed on this machine");
        Desk desk(kNow, {4, 5, 14});
        REQUIRE_DATABASE(desk.database);
        fixtures::Hotel hotel(desk.database.sqlca());
        // Two guests as counterparts: 赵一 occupies 101 and has an open laundry charge, 钱二 left 102
        // in November with everything settled. The clean-up must tell them apart, taking one guest
        // and one of the two charges.
        hotel.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .guest(kInHouse)
            .stay(kInHouse, QStringLiteral("101"), {.occupy = true})
            .sundry(QStringLiteral("洗衣"), Money::fromYuan(20), {.room = QStringLiteral("101"), .guest = kInHouse})
            .guest(kLeft, {.left = 1, .leftAt = kNovember})
            .pastStay(kLeft, QStringLiteral("102"), {.checkOut = kNovember, .settled = 1})
            .sundry(QStringLiteral("洗衣"), Money::fromYuan(30), {.room = QStringLiteral("102"), .when = kNovember});
        QVERIFY2(hotel.ok(), qPrintable(hotel.error()));
        QVERIFY(writeReceipt(desk.database.sqlca(), QStringLiteral("R1")));

        QPointer<w_stock_list> list = openReceipts();
        QVERIFY(list);
        QCOMPARE(receipts(*list), QStringList{QStringLiteral("R1")});

        // 开始备份: into the backup folder, or on the server through 网络版数据库备份及恢复. The
        // maintenance closes the open work windows.
        QPointer<w_database> maintain = desk.open();
        QVERIFY(maintain);
        // list was not null a moment ago, so null here means the window was really destroyed and
        // not merely hidden.
        QVERIFY(!list);
        const QString dump = desk.settings.programFolder() + QStringLiteral("/morning.bak");
        // Arranged before the click, as the server's window is dealt with while the click is being
        // handled. The flag is false for a backup and true for the restore further down.
        if (postgres())
            desk.serverWindowDoes(dump, false);
        QVERIFY(driver::click(maintain->cb_2));
        QCOMPARE(desk.messages.last().text, postgres() ? QStringLiteral("备份完成!  ") : QStringLiteral("数据库备份完毕！"));
        const QString backup = postgres() ? dump : desk.backupFolder() + QLatin1Char('/') + desk.backups().value(0);
        QVERIFY(QFileInfo(backup).size() > 0);

        // A receipt written by mistake; the restore takes it away and keeps a safety backup.
        QVERIFY(writeReceipt(desk.database.sqlca(), QStringLiteral("R2")));
        // Opened after the maintenance window, so this list lives through the restore and can be
        // refreshed afterwards.
        list = openReceipts();
        QVERIFY(list);
        QCOMPARE(receipts(*list), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
        desk.server.advance(60);  // each backup is named by its minute and second
        if (postgres())
            desk.serverWindowDoes(backup, true);
        QVERIFY(desk.restoreFrom(*maintain, backup));
        QCOMPARE(desk.messages.last().text, postgres() ? QStringLiteral("数据库恢复完成!")
                                                       : QStringLiteral("数据库恢复完毕，请重新登录（推荐重新启动）"));
        // The store still holds R1 and R2 from before the restore. Without this click the
        // comparison below would read those old rows.
        QVERIFY(driver::click(list->cb_4));
        QCOMPARE(receipts(*list), QStringList{QStringLiteral("R1")});
        const int safetyBackups = desk.backups().size();
        // With PostgreSQL the morning dump went to the program folder, so the safety backup is
        // alone in the backup folder. Otherwise the morning backup lies there too, which makes 1 +
        // 1 = 2.
        QCOMPARE(safetyBackups, postgres() ? 1 : 2);

        // 营业数据清理 of November: the settled guest's history goes, the guest in the house stays.
        QPointer<w_datawh> clean = frame_drive::fromMenu<w_datawh>(QStringLiteral("m_营业数据清理"), names::w_datawh);
        QVERIFY(clean);
        clean->uo_1->of_setdatetime(at(QStringLiteral("2026-11-01 12:00:00")));
        clean->uo_2->of_setdatetime(at(QStringLiteral("2026-11-30 12:00:00")));
        for (QCheckBox *box : clean->cbx)
            QVERIFY(driver::click(box));
        // The answer has to be waiting before the click, because the question comes up while the
        // click is handled.
        desk.messages.answer(1);
        QVERIFY(driver::click(clean->cb_1));
        driver::settle();
        QCOMPARE(desk.messages.last().text, QStringLiteral("数据清理已经完成！\n是否确认完成执行?"));
        QCOMPARE(guests(), QStringList{kInHouse});
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT count(*) FROM 客房客人入住历史表")).toInt(), 0);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT count(*) FROM 杂费详单表")).toInt(), 1);

        // 开始初始化, Yes twice: the automatic backup first, then the hotel empty and the program ended.
        desk.server.advance(60);
        maintain = desk.open();
        QVERIFY(maintain);
        // The same cb_2 made the backup in the morning. What it does depends on the page, so page
        // 0 must be chosen before the click.
        desk.page(*maintain, 0);
        desk.messages.answer(1).answer(1);
        QVERIFY(driver::click(maintain->cb_2));
        driver::settle();
        QCOMPARE(desk.messages.last().text, QStringLiteral("系统初始化完成，请重新启动系统！"));
        QVERIFY(program::hasEnded());
        QCOMPARE(desk.backups().size(), safetyBackups + 1);
        QCOMPARE(guests(), QStringList());
        // Room 101 was occupied until now. The count would also be 0 with no rooms left, so this
        // says that no room is in use, not that the rooms were kept.
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT count(*) FROM 客房信息表 WHERE 当前状态 <> 0")).toInt(), 0);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT count(*) FROM u_rkb")).toInt(), 0);
        const auto violations = invariants::check(desk.database.sqlca());
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));

        if (!postgres()) {
            // The automatic backup holds the hotel as it was just before.
            Transaction reader(QStringLiteral("automatic backup"));
            ConnectionSpec file;
            // Relies on backups() listing the newest file last; the first entry would be the
            // morning backup, which holds both guests.
            file.database = desk.backupFolder() + QLatin1Char('/') + desk.backups().last();
            QVERIFY(reader.connect(file));
            const auto row = reader.selectOne(QStringLiteral("SELECT count(*) AS n FROM 客人信息表"));
            QVERIFY(row);
            // Just 赵一: the clean-up had already taken 钱二, and the initialisation had not yet
            // emptied the table.
            QCOMPARE(row->integer(QStringLiteral("n")), 1);
        }
    }
};

// A class with Q_OBJECT defined in a .cpp needs its moc output included in that same file, or its
// meta-object is missing at link time.
QTEST_MAIN(DatabaseRoadTest)
#include "tst_database_road.moc"
