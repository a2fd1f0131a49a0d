#include "member_desk.h"
#include "members/onecard/names.h"
#include "members/onecard/w_yktcx.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

// The account query: every one-card account with its goods name and the figures of the store
// logged in for, read once and never written back; the stepping search by card number; print
// preview, export and exit.
namespace {

QPointer<w_yktcx> openQuery(member_desk::Desk &desk)
{
    return desk.open<w_yktcx>(QStringLiteral("m_一卡通资料查询"), names::w_yktcx);
}

dw::DataWindow *list(const QWidget &window)
{
    return driver::child<dw::DataWindow>(window, QStringLiteral("dw_1"));
}

int rowOf(const dw::DataStore &rows, const QString &card)
{
    for (int row = 1; row <= rows.rowCount(); ++row) {
        if (rows.itemString(row, QStringLiteral("hybh")) == card)
            return row;
    }
    return 0;
}

// The goods and the three store figures of a card as shown: 计次商品, 本店积分, 本店消费, 本店次数.
QStringList shown(const dw::DataStore &rows, const QString &card)
{
    QStringList texts;
    const int row = rowOf(rows, card);
    for (const char *column : {"sbbm", "bdjf", "bdxf", "bdcs"}) {
        const dw::Column *c = rows.definition().findColumn(QString::fromLatin1(column));
        texts << (row > 0 ? dw::displayText(*c, rows.item(row, c->name)) : QStringLiteral("(not listed)"));
    }
    return texts;
}

void addCard(member_desk::Desk &desk, const QString &card, const QString &kind = QStringLiteral("折扣卡"), const QString &goods = {})
{
    QVERIFY(desk.members().card(card, {.holder = QStringLiteral("持卡人"), .kind = kind}).ok());
    if (!goods.isEmpty()) {
        QVERIFY(desk.sqlhy().execute(QStringLiteral("UPDATE xy_hygl SET sbbm = ? WHERE hybh = ?"), {goods, card}));
        QVERIFY(desk.sqlhy().commit());
    }
}

// A movement of a card at a store (a null store name: a null QString).
void addMovement(member_desk::Desk &desk, const QString &card, const QString &store, int points, const Money &paid)
{
    QVERIFY(desk.sqlhy().execute(QStringLiteral("INSERT INTO xy_hyxf (hykh, zj, xfze, rq, czy, mdmc, bcjf) VALUES (?, ?, ?, ?, '收银员', ?, ?)"),
                                 {card, paid.toSql(), paid.toSql(), QStringLiteral("2026-12-19 10:00:00"),
                                  store.isNull() ? QVariant() : QVariant(store), points}));
    QVERIFY(desk.sqlhy().commit());
}

void addGoods(Transaction &t, const QString &code, const QString &name)
{
    QVERIFY(t.execute(QStringLiteral("INSERT INTO xy_splb_spxmsz (xmbm, xmmc, sfgy) VALUES (?, ?, '是')"), {code, name}));
    QVERIFY(t.commit());
}

QString currentCard(const QWidget &window)
{
    const dw::DataWindow *rows = list(window);
    return rows->store().itemString(rows->getRow(), QStringLiteral("hybh"));
}

QStringList selectedCards(const QWidget &window)
{
    const dw::DataWindow *rows = list(window);
    QStringList cards;
    for (int row = 1; row <= rows->rowCount(); ++row) {
        if (rows->isSelected(row))
            cards << rows->store().itemString(row, QStringLiteral("hybh"));
    }
    return cards;
}

} // namespace

class OnecardQueryTest : public QObject {
    Q_OBJECT
private slots:
    // Each account with the name of its goods (from the store's items; empty for an unknown
    // code) and the points, spend and number of its movements under the store's name exactly;
    // without a chain login that is the empty name. Nothing reaches the accounts.
    void listsGoodsAndStoreFigures_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("counted");
        QTest::newRow("chain store") << true << QStringList{"", "15", "100.25", "2"} << QStringList{"桑拿", "2", "20.00", "1"};
        QTest::newRow("no chain: empty store name") << false << QStringList{"", "3", "30.00", "1"} << QStringList{"桑拿", "4", "40.00", "1"};
    }
    void listsGoodsAndStoreFigures()
    {
        QFETCH(bool, chain);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, counted);
        member_desk::Desk desk({.chain = chain, .rights = {2}});
        REQUIRE_MEMBER_DESK(desk);
        addCard(desk, QStringLiteral("K100"), QStringLiteral("储值卡"));
        addCard(desk, QStringLiteral("K200"), QStringLiteral("计次卡"), QStringLiteral("SP01"));
        addCard(desk, QStringLiteral("K300"), QStringLiteral("计次卡"), QStringLiteral("SP99"));
        addCard(desk, QStringLiteral("K400"));
        addGoods(desk.database.sqlca(), QStringLiteral("SP01"), QStringLiteral("桑拿"));
        addMovement(desk, QStringLiteral("K100"), member_desk::kStore, 10, Money::fromCents(9950));
        addMovement(desk, QStringLiteral("K100"), member_desk::kStore, 5, Money::fromCents(75));
        addMovement(desk, QStringLiteral("K100"), member_desk::kStore + QLatin1Char(' '), 100, Money::fromYuan(1000));
        addMovement(desk, QStringLiteral("K100"), QStringLiteral("西城店"), 7, Money::fromYuan(70));
        addMovement(desk, QStringLiteral("K100"), QStringLiteral(""), 3, Money::fromYuan(30));
        addMovement(desk, QStringLiteral("K100"), QString(), 1, Money::fromYuan(10));
        addMovement(desk, QStringLiteral("K200"), member_desk::kStore, 2, Money::fromYuan(20));
        addMovement(desk, QStringLiteral("K200"), QStringLiteral(""), 4, Money::fromYuan(40));
        if (chain) {
            // The store's own accounts and the head office's goods are not what the query reads.
            QVERIFY(fixtures::Members(desk.database.sqlca()).card(QStringLiteral("K900")).ok());
            addGoods(desk.sqlhy(), QStringLiteral("SP99"), QStringLiteral("总部商品"));
        }

        QPointer<w_yktcx> w = openQuery(desk);
        QVERIFY(w);
        const dw::DataStore &rows = list(*w)->store();
        QCOMPARE(rows.rowCount(), 4);
        QCOMPARE(shown(rows, QStringLiteral("K100")), stored);
        QCOMPARE(shown(rows, QStringLiteral("K200")), counted);
        QCOMPARE(shown(rows, QStringLiteral("K300")), (QStringList{"", "0", "0.00", "0"}));
        QCOMPARE(shown(rows, QStringLiteral("K400")), (QStringList{"", "0", "0.00", "0"}));
        QCOMPARE(desk.messages.count(), 0);

        QVERIFY(driver::click(*w, QStringLiteral("uo_2")));
        QVERIFY(!w);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl WHERE bdjf IS NOT NULL OR bdxf IS NOT NULL OR bdcs IS NOT NULL"))
                     .toInt(),
                 0);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT sbbm FROM xy_hygl WHERE hybh = 'K200'")).toString(), QStringLiteral("SP01"));
    }

    // 确定 selects the next account, in the list's order (the database's), from the last hit on
    // whose card number holds the text (spaces around it trimmed) as a LIKE pattern: "%" any run,
    // "_" one character, a quote itself. A miss leaves the list as it is and the next search
    // starts at the first account again; a new text goes on after the last hit. Each click's
    // expected hit, "-" for a miss.
    void searchStepsThroughTheCards_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("steps, misses after the last, starts over")
            << QStringList{"100", "100", "100", "100"} << QStringList{"E100", "C100", "-", "E100"};
        QTest::newRow("empty text: every card in turn")
            << QStringList{"", "", "", "", "", "", ""} << QStringList{"D300", "A10%", "E100", "B20'", "C100", "-", "D300"};
        QTest::newRow("no card holds it") << QStringList{"Z", "Z"} << QStringList{"-", "-"};
        QTest::newRow("percent any run") << QStringList{"1%0", "1%0", "1%0", "1%0"} << QStringList{"A10%", "E100", "C100", "-"};
        QTest::newRow("underscore one character") << QStringList{"1_0", "1_0", "1_0"} << QStringList{"E100", "C100", "-"};
        QTest::newRow("quote") << QStringList{"0'"} << QStringList{"B20'"};
        QTest::newRow("spaces around trimmed") << QStringList{"  300 "} << QStringList{"D300"};
        QTest::newRow("a new text goes on after the hit")
            << QStringList{"300", "100", "C", "C"} << QStringList{"D300", "E100", "C100", "-"};
    }
    void searchStepsThroughTheCards()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, hits);
        member_desk::Desk desk({.chain = true, .rights = {2}});
        REQUIRE_MEMBER_DESK(desk);
        for (const char *card : {"D300", "A10%", "E100", "B20'", "C100"})
            addCard(desk, QString::fromUtf8(card));
        QPointer<w_yktcx> w = openQuery(desk);
        QVERIFY(w);
        QCOMPARE(list(*w)->store().itemString(1, QStringLiteral("hybh")), QStringLiteral("D300"));
        QString current = currentCard(*w);
        QStringList selected;
        auto *edit = driver::child<QLineEdit>(*w, QStringLiteral("sle_1"));
        for (int click = 0; click < texts.size(); ++click) {
            edit->clear();
            QVERIFY(driver::type(edit, texts.at(click)));
            QVERIFY(driver::click(*w, QStringLiteral("uo_1")));
            if (hits.at(click) != QLatin1String("-"))
                current = hits.at(click), selected = QStringList{current};
            const QString step = QStringLiteral("click %1").arg(click + 1);
            QVERIFY2(currentCard(*w) == current, qPrintable(step + QStringLiteral(": on ") + currentCard(*w)));
            QVERIFY2(selectedCards(*w) == selected, qPrintable(step + QStringLiteral(": selected ") + selectedCards(*w).join(QLatin1Char(','))));
        }
        QCOMPARE(desk.messages.count(), 0);
    }

    // A list that cannot be read shows the database's text under "错误" and stays empty.
    void failedReadSaysWhy()
    {
        member_desk::Desk desk({.chain = true, .rights = {2}});
        REQUIRE_MEMBER_DESK(desk);
        addCard(desk, QStringLiteral("K100"));
        QVERIFY(desk.sqlhy().execute(QStringLiteral("ALTER TABLE xy_hygl RENAME TO xy_hygl_elsewhere")));
        QVERIFY(desk.sqlhy().commit());
        QPointer<w_yktcx> w = openQuery(desk);
        QVERIFY(w);
        QCOMPARE(list(*w)->rowCount(), 0);
        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(desk.messages.last().text.contains(QStringLiteral("xy_hygl")), qPrintable(desk.messages.last().text));
    }

    // 打印 previews the list as shown, goods names and store figures included; 保存 writes it as
    // tab-separated text under the chosen name, and a cancelled dialog writes nothing.
    void printAndSave()
    {
        member_desk::Desk desk({.chain = true, .rights = {2}});
        REQUIRE_MEMBER_DESK(desk);
        addCard(desk, QStringLiteral("K100"), QStringLiteral("计次卡"), QStringLiteral("SP01"));
        addCard(desk, QStringLiteral("K200"));
        addGoods(desk.database.sqlca(), QStringLiteral("SP01"), QStringLiteral("桑拿"));
        addMovement(desk, QStringLiteral("K100"), member_desk::kStore, 12, Money::fromCents(9950));
        QPointer<w_yktcx> w = openQuery(desk);
        QVERIFY(w);

        QVERIFY(driver::click(*w, QStringLiteral("uo_4")));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        const dw::DataStore &printed = preview->printView()->store();
        QCOMPARE(printed.rowCount(), 2);
        QCOMPARE(shown(printed, QStringLiteral("K100")), (QStringList{"桑拿", "12", "99.50", "1"}));
        preview->close();
        driver::settle();

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("cards.xls"));
        desk.files.answer(QString()).answer(path);
        QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
        QVERIFY(!QFile::exists(path));
        QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
        QCOMPARE(desk.files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(desk.files.filters().first(), QStringLiteral("EXCEL 文件 (*.xls)"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QStringList lines = text::fromGbk(saved.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        const QStringList values = lines.at(rowOf(list(*w)->store(), QStringLiteral("K100")) - 1).split(QLatin1Char('\t'));
        QCOMPARE(values.size(), 18);
        QCOMPARE(values.at(0), QStringLiteral("\"K100\""));
        QCOMPARE(values.mid(7, 1) + values.mid(10, 3), (QStringList{"\"桑拿\"", "\"12\"", "\"99.50\"", "\"1\""}));
        QCOMPARE(desk.messages.count(), 0);
    }
};

QTEST_MAIN(OnecardQueryTest)
#include "tst_onecard_query.moc"
