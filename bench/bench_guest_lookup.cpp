// Earlier-guest list of the walk-in registration on 100,000 departed guests (--guests N), on
// SQLite and on PostgreSQL: a key released in the name field (the list read for the name typed
// so far) against the bare SQL that reads the same rows, and whether the read goes through the
// name index. On SQLite once before the planner has measured the tables and once after the
// program has had them measured (on closing its connection).
//
//     bench_guest_lookup [--rounds N] [--only sqlite|postgres] [--guests N]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_support.h"
#include "frontdesk/guest_finder/guest_finder_data.h"
#include "frontdesk/registration/earlier_guests_data.h"
#include "frontdesk/registration/w_trans_register.h"
#include "platform/dw_control.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

using bench::out;

int departedGuests = 100000;
constexpr int kInHouse = 5000;
constexpr int kColumns = 21;

const QStringList kSurnames{QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("赵"),
                            QStringLiteral("Smith"), QStringLiteral("陈"), QStringLiteral("刘"), QStringLiteral("杨")};

// Departed guests with Chinese and Latin names, one in twenty with a sign bill, and a few
// thousand guests in house or only registered, who are never listed.
bool generateGuests(Transaction &t)
{
    const QDateTime left = QDateTime(QDate(2025, 1, 1), QTime(12, 0, 0));
    return bench::insertRows(t, QStringLiteral("INSERT INTO 签单结账表 (客人编号, 部门名称, 签单金额, 已结账)"), 4, departedGuests / 20,
                             [](int i) {
                                 return QVariantList{QStringLiteral("G%1").arg(i * 20, 7, 10, QLatin1Char('0')),
                                                     QStringLiteral("销售部"), 100, i % 2};
                             })
        && bench::insertRows(
            t,
            QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 性别, 出生日期, 民族, 证件类型, 证件号码, 住址, 离开, 离开时间, 签单编号)"),
            11, departedGuests + kInHouse,
            [&](int i) {
                const bool departed = i < departedGuests;
                const QVariant noBill(QMetaType(QMetaType::Int));
                return QVariantList{QStringLiteral("G%1").arg(i, 7, 10, QLatin1Char('0')),
                                    kSurnames.at(i % kSurnames.size()) + QString::number(i),
                                    i % 2,
                                    left.addDays(-(i % 20000)),
                                    QStringLiteral("汉族"),
                                    QStringLiteral("身份证"),
                                    QStringLiteral("3301%1").arg(qint64(19700101000000LL) + i * 37),
                                    QStringLiteral("杭州市第%1号").arg(i),
                                    departed ? 1 : i % 2 == 0 ? 0 : 3,
                                    left.addSecs(i),
                                    departed && i % 20 == 0 ? QVariant(i / 20 + 1) : noBill};
            })
        && t.commit();
}

// The list's statement for `typed` with each argument written as `write(value)`, and the
// values in the order written.
std::pair<QString, QVariantList> listStatement(Transaction &t, const QString &typed,
                                               const std::function<QString(const QVariant &)> &write)
{
    const earlier_guests::NameQuery query = earlier_guests::nameQuery(t.dialect(), typed);
    const QStringList names = earlier_guests::dw_dj().arguments();
    QString sql = query.select;
    QVariantList values;
    qsizetype at = 0;
    while ((at = sql.indexOf(QLatin1Char(':'), at)) >= 0) {
        qsizetype end = at + 1;
        while (end < sql.size() && sql.at(end).isLetter())
            ++end;
        const QVariant value = query.arguments.value(int(names.indexOf(sql.mid(at + 1, end - at - 1))));
        const QString written = write(value);
        sql.replace(at, end - at, written);
        values << value;
        at += written.size();
    }
    return {sql, values};
}

// The list's statement for `typed` with its arguments bound, read through the driver: every
// value of every row, nothing else.
int bareRows(Transaction &t, const QString &typed)
{
    const auto [sql, values] = listStatement(t, typed, [](const QVariant &) { return QStringLiteral("?"); });
    QSqlQuery q(t.database());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    q.exec();
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < kColumns; ++c)
            n += q.value(c).isValid() ? 1 : 0;
    }
    return n / kColumns;
}

// The plan of the list's statement for `typed` (its arguments, constants of this program,
// written into the statement only to ask for its plan), one line.
QString planOf(Transaction &t, const QString &typed)
{
    return bench::planOf(t, listStatement(t, typed, [](const QVariant &value) {
                                return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
                            }).first);
}

// The guest finder as check-in opens it (the guests not settled), narrowed by letters of the
// name, against the bare reads of its list and of the listed guests' rooms.
void measureFinder(const QString &backendName, Transaction &sqlca, int rounds)
{
    using namespace guest_finder;
    dw::DataStore guests(listDefinition(Language::Chinese));
    const Conditions conditions = withText({}, Field::Name, QStringLiteral("张10"));
    const std::optional<Query> query = listQuery(1, conditions);
    QString sql = query->sql;
    sql.replace(QStringLiteral(":pattern"), QStringLiteral("?"));
    const QString listed = QStringLiteral(" WHERE 客人编号 IN (SELECT 客人编号 FROM 客人信息表") + sql.mid(sql.indexOf(QStringLiteral(" WHERE ")))
        + QLatin1Char(')');
    QSqlDatabase db = sqlca.database();
    bench::report(backendName, QStringLiteral("finder, check-in, name with \"张10\""), QStringLiteral("list"),
                  bench::measureAgainstBare(
                      rounds, [&] { return listGuests(sqlca, guests, 1, conditions).rows; },
                      [&] {
                          bool ok = true;
                          bench::runBare(db, sql, query->values, ok);
                          bench::runBare(db, QStringLiteral("SELECT 客人编号, 房间名称 FROM 客房客人入住表") + listed + QStringLiteral(" ORDER BY 序号"),
                                         query->values, ok);
                          bench::runBare(db, QStringLiteral("SELECT 客人编号, 房间名称 FROM 客房客人入住历史表") + listed
                                                 + QStringLiteral(" ORDER BY 历史编号"),
                                         query->values, ok);
                      }));
    out() << backendName << ": finder plan: " << bench::planOf(sqlca, sql, {query->values.at(0).toString()}) << Qt::endl;
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("make the guests"), generateGuests))
        return;
    Transaction &sqlca = db::sqlca();
    f_set_file(kSettingsSection, QStringLiteral("dj"), QStringLiteral("1"));

    auto *window = static_cast<w_trans_register *>(windows::open(new w_trans_register));
    QCoreApplication::sendPostedEvents();
    auto *name = window->findChild<QLineEdit *>(QStringLiteral("sle_2"));
    auto *dw_3 = window->findChild<dw::DataWindow *>(QStringLiteral("dw_3"));

    // The operator has typed `typed`; a key is released.
    const auto measure = [&](const QString &typed) {
        name->setText(typed);
        return bench::measureAgainstBare(
            rounds,
            [&] {
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed.right(1));
                QApplication::sendEvent(name, &release);
                QCoreApplication::processEvents();  // whatever the view does after it
                return dw_3->rowCount();
            },
            [&] { bareRows(sqlca, typed); });
    };

    const auto measureAll = [&](const QString &backendName) {
        for (const QString &typed : {QStringLiteral("张8888"), QStringLiteral("张12"), QStringLiteral("张"), QStringLiteral("Smith9")})
            bench::report(backendName, QStringLiteral("name \"") + typed + QStringLiteral("\""), QStringLiteral("key release"),
                          measure(typed));
        out() << backendName << ": plan: " << planOf(sqlca, QStringLiteral("张12")) << Qt::endl;
        measureFinder(backendName, sqlca, rounds);
    };
    if (sqlca.dialect().backend() != Dialect::Backend::Sqlite) {
        measureAll(backend.name);
    } else {
        measureAll(backend.name + QStringLiteral(" unmeasured"));
        // The program has its tables measured as it closes a connection that read them.
        sqlca.disconnect();
        if (!sqlca.connect(backend.target)) {
            out() << backend.name << ": cannot connect again: " << sqlca.sqlerrtext << Qt::endl;
            delete window;
            return;
        }
        measureAll(backend.name + QStringLiteral(" measured"));
    }

    delete window;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 9);
    departedGuests = bench::countOption(app.arguments(), QStringLiteral("--guests"), departedGuests);
    const bench::Workspace work;

    out() << "Earlier-guest list, " << departedGuests << " departed guests, median of " << options.rounds << " rounds"
          << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
