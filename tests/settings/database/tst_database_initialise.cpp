#include "fault_sweep.h"
#include "hotel_builder.h"
#include "platform/operation.h"
#include "platform/settings.h"
#include "settings/database/initialisation_data.h"
#include "test_database.h"
#include "test_environment.h"

#include <QSet>
#include <QTest>

// The system initialisation: the business tables emptied, the price types reset, the rooms of
// the deleted stays freed, the first terminal made anew; everything else kept; a failure
// anywhere leaves the database as it was.
namespace {

const QDateTime kNow(QDate(2026, 12, 21), QTime(10, 30));
const QDateTime kEarlier(QDate(2026, 11, 3), QTime(6, 0));
const QString kTerminal = QStringLiteral("总台二号机");

// The tables an initialisation leaves empty.
const QStringList kEmptied{
    "jd_gffb", "jd_gffzb", "jd_gzqb", "jd_gzyb", "jd_gzmxb", "jd_hysjzb", "jd_hysydb", "客房客人入住表备份", "杂费详单表",
    "u_dhfqd", "u_cyfqd", "u_krxxtt", "u_kfydb", "u_szb", "u_bzb", "u_krhx", "jd_krtz", "jd_yhjz", "jd_yjb",
    "冲帐费用表", "u_xfsyb", "期内发生明细表", "业务员提成表", "交缴接表", "入住临时表", "员工登录表", "客人信息表",
    "客房历史表", "客房客人入住表", "客房客人入住历史表", "u_djb", "u_bsb", "u_ckb", "u_rkb", "u_kcb", "签单结账表",
    "物品寄存表", "附加费用表", "u_zbyb"};
// The tables it writes rows into besides.
const QStringList kRewritten{"系统设置表", "客房信息表", "u_zdszb"};

// The tables the database changed between two snapshots.
QSet<QString> changedTables(const faults::Snapshot &before, const faults::Snapshot &after)
{
    QSet<QString> tables;
    for (const QString &line : before.difference(after).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("table ")))
            tables << line.mid(6).chopped(1);
    }
    return tables;
}

} // namespace

class DatabaseInitialiseTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TemporarySettings> settings;
    std::unique_ptr<FakeServerClock> server;
    std::unique_ptr<TestDatabase> database;

    Transaction &t() { return database->sqlca(); }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) { return database->scalar(sql, binds); }

    // A hotel in business: every kind of business row, rooms in every state, settings rows with
    // values of their own, a second terminal on shift.
    void buildHotelInBusiness()
    {
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"), {.state = room_state::PartlyOccupied})
            .room(QStringLiteral("103"), {.state = room_state::ToClean})
            .room(QStringLiteral("104"), {.state = room_state::OutOfOrder})
            .guest(QStringLiteral("赵一"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"), {.occupy = true})
            .guest(QStringLiteral("钱二"), {.left = 1, .leftAt = kEarlier})
            .pastStay(QStringLiteral("钱二"), QStringLiteral("103"), {.checkOut = kEarlier, .settled = 1})
            .deposit(QStringLiteral("赵一"), Money::fromYuan(500), {.room = QStringLiteral("101")})
            .sundry(QStringLiteral("洗衣"), Money::fromYuan(20), {.room = QStringLiteral("101"), .guest = QStringLiteral("赵一")})
            .phoneLine(QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(3))
            .diningLine(QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(88))
            .roomFee(QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(100))
            .cardPayment(QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(50))
            .creditUnit(QStringLiteral("大华公司"))
            .signBill(QStringLiteral("钱二"), QStringLiteral("103"), Money::fromYuan(300), {.unit = QStringLiteral("大华公司")})
            .ledgerLine(QStringLiteral("大华公司"), {.debit = Money::fromYuan(300)})
            .salesperson(QStringLiteral("01"), QStringLiteral("孙三"))
            .level(QStringLiteral("前台"), {1, 2, 3})
            .account(QStringLiteral("李四"))
            .terminal(kTerminal)
            .shift(kTerminal)
            .setting(2, {.amount = 12, .integer = 3, .time = kEarlier, .text30 = QStringLiteral("保留")})
            .setting(3, {.time = kEarlier, .text30 = QStringLiteral("门市价")})
            .setting(6, {.amount = 7, .time = kEarlier, .text30 = QStringLiteral("半日价")})
            .setting(8, {.text30 = QStringLiteral("八号价")});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // Rows of the stock and point-of-sale tables, which the builder does not make.
        for (const char *sql : {"INSERT INTO u_xfsyb (rq) VALUES (CURRENT_TIMESTAMP)",
                                "INSERT INTO 物品寄存表 (已取回) VALUES (0)",
                                "INSERT INTO u_rkb (flag) VALUES ('rk')",
                                "INSERT INTO u_ckb (flag) VALUES ('ck')"}) {
            QVERIFY2(t().execute(QString::fromUtf8(sql)), qPrintable(t().sqlerrtext));
        }
        QVERIFY(t().commit());
    }

    initialisation::Result initialiseAnswering(bool yes)
    {
        return initialisation::run(t(), [yes] { return yes; });
    }

private slots:
    void init()
    {
        settings = std::make_unique<TemporarySettings>();
        server = std::make_unique<FakeServerClock>(kNow);
        database = std::make_unique<TestDatabase>();
        REQUIRE_DATABASE(*database);
        setTerminalName(kTerminal);
    }
    void cleanup()
    {
        database.reset();
        server.reset();
        settings.reset();
    }

    // Every table the initialisation writes is in the schema.
    void everyTableExists()
    {
        const QStringList tables = initialisation::tables();
        QCOMPARE(QSet<QString>(tables.cbegin(), tables.cend()),
                 QSet<QString>(kEmptied.cbegin(), kEmptied.cend()) + QSet<QString>(kRewritten.cbegin(), kRewritten.cend()));
        for (const QString &table : tables)
            QVERIFY2(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).isValid(), qPrintable(table));
    }

    // The end state of a hotel in business, and of a database that holds no business yet.
    void endState_data()
    {
        QTest::addColumn<bool>("inBusiness");
        QTest::newRow("hotel in business") << true;
        QTest::newRow("empty database") << false;
    }
    void endState()
    {
        QFETCH(bool, inBusiness);
        if (inBusiness)
            buildHotelInBusiness();
        if (inBusiness) {
            for (const char *table : {"jd_gffb", "jd_gffzb", "jd_yjb", "客房客人入住表", "客房客人入住历史表", "客人信息表",
                                      "签单结账表", "u_zbyb", "u_rkb", "u_xfsyb"})
                QVERIFY2(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(table)).toInt() > 0, table);
        }
        const faults::Snapshot before = faults::Snapshot::take(t());
        const QVariant row1 = scalar(QStringLiteral("SELECT 字串值200 FROM 系统设置表 WHERE 编号 = 1"));
        const QVariant row6Time = scalar(QStringLiteral("SELECT 时间值 FROM 系统设置表 WHERE 编号 = 6"));
        const QVariant row3Time = scalar(QStringLiteral("SELECT 时间值 FROM 系统设置表 WHERE 编号 = 3"));
        const QVariant row2Text30 = scalar(QStringLiteral("SELECT 字串值30 FROM 系统设置表 WHERE 编号 = 2"));

        const initialisation::Result result = initialiseAnswering(true);
        QCOMPARE(result.errorText, QString());
        QCOMPARE(result.outcome, initialisation::Outcome::Done);
        QCOMPARE(terminalName(), QString());

        // Emptied: every business table.
        for (const QString &table : kEmptied)
            QVERIFY2(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt() == 0, qPrintable(table));
        // One terminal, not set up.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM u_zdszb")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT zdh || '/' || zc FROM u_zdszb")).toString(), QStringLiteral("总台一号机/否"));
        // The price types: (编号, 整型值, 字串值30, 字串值200, 时间值, 金币值).
        struct SettingsRow {
            int row;
            int integer;
            QVariant text30;
            QString text200;
            QVariant time;
        };
        const QList<SettingsRow> expected{
            {2, 5, row2Text30, QStringLiteral("系统管理员"), kNow},
            {3, 1, QStringLiteral("标准价"), QStringLiteral("标准入住"), row3Time},
            {4, 0, QStringLiteral("会员价"), QStringLiteral("会员入住"), kNow},
            {5, 0, QStringLiteral("团体价"), QStringLiteral("团体入住"), kNow},
            {6, 0, QStringLiteral("钟点价"), QStringLiteral("钟点入住"), row6Time},
            {7, 0, QStringLiteral("包月价"), QStringLiteral("包月入住"), kNow},
        };
        for (const SettingsRow &e : expected) {
            const auto row = t().selectOne(
                QStringLiteral("SELECT 整型值, 字串值30, 字串值200, 时间值, 金币值 FROM 系统设置表 WHERE 编号 = ?"), {e.row});
            QVERIFY2(row, qPrintable(QString::number(e.row)));
            QCOMPARE(row->value(QStringLiteral("整型值")).toInt(), e.integer);
            QCOMPARE(row->value(QStringLiteral("字串值30")).toString(), e.text30.toString());
            QCOMPARE(row->text(QStringLiteral("字串值200")), e.text200);
            QCOMPARE(row->value(QStringLiteral("时间值")).toDateTime(), e.time.toDateTime());
            QCOMPARE(row->value(QStringLiteral("金币值")).toDouble(), 0.0);
        }
        // Occupied and partly occupied rooms are vacant; the other states stay.
        QStringList rooms;
        for (const Row &row : t().select(QStringLiteral("SELECT 房间名称, 当前状态 FROM 客房信息表 ORDER BY 房间名称")))
            rooms << row.text(QStringLiteral("房间名称")) + QLatin1Char('=') + row.text(QStringLiteral("当前状态"));
        QCOMPARE(rooms, inBusiness ? QStringList({"101=0", "102=0", "103=2", "104=4"}) : QStringList());
        // Kept: every table the initialisation does not name, and the other settings rows.
        const QSet<QString> named = QSet<QString>(kEmptied.cbegin(), kEmptied.cend()) +
                                    QSet<QString>(kRewritten.cbegin(), kRewritten.cend());
        for (const QString &table : changedTables(before, faults::Snapshot::take(t())))
            QVERIFY2(named.contains(table), qPrintable(table));
        QCOMPARE(scalar(QStringLiteral("SELECT 字串值200 FROM 系统设置表 WHERE 编号 = 1")), row1);
        if (inBusiness) {
            QCOMPARE(scalar(QStringLiteral("SELECT 字串值30 FROM 系统设置表 WHERE 编号 = 8")).toString(), QStringLiteral("八号价"));
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM 操作员工表 WHERE 姓名 = ?"), {QStringLiteral("李四")}).toInt(), 1);
        }

        // A second initialisation finds the tables empty, and succeeds.
        QCOMPARE(initialiseAnswering(true).outcome, initialisation::Outcome::Done);
    }

    // No at the confirmation gives everything back and keeps this PC's terminal name.
    void cancelledChangesNothing()
    {
        buildHotelInBusiness();
        const faults::Snapshot before = faults::Snapshot::take(t());
        QCOMPARE(initialiseAnswering(false).outcome, initialisation::Outcome::Cancelled);
        QCOMPARE(before.difference(faults::Snapshot::take(t())), QString());
        QCOMPARE(terminalName(), kTerminal);
        QVERIFY(!t().inTransaction());
    }

    // A missing settings row fails the initialisation: everything rolled back, the row named.
    void missingSettingsRowFails()
    {
        buildHotelInBusiness();
        fixtures::Hotel(t()).withoutSetting(5);
        const faults::Snapshot before = faults::Snapshot::take(t());
        const initialisation::Result result = initialiseAnswering(true);
        QCOMPARE(result.outcome, initialisation::Outcome::Failed);
        QCOMPARE(result.errorText, QStringLiteral("初始化数据库出现如下错误：1\n系统设置表 编号5 没有这一行"));
        QCOMPARE(before.difference(faults::Snapshot::take(t())), QString());
        QCOMPARE(terminalName(), kTerminal);
    }

    // A fault at any statement or at the commit leaves the database as it was, is named in the
    // message (with what it made fail after it) and keeps this PC's terminal name.
    void faultAtEachStatementChangesNothing()
    {
        buildHotelInBusiness();
        initialisation::Result result;
        const faults::Result swept = faults::sweep(
            t(), [&] { result = initialiseAnswering(true); },
            [&](const QString &where) {
                const bool shown = result.outcome == initialisation::Outcome::Failed &&
                                   result.errorText.startsWith(QStringLiteral("初始化数据库出现如下错误：")) &&
                                   (where == QLatin1String("the commit") ||
                                    result.errorText.contains(Transaction::kInjectedFault)) &&
                                   terminalName() == kTerminal;
                if (!shown)
                    qWarning("%s: %s", qPrintable(where), qPrintable(result.errorText));
                return shown;
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(swept.statements, int(initialisation::statements(kNow).size()));
        QCOMPARE(result.outcome, initialisation::Outcome::Done);
    }

    // A failing statement's table and the database's text stand in the message.
    void failureNamesTheTable()
    {
        Transaction::FaultPlan plan;
        plan.failStatement = 26;
        t().armFaults(plan);
        const initialisation::Result result = initialiseAnswering(true);
        t().disarmFaults();
        const QString table = initialisation::statements(kNow).at(25).label;
        QCOMPARE(result.errorText, QStringLiteral("初始化数据库出现如下错误：1\n") + table + QLatin1Char(' ') +
                                       Transaction::kInjectedFault);
    }
};

QTEST_MAIN(DatabaseInitialiseTest)
#include "tst_database_initialise.moc"
