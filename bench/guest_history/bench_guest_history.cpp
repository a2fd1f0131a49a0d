// The earlier-guest lookup (w_krls) on 500,000 departed guests (--guests N) registered over five
// years, on SQLite and on PostgreSQL: a search by a registration date range, with and without
// letters of a name, through the lookup's list against the bare SQL that reads the same rows, and the
// plan of the search; on SQLite once before the planner has measured the tables and once after
// the program has had them measured (on closing its connection). Then the interim settlement's
// loading of one guest's bill (中途结帐) among the settled stays and charges of those five
// years, against the bare reads of the same rows.
//
//     bench_guest_history [--rounds N] [--only sqlite|postgres] [--guests N]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_support.h"
#include "frontdesk/registration/earlier_guests_data.h"
#include "frontdesk/registration/w_krls.h"
#include "frontdesk/interim_settlement/interim_data.h"
#include "platform/dw_control.h"
#include "platform/dw_definition.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "uikit/uo_comctl_datetime.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>

namespace {

using bench::out;

int departedGuests = 500000;
constexpr int kInHouse = 5000;
constexpr int kColumns = 21;
constexpr int kDays = 5 * 365;
const QDate kFirstDay(2021, 1, 1);

const QStringList kSurnames{QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("赵"),
                            QStringLiteral("Smith"), QStringLiteral("陈"), QStringLiteral("刘"), QStringLiteral("杨")};

// Departed guests spread evenly over five years of registrations, one in twenty with a sign
// bill, and a few thousand guests in house or only registered, who are never listed.
bool generateGuests(Transaction &t)
{
    const qint64 span = qint64(kDays) * 86400;
    const QDateTime start(kFirstDay, QTime(0, 0));
    return bench::insertRows(t, QStringLiteral("INSERT INTO 签单结账表 (客人编号, 部门名称, 签单金额, 已结账)"), 4, departedGuests / 20,
                             [](int i) {
                                 return QVariantList{QStringLiteral("H%1").arg(i * 20, 7, 10, QLatin1Char('0')),
                                                     QStringLiteral("销售部"), 100, i % 2};
                             })
        && bench::insertRows(
            t,
            QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 性别, 出生日期, 民族, 证件类型, 证件号码, 住址, 离开, "
                           "登记时间, 离开时间, 签单编号)"),
            12, departedGuests + kInHouse,
            [&](int i) {
                const bool departed = i < departedGuests;
                const QVariant noBill(QMetaType(QMetaType::Int));
                // Registrations in an order unrelated to the numbers, as days mix them.
                const QDateTime registered = start.addSecs((qint64(i) * 7919) % span);
                return QVariantList{QStringLiteral("H%1").arg(i, 7, 10, QLatin1Char('0')),
                                    kSurnames.at(i % kSurnames.size()) + QString::number(i),
                                    i % 2,
                                    QDateTime(QDate(1960, 1, 1).addDays(i % 15000), QTime(0, 0)),
                                    QStringLiteral("汉族"),
                                    QStringLiteral("身份证"),
                                    QStringLiteral("3301%1").arg(qint64(19700101000000LL) + i * 37),
                                    QStringLiteral("杭州市第%1号").arg(i),
                                    departed ? 1 : i % 2 == 0 ? 0 : 3,
                                    registered,
                                    registered.addDays(2),
                                    departed && i % 20 == 0 ? QVariant(i / 20 + 1) : noBill};
            })
        && t.commit();
}

// The guest whose interim settlement is loaded (the first after the departed ones): in house in
// 305, checked out of 301 and 302 without settling, with dining charges open on 301.
QString interimGuest;
QString interimName;
constexpr int kSettledStays = 500000;

// One settled stay and one settled charge row for each departed guest up to 500,000, over the
// five years, and the interim guest's stays and charges.
bool generateHistory(Transaction &t)
{
    const int settledStays = std::min(departedGuests, kSettledStays);
    const QDateTime start(kFirstDay, QTime(12, 0));
    const auto room = [](int i) { return QStringLiteral("%1").arg(1000 + i % 2000); };
    return bench::insertRows(t,
                             QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 姓名, 入住时间, 退房时间, 实住天数, "
                                            "应付价格, 已结账)"),
                             8, settledStays,
                             [&](int i) {
                                 const QDateTime in = start.addDays((qint64(i) * 7919) % kDays);
                                 return QVariantList{room(i), QStringLiteral("H%1").arg(i, 7, 10, QLatin1Char('0')),
                                                     kSurnames.at(i % kSurnames.size()) + QString::number(i), in,
                                                     in.addDays(2), 2, 400, 1};
                             })
        && bench::insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账)"), 6,
                             settledStays,
                             [&](int i) {
                                 return QVariantList{room(i), QStringLiteral("H%1").arg(i, 7, 10, QLatin1Char('0')), 5, 30,
                                                     0, 1};
                             })
        && t.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 0, 姓名 = ? WHERE 客人编号 = ?"), {interimName, interimGuest})
        && t.execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 预住天数, 床位使用数) "
                                    "VALUES ('305', ?, ?, ?, 3, 1)"),
                     {interimGuest, interimName, start})
        && bench::insertRows(t,
                             QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 姓名, 入住时间, 退房时间, 实住天数, "
                                            "应付价格, 已结账)"),
                             8, 2,
                             [&](int i) {
                                 return QVariantList{QStringLiteral("30%1").arg(i + 1), interimGuest, interimName, start,
                                                     start.addDays(1), 1, 300, 0};
                             })
        && t.execute(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('301', ?, 0, 88, 0, 0)"),
                     {interimGuest})
        && t.commit();
}

bool generate(Transaction &t)
{
    return generateGuests(t) && generateHistory(t);
}

// What the interim loading reads, bare: the account, the rooms in house, the unsettled stays and
// the open charges of the guest.
void bareInterimLoad(Transaction &t)
{
    QSqlDatabase db = t.database();
    bool ok = true;
    bench::runBare(db, QStringLiteral("SELECT 性别, 登记时间, 客人类型, 付费方式, 签单部门, 具体签单人, 预付款, yktkh FROM 客人信息表 "
                                      "WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0"),
                   {interimGuest, interimName}, ok);
    bench::runBare(db, QStringLiteral("SELECT 房间名称, 入住时间, 预住天数 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称"),
                   {interimGuest}, ok);
    bench::runBare(db, QStringLiteral("SELECT 历史编号, 房间名称, 入住时间, 退房时间, 实住天数, 应付价格, ys_flag FROM 客房客人入住历史表 "
                                      "WHERE 客人编号 = ? AND 已结账 = 0 ORDER BY 历史编号"),
                   {interimGuest}, ok);
    bench::runBare(db, QStringLiteral("SELECT 房间名称, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf FROM 附加费用表 "
                                      "WHERE 客人编号 = ? AND 结账 = 0 ORDER BY 房间名称, 附加编号"),
                   {interimGuest}, ok);
}

// The search's least SQL, written here: the departed guests of the span with their sign bill,
// narrowed by the name's LIKE, and on the embedded database, for name letters with three plain
// characters in a row, through the name's trigram index (its query bound as the last value).
QString searchSql(bool trigrams)
{
    const QString select = QStringLiteral(
        "SELECT g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, g.离开时间, "
        "g.付费方式, g.签单编号, g.预付款, g.实付款, g.离开, g.黑名单, g.签单部门, s.签单编号, s.已结账, "
        "g.房间名称, g.证件类型, g.证件号码 FROM 客人信息表 g LEFT JOIN 签单结账表 s ON s.签单编号 = g.签单编号 "
        "WHERE ");
    if (!trigrams)
        return select + QStringLiteral("g.离开 = 1 AND g.登记时间 >= ? AND g.登记时间 <= ? AND (? = '' OR g.姓名 LIKE ?)");
    return select
        + QStringLiteral("+g.离开 = 1 AND +g.登记时间 >= ? AND +g.登记时间 <= ? AND g.姓名 LIKE ? AND g.rowid IN (SELECT rowid FROM ix_客人信息表_姓名_trigram "
                         "WHERE ix_客人信息表_姓名_trigram MATCH ?) ORDER BY g.登记时间, g.姓名, g.rowid");
}

// Whether the least SQL of the search for `arguments` (first, last, pattern, trigram query) goes
// through the trigram index: on SQLite, for name letters over more than a month. Over a month or
// less the registration-time index reads fewer entries than a common name has in all the years.
bool throughTrigrams(Transaction &t, const QVariantList &arguments)
{
    const qint64 span = arguments.at(0).toDateTime().date().daysTo(arguments.at(1).toDateTime().date());
    return t.dialect().backend() == Dialect::Backend::Sqlite && !arguments.at(3).toString().isEmpty() && span >= 31;
}

// The search's least SQL with its arguments bound, read through the driver: every value of
// every row, nothing else.
int bareRows(Transaction &t, const QVariantList &arguments)
{
    const bool trigrams = throughTrigrams(t, arguments);
    QVariantList binds{arguments.at(0), arguments.at(1), arguments.at(2), trigrams ? arguments.at(3) : arguments.at(2)};
    QSqlQuery q(t.database());
    q.setForwardOnly(true);
    q.prepare(searchSql(trigrams));
    for (const QVariant &value : binds)
        q.addBindValue(bench::boundAsTheProgram(value));
    q.exec();
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < kColumns; ++c)
            n += q.value(c).isValid() ? 1 : 0;
    }
    return n / kColumns;
}

// The plan of the least SQL for `arguments` (constants of this program, written into the
// statement only to ask for its plan), one line.
QString planOf(Transaction &t, const QVariantList &arguments)
{
    QStringList values;
    for (const QVariant &value : arguments)
        values << (value.metaType().id() == QMetaType::QDateTime ? Dialect::canonical(value.toDateTime()) : value.toString());
    const bool trigrams = throughTrigrams(t, arguments);
    return bench::planOf(t, searchSql(trigrams), {values.at(0), values.at(1), values.at(2), values.at(trigrams ? 3 : 2)});
}

struct Search {
    const char *what;
    QDate first;
    QDate last;
    QString name;
};

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("make the guests and their stays"), generate))
        return;
    Transaction &sqlca = db::sqlca();

    auto *lookup = new w_krls;
    message().clear();
    lookup->onOpen();
    auto *uo_1 = lookup->findChild<uo_comctl_datetime *>(QStringLiteral("uo_1"));
    auto *uo_2 = lookup->findChild<uo_comctl_datetime *>(QStringLiteral("uo_2"));
    auto *sle_1 = lookup->findChild<QLineEdit *>(QStringLiteral("sle_1"));
    auto *dw_1 = lookup->findChild<dw::DataWindow *>(QStringLiteral("dw_1"));

    const QList<Search> searches{
        {"one day, no name", QDate(2023, 3, 1), QDate(2023, 3, 1), QString()},
        {"one week, no name", QDate(2023, 3, 1), QDate(2023, 3, 7), QString()},
        {"one month, no name", QDate(2023, 3, 1), QDate(2023, 3, 31), QString()},
        {"one month, name \"张1\"", QDate(2023, 3, 1), QDate(2023, 3, 31), QStringLiteral("张1")},
        {"one day, name \"张12\"", QDate(2023, 3, 1), QDate(2023, 3, 1), QStringLiteral("张12")},
        {"one year, name \"张12\"", QDate(2023, 1, 1), QDate(2023, 12, 31), QStringLiteral("张12")},
        {"five years, name \"Smith12\"", kFirstDay, kFirstDay.addDays(kDays), QStringLiteral("Smith12")},
    };
    const auto measureSearches = [&](const QString &backendName) {
        for (const Search &search : searches) {
            uo_1->of_setdatetime(QDateTime(search.first, QTime(0, 0)));
            uo_2->of_setdatetime(QDateTime(search.last, QTime(0, 0)));
            sle_1->setText(search.name);
            const QVariantList arguments =
                earlier_guests::searchQuery(sqlca.dialect(), search.first, search.last, search.name).arguments;
            const bench::Timing timing = bench::measureAgainstBare(
                rounds,
                [&] {
                    lookup->search();
                    QCoreApplication::processEvents();  // whatever the view does after it
                    return dw_1->rowCount();
                },
                [&] { bareRows(sqlca, arguments); });
            bench::report(backendName, QString::fromUtf8(search.what), QStringLiteral("search"), timing);
            const int bare = bareRows(sqlca, arguments);
            out() << backendName << ": " << dw_1->rowCount() << " rows, plan: " << planOf(sqlca, arguments) << Qt::endl;
            if (bare != dw_1->rowCount())
                bench::sayFailure(backendName, QString::fromUtf8(search.what),
                                  QStringLiteral("the least SQL read %1 rows, the list %2").arg(bare).arg(dw_1->rowCount()));
        }
    };
    if (sqlca.dialect().backend() != Dialect::Backend::Sqlite) {
        measureSearches(backend.name);
    } else {
        measureSearches(backend.name + QStringLiteral(" unmeasured"));
        // The program has its tables measured as it closes a connection that read them.
        sqlca.disconnect();
        if (!sqlca.connect(backend.target)) {
            bench::sayFailure(backend.name, QStringLiteral("cannot connect again"), sqlca.sqlerrtext);
            delete lookup;
            return;
        }
        measureSearches(backend.name + QStringLiteral(" measured"));
    }

    const bench::Timing interimLoad = bench::measureAgainstBare(
        rounds,
        [&] {
            const interim::BillRead read = interim::readBill(sqlca, interimGuest, interimName);
            sqlca.rollback();
            return read.bill ? int(read.bill->lines.size()) : -1;
        },
        [&] { bareInterimLoad(sqlca); });
    bench::report(backend.name, QStringLiteral("one guest's bill, 2 rooms checked out"), QStringLiteral("interim loading"),
                  interimLoad);

    delete lookup;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 7);
    departedGuests = bench::countOption(app.arguments(), QStringLiteral("--guests"), departedGuests);
    interimGuest = QStringLiteral("H%1").arg(departedGuests, 7, 10, QLatin1Char('0'));
    interimName = kSurnames.at(departedGuests % kSurnames.size()) + QString::number(departedGuests);
    const bench::Workspace work;

    out() << "Earlier-guest lookup, " << departedGuests << " departed guests over five years, median of " << options.rounds
          << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
