#include "fault_sweep.h"
#include "finance/credit/month_end_data.h"
#include "finance/credit/names.h"
#include "hotel/credit_ledger.h"
#include "invariants.h"
#include "ledger_desk.h"
#include "other_pc.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "scripted_files.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// "帐户期初余额设置" of 应收帐管理: the unit rows of the current month, then one proposed row per
// credit unit without a row (each unit once, whatever its name holds); 保存 writes them in one
// transaction or keeps every edit; 导出 writes the list as ".xls" text where the operator says.
namespace {

const QString kItem = QStringLiteral("m_帐户期初余额设置");
const QString kMonth = QStringLiteral("2009-03");
const QString kA = QStringLiteral("A东方公司");
const QString kB = QStringLiteral("B南方公司");
const QString kQuote = QStringLiteral("C'O 公司");  // a quote and a blank in the name
const QString kGone = QStringLiteral("Z旧公司");    // a row naming no unit

Money yuan(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

struct Fixture : ledger_desk::Desk {
    QPointer<SheetWindow> window;
    Fixture() : Desk(at(QStringLiteral("2009-03-10 09:00:00"))) {}

    // Units A, B and C'O; in March a row of A with 100 and one naming no unit; B has a row of
    // February only.
    bool seed()
    {
        fixtures::Hotel h(t());
        h.creditUnit(kB).creditUnit(kQuote).creditUnit(kA);
        h.ledgerMonth(kA, kMonth, {.opening = yuan("100")}).ledgerMonth(kGone, kMonth, {.opening = yuan("-5")});
        h.ledgerMonth(kB, QStringLiteral("2009-02"), {.opening = yuan("7")});
        return h.ok() && t().execute(QStringLiteral("INSERT INTO jd_gzqb (bqyf) VALUES (?)"), {kMonth}) && t().commit();
    }
    bool open()
    {
        window = Desk::open(kItem, names::w_gzqcsz);
        return window;
    }
    dw::DataWindow *list() const { return driver::child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    // The list as "yf|gzdw|qcye", an empty balance as "-".
    QStringList shown() const
    {
        QStringList rows;
        const dw::DataStore &s = list()->store();
        for (int row = 1; row <= s.rowCount(); ++row) {
            const QVariant opening = s.item(row, QStringLiteral("qcye"));
            rows << QStringList{s.itemString(row, QStringLiteral("yf")), s.itemString(row, QStringLiteral("gzdw")),
                                opening.isNull() ? QStringLiteral("-") : s.itemMoney(row, QStringLiteral("qcye")).toPlain()}
                        .join(QLatin1Char('|'));
        }
        return rows;
    }
    // Types into a cell of the list as the operator does: its editor opened, the text keyed in.
    bool type(int row, const QString &column, const QString &text) const
    {
        return frame_drive::typeInCell(list(), row, column, text);
    }
    void click(const char *button) const { driver::click(*window, QString::fromLatin1(button)); }
};

const QStringList kListed{kMonth + QStringLiteral("|") + kA + QStringLiteral("|100.00"),
                          kMonth + QStringLiteral("|") + kGone + QStringLiteral("|-5.00")};
const QStringList kProposed{kMonth + QStringLiteral("|") + kB + QStringLiteral("|-"),
                            kMonth + QStringLiteral("|") + kQuote + QStringLiteral("|-")};

} // namespace

class OpeningBalancesTest : public QObject {
    Q_OBJECT
private slots:
    // The month's rows first, then B and C'O proposed for the month with no balance; a second
    // opening proposes the same; the save writes the proposals as typed (C'O left empty) and
    // the edit of a listed row, says nothing, and the next opening proposes none.
    void proposeAndSave()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.seed());
        QVERIFY(f.open());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("帐户期初余额设置"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_2"))->text(), kMonth);
        QCOMPARE(f.shown(), kListed + kProposed);
        f.click("cb_3");
        driver::settle();
        QVERIFY(!f.window);
        QVERIFY(f.open());
        QCOMPARE(f.shown(), kListed + kProposed);

        QVERIFY(f.type(3, QStringLiteral("qcye"), QStringLiteral("50.5")));
        QVERIFY(f.type(1, QStringLiteral("qcye"), QStringLiteral("-20.25")));
        f.click("cb_1");
        QCOMPARE(f.messages.texts(), QStringList{});
        QCOMPARE(f.balances(), (QStringList{kB + QStringLiteral("|2009-02|7.00|-|-|-"),
                                            kA + QStringLiteral("|2009-03|-20.25|-|-|-"), kGone + QStringLiteral("|2009-03|-5.00|-|-|-"),
                                            kB + QStringLiteral("|2009-03|50.50|-|-|-"), kQuote + QStringLiteral("|2009-03|-|-|-|-")}));
        f.click("cb_3");
        driver::settle();
        QVERIFY(f.open());
        QCOMPARE(f.shown(), (QStringList{kMonth + QStringLiteral("|") + kA + QStringLiteral("|-20.25"), kListed.at(1),
                                         kMonth + QStringLiteral("|") + kB + QStringLiteral("|50.50"), kProposed.at(1)}));
    }

    // A failed save at any statement, or of the commit, shows "保存数据不成功!" under "错误："
    // with the database's text, writes nothing and keeps the rows as edited for the next save.
    void failedSaveKeepsTheEdits()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.seed());
        QVERIFY(f.open());
        QVERIFY(f.type(3, QStringLiteral("qcye"), QStringLiteral("8")));
        const faults::Result swept = faults::sweep(
            f.t(), [&] { f.messages.clear(); f.click("cb_1"); },
            [&](const QString &where) {
                const bool shown = f.messages.count() == 1 && f.messages.last().title == QStringLiteral("错误：")
                                   && f.messages.last().text.startsWith(QStringLiteral("保存数据不成功!"))
                                   && f.messages.last().text.contains(Transaction::kInjectedFault);
                if (!shown)
                    qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1Char('/'))));
                return shown && f.shown().at(2) == kMonth + QStringLiteral("|") + kB + QStringLiteral("|8.00");
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.balances().size(), 5);
    }

    // A row that another PC saved meanwhile for the same unit and month refuses the save with
    // the database's text; nothing of it is written.
    void unitSavedElsewhereRefuses()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.seed());
        QVERIFY(f.open());
        fixtures::Hotel h(f.t());
        QVERIFY(h.ledgerMonth(kQuote, kMonth, {.opening = yuan("3")}).ok());
        const QStringList before = f.balances();
        f.click("cb_1");
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
        QVERIFY(f.messages.last().text.startsWith(QStringLiteral("保存数据不成功!")));
        QCOMPARE(f.balances(), before);
        QCOMPARE(f.shown(), kListed + kProposed);
    }

    // Another PC closes the month while the list is open (on the server: while this PC's save
    // waits for it): the save is refused, nothing of it is written, the edits stay, and the
    // closed month keeps the balances it was closed with.
    void monthClosedMeanwhileRefuses()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.seed());
        // B's February, never closed, is no part of it.
        QVERIFY(f.t().execute(QStringLiteral("DELETE FROM jd_gzyb WHERE yf = '2009-02'")) && f.t().commit());
        QVERIFY(f.open());
        QVERIFY(f.type(1, QStringLiteral("qcye"), QStringLiteral("60")));
        QVERIFY(f.type(3, QStringLiteral("qcye"), QStringLiteral("8")));
        const QDateTime monthOver = at(QStringLiteral("2009-04-01 08:00:00"));
        const QString raced = raceWithOtherPc(
            f.database.connectionSpec(), [&](Operation &op) { return month_end::close(op, kMonth, monthOver).has_value(); },
            [&] { f.click("cb_1"); });
        QVERIFY2(raced.isEmpty(), qPrintable(raced));
        QCOMPARE(f.messages.texts(), QStringList{credit_ledger::closedMonthText(kMonth)});
        QCOMPARE(f.balances(), (QStringList{kA + QStringLiteral("|2009-03|100.00|0.00|0.00|100.00"),
                                            kGone + QStringLiteral("|2009-03|-5.00|0.00|0.00|-5.00"),
                                            kA + QStringLiteral("|2009-04|100.00|-|-|-"), kGone + QStringLiteral("|2009-04|-5.00|-|-|-")}));
        QCOMPARE(f.shown().at(0), kMonth + QStringLiteral("|") + kA + QStringLiteral("|60.00"));
        QCOMPARE(f.shown().at(2), kMonth + QStringLiteral("|") + kB + QStringLiteral("|8.00"));
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // 导出 asks for the file ("请选择文件", the .xls filter) and writes the rows shown as
    // tab-separated text; cancelling writes nothing. No message either way.
    void exportList()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.seed());
        QVERIFY(f.open());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("qcye.xls"));
        ScriptedFiles files;
        files.answer(QString());
        f.click("cb_2");
        QVERIFY(!QFile::exists(path));
        files.answer(path);
        f.click("cb_2");
        QCOMPARE(files.titles(), (QStringList{QStringLiteral("请选择文件"), QStringLiteral("请选择文件")}));
        QVERIFY(files.filters().at(0).contains(QStringLiteral("*.xls")));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = text::fromGbk(written.readAll());
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("\"2009-03\"\t\"%1\"\t\"100\"").arg(kA));
        QCOMPARE(lines.at(3), QStringLiteral("\"2009-03\"\t\"%1\"\t\"\"").arg(kQuote));
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(OpeningBalancesTest)
#include "tst_w_gzqcsz.moc"
