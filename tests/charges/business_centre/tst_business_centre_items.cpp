#include "query_desk.h"

#include "charges/business_centre/names.h"
#include "charges/business_centre/service_items_data.h"
#include "charges/business_centre/w_swsz.h"
#include "fault_sweep.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"

#include <QTest>

// 基本设置: the service items (u_swsz) kept in one list; 保存 writes what is pending in one
// transaction, names and codes as typed (empty or repeated too).
namespace {

const QString kMenuItem = QStringLiteral("m_基本设置0");
const QString kQuestion = QStringLiteral("你确实想删除吗!");

} // namespace

class BusinessCentreItemsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<query_desk::Desk> desk;

    QPointer<w_swsz> open() { return frame_drive::fromMenu<w_swsz>(kMenuItem, names::w_swsz); }
    // "bh|xm" of every row, as another PC reads them, in the table's order.
    QStringList saved()
    {
        Transaction other(QStringLiteral("reader"));
        if (!other.connect(desk->database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList rows;
        for (const Row &row : other.select(QStringLiteral("SELECT bh, xm FROM u_swsz ORDER BY u_id")))
            rows << row.text(QStringLiteral("bh")) + QLatin1Char('|') + row.text(QStringLiteral("xm"));
        return rows;
    }

private slots:
    void init()
    {
        desk = std::make_unique<query_desk::Desk>();
        REQUIRE_QUERY_DESK(*desk);
    }
    void cleanup()
    {
        if (QWidget *w = windows::find(QString::fromLatin1(names::w_swsz)))
            w->close();
        driver::settle();
        desk.reset();
    }

    // Added lines typed into are inserted, an untouched one is not; empty and repeated values
    // are kept as typed; the drop-down reads the names in the table's order.
    void addedItemsAreSavedAsTyped()
    {
        QPointer<w_swsz> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("基本设置"));
        QCOMPARE(w->dw_1->rowCount(), 0);
        // With no line the question is asked all the same, and Yes removes nothing.
        desk->messages.answer(1);
        QVERIFY(driver::click(w->uo_2));
        QCOMPARE(desk->messages.texts(), QStringList{kQuestion});
        desk->messages.clear();

        const QStringList typed{"01|复印", "02|打字", "|复印", "03|"};
        for (int i = 0; i < typed.size(); ++i) {
            QVERIFY(driver::click(w->uo_1));
            QCOMPARE(w->dw_1->getRow(), i + 1);
            const QStringList values = typed.at(i).split(QLatin1Char('|'));
            if (!values.at(0).isEmpty())
                QVERIFY(frame_drive::typeInCell(w->dw_1, i + 1, QStringLiteral("bh"), values.at(0)));
            if (!values.at(1).isEmpty())
                QVERIFY(frame_drive::typeInCell(w->dw_1, i + 1, QStringLiteral("xm"), values.at(1)));
        }
        QVERIFY(driver::click(w->uo_1));  // left empty
        QVERIFY(driver::click(w->uo_3));
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(saved(), typed);
        QCOMPARE(service_items::readNames(desk->t()).value_or(QStringList{"failed"}), (QStringList{"复印", "打字", "复印", ""}));
    }

    // A change and a deletion stay in the list until 保存; No keeps the line; closing drops
    // what is pending without a question.
    void changesAndDeletionsWaitForTheSave()
    {
        Transaction &t = desk->t();
        for (const char *item : {"复印", "打字", "传真"})
            QVERIFY(t.execute(QStringLiteral("INSERT INTO u_swsz (bh, xm) VALUES ('', ?)"), {QString::fromUtf8(item)}));
        QVERIFY(t.commit());
        QPointer<w_swsz> w = open();
        QVERIFY(w);
        QCOMPARE(w->dw_1->rowCount(), 3);

        QVERIFY(w->dw_1->setRow(1));
        desk->messages.answer(2);
        QVERIFY(driver::click(w->uo_2));
        QCOMPARE(w->dw_1->rowCount(), 3);
        desk->messages.answer(1);
        QVERIFY(driver::click(w->uo_2));
        QCOMPARE(w->dw_1->rowCount(), 2);
        QVERIFY(frame_drive::typeInCell(w->dw_1, 1, QStringLiteral("xm"), QStringLiteral("扫描")));
        QCOMPARE(saved(), (QStringList{"|复印", "|打字", "|传真"}));
        QVERIFY(driver::click(w->uo_3));
        QCOMPARE(saved(), (QStringList{"|扫描", "|传真"}));

        QVERIFY(driver::click(w->uo_1));
        QVERIFY(frame_drive::typeInCell(w->dw_1, 3, QStringLiteral("xm"), QStringLiteral("装订")));
        desk->messages.clear();
        QVERIFY(driver::click(w->uo_4));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(saved(), (QStringList{"|扫描", "|传真"}));
    }

    // A fault at each statement and at the commit of a save that deletes, changes and adds:
    // "保存数据不成功!" with the database's text, nothing written, and the list keeps every
    // pending change; the clean run then writes them all.
    void aFailedSaveKeepsTheItems()
    {
        Transaction &t = desk->t();
        for (const char *item : {"复印", "打字", "传真"})
            QVERIFY(t.execute(QStringLiteral("INSERT INTO u_swsz (bh, xm) VALUES ('', ?)"), {QString::fromUtf8(item)}));
        QVERIFY(t.commit());
        QPointer<w_swsz> w = open();
        QVERIFY(w);
        QVERIFY(w->dw_1->setRow(1));
        desk->messages.answer(1);
        QVERIFY(driver::click(w->uo_2));
        QVERIFY(frame_drive::typeInCell(w->dw_1, 1, QStringLiteral("xm"), QStringLiteral("扫描")));
        QVERIFY(driver::click(w->uo_1));
        QVERIFY(frame_drive::typeInCell(w->dw_1, 3, QStringLiteral("bh"), QStringLiteral("04")));
        QVERIFY(frame_drive::typeInCell(w->dw_1, 3, QStringLiteral("xm"), QStringLiteral("装订")));
        const auto shown = [&] {
            QStringList rows;
            for (int row = 1; row <= w->dw_1->rowCount(); ++row)
                rows << w->dw_1->store().itemString(row, QStringLiteral("bh")) + QLatin1Char('|')
                            + w->dw_1->store().itemString(row, QStringLiteral("xm"));
            return rows;
        };
        const QStringList typed{"|扫描", "|传真", "04|装订"};
        const faults::Result swept = faults::sweep(t, [&] {
            desk->messages.clear();
            driver::click(w->uo_3);
        }, [&](const QString &where) {
            const bool told = desk->messages.count() == 1 && desk->messages.last().title == QStringLiteral("错误：")
                              && desk->messages.last().text.startsWith(QStringLiteral("保存数据不成功!"))
                              && desk->messages.last().text.contains(Transaction::kInjectedFault);
            const bool kept = shown() == typed && w->dw_1->store().deletedCount() == 1;
            if (!told || !kept)
                qWarning("%s: %s / %s", qPrintable(where), qPrintable(desk->messages.texts().join(QLatin1String(" / "))),
                         qPrintable(shown().join(QLatin1String(" / "))));
            return told && kept;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(saved(), typed);
    }
};

QTEST_MAIN(BusinessCentreItemsTest)
#include "tst_business_centre_items.moc"
