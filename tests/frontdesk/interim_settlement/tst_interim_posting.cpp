#include "frontdesk/interim_settlement/interim_data.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "refused_updates.h"
#include "schema/migrations.h"
#include "test_database.h"
#include "test_environment.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The interim settlement of checked-out rooms: one line per room, what each payment kind
// records, a failure anywhere leaving nothing behind, the run-away write-off, and the list of
// checked-out, unsettled stays with the guest a pick hands on.
using interim::Outcome;
using settlement::PaymentKind;
using Kind = interim::Outcome::Kind;

Q_DECLARE_METATYPE(settlement::PaymentKind)

namespace {

const QDateTime kNow = at(QStringLiteral("2026-06-01 11:00:00"));
const QString kClerk = QStringLiteral("王五");
const QString kTerminal = QStringLiteral("前台二号机");
// 赵一: 301 checked out in two segments (200 at the old price, 100 after), 302 checked out (50),
// still in 303. Open charges: 301 telephone 10 and dining 50 of which 20 paid already; 303 dining 99.
const QString kGuest = QStringLiteral("260528001");
const QString kName = QStringLiteral("赵一");
const QString kIdNumber = QStringLiteral("110101199001011234");
// 钱二: 401, 402, 403 checked out (30, 30, 40).
const QString kOther = QStringLiteral("260528002");
const QString kOtherName = QStringLiteral("钱二");
const QString kUnit = QStringLiteral("财务部");
const QString kSigner = QStringLiteral("钱经理");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;  // the actions show nothing themselves
    std::optional<fixtures::Hotel> hotel;

    explicit Fixture(int payment = 1)
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kTerminal);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(200)}).floor(QStringLiteral("三楼"));
        for (const char *room : {"301", "302", "303", "401", "402", "403"})
            hotel->room(QString::fromLatin1(room));
        hotel->guest(kName, {.number = kGuest, .payment = payment, .idType = QStringLiteral("身份证"), .idNumber = kIdNumber})
            .guest(kOtherName, {.number = kOther})
            .pastStay(kGuest, QStringLiteral("301"), {.due = yuan("200"), .flag = QStringLiteral("异价续房")})
            .pastStay(kGuest, QStringLiteral("301"), {.due = yuan("100")})
            .pastStay(kGuest, QStringLiteral("302"), {.due = yuan("50")})
            .pastStay(kGuest, QStringLiteral("303"), {.due = yuan("99"), .settled = 1})  // an earlier bill
            .stay(kGuest, QStringLiteral("303"), {.occupy = true})
            .pastStay(kOther, QStringLiteral("401"), {.due = yuan("30")})
            .pastStay(kOther, QStringLiteral("402"), {.due = yuan("30")})
            .pastStay(kOther, QStringLiteral("403"), {.due = yuan("40")})
            .deposit(kGuest, yuan("500"))
            .terminal(kTerminal)
            .shift(kTerminal, {.periodDeposits = yuan("1000"), .periodTakings = yuan("2000")});
        exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                            "VALUES ('301', ?, 10, 50, 0, 0, 0, 20, 0), ('303', ?, 0, 99, 0, 0, 0, 0, 0)"),
             {kGuest, kGuest});
        exec(QStringLiteral("UPDATE 客人信息表 SET 签单部门 = ?, 具体签单人 = ? WHERE 客人编号 = ?"), {kUnit, kSigner, kGuest});
        exec(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')"));
        exec(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, sfz, ljjf) VALUES ('V1', ?, ?, 5)"), {kName, kIdNumber});
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }

    // The rows of a query as "a|b|c"; columns with a leading '$' are amounts ("540.00").
    QStringList lines(const QString &table, const QStringList &columns, const QString &where = {},
                      const QVariantList &binds = {})
    {
        QStringList names;
        for (const QString &column : columns)
            names << (column.startsWith(QLatin1Char('$')) ? column.mid(1) : column);
        const QList<Row> rows =
            t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, where), binds);
        if (t().sqlcode == -1)
            return {QStringLiteral("<%1>").arg(t().sqlerrtext)};
        t().rollback();
        QStringList result;
        for (const Row &row : rows) {
            QStringList fields;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (!columns[i].startsWith(QLatin1Char('$')))
                    fields << row.text(names[i]).trimmed();
                else
                    fields << (row.isNull(names[i]) ? QString() : row.money(names[i]).toPlain());
            }
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }

    QStringList snapshot()
    {
        QStringList all;
        const auto dump = [&](const QString &table, const QStringList &columns, const QString &order) {
            all << table << lines(table, columns, QStringLiteral("ORDER BY ") + order);
        };
        dump(QStringLiteral("客人信息表"), {"客人编号", "离开", "$实付款", "签单编号", "黑名单", "理由"}, QStringLiteral("客人编号"));
        dump(QStringLiteral("客房客人入住历史表"), {"历史编号", "已结账", "$应付价格", "说明"}, QStringLiteral("历史编号"));
        dump(QStringLiteral("附加费用表"), {"附加编号", "结账", "操作员"}, QStringLiteral("附加编号"));
        dump(QStringLiteral("期内发生明细表"), {"序号", "$预付款", "$营业款"}, QStringLiteral("序号"));
        dump(QStringLiteral("u_zbyb"), {"zdh", "$qyf", "$qyy"}, QStringLiteral("zdh"));
        dump(QStringLiteral("jd_yhjz"), {"u_id", "$je"}, QStringLiteral("u_id"));
        dump(QStringLiteral("签单结账表"), {"签单编号", "$签单金额"}, QStringLiteral("签单编号"));
        dump(QStringLiteral("jd_krtz"), {"u_id", "$tzje"}, QStringLiteral("u_id"));
        dump(QStringLiteral("u_vipkh"), {"vipbh", "ljjf"}, QStringLiteral("vipbh"));
        return all;
    }

    // The guest's bill as the window loads it.
    QList<interim::Line> loadedLines(const QString &guest = kGuest, const QString &name = kName)
    {
        const interim::BillRead read = interim::readBill(t(), guest, name);
        t().rollback();
        return read.bill ? read.bill->lines : QList<interim::Line>();
    }

    interim::Posting posting(PaymentKind kind, const QString &guest = kGuest, const QString &name = kName)
    {
        interim::Posting p;
        p.guest = guest;
        p.name = name;
        p.kind = kind;
        if (kind == PaymentKind::SignBill)
            p.signBill = settlement::SignBill{kUnit, kSigner};
        p.lines = loadedLines(guest, name);
        return p;
    }
};

QString describe(const interim::Line &line)
{
    return QStringList{line.room, line.roomCharge.toPlain(), line.telephone.toPlain(), line.dining.toPlain(),
                       line.sundry.toPlain(), QString::number(line.stays.size())}
        .join(QLatin1Char('|'));
}

QStringList describe(const QList<interim::Line> &lines)
{
    QStringList all;
    for (const interim::Line &line : lines)
        all << describe(line);
    return all;
}

} // namespace

class InterimPostingTest : public QObject {
    Q_OBJECT

private slots:
    // One line per checked-out room: both segments of 301 with its other charges once, net of
    // the part paid; the room still occupied (303) has no line.
    void linesPerRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QCOMPARE(describe(f.loadedLines()), (QStringList{"301|300.00|10.00|30.00|0.00|2", "302|50.00|0.00|0.00|0.00|1"}));

        // Another part of 301's dining paid at an interim settlement of other charges.
        f.exec(QStringLiteral("UPDATE 附加费用表 SET yjcyf = 45 WHERE 房间名称 = '301'"));
        QCOMPARE(describe(f.loadedLines()), (QStringList{"301|300.00|10.00|5.00|0.00|2", "302|50.00|0.00|0.00|0.00|1"}));

        // The loader reads this guest only, and only while he is in house.
        const interim::BillRead gone = interim::readBill(f.t(), kGuest, QStringLiteral("赵"));
        f.t().rollback();
        QVERIFY(!gone.bill);
        QVERIFY(gone.failure.isEmpty());
    }

    // Every kind the registration can give records its money; cash-like kinds as takings in one
    // journal row for both rooms, never a settlement without a payment.
    void cashLikeKinds_data()
    {
        QTest::addColumn<PaymentKind>("kind");
        QTest::newRow("cash") << PaymentKind::Cash;
        QTest::newRow("cheque") << PaymentKind::Cheque;
        QTest::newRow("unknown") << PaymentKind::UnknownCash;
    }
    void cashLikeKinds()
    {
        QFETCH(PaymentKind, kind);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        const Outcome outcome = interim::post(f.posting(kind));

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.text, QStringLiteral("结账操作成功，实结款390元已记账！\n现在是否打印结账凭证？"));
        QCOMPARE(outcome.amount, yuan("390"));
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.lines(QStringLiteral("客房客人入住历史表"), {"房间名称", "已结账", "$应付价格", "结帐处理服务员"}, "ORDER BY 历史编号"),
                 (QStringList{"301|1|200.00|王五", "301|1|100.00|王五", "302|1|50.00|王五", "303|1|99.00|系统管理员",
                              "401|0|30.00|", "402|0|30.00|", "403|0|40.00|"}));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 结帐时间 = ? AND 结帐处理服务员 = ?"),
                          {kNow, kClerk})
                     .toInt(),
                 3);
        QCOMPARE(f.lines(QStringLiteral("附加费用表"), {"房间名称", "结账", "操作员"}, "ORDER BY 附加编号"),
                 (QStringList{"301|1|王五", "303|0|"}));
        // The guest keeps 303 and his account.
        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"离开", "$实付款", "$预付款"}, "WHERE 客人编号 = ?", {kGuest}),
                 QStringList{"0|390.00|500.00"});
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);
        QCOMPARE(f.lines(QStringLiteral("期内发生明细表"), {"客人编号", "$预付款", "$营业款", "房间名称", "操作人员"},
                         "WHERE 营业款 IS NOT NULL ORDER BY 序号"),
                 QStringList{kGuest + QStringLiteral("||390.00|301;302|王五")});
        QCOMPARE(f.lines(QStringLiteral("u_zbyb"), {"$qyf", "$qyy"}, "WHERE zdh = ?", {kTerminal}), QStringList{"1000.00|2390.00"});
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_yhjz")).toInt(), 0);
        // The VIP customer of that name and ID card: one point per 10 yuan.
        QCOMPARE(f.scalar(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = 'V1'")).toInt(), 5 + 39);
    }

    // The points go to the connection holding u_vipkh: the member database of a chain store;
    // a guest without a 身份证 gets none.
    void vipPoints_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("idType");
        QTest::addColumn<int>("here");
        QTest::addColumn<int>("headOffice");
        QTest::newRow("single hotel") << false << QStringLiteral("身份证") << 44 << 7;
        QTest::newRow("chain") << true << QStringLiteral("身份证") << 5 << 46;
        QTest::newRow("passport") << true << QStringLiteral("护照") << 5 << 7;
    }
    void vipPoints()
    {
        QFETCH(bool, chain);
        QFETCH(QString, idType);
        QFETCH(int, here);
        QFETCH(int, headOffice);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 证件类型 = ? WHERE 客人编号 = ?"), {idType, kGuest});
        QTemporaryDir folder;
        Transaction office(QStringLiteral("head_office"));
        ConnectionSpec where;
        where.database = folder.filePath(QStringLiteral("head_office.db"));
        QString error;
        QVERIFY(office.connect(where) && schema::upgrade(office, &error));
        QVERIFY(office.execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')"))
                && office.execute(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, sfz, ljjf) VALUES ('V1', ?, ?, 7)"),
                                  {kName, kIdNumber})
                && office.commit());
        if (chain)
            db::setMemberTransaction(&office);
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });

        QCOMPARE(interim::post(f.posting(PaymentKind::Cash)).kind, Kind::Settled);

        QCOMPARE(f.scalar(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = 'V1'")).toInt(), here);
        const auto points = office.selectOne(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = 'V1'"), {});
        office.rollback();
        QVERIFY(points);
        QCOMPARE(int(points->integer(QStringLiteral("ljjf"))), headOffice);
    }

    // The bank card: a row per room in cents, the remainder on the last; the shift's cash untouched.
    void bankCardInCents()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);

        const Outcome outcome = interim::post(f.posting(PaymentKind::BankCard, kOther, kOtherName));

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(f.lines(QStringLiteral("jd_yhjz"), {"krbh", "fjh", "$je", "flag", "czr"}, "ORDER BY u_id"),
                 (QStringList{kOther + QStringLiteral("|401|33.33|结帐|王五"), kOther + QStringLiteral("|402|33.33|结帐|王五"),
                              kOther + QStringLiteral("|403|33.34|结帐|王五")}));
        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"$实付款"}, "WHERE 客人编号 = ?", {kOther}), QStringList{"100.00"});
        QCOMPARE(f.lines(QStringLiteral("u_zbyb"), {"$qyf", "$qyy"}, "WHERE zdh = ?", {kTerminal}), QStringList{"1000.00|2000.00"});
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 营业款 IS NOT NULL")).toInt(), 0);
    }

    // With no room chosen nothing is settled, but the kind's statements still run with the
    // amount 0: cash a takings row of 0, a bank card no row, a sign bill a bill of 0.
    void noRoomChosen_data()
    {
        QTest::addColumn<int>("payment");
        QTest::addColumn<PaymentKind>("kind");
        QTest::addColumn<int>("journalRows");
        QTest::addColumn<int>("signBills");
        QTest::newRow("cash") << 1 << PaymentKind::Cash << 1 << 0;
        QTest::newRow("bank card") << 4 << PaymentKind::BankCard << 0 << 0;
        QTest::newRow("sign bill") << 2 << PaymentKind::SignBill << 0 << 1;
    }
    void noRoomChosen()
    {
        QFETCH(int, payment);
        QFETCH(PaymentKind, kind);
        QFETCH(int, journalRows);
        QFETCH(int, signBills);
        Fixture f(payment);
        REQUIRE_DATABASE(f.database);
        interim::Posting posting = f.posting(kind);
        posting.lines.clear();

        const Outcome outcome = interim::post(posting);

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.amount, Money());
        QVERIFY(outcome.text.startsWith(QStringLiteral("结账操作成功，实结款0元")));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 已结账 = 0 AND 客人编号 = ?"), {kGuest})
                     .toInt(),
                 3);
        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"离开", "$实付款"}, "WHERE 客人编号 = ?", {kGuest}), QStringList{"0|0.00"});
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 营业款 IS NOT NULL")).toInt(), journalRows);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 签单结账表 WHERE 签单金额 = 0")).toInt(), signBills);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_yhjz")).toInt(), 0);
        QCOMPARE(f.lines(QStringLiteral("u_zbyb"), {"$qyf", "$qyy"}, "WHERE zdh = ?", {kTerminal}), QStringList{"1000.00|2000.00"});
    }

    // A sign bill beside an identical earlier one: the guest gets the number of his own insert.
    void signBillBesideIdenticalBill()
    {
        Fixture f(2);
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("INSERT INTO 签单结账表 (客人编号, 部门名称, 签单人, 签单金额, 已结账, 签单日期) "
                              "VALUES (?, ?, ?, 390, 0, ?)"),
               {kGuest, kUnit, kSigner, kNow.addDays(-1)});
        const qint64 earlier = f.scalar(QStringLiteral("SELECT MAX(签单编号) FROM 签单结账表")).toLongLong();

        const Outcome outcome = interim::post(f.posting(PaymentKind::SignBill));

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.text, QStringLiteral("结账操作成功，实结款390元等待签单单位来结账！\n现在是否打印结账凭证？"));
        const qint64 number = f.scalar(QStringLiteral("SELECT MAX(签单编号) FROM 签单结账表")).toLongLong();
        QVERIFY(number != earlier);
        QCOMPARE(f.lines(QStringLiteral("签单结账表"), {"客人编号", "部门名称", "签单人", "$签单金额", "已结账"}, "WHERE 签单编号 = ?", {number}),
                 QStringList{kGuest + QStringLiteral("|财务部|钱经理|390.00|0")});
        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"$实付款", "签单编号", "离开"}, "WHERE 客人编号 = ?", {kGuest}),
                 QStringList{QStringLiteral("390.00|%1|0").arg(number)});
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_yhjz")).toInt(), 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表 WHERE 营业款 IS NOT NULL")).toInt(), 0);
    }

    // A statement failing in the middle, or a bill changed meanwhile: every statement ran, all
    // is rolled back, and the message counts the failures.
    void failureRollsBack_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("label");
        QTest::newRow("second room's stay") << "stay 302" << QStringLiteral("写入客房客人入住历史表出错!");
        QTest::newRow("journal") << "journal" << QStringLiteral("写入期内发生明细表出错!");
        QTest::newRow("charge posted meanwhile") << "charge" << QStringLiteral("该客人的账单已有变化");
    }
    void failureRollsBack()
    {
        QFETCH(QString, fault);
        QFETCH(QString, label);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const interim::Posting posting = f.posting(PaymentKind::Cash);
        if (fault == QLatin1String("stay 302"))
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("客房客人入住历史表"), QStringLiteral("UPDATE"),
                                               QStringLiteral("OLD.房间名称 = '302'")));
        else if (fault == QLatin1String("journal"))
            QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("期内发生明细表"), QStringLiteral("INSERT")));
        else
            f.exec(QStringLiteral("UPDATE 附加费用表 SET 电话费 = 25 WHERE 房间名称 = '301'"));
        const QStringList before = f.snapshot();

        const Outcome outcome = interim::post(posting);

        QCOMPARE(outcome.kind, Kind::Failed);
        QVERIFY(outcome.title.isEmpty());
        QVERIFY2(outcome.text.startsWith(settlement::kFailed + QStringLiteral("1 \n") + label), qPrintable(outcome.text));
        QCOMPARE(outcome.text.count(QLatin1Char('\n')), 1);
        QCOMPARE(f.snapshot(), before);
    }

    // The write-off: the account closed and blacklisted with the real unsettled total, the
    // deposit kept as takings and shared over the stays in cents, every open charge settled.
    void writeOff()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest});  // gone from 303 too
        QStringList asked;
        const Outcome outcome = interim::writeOff(kGuest, kName, [&](const QString &title, const QString &text) {
            asked << title + QLatin1Char('|') + text;
            return true;
        });

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.text, QStringLiteral("结账操作成功，实结款500元已记账！"));
        QCOMPARE(asked, QStringList{QStringLiteral("提示|你确认该客人已逃账？该操作不可恢复！")});
        // Unsettled: stays 350, other charges 40 + 99; less the deposit 500.
        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"离开", "$实付款", "黑名单", "理由", "离开处理服务员"}, "WHERE 客人编号 = ?", {kGuest}),
                 QStringList{"1|500.00|1|逃账-11|王五"});
        QCOMPARE(f.lines(QStringLiteral("客房客人入住历史表"), {"房间名称", "已结账", "$应付价格", "说明"},
                         "WHERE 客人编号 = ? AND 结帐时间 = ? AND 结帐处理服务员 = ? ORDER BY 历史编号", {kGuest, kNow, kClerk}),
                 (QStringList{"301|1|166.66|逃账", "301|1|166.66|逃账", "302|1|166.68|逃账"}));
        QCOMPARE(f.lines(QStringLiteral("附加费用表"), {"房间名称", "结账"}, "ORDER BY 附加编号"), (QStringList{"301|1", "303|1"}));
        QCOMPARE(f.lines(QStringLiteral("期内发生明细表"), {"$预付款", "$营业款", "房间名称"}, "WHERE 营业款 IS NOT NULL ORDER BY 序号"),
                 QStringList{"-500.00|500.00|301;302"});
        QCOMPARE(f.lines(QStringLiteral("u_zbyb"), {"$qyf", "$qyy"}, "WHERE zdh = ?", {kTerminal}), QStringList{"500.00|2500.00"});
        QCOMPARE(f.lines(QStringLiteral("jd_krtz"), {"krbh", "$yjje", "$sjje", "$tzje"}), QStringList{kGuest + QStringLiteral("|489.00|500.00|-11.00")});
    }

    // A room paid at an interim settlement before stays paid: the deposit kept comes on top.
    void writeOffAfterAnInterimSettlement()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest});
        interim::Posting posting = f.posting(PaymentKind::Cash);
        posting.lines = {posting.lines.last()};  // 302, 50
        QCOMPARE(interim::post(posting).kind, Kind::Settled);

        QCOMPARE(interim::writeOff(kGuest, kName, [](const QString &, const QString &) { return true; }).kind, Kind::Settled);

        QCOMPARE(f.lines(QStringLiteral("客人信息表"), {"离开", "$实付款", "理由"}, "WHERE 客人编号 = ?", {kGuest}),
                 QStringList{"1|550.00|逃账-61"});
        QCOMPARE(f.lines(QStringLiteral("客房客人入住历史表"), {"房间名称", "$应付价格", "说明"},
                         "WHERE 客人编号 = ? AND 已结账 = 1 AND 房间名称 <> '303' ORDER BY 历史编号", {kGuest}),
                 (QStringList{"301|250.00|逃账", "301|250.00|逃账", "302|50.00|"}));
    }

    // Refused while he keeps a room (a closed account holds none: he is checked out of it
    // first) and without a checked-out, unsettled stay: nothing asked, nothing written; No
    // writes nothing; a failing statement rolls everything back.
    void writeOffRefusedOrUndone()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        int questions = 0;
        const auto yes = [&](const QString &, const QString &) { return ++questions > 0; };
        const QStringList inHouse = f.snapshot();
        const Outcome keepsRoom = interim::writeOff(kGuest, kName, yes);
        QCOMPARE(keepsRoom.kind, Kind::Refused);
        QCOMPARE(keepsRoom.text, settlement::kRoomsInHouse);
        QCOMPARE(questions, 0);
        QCOMPARE(f.snapshot(), inHouse);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);

        f.exec(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest});
        f.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1 WHERE 客人编号 = ?"), {kGuest});
        const QStringList before = f.snapshot();
        const Outcome refused = interim::writeOff(kGuest, kName, yes);
        QCOMPARE(refused.kind, Kind::Refused);
        QCOMPARE(refused.text, settlement::kRunAwayWithoutStays);
        QCOMPARE(questions, 0);
        QCOMPARE(f.snapshot(), before);

        f.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 0 WHERE 客人编号 = ? AND 房间名称 <> '303'"), {kGuest});
        const QStringList open = f.snapshot();
        QCOMPARE(interim::writeOff(kGuest, kName, [](const QString &, const QString &) { return false; }).kind, Kind::Declined);
        QCOMPARE(f.snapshot(), open);

        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("u_zbyb"), QStringLiteral("UPDATE")));
        const Outcome failed = interim::writeOff(kGuest, kName, yes);
        QCOMPARE(failed.kind, Kind::Failed);
        QVERIFY(failed.title.isEmpty());
        QVERIFY2(failed.text.startsWith(settlement::kFailed + QStringLiteral("1 \n")), qPrintable(failed.text));
        QCOMPARE(f.snapshot(), open);
    }

    // What the question showed must still stand when the write-off is written: a deposit topped
    // up, a charge posted or a room taken on another PC meanwhile fails it, and nothing is written.
    void writeOffOfAChangedBill_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("deposit topped up") << "UPDATE 客人信息表 SET 预付款 = 预付款 + 100 WHERE 客人编号 = ?";
        QTest::newRow("charge posted") << "UPDATE 附加费用表 SET 餐饮费 = 餐饮费 + 10 WHERE 客人编号 = ? AND 结账 = 0";
        QTest::newRow("checked in again")
            << "INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 预付款) VALUES ('401', 1, 1, ?, '赵一', 0)";
    }
    void writeOffOfAChangedBill()
    {
        QFETCH(QString, meanwhile);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest});
        QStringList before;
        const Outcome outcome = interim::writeOff(kGuest, kName, [&](const QString &, const QString &) {
            f.exec(meanwhile, {kGuest});  // another PC, while the question is shown
            before = f.snapshot();
            return true;
        });
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(f.snapshot(), before);
    }

    // A payment kind the interim settlement does not take is refused before anything is written.
    void kindNotTakenIsRefused()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QStringList before = f.snapshot();
        const interim::Posting p = f.posting(PaymentKind::StoredValue);
        QVERIFY(!p.lines.isEmpty());
        const Outcome outcome = interim::post(p);
        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(f.snapshot(), before);
    }

    // The picker's list: checked-out stays not settled; segments closed by a room change or a
    // price-changing extension, and rows without a mark, are left out.
    void checkedOutUnsettledList()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->pastStay(kOther, QStringLiteral("402"), {.due = yuan("1"), .flag = QStringLiteral("换房")});
        f.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET czflag = NULL WHERE 房间名称 = '403'"));
        QStringList listed;
        for (const interim::UnsettledStay &stay : interim::readUnsettledStays(f.t()))
            listed << stay.room + QLatin1Char('|') + stay.guest + QLatin1Char('|') + stay.due.toPlain();
        QCOMPARE(listed, (QStringList{QStringLiteral("301|%1|100.00").arg(kGuest), QStringLiteral("302|%1|50.00").arg(kGuest),
                                      QStringLiteral("401|%1|30.00").arg(kOther), QStringLiteral("402|%1|30.00").arg(kOther)}));
    }

    // Whom a pick hands on: the guest himself (name trimmed), a member's head with the group,
    // the head himself, a head without an account (an empty name).
    void pickedGuest_data()
    {
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");  // guest|name|group
        QTest::newRow("not grouped") << QStringLiteral("260528009") << QStringLiteral(" 孙 三 ") << QStringLiteral("260528009|孙 三|");
        QTest::newRow("member") << kOther << kOtherName << QStringLiteral("%1|%2|%1").arg(kGuest, kName);
        QTest::newRow("head") << kGuest << kName << QStringLiteral("%1|%2|%1").arg(kGuest, kName);
        QTest::newRow("head without account") << QStringLiteral("260528005") << QStringLiteral("周五")
                                              << QStringLiteral("260528099||260528099");
    }
    void pickedGuest()
    {
        QFETCH(QString, guest);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("INSERT INTO u_bzb (krbh, zbh, xm) VALUES (?, ?, ?), (?, ?, ?), ('260528005', '260528099', '周五')"),
               {kGuest, kGuest, kName, kOther, kGuest, kOtherName});
        const interim::Pick pick = interim::pickOf(f.t(), guest, name);
        QCOMPARE(QStringList({pick.guest, pick.name, pick.mergedBill}).join(QLatin1Char('|')), expected);
    }
};

QTEST_MAIN(InterimPostingTest)
#include "tst_interim_posting.moc"
