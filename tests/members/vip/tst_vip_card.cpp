#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "platform/dw_preview.h"
#include "query_drive.h"

#include <QLineEdit>

// The customer card, opened by a double click in the VIP query: one customer with the card
// account's figures for a card holder, printed through the preview, changing nothing.
namespace {

using namespace query_drive;

QPointer<w_vipkh_card> cardWindow()
{
    return windows::find<w_vipkh_card>(QString::fromLatin1(names::w_vipkh_card));
}

QString field(const QWidget &window, const char *column)
{
    return driver::child<QLineEdit>(*list(window)->form(), QString::fromLatin1(column))->text();
}

} // namespace

class VipCardTest : public QObject {
    Q_OBJECT
private slots:
    // A double click opens the card of the row's customer beside the query: a card holder's
    // figures are the account's, a card number without an account shows 0, 0 and 0, a customer
    // without a card keeps his own; the print preview shows the card as it stands; nothing is
    // written.
    void doubleClickOpensTheCustomersCard_data()
    {
        QTest::addColumn<QString>("vip");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("card holder") << QStringLiteral("260101001") << QStringLiteral("K100") << QStringList{"120", "350", "7"};
        QTest::newRow("card without account") << QStringLiteral("260101002") << QStringLiteral("K200") << QStringList{"0", "0", "0"};
        QTest::newRow("no card") << QStringLiteral("260101003") << QString() << QStringList{"30", "66.5", "3"};
    }
    void doubleClickOpensTheCustomersCard()
    {
        QFETCH(QString, vip);
        QFETCH(QString, card);
        QFETCH(QStringList, shown);
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        desk.members()
            .vip(QStringLiteral("260101001"), QStringLiteral("张三"), {.card = QStringLiteral("K100"), .points = 50, .birth = QDate(1980, 2, 29)})
            .card(QStringLiteral("K100"), {.points = 120, .spent = Money::fromYuan(350), .timesUsed = 7})
            .vip(QStringLiteral("260101002"), QStringLiteral("李四"), {.card = QStringLiteral("K200"), .points = 80})
            .vip(QStringLiteral("260101003"), QStringLiteral("王五"), {.points = 30});
        QVERIFY(desk.members().ok());
        QVERIFY(desk.sqlhy().execute(QStringLiteral("UPDATE u_vipkh SET ljxf = 66.5, xfcs = 3")));
        QVERIFY(desk.sqlhy().commit());

        QPointer<w_vipkhcx> query = openQuery(desk);
        QVERIFY(query);
        QVERIFY(doubleClickRow(*query, rowOf(*query, vip)));
        QPointer<w_vipkh_card> opened = cardWindow();
        QVERIFY(opened);
        QVERIFY(query);
        QCOMPARE(list(*opened)->rowCount(), 1);
        QCOMPARE(field(*opened, "vipbh"), vip);
        QCOMPARE(field(*opened, "hykh"), card);
        QCOMPARE((QStringList{field(*opened, "ljjf"), field(*opened, "ljxf"), field(*opened, "xfcs")}), shown);
        if (vip == QLatin1String("260101001"))
            QCOMPARE(field(*opened, "csrq"), QStringLiteral("1980-02-29 00:00:00"));

        QVERIFY(driver::click(*opened, QStringLiteral("uo_1")));
        driver::settle();
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(preview->printView()->store().rowCount(), 1);
        QCOMPARE(figures(preview->printView()->store(), 1), shown);
        preview->close();
        QVERIFY(driver::click(*opened, QStringLiteral("uo_2")));
        driver::settle();
        QVERIFY(!opened);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT SUM(ljjf) FROM u_vipkh")).toInt(), 160);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT dqjf FROM xy_hygl")).toInt(), 120);
        QCOMPARE(desk.messages.count(), 0);
    }

    // A row without a VIP number opens no card.
    void rowWithoutNumberOpensNothing()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(desk.members().vip(QStringLiteral(""), QStringLiteral("无编号")).ok());
        QPointer<w_vipkhcx> query = openQuery(desk);
        QVERIFY(query);
        QCOMPARE(list(*query)->rowCount(), 1);
        QVERIFY(doubleClickRow(*query, 1));
        QVERIFY(!cardWindow());
    }
};

QTEST_MAIN(VipCardTest)
#include "tst_vip_card.moc"
