#pragma once

#include "hotel/room_state.h"
#include "platform/money.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <source_location>

// The rows tests need, one line per fact, with a default for every column the program reads:
//
//     fixtures::Hotel h(f.database.sqlca());
//     h.type(QStringLiteral("标准间"), {Money::fromYuan(120)})
//         .floor(QStringLiteral("一楼"))
//         .room(QStringLiteral("101"))
//         .room(QStringLiteral("102"), {.state = room_state::ToClean})
//         .guest(QStringLiteral("赵一"))
//         .stay(QStringLiteral("赵一"), QStringLiteral("101"), {.occupy = true});
//     QVERIFY2(h.ok(), qPrintable(h.error()));  // optional: a failed fact has failed the test already
//
// Each fact is committed on its own. A fact that cannot be written rolls back, fails the running
// test at the line that asked for it with the database's text, and every later fact of the same
// builder is skipped (error() keeps the first failure). Times left out are the server clock's
// now (f_getdate(), so a FakeServerClock sets them); operators left out are the seeded
// 系统管理员.
namespace fixtures {

// The operator every row names when the test names none: the one the schema seeds.
inline const QString kSeededOperator = QStringLiteral("系统管理员");

// 客房信息表.
struct RoomFacts {
    std::optional<QString> type{};  // 规格名称; none: the last type added here (or null)
    std::optional<QString> floor{};  // 楼层名称; none: the last floor added here (or null)
    int state = room_state::Vacant;
    int beds = 2;
    QString phone = QStringLiteral("8001");
    QString note{};  // 说明
    QString hourlyRule{};  // zdfjf; empty: charged by the basic fee
    QString pricing = QStringLiteral("1");  // 记价方式: "1" by the day, "2" by the hour
    QString cleaned{};  // 清洁 "是" / "否"; empty: null
};

// 客人信息表.
struct GuestFacts {
    QString number{};  // 客人编号; empty: "yy-MM-dd" of `registered` + the day's next number ("001")
    int sex = 1;  // 1 男, 0 女
    int left = 0;  // 离开: 0 in house, 1 departed, 3 registered only
    QDateTime registered{};  // 登记时间; invalid: now
    QString kind = QStringLiteral("散客");  // 客人类别
    int payment = 1;  // 付费方式, 1 cash
    int blacklisted = 0;  // 黑名单
    QString idType{};  // 证件类型; empty: null
    QString idNumber{};  // 证件号码; empty: null
    QString reason{};  // 理由 (of a blacklisted guest); empty: null
    QString salesperson{};  // 业务员编号 (a number, or "无"); empty: null
    QString signUnit{};  // 签单部门; empty: null
    QDateTime leftAt{};  // 离开时间 (and the seeded operator as 离开处理服务员); invalid: null
    QString guestType{};  // 客人类型; empty: null
};

// 客房客人入住表, an open stay.
struct StayFacts {
    QDateTime checkIn{};  // invalid: now
    int days = 1;  // 预住天数
    std::optional<Money> price{};  // 预定价格, the whole stay; none: the type's list price times days
    QString pricing = QStringLiteral("1");  // 记价方式: "1" by the day, "0" by the hour
    std::optional<int> beds{};  // 床位使用数; none: every bed of the room
    int discount = 100;  // 折扣 in percent
    Money deposit{};  // 预付款, this room's share
    QString note{};  // 入住说明
    QString privacy = QStringLiteral("普通");  // sfbm: "普通" or "保密"
    QString checkOutAllowed = QStringLiteral("0");  // ystf_flag
    QString clerk = kSeededOperator;  // 入住处理服务员
    bool occupy = false;  // also sets the room occupied (state 1), as check-in does
};

// 客房客人入住历史表, a closed stay.
struct PastStayFacts {
    QDateTime checkOut{};  // 退房时间; invalid: now
    QDateTime checkIn{};  // invalid: `days` before the check-out
    int days = 1;  // 预住天数 and 实住天数
    std::optional<Money> price{};  // 预定价格; none: the type's list price times days
    std::optional<Money> due{};  // 应付价格; none: the price
    int settled = 0;  // 已结账; settled rows get the check-out as 结帐时间
    QString pricing = QStringLiteral("1");
    std::optional<int> beds{};  // 床位使用数; none: every bed of the room
    QString flag{};  // czflag: "" check-out, "换房", "异价续房"
    QString note{};  // 说明
    QString clerk = kSeededOperator;  // who checked in, out and settled
    Money deposit{};  // 预付款 carried by the row
    std::optional<int> discount = 100;  // 折扣; 0 on a free stay; none: null
    QString continuedIn{};  // hffj: on a "换房" row, the room the guest moved on to
    QDateTime settledAt{};  // 结帐时间 of a settled row; invalid: the check-out
    std::optional<QVariant> daysStayed{};  // 实住天数; none: `days`; QVariant(): null
    bool noDue = false;  // 应付价格 null (`due` aside)
};

// jd_yjb, a deposit taken (a negative amount is a refund).
struct DepositFacts {
    QString room{};  // fjh; the open stay of the guest in that room gets its share too
    QDateTime when{};  // rq; invalid: now
    QString clerk = kSeededOperator;
    QString note = QStringLiteral("入住押金");  // sm
    // The part of the amount paid by card (or given back to it, below 0): a jd_yhjz "押金" row
    // written with this one (naming it, with its room, time and clerk); none: all in cash.
    std::optional<Money> card{};
};

// 杂费详单表, a sundry charge line.
struct SundryFacts {
    QString room{};  // fjh
    QDateTime when{};  // rq; invalid: now
    QString clerk = kSeededOperator;  // syy
    QString guest{};  // krbh and krxm: a guest added here (name or number); empty: null
};

// u_dhfqd (telephone) or u_cyfqd (dining), a charge line.
struct ChargeLineFacts {
    QDateTime when{};  // rq; invalid: now
    QString clerk = kSeededOperator;  // czy
};

// jd_gffb, a room fee posted; the guest's running total (jd_gffzb) takes it too.
struct RoomFeeFacts {
    QDateTime posted{};  // gfrq; invalid: now
    bool entered = true;  // rzrq = gfrq; false: rzrq null
    QString note{};  // bz
};

// 客人换房表.
struct RoomChangeFacts {
    QDateTime when{};  // sj; invalid: now
};

// jd_yhjz, a bank-card payment.
struct CardFacts {
    QString flag = QStringLiteral("结帐");  // "结帐" a bill paid, "押金" a deposit
    QDateTime when{};  // rq; invalid: now
    QString clerk = kSeededOperator;  // czr
};

// 附加费用表, the extra charges of a guest's room.
struct ExtraChargeFacts {
    Money phone{};  // 电话费
    Money dining{};  // 餐饮费
    Money sundry{};  // 杂费
    int settled = 1;  // 结账
    QDateTime settledAt{};  // 结账日期; invalid: null
};

// The parts of a combined payment (客人信息表 xj, ykt, qd, yhk); a part left out is null.
struct PaymentPartsFacts {
    std::optional<Money> cash{};  // xj
    std::optional<Money> oneCard{};  // ykt
    std::optional<Money> signedPart{};  // qd
    std::optional<Money> card{};  // yhk
};

// 期内发生明细表, one movement of the shift's cash (an amount left out is null).
struct MovementFacts {
    QString guest{};  // 客人编号 (or a fixed text: "会议室租用", "签单结账")
    QString name{};  // 姓名
    QString room{};  // 房间名称
    std::optional<Money> deposits{};  // 预付款
    std::optional<Money> takings{};  // 营业款
    QDateTime when{};  // 发生时间; invalid: now
    QString clerk = kSeededOperator;  // 操作人员
    QString terminal{};  // zdh; empty: null
};

// u_zdszb, a front-desk terminal.
// A sign bill (签单结账表) of a guest to a credit unit.
struct SignBillFacts {
    QString unit{};  // 部门名称; empty: the guest's 签单部门
    QString signer{};  // 签单人; empty: null
    QDateTime when{};  // 签单日期; invalid: now
    int settled = 0;  // 已结账
    QDateTime paidAt{};  // 结账日期, with the seeded operator as 结账人 and 结账操作员; invalid: null
};

// A credit unit (签单部门表).
struct CreditUnitFacts {
    QString shortCode{};  // 简称
    QString head{};  // 负责人
    QString note{};  // 说明
};

// A line of the credit ledger (jd_gzmxb): a debit (what the unit was charged) or a credit (what
// it paid).
struct LedgerLineFacts {
    QDateTime when{};  // rq; invalid: now
    std::optional<Money> debit{};  // jfje
    std::optional<Money> credit{};  // dfje
    QString summary{};  // zy; empty: "前台费用" for a debit, "收款" for a credit
};

// A unit's row of an accounting month (jd_gzyb).
struct LedgerMonthFacts {
    std::optional<Money> opening{};  // qcye; none: empty
    std::optional<Money> debits{};  // bqjf
    std::optional<Money> credits{};  // bqdf
    std::optional<Money> closing{};  // qmye
};

struct TerminalFacts {
    bool registered = true;  // zc "是" / "否"
    QString onDuty = kSeededOperator;  // zby
    QString state{};  // "开机" / "关闭"; empty: null
};

// u_zbyb, the cash account of a terminal's shift (deposits and takings).
struct ShiftFacts {
    QString onDuty = kSeededOperator;  // zby
    QDateTime start{};  // jbsj; invalid: now
    Money carriedDeposits{};  // jyf
    Money carriedTakings{};  // jyy
    Money periodDeposits{};  // qyf
    Money periodTakings{};  // qyy
    Money upDeposits{};  // sjyf
    Money upTakings{};  // sjyy
    Money downDeposits{};  // xfyf
    Money downTakings{};  // xfyy
};

// The shift before a terminal's current one, handed over when the current one began: its money
// taken in (one movement of 期内发生明细表, an hour before the start) and carried into jyf and
// jyy by a hand-over (交缴接表 kind 0 at jbsj, to the operator on duty), as the books replay it.
struct EarlierShiftFacts {
    Money deposits{};  // taken in and carried (jyf)
    Money takings{};   // taken in and carried (jyy)
    QString guest{};   // whose movement it was (客人编号)
    QString handing = kSeededOperator;  // who held that shift
};

// 操作员工表.
struct AccountFacts {
    QString password = QStringLiteral("secret");  // stored as its digest
    std::optional<QString> level{};  // none: the last level added here, else 系统管理员
    int barred = 0;  // 禁止登录
    int locked = 0;  // 锁定
};

// 系统设置表: the columns to set; a column left out keeps its value, QVariant() makes it null.
struct SettingFacts {
    std::optional<QVariant> note{};  // 备注
    std::optional<QVariant> amount{};  // 金币值
    std::optional<QVariant> integer{};  // 整型值
    std::optional<QVariant> time{};  // 时间值
    std::optional<QVariant> text200{};  // 字串值200
    std::optional<QVariant> text30{};  // 字串值30
};

class Hotel {
public:
    using Where = std::source_location;

    explicit Hotel(Transaction &t);

    // A room type with the prices of price types 1 to 8; those left out take the last one given.
    Hotel &type(const QString &name, const QList<Money> &prices = {Money::fromYuan(100)}, Where where = Where::current());
    Hotel &floor(const QString &name, Where where = Where::current());
    Hotel &room(const QString &name, const RoomFacts &facts = {}, Where where = Where::current());
    Hotel &guest(const QString &name, const GuestFacts &facts = {}, Where where = Where::current());
    // `guest`: the name or number of a guest added here.
    Hotel &stay(const QString &guest, const QString &room, const StayFacts &facts = {}, Where where = Where::current());
    Hotel &pastStay(const QString &guest, const QString &room, const PastStayFacts &facts = {},
                    Where where = Where::current());
    // The journal row, and the guest's balance (预付款; csyfk counts what was taken).
    Hotel &deposit(const QString &guest, Money amount, const DepositFacts &facts = {}, Where where = Where::current());
    // A sundry charge line; the report of the cashier reads it by room, item, amount and time.
    Hotel &sundry(const QString &item, Money amount, const SundryFacts &facts = {}, Where where = Where::current());
    // A bank-card payment of a guest (a name or number added here) for a room.
    Hotel &cardPayment(const QString &guest, const QString &room, Money amount, const CardFacts &facts = {},
                       Where where = Where::current());
    // A room change of a guest (客人换房表).
    Hotel &roomChange(const QString &guest, const QString &fromRoom, const QString &toRoom,
                      const RoomChangeFacts &facts = {}, Where where = Where::current());
    Hotel &phoneLine(const QString &guest, const QString &room, Money amount, const ChargeLineFacts &facts = {},
                     Where where = Where::current());
    Hotel &diningLine(const QString &guest, const QString &room, Money amount, const ChargeLineFacts &facts = {},
                      Where where = Where::current());
    Hotel &roomFee(const QString &guest, const QString &room, Money amount, const RoomFeeFacts &facts = {},
                   Where where = Where::current());
    // A sign bill of a guest's room (签单结账表).
    Hotel &signBill(const QString &guest, const QString &room, Money amount, const SignBillFacts &facts = {},
                    Where where = Where::current());
    Hotel &creditUnit(const QString &name, const CreditUnitFacts &facts = {}, Where where = Where::current());
    Hotel &ledgerLine(const QString &unit, const LedgerLineFacts &facts, Where where = Where::current());
    Hotel &ledgerMonth(const QString &unit, const QString &month, const LedgerMonthFacts &facts = {},
                       Where where = Where::current());
    // A salesperson (业务员表).
    Hotel &salesperson(const QString &number, const QString &name, Where where = Where::current());
    Hotel &extraCharges(const QString &guest, const QString &room, const ExtraChargeFacts &facts,
                        Where where = Where::current());
    // The cash and sign-bill parts of a guest's combined payment (客人信息表 xj, qd).
    Hotel &combinedParts(const QString &guest, Money cash, Money signedPart, Where where = Where::current());
    Hotel &combinedParts(const QString &guest, const PaymentPartsFacts &parts, Where where = Where::current());
    // Removes the guest's 客人信息表 row; later facts still know his number and name.
    Hotel &withoutGuestRow(const QString &guest, Where where = Where::current());
    Hotel &movement(const MovementFacts &facts, Where where = Where::current());
    // Written over the terminal's row when there is one (the schema seeds the first terminal).
    Hotel &terminal(const QString &name, const TerminalFacts &facts = {}, Where where = Where::current());
    Hotel &shift(const QString &terminal, const ShiftFacts &facts = {}, Where where = Where::current());
    // After shift(): the terminal's shift before it, handed over at its start.
    Hotel &earlierShift(const QString &terminal, const EarlierShiftFacts &facts, Where where = Where::current());
    // A right level whose flags (1 to 18) in `flags` are granted.
    Hotel &level(const QString &name, const QList<int> &flags, Where where = Where::current());
    Hotel &account(const QString &name, const AccountFacts &facts = {}, Where where = Where::current());
    // Sets columns of a numbered row, adding the row when it is missing.
    Hotel &setting(int row, const SettingFacts &facts, Where where = Where::current());
    Hotel &withoutSetting(int row, Where where = Where::current());

    bool ok() const { return m_error.isEmpty(); }
    // The first failed fact and the database's text.
    QString error() const { return m_error; }
    // The number of a guest added here (by name or number); empty when there is none.
    QString guestNumber(const QString &guest) const;

private:
    struct GuestRow {
        QString number;
        QString name;
    };
    struct RoomRow {
        QVariant type;
        int beds = 1;
        Money listPrice;
    };

    // Runs `write` and commits it, unless an earlier fact failed; on failure rolls back and
    // fails the test.
    Hotel &fact(const QString &what, const Where &where, const std::function<bool()> &write);
    bool refuse(const QString &why);
    bool insert(const QString &table, const QList<std::pair<QString, QVariant>> &values);
    // The same, giving the new row's `key`; none when it failed.
    std::optional<qint64> insertKeyed(const QString &table, const QList<std::pair<QString, QVariant>> &values,
                                      const QString &key);
    // A line of u_dhfqd or u_cyfqd.
    Hotel &chargeLine(const QString &table, const QString &guest, const QString &room, Money amount,
                      const ChargeLineFacts &facts, const Where &where);
    // The latest guest added here of that name or number.
    std::optional<GuestRow> added(const QString &guest) const;
    // The same, refusing the fact when there is none.
    std::optional<GuestRow> findGuest(const QString &guest);
    std::optional<RoomRow> readRoom(const QString &room);
    QString nextGuestNumber(const QDate &day);
    QDateTime now() const;

    Transaction &m_t;
    QString m_error;
    QString m_refusal;
    QString m_lastType;
    QString m_lastFloor;
    QString m_lastLevel;
    QList<GuestRow> m_guests;
};

} // namespace fixtures
