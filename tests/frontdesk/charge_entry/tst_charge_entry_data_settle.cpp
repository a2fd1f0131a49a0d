#include "frontdesk/charge_entry/charge_entry_data.h"
#include "fault_sweep.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/charge_posting.h"
#include "hotel/session.h"
#include "hotel/stored_value.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QScopeGuard>
#include <QTest>

// Settling a consumption bill: what each payment mode writes, the checks that refuse before
// anything is written, the stock issued at the settlement (and a sale lost to another PC), the
// bill number drawn in the transaction, and a failure at any statement or at the commit leaving
// nothing behind.
using charge_entry::Bill;
using charge_entry::Line;
using charge_entry::Outcome;
using charge_entry::PaymentMode;
using stock_moves::Quantity;
using Kind = charge_entry::Outcome::Kind;

Q_DECLARE_METATYPE(charge_entry::PaymentMode)
Q_DECLARE_METATYPE(charge_entry::Outcome::Kind)

namespace {

const QDateTime kNow = at(QStringLiteral("2026-03-05 10:00:00"));
const QDateTime kServerNow = at(QStringLiteral("2026-03-05 09:00:00"));  // never stamps charge entry
const QString kClerk = QStringLiteral("张三");
const QString kEntryClerk = QStringLiteral("李四");  // who added the lines
const QString kGuest = QStringLiteral("26-03-01001");  // 赵一, in room 301
const QString kName = QStringLiteral("赵一");
const QString kOther = QStringLiteral("26-03-01002");  // 钱二, in room 302
const QString kBar = QStringLiteral("吧台仓");
const QString kPoint = QStringLiteral("大堂吧");
const QString kCard = QStringLiteral("8001");           // stored value 1000.00
const QString kDiscountCard = QStringLiteral("8002");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

Quantity units(qint64 whole)
{
    return Quantity::fromHundredths(whole * 100);
}

// The operator's answer to the card password, and what he was asked.
struct ScriptedPrompts final : charge_entry::Prompts {
    bool confirmed = true;
    QStringList asked;

    bool confirmCard(const QString &card, const QString &notice, bool passwordRequired) override
    {
        asked << QStringLiteral("%1|%2|%3").arg(card, notice, passwordRequired ? QStringLiteral("password") : QString());
        return confirmed;
    }
};

struct Fixture {
    TestDatabase database;
    FakePcClock pcClock{kNow};
    FakeServerClock serverClock{kServerNow};
    MessageRecorder messages;  // the settlement shows nothing itself
    ScriptedPrompts prompts;
    std::optional<fixtures::Hotel> hotel;
    qint64 beer = 0;   // counted, 10 at the bar
    qint64 water = 0;  // not counted

    Fixture()
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("收银"), QString(), kNow);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(200)})
            .floor(QStringLiteral("三楼"))
            .room(QStringLiteral("301"))
            .room(QStringLiteral("302"))
            .guest(kName, {.number = kGuest})
            .guest(QStringLiteral("钱二"), {.number = kOther})
            .stay(kGuest, QStringLiteral("301"), {.occupy = true})
            .stay(kOther, QStringLiteral("302"), {.occupy = true});
        exec(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES ('02', ?)"), {kBar});
        exec(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('1', ?, '1', ?), ('12', '十二吧', '1', '')"),
             {kPoint, kBar});
        beer = newItem(QStringLiteral("啤酒"), QStringLiteral("是"));
        water = newItem(QStringLiteral("矿泉水"), QStringLiteral("否"));
        exec(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, kc) VALUES (?, ?, 10)"), {beer, kBar});
        // The discount card was a stored-value card once: it still holds money it cannot pay with.
        fixtures::Members(t())
            .card(kCard, {.points = 3, .balance = Money::fromYuan(1000)})
            .card(kDiscountCard, {.balance = Money::fromYuan(5000)});
        exec(QStringLiteral("UPDATE xy_hygl SET hyklx = '折扣卡' WHERE hybh = ?"), {kDiscountCard});
        exec(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')"));
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }

    // Lines of earlier bills with these numbers.
    void storeNumbers(const QStringList &numbers)
    {
        for (const QString &number : numbers)
            exec(QStringLiteral("INSERT INTO u_xfsyb (dh, xmmc, je) VALUES (?, '旧', 8)"), {number});
    }

    qint64 newItem(const QString &name, const QString &counted)
    {
        const auto row = t().selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, ggsm, kcjs) VALUES (?, 'x', 8, '听', ?) "
                                                      "RETURNING u_id"),
                                       {name, counted});
        if (!row || !t().commit()) {
            qWarning("%s", qPrintable(t().sqlerrtext));
            return 0;
        }
        return row->integer(QStringLiteral("u_id"));
    }

    // 赵一's bill at the bar: two beers, a water, one more beer at 90 percent (25.70 in all).
    Bill bill(PaymentMode mode = PaymentMode::Cash) const
    {
        Bill b;
        b.cashPoint = charge_entry::CashPoint{kPoint, QStringLiteral("1"), QStringLiteral("1"), kBar};
        b.number = QStringLiteral("26030510001");
        b.guest = QStringLiteral(" ") + kGuest;
        b.guestName = kName;
        b.room = QStringLiteral("301 ");
        b.mode = mode;
        b.card = QStringLiteral(" ") + kCard + QStringLiteral(" ");
        b.lines << line(beer, QStringLiteral("啤酒"), yuan("8"), units(2), 100, 60)
                << line(water, QStringLiteral("矿泉水"), yuan("2.5"), units(1), 100, 120)
                << line(beer, QStringLiteral("啤酒"), yuan("8"), units(1), 90, 180);
        return b;
    }

    static Line line(qint64 id, const QString &item, Money price, Quantity quantity, int discount, int secondsAfterStart)
    {
        Line l;
        l.itemId = id;
        l.item = item;
        l.model = QStringLiteral("听");
        l.unitPrice = price;
        l.quantity = quantity;
        l.discount = discount;
        l.amount = charge_entry::lineAmount(price, quantity, discount).value_or(Money());
        l.addedAt = kNow.addSecs(secondsAfterStart - 300);
        l.operatorCode = kEntryClerk;
        return l;
    }

    // The beer no longer counted and the bar's stock row gone: a hotel whose books hold no stock.
    void withoutStock()
    {
        exec(QStringLiteral("UPDATE u_xfxmb SET kcjs = '否'"));
        exec(QStringLiteral("DELETE FROM u_kcb"));
    }

    Outcome settle(const Bill &b) { return charge_entry::settle(b, prompts); }

    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }

    // The rows of a query as "a|b|c"; columns named with a leading '$' are amounts ("16.00").
    QStringList lines(const QString &table, const QStringList &columns, const QString &rest = {})
    {
        QStringList names;
        for (const QString &column : columns)
            names << (column.startsWith(QLatin1Char('$')) ? column.mid(1) : column);
        const QList<Row> rows = t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, rest));
        if (t().sqlcode == -1)
            return {QStringLiteral("<%1>").arg(t().sqlerrtext)};
        QStringList result;
        for (const Row &row : rows) {
            QStringList fields;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (!columns[i].startsWith(QLatin1Char('$')))
                    fields << (row.value(names[i]).typeId() == QMetaType::QDateTime || names[i] == QLatin1String("rq")
                                   ? Dialect::canonical(Dialect::toDateTime(row.value(names[i])))
                                   : row.text(names[i]).trimmed());
                else
                    fields << (row.isNull(names[i]) ? QString() : row.money(names[i]).toPlain());
            }
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }

    QStringList stored()
    {
        return lines(QStringLiteral("u_xfsyb"), {"krbh", "krxm", "fjmc", "xmmc", "gg", "$dj", "$je", "zk", "syy", "rq", "dh", "jzfs",
                                                 "syd", "$sl", "xfxmid"},
                     QStringLiteral("ORDER BY u_id"));
    }
    QString beerAtBar() { return lines(QStringLiteral("u_kcb"), {"$kc"}, QStringLiteral("WHERE ckmc = '吧台仓'")).join(QLatin1Char(',')); }

    // Everything a settlement may write, to compare before and after.
    QStringList snapshot()
    {
        QStringList all;
        const auto dump = [&](const QString &table, const QStringList &columns, const QString &order) {
            all << table << lines(table, columns, QStringLiteral("ORDER BY ") + order);
        };
        dump(QStringLiteral("u_xfsyb"), {"u_id", "dh", "$je"}, QStringLiteral("u_id"));
        dump(QStringLiteral("u_kcb"), {"xfxmid", "ckmc", "$kc"}, QStringLiteral("u_id"));
        dump(QStringLiteral("杂费详单表"), {"u_id", "krbh", "$je"}, QStringLiteral("u_id"));
        dump(QStringLiteral("附加费用表"), {"附加编号", "客人编号", "$杂费", "结账"}, QStringLiteral("附加编号"));
        dump(QStringLiteral("xy_hygl"), {"hybh", "$czje", "dqjf", "$xfje", "xfcs"}, QStringLiteral("hybh"));
        dump(QStringLiteral("xy_hyxf"), {"hykh", "$zj"}, QStringLiteral("hykh"));
        dump(QStringLiteral("u_syd"), {"u_id", "bh"}, QStringLiteral("u_id"));
        t().rollback();
        return all;
    }
};

const QString kStamp = QStringLiteral("2026-03-05 10:00:00");

} // namespace

class ChargeEntrySettleTest : public QObject {
    Q_OBJECT

private slots:
    // Each mode stores the lines as they were added (jzfs of the mode, the number drawn, the
    // point) and issues the counted items; the room account posts one sundry line per line and
    // the sum on the open row; the card pays the sum with its points and journal row.
    void perMode_data()
    {
        QTest::addColumn<PaymentMode>("mode");
        QTest::addColumn<QString>("openRow");          // 杂费 of an open 附加费用表 row of 赵一 in 301 before; empty: none
        QTest::addColumn<QStringList>("details");      // 杂费详单表 krbh|krxm|fjh|xmmc|je|syy|rq|dj
        QTest::addColumn<QStringList>("ledger");       // 附加费用表 客人编号|房间名称|电话费|餐饮费|杂费|结账
        QTest::addColumn<QString>("card");             // xy_hygl czje|dqjf|xfje|xfcs of 8001
        QTest::addColumn<QStringList>("cardJournal");  // xy_hyxf hykh|zj|xfze|czy|rq|bcjf

        const QStringList details{
            "26-03-01001|赵一|301|啤酒|16.00|张三|" + kStamp + "|8.00",
            "26-03-01001|赵一|301|矿泉水|2.50|张三|" + kStamp + "|2.50",
            "26-03-01001|赵一|301|啤酒|7.20|张三|" + kStamp + "|8.00",
        };
        const QString cardUntouched = QStringLiteral("1000.00|3|0.00|0");
        QTest::newRow("cash") << PaymentMode::Cash << "" << QStringList{} << QStringList{} << cardUntouched << QStringList{};
        QTest::newRow("room account, no open row")
            << PaymentMode::RoomAccount << "" << details << QStringList{"26-03-01001|301|0.00|0.00|25.70|0"} << cardUntouched
            << QStringList{};
        QTest::newRow("room account, open row")
            << PaymentMode::RoomAccount << "50" << details << QStringList{"26-03-01001|301|0.00|0.00|75.70|0"} << cardUntouched
            << QStringList{};
        QTest::newRow("card") << PaymentMode::Card << "" << QStringList{} << QStringList{} << "974.30|5|25.70|1"
                              << QStringList{"8001|25.70|25.70|张三|" + kStamp + "|2"};
    }
    void perMode()
    {
        QFETCH(PaymentMode, mode);
        QFETCH(QString, openRow);
        QFETCH(QStringList, details);
        QFETCH(QStringList, ledger);
        QFETCH(QString, card);
        QFETCH(QStringList, cardJournal);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (!openRow.isEmpty())
            f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                                  "VALUES ('301', ?, 0, 0, ?, 0, 0, 0, 0)"),
                   {kGuest, openRow});
        const Bill bill = f.bill(mode);

        const Outcome outcome = f.settle(bill);

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.title, QStringLiteral("询问："));
        QCOMPARE(outcome.text, QStringLiteral("结帐成功，是否打印结帐单?"));
        QCOMPARE(outcome.number, QStringLiteral("26030510001"));
        QCOMPARE(outcome.lines.size(), 3);
        QCOMPARE(outcome.lines[2].amount, yuan("7.20"));
        const QString code = charge_entry::paymentCode(mode);
        QCOMPARE(f.stored(), (QStringList{
                                 "26-03-01001|赵一|301|啤酒|听|8.00|16.00|100|李四|2026-03-05 09:56:00|26030510001|" + code
                                     + "|大堂吧|2.00|" + QString::number(f.beer),
                                 "26-03-01001|赵一|301|矿泉水|听|2.50|2.50|100|李四|2026-03-05 09:57:00|26030510001|" + code
                                     + "|大堂吧|1.00|" + QString::number(f.water),
                                 "26-03-01001|赵一|301|啤酒|听|8.00|7.20|90|李四|2026-03-05 09:58:00|26030510001|" + code
                                     + "|大堂吧|1.00|" + QString::number(f.beer),
                             }));
        QCOMPARE(f.beerAtBar(), QStringLiteral("7.00"));
        QCOMPARE(f.lines(QStringLiteral("杂费详单表"), {"krbh", "krxm", "fjh", "xmmc", "$je", "syy", "rq", "$dj"},
                         QStringLiteral("ORDER BY u_id")),
                 details);
        QCOMPARE(f.lines(QStringLiteral("附加费用表"), {"客人编号", "房间名称", "$电话费", "$餐饮费", "$杂费", "结账"},
                         QStringLiteral("ORDER BY 附加编号")),
                 ledger);
        QCOMPARE(f.lines(QStringLiteral("xy_hygl"), {"$czje", "dqjf", "$xfje", "xfcs"}, QStringLiteral("WHERE hybh = '8001'"))
                     .join(QString()),
                 card);
        QCOMPARE(f.lines(QStringLiteral("xy_hyxf"), {"hykh", "$zj", "$xfze", "czy", "rq", "bcjf"}), cardJournal);
        QCOMPARE(f.prompts.asked, mode == PaymentMode::Card ? QStringList{"8001|使用储值卡结帐,请输入储值卡密码|password"}
                                                            : QStringList{});
        QCOMPARE(f.messages.count(), 0);
        QVERIFY(!f.t().inTransaction());
    }

    // The number is drawn in the settlement: after the day's greatest of this point only, none
    // after 9999 (refused, nothing written); a second bill gets the next number.
    void numbers_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("number");  // empty: refused
        QTest::newRow("first of the day") << QStringList{"26030410077", "260305120005"} << "26030510001";
        QTest::newRow("after 0009") << QStringList{"26030510009"} << "26030510010";
        QTest::newRow("after 0999") << QStringList{"26030510999"} << "26030511000";
        QTest::newRow("after 9999") << QStringList{"26030519999"} << "";
    }
    void numbers()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, number);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.storeNumbers(stored);
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(f.bill());

        if (number.isEmpty()) {
            QCOMPARE(outcome.kind, Kind::Refused);
            QCOMPARE(outcome.text, charge_entry::kNumbersUsedUp);
            QCOMPARE(f.snapshot(), before);
            return;
        }
        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.number, number);
        QCOMPARE(f.lines(QStringLiteral("u_xfsyb"), {"dh"}, QStringLiteral("WHERE xmmc <> '旧'")),
                 QStringList(3, number));
        const Outcome second = f.settle(f.bill());
        QCOMPARE(second.kind, Kind::Settled);
        QCOMPARE(second.number.right(4).toInt(), number.right(4).toInt() + 1);
    }

    // A point without a row (or without a number) numbers its bills by the date alone and still
    // stores them.
    void pointWithoutARow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Bill bill = f.bill();
        bill.cashPoint = charge_entry::CashPoint{QStringLiteral("无此点"), QString(), QString(), QString()};

        const Outcome outcome = f.settle(bill);

        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(outcome.number, QStringLiteral("2603050001"));
        QCOMPARE(f.beerAtBar(), QStringLiteral("10.00"));  // no warehouse: nothing issued
        QCOMPARE(f.lines(QStringLiteral("u_xfsyb"), {"syd"}).size(), 3);
    }

    // The checks before anything is written: a room account needs a guest and a room, the
    // guest in house in that room; a card must exist, be a stored-value card holding the sum,
    // and its password be confirmed. Each refusal writes nothing.
    void refusals_data()
    {
        QTest::addColumn<PaymentMode>("mode");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("password");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("focusOnCard");

        const QString posting = charge_posting::kPostingFailText + QLatin1Char('\n');
        QTest::newRow("no guest") << PaymentMode::RoomAccount << " " << "301" << "" << true << Kind::Refused << "提示："
                                  << "客人编号和房间号不能为空!" << false;
        QTest::newRow("no room") << PaymentMode::RoomAccount << kGuest << "" << "" << true << Kind::Refused << "提示："
                                 << "客人编号和房间号不能为空!" << false;
        QTest::newRow("guest not in that room") << PaymentMode::RoomAccount << kGuest << "302" << "" << true << Kind::Failed
                                                << "错误" << posting + charge_posting::kNotInRoomText << false;
        QTest::newRow("unknown guest") << PaymentMode::RoomAccount << "26-03-01999" << "301" << "" << true << Kind::Failed
                                       << "错误" << posting + charge_posting::kGuestMissingText << false;
        QTest::newRow("unknown card") << PaymentMode::Card << kGuest << "301" << "9999" << true << Kind::Refused << "提示"
                                      << "该储值卡号不存在,请重新输入." << true;
        QTest::newRow("no card number") << PaymentMode::Card << kGuest << "301" << " " << true << Kind::Refused << "提示"
                                        << "该储值卡号不存在,请重新输入." << true;
        QTest::newRow("discount card") << PaymentMode::Card << kGuest << "301" << kDiscountCard << true << Kind::Refused
                                       << "提示" << "该卡不是储值卡,\t不能结帐!" << true;
        QTest::newRow("a cent short") << PaymentMode::Card << kGuest << "301" << "8003" << true << Kind::Refused << "提示"
                                      << "储蓄卡金额不足请充值." << true;
        QTest::newRow("password not confirmed") << PaymentMode::Card << kGuest << "301" << kCard << false << Kind::Refused
                                                << "提示" << "储值卡密码错误!" << false;
    }
    void refusals()
    {
        QFETCH(PaymentMode, mode);
        QFETCH(QString, guest);
        QFETCH(QString, room);
        QFETCH(QString, card);
        QFETCH(bool, password);
        QFETCH(Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, focusOnCard);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::Members(f.t()).card(QStringLiteral("8003"), {.balance = Money::fromCents(2569)}).ok());
        f.prompts.confirmed = password;
        Bill bill = f.bill(mode);
        bill.guest = guest;
        bill.room = room;
        bill.card = card;
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(bill);

        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.text, text);
        QCOMPARE(outcome.focus == Outcome::Focus::CardNumber, focusOnCard);
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.prompts.asked.size(), mode == PaymentMode::Card && text == stored_value::kPasswordRefused ? 1 : 0);
        QVERIFY(!f.t().inTransaction());
        QCOMPARE(f.messages.count(), 0);
    }

    // A card holding exactly the sum pays it; a bill without lines is refused.
    void edgesOfTheSum()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::Members(f.t()).spend(kCard, Money::fromCents(97430)).ok());
        const Outcome paid = f.settle(f.bill(PaymentMode::Card));
        QCOMPARE(paid.kind, Kind::Settled);
        QCOMPARE(f.lines(QStringLiteral("xy_hygl"), {"$czje"}, QStringLiteral("WHERE hybh = '8001'")), QStringList{"0.00"});
        // The card journal's spend names the bill it paid.
        QCOMPARE(f.lines(QStringLiteral("xy_hygl_mx"), {"$je", "$ye", "dh"}, QStringLiteral("WHERE hybh = '8001' AND dh <> ''")),
                 QStringList{"-25.70|0.00|" + paid.number});

        Bill empty = f.bill();
        empty.lines.clear();
        const QStringList before = f.snapshot();
        const Outcome outcome = f.settle(empty);
        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.text, charge_entry::kNoLines);
        QCOMPARE(f.snapshot(), before);
    }

    // The stock is only issued at the settlement, each counted item once for all its lines, in
    // one guarded statement: stock sold meanwhile on another PC refuses the bill, naming the item,
    // and nothing is written.
    void stockAtTheSettlement_data()
    {
        QTest::addColumn<QString>("onHand");  // 啤酒 at the bar when the bill is settled; empty: no row
        QTest::addColumn<bool>("settled");
        QTest::newRow("exactly enough") << "3" << true;
        QTest::newRow("sold meanwhile") << "2" << false;
        QTest::newRow("row gone") << "" << false;
    }
    void stockAtTheSettlement()
    {
        QFETCH(QString, onHand);
        QFETCH(bool, settled);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (onHand.isEmpty())
            f.exec(QStringLiteral("DELETE FROM u_kcb"));
        else
            f.exec(QStringLiteral("UPDATE u_kcb SET kc = ?"), {onHand});
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(f.bill(PaymentMode::RoomAccount));

        if (settled) {
            QCOMPARE(outcome.kind, Kind::Settled);
            QCOMPARE(f.beerAtBar(), QStringLiteral("0.00"));
            return;
        }
        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.title, QStringLiteral("提示:"));
        QCOMPARE(outcome.text, QStringLiteral("所输数量超出了库存量!\n啤酒"));
        QCOMPARE(f.snapshot(), before);
    }

    // Several counted items are issued together, each by its own lines' quantity; the first
    // item (in the order of their ids) short of stock refuses the bill by name, and nothing of
    // the others is issued.
    void stockOfSeveralItems_data()
    {
        QTest::addColumn<QString>("beer");  // 啤酒 at the bar before; the bill takes 3
        QTest::addColumn<QString>("cola");  // 可乐 at the bar before; the bill takes 4
        QTest::addColumn<QString>("shortOf");  // empty: settled
        QTest::addColumn<QString>("after");    // 啤酒,可乐 after
        QTest::newRow("both enough") << "3" << "5" << "" << "0.00,1.00";
        QTest::newRow("cola short") << "10" << "3.99" << "可乐" << "10.00,3.99";
        QTest::newRow("beer short") << "2" << "4" << "啤酒" << "2.00,4.00";
        QTest::newRow("both short") << "2" << "0" << "啤酒" << "2.00,0.00";
    }
    void stockOfSeveralItems()
    {
        QFETCH(QString, beer);
        QFETCH(QString, cola);
        QFETCH(QString, shortOf);
        QFETCH(QString, after);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 colaId = f.newItem(QStringLiteral("可乐"), QStringLiteral("是"));
        f.exec(QStringLiteral("UPDATE u_kcb SET kc = ? WHERE xfxmid = ?"), {beer, f.beer});
        f.exec(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, kc) VALUES (?, ?, ?)"), {colaId, kBar, cola});
        Bill bill = f.bill(PaymentMode::RoomAccount);
        bill.lines.insert(1, Fixture::line(colaId, QStringLiteral("可乐"), yuan("3"), units(4), 100, 90));
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(bill);

        const QString stock = f.lines(QStringLiteral("u_kcb"), {"$kc"}, QStringLiteral("ORDER BY xfxmid")).join(QLatin1Char(','));
        QCOMPARE(stock, after);
        if (shortOf.isEmpty()) {
            QCOMPARE(outcome.kind, Kind::Settled);
            return;
        }
        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.text, QStringLiteral("所输数量超出了库存量!\n") + shortOf);
        QCOMPARE(f.snapshot(), before);
    }

    // Another PC sells the last of one item while this bill is settled: the bill waits for that
    // sale, then is refused by the item's name, and issues nothing of the other items.
    void stockSoldMeanwhileOnAnotherPc()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two PCs at once need the server");
        const qint64 colaId = f.newItem(QStringLiteral("可乐"), QStringLiteral("是"));
        f.exec(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, kc) VALUES (?, ?, 5)"), {colaId, kBar});
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return op.execute(QStringLiteral("UPDATE u_kcb SET kc = kc - 2 WHERE xfxmid = ?"), {colaId}, QString());
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        Bill bill = f.bill(PaymentMode::RoomAccount);
        bill.lines.insert(1, Fixture::line(colaId, QStringLiteral("可乐"), yuan("3"), units(4), 100, 90));

        const Outcome outcome = f.settle(bill);

        QVERIFY2(other.finish(), "the settlement did not wait for the other PC's sale");
        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.text, QStringLiteral("所输数量超出了库存量!\n可乐"));
        QCOMPARE(f.lines(QStringLiteral("u_kcb"), {"$kc"}, QStringLiteral("ORDER BY xfxmid")).join(QLatin1Char(',')),
                 QStringLiteral("10.00,3.00"));
        QCOMPARE(f.lines(QStringLiteral("杂费详单表"), {"xmmc"}), QStringList{});
    }

    // A bill with two reasons to refuse it gets the first in the settlement's order: the day's
    // numbers, then the stock, then the guest's room account; nothing is written.
    void firstRefusalInItsOrder_data()
    {
        QTest::addColumn<bool>("numbersUsedUp");
        QTest::addColumn<QString>("onHand");  // 啤酒 at the bar; the bill takes 3
        QTest::addColumn<QString>("room");    // the bill's room; 赵一 is in 301
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QString>("text");
        const QString posting = charge_posting::kPostingFailText + QLatin1Char('\n');
        QTest::newRow("numbers used up, guest not in the room") << true << "10" << "302" << kGuest << charge_entry::kNumbersUsedUp;
        QTest::newRow("numbers used up, stock short") << true << "2" << "301" << kGuest << charge_entry::kNumbersUsedUp;
        QTest::newRow("stock short, guest not in the room") << false << "2" << "302" << kGuest << "所输数量超出了库存量!\n啤酒";
        QTest::newRow("stock short, unknown guest") << false << "2" << "301" << "26-03-01999" << "所输数量超出了库存量!\n啤酒";
        QTest::newRow("enough stock, guest not in the room") << false << "3" << "302" << kGuest
                                                              << posting + charge_posting::kNotInRoomText;
    }
    void firstRefusalInItsOrder()
    {
        QFETCH(bool, numbersUsedUp);
        QFETCH(QString, onHand);
        QFETCH(QString, room);
        QFETCH(QString, guest);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (numbersUsedUp)
            f.storeNumbers({QStringLiteral("26030519999")});
        f.exec(QStringLiteral("UPDATE u_kcb SET kc = ?"), {onHand});
        Bill bill = f.bill(PaymentMode::RoomAccount);
        bill.room = room;
        bill.guest = guest;
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(bill);

        QCOMPARE(outcome.text, text);
        QVERIFY(outcome.kind != Kind::Settled);
        QCOMPARE(f.snapshot(), before);
        QVERIFY(!f.t().inTransaction());
    }

    // The guest's settlement on another PC and a room bill do not pass each other: the bill
    // waits for it, then finds the guest settled, and writes nothing.
    void roomBillWaitingForTheGuestsSettlement()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two PCs at once need the server");
        const QStringList before = f.snapshot();
        OtherPc settlement(f.database.connectionSpec(), [&](Operation &op) {
            return op.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?"), {kGuest}, QString());
        });
        QVERIFY2(settlement.hold(), qPrintable(settlement.failure()));

        const Outcome outcome = f.settle(f.bill(PaymentMode::RoomAccount));

        QVERIFY2(settlement.finish(), "the bill did not wait for the settlement");
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.text, charge_posting::kPostingFailText + QLatin1Char('\n') + charge_posting::kGuestSettledText);
        QCOMPARE(f.snapshot(), before);
    }

    // A statement that fails anywhere rolls everything back and says why.
    void failingStatement_data()
    {
        QTest::addColumn<PaymentMode>("mode");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("heading");
        QTest::newRow("cash point lock") << PaymentMode::Cash << "u_syd" << "UPDATE" << "入账操作出现如下错误：";
        QTest::newRow("line") << PaymentMode::Cash << "u_xfsyb" << "INSERT" << "入账操作出现如下错误：";
        QTest::newRow("stock") << PaymentMode::Cash << "u_kcb" << "UPDATE" << "入账操作出现如下错误：";
        QTest::newRow("sundry line") << PaymentMode::RoomAccount << "杂费详单表" << "INSERT" << "入账操作出现如下错误：";
        QTest::newRow("open row") << PaymentMode::RoomAccount << "附加费用表" << "INSERT" << "入账操作出现如下错误：";
        QTest::newRow("card debit") << PaymentMode::Card << "xy_hygl" << "UPDATE" << "结帐发生错误,错误原因";
        QTest::newRow("card journal") << PaymentMode::Card << "xy_hyxf" << "INSERT" << "结帐发生错误,错误原因";
    }
    void failingStatement()
    {
        QFETCH(PaymentMode, mode);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, heading);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(f.bill(mode));

        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.title, QStringLiteral("错误"));
        QVERIFY2(outcome.text.startsWith(heading + QLatin1Char('\n')) && outcome.text.contains(QStringLiteral("refused")),
                 qPrintable(outcome.text));
        QCOMPARE(f.snapshot(), before);
        QVERIFY(!f.t().inTransaction());
        QCOMPARE(f.messages.count(), 0);
    }

    // A room-account bill of counted and uncounted items fails cleanly at each of its
    // statements: the bill stays unsettled, the failure is shown, and nothing is written; run
    // without a fault it settles once, to the open row or to a new one.
    void faultAtEveryStatementOfARoomBill_data()
    {
        QTest::addColumn<QString>("openRow");  // 杂费 of 赵一's open row in 301 before; empty: none
        QTest::addColumn<QString>("sum");      // 杂费 of the open row after
        QTest::newRow("open row") << "50" << "75.70";
        QTest::newRow("no open row") << "" << "25.70";
    }
    void faultAtEveryStatementOfARoomBill()
    {
        QFETCH(QString, openRow);
        QFETCH(QString, sum);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (!openRow.isEmpty())
            f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                                  "VALUES ('301', ?, 0, 0, ?, 0, 0, 0, 0)"),
                   {kGuest, openRow});
        const Bill bill = f.bill(PaymentMode::RoomAccount);
        Outcome outcome;
        const auto swept = faults::sweep(f.t(), [&] { outcome = f.settle(bill); }, [&](const QString &where) {
            const bool told = outcome.kind == Kind::Failed && outcome.title == QStringLiteral("错误")
                              && outcome.text.startsWith(charge_posting::kPostingFailText + QLatin1Char('\n'));
            if (!told)
                qWarning("%s: %s", qPrintable(where), qPrintable(outcome.text));
            return told;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(outcome.kind, Kind::Settled);
        QCOMPARE(f.stored().size(), 3);
        QCOMPARE(f.beerAtBar(), QStringLiteral("7.00"));
        QCOMPARE(f.lines(QStringLiteral("杂费详单表"), {"xmmc", "$je"}, QStringLiteral("ORDER BY u_id")),
                 (QStringList{"啤酒|16.00", "矿泉水|2.50", "啤酒|7.20"}));
        QCOMPARE(f.lines(QStringLiteral("附加费用表"), {"客人编号", "$杂费", "结账"}), QStringList{kGuest + "|" + sum + "|0"});
        QCOMPARE(f.messages.count(), 0);
    }

    // With the cards at a head office the card's debit commits there first, then the bill: a
    // commit that fails leaves the bill unstored with the card as it was (a bill that could not
    // be stored after the debit gives the card its money back), or the bill stored with the card
    // debited; never a stored bill the card did not pay. The message names card, amount and bill.
    void headOfficeCommits_data()
    {
        QTest::addColumn<bool>("officeCommitFails");
        QTest::addColumn<bool>("storeCommitFails");
        QTest::addColumn<bool>("reversalRefused");
        QTest::addColumn<QString>("card");         // czje|dqjf|xfje|xfcs of 8001 at the head office
        QTest::addColumn<QStringList>("journal");  // its journal lx|je|dh
        QTest::addColumn<QString>("message");      // the failure's text; empty: settled
        const QString injected = QStringLiteral("入账操作出现如下错误：\n") + Transaction::kInjectedFault;
        const QString debit = QStringLiteral("消费|-25.70|26030510001");
        const QString reversal = QStringLiteral("冲正|25.70|26030510001");
        QTest::newRow("both commit") << false << false << false << "974.30|5|25.70|1" << QStringList{debit} << "";
        QTest::newRow("head-office commit fails") << true << false << false << "1000.00|3|0.00|0" << QStringList{} << injected;
        QTest::newRow("store commit fails: the debit taken back")
            << false << true << false << "1000.00|3|0.00|0" << QStringList{debit, reversal}
            << QStringLiteral("账单26030510001未能保存，储值卡8001已扣的25.70元已退回卡中。\n") + injected;
        QTest::newRow("store commit fails, the head office refuses the reversal")
            << false << true << true << "974.30|5|25.70|1" << QStringList{debit}
            << QStringLiteral("账单26030510001未能保存，但储值卡8001已扣的25.70元未能退回，请手工冲正！\n") + injected + "\n"
                   + settlement::kCardFailed + "\nrefused";
    }
    void headOfficeCommits()
    {
        QFETCH(bool, officeCommitFails);
        QFETCH(bool, storeCommitFails);
        QFETCH(bool, reversalRefused);
        QFETCH(QString, card);
        QFETCH(QStringList, journal);
        QFETCH(QString, message);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.withoutStock();
        HeadOfficeDatabase office;
        REQUIRE_HEAD_OFFICE(office);
        Transaction &headOffice = office.sqlhy();
        fixtures::Members(headOffice).card(kCard, {.points = 3, .balance = Money::fromYuan(1000)});
        QVERIFY(headOffice.execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')")) && headOffice.commit());
        if (reversalRefused)
            QVERIFY(headOffice.execute(QStringLiteral("CREATE TRIGGER refuse_reversal BEFORE INSERT ON xy_hygl_mx WHEN NEW.lx = '冲正' "
                                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"))
                    && headOffice.commit());
        const QStringList before = f.snapshot();
        headOffice.armFaults({.failStatement = 0, .failCommit = officeCommitFails, .atStatement = {}});
        f.t().armFaults({.failStatement = 0, .failCommit = storeCommitFails, .atStatement = {}, .firstCommitOnly = true});

        const Outcome outcome = f.settle(f.bill(PaymentMode::Card));
        headOffice.disarmFaults();
        f.t().disarmFaults();

        QVERIFY(!headOffice.inTransaction());
        QVERIFY(!f.t().inTransaction());
        const auto figures = headOffice.selectOne(QStringLiteral("SELECT czje, dqjf, xfje, xfcs FROM xy_hygl WHERE hybh = ?"), {kCard});
        QVERIFY(figures);
        QCOMPARE(QStringList({figures->money(QStringLiteral("czje")).toPlain(), figures->text(QStringLiteral("dqjf")),
                              figures->money(QStringLiteral("xfje")).toPlain(), figures->text(QStringLiteral("xfcs"))})
                     .join(QLatin1Char('|')),
                 card);
        QStringList journalled;
        for (const Row &row : headOffice.select(QStringLiteral("SELECT lx, je, dh FROM xy_hygl_mx WHERE hybh = ? AND lx <> '发卡' "
                                                                "ORDER BY id"),
                                                {kCard}))
            journalled << QStringList{row.text(QStringLiteral("lx")), row.money(QStringLiteral("je")).toPlain(),
                                      row.text(QStringLiteral("dh"))}
                              .join(QLatin1Char('|'));
        headOffice.rollback();
        QCOMPARE(journalled, journal);
        if (message.isEmpty()) {
            QCOMPARE(outcome.kind, Kind::Settled);
            QCOMPARE(f.stored().size(), 3);
        } else {
            QCOMPARE(outcome.kind, Kind::Failed);
            QCOMPARE(outcome.text, message);
            QCOMPARE(f.snapshot(), before);
        }
        // The debit the reversal could not take back is kept pending: the books say so until the
        // next resolution takes it back, with the points it granted.
        if (reversalRefused) {
            const auto pending = invariants::check(f.t(), headOffice);
            QCOMPARE(pending.size(), 1);
            QVERIFY2(pending.first().rule.startsWith(QStringLiteral("no card debit without its settled bill")),
                     qPrintable(invariants::describe(pending)));
            QVERIFY(headOffice.execute(QStringLiteral("DROP TRIGGER refuse_reversal")) && headOffice.commit());
            const stored_value::Resolution resolution =
                stored_value::resolvePending(f.t(), headOffice, session::current().g_mdmc);
            QCOMPARE(resolution.unresolved, QStringList());
            QCOMPARE(resolution.reversed, QStringList{QStringLiteral("储值卡8001为账单26030510001扣的25.70元已退回卡中(账单未能保存)。")});
            const auto after = headOffice.selectOne(QStringLiteral("SELECT czje, dqjf FROM xy_hygl WHERE hybh = ?"), {kCard});
            headOffice.rollback();
            QVERIFY(after);
            QCOMPARE(after->money(QStringLiteral("czje")).toPlain() + QLatin1Char('|') + after->text(QStringLiteral("dqjf")),
                     QStringLiteral("1000.00|3"));
            QCOMPARE(f.snapshot(), before);
        }
        const auto violations = invariants::check(f.t(), headOffice);
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
    }

    // The commit is tested: refused at the server, nothing is stored and the bill stays for
    // another try. With the cards at a head office a refused card commit stores nothing either;
    // a refused bill commit after the card's takes the debit back.
    void refusedCommit_data()
    {
        QTest::addColumn<bool>("atHeadOffice");
        QTest::newRow("main connection") << false;
        QTest::newRow("member connection") << true;
    }
    void refusedCommit()
    {
        QFETCH(bool, atHeadOffice);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a check deferred to the commit needs the server");
        f.withoutStock();
        Transaction headOffice(QStringLiteral("head_office"));
        QVERIFY(headOffice.connect(f.database.connectionSpec()));
        QVERIFY(fixtures::refuseCommitsAfterInsert(atHeadOffice ? headOffice : f.t(),
                                                   atHeadOffice ? QStringLiteral("xy_hyxf") : QStringLiteral("u_xfsyb")));
        db::setMemberTransaction(&headOffice);
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });
        const QStringList before = f.snapshot();

        const Outcome outcome = f.settle(f.bill(PaymentMode::Card));

        QCOMPARE(outcome.kind, Kind::Failed);
        QVERIFY2(outcome.text.contains(QStringLiteral("入账操作出现如下错误：\n")) && outcome.text.contains(QStringLiteral("refused at commit")),
                 qPrintable(outcome.text));
        QCOMPARE(f.lines(QStringLiteral("xy_hygl"), {"$czje"}, QStringLiteral("WHERE hybh = '8001'")), QStringList{"1000.00"});
        if (atHeadOffice) {
            QCOMPARE(f.snapshot(), before);
        } else {
            QVERIFY2(outcome.text.startsWith(QStringLiteral("账单26030510001未能保存，储值卡8001已扣的25.70元已退回卡中。\n")),
                     qPrintable(outcome.text));
            QCOMPARE(f.lines(QStringLiteral("xy_hyxf"), {"hykh", "$zj", "bcjf"}, QStringLiteral("ORDER BY zj")),
                     (QStringList{"8001|-25.70|-2", "8001|25.70|2"}));
            QCOMPARE(f.stored(), QStringList{});
        }
        REQUIRE_BOOKS_BALANCE(f.t());
    }
};

QTEST_MAIN(ChargeEntrySettleTest)
#include "tst_charge_entry_data_settle.moc"
