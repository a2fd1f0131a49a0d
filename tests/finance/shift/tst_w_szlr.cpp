#include "fault_sweep.h"
#include "frame_drive.h"
#include "app/all_windows.h"
#include "finance/shift/names.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dialect.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "platform/text.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

// The income and expense book as the finance operator keeps it: opened from the frame menu with
// the finance right, one line per confirmation with trimmed texts on the server's time of day,
// a bad amount refused, a failed insert shown with the fields kept.
using driver::child;

namespace {

const QDateTime kServerNow = at(QStringLiteral("2026-06-01 15:20:07"));
const QDateTime kPcNow = at(QStringLiteral("2026-06-01 09:01:02"));
const QString kClerk = QStringLiteral("财务员");
const QString kLevel = QStringLiteral("财务");

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock serverClock{kServerNow};
    FakePcClock pcClock{kPcNow};
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;
    QPointer<SheetWindow> window;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, kLevel, QString(), kServerNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(database.sqlca());
        h.level(kLevel, {12}).account(kClerk);
        if (!h.ok())
            return;
        frame.emplace();
        window = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_收支帐录入"), names::w_szlr);
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    void fill(const char *field, const QString &text)
    {
        auto *edit = child<QLineEdit>(*window, QString::fromLatin1(field));
        edit->setFocus();
        edit->clear();
        driver::type(edit, text);
    }
    QString field(const char *name) const { return child<QLineEdit>(*window, QString::fromLatin1(name))->text(); }
    void confirm() { driver::click(*window, QStringLiteral("cb_1")); }

    // The book's lines as "lb|xm|je|rq|jsr|spr|bz", as another PC reads them.
    QStringList lines() const
    {
        Transaction other(QStringLiteral("other_pc"));
        QStringList all;
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("no connection")};
        other.selectEach(QStringLiteral("SELECT lb, xm, je, rq, jsr, spr, bz FROM u_szb ORDER BY u_id"), {},
                         [&all](const QStringList &, QVector<QVariant> &v) {
                             all << QStringList{v[0].toString(), v[1].toString(), Money::fromVariant(v[2]).toShortText(),
                                                Dialect::canonical(Dialect::toDateTime(v[3])), v[4].toString(),
                                                v[5].toString(), v[6].toString()}
                                        .join(QLatin1Char('|'));
                         });
        return all;
    }
};

} // namespace

class IncomeBookTest : public QObject {
    Q_OBJECT

private slots:
    // A confirmed line is stored with its texts trimmed (spaces inside kept), the amount as typed,
    // the chosen day at the SERVER's time of day; the fields stay for the next line.
    void storesLine_data()
    {
        QTest::addColumn<bool>("expense");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("stored");
        QTest::newRow("income") << false << QStringLiteral(" 88.50 ") << QStringLiteral("收入||88.5");
        QTest::newRow("expense, negative") << true << QStringLiteral("-12.3") << QStringLiteral("支出||-12.3");
    }
    void storesLine()
    {
        QFETCH(bool, expense);
        QFETCH(QString, amount);
        QFETCH(QString, stored);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.field("sle_jsr"), kClerk);
        QVERIFY(child<QRadioButton>(*f.window, QStringLiteral("rb_1"))->isChecked());
        if (expense)
            driver::click(*f.window, QStringLiteral("rb_2"));
        f.fill("sle_xm", QStringLiteral("  洗衣 费  "));
        f.fill("sle_je", amount);
        f.fill("sle_jsr", QStringLiteral(" 张三 "));
        f.fill("sle_spr", QStringLiteral("李四  "));
        f.fill("sle_bz", QStringLiteral("  月 结"));
        child<uo_comctl_datetime>(*f.window, QStringLiteral("uo_1"))->of_setdatetime(at(QStringLiteral("2026-05-20 00:00:00")));
        f.confirm();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("录入成功!")});
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        const QStringList parts = stored.split(QLatin1Char('|'));
        const QString line = QStringList{parts.at(0), QStringLiteral("洗衣 费"), parts.at(2),
                                         QStringLiteral("2026-05-20 15:20:07"), QStringLiteral("张三"),
                                         QStringLiteral("李四"), QStringLiteral("月 结")}
                                 .join(QLatin1Char('|'));
        QCOMPARE(f.lines(), QStringList{line});
        QCOMPARE(f.field("sle_xm"), QStringLiteral("  洗衣 费  "));
        // The same again is a second line.
        f.confirm();
        QCOMPARE(f.lines(), (QStringList{line, line}));
    }

    // A text field without a length limit takes no character GBK cannot hold: typed or picked
    // from the input method, it is refused with the message and never stored; the rest stays.
    void textsRefuseWhatGbkCannotHold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("inputMethod");  // else typed key by key
        QTest::addColumn<QString>("entered");
        QTest::newRow("item, typed") << QStringLiteral("sle_xm") << false << QStringLiteral("ẞϡ");
        QTest::newRow("remark, typed") << QStringLiteral("sle_bz") << false << QStringLiteral("ẞϡ");
        QTest::newRow("approver, an emoji") << QStringLiteral("sle_spr") << true << QStringLiteral("\U0001F600");
    }
    void textsRefuseWhatGbkCannotHold()
    {
        QFETCH(QString, field);
        QFETCH(bool, inputMethod);
        QFETCH(QString, entered);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.fill("sle_xm", QStringLiteral("房租"));
        f.fill("sle_je", QStringLiteral("10"));
        f.fill("sle_spr", QStringLiteral("李四"));
        f.fill("sle_bz", QStringLiteral("月结"));
        auto *edit = child<QLineEdit>(*f.window, field);
        const QString before = edit->text();
        edit->setFocus();
        edit->end(false);
        if (inputMethod)
            driver::commitInput(edit, entered);
        else
            driver::type(edit, entered);
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList{text::kNotEncodable});
        QCOMPARE(edit->text(), before);
        f.messages.clear();
        f.confirm();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("录入成功!")});
        QCOMPARE(f.lines(), QStringList{QStringLiteral("收入|房租|10|2026-06-01 15:20:07|财务员|李四|月结")});
    }

    // An amount that is no number, or none, is refused and nothing is written; what was typed stays.
    void refusesAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("number and letters") << QStringLiteral("12abc");
    }
    void refusesAmount()
    {
        QFETCH(QString, amount);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.fill("sle_xm", QStringLiteral("房租"));
        f.fill("sle_je", amount);
        f.confirm();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("金额输入有误，请重新输入！")});
        QVERIFY(f.lines().isEmpty());
        QCOMPARE(f.field("sle_xm"), QStringLiteral("房租"));
        QCOMPARE(f.field("sle_je"), amount);
    }

    // A refused insert is rolled back and shown under "错误" with the database's text; the fields
    // stay, and the same line goes in once the database takes it.
    void failedInsert()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(fixtures::refuseStatements(f.database.sqlca(), QStringLiteral("u_szb"), QStringLiteral("INSERT")));
        f.fill("sle_xm", QStringLiteral("电费"));
        f.fill("sle_je", QStringLiteral("300"));
        f.confirm();
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("refused")), qPrintable(f.messages.last().text));
        QVERIFY(!f.database.sqlca().inTransaction());
        QVERIFY(f.lines().isEmpty());
        QCOMPARE(f.field("sle_xm"), QStringLiteral("电费"));
        QCOMPARE(f.field("sle_je"), QStringLiteral("300"));

        QVERIFY(fixtures::allowStatements(f.database.sqlca(), QStringLiteral("u_szb")));
        f.confirm();
        QCOMPARE(f.messages.last().text, QStringLiteral("录入成功!"));
        QCOMPARE(f.lines().size(), 1);
    }

    // A fault at the insert or at its commit: "错误" with the database's text, nothing stored
    // and the fields as typed; the clean run then stores the one line.
    void aFaultAnywhereKeepsTheLine()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.fill("sle_xm", QStringLiteral("电费"));
        f.fill("sle_je", QStringLiteral("300"));
        const faults::Result swept = faults::sweep(f.database.sqlca(), [&] {
            f.messages.clear();
            f.confirm();
        }, [&](const QString &where) {
            const bool told = f.messages.count() == 1 && f.messages.last().title == QStringLiteral("错误")
                              && f.messages.last().text.contains(Transaction::kInjectedFault);
            const bool kept = f.field("sle_xm") == QStringLiteral("电费") && f.field("sle_je") == QStringLiteral("300");
            if (!told || !kept)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
            return told && kept;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("录入成功!")});
        QCOMPARE(f.lines().size(), 1);
    }

    // The finance right is checked again at the save: a window left open after it was lost
    // writes nothing.
    void rightCheckedAtSave()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.fill("sle_je", QStringLiteral("5"));
        session::setRights(session::Rights{});
        f.confirm();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("你没有财务管理的权限！")});
        QVERIFY(f.lines().isEmpty());
    }
};

QTEST_MAIN(IncomeBookTest)
#include "tst_w_szlr.moc"
