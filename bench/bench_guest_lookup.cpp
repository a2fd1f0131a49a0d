// Earlier-guest list of the walk-in registration on 100,000 departed guests (--guests N), on
// SQLite and on PostgreSQL: a key released in the name field (the list read for the name typed
// so far) against its least SQL written by hand and prepared once, checked first to read the
// rows the list's statement reads and the guests the window lists, and whether the read goes
// through the name index. On SQLite once before the planner has measured the tables and once
// after the program has had them measured (on closing its connection). Then the guest finder as
// check-in opens it, narrowed by "张10", against its least SQL written by hand (guest_finder_floor.h).
// First, for scale, the toolkit's own share of a key: the key released in a bare line edit.
// The exit status is 1 when a least SQL read other rows or was slower than the list in every
// round, a row is above the limit (bench::kRatioLimit) or, for a narrow search, over its bound
// (kNarrowSearchBoundMs, printed with its row), or a backend did not run.
// HOTEL_BENCH_FAULT=slow-search makes a narrow search's key release wait past its bound (the
// judge's tests).
//
//     bench_guest_lookup [--rounds N] [--only sqlite|postgres] [--guests N]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_support.h"
#include "cases.h"
#include "guest_finder_floor.h"
#include "frontdesk/guest_finder/guest_finder_data.h"
#include "frontdesk/registration/earlier_guests_data.h"
#include "frontdesk/registration/w_trans_register.h"
#include "platform/dialect.h"
#include "platform/dw_control.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/windows.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QWidget>

namespace {

using bench::out;

int departedGuests = 100000;
constexpr int kInHouse = 5000;

// The narrow searches: a handful of guests, whose key costs the toolkit's and the view's fixed
// fraction of a millisecond beside a floor of hundredths, which no ratio to the floor judges. The
// whole key release, its list drawn, is held to a tenth of what an operator waits unaware instead.
const QStringList kNarrowSearches{QStringLiteral("张8888"), QStringLiteral("张12")};
constexpr double kNarrowSearchBoundMs = bench::kOperatorWaitMs / 10;

const QStringList kSurnames{QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("赵"),
                            QStringLiteral("Smith"), QStringLiteral("陈"), QStringLiteral("刘"), QStringLiteral("杨")};

QString guestNumber(int i)
{
    return QStringLiteral("G%1").arg(i, 7, 10, QLatin1Char('0'));
}

QString roomOf(int guest)
{
    return QString::number(8000 + guest % 2000);
}

// Departed guests with Chinese and Latin names, one in twenty with a sign bill, and a few
// thousand guests in house or only registered, who are never listed; a stay for each guest in
// house, a past stay for every fifth guest.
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
                return QVariantList{guestNumber(i),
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
        && bench::insertRows(t, QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间)"), 4, kInHouse / 2,
                             [&](int k) {
                                 const int i = departedGuests + 2 * k;
                                 return QVariantList{roomOf(i), guestNumber(i), kSurnames.at(i % kSurnames.size()) + QString::number(i),
                                                     left.addDays(1)};
                             })
        && bench::insertRows(t, QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 姓名, 入住时间, 退房时间)"), 5,
                             (departedGuests + kInHouse) / 5,
                             [&](int k) {
                                 const int i = 5 * k;
                                 return QVariantList{roomOf(i + 1), guestNumber(i), kSurnames.at(i % kSurnames.size()) + QString::number(i),
                                                     left.addDays(-3), left.addDays(-1)};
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

// The least SQL of the list for a name typed as plain text (no "%", "_" or backslash), by hand:
// the departed guests whose name begins with it, read as a range of the name's prefix index (on
// SQLite without letter case for ASCII, as its LIKE reads; on PostgreSQL byte by byte, as its
// LIKE and the pattern index read), with the columns the list holds and their sign bill.
QString leastSelect(const Dialect &dialect)
{
    const QString columns = QStringLiteral(
        "SELECT g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, g.离开时间, "
        "g.付费方式, g.签单编号, g.预付款, g.实付款, g.离开, g.黑名单, g.签单部门, s.签单编号, s.已结账, "
        "g.房间名称, g.证件类型, g.证件号码 ");
    if (dialect.backend() == Dialect::Backend::Sqlite)
        return columns
            + QStringLiteral("FROM 客人信息表 g INDEXED BY ix_客人信息表_姓名_prefix "
                             "LEFT JOIN 签单结账表 s ON s.签单编号 = g.签单编号 "
                             "WHERE g.姓名 COLLATE NOCASE >= ? AND g.姓名 COLLATE NOCASE < ? AND g.离开 = 1");
    return columns
        + QStringLiteral("FROM 客人信息表 g LEFT JOIN 签单结账表 s ON s.签单编号 = g.签单编号 "
                         "WHERE g.姓名 ~>=~ ? AND g.姓名 ~<~ ? AND g.离开 = 1");
}

// The range's bounds for `typed`: the text itself and the first text past every text beginning
// with it (its last character one up, lower-cased first where the range ignores letter case).
// Nothing for a text that is no plain one.
QVariantList leastBounds(const Dialect &dialect, const QString &typed)
{
    if (typed.isEmpty() || typed.contains(QLatin1Char('%')) || typed.contains(QLatin1Char('_'))
        || typed.contains(QLatin1Char('\\')))
        return {};
    QList<uint> past = typed.toUcs4();
    uint &last = past.last();
    if (dialect.backend() == Dialect::Backend::Sqlite && last >= 'A' && last <= 'Z')
        last += 'a' - 'A';
    ++last;
    return {typed, QString::fromUcs4(reinterpret_cast<const char32_t *>(past.constData()), past.size())};
}

// The least SQL run for `typed`, prepared once on the connection, every value of every row
// read (and kept in `rows` when given); the rows read, -1 when it failed.
int leastRows(Transaction &t, const QString &typed, QList<QVariantList> *rows = nullptr)
{
    const QVariantList bounds = leastBounds(t.dialect(), typed);
    QSqlDatabase db = t.database();
    QSqlQuery *query = bench::preparedBare(db, leastSelect(t.dialect()));
    if (!query || bounds.isEmpty())
        return -1;
    for (int i = 0; i < bounds.size(); ++i)
        query->bindValue(i, bounds.at(i));
    if (!query->exec())
        return -1;
    const int columns = query->record().count();
    int read = 0;
    while (query->next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c) {
            const QVariant value = query->value(c);
            if (rows)
                row << value;
        }
        if (rows)
            rows->append(row);
        ++read;
    }
    query->finish();
    return read;
}

// Rows as texts, one per row, its values joined by '|', sorted.
QStringList rowTexts(const QList<QVariantList> &rows)
{
    QStringList texts;
    for (const QVariantList &row : rows) {
        QStringList values;
        for (const QVariant &value : row)
            values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
        texts << values.join(QLatin1Char('|'));
    }
    texts.sort();
    return texts;
}

// The rows of the list's statement for `typed`, read through the driver (to check the least
// SQL's rows against, never timed).
QList<QVariantList> listRows(Transaction &t, const QString &typed, bool &ok)
{
    const auto [sql, values] = listStatement(t, typed, [](const QVariant &) { return QStringLiteral("?"); });
    QSqlDatabase db = t.database();
    ok = true;
    return bench::runBare(db, sql, values, ok);
}

// The guests the window lists, each as 客人编号|姓名|性别|证件号码 (the columns it shows and picks
// by), sorted.
QStringList listedGuests(const dw::DataStore &store)
{
    QStringList texts;
    for (int row = 1; row <= store.rowCount(); ++row)
        texts << QStringList{store.itemString(row, QStringLiteral("客人编号")), store.itemString(row, QStringLiteral("姓名")),
                             QString::number(store.itemLong(row, QStringLiteral("性别"))),
                             store.itemString(row, QStringLiteral("证件号码"))}
                     .join(QLatin1Char('|'));
    texts.sort();
    return texts;
}

// The same of the least SQL's rows.
QStringList leastGuests(const QList<QVariantList> &rows)
{
    QStringList texts;
    for (const QVariantList &row : rows)
        texts << QStringList{row.at(0).toString(), row.at(1).toString(), QString::number(row.at(2).toLongLong()), row.at(20).toString()}
                     .join(QLatin1Char('|'));
    texts.sort();
    return texts;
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
// name, against its least SQL written by hand (guest_finder_floor.h): each form checked first to
// read the rows the finder lists, every column; the fastest form, timed before the rounds, is
// the floor.
void measureFinder(const QString &backendName, Transaction &sqlca, int rounds, bool &failed)
{
    using namespace guest_finder;
    const QString typed = QStringLiteral("张10");
    dw::DataStore guests(listDefinition(Language::Chinese));
    const Conditions conditions = withText({}, Field::Name, typed);
    QSqlDatabase db = sqlca.database();
    const QString what = QStringLiteral("guest finder at check-in, name \"") + typed + QStringLiteral("\"");
    const bool listed = listGuests(sqlca, guests, 1, conditions).failureText.isEmpty();
    const QStringList shown = guest_finder_floor::texts(guests);
    if (!listed || shown.isEmpty()) {
        bench::sayFailure(backendName, what,
                          QStringLiteral("the finder listed %1 guests%2").arg(shown.size()).arg(listed ? QString() : QStringLiteral(", its read failed")));
        failed = true;
    }
    const QList<guest_finder_floor::Form> forms = guest_finder_floor::forms();
    guest_finder_floor::Rows rows;
    QList<bench::FloorForm> timed;
    for (const guest_finder_floor::Form &form : forms) {
        timed << bench::FloorForm{form.name, [&] { return form.read(db, sqlca.dialect(), typed, rows); }};
        const QString floor = QStringLiteral("%1, the least SQL (%2)").arg(what, form.name);
        if (!form.read(db, sqlca.dialect(), typed, rows)) {
            bench::sayFailure(backendName, floor, QStringLiteral("its read failed"));
            failed = true;
        } else {
            failed = bench::saidDifference(backendName, floor, bench::difference(shown, guest_finder_floor::texts(rows))) || failed;
        }
    }
    const int at = bench::fastestForm(backendName, what, rounds, [] {}, timed);
    const guest_finder_floor::Form *fastest = &forms.at(std::max(at, 0));
    bool ok = at >= 0;
    const bench::Timing timing = bench::measureAgainstBare(
        rounds, [&] { return listGuests(sqlca, guests, 1, conditions).rows; },
        [&] { ok = fastest->read(db, sqlca.dialect(), typed, rows) && ok; });
    bench::report(backendName, what, QStringLiteral("list"), timing);
    out() << "  least SQL: " << fastest->name << Qt::endl;
    bench::reportStatements(cases::countStatements(sqlca, [&] { listGuests(sqlca, guests, 1, conditions); }), fastest->statements);
    bench::judgeLeast(backendName, what, QString(), ok, timing, failed);
}

// The toolkit's own share of a key the list answers: the same key released in a bare line edit
// holding the same text, alone in a window of its own (no list, no read), and the field drawn
// again after it as the name field is. A search's ratio cannot fall below (this + its floor) ÷
// its floor. Timed before the registration window opens, so that window's focus stays as it is.
double bareKeyReleaseMs(const QString &typed)
{
    constexpr int kRounds = 201;
    QWidget window;
    QLineEdit field(&window);
    field.setText(typed);
    window.show();
    QCoreApplication::processEvents();
    return bench::medianMs(kRounds, [&] {
        QKeyEvent key(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed.right(1));
        QApplication::sendEvent(&field, &key);
        QCoreApplication::processEvents();
    });
}

void runBackend(const bench::Backend &backend, int rounds, bool &failed)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("make the guests"), generateGuests)) {
        failed = true;
        return;
    }
    Transaction &sqlca = db::sqlca();
    f_set_file(kSettingsSection, QStringLiteral("dj"), QStringLiteral("1"));

    auto *window = static_cast<w_trans_register *>(windows::open(new w_trans_register));
    QCoreApplication::sendPostedEvents();
    auto *name = window->findChild<QLineEdit *>(QStringLiteral("sle_2"));
    auto *dw_3 = window->findChild<dw::DataWindow *>(QStringLiteral("dw_3"));

    // The operator has typed `typed`; a key is released. Against the least SQL, prepared once,
    // after a check that it reads the rows of the list's statement and the guests the window lists.
    const auto measure = [&](const QString &backendName, const QString &typed) {
        name->setText(typed);
        const double boundMs = kNarrowSearches.contains(typed) ? kNarrowSearchBoundMs : 0;
        const bool slowed = boundMs > 0 && bench::plantedFault() == QLatin1String("slow-search");
        const auto release = [&] {
            QKeyEvent key(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed.right(1));
            QApplication::sendEvent(name, &key);
            QCoreApplication::processEvents();  // whatever the view does after it
            if (slowed)
                QThread::msleep(ulong(boundMs) + 5);
            return dw_3->rowCount();
        };
        release();
        QList<QVariantList> least;
        bool listRead = false;
        const bool leastRead = leastRows(sqlca, typed, &least) >= 0;
        const QList<QVariantList> listed = listRows(sqlca, typed, listRead);
        // The least SQL reads the rows of the list's statement and the guests the window lists.
        QString differs;
        if (!leastRead || !listRead)
            differs = leastRead ? QStringLiteral("the list's statement failed") : QStringLiteral("the least SQL failed");
        else if (const QString statement = bench::difference(rowTexts(listed), rowTexts(least)); !statement.isEmpty())
            differs = QStringLiteral("against the list's statement, ") + statement;
        else
            differs = bench::difference(listedGuests(dw_3->store()), leastGuests(least));
        bool ok = true;
        const bench::Timing timing =
            bench::measureAgainstBare(rounds, release, [&] { ok = leastRows(sqlca, typed) >= 0 && ok; });
        const QString what = QStringLiteral("earlier-guest list, name \"") + typed + QStringLiteral("\"");
        bench::report(backendName, what, QStringLiteral("key release"), timing, bench::Covers::Other, boundMs);
        bench::judgeLeast(backendName, what, differs, ok, timing, failed, boundMs);
    };

    const auto measureAll = [&](const QString &backendName) {
        for (const QString &typed : kNarrowSearches + QStringList{QStringLiteral("张"), QStringLiteral("Smith9")})
            measure(backendName, typed);
        out() << backendName << ": plan: " << planOf(sqlca, QStringLiteral("张12")) << Qt::endl;
        QStringList bounds;
        for (const QVariant &bound : leastBounds(sqlca.dialect(), QStringLiteral("张12")))
            bounds << bound.toString();
        out() << backendName << ": least SQL plan: " << bench::planOf(sqlca, leastSelect(sqlca.dialect()), bounds) << Qt::endl;
        measureFinder(backendName, sqlca, rounds, failed);
    };
    if (sqlca.dialect().backend() != Dialect::Backend::Sqlite) {
        measureAll(backend.name);
    } else {
        measureAll(backend.name + QStringLiteral(" unmeasured"));
        // The program has its tables measured as it closes a connection that read them.
        sqlca.disconnect();
        if (!sqlca.connect(backend.target)) {
            bench::sayFailure(backend.name, QStringLiteral("cannot connect again"), sqlca.sqlerrtext);
            failed = true;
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
    bool failed = false;

    out() << "Earlier-guest list, " << departedGuests << " departed guests, median of " << options.rounds << " rounds"
          << Qt::endl;
    const QString narrowest = kNarrowSearches.first();
    out() << "The narrow searches (" << kNarrowSearches.join(QStringLiteral(", ")) << ") each held to " << kNarrowSearchBoundMs
          << " ms a key, a tenth of an operator's wait of " << bench::kOperatorWaitMs << " ms; the others to their floor's ratio"
          << Qt::endl;
    out() << "The toolkit alone: a key released in a bare line edit holding \"" << narrowest
          << "\", the field drawn again: " << QString::number(bareKeyReleaseMs(narrowest), 'f', 3) << " ms" << Qt::endl;
    int ran = 0;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) {
        ++ran;
        runBackend(backend, options.rounds, failed);
    });
    return failed || ran != bench::backendsAsked(options.only) || bench::failureSaid() ? 1 : 0;
}
