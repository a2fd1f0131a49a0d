#include "../revenue/report_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_store.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/store_link.h"
#include "reports/occupancy/w_search_mdyycx.h"
#include "schema/migrations.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "store_lines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QSqlDatabase>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// "各门店营业综合分析报表": one row per store of jd_mdmc, read from the store's own database, here
// SQLite files built with the schema and reached through a plugged-in connector; reached from the
// frame menu with the manager's rights.
using driver::child;
using namespace report_fixture;

namespace {

const QString kEast = QStringLiteral("城东店");
const QString kSouth = QStringLiteral("城南店");
const QString kWest = QStringLiteral("城西店");

// A store's database: a file with the schema and the facts a test writes into it.
struct StoreDatabase {
    QString file;
    Transaction link{QStringLiteral("store_facts")};
    QString problem;

    explicit StoreDatabase(const QString &path) : file(path)
    {
        ConnectionSpec at;
        at.database = file;
        if (!link.connect(at) || !schema::upgrade(link, &problem)) {
            problem += link.sqlerrtext;
            return;
        }
        fixtures::Hotel h(link);
        h.type(QStringLiteral("标准间"), {Money::fromYuan(200)}).floor(QStringLiteral("一楼"));
        for (const char *room : {"101", "102", "103"})
            h.room(QString::fromLatin1(room));
        if (!h.ok())
            problem = h.error();
    }
};

// The facts of 城东店 over the report day D 00:00 .. D 23:59:
//   current stays: 甲 D 00:00 (the start), 乙 D 23:59 (the end), 丙 D 23:59:30 (out)
//   history: 丁 in P 10:00, out D 10:00, settled D 10:00, 200.00
//            戊 in D 08:00, out D 20:00, 结帐时间 D 20:00 but not settled, 150.00 (its check-out
//            counts, its fee not)
//            己 in D 09:00, out D+1 09:00, settled then, 300.00
//   extra charges (phone, dining, sundry): 丁 12.50 30.00 5.00 settled D 10:00;
//            甲 0.50 0 20.00 settled D 23:59; 戊 7.00 0 0 dated D 20:00, not settled; 己 1.00 2.00 3.00 settled
//            D 23:59:30 (out)
// The day: check-ins 2 + 2, check-outs 2, room fees 200.00, dining 30.00, phone 13.00, sundry 25.00.
bool addEastFacts(Transaction &t)
{
    fixtures::Hotel h(t);
    for (const char *guest : {"甲", "乙", "丙", "丁", "戊", "己"})
        h.guest(QString::fromUtf8(guest));
    h.stay(QStringLiteral("甲"), QStringLiteral("101"), {.checkIn = at(kDay, 0, 0)})
        .stay(QStringLiteral("乙"), QStringLiteral("102"), {.checkIn = kEndMinute})
        .stay(QStringLiteral("丙"), QStringLiteral("103"), {.checkIn = kPastEnd})
        .pastStay(QStringLiteral("丁"), QStringLiteral("101"),
                  {.checkOut = at(kDay, 10, 0), .checkIn = at(kDayBefore, 10, 0), .due = Money::fromYuan(200), .settled = 1})
        .pastStay(QStringLiteral("戊"), QStringLiteral("102"),
                  {.checkOut = at(kDay, 20, 0), .checkIn = at(kDay, 8, 0), .due = Money::fromYuan(150), .settled = 0})
        .pastStay(QStringLiteral("己"), QStringLiteral("103"),
                  {.checkOut = at(kDay.addDays(1), 9, 0), .checkIn = at(kDay, 9, 0), .due = Money::fromYuan(300), .settled = 1})
        .extraCharges(QStringLiteral("丁"), QStringLiteral("101"),
                      {.phone = Money::fromCents(1250), .dining = Money::fromYuan(30), .sundry = Money::fromYuan(5),
                       .settledAt = at(kDay, 10, 0)})
        .extraCharges(QStringLiteral("甲"), QStringLiteral("101"),
                      {.phone = Money::fromCents(50), .sundry = Money::fromYuan(20), .settledAt = kEndMinute})
        .extraCharges(QStringLiteral("戊"), QStringLiteral("102"),
                      {.phone = Money::fromYuan(7), .settled = 0, .settledAt = at(kDay, 20, 0)})
        .extraCharges(QStringLiteral("己"), QStringLiteral("103"),
                      {.phone = Money::fromYuan(1), .dining = Money::fromYuan(2), .sundry = Money::fromYuan(3),
                       .settledAt = kPastEnd});
    // 戊's stay carries a settlement time in the span, but it is not settled.
    return h.ok()
           && t.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 结帐时间 = ? WHERE 客人编号 = ?"),
                        {at(kDay, 20, 0), h.guestNumber(QStringLiteral("戊"))})
           && t.sqlnrows == 1 && t.commit();
}

// The report's rows as "mdmc kfs tfs kff cyf dhf zf", in the report's order.
QStringList lines(const dw::DataStore &store)
{
    return storeLines(store);
}

struct Desk : ReportDesk<w_search_mdyycx> {
    FakeServerClock server{at(kDay.addDays(1), 8, 30)};
    QTemporaryDir folder;
    // The store databases by the address jd_mdmc gives; any other address is not reached.
    QHash<QString, QString> stores;

    Desk()
        : ReportDesk({.pcNow = at(kDay, 20, 0), .hiddenMenuItem = true}, QStringLiteral("m_各门店营业综合分析报表"),
                     names::w_search_mdyycx)
    {
        store_link::setConnector([this](const QString &address) -> std::optional<ConnectionSpec> {
            ConnectionSpec to;
            to.database = stores.value(address, folder.filePath(QStringLiteral("missing/none.db")));
            to.options = QStringLiteral("QSQLITE_OPEN_READONLY");
            return to;
        });
    }
    ~Desk() { store_link::setConnector(nullptr); }

    // A store of the list; `address` names a database of `stores` or none.
    bool list(const QString &number, const QString &name, const QString &address)
    {
        Transaction &t = database.sqlca();
        return t.execute(QStringLiteral("INSERT INTO jd_mdmc (bh, mdmc, ip, zd_flag) VALUES (?, ?, ?, '分店')"),
                         {number, name, address})
               && t.commit();
    }
    // A store database at `address`, made empty with the schema; null when it could not be made.
    std::unique_ptr<StoreDatabase> storeAt(const QString &address)
    {
        auto made = std::make_unique<StoreDatabase>(folder.filePath(address + QStringLiteral(".db")));
        if (!made->problem.isEmpty()) {
            qWarning("%s", qPrintable(made->problem));
            return nullptr;
        }
        stores.insert(address, made->file);
        return made;
    }

    void setBound(const char *picker, const char *box, const QDate &day, const QString &digits)
    {
        child<uo_comctl_datetime>(*window, QString::fromLatin1(picker))->of_setdatetime(QDateTime(day, QTime(0, 0)));
        auto *field = child<nvo_color_editmask>(*window, QString::fromLatin1(box));
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        driver::type(field, digits);
        driver::leave(field);
    }
    bool run() { return driver::click(*window, QStringLiteral("cb_2")); }

    QStringList header() const
    {
        return {store().text(QStringLiteral("t_1")), store().text(QStringLiteral("t_2")),
                store().text(QStringLiteral("t_3"))};
    }
};

const QStringList kDayHeader{QStringLiteral("测试酒店门店营业综合分析报表"),
                             QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"),
                             QStringLiteral("打印时间:2026-03-11 08:30")};

// A server that takes connections and never answers, as a dead store's does: the connections
// wait unaccepted in its queue. It closes after `holdMs`, so that a connect without a time-out
// fails the test instead of hanging it.
class SilentServer {
public:
    explicit SilentServer(int holdMs)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_socket, 8) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_closer = std::thread([this, holdMs] {
            std::unique_lock lock(m_mutex);
            m_done.wait_for(lock, std::chrono::milliseconds(holdMs), [this] { return m_ending; });
            ::close(m_socket);
        });
    }
    ~SilentServer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_done.notify_all();
        if (m_closer.joinable())
            m_closer.join();
        else if (m_socket >= 0)
            ::close(m_socket);
    }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
    std::thread m_closer;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_ending = false;
};

} // namespace

class StoreSummaryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Opens empty with the day as its span, the dates framed by "选择日期段", no note, no
    // horizontal scroll bar. An empty store list gives no row but the title, span and print time
    // (the main server's clock), in the plain colon's form.
    void emptyStoreListStillHeadsTheReport()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("各门店营业综合分析报表"));
        QCOMPARE(child<QGroupBox>(*f.window, QStringLiteral("gb_3"))->title(), QStringLiteral("选择日期段"));
        QVERIFY(!f.window->findChild<QLabel *>(QStringLiteral("st_1")));
        QCOMPARE(f.window->result()->grid()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(f.window->span().start, at(kDay, 0, 0));
        QCOMPARE(f.window->span().end, kEndMinute);
        QCOMPARE(f.store().text(QStringLiteral("t_2")), QStringLiteral("报表时间："));
        QVERIFY(f.run());
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.header(), kDayHeader);
        QCOMPARE(f.messages.count(), 0);
    }

    // 城东店's figures: check-ins of both stay tables at both bounds, not half a minute after the
    // end; check-outs settled or not; room fees of settled stays only; the extra charges settled
    // in the span. A store without business gets zeros; a start after the end finds nothing.
    // Two presses give the same rows once.
    void figuresPerStore_data()
    {
        QTest::addColumn<QString>("firstTime");
        QTest::addColumn<QString>("lastTime");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the day") << QString() << QStringLiteral("2359")
                                 << QStringList{"城东店 4 2 200.00 30.00 13.00 25.00", "城西店 0 0 0.00 0.00 0.00 0.00"};
        QTest::newRow("start after the end")
            << QStringLiteral("2359") << QStringLiteral("0000")
            << QStringList{"城东店 0 0 0.00 0.00 0.00 0.00", "城西店 0 0 0.00 0.00 0.00 0.00"};
    }
    void figuresPerStore()
    {
        QFETCH(QString, firstTime);
        QFETCH(QString, lastTime);
        QFETCH(QStringList, rows);
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        const auto east = f.storeAt(QStringLiteral("10.0.0.1"));
        const auto west = f.storeAt(QStringLiteral("10.0.0.2"));
        QVERIFY(east && west);
        QVERIFY(addEastFacts(east->link));
        QVERIFY(f.list(QStringLiteral("01"), kEast, QStringLiteral("10.0.0.1")));
        QVERIFY(f.list(QStringLiteral("02"), kWest, QStringLiteral("10.0.0.2")));
        f.setBound("uo_1", "em_1", kDay, firstTime);
        f.setBound("uo_2", "em_2", kDay, lastTime);
        for (int press = 0; press < 2; ++press) {
            QVERIFY(f.run());
            QCOMPARE(lines(f.store()), rows);
        }
        QCOMPARE(f.messages.count(), 0);
        // Nothing was written to a store's database.
        QCOMPARE(east->link.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 客房客人入住表"))->integer(QStringLiteral("n")), 3);
    }

    // The second of three stores cannot be reached: "城南店数据库连接失败,是否继续?" under "询问",
    // Yes and No with No the default. Yes goes on to the third store, No stops after the first;
    // either way the report is headed.
    void storeNotReachedAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("yes") << 1 << QStringList{"城东店 0 0 0.00 0.00 0.00 0.00", "城西店 0 0 0.00 0.00 0.00 0.00"};
        QTest::newRow("no") << 2 << QStringList{"城东店 0 0 0.00 0.00 0.00 0.00"};
    }
    void storeNotReachedAsks()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, rows);
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.storeAt(QStringLiteral("east")) && f.storeAt(QStringLiteral("west")));
        QVERIFY(f.list(QStringLiteral("01"), kEast, QStringLiteral("east")));
        QVERIFY(f.list(QStringLiteral("02"), kSouth, QStringLiteral("south")));
        QVERIFY(f.list(QStringLiteral("03"), kWest, QStringLiteral("west")));
        f.messages.answer(answer);
        QVERIFY(f.run());
        QCOMPARE(lines(f.store()), rows);
        QCOMPARE(f.header(), kDayHeader);
        QCOMPARE(f.messages.count(), 1);
        const msg::Box asked = f.messages.last();
        QCOMPARE(asked.title, QStringLiteral("询问"));
        QCOMPARE(asked.text, QStringLiteral("城南店数据库连接失败,是否继续?"));
        QCOMPARE(asked.icon, msg::Icon::Question);
        QCOMPARE(asked.buttons, msg::Buttons::YesNo);
        QCOMPARE(asked.defaultButton, 2);
    }

    // A store whose server takes the connection and never answers is given up after the
    // installation's time-out (TIMEOUT of [MD] in log.ini), and the question follows; the login
    // of the settings never shows in it, and the file holding it is left readable by its owner
    // only.
    void deadStoreIsGivenUpAfterTheTimeOut()
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            QSKIP("no PostgreSQL driver");
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        store_link::setConnector(nullptr);
        constexpr int kHoldMs = 30000;
        SilentServer dead(kHoldMs);
        QVERIFY(dead.port() != 0);
        // The installation's file, as copied in by hand: readable by everyone until the login is read.
        f.settings.writeProgramFile(store_link::kIni,
                                    "[MD]\r\nDBMS=PostgreSQL\r\nLOGID=chain\r\nLOGPASS=s3cret-word\r\nTIMEOUT=2\r\n");
        const QString file = QDir(f.settings.programFolder()).filePath(store_link::kIni);
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(f.list(QStringLiteral("01"), kSouth, QStringLiteral("127.0.0.1:%1").arg(dead.port())));
        f.messages.answer(2);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(f.run());
        QVERIFY2(clock.elapsed() < kHoldMs / 3, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("城南店数据库连接失败,是否继续?")});
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.header(), kDayHeader);
        QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }
};

QTEST_MAIN(StoreSummaryTest)

#include "tst_occupancy_stores.moc"
