#include "members/vip/names.h"
#include "members/vip/w_vipkhtx.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "uikit/uo_comctl_datetime.h"
#include "member_desk.h"

#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// VIP客户生日提醒: the customers whose birthday (month and day) lies between the two dates,
// both days included, over the year end too, those without a birth date always; card holders
// with their card account's figures; print and export of the list as shown.
using driver::child;

namespace {

const QString kMenuItem = QStringLiteral("m_vip客户生日提醒");

struct Born {
    const char *number;
    const char *name;
    QDate birth;
};

// One customer for each edge of the spans below, in VIP-number order.
const Born kBorn[] = {
    {"261201001", "六月十九", QDate(1975, 6, 19)},  {"261201002", "六月二十", QDate(1980, 6, 20)},
    {"261201003", "七月二十", QDate(1990, 7, 20)},  {"261201004", "七月廿一", QDate(1985, 7, 21)},
    {"261201005", "闰日", QDate(1988, 2, 29)},      {"261201006", "二月廿八", QDate(1990, 2, 28)},
    {"261201007", "三月一", QDate(1980, 3, 1)},     {"261201008", "三月卅一", QDate(1981, 3, 31)},
    {"261201009", "腊月十九", QDate(1992, 12, 19)}, {"261201010", "腊月二十", QDate(1970, 12, 20)},
    {"261201011", "除夕", QDate(1960, 12, 31)},     {"261201012", "元旦", QDate(1999, 1, 1)},
    {"261201013", "一月十", QDate(2000, 1, 10)},    {"261201014", "一月十一", QDate(1991, 1, 11)},
    {"261201015", "一月十九", QDate(1991, 1, 19)},  {"261201016", "无生日", QDate()},
};

QStringList sorted(const QString &spaced)
{
    QStringList list = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

QStringList listed(const dw::DataStore &store)
{
    QStringList list;
    for (int row = 1; row <= store.rowCount(); ++row)
        list << store.itemString(row, QStringLiteral("khmc"));
    list.sort();
    return list;
}

// The texts the grid shows in a row under the given headings.
QStringList shown(const dw::DataWindow &list, int row, const QStringList &headings)
{
    const QAbstractItemModel *model = list.grid()->model();
    QStringList cells;
    for (const QString &heading : headings) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (!list.grid()->isColumnHidden(c) && model->headerData(c, Qt::Horizontal).toString() == heading)
                cells << model->index(row - 1, c).data().toString();
        }
    }
    return cells;
}

void setSpan(w_vipkhtx &w, const QDate &first, const QDate &last)
{
    child<uo_comctl_datetime>(w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(first, QTime(0, 0)));
    child<uo_comctl_datetime>(w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(last, QTime(0, 0)));
}

} // namespace

class VipBirthdaysTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<member_desk::Desk> desk;

    QPointer<w_vipkhtx> open() { return desk->open<w_vipkhtx>(kMenuItem, names::w_vipkhtx); }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<member_desk::Desk>();
        REQUIRE_MEMBER_DESK(*desk);
        fixtures::Members members = desk->members();
        for (const Born &born : kBorn)
            members.vip(QString::fromLatin1(born.number), QString::fromUtf8(born.name), {.birth = born.birth});
        QVERIFY(members.ok());
    }
    // The window of each test closed: the frame's sheets are no windows of their own.
    void cleanup()
    {
        if (QWidget *w = windows::find(QString::fromLatin1(names::w_vipkhtx)))
            w->close();
        driver::settle();
    }
    void cleanupTestCase() { desk.reset(); }

    // The pickers open on the PC's day and 30 days on (the server's clock plays no part), the
    // list empty; the first query lists that span, which on 20 December runs over the year end.
    void opensOnThePcCalendar_data()
    {
        QTest::addColumn<QDate>("pcDay");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected");
        QTest::newRow("20 June") << QDate(2026, 6, 20) << "2026-06-20" << "2026-07-20" << "六月二十 七月二十 无生日";
        QTest::newRow("20 December, over the year end")
            << member_desk::kToday << "2026-12-20" << "2027-01-19" << "腊月二十 除夕 元旦 一月十 一月十一 一月十九 无生日";
    }
    void opensOnThePcCalendar()
    {
        QFETCH(QDate, pcDay);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, expected);
        desk->pc.set(QDateTime(pcDay, QTime(9, 0)));
        QPointer<w_vipkhtx> w = open();
        desk->pc.set(QDateTime(member_desk::kToday, QTime(9, 0)));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("VIP客户生日提醒"));
        QCOMPARE(f_getdata(child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))), first);
        QCOMPARE(f_getdata(child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))), last);
        QCOMPARE(w->list()->rowCount(), 0);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QCOMPARE(listed(w->list()->store()), sorted(expected));
        QCOMPARE(desk->messages.count(), 0);
    }

    // Month and day decide, both bounds included, the years ignored; a span whose first day
    // comes after its last runs over the year end. 02-29 is listed only when it lies between the
    // bounds, in a common year as in a leap year. A second query gives the same list.
    void listsTheBirthdaysOfTheSpan_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both bounds included") << QDate(2026, 6, 20) << QDate(2026, 7, 20) << "六月二十 七月二十 无生日";
        QTest::newRow("one day") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << "三月一 无生日";
        QTest::newRow("years ignored") << QDate(2025, 3, 1) << QDate(2026, 3, 31) << "三月一 三月卅一 无生日";
        QTest::newRow("02-28 to 03-01 covers 02-29") << QDate(2026, 2, 28) << QDate(2026, 3, 1) << "二月廿八 闰日 三月一 无生日";
        QTest::newRow("ending 02-28 of a common year") << QDate(2027, 2, 28) << QDate(2027, 2, 28) << "二月廿八 无生日";
        QTest::newRow("ending 02-28 of a leap year") << QDate(2028, 2, 28) << QDate(2028, 2, 28) << "二月廿八 无生日";
        QTest::newRow("03-01 of a common year") << QDate(2027, 3, 1) << QDate(2027, 3, 1) << "三月一 无生日";
        QTest::newRow("12-20 to 01-10, over the year end")
            << QDate(2026, 12, 20) << QDate(2027, 1, 10) << "腊月二十 除夕 元旦 一月十 无生日";
    }
    void listsTheBirthdaysOfTheSpan()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, expected);
        QPointer<w_vipkhtx> w = open();
        QVERIFY(w);
        setSpan(*w, first, last);
        for (int query = 1; query <= 2; ++query) {
            QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
            QCOMPARE(listed(w->list()->store()), sorted(expected));
        }
        QCOMPARE(desk->messages.count(), 0);
    }

    // 保存 writes the rows shown as quoted, tab-separated text with CR LF under the chosen name;
    // a cancelled dialog writes nothing. 打印 previews the same rows.
    void exportsAndPrintsTheListAsShown()
    {
        QPointer<w_vipkhtx> w = open();
        QVERIFY(w);
        setSpan(*w, QDate(2026, 6, 20), QDate(2026, 7, 20));
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QTemporaryDir dir;
        desk->files.answer(dir.filePath(QStringLiteral("生日")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        QCOMPARE(desk->files.titles().last(), QStringLiteral("请选择文件"));
        QCOMPARE(desk->files.filters().last(), QStringLiteral("EXCEL 文件 (*.xls)"));
        QFile file(dir.filePath(QStringLiteral("生日.xls")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = text::fromGbk(file.readAll()).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4);  // three rows, each ended by CR LF
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("\"261201002\"\t\"\"\t\"六月二十\"\t\"0\"\t")), qPrintable(lines.at(0)));
        QVERIFY(lines.at(0).contains(QStringLiteral("\t\"1980-06-20\"\t")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));  // cancelled
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("生日.xls")});

        QVERIFY(driver::click(*w, QStringLiteral("cb_4")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(listed(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store()), sorted("六月二十 七月二十 无生日"));
        preview->close();
        driver::settle();
        QCOMPARE(desk->messages.count(), 0);
    }

    // A read that fails shows the database's text and leaves the list empty.
    void failedReadIsShown()
    {
        QPointer<w_vipkhtx> w = open();
        QVERIFY(w);
        Transaction &t = desk->sqlhy();
        QVERIFY(t.execute(QStringLiteral("ALTER TABLE xy_hygl RENAME TO xy_hygl_old")) && t.commit());
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        const bool restored = t.execute(QStringLiteral("ALTER TABLE xy_hygl_old RENAME TO xy_hygl")) && t.commit();
        QCOMPARE(w->list()->rowCount(), 0);
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("错误"));
        QVERIFY2(desk->messages.last().text.contains(QStringLiteral("xy_hygl")), qPrintable(desk->messages.last().text));
        QVERIFY(restored);
        desk->messages.clear();
    }

    // In chain mode from the head office's file: a card holder shows the card account's points,
    // spend and uses (an empty figure as 0), a card number without an account 0, 0 and 0, a
    // customer without a card his own; nothing is written. The rows come as the database returns
    // them (here as written), not by VIP number.
    void cardHoldersShowTheirCardFigures()
    {
        desk.reset();
        member_desk::Desk chain({.chain = true});
        REQUIRE_MEMBER_DESK(chain);
        QVERIFY(chain.members()
                    .vip(QStringLiteral("261201004"), QStringLiteral("无卡"), {.points = 60})
                    .vip(QStringLiteral("261201001"), QStringLiteral("持卡"), {.card = QStringLiteral("A001"), .points = 5})
                    .vip(QStringLiteral("261201003"), QStringLiteral("无户"), {.card = QStringLiteral("A999"), .points = 40})
                    .vip(QStringLiteral("261201002"), QStringLiteral("空分"), {.card = QStringLiteral("A002"), .points = 6})
                    .card(QStringLiteral("A001"), {.points = 120, .spent = Money::fromYuan(350), .timesUsed = 7})
                    .card(QStringLiteral("A002"), {.spent = Money::fromYuan(10), .timesUsed = 1})
                    .ok());
        QVERIFY(chain.sqlhy().execute(QStringLiteral("UPDATE xy_hygl SET dqjf = NULL WHERE hybh = 'A002'")) && chain.sqlhy().commit());
        QPointer<w_vipkhtx> w = chain.open<w_vipkhtx>(kMenuItem, names::w_vipkhtx);
        QVERIFY(w);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        const QStringList headings{QStringLiteral("客户名称"), QStringLiteral("累计积分"), QStringLiteral("累计消费"),
                                   QStringLiteral("累计次数")};
        QCOMPARE(w->list()->rowCount(), 4);
        QCOMPARE(shown(*w->list(), 1, headings), QStringList({"无卡", "60", "", "0"}));
        QCOMPARE(shown(*w->list(), 2, headings), QStringList({"持卡", "120", "350", "7"}));
        QCOMPARE(shown(*w->list(), 3, headings), QStringList({"无户", "0", "0", "0"}));
        QCOMPARE(shown(*w->list(), 4, headings), QStringList({"空分", "0", "10", "1"}));
        QCOMPARE(chain.memberScalar(QStringLiteral("SELECT SUM(ljjf) FROM u_vipkh")).toInt(), 111);
        QVERIFY(chain.memberScalar(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = 'A002'")).isNull());
        QCOMPARE(chain.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh")).toInt(), 0);
        QCOMPARE(chain.messages.count(), 0);
        driver::closeWorkWindows();
    }
};

QTEST_MAIN(VipBirthdaysTest)
#include "tst_vip_birthdays.moc"
