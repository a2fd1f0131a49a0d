#include "frontdesk/vouchers/voucher_data.h"
#include "hotel_builder.h"
#include "platform/text.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// What the vouchers read besides their rows: the hotel's contact row, the guest's account, the
// figures a settlement stored, and the notice lines of vestral.ini.
namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 11:20:00"));
const QString kGuest = QStringLiteral("26-05-08001");
const QString kOther = QStringLiteral("26-05-08002");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(120)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .guest(QStringLiteral("赵一"), {.number = kGuest, .left = 1})
            .guest(QStringLiteral("钱二"), {.number = kOther, .left = 1});
    }

    Transaction &t() { return database.sqlca(); }

    bool run(const QString &sql, const QVariantList &binds = {})
    {
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }

    // A row of 附加费用表: charges and the parts of them paid part-way through the stay.
    bool charges(const QString &guest, const QString &room, int settled, const char *telephone, const char *dining,
                 const char *sundry, const char *paidTelephone = "0", const char *paidDining = "0", const char *paidSundry = "0")
    {
        return run(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {room, guest, yuan(telephone).toSql(), yuan(dining).toSql(), yuan(sundry).toSql(), settled,
                    yuan(paidTelephone).toSql(), yuan(paidDining).toSql(), yuan(paidSundry).toSql()});
    }
};

} // namespace

class VoucherDataTest : public QObject {
    Q_OBJECT
private slots:
    // Row 1 of 酒店信息表, trimmed; a null column is none (it voids its footer line); no row at
    // all is none.
    void contact()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("UPDATE 酒店信息表 SET 电话号码 = ' 0871-1234567 ', 传真号码 = NULL, 详细地址 = '春城路8号',"
                                     " 邮政编码 = '650000', 公司主页 = 'www.shanshui.cn', 电子信箱 = '' WHERE 酒店编号 = 1")));
        std::optional<vouchers::Contact> c = vouchers::readContact(f.t());
        QVERIFY(c);
        QCOMPARE(c->phone, std::optional<QString>(QStringLiteral("0871-1234567")));
        QVERIFY(!c->fax);
        QCOMPARE(c->address, std::optional<QString>(QStringLiteral("春城路8号")));
        QCOMPARE(c->postcode, std::optional<QString>(QStringLiteral("650000")));
        QCOMPARE(c->webPage, std::optional<QString>(QStringLiteral("www.shanshui.cn")));
        QCOMPARE(c->email, std::optional<QString>(QString()));

        QVERIFY(f.run(QStringLiteral("UPDATE 酒店信息表 SET 酒店编号 = 2")));
        QVERIFY(!vouchers::readContact(f.t()));
    }

    void guest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = '协议包月', 签单部门 = NULL, 预付款 = 800.5, xj = 300,"
                                     " qd = NULL, yhk = 0 WHERE 客人编号 = ?"),
                      {kGuest}));
        const std::optional<vouchers::GuestFacts> g = vouchers::readGuest(f.t(), kGuest);
        QVERIFY(g);
        QCOMPARE(g->type, QStringLiteral("协议包月"));
        QCOMPARE(g->signUnit, QString());
        QCOMPARE(g->deposit, yuan("800.50"));
        QCOMPARE(g->cash, std::optional<Money>(yuan("300")));
        QVERIFY(!g->signBill);
        QCOMPARE(g->bankCard, std::optional<Money>(Money()));
        QVERIFY(!vouchers::readGuest(f.t(), QStringLiteral("26-05-08999")));
    }

    // A settlement's stored figures: the guest's settled stays, and his settled other charges
    // less what an interim settlement paid of them. Open rows and other guests' rows count not.
    void settledCharges()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->pastStay(kGuest, QStringLiteral("101"), {.due = yuan("300"), .settled = 1})
            .pastStay(kGuest, QStringLiteral("102"), {.due = yuan("180.25"), .settled = 1})
            .pastStay(kGuest, QStringLiteral("102"), {.due = yuan("150"), .settled = 0})
            .pastStay(kOther, QStringLiteral("101"), {.due = yuan("999"), .settled = 1});
        QVERIFY(f.charges(kGuest, QStringLiteral("101"), 1, "50", "80", "10", "20", "30.5", "0"));
        QVERIFY(f.charges(kGuest, QStringLiteral("102"), 1, "5", "0", "2.5"));
        QVERIFY(f.charges(kGuest, QStringLiteral("102"), 0, "100", "100", "100"));
        QVERIFY(f.charges(kOther, QStringLiteral("101"), 1, "7", "7", "7"));

        const vouchers::SettledCharges expected{yuan("480.25"), yuan("35"), yuan("49.5"), yuan("12.5")};
        QCOMPARE(vouchers::readSettledCharges(f.t(), kGuest), expected);
        QCOMPARE(vouchers::readSettledCharges(f.t(), QStringLiteral("26-05-08999")), vouchers::SettledCharges());
    }

    // The five notice lines: a missing key or file gives an empty line; a file written in GBK
    // reads as well as one in UTF-8.
    void noticeLines_data()
    {
        QTest::addColumn<QByteArray>("file");  // empty: no vestral.ini
        QTest::addColumn<QStringList>("lines");
        const QString first = QStringLiteral("贵重物品请交前台寄存");
        const QString third = QStringLiteral("退房时间为中午十二点");
        const QString ini = QStringLiteral("[inform]\ninfor1=%1\ninfor3=%2\n[other]\ninfor2=不是这一节\n").arg(first, third);
        const QStringList expected{first, QString(), third, QString(), QString()};
        QTest::newRow("UTF-8") << ini.toUtf8() << expected;
        QTest::newRow("GBK") << text::toGbk(ini) << expected;
        QTest::newRow("no file") << QByteArray() << QStringList(5, QString());
    }
    void noticeLines()
    {
        QFETCH(QByteArray, file);
        TemporarySettings settings;
        if (!file.isEmpty())
            settings.writeProgramFile(QStringLiteral("vestral.ini"), file);
        QTEST(vouchers::noticeLines(), "lines");
    }
};

QTEST_MAIN(VoucherDataTest)
#include "tst_voucher_data.moc"
