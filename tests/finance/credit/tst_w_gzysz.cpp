#include "fault_sweep.h"
#include "finance/credit/names.h"
#include "finance/shift/names.h"
#include "ledger_desk.h"
#include "uikit/nvo_color_edits.h"

#include <QPushButton>
#include <QTest>

// "当前帐务月份设置" of 应收帐管理: the month shown is the one stored, 确定 stores the month typed
// as the one row of jd_gzqb (all rows when there are several) in one transaction, and a
// failure or a text that is no month stores nothing and never says it succeeded.
namespace {

const QString kItem = QStringLiteral("m_当前帐务月份设置");
const QDateTime kNow = at(QStringLiteral("2009-03-10 09:00:00"));

struct Fixture : ledger_desk::Desk {
    QPointer<SheetWindow> window;
    Fixture() : Desk(kNow) {}

    bool months(const QStringList &stored)
    {
        for (const QString &month : stored) {
            if (!t().execute(QStringLiteral("INSERT INTO jd_gzqb (bqyf) VALUES (?)"), {month}))
                return false;
        }
        return t().commit();
    }
    bool open()
    {
        window = Desk::open(kItem, names::w_gzysz);
        return window;
    }
    nvo_color_editmask *field() const { return driver::child<nvo_color_editmask>(*window, QStringLiteral("em_1")); }
    bool enter(const QString &typed)
    {
        field()->setText(QString());
        QTest::keyClick(field(), Qt::Key_Home);
        const bool typedIn = driver::type(field(), typed);
        driver::leave(field());
        return typedIn;
    }
};

} // namespace

class CurrentMonthTest : public QObject {
    Q_OBJECT
private slots:
    // The window shows what is stored; 确定 stores the month typed: the first month inserts the
    // one row, later ones change every row, and the text stored is the seven characters shown.
    void store_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("none yet") << QStringList{} << "" << "200901" << QStringList{"2009-01"};
        QTest::newRow("one row") << QStringList{"2009-01"} << "2009-01" << "200912" << QStringList{"2009-12"};
        QTest::newRow("several rows") << QStringList{"2008-11", "2009-02"} << "2008-11" << "201001"
                                      << QStringList{"2010-01", "2010-01"};
    }
    void store()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.months(stored));
        QVERIFY(f.open());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("当前帐务月份设置"));
        QCOMPARE(f.field()->text().trimmed(), shown);
        QVERIFY(f.enter(typed));
        driver::click(*f.window, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.messages.last().text, QStringLiteral("操作成功!"));
        QCOMPARE(f.currentMonths(), after);
        QVERIFY(f.window);  // stays open until 退出
        driver::click(*f.window, QStringLiteral("cb_2"));
        driver::settle();
        QVERIFY(!f.window);
    }

    // A field holding no month stores nothing.
    void noMonthStoresNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.months({QStringLiteral("2009-02")}));
        QVERIFY(f.open());
        f.field()->setText(QString());
        driver::click(*f.window, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("请输入正确的帐务月份!")});
        QCOMPARE(f.currentMonths(), QStringList{QStringLiteral("2009-02")});
    }

    // A failure at any statement, or of the commit, rolls back, shows the database's text and
    // never "操作成功!"; both with no row yet (insert) and with one (update).
    void failureStoresNothing_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("insert") << QStringList{};
        QTest::newRow("update") << QStringList{"2009-01"};
    }
    void failureStoresNothing()
    {
        QFETCH(QStringList, stored);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.months(stored));
        QVERIFY(f.open());
        QVERIFY(f.enter(QStringLiteral("200903")));
        const faults::Result swept = faults::sweep(
            f.t(), [&] { f.messages.clear(); driver::click(*f.window, QStringLiteral("cb_1")); },
            [&](const QString &where) {
                return f.faultShown(where);
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.messages.last().text, QStringLiteral("操作成功!"));
        QCOMPARE(f.currentMonths(), QStringList{QStringLiteral("2009-03")});
    }

    // The item opens the window beside the work window, which stays open.
    void opensBesideTheWorkWindow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(frame_drive::fromMenu(QStringLiteral("m_冲帐"), names::w_cz));
        QVERIFY(f.open());
        QVERIFY(windows::find<SheetWindow>(QString::fromLatin1(names::w_cz)));
    }
};

QTEST_MAIN(CurrentMonthTest)
#include "tst_w_gzysz.moc"
