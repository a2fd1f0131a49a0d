#include "operation_sequences.h"

#include "frontdesk/account_changes/merge.h"
#include "frontdesk/account_changes/split.h"
#include "frontdesk/account_changes/transfer.h"
#include "frontdesk/boards/info_board.h"
#include "frontdesk/boards/room_maintenance.h"
#include "frontdesk/charge_posting/posting_data.h"
#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/check_in_data.h"
#include "frontdesk/check_in_cancel/check_in_cancel_data.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/check_out/check_out_loading_data.h"
#include "frontdesk/deposits/deposits_data.h"
#include "frontdesk/extend_stay/extension.h"
#include "frontdesk/interim_settlement/interim_data.h"
#include "frontdesk/registration/registration_data.h"
#include "frontdesk/room_change/price_proposal.h"
#include "frontdesk/room_change/room_change.h"
#include "frontdesk/room_change/room_change_data.h"
#include "frontdesk/settlement/bill.h"
#include "frontdesk/settlement/settlement_data.h"
#include "frontdesk/charge_entry/cashier_data.h"
#include "frontdesk/charge_entry/charge_entry_data.h"
#include "finance/credit/commission_data.h"
#include "finance/credit/ledger_month_data.h"
#include "finance/credit/ledger_rules.h"
#include "finance/credit/month_end_data.h"
#include "finance/credit/sign_bill_payment_data.h"
#include "finance/night_audit/audit_corrections_data.h"
#include "finance/night_audit/audit_lists_data.h"
#include "finance/night_audit/housekeeping_data.h"
#include "finance/night_audit/room_fees_data.h"
#include "finance/shift/money_transfer.h"
#include "finance/shift/takings_correction_data.h"
#include "finance/shift/write_offs_data.h"
#include "finance/shift/operation_turn_model.h"
#include "members/onecard/card_issue_data.h"
#include "members/meeting_rooms/booking_data.h"
#include "members/meeting_rooms/conversion_data.h"
#include "members/meeting_rooms/rental_data.h"
#include "members/meeting_rooms/settlement_data.h"
#include "members/vip/points_redemption_data.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/charge_posting/posting_editions.h"
#include "hr/payroll/payroll_entry_data.h"
#include "hr/payroll/payroll_period.h"
#include "hr/payroll/payroll_sheet.h"
#include "stock/entry/stock_posting.h"
#include "stock/queries/stock_take_data.h"
#include "hotel/stock_moves.h"
#include "members/onecard/onecard_list_data.h"
#include "members/onecard/top_up_data.h"
#include "hotel/card_journal.h"
#include "hotel/room_charge.h"
#include "hotel/room_charge_settings.h"
#include "hotel/room_fee_postings.h"
#include "hotel/transfers.h"
#include "hotel/session.h"
#include "hotel/stay_history.h"
#include "hotel/two_person_check.h"
#include "hotel_builder.h"
#include "fault_sweep.h"
#include "message_recorder.h"
#include "platform/clock.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/program.h"
#include "response_script.h"
#include "test_environment.h"

#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <variant>
#include <QSqlQuery>

namespace sequences {

namespace {

const QString kLevel = QStringLiteral("前台员");
const QString kFinanceLevel = QStringLiteral("财务员");
constexpr int kFinanceRight = 12;
const QString kFinance = QStringLiteral("财务1");
const QStringList kSpareClerks{QStringLiteral("前台8"), QStringLiteral("前台9")};
// Every operator's password.
const QString kPassword = QStringLiteral("pass1234");
// The one operator who may change a room's price.
const QString kPriceClerk = QStringLiteral("前台1");
// The day begins on the last of the month: the credit ledger's month ends within it.
const QDateTime kStart = at(QStringLiteral("2026-05-31 07:00:00"));
const QString kFirstMonth = QStringLiteral("2026-05");
// The credit units guests sign their bills to, and the salespersons guests are registered with
// (number, name).
const QStringList kCreditUnits{QStringLiteral("市文化局"), QStringLiteral("市教育局")};
const QList<std::pair<QString, QString>> kSalespersons{{QStringLiteral("S01"), QStringLiteral("张业务")},
                                                       {QStringLiteral("S02"), QStringLiteral("李业务")}};
// The back office's meeting rooms (name, price), goods counted in stock, warehouses (the first
// the front desk's sundry fee draws on), VIP customers (number, name) and employees.
const QList<std::pair<QString, int>> kMeetingRooms{{QStringLiteral("一号厅"), 500}, {QStringLiteral("二号厅"), 300}};
const QStringList kGoods{QStringLiteral("毛巾"), QStringLiteral("香皂")};
const QStringList kWarehouses{QStringLiteral("一号库"), QStringLiteral("二号库")};
const QList<std::pair<QString, QString>> kVips{{QStringLiteral("V01"), QStringLiteral("刘一")}, {QStringLiteral("V02"), QStringLiteral("陈二")}};
const QStringList kEmployees{QStringLiteral("E01"), QStringLiteral("E02"), QStringLiteral("E03")};
// The shifts change at 08:00 and 20:00; the night's room fees are posted after 02:00.
const QDateTime kFirstChange = at(QStringLiteral("2026-05-31 08:00:00"));
constexpr int kShiftSeconds = 12 * 3600;
const QDateTime kFirstAudit = at(QStringLiteral("2026-06-01 02:00:00"));
// What an operation says when its commit fails.
const QString kCommitFailed = QStringLiteral("提交数据出错!");
// What the month-end says when a statement fails: the ledger read, the month's sums, the next
// month's opening, the current month moved on.
const QStringList kMonthEndFailTexts{QStringLiteral("读取帐户余额出错!"), QStringLiteral("写入本月发生额出错!"),
                                     QStringLiteral("写入下月期初余额出错!"), QStringLiteral("保存当前帐务月份出错!"),
                                     QStringLiteral("提交数据出错!")};

// A front-desk terminal and its operator on duty, as its cash account names them (the login
// reads them there).
struct Terminal {
    QString desk;
    QString clerk;       // zby
    QDateTime since;     // jbsj
};

// A guest account as the lists of the windows show it.
struct Guest {
    QString number;
    QString name;
};

struct Stay {
    qint64 id = 0;
    QString guest;
    QString name;
    QString room;
    Money deposit;
    int days = 0;
    Money price;
};

QString yuan(Money m)
{
    return m.toPlain();
}

QString kindText(int kind, const QStringList &names)
{
    return names.value(kind, QStringLiteral("?"));
}

// One line of an outcome: its kind and, when there is one, the message.
QString said(const QString &kind, const QString &text = {})
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    return t.isEmpty() ? kind : kind + QStringLiteral(": ") + t;
}

// What the hotel's clock asks of a step before anything else.
enum class Due { Nothing, NightAudit, HandOver };

class Sequence {
public:
    Sequence(quint64 seed, Faults faults, Cards cards, BackOffice backOffice, const DayEnded &dayEnded)
        : m_clock(kStart), m_pcClock(kStart), m_faults(faults), m_cards(cards == Cards::On), m_backOffice(backOffice == BackOffice::On),
          m_dayEnded(dayEnded)
    {
        const quint32 words[2]{quint32(seed), quint32(seed >> 32)};
        m_random = QRandomGenerator(words, 2);
        m_result.seed = seed;
    }

    Result run(int steps)
    {
        if (!setUp())
            return m_result;
        for (int i = 1; i <= steps; ++i) {
            const QDate before = m_clock.now().date();
            m_clock.advance(pick(60, 5400));
            // The PC's clock goes with the server's: charge entry stamps by it.
            m_pcClock.set(m_clock.now());
            for (QDate day = before; m_dayEnded && day < m_clock.now().date(); day = day.addDays(1))
                m_dayEnded(day);
            Step step;
            step.number = i;
            // Who holds each terminal, as the login finds it (a hand-over gives a terminal to
            // another operator).
            if (!readDuties()) {
                m_result.problem = QStringLiteral("the terminals' duty could not be read: ") + db::sqlca().sqlerrtext;
                break;
            }
            // The hotel's clock first: the night's room fees, the shifts that have ended.
            m_due = m_backOffice ? dueNow() : Due::Nothing;
            const int dueDesk = m_due == Due::HandOver ? firstDueDesk() : -1;
            const Terminal &desk = m_terminals[dueDesk >= 0 ? dueDesk : pick(0, int(m_terminals.size()) - 1)];
            // Now and then the operator of another terminal works at this one, not on duty here.
            QString who = desk.clerk;
            if (m_due == Due::Nothing && chance(6))
                who = m_terminals[(indexOf(desk) + 1) % m_terminals.size()].clerk;
            actAs(desk, who);
            step.terminal = desk.desk + QLatin1Char('/') + who + (session::onDuty() ? QString() : QStringLiteral("(not on duty)"));
            m_step = &step;
            runOne();
            m_step = nullptr;
            m_result.steps.append(step);
            if (!m_result.problem.isEmpty())
                break;
            db::sqlca().rollback();
            m_result.violations = invariants::check(db::sqlca());
            if (!m_result.violations.isEmpty())
                break;
        }
        session::logOut();
        if (m_dayEnded)
            m_dayEnded(m_clock.now().date());
        m_result.swept = m_swept;
        return m_result;
    }

private:
    // --- random choices -----------------------------------------------------------------------

    int pick(int low, int high) { return low >= high ? low : int(m_random.bounded(low, high + 1)); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    template <typename T>
    const T &any(const QList<T> &list) { return list.at(pick(0, int(list.size()) - 1)); }
    // An amount in yuan, now and then with cents.
    Money amount(int low, int high)
    {
        const Money whole = Money::fromYuan(pick(low, high));
        return chance(30) ? whole + Money::fromCents(pick(0, 99)) : whole;
    }
    cash_journal::PaidBy paidBy() { return chance(30) ? cash_journal::PaidBy::BankCard : cash_journal::PaidBy::Cash; }
    static QString paidText(cash_journal::PaidBy p) { return p == cash_journal::PaidBy::BankCard ? QStringLiteral("card") : QStringLiteral("cash"); }

    int indexOf(const Terminal &t) const { return int(&t - m_terminals.data()); }

    // --- the hotel ----------------------------------------------------------------------------

    bool setUp()
    {
        Transaction &t = db::sqlca();
        resetGlobals();
        // The books are checked, not the disk: the embedded database need not wait for it.
        if (t.dialect().backend() == Dialect::Backend::Sqlite)
            QSqlQuery(t.database()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
        const int desks = pick(2, 3);
        // The billing rule of the hotel: room fees computed at check-out, or posted during the stay
        // (by hand after the audit, or by the night audit), where the extensions at a new price and
        // the room changes post the fee run up, and the night audit posts the night's fees.
        m_rule = pick(1, 3);
        tavrinel().g_gff = m_rule;
        // With one-card accounts guests may pay from a stored-value card.
        tavrinel().g_ykt = m_cards ? 1 : 0;
        fixtures::Hotel h(t);
        h.type(QStringLiteral("标准间"), {Money::fromYuan(120), Money::fromYuan(100)})
            .type(QStringLiteral("豪华间"), {Money::fromYuan(260), Money::fromYuan(220)})
            .floor(QStringLiteral("一楼"));
        const QStringList standard{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("104")};
        for (const QString &room : standard)
            h.room(room, {.type = QStringLiteral("标准间"), .beds = pick(1, 2)});
        h.room(QStringLiteral("105"), {.type = QStringLiteral("标准间"), .beds = 3});
        for (const QString &room : {QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")})
            h.room(room, {.type = QStringLiteral("豪华间"), .beds = 1});
        QList<int> flags;
        for (int f = 1; f <= session::kRightFlags; ++f)
            flags << f;
        h.level(kLevel, flags);
        for (int i = 1; i <= desks; ++i) {
            Terminal desk{QStringLiteral("总台%1").arg(i), QStringLiteral("前台%1").arg(i), kStart};
            h.account(desk.clerk, {.password = kPassword, .level = kLevel})
                .terminal(desk.desk, {.onDuty = desk.clerk})
                .shift(desk.desk, {.onDuty = desk.clerk, .start = kStart});
            m_terminals.append(desk);
        }
        // Operators who hold no terminal yet, to take a shift over, and finance, who takes money
        // up and hands it down (the finance right only).
        for (const QString &spare : kSpareClerks)
            h.account(spare, {.password = kPassword, .level = kLevel});
        h.level(kFinanceLevel, {kFinanceRight}).account(kFinance, {.password = kPassword, .level = kFinanceLevel});
        h.creditUnit(kCreditUnits[0], {.shortCode = QStringLiteral("SWHJ")}).creditUnit(kCreditUnits[1], {.shortCode = QStringLiteral("SJYJ")});
        for (const auto &[number, name] : kSalespersons)
            h.salesperson(number, name);
        // The credit ledger's month, with the units' opening balances (now and then none, or no
        // row for a unit).
        for (const QString &unit : kCreditUnits) {
            if (!chance(20))
                h.ledgerMonth(unit, kFirstMonth, {.opening = chance(20) ? std::nullopt : std::optional<Money>(-amount(0, 500))});
        }
        if (!h.ok()) {
            m_result.problem = QStringLiteral("the hotel could not be set up: ") + h.error();
            return false;
        }
        // Two stored-value cards the hotel's members already hold, issued as the manager does.
        for (int i = 1; m_cards && i <= 2; ++i) {
            card_issue::CardFacts card;
            card.number = QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0'));
            card.kind = card_issue::kStoredValueCard;
            card.state = QStringLiteral("可供");
            card.level = QStringLiteral("金卡");
            card.amount = amount(800, 3000);
            CollectingReporter reporter;
            if (!card_issue::issue(card, &reporter).saved) {
                m_result.problem = QStringLiteral("the members' cards could not be issued: ") + reporter.texts().join(QLatin1Char(' '));
                return false;
            }
        }
        // What the front desk's cash point sells besides the goods counted in stock.
        if (m_cards && !(t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, kcjs) VALUES ('矿泉水', 'kqs', 5, '否')")) && t.commit())) {
            m_result.problem = QStringLiteral("the cash point's item could not be set up: ") + t.sqlerrtext;
            return false;
        }
        if (m_backOffice && !setUpBackOffice())
            return false;
        {
            Operation op(t);
            if (!ledger_month::store(op, kFirstMonth) || !op.commit()) {
                m_result.problem = QStringLiteral("the accounting month could not be set: ") + t.sqlerrtext;
                return false;
            }
        }
        m_result.violations = invariants::check(t);
        if (!m_result.violations.isEmpty())
            m_result.problem = QStringLiteral("the new hotel's books do not balance");
        return m_result.violations.isEmpty();
    }

    // The meeting rooms, the goods counted in stock with their opening stock (the sundry fee
    // drawing on the first warehouse), the VIP customers with their points (on the member connection), the pay items,
    // the staff and the payroll month.
    bool setUpBackOffice()
    {
        Transaction &t = db::sqlca();
        bool written = true;
        {
            Operation op(t);
            for (const auto &[room, price] : kMeetingRooms)
                written = written && op.execute(QStringLiteral("INSERT INTO jd_hysb (hysmc, jg, rnrs, state) VALUES (?, ?, 30, '空闲')"),
                                                {room, price}, {});
            for (const QString &goods : kGoods)
                written = written && op.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, kcjs) VALUES (?, ?, '是')"),
                                                {goods, goods == kGoods[0] ? QStringLiteral("mj") : QStringLiteral("xz")}, {});
            written = written
                      && op.execute(QStringLiteral("UPDATE u_syd SET ckck = ? WHERE syd = ?"), {kWarehouses[0], stock_moves::kFrontDeskSundryCashPoint}, {})
                      && op.execute(QStringLiteral("INSERT INTO u_rsgzxm (bh, gzxm, flag) VALUES ('1', '基本工资', '1'), ('2', '扣款', '0'), "
                                                   "('10', '奖金', '1')"),
                                    {}, {});
            for (const QString &employee : kEmployees)
                written = written && op.execute(QStringLiteral("INSERT INTO u_rsygxx (bh, xm, bm) VALUES (?, ?, '客房部')"),
                                                {employee, QStringLiteral("员工") + employee}, {});
            written = written && payroll::writePeriod(op, {QStringLiteral("2026"), QStringLiteral("5")}) && op.commit();
        }
        // The opening stock: each goods received into each warehouse.
        for (const QString &name : kGoods) {
            const auto item = written ? goods(name) : std::nullopt;
            for (const QString &warehouse : kWarehouses) {
                stock_posting::ReceiptLine line;
                line.kind = QStringLiteral("rk");
                line.itemId = item ? item->id : 0;
                line.name = name;
                line.quantity = pick(5, 20);
                line.warehouse = warehouse;
                line.received = kStart;
                written = written && item && stock_posting::postReceipt(t, line) == stock_posting::Outcome::Stored;
            }
        }
        if (written) {
            Operation members(db::sqlhy());
            for (const auto &[number, name] : kVips)
                written = written && members.execute(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, ljjf) VALUES (?, ?, ?)"),
                                                      {number, name, pick(0, 400)}, {});
            written = written && members.commit();
        }
        if (!written)
            m_result.problem = QStringLiteral("the back office could not be set up: ") + t.sqlerrtext + db::sqlhy().sqlerrtext;
        return written;
    }

    void actAs(const Terminal &desk, const QString &who)
    {
        session::logIn(who, kLevel, QString(), m_clock.now());
        session::Rights rights;
        for (auto &flag : rights.flags)
            flag = 1;
        session::setRights(rights);
        session::setMenuGrants(who == kPriceClerk ? 1 : 0, QStringLiteral("0"));
        session::setTerminal(desk.desk);
        session::setFrontDesk(desk.clerk, desk.since);
    }

    bool readDuties()
    {
        Transaction &t = db::sqlca();
        const QList<Row> rows = t.select(QStringLiteral("SELECT zdh, zby, jbsj FROM u_zbyb"));
        const bool read = t.sqlcode != -1;
        t.rollback();
        for (const Row &r : rows) {
            for (Terminal &desk : m_terminals) {
                if (desk.desk == r.text(QStringLiteral("zdh"))) {
                    desk.clerk = r.text(QStringLiteral("zby")).trimmed();
                    desk.since = r.dateTime(QStringLiteral("jbsj"));
                }
            }
        }
        return read;
    }

    // --- reads of what the windows list --------------------------------------------------------

    QList<Guest> guests(const QString &where, const QVariantList &binds = {})
    {
        Transaction &t = db::sqlca();
        const QList<Row> rows = t.select(QStringLiteral("SELECT g.客人编号, g.姓名 FROM 客人信息表 g WHERE ") + where
                                             + QStringLiteral(" ORDER BY g.客人编号"),
                                         binds);
        t.rollback();
        QList<Guest> list;
        for (const Row &r : rows)
            list.append({r.text(QStringLiteral("客人编号")), r.text(QStringLiteral("姓名"))});
        return list;
    }
    QList<Guest> inHouse() { return guests(QStringLiteral("g.离开 = 0")); }
    QList<Guest> withStays()
    {
        return guests(QStringLiteral("EXISTS (SELECT 1 FROM 客房客人入住表 s WHERE s.客人编号 = g.客人编号)"));
    }
    // Guests gone from their rooms without settling (the settlement's and transfer's list).
    QList<Guest> checkedOut()
    {
        return guests(QStringLiteral("g.离开 = 0 AND NOT EXISTS (SELECT 1 FROM 客房客人入住表 s WHERE s.客人编号 = g.客人编号)"));
    }

    QList<Stay> stays(const QString &guest = {})
    {
        Transaction &t = db::sqlca();
        QString sql = QStringLiteral("SELECT s.序号, s.客人编号, s.姓名, s.房间名称, s.预付款, s.预住天数, s.预定价格 FROM 客房客人入住表 s");
        QVariantList binds;
        if (!guest.isEmpty()) {
            sql += QStringLiteral(" WHERE s.客人编号 = ?");
            binds << guest;
        }
        const QList<Row> rows = t.select(sql + QStringLiteral(" ORDER BY s.序号"), binds);
        t.rollback();
        QList<Stay> list;
        for (const Row &r : rows)
            list.append({r.integer(QStringLiteral("序号")), r.text(QStringLiteral("客人编号")), r.text(QStringLiteral("姓名")),
                         r.text(QStringLiteral("房间名称")), r.money(QStringLiteral("预付款")),
                         int(r.integer(QStringLiteral("预住天数"))), r.money(QStringLiteral("预定价格"))});
        return list;
    }

    QStringList rooms(const QString &where)
    {
        Transaction &t = db::sqlca();
        const auto list = t.selectTexts(QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE ") + where + QStringLiteral(" ORDER BY 房间名称"));
        t.rollback();
        return list.value_or(QStringList());
    }

    QStringList historyRooms(const QString &guest)
    {
        Transaction &t = db::sqlca();
        const auto list = t.selectTexts(
            QStringLiteral("SELECT DISTINCT 房间名称 FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 0 ORDER BY 房间名称"), {guest});
        t.rollback();
        return list.value_or(QStringList());
    }

    // A guest that does not exist, or one who has settled and left.
    Guest wrongGuest()
    {
        const QList<Guest> left = guests(QStringLiteral("g.离开 = 1"));
        if (!left.isEmpty() && chance(60))
            return any(left);
        return {QStringLiteral("26-01-01999"), QStringLiteral("无名")};
    }

    // --- the step -----------------------------------------------------------------------------

    void note(const QString &operation, const QString &outcome)
    {
        m_step->operation = operation;
        m_step->outcome = outcome;
    }

    void runOne()
    {
        MessageRecorder boxes;
        m_boxes = &boxes;
        for (int i = 0; i < 8; ++i)
            boxes.answer(1);
        ResponseScript responses;
        // An operator not on duty here reaches only the reception's windows and the actions that
        // check the duty themselves; the menu keeps the cashier's windows from him.
        if (!session::onDuty()) {
            const int which = pick(1, 5);
            if (which == 1)
                checkIn();
            else if (which == 2)
                deposit();
            else if (which == 3)
                refund();
            else if (which == 4)
                cancel();
            else
                settleSignBills();
        } else {
            runOnDuty();
        }
        if (!boxes.boxes().isEmpty() && m_step->outcome.isEmpty())
            m_step->outcome = QStringLiteral("box: ") + boxes.last().text;
        m_boxes = nullptr;
    }

    void runOnDuty()
    {
        if (m_due == Due::NightAudit)
            return postNightFees();
        if (m_due == Due::HandOver)
            return handOver();
        // The credit accounts' sweep turns to them more often.
        if (m_faults == Faults::AtCreditAccounts && chance(25)) {
            const int which = pick(1, 6);
            if (which <= 3)
                settleSignBills();
            else if (which == 4)
                closeMonth();
            else
                postCommission();
            return;
        }
        // The back office's sweep turns to its windows and the cards more often.
        const bool backOfficeSwept = m_faults == Faults::AtBackOffice;
        if (m_cards && chance(backOfficeSwept ? 20 : 12)) {
            const int which = pick(1, 16);
            if (which <= 7)
                issueCard();
            else if (which <= 10)
                deleteCard();
            else if (which <= 13)
                topUpCard();
            else
                payAtChargeEntry();
            return;
        }
        if (m_backOffice && chance(backOfficeSwept ? 45 : 20)) {
            const int which = pick(1, 17);
            if (which <= 2)
                bookMeetingRoom();
            else if (which <= 4)
                rentMeetingRoom();
            else if (which == 17)
                convertBooking();
            else if (which <= 6)
                settleMeetingRoom();
            else if (which == 7)
                redeemPoints();
            else if (which <= 9)
                receiveGoods();
            else if (which == 10)
                issueGoods();
            else if (which == 11)
                moveGoods();
            else if (which == 12)
                countGoods();
            else if (which <= 14)
                sellGoods();
            else if (which == 15)
                enterPayroll();
            else
                closePayrollMonth();
            return;
        }
        const int roll = pick(1, 151);
        if (roll <= 20)
            checkIn();
        else if (roll <= 28)
            postCharge();
        else if (roll <= 34)
            extend();
        else if (roll <= 40)
            changeRoom();
        else if (roll <= 48)
            deposit();
        else if (roll <= 54)
            refund();
        else if (roll <= 58)
            transfer();
        else if (roll <= 61)
            merge();
        else if (roll <= 65)
            split();
        else if (roll <= 76)
            checkOut();
        else if (roll <= 85)
            settle();
        else if (roll <= 89)
            interimSettle();
        else if (roll <= 91)
            writeOff();
        else if (roll <= 95)
            cancel();
        else if (roll <= 100)
            releaseCleaned();
        else if (roll <= 103)
            handOver();
        else if (roll <= 106)
            cashDrop();
        else if (roll <= 109)
            handUp();
        else if (roll <= 112)
            handDown();
        else if (roll <= 114)
            writeOffEntered();
        else if (roll <= 118)
            postNightFees();
        else if (roll <= 120)
            cancelNightFees();
        else if (roll <= 123)
            correctTakings();
        else if (roll <= 127)
            correctPrepayment();
        else if (roll <= 131)
            correctRoomCharge();
        else if (roll <= 135)
            housekeepingChange();
        else if (roll <= 145)
            settleSignBills();
        else if (roll <= 147)
            closeMonth();
        else
            postCommission();
    }

    // 登记 then 入住: a registered guest or a new one, one or two free rooms into his basket, 完成.
    void checkIn()
    {
        Guest guest;
        QString card;  // the stored-value card he registers with
        const QList<Guest> registered = guests(QStringLiteral("g.离开 = 3"));
        if (!registered.isEmpty() && chance(40)) {
            guest = any(registered);
        } else {
            registration::Guest g;
            g.name = QStringLiteral("客人%1").arg(++m_guests);
            g.documentType = QStringLiteral("护照");
            g.documentNumber = QStringLiteral("P%1%2").arg(m_result.seed).arg(m_guests);
            g.guestType = QStringLiteral("标准入住");
            const int salesperson = pick(0, int(kSalespersons.size()));
            g.salesperson = salesperson == 0 ? registration::kNoSalesperson : kSalespersons[salesperson - 1].second;
            g.category = QStringLiteral("散客");
            // How he will pay: cash mostly, else a sign bill, a cheque or a bank card; the credit
            // accounts' sweep has most guests sign.
            const int kind = pick(1, 100);
            if (m_faults == Faults::AtCreditAccounts)
                g.payment = kind <= 20 ? 1 : kind <= 90 ? 2 : 3;
            else
                g.payment = kind <= 55 ? 1 : kind <= 80 ? 2 : kind <= 92 ? 3 : 4;
            if (g.payment == 2) {
                g.signBillUnit = any(kCreditUnits);
                g.signer = QStringLiteral("王主任");
            }
            if (m_cards && g.payment == 1 && chance(70)) {
                const QStringList storedValue = cards(card_issue::kStoredValueCard);
                if (!storedValue.isEmpty()) {
                    card = any(storedValue);
                    g.memberCard = card;
                }
            }
            const std::optional<QString> number = registration::registerGuest(g);
            if (!number) {
                note(QStringLiteral("register %1").arg(g.name), QStringLiteral("failed"));
                return;
            }
            guest = {*number, g.name};
        }
        const auto free = basket::readFreeRooms(db::sqlca());
        db::sqlca().rollback();
        QStringList added;
        CollectingReporter reporter;
        const int count = free && !free->isEmpty() ? pick(chance(10) ? 0 : 1, 2) : 0;
        QList<basket::FreeRoom> choices = free.value_or(QList<basket::FreeRoom>());
        for (int i = 0; i < count && !choices.isEmpty(); ++i) {
            const basket::FreeRoom room = choices.takeAt(pick(0, int(choices.size()) - 1));
            basket::Entry e;
            e.room = room.room;
            e.type = room.type;
            e.days = pick(1, 3);
            e.price = Money::fromYuan(room.type == QStringLiteral("豪华间") ? 260 : 120) * e.days;
            e.beds = chance(10) ? room.beds + 1 : pick(1, std::max(1, room.beds));
            e.guest = guest.number;
            if (basket::addRoom(e, &reporter))
                added << QStringLiteral("%1x%2beds/%3d").arg(e.room).arg(e.beds).arg(e.days);
        }
        check_in::Request r;
        r.guest = guest.number;
        r.shownName = guest.name;
        r.deposit = chance(15) ? Money() : amount(50, 800);
        r.paidBy = paidBy();
        const check_in::Outcome o = check_in::completeCheckIn(r);
        // The window's close empties what is left of the guest's basket.
        basket::emptyBasket(guest.number, &reporter);
        note(QStringLiteral("check-in %1 rooms [%2] deposit %3 %4%5")
                 .arg(guest.number, added.join(QLatin1Char(' ')), yuan(r.deposit), paidText(r.paidBy),
                      card.isEmpty() ? QString() : QStringLiteral(" card ") + card),
             said(kindText(int(o.kind), {QStringLiteral("Done"), QStringLiteral("NoGuest"), QStringLiteral("EmptyBasket"),
                                         QStringLiteral("Refused"), QStringLiteral("Failed")}),
                  o.text));
    }

    // 电话费 / 餐饮费 on a stay, now and then on a room the guest is not in.
    void postCharge()
    {
        const QList<Stay> all = stays();
        if (all.isEmpty())
            return note(QStringLiteral("post: no stay"), QString());
        Stay s = any(all);
        if (chance(10))
            s.room = QStringLiteral("203") == s.room ? QStringLiteral("101") : QStringLiteral("203");
        const auto kind = chance(50) ? charge_posting::Kind::Telephone : charge_posting::Kind::Dining;
        const posting::OpenRowRead open = posting::readOpenRow(db::sqlca(), kind, s.guest, s.room);
        db::sqlca().rollback();
        posting::AmountPosting p;
        p.kind = kind;
        p.guest = s.guest;
        p.room = s.room;
        p.key = open.row ? open.row->key : QString();
        p.amount = amount(1, 300);
        p.at = f_getdate();
        p.operatorCode = session::current().login_name;
        const posting::Outcome o = posting::postAmount(db::sqlca(), p);
        note(QStringLiteral("post %1 %2 room %3 %4").arg(kind == charge_posting::Kind::Telephone ? QStringLiteral("telephone") : QStringLiteral("dining"),
                                                          s.guest, s.room, yuan(p.amount)),
             said(kindText(int(o.kind), {QStringLiteral("Posted"), QStringLiteral("NotEnoughStock"), QStringLiteral("Failed")}),
                  o.failure.text));
    }

    void extend()
    {
        const QList<Stay> all = stays();
        if (all.isEmpty())
            return note(QStringLiteral("extend: no stay"), QString());
        const Stay s = any(all);
        const extend_stay::StayRef ref{s.id, s.guest, s.name, s.room};
        const Money deposit = chance(40) ? amount(0, 300) : Money();
        extend_stay::Outcome o;
        QString what;
        if (chance(70)) {
            extend_stay::Extension e;
            e.stay = ref;
            e.days = chance(5) ? 0 : pick(1, 3);
            const Money unit = s.days > 0 ? s.price.times(1, s.days) : Money();
            e.charge = chance(10) ? unit * e.days + Money::fromYuan(10) : unit * e.days;
            e.deposit = deposit;
            o = extend_stay::extend(e);
            what = QStringLiteral("extend %1 room %2 by %3 days charge %4 deposit %5").arg(s.guest, s.room).arg(e.days).arg(yuan(e.charge), yuan(deposit));
        } else {
            extend_stay::NewPriceExtension e;
            e.stay = ref;
            e.days = pick(1, 3);
            e.newPrice = Money::fromYuan(pick(80, 300));
            e.deposit = deposit;
            e.oldPriceText = yuan(s.price);
            e.newPriceText = yuan(e.newPrice);
            o = extend_stay::extendAtNewPrice(e);
            what = QStringLiteral("extend at new price %1 room %2 %3 days at %4 deposit %5").arg(s.guest, s.room).arg(e.days).arg(yuan(e.newPrice), yuan(deposit));
        }
        note(what, said(kindText(int(o.kind), {QStringLiteral("Extended"), QStringLiteral("Refused"), QStringLiteral("StayChanged"),
                                                QStringLiteral("Failed")}),
                        o.text));
    }

    void changeRoom()
    {
        const QList<Stay> all = stays();
        if (all.isEmpty())
            return note(QStringLiteral("room change: no stay"), QString());
        const Stay s = any(all);
        QStringList targets = rooms(QStringLiteral("当前状态 = 0"));
        if (targets.isEmpty() || chance(10))
            targets = rooms(QStringLiteral("1 = 1"));
        room_change::Request r;
        r.guest = s.guest;
        r.oldRoom = s.room;
        r.newRoom = any(targets);
        Transaction &t = db::sqlca();
        const std::optional<bool> typeChanges = room_change::changesType(t, r.oldRoom, r.newRoom);
        if (typeChanges.value_or(false)) {
            if (const auto stay = room_change::stayToMove(t, r.guest, r.oldRoom)) {
                if (auto terms = room_change::propose(t, *stay, r.newRoom, f_getdate())) {
                    terms->days = pick(1, 3);
                    terms->price = terms->priceFor(terms->days);
                    r.terms = terms;
                }
            }
        }
        t.rollback();
        const room_change::Outcome o = room_change::change(r);
        note(QStringLiteral("room change %1 %2 -> %3%4").arg(r.guest, r.oldRoom, r.newRoom, r.terms ? QStringLiteral(" (new type)") : QString()),
             said(kindText(int(o.kind), {QStringLiteral("Changed"), QStringLiteral("Refused"), QStringLiteral("RoomTaken"),
                                         QStringLiteral("Failed")}),
                  o.text));
    }

    void depositPosting(deposits::Direction direction, const Stay &s, Money m, cash_journal::PaidBy by)
    {
        deposits::Posting p{direction, s.guest, s.name, s.room, m, by, f_getdate()};
        const deposits::Outcome o = deposits::post(db::sqlca(), p);
        note(QStringLiteral("%1 %2 room %3 %4 %5").arg(direction == deposits::Direction::Take ? QStringLiteral("deposit") : QStringLiteral("refund"),
                                                      s.guest, s.room, yuan(m), paidText(by)),
             said(kindText(int(o.kind), {QStringLiteral("Posted"), QStringLiteral("Refused"), QStringLiteral("Failed")}), o.text));
    }

    void deposit()
    {
        const QList<Stay> all = stays();
        if (all.isEmpty())
            return note(QStringLiteral("deposit: no stay"), QString());
        Stay s = any(all);
        if (chance(5)) {
            const Guest g = wrongGuest();
            s.guest = g.number;
            s.name = g.name;
        }
        depositPosting(deposits::Direction::Take, s, chance(5) ? -Money::fromYuan(10) : amount(1, 500), paidBy());
    }

    void refund()
    {
        const QList<Stay> all = stays();
        if (all.isEmpty())
            return note(QStringLiteral("refund: no stay"), QString());
        const Stay s = any(all);
        Money m = s.deposit;
        if (chance(40) && m > Money())
            m = Money::fromCents(pick(1, int(std::min<qint64>(m.cents(), 100000))));
        else if (chance(15))
            m = m + Money::fromCents(1);
        depositPosting(deposits::Direction::Refund, s, m, cash_journal::PaidBy::Cash);
    }

    static QString movedText(const account_moves::Outcome &o)
    {
        return said(kindText(int(o.kind), {QStringLiteral("Done"), QStringLiteral("Refused"), QStringLiteral("Failed")}), o.text);
    }

    void transfer()
    {
        const QList<Guest> targets = inHouse();
        if (targets.size() < 2)
            return note(QStringLiteral("transfer: fewer than two guests"), QString());
        account_transfer::Request r;
        const QList<Guest> gone = checkedOut();
        if (!gone.isEmpty() && chance(30)) {
            const Guest from = any(gone);
            const QStringList rooms = historyRooms(from.number);
            r.fromGuest = from.number;
            r.fromRoom = rooms.isEmpty() ? QStringLiteral("101") : any(rooms);
            r.checkedOut = true;
        } else {
            const QList<Stay> all = stays();
            if (all.isEmpty())
                return note(QStringLiteral("transfer: no stay"), QString());
            const Stay s = any(all);
            r.fromGuest = s.guest;
            r.fromRoom = s.room;
        }
        r.toGuest = chance(8) ? wrongGuest().number : any(targets).number;
        const account_moves::Outcome o = account_transfer::transfer(r);
        note(QStringLiteral("transfer %1 room %2%3 -> %4").arg(r.fromGuest, r.fromRoom, r.checkedOut ? QStringLiteral(" (checked out)") : QString(), r.toGuest),
             movedText(o));
    }

    void merge()
    {
        const QList<Guest> all = inHouse();
        if (all.size() < 2)
            return note(QStringLiteral("merge: fewer than two guests"), QString());
        account_merge::Request r;
        r.mainGuest = any(all).number;
        for (const Guest &g : all) {
            if (g.number != r.mainGuest && chance(50))
                r.guests << g.number;
        }
        if (chance(10))
            r.guests << wrongGuest().number;
        const account_moves::Outcome o = account_merge::merge(r);
        note(QStringLiteral("merge [%1] into %2").arg(r.guests.join(QLatin1Char(' ')), r.mainGuest), movedText(o));
    }

    void split()
    {
        const QList<Stay> all = stays();
        if (all.isEmpty())
            return note(QStringLiteral("split: no stay"), QString());
        const Stay s = any(all);
        QList<Guest> targets = guests(QStringLiteral("g.离开 IN (0, 3) AND g.客人编号 <> ?"), {s.guest});
        if (targets.isEmpty() || chance(8))
            targets = {wrongGuest()};
        Transaction &t = db::sqlca();
        const Money whole = deposits::readAccountDeposit(t, s.guest).value.value_or(Money());
        t.rollback();
        account_split::Request r;
        r.fromGuest = s.guest;
        r.room = s.room;
        r.toGuest = any(targets).number;
        const int roll = pick(1, 100);
        r.amount = roll <= 40 ? s.deposit : roll <= 70 ? whole : roll <= 90 ? Money::fromCents(pick(0, int(std::max<qint64>(whole.cents(), 0))))
                                                                         : whole + Money::fromYuan(1);
        const account_moves::Outcome o = account_split::split(r);
        note(QStringLiteral("split %1 room %2 -> %3 deposit %4").arg(r.fromGuest, r.room, r.toGuest, yuan(r.amount)), movedText(o));
    }

    // 退房: some or all of a guest's rooms, each at the charge the window computes.
    void checkOut()
    {
        const QList<Guest> all = withStays();
        if (all.isEmpty())
            return note(QStringLiteral("check-out: no stay"), QString());
        const Guest g = any(all);
        Transaction &t = db::sqlca();
        const QStringList roomsOfGuest = check_out_data::readRooms(t, g.number).rooms;
        check_out::Request r;
        r.guest = g.number;
        r.guestName = g.name;
        QStringList shown;
        for (const QString &room : roomsOfGuest) {
            if (roomsOfGuest.size() > 1 && chance(40))
                continue;
            const check_out_data::RoomRead read = check_out_data::readRoom(t, g.number, room);
            if (!read.data)
                continue;
            room_charge::Inputs in;
            in.stay = read.data->stay;
            in.settings = room_charge::readSettings();
            in.hourly = read.data->hourly;
            in.g_gff = tavrinel().g_gff;
            in.posted = read.data->posted;
            in.now = f_getdate();
            const room_charge::Result charge = room_charge::compute(in);
            r.leaving.append({room, read.data->type, charge.count, charge.charge});
            shown << room + QLatin1Char('=') + yuan(charge.charge);
        }
        t.rollback();
        const check_out::Outcome o = check_out::commit(r);
        note(QStringLiteral("check-out %1 [%2]").arg(g.number, shown.join(QLatin1Char(' '))),
             said(kindText(int(o.kind), {QStringLiteral("Committed"), QStringLiteral("Failed"), QStringLiteral("CardRefused"),
                                         QStringLiteral("NoRooms")}),
                  o.text));
    }

    class Answers final : public settlement::Prompts {
    public:
        bool confirmRunAway(const QString &, const QString &) override { return true; }
        bool confirmCard(const QString &, const QString &, bool) override { return true; }
    };

    // 结帐: the bill of a guest gone from his rooms (now and then of one still in house), paid
    // the way the guest registered, by bank card, jointly, or as a run-away.
    void settle()
    {
        QList<Guest> all = checkedOut();
        if (chance(all.isEmpty() ? 20 : 5))
            all = inHouse();
        if (all.isEmpty())
            return note(QStringLiteral("settle: no guest"), QString());
        const Guest g = any(all);
        bill::Bill b(settlement::Language::Chinese, session::current().g_xgfj == 1);
        b.load(g.number, g.name);
        b.takeMessages();
        std::optional<settlement::Request> request;
        QString how = QStringLiteral("registered kind");
        const int roll = pick(1, 100);
        if (!b.storedValueCard().isEmpty()) {
            // The guest's stored-value card is ticked for him; now and then he pays cash instead.
            const bool byCard = chance(80);
            b.tickStoredValue(byCard);
            how = (byCard ? QStringLiteral("stored-value card ") : QStringLiteral("cash, not the card ")) + b.storedValueCard();
            request = b.toRequest();
        } else if (roll <= 20) {
            b.tickBankCard(true);
            how = QStringLiteral("bank card");
            request = b.toRequest();
        } else if (roll <= 35 && b.mayPayJointly()) {
            const Money total = b.total();
            const Money card = Money::fromCents(pick(0, int(std::max<qint64>(total.cents(), 0))));
            const Money signed_ = chance(30) ? Money::fromCents(pick(0, int(std::max<qint64>((total - card).cents(), 0)))) : Money();
            settlement::JointParts parts{total - card - signed_, signed_, card, {any(kCreditUnits), QStringLiteral("王主任")}};
            if (chance(10))
                parts.cash += Money::fromYuan(1);
            how = QStringLiteral("joint cash %1 sign bill %2 card %3").arg(yuan(parts.cash), yuan(parts.signBill), yuan(parts.bankCard));
            request = b.toRequest(parts);
        } else if (roll <= 42) {
            b.tickRunAway(true);
            how = QStringLiteral("run away");
            request = b.toRequest();
        } else {
            request = b.toRequest();
        }
        b.takeMessages();
        if (!request)
            return note(QStringLiteral("settle %1 (%2)").arg(g.number, how), QStringLiteral("not loaded"));
        Answers answers;
        const settlement::Outcome o = settlement::settle(*request, answers);
        note(QStringLiteral("settle %1 (%2) total %3 deposit %4").arg(g.number, how, yuan(settlement::totalOf(*request)), yuan(request->deposit)),
             said(kindText(int(o.kind), {QStringLiteral("NotLoaded"), QStringLiteral("Refused"), QStringLiteral("Declined"),
                                         QStringLiteral("Failed"), QStringLiteral("Settled")}),
                  o.text));
    }

    // --- one-card accounts ----------------------------------------------------------------------

    // The card numbers of the member database, of one card type or all.
    QStringList cards(const QString &kind = {})
    {
        Transaction &members = db::sqlhy();
        const auto list = kind.isEmpty()
                              ? members.selectTexts(QStringLiteral("SELECT hybh FROM xy_hygl ORDER BY hybh"))
                              : members.selectTexts(QStringLiteral("SELECT hybh FROM xy_hygl WHERE hyklx = ? ORDER BY hybh"), {kind});
        members.rollback();
        return list.value_or(QStringList());
    }

    // 一卡通发卡: a discount, stored-value or count card, now and then under a number taken.
    void issueCard()
    {
        const QStringList taken = cards();
        card_issue::CardFacts f;
        f.number = !taken.isEmpty() && chance(10) ? any(taken) : QStringLiteral("C%1").arg(++m_cardsIssued, 4, 10, QLatin1Char('0'));
        const int kind = pick(1, 3);
        f.kind = kind == 1 ? card_issue::kDiscountCard : kind == 2 ? card_issue::kStoredValueCard : card_issue::kCountCard;
        f.state = QStringLiteral("可供");
        f.level = QStringLiteral("金卡");
        f.password = QStringLiteral("135");
        f.points = kind == 1 ? pick(0, 500) : 0;
        f.amount = kind == 1 ? Money() : amount(0, 800);
        f.uses = kind == 3 ? pick(0, 20) : 0;
        CollectingReporter reporter;
        card_issue::Outcome o;
        act(!taken.contains(f.number), [&] {
            reporter = CollectingReporter();
            o = card_issue::issue(f, &reporter);
        }, [&] { return toldFailure(o.saved, reporter); }, Faults::AtBackOffice);
        note(QStringLiteral("issue card %1 %2 %3 uses %4").arg(f.number, f.kind, yuan(f.amount)).arg(f.uses),
             said(o.saved ? QStringLiteral("Saved") : QStringLiteral("Failed"), reporter.texts().join(QLatin1Char(' '))));
    }

    // 一卡通管理 → 充值 / 充次: a stored-value card credited by a ratio, or a count card sold uses.
    void topUpCard()
    {
        const bool storedValue = chance(50);
        const QStringList some = cards(storedValue ? card_issue::kStoredValueCard : card_issue::kCountCard);
        if (some.isEmpty())
            return note(QStringLiteral("top up: no card"), QString());
        const top_up::Request request{storedValue ? top_up::Kind::StoredValue : top_up::Kind::Uses, any(some), QStringLiteral("会员"),
                                      amount(1, 500), chance(50) ? QStringLiteral("1.2") : QStringLiteral("0"),
                                      pick(1, 10)};
        CollectingReporter reporter;
        top_up::Outcome o;
        act(true, [&] {
            reporter = CollectingReporter();
            o = top_up::post(request, &reporter);
        }, [&] { return toldFailure(o.saved, reporter); }, Faults::AtBackOffice);
        note(QStringLiteral("top up %1 %2 ratio %3 uses %4").arg(request.card, yuan(request.amount), request.ratio).arg(request.uses),
             said(o.saved ? QStringLiteral("Saved") : QStringLiteral("Failed"), reporter.texts().join(QLatin1Char(' '))));
    }

    // 一卡通管理 → 删除: a card with what it holds confirmed, now and then a figure other than
    // the card's (another PC paid from it since the question).
    void deleteCard()
    {
        const QStringList all = cards();
        if (all.isEmpty())
            return note(QStringLiteral("delete card: no card"), QString());
        const QString card = any(all);
        std::optional<card_journal::Figures> held = onecard_list::holdingOf(db::sqlhy(), card);
        db::sqlhy().rollback();
        if (!held)
            return note(QStringLiteral("delete card %1").arg(card), QStringLiteral("not read"));
        const bool changed = chance(10);
        if (changed)
            held->value += Money::fromYuan(1);
        const card_journal::Entry entry{card, QString(), f_getdate(), session::current().login_name, session::current().g_mdmc};
        CollectingReporter reporter;
        bool removed = false;
        act(!changed, [&] {
            reporter = CollectingReporter();
            removed = onecard_list::removeCard(db::sqlhy(), entry, *held, &reporter);
        }, [&] { return toldFailure(removed, reporter); }, Faults::AtBackOffice);
        note(QStringLiteral("delete card %1 holding %2 uses %3").arg(card, yuan(held->value)).arg(held->uses),
             said(removed ? QStringLiteral("Deleted") : QStringLiteral("Refused"), reporter.texts().join(QLatin1Char(' '))));
    }

    class CardAnswers final : public charge_entry::Prompts {
    public:
        bool confirmCard(const QString &, const QString &, bool) override { return true; }
    };

    // 消费录入 at the front desk's cash point (w_krxf, w_xflr): goods for a guest in house, each
    // line as the entry window lets it join the bill, paid by stored-value card (储值卡); now and
    // then by a card that holds too little or is no stored-value card: refused, nothing written.
    void payAtChargeEntry()
    {
        const QList<Stay> all = stays();
        const QStringList storedValue = cards(card_issue::kStoredValueCard);
        const QStringList offered = !storedValue.isEmpty() && chance(85) ? storedValue : cards();
        if (all.isEmpty() || offered.isEmpty())
            return note(QStringLiteral("charge entry by card: no stay or no card"), QString());
        const Stay s = any(all);
        Transaction &t = db::sqlca();
        charge_entry::Bill bill;
        bill.cashPoint = cashier::readCashPoint(t, stock_moves::kFrontDeskSundryCashPoint);
        const QList<Row> items = t.select(QStringLiteral("SELECT u_id, xmmc FROM u_xfxmb ORDER BY u_id"));
        t.rollback();
        if (items.isEmpty())
            return note(QStringLiteral("charge entry by card: no item"), QString());
        bill.guest = s.guest;
        bill.guestName = s.name;
        bill.room = s.room;
        bill.mode = charge_entry::PaymentMode::Card;
        bill.card = any(offered);
        QStringList shown;
        for (int i = pick(1, 2); i > 0; --i) {
            const Row &item = any(items);
            charge_entry::Draft draft;
            draft.itemId = item.integer(QStringLiteral("u_id"));
            draft.item = item.text(QStringLiteral("xmmc"));
            draft.unitPrice = chance(50) ? QStringLiteral("8") : QStringLiteral("12.5");
            draft.quantity = stock_moves::Quantity::wholeUnits(pick(1, 3));
            draft.discount = chance(20) ? 90 : 100;
            draft.amount = charge_entry::lineAmount(draft.unitPrice, *draft.quantity, draft.discount).value_or(Money());
            const charge_entry::LineRefusal refused = charge_entry::checkDraft(t, bill, draft);
            t.rollback();
            if (refused)
                continue;
            bill.lines << charge_entry::lineOf(draft);
            shown << QStringLiteral("%1x%2=%3").arg(draft.item).arg(draft.quantity->hundredths() / 100).arg(yuan(draft.amount));
        }
        const QString what = QStringLiteral("charge entry %1 room %2 [%3] by card %4").arg(s.guest, s.room, shown.join(QLatin1Char(' ')), bill.card);
        if (bill.lines.isEmpty())
            return note(what, QStringLiteral("no line"));
        const std::optional<card_journal::Figures> held = onecard_list::holdingOf(db::sqlhy(), bill.card);
        db::sqlhy().rollback();
        CardAnswers answers;
        charge_entry::Outcome o;
        act(storedValue.contains(bill.card) && held && held->value >= bill.total(), [&] { o = charge_entry::settle(bill, answers); },
            [&]() -> QString {
                if (o.kind != charge_entry::Outcome::Kind::Failed || o.text.isEmpty())
                    return QStringLiteral("the bill ended as %1 \"%2\"").arg(int(o.kind)).arg(o.text);
                return {};
            },
            Faults::AtBackOffice);
        note(what, said(kindText(int(o.kind), {QStringLiteral("Settled"), QStringLiteral("Refused"), QStringLiteral("Failed")}),
                        o.text));
    }

    // Guests in house with a checked-out, unsettled stay (the interim settlement's finder lists
    // every guest in house; these are the ones it has a bill for).
    QList<Guest> withUnsettledStays()
    {
        return guests(QStringLiteral("g.离开 = 0 AND EXISTS (SELECT 1 FROM 客房客人入住历史表 h "
                                     "WHERE h.客人编号 = g.客人编号 AND h.已结账 = 0)"));
    }

    // 客房中途结帐: some of the lines of a guest's checked-out rooms, paid the way he registered
    // or by bank card; now and then a guest in house with no such line.
    void interimSettle()
    {
        QList<Guest> all = withUnsettledStays();
        if ((all.isEmpty() && chance(30)) || chance(5))
            all = inHouse();
        if (all.isEmpty())
            return note(QStringLiteral("interim settle: no guest"), QString());
        const Guest g = any(all);
        const interim::BillRead read = interim::readBill(db::sqlca(), g.number, g.name);
        db::sqlca().rollback();
        if (!read.bill)
            return note(QStringLiteral("interim settle %1").arg(g.number), QStringLiteral("not loaded: ") + read.failure);
        interim::Posting posting;
        posting.guest = g.number;
        posting.name = g.name;
        posting.kind = chance(20) ? settlement::PaymentKind::BankCard : interim::kindOf(read.bill->guest.payment);
        if (posting.kind == settlement::PaymentKind::SignBill)
            posting.signBill = settlement::SignBill{read.bill->guest.signUnit, read.bill->guest.signer};
        QStringList shown;
        for (const interim::Line &line : read.bill->lines) {
            if (read.bill->lines.size() > 1 && chance(40))
                continue;
            posting.lines << line;
        }
        if (posting.lines.isEmpty() && !read.bill->lines.isEmpty())
            posting.lines << any(read.bill->lines);
        for (const interim::Line &line : posting.lines)
            shown << line.room + QLatin1Char('=') + yuan(line.total());
        const interim::Outcome o = interim::post(posting);
        note(QStringLiteral("interim settle %1 [%2] by %3").arg(g.number, shown.join(QLatin1Char(' ')), interim::kindText(posting.kind)),
             said(kindText(int(o.kind), {QStringLiteral("Nothing"), QStringLiteral("Refused"), QStringLiteral("Declined"),
                                         QStringLiteral("Failed"), QStringLiteral("Settled")}),
                  o.text));
    }

    // The interim settlement's run-away write-off of a guest gone from his rooms without
    // settling; now and then of one who keeps a room, or of a guest in house with no
    // checked-out, unsettled stay.
    void writeOff()
    {
        QList<Guest> all = guests(QStringLiteral("g.离开 = 0 AND EXISTS (SELECT 1 FROM 客房客人入住历史表 h "
                                                 "WHERE h.客人编号 = g.客人编号 AND h.已结账 = 0) "
                                                 "AND NOT EXISTS (SELECT 1 FROM 客房客人入住表 s WHERE s.客人编号 = g.客人编号)"));
        if (all.isEmpty() || chance(20))
            all = withUnsettledStays();
        if (all.isEmpty() || chance(10))
            all = inHouse();
        if (all.isEmpty())
            return note(QStringLiteral("run-away write-off: no guest"), QString());
        const Guest g = any(all);
        const interim::Outcome o = interim::writeOff(g.number, g.name, [](const QString &, const QString &) { return true; });
        note(QStringLiteral("run-away write-off %1").arg(g.number),
             said(kindText(int(o.kind), {QStringLiteral("Nothing"), QStringLiteral("Refused"), QStringLiteral("Declined"),
                                         QStringLiteral("Failed"), QStringLiteral("Settled")}),
                  o.text));
    }

    void cancel()
    {
        const QList<Stay> all = stays();
        if (all.isEmpty())
            return note(QStringLiteral("cancel: no stay"), QString());
        const Stay s = any(all);
        const check_in_cancel::Request r{s.guest, s.room, QStringLiteral("客人改变行程"), f_getdate()};
        const check_in_cancel::Outcome o = check_in_cancel::cancel(db::sqlca(), r);
        note(QStringLiteral("cancel check-in %1 room %2").arg(s.guest, s.room),
             said(kindText(int(o.kind), {QStringLiteral("Cancelled"), QStringLiteral("Refused"), QStringLiteral("Failed")}), o.text));
    }

    // Housekeeping: every cleaned room back to vacant (or partly occupied).
    void releaseCleaned()
    {
        const info_board::PanelTexts &texts = info_board::chinese().panel;
        CollectingReporter reporter;
        const auto o = room_maintenance::releaseRooms(db::sqlca(), room_state::ToClean, texts.releaseCleaned, texts, &reporter);
        note(QStringLiteral("release cleaned rooms"),
             said(kindText(int(o), {QStringLiteral("Nothing"), QStringLiteral("Done"), QStringLiteral("Failed")}),
                  reporter.texts().join(QLatin1Char(' '))));
    }

    // 房务处理 (w_search_fwcl): a room marked clean while occupied (OD -> OC) or freed once cleaned
    // (VD -> VC, partly occupied while beds are let), mostly a room the list shows in that state,
    // now and then one another PC changed meanwhile; or every such room at once.
    void housekeepingChange()
    {
        const QString failText = QStringLiteral("操作出现错误");
        const int which = pick(1, 4);
        QString room;
        if (which <= 2) {
            QStringList listed = rooms(which == 1 ? QStringLiteral("当前状态 = 1 AND COALESCE(清洁, '否') <> '是'")
                                                  : QStringLiteral("当前状态 = 2"));
            if (listed.isEmpty() || chance(15))
                listed = rooms(QStringLiteral("1 = 1"));
            room = any(listed);
        }
        const QString what = which == 1 ? QStringLiteral("OD->OC room ") + room
                             : which == 2 ? QStringLiteral("VD->VC room ") + room
                             : which == 3 ? QStringLiteral("all OD->OC")
                                          : QStringLiteral("all VD->VC");
        std::optional<qint64> changed;
        const bool done = actInOperation(true, [&](Operation &op) {
            if (which <= 2) {
                const std::optional<bool> one = which == 1 ? housekeeping::cleanRoom(op, room, failText)
                                                           : housekeeping::releaseRoom(op, room, failText);
                changed = one ? std::optional<qint64>(*one ? 1 : 0) : std::nullopt;
            } else {
                changed = which == 3 ? housekeeping::cleanAll(op, failText) : housekeeping::releaseAll(op, failText);
            }
            return changed.has_value();
        }, {failText}, failText);
        note(what, done ? QStringLiteral("Changed %1").arg(changed.value_or(0)) : said(QStringLiteral("Failed"), m_boxes->last().text));
    }

    // --- the shift's money --------------------------------------------------------------------

    // A password as the operator types it: mostly his own, now and then a wrong one or one too
    // short (three letters are refused even when they are right).
    QString typedPassword()
    {
        const int roll = pick(1, 100);
        return roll <= 6 ? QStringLiteral("wrong1") : roll <= 9 ? kPassword.left(3) : roll <= 20 ? QStringLiteral(" %1 ").arg(kPassword)
                                                                                                    : kPassword;
    }

    bool rightPassword(const QString &typed) const { return typed.trimmed() == kPassword; }
    // One of this hotel's operators, whose password is kPassword (the seeded administrator's is not).
    bool ours(const QString &name) const
    {
        return name == kFinance || kSpareClerks.contains(name)
               || std::any_of(m_terminals.cbegin(), m_terminals.cend(), [&](const Terminal &t) { return t.clerk == name; })
               || name.startsWith(QStringLiteral("前台"));
    }

    // Runs what the window's button runs. With the sweep on and inputs the action should commit
    // (`commits`), first once with its commit failing and once with each of its statements failing
    // (faults::sweep): after each failed run the database is as before and `failedCleanly`
    // returns no problem (what the operator is shown); the clean run then does it.
    void act(bool commits, const std::function<void()> &action, const std::function<QString()> &failedCleanly,
             Faults sweptBy = Faults::AtShiftTransfers)
    {
        if (m_faults != sweptBy || !commits) {
            action();
            return;
        }
        QString failedRun;
        const faults::Result swept = faults::sweep(db::sqlca(), action, [&](const QString &where) {
            const QString problem = failedCleanly();
            if (!problem.isEmpty() && failedRun.isEmpty())
                failedRun = where + QStringLiteral(": ") + problem;
            return problem.isEmpty();
        });
        if (!swept.ok)
            m_result.problem = QStringLiteral("step %1 under faults: %2").arg(m_step->number).arg(failedRun.isEmpty() ? swept.problem : failedRun);
        else
            m_swept << QStringLiteral("%1 (%2 statements)").arg(m_step->number).arg(swept.statements);
    }

    // A failed run of an action that reports its failures: it did not commit and told the operator.
    static QString toldFailure(bool done, const CollectingReporter &reporter)
    {
        if (done)
            return QStringLiteral("committed");
        return reporter.isEmpty() ? QStringLiteral("the operator was told nothing") : QString();
    }
    // The same for an action that shows its failures in a box.
    QString toldInBox(bool done) const
    {
        if (done)
            return QStringLiteral("committed");
        return m_boxes->boxes().isEmpty() ? QStringLiteral("the operator was shown nothing") : QString();
    }

    // 员工交班: the operator on duty hands the terminal's shift to one of the operators the window
    // offers (now and then to nobody chosen), both typing their passwords, the amounts shown
    // confirmed. A committed hand-over ends the program; the receiving operator logs in at the
    // next step (the duty read from the terminal's account, as the login reads it).
    void handOver()
    {
        const operation_turn::Opening shown = operation_turn::open(db::sqlca());
        db::sqlca().rollback();
        operation_turn::Entry e;
        if (!shown.receivers.isEmpty() && !chance(5))
            e.receiver = any(shown.receivers);
        e.handingPassword = typedPassword();
        e.receivingPassword = typedPassword();
        e.deposits = shown.deposits;
        e.takings = shown.takings;
        e.total = shown.total;
        e.corrections = shown.corrections;
        e.remarks = chance(30) ? QStringLiteral("  钥匙两把  ") : QString();
        const QString who = session::current().login_name;
        const QString rightsFailed = operation_turn::kRightsFailed.section(QLatin1Char('%'), 0, 0);
        operation_turn::After after = operation_turn::After::Nothing;
        bool ended = false;
        act(!e.receiver.isEmpty() && ours(e.receiver) && rightPassword(e.handingPassword) && rightPassword(e.receivingPassword),
            [&] {
                program::resetEnded();
                // The amounts confirmed; the voucher is not printed here (no printer).
                m_boxes->clear();
                m_boxes->answer(1);
                m_boxes->answerTo(operation_turn::kDone.arg(e.receiver), 2);
                after = operation_turn::commit(e);
                ended = program::hasEnded();
                program::resetEnded();
            },
            [&]() -> QString {
                const msg::Box last = m_boxes->last();
                const bool rights = last.text.startsWith(rightsFailed);
                if (after != operation_turn::After::Closed && after != operation_turn::After::Disable
                    && !(after == operation_turn::After::Ended && rights))
                    return QStringLiteral("the click ended as %1 after \"%2\"").arg(int(after)).arg(last.text);
                if (ended != rights)
                    return QStringLiteral("the program %1 after \"%2\"").arg(ended ? QStringLiteral("ended") : QStringLiteral("went on"), last.text);
                if (session::current().login_name != who)
                    return QStringLiteral("the login passed to %1").arg(session::current().login_name);
                return {};
            });
        note(QStringLiteral("hand-over to %1 (shown %2 + %3, corrections %4)").arg(e.receiver.isEmpty() ? QStringLiteral("nobody") : e.receiver,
                                                                                   shown.deposits, shown.takings, shown.corrections),
             said(kindText(int(after), {QStringLiteral("Nothing"), QStringLiteral("Disable"), QStringLiteral("RetryHanding"),
                                        QStringLiteral("RetryReceiving"), QStringLiteral("Declined"), QStringLiteral("Closed"),
                                        QStringLiteral("Ended")}),
                  m_boxes->last().text)
                 + (ended ? QStringLiteral(" (program ended)") : QString()));
    }

    // 前台投款, 上缴金额, 下放金额: the window's figures read at opening, a finance operator it
    // offers, the passwords, amounts mostly within the limits and now and then beyond them (one
    // cent more than in hand, nothing at all); the voucher is not printed.
    void cashTransfer(const money_transfer::Edition &e)
    {
        Transaction &t = db::sqlca();
        const Session &s = session::current();
        const QString onDuty = s.login_front_name;
        money_transfer::Model model(e);
        model.open(t, s.g_zd, onDuty);
        t.rollback();
        const money_transfer::Figures &shown = model.figures();
        const QString kind = e.kind == money_transfer::Kind::Drop ? QStringLiteral("cash drop")
                             : e.kind == money_transfer::Kind::Up ? QStringLiteral("hand-up")
                                                                  : QStringLiteral("hand-down");
        QString finance;
        if (e.twoPerson()) {
            if (model.financeOperators().isEmpty())
                return note(kind + QStringLiteral(": no finance operator"), QString());
            finance = any(model.financeOperators());
        }
        const money_transfer::Amounts a = cashAmounts(e.kind, shown);
        const QString what = QStringLiteral("%1 %2 deposits %3 takings %4 (in hand %5 + %6, finance holds %7)")
                                 .arg(kind, finance, yuan(a.deposits), yuan(a.takings), yuan(shown.deposits), yuan(shown.takings),
                                      yuan(shown.handDownLimit));
        const two_person_check::Person first{onDuty, typedPassword()};
        const two_person_check::Person second{finance, typedPassword()};
        money_transfer::Request r;
        r.finance = finance;
        r.amounts = a;
        r.remark = chance(30) ? QStringLiteral(" 整钱 ") : QString();
        const bool refused = model.refusal(a) != money_transfer::Refused::None;
        QString outcome;
        std::optional<qint64> id;
        act(!refused && rightPassword(first.typed) && (!e.twoPerson() || (ours(finance) && rightPassword(second.typed))),
            [&] {
                id.reset();
                m_boxes->clear();
                // The button: the passwords, the limits against the figures shown, the commit.
                const two_person_check::Result checked = e.twoPerson() ? two_person_check::check(t, first, second, e.secondRefused)
                                                                       : two_person_check::checkOnDuty(t, first);
                t.rollback();
                if (!checked.passed()) {
                    msg::messageBox(money_transfer::kErrorTitle, checked.message);
                    outcome = said(QStringLiteral("Refused"), checked.message);
                    return;
                }
                if (refused) {
                    outcome = QStringLiteral("Refused: beyond the limits");
                    return;
                }
                r.at = f_getdate();
                id = money_transfer::commit(e, t, r);
                outcome = id ? QStringLiteral("Committed %1").arg(*id) : said(QStringLiteral("Failed"), m_boxes->last().text);
            },
            [&]() -> QString {
                const QString last = m_boxes->last().text;
                if (id)
                    return QStringLiteral("committed");
                if (!last.startsWith(e.writeFailed) && last != two_person_check::kOnDutyUnreadable
                    && last != two_person_check::kOtherUnreadable)
                    return QStringLiteral("the operator was shown \"%1\"").arg(last);
                return {};
            });
        note(what, outcome);
    }

    // The amounts typed: within what the window shows mostly, beyond it now and then.
    money_transfer::Amounts cashAmounts(money_transfer::Kind kind, const money_transfer::Figures &shown)
    {
        const auto upTo = [this](Money limit) {
            return limit.cents() <= 0 ? Money() : Money::fromCents(pick(0, int(std::min<qint64>(limit.cents(), 2000000))));
        };
        money_transfer::Amounts a;
        const int roll = pick(1, 100);
        switch (kind) {
        case money_transfer::Kind::Drop: {
            // Whole yuan (the field's mask).
            const Money inHand = shown.deposits + shown.takings;
            a.takings = roll <= 80 ? Money::fromYuan(upTo(inHand).cents() / 100) : roll <= 90 ? inHand + Money::fromYuan(1) : Money();
            break;
        }
        case money_transfer::Kind::Up:
            a.deposits = chance(60) ? upTo(shown.deposits) : Money();
            a.takings = chance(70) ? upTo(shown.takings) : Money();
            if (roll > 90)
                a.deposits = shown.deposits + Money::fromCents(1);
            else if (roll > 85)
                a.takings = shown.takings + Money::fromCents(1);
            break;
        case money_transfer::Kind::Down:
            a.deposits = chance(60) ? upTo(shown.handDownLimit) : Money();
            a.takings = chance(50) ? amount(0, 300) : Money();
            if (roll > 90)
                a.deposits = shown.handDownLimit + Money::fromCents(1);
            break;
        }
        return a;
    }

    void cashDrop() { cashTransfer(money_transfer::drop()); }
    void handUp() { cashTransfer(money_transfer::up()); }
    void handDown() { cashTransfer(money_transfer::down()); }

    // 客房冲帐 (w_cz), saved: a new line for this terminal (now and then for another), or a saved
    // line changed or deleted, which is refused once its terminal has handed over since (the
    // hand-over counted it).
    void writeOffEntered()
    {
        Transaction &t = db::sqlca();
        const QList<Row> saved = t.select(QStringLiteral("SELECT u_id, zdh, je FROM 冲帐费用表 ORDER BY u_id"));
        t.rollback();
        const Money je = chance(50) ? -amount(1, 50) : amount(1, 50);
        write_offs::Changes changes;
        QString what;
        const int roll = pick(1, 100);
        if (roll <= 70 || saved.isEmpty()) {
            const QString terminal = chance(20) ? any(m_terminals).desk : session::current().g_zd;
            changes.added << write_offs::Line{terminal, QStringLiteral("冲帐"), je, session::current().login_name};
            what = QStringLiteral("write-off %1 to %2").arg(yuan(je), terminal);
        } else {
            const Row &line = any(saved);
            const qint64 id = line.integer(QStringLiteral("u_id"));
            const QString terminal = line.text(QStringLiteral("zdh"));
            if (roll <= 85) {
                changes.changed << write_offs::Change{id, {terminal, QStringLiteral("冲帐"), je, QString()}};
                what = QStringLiteral("write-off %1 of %2 changed %3 -> %4").arg(id).arg(terminal, yuan(line.money(QStringLiteral("je"))), yuan(je));
            } else {
                changes.deleted << id;
                what = QStringLiteral("write-off %1 of %2 deleted").arg(id).arg(terminal);
            }
        }
        const bool locked = std::any_of(changes.changed.cbegin(), changes.changed.cend(),
                                        [&](const write_offs::Change &c) { return !write_offs::lockedReason(t, c.id).isEmpty(); })
                            || std::any_of(changes.deleted.cbegin(), changes.deleted.cend(),
                                           [&](qint64 id) { return !write_offs::lockedReason(t, id).isEmpty(); });
        t.rollback();
        const QDateTime at = f_getdate();
        const bool done = actInOperation(!locked, [&](Operation &op) { return write_offs::save(op, changes, at).has_value(); },
                                         {write_offs::kSaveFailed}, write_offs::kSaveFailed);
        note(what, done ? QStringLiteral("Saved") : said(locked ? QStringLiteral("Refused") : QStringLiteral("Failed"), m_boxes->last().text));
    }

    // --- the night audit and finance -------------------------------------------------------------

    // An action of the night audit or of finance: its steps in one operation (failures in a box),
    // committed; with AtNightAudit first under a fault at each statement, after which nothing is
    // written and the operator was told (a box beginning with one of `failTexts`).
    bool actInOperation(bool commits, const std::function<bool(Operation &)> &steps, const QStringList &failTexts,
                        const QString &commitText = kCommitFailed, Faults sweptBy = Faults::AtNightAudit)
    {
        bool done = false;
        act(commits,
            [&] {
                m_boxes->clear();
                Operation op(db::sqlca());
                done = steps(op) && op.commit(commitText);
            },
            [&]() -> QString {
                if (done)
                    return QStringLiteral("committed");
                const QString last = m_boxes->boxes().isEmpty() ? QString() : m_boxes->last().text;
                const bool told = std::any_of(failTexts.cbegin(), failTexts.cend(), [&](const QString &t) { return last.startsWith(t); });
                return told ? QString() : QStringLiteral("the operator was shown \"%1\"").arg(last);
            },
            sweptBy);
        return done;
    }

    // 过房费, post all (w_gffcl cb_1): each stay in house with its night's fee, all at one time;
    // the window keeps what it posted for its cancel. Under rule 1 the night audit offers no
    // posting.
    void postNightFees()
    {
        if (m_rule == 1) {
            m_auditDue = false;
            return note(QStringLiteral("night fees: charged at check-out"), QString());
        }
        Transaction &t = db::sqlca();
        const auto read = room_fees::readStays(t);
        t.rollback();
        if (!read)
            return note(QStringLiteral("night fees"), said(QStringLiteral("not read"), t.sqlerrtext));
        const QList<room_fees::Stay> all = *read;
        QStringList shown;
        for (const room_fees::Stay &s : all)
            shown << s.room + QLatin1Char('=') + yuan(s.fee);
        const QDateTime at = f_getdate();
        // The window asks before a second posting of the day, and the auditor says yes.
        const auto before = room_fees::postedOn(t, at.date());
        t.rollback();
        std::optional<room_fees::Outcome> posted;
        const bool done = actInOperation(!all.isEmpty(), [&](Operation &op) {
            posted = room_fees::post(op, all, at, before.value_or(0) > 0);
            return posted.has_value();
        }, {room_fees::kPostFailText, kCommitFailed});
        if (done)
            m_posted = posted->posted;
        if (done || all.isEmpty())
            m_auditDue = false;
        note(QStringLiteral("night fees [%1]").arg(shown.join(QLatin1Char(' '))),
             all.isEmpty() ? QStringLiteral("no stay") : done ? QStringLiteral("Posted") : said(QStringLiteral("Failed"), m_boxes->last().text));
    }

    // 取消过房费 (w_gffcl cb_2): the postings of the last post-all taken back, whatever became of
    // their stays since (moved, checked out, settled).
    void cancelNightFees()
    {
        if (m_posted.isEmpty())
            return note(QStringLiteral("cancel night fees: nothing posted"), QString());
        const QList<room_fees::Posted> posted = m_posted;
        const bool done = actInOperation(true, [&](Operation &op) { return room_fees::cancel(op, posted); },
                                         {room_fees::kCancelFailText, kCommitFailed});
        if (done)
            m_posted.clear();
        note(QStringLiteral("cancel night fees (%1 postings)").arg(posted.size()),
             done ? QStringLiteral("Cancelled") : said(QStringLiteral("Failed"), m_boxes->last().text));
    }

    // 修改营业款数据: one of the four takings figures of this terminal set to a new amount, mostly
    // one the window lets through, now and then one it refuses (below 0, or leaving less than
    // nothing in hand); finance authorises it.
    void correctTakings()
    {
        using takings_correction::Figure;
        Transaction &t = db::sqlca();
        const takings_correction::Figures figures = takings_correction::read(t, session::current().g_zd);
        t.rollback();
        const Figure figure = Figure(pick(0, 3));
        const Money old = figures.of(figure);
        const int roll = pick(1, 100);
        const Money typed = roll <= 10 ? -Money::fromYuan(1) : roll <= 20 ? old : roll <= 60 ? amount(0, 300)
                                                                                         : Money::fromCents(pick(0, int(std::max<qint64>(old.cents(), 0))));
        const takings_correction::After after = takings_correction::after(figures, figure, old, typed);
        const QString what = QStringLiteral("takings correction %1 %2 -> %3 (in hand %4)")
                                 .arg(takings_correction::label(figure), yuan(old), yuan(typed), yuan(figures.takingsInHand()));
        if (typed < Money())
            return note(what, takings_correction::kNegativeAmount);
        if (after.takings < Money())
            return note(what, takings_correction::kNegativeResult);
        takings_correction::Posting posting;
        posting.finance = kFinance;
        posting.at = f_getdate();
        posting.figure = figure;
        posting.oldAmount = old;
        posting.newAmount = typed;
        posting.remark = chance(30) ? QStringLiteral(" 点错 ") : QString();
        const bool done = actInOperation(true, [&](Operation &op) { return takings_correction::post(op, posting).has_value(); },
                                         {transfers::kCorrectionFailed}, transfers::kCorrectionFailed);
        note(what, done ? QStringLiteral("Corrected") : said(QStringLiteral("Failed"), m_boxes->last().text));
    }

    // 夜审 right-click on an in-house stay (w_ys2): its prepayment (stored value) to a new amount,
    // mostly one the window takes, now and then one it refuses; the question shows the account's
    // new total from a read, and is now and then answered No. Or its agreed price.
    void correctPrepayment()
    {
        const QList<Stay> all = stays();
        if (all.isEmpty())
            return note(QStringLiteral("prepayment correction: no stay"), QString());
        const Stay s = any(all);
        Transaction &t = db::sqlca();
        if (chance(25)) {
            const Money price = amount(50, 900);
            const audit_corrections::AgreedPriceChange c{s.guest, s.room, s.price, price};
            audit_corrections::Outcome o;
            act(true, [&] { o = audit_corrections::agreedPrice(t, c); }, [&]() { return failedOutcome(o); }, Faults::AtNightAudit);
            return note(QStringLiteral("agreed price %1 room %2 %3 -> %4").arg(s.guest, s.room, yuan(s.price), yuan(price)), outcomeText(o));
        }
        const int roll = pick(1, 100);
        const QString typed = roll <= 5 ? QStringLiteral("-10") : roll <= 8 ? QStringLiteral("abc") : roll <= 15 ? yuan(s.deposit)
                                                                                                       : yuan(amount(0, 900));
        const QString what = QStringLiteral("prepayment %1 room %2 %3 -> %4").arg(s.guest, s.room, yuan(s.deposit), typed);
        Money newAmount;
        if (const auto refused = audit_corrections::amountRefusal(typed, &newAmount))
            return note(what, outcomeText(*refused));
        const audit_corrections::TotalRead total = audit_corrections::accountTotal(t, audit_corrections::Total::Prepayment, s.guest);
        t.rollback();
        if (!total.total)
            return note(what, said(QStringLiteral("no total"), total.failText));
        if (chance(10))
            return note(what + QStringLiteral(" (asked: total %1)").arg(yuan(*total.total + newAmount - s.deposit)), QStringLiteral("No"));
        const audit_corrections::PrepaymentCorrection c{s.guest, s.room, s.deposit, newAmount, f_getdate()};
        // A prepayment lowered below the guest's card deposits is refused before the question;
        // handed to the action all the same, it is refused there and writes nothing.
        const std::optional<audit_corrections::Outcome> belowCard = audit_corrections::cardDepositRefusal(t, c, *total.total);
        t.rollback();
        if (belowCard && chance(50))
            return note(what, outcomeText(*belowCard));
        audit_corrections::Outcome o;
        act(!belowCard, [&] { o = audit_corrections::prepayment(t, c); }, [&]() { return failedOutcome(o); }, Faults::AtNightAudit);
        if (belowCard && (o.kind != belowCard->kind || o.text != belowCard->text))
            m_result.problem = QStringLiteral("step %1: a prepayment below the card deposits ended as %2").arg(m_step->number).arg(outcomeText(o));
        note(what, outcomeText(o));
    }

    // 夜审 right-click on a stay of an account settled (w_ys5): its room charge to a new amount;
    // refused for accounts not settled in cash and for the stays of a run-away written off.
    void correctRoomCharge()
    {
        Transaction &t = db::sqlca();
        const QList<Row> settled = t.select(QStringLiteral(
            "SELECT h.历史编号, h.客人编号, h.房间名称, h.应付价格, h.说明, g.付费方式 FROM 客房客人入住历史表 h "
            "JOIN 客人信息表 g ON g.客人编号 = h.客人编号 WHERE g.离开 = 1 ORDER BY h.历史编号"));
        t.rollback();
        if (settled.isEmpty())
            return note(QStringLiteral("room-charge correction: no settled stay"), QString());
        const Row &h = any(settled);
        audit_corrections::RoomChargeCorrection c;
        c.guest = h.text(QStringLiteral("客人编号"));
        c.room = h.text(QStringLiteral("房间名称"));
        c.historyId = h.integer(QStringLiteral("历史编号"));
        c.oldCharge = h.money(QStringLiteral("应付价格"));
        if (!h.isNull(QStringLiteral("付费方式")))
            c.paidBy = int(h.integer(QStringLiteral("付费方式")));
        c.note = h.text(QStringLiteral("说明"));
        const int roll = pick(1, 100);
        const QString typed = roll <= 5 ? QStringLiteral("-1") : roll <= 10 ? yuan(c.oldCharge)
                                                            : yuan(Money::fromCents(pick(0, int(std::max<qint64>(c.oldCharge.cents(), 0) + 5000))));
        const QString what = QStringLiteral("room charge %1 room %2 #%3 (paid by %4) %5 -> %6")
                                 .arg(c.guest, c.room).arg(c.historyId).arg(c.paidBy.value_or(0)).arg(yuan(c.oldCharge), typed);
        // A refused line is now and then handed to the action, or picked as cash before a write-off
        // would show (no 说明): refused there all the same, nothing written.
        if (const QString refusal = audit_lists::chargeRefusal(c.paidBy, c.note); !refusal.isEmpty()) {
            if (chance(50))
                return note(what, said(QStringLiteral("Refused"), refusal));
            if (chance(50) && c.note.trimmed() == stay_history::kRunAwayNote)
                c.note.clear();
            audit_corrections::Outcome o;
            act(false, [&] { o = audit_corrections::roomCharge(t, c); }, [&]() { return failedOutcome(o); }, Faults::AtNightAudit);
            if (o.done())
                m_result.problem = QStringLiteral("step %1: a refused room charge was corrected").arg(m_step->number);
            return note(what, outcomeText(o));
        }
        if (const auto refused = audit_corrections::amountRefusal(typed, &c.newCharge))
            return note(what, outcomeText(*refused));
        const audit_corrections::TotalRead total = audit_corrections::accountTotal(t, audit_corrections::Total::Paid, c.guest);
        t.rollback();
        if (!total.total)
            return note(what, said(QStringLiteral("no total"), total.failText));
        c.at = f_getdate();
        audit_corrections::Outcome o;
        act(true, [&] { o = audit_corrections::roomCharge(t, c); }, [&]() { return failedOutcome(o); }, Faults::AtNightAudit);
        note(what, outcomeText(o));
    }

    // --- the hotel's clock ------------------------------------------------------------------------

    // What is due now: the night's room fees once a night, then the hand-over of every shift
    // that has ended (its start before the last change of shift).
    Due dueNow()
    {
        const QDateTime now = m_clock.now();
        for (; m_nextChange <= now; m_nextChange = m_nextChange.addSecs(kShiftSeconds))
            m_shiftEnded = m_nextChange;
        for (; m_nextAudit <= now; m_nextAudit = m_nextAudit.addDays(1))
            m_auditDue = true;
        if (m_auditDue)
            return Due::NightAudit;
        return firstDueDesk() >= 0 ? Due::HandOver : Due::Nothing;
    }

    int firstDueDesk() const
    {
        if (!m_shiftEnded.isValid())
            return -1;
        for (int i = 0; i < m_terminals.size(); ++i) {
            if (m_terminals[i].since < m_shiftEnded)
                return i;
        }
        return -1;
    }

    // --- the back office's windows -----------------------------------------------------------------

    static QString savedText(bool saved, const CollectingReporter &reporter, const QString &yes, const QString &no)
    {
        return said(saved ? yes : no, reporter.texts().join(QLatin1Char(' ')));
    }

    // The start of the next whole hour from now, `hours` on.
    QDateTime wholeHour(int hours) const
    {
        const QDateTime now = m_clock.now();
        return QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600 * (hours + 1));
    }

    // 会议室预定: a room for a span to come with a deposit; now and then a span ending before it
    // starts (refused), or meeting another booking (refused).
    void bookMeetingRoom()
    {
        const auto &[room, price] = any(kMeetingRooms);
        room_booking::Booking b;
        b.room = room;
        b.customer = QStringLiteral("客户%1").arg(++m_customers);
        b.booker = QStringLiteral("张先生");
        b.phone = QStringLiteral("13800000000");
        b.start = wholeHour(pick(0, 48));
        b.end = b.start.addSecs(3600 * (chance(8) ? -1 : pick(1, 4)));
        b.deposit = chance(20) ? Money() : amount(50, 500);
        CollectingReporter reporter;
        bool booked = false;
        act(spanFree(room, b.start, b.end), [&] {
            reporter = CollectingReporter();
            booked = room_booking::bookRoom(b, &reporter);
        }, [&] { return toldFailure(booked, reporter); }, Faults::AtBackOffice);
        if (booked && b.end < b.start)
            m_result.problem = QStringLiteral("step %1: a booking ending before it starts was saved").arg(m_step->number);
        note(QStringLiteral("booking of meeting room %1 %2 .. %3 deposit %4").arg(room, b.start.toString(Qt::ISODate), b.end.toString(Qt::ISODate), yuan(b.deposit)),
             savedText(booked, reporter, QStringLiteral("Booked"), QStringLiteral("Refused")));
    }

    // 会议室租用: a room rented from now with a deposit; refused while it is taken or when the
    // span meets a booking.
    void rentMeetingRoom()
    {
        const auto &[room, price] = any(kMeetingRooms);
        room_rental::Rental r;
        r.room = room;
        r.customer = QStringLiteral("客户%1").arg(++m_customers);
        r.renter = QStringLiteral("李先生");
        r.phone = QStringLiteral("13900000000");
        r.idKind = QStringLiteral("身份证");
        r.idNumber = QStringLiteral("110101199001011234");
        r.start = f_getdate();
        r.end = r.start.addSecs(3600 * pick(1, 5));
        r.deposit = chance(20) ? Money() : amount(100, 800);
        r.amount = Money::fromYuan(price);
        CollectingReporter reporter;
        bool rented = false;
        act(spanFree(room, r.start, r.end) && roomFree(room), [&] {
            reporter = CollectingReporter();
            rented = room_rental::rentRoom(r, &reporter);
        }, [&] { return toldFailure(rented, reporter); }, Faults::AtBackOffice);
        note(QStringLiteral("rental of meeting room %1 until %2 deposit %3").arg(room, r.end.toString(Qt::ISODate), yuan(r.deposit)),
             savedText(rented, reporter, QStringLiteral("Rented"), QStringLiteral("Refused")));
    }

    // 会议室结算: a taken room's rental settled at the amount shown or another typed; now and then
    // a room with no open rental (refused).
    void settleMeetingRoom()
    {
        Transaction &t = db::sqlca();
        QStringList taken = t.selectTexts(QStringLiteral("SELECT hysmc FROM jd_hysb WHERE state = '占用' ORDER BY hysmc")).value_or(QStringList());
        t.rollback();
        if (taken.isEmpty() || chance(10))
            taken = {any(kMeetingRooms).first};
        const QString room = any(taken);
        const room_settlement::Shown shown = room_settlement::read(t, room);
        t.rollback();
        if (!shown.rental && chance(50))
            return note(QStringLiteral("meeting-room settlement %1").arg(room), QStringLiteral("no open rental shown"));
        room_settlement::Settlement s{room, f_getdate(), shown.rental && chance(70) ? shown.rental->amount : amount(0, 1000), f_getdate()};
        CollectingReporter reporter;
        bool settled = false;
        act(shown.rental.has_value(), [&] {
            reporter = CollectingReporter();
            settled = room_settlement::settleRoom(s, &reporter);
        }, [&] { return toldFailure(settled, reporter); }, Faults::AtBackOffice);
        if (settled && !shown.rental)
            m_result.problem = QStringLiteral("step %1: a meeting room with no open rental was settled").arg(m_step->number);
        note(QStringLiteral("meeting-room settlement %1 amount %2 (deposit %3)").arg(room, yuan(s.amount), shown.rental ? yuan(shown.rental->deposit) : QStringLiteral("none")),
             savedText(settled, reporter, QStringLiteral("Settled"), QStringLiteral("Refused")));
    }

    // 会议室预定转租用: a booking double-clicked in the window's list and turned into a rental of
    // its room from now, an extra deposit paid; now and then a booking another PC converted
    // meanwhile (refused), or a room taken (refused).
    void convertBooking()
    {
        Transaction &t = db::sqlca();
        const QList<Row> booked = t.select(QStringLiteral("SELECT u_id, hysmc FROM jd_hysydb ORDER BY u_id"));
        t.rollback();
        if (booked.isEmpty())
            return note(QStringLiteral("booking to rental: no booking"), QString());
        const Row &chosen = any(booked);
        const bool gone = chance(8);
        const qint64 id = gone ? chosen.integer(QStringLiteral("u_id")) + 100000 : chosen.integer(QStringLiteral("u_id"));
        const QString room = chosen.text(QStringLiteral("hysmc"));
        const std::optional<room_conversion::Booked> shown = room_conversion::booking(t, chosen.integer(QStringLiteral("u_id")));
        t.rollback();
        if (!shown)
            return note(QStringLiteral("booking to rental #%1").arg(id), QStringLiteral("not read"));
        room_conversion::Conversion c;
        c.bookingId = id;
        c.rental = {room, shown->customer, shown->booker, shown->phone, QStringLiteral("身份证"), QStringLiteral("110101199001011234"),
                    f_getdate(), f_getdate().addSecs(3600 * pick(1, 4)), Money(), amount(100, 600), shown->note};
        c.extraDeposit = chance(40) ? Money() : amount(10, 300);
        CollectingReporter reporter;
        bool converted = false;
        act(!gone && roomFree(room), [&] {
            reporter = CollectingReporter();
            converted = room_conversion::convertBooking(c, &reporter);
        }, [&] { return toldFailure(converted, reporter); }, Faults::AtBackOffice);
        if (converted && gone)
            m_result.problem = QStringLiteral("step %1: a booking no longer there was turned into a rental").arg(m_step->number);
        note(QStringLiteral("booking #%1 of %2 (deposit %3) to rental%4, extra deposit %5")
                 .arg(id).arg(room, yuan(shown->deposit), gone ? QStringLiteral(" (converted meanwhile)") : QString(), yuan(c.extraDeposit)),
             savedText(converted, reporter, QStringLiteral("Converted"), QStringLiteral("Refused")));
    }

    // Whether a span of a meeting room meets none of its bookings (and ends after it starts), as
    // the booking and the rental check it; read only.
    bool spanFree(const QString &room, const QDateTime &start, const QDateTime &end)
    {
        Transaction &t = db::sqlca();
        bool free = false;
        {
            CollectingReporter quiet;
            Operation read(t, QString(), &quiet);
            free = room_booking::spanFree(read, room, start, end);
        }
        t.rollback();
        return free;
    }
    // Whether a meeting room may be taken for a rental: "空闲" and no open rental.
    bool roomFree(const QString &room)
    {
        Transaction &t = db::sqlca();
        const auto row = t.selectOne(QStringLiteral("SELECT (SELECT COUNT(*) FROM jd_hysb WHERE hysmc = ? AND state = '空闲') AS free, "
                                                    "(SELECT COUNT(*) FROM jd_hysjzb WHERE hysmc = ? AND state = '0') AS open"),
                                     {room, room});
        t.rollback();
        return row && row->integer(QStringLiteral("free")) == 1 && row->integer(QStringLiteral("open")) == 0;
    }

    // VIP积分兑换: a customer double-clicked, points typed (mostly within what the list shows,
    // now and then more, none or no number) at a coefficient; now and then the list shows more
    // than another PC left him: the redemption is refused by the database's guard.
    void redeemPoints()
    {
        Transaction &members = db::sqlhy();
        const QList<Row> listed = members.select(QStringLiteral("SELECT vipbh, khmc, ljjf FROM u_vipkh ORDER BY vipbh"));
        members.rollback();
        if (listed.isEmpty())
            return note(QStringLiteral("redeem points: no customer"), QString());
        const Row &r = any(listed);
        points_redemption::Customer customer{r.text(QStringLiteral("vipbh")), r.text(QStringLiteral("khmc")), QString(),
                                             r.integer(QStringLiteral("ljjf"))};
        const qint64 held = customer.points;
        if (chance(8))
            customer.points += 100;
        const int roll = pick(1, 100);
        const QString points = roll <= 5 ? QStringLiteral("0") : roll <= 8 ? QStringLiteral("abc")
                               : roll <= 14                        ? QString::number(customer.points + 1)
                                                                   : QString::number(pick(1, int(std::max<qint64>(customer.points, 1))));
        const points_redemption::Entry entry{customer, points, chance(50) ? QStringLiteral("1") : QStringLiteral("0.5"),
                                             chance(30) ? QStringLiteral(" 礼品 ") : QString(), session::current().login_name};
        const QString what = QStringLiteral("redeem %1 of %2's %3 points (listed %4)").arg(points, customer.number).arg(held).arg(customer.points);
        const auto prepared = points_redemption::prepare(entry);
        if (const QString *refusal = std::get_if<QString>(&prepared))
            return note(what, said(QStringLiteral("Refused"), *refusal));
        const points_redemption::Redemption &redemption = std::get<points_redemption::Redemption>(prepared);
        std::optional<points_redemption::Balances> balances;
        bool done = false;
        act(redemption.points <= held, [&] {
            m_boxes->clear();
            Operation op(members);
            balances = points_redemption::redeem(op, redemption);
            done = balances && op.commit();
        }, [&] { return toldInBox(done); }, Faults::AtBackOffice);
        if (done && redemption.points > held)
            m_result.problem = QStringLiteral("step %1: %2 points redeemed of %3").arg(m_step->number).arg(redemption.points).arg(held);
        if (!done && redemption.points <= held && m_boxes->boxes().isEmpty())
            m_result.problem = QStringLiteral("step %1: a redemption failed without a word").arg(m_step->number);
        note(what, done ? QStringLiteral("Redeemed %1 -> %2").arg(balances->before).arg(balances->after)
                        : said(QStringLiteral("Failed"), m_boxes->boxes().isEmpty() ? QString() : m_boxes->last().text));
    }

    std::optional<stock_moves::StockItem> goods(const QString &name)
    {
        const auto item = stock_moves::itemNamed(db::sqlca(), name);
        db::sqlca().rollback();
        return item;
    }

    // What a warehouse holds of an item, in hundredths of a unit; 0 without a stock row.
    qint64 stockHeld(qint64 itemId, const QString &warehouse)
    {
        Transaction &t = db::sqlca();
        const auto row = t.selectOne(QStringLiteral("SELECT SUM(kc) AS kc FROM u_kcb WHERE xfxmid = ? AND ckmc = ?"), {itemId, warehouse});
        t.rollback();
        return row ? row->money(QStringLiteral("kc")).cents() : 0;
    }

    // A stock posting run as its window's button runs it, swept when the inputs should be stored.
    stock_posting::Outcome postStock(bool stores, const std::function<stock_posting::Outcome()> &post)
    {
        stock_posting::Outcome o = stock_posting::Outcome::Failed;
        act(stores, [&] {
            m_boxes->clear();
            o = post();
        }, [&] { return o == stock_posting::Outcome::Failed ? toldInBox(false) : QStringLiteral("ended as %1").arg(stockText(o)); },
            Faults::AtBackOffice);
        return o;
    }

    static QString stockText(stock_posting::Outcome o)
    {
        return kindText(int(o), {QStringLiteral("Stored"), QStringLiteral("NotEnough"), QStringLiteral("Failed")});
    }

    // 入库录入: goods received into a warehouse, or handed back by a department; now and then a
    // negative correction, taken from the stock.
    void receiveGoods()
    {
        const QString name = any(kGoods);
        const auto item = goods(name);
        if (!item)
            return note(QStringLiteral("receive %1: no such goods").arg(name), QString());
        stock_posting::ReceiptLine line;
        line.kind = chance(80) ? QStringLiteral("rk") : QStringLiteral("llth");
        line.itemId = item->id;
        line.name = name;
        line.quantity = chance(8) ? -pick(1, 5) : pick(1, 20);
        line.price = Money::fromYuan(5);
        // Mostly into the warehouse the sundry fee draws on.
        line.warehouse = chance(70) ? kWarehouses[0] : kWarehouses[1];
        line.received = f_getdate();
        line.operatorName = session::current().login_name;
        const bool stores = line.quantity >= 0 || stockHeld(item->id, line.warehouse) >= -line.quantity * 100;
        const stock_posting::Outcome o = postStock(stores, [&] { return stock_posting::postReceipt(db::sqlca(), line); });
        note(QStringLiteral("%1 %2 x%3 into %4").arg(line.kind, name).arg(line.quantity).arg(line.warehouse),
             said(stockText(o), m_boxes->boxes().isEmpty() ? QString() : m_boxes->last().text));
    }

    // 出库录入: goods issued to a department or sent back to the supplier, now and then more than
    // the warehouse holds (refused) or a negative line (given back).
    void issueGoods()
    {
        const QString name = any(kGoods);
        const auto item = goods(name);
        if (!item)
            return note(QStringLiteral("issue %1: no such goods").arg(name), QString());
        stock_posting::IssueLine line;
        line.kind = chance(80) ? QStringLiteral("ck") : QStringLiteral("rkth");
        line.warehouse = any(kWarehouses);
        line.itemId = item->id;
        line.name = name;
        line.quantity = chance(8) ? -pick(1, 3) : pick(1, 12);
        line.issued = f_getdate();
        line.department = QStringLiteral("客房部");
        line.operatorName = session::current().login_name;
        const bool stores = line.quantity < 0 || stockHeld(item->id, line.warehouse) >= line.quantity * 100;
        const stock_posting::Outcome o = postStock(stores, [&] { return stock_posting::postIssue(db::sqlca(), line); });
        note(QStringLiteral("%1 %2 x%3 from %4").arg(line.kind, name).arg(line.quantity).arg(line.warehouse),
             said(stockText(o), m_boxes->boxes().isEmpty() ? QString() : m_boxes->last().text));
    }

    // 调拨: goods moved from one warehouse to another (now and then to the same one).
    void moveGoods()
    {
        const QString name = any(kGoods);
        const auto item = goods(name);
        if (!item)
            return note(QStringLiteral("transfer %1: no such goods").arg(name), QString());
        stock_posting::TransferLine line;
        line.source = any(kWarehouses);
        line.target = chance(10) ? line.source : kWarehouses.value(1 - int(kWarehouses.indexOf(line.source)));
        line.itemId = item->id;
        line.name = name;
        const int units = pick(1, 8);
        line.quantity = stock_moves::Quantity::wholeUnits(units);
        line.day = f_getdate().date();
        line.operatorName = session::current().login_name;
        const bool stores = stockHeld(item->id, line.source) >= line.quantity.hundredths();
        const stock_posting::Outcome o = postStock(stores, [&] { return stock_posting::postTransfer(db::sqlca(), line); });
        note(QStringLiteral("transfer %1 x%2 %3 -> %4").arg(name).arg(units).arg(line.source, line.target),
             said(stockText(o), m_boxes->boxes().isEmpty() ? QString() : m_boxes->last().text));
    }

    // 库存盘点: a stock row clicked and the count typed.
    void countGoods()
    {
        Transaction &t = db::sqlca();
        const QList<Row> rows = t.select(QStringLiteral("SELECT xfxmid, ckmc, spmc, gg, cd, cjf, kc FROM u_kcb ORDER BY u_id"));
        t.rollback();
        if (rows.isEmpty())
            return note(QStringLiteral("stock-take: no stock row"), QString());
        const Row &r = any(rows);
        const stock_take::PickedRow row{r.integer(QStringLiteral("xfxmid")), r.text(QStringLiteral("ckmc")), r.text(QStringLiteral("spmc")),
                                        r.text(QStringLiteral("gg")), r.text(QStringLiteral("cd")), r.text(QStringLiteral("cjf"))};
        const int held = int(r.money(QStringLiteral("kc")).cents() / 100);
        const int counted = pick(0, std::max(0, held) + 3);
        const QDateTime at = f_getdate();
        stock_take::Outcome o = stock_take::Outcome::Failed;
        act(true, [&] {
            m_boxes->clear();
            o = stock_take::correct(t, row, stock_moves::Quantity::wholeUnits(counted), session::current().login_name, at);
        }, [&] { return o == stock_take::Outcome::Failed ? toldInBox(false) : QStringLiteral("ended as %1").arg(int(o)); }, Faults::AtBackOffice);
        note(QStringLiteral("stock-take %1 in %2: %3 -> %4").arg(row.name, row.warehouse).arg(held).arg(counted),
             said(kindText(int(o), {QStringLiteral("Corrected"), QStringLiteral("Gone"), QStringLiteral("Failed")}),
                  m_boxes->boxes().isEmpty() ? QString() : m_boxes->last().text));
    }

    // 杂费入账: goods sold to a guest in his room, taken from the front desk's warehouse; more
    // than it holds is refused.
    void sellGoods()
    {
        const QList<Stay> all = stays();
        if (all.isEmpty())
            return note(QStringLiteral("sundry: no stay"), QString());
        const Stay s = any(all);
        const QString name = any(kGoods);
        Transaction &t = db::sqlca();
        const posting::OpenRowRead open = posting::readOpenRow(t, charge_posting::Kind::Sundry, s.guest, s.room);
        t.rollback();
        const posting::Edition *edition = posting::edition(QString::fromLatin1(names::w_trans_cf));
        if (!edition) {
            m_result.problem = QStringLiteral("the sundry fee's window is not known");
            return;
        }
        const int units = pick(1, 2);
        const posting::SundryPosting sale{s.guest, s.name, s.room, open.row ? open.row->key : QString(), name,
                                          stock_moves::Quantity::wholeUnits(units), Money::fromYuan(10 * units), f_getdate(),
                                          session::current().login_name};
        const std::optional<stock_moves::StockItem> item = goods(name);
        const bool stores = item && stockHeld(item->id, kWarehouses[0]) >= units * 100;
        posting::Outcome o;
        act(stores, [&] { o = posting::postSundry(t, sale, *edition); },
            [&]() -> QString {
                if (o.kind != posting::Outcome::Kind::Failed || o.failure.text.isEmpty())
                    return QStringLiteral("the sundry fee ended as %1 \"%2\"").arg(int(o.kind)).arg(o.failure.text);
                return {};
            },
            Faults::AtBackOffice);
        note(QStringLiteral("sundry %1 x%2 to %3 room %4").arg(name).arg(units).arg(s.guest, s.room),
             said(kindText(int(o.kind), {QStringLiteral("Posted"), QStringLiteral("NotEnoughStock"), QStringLiteral("Failed")}), o.failure.text));
    }

    // 工资录入: an employee put on the month's sheet (or his row there changed), the amounts of
    // the pay items typed, 保存.
    void enterPayroll()
    {
        Transaction &t = db::sqlca();
        const std::optional<payroll::Period> period = payroll::readPeriod(t);
        const std::optional<payroll::ItemColumns> items = payroll::ItemColumns::read(t);
        t.rollback();
        if (!period || !items)
            return note(QStringLiteral("payroll entry"), QStringLiteral("not read"));
        dw::DataStore sheet(payroll_entry::d_rsgzb());
        sheet.retrieve(t, {period->year, period->month});
        t.rollback();
        const QString employee = any(kEmployees);
        int row = payroll_entry::rowOf(sheet, employee);
        if (row == 0)
            row = payroll_entry::addEmployee(t, sheet, *period, employee);
        t.rollback();
        if (row == 0)
            return note(QStringLiteral("payroll entry %1").arg(employee), QStringLiteral("not added"));
        const Money pay = amount(2000, 5000), bonus = amount(0, 800), deduction = amount(0, 300);
        sheet.setItem(row, payroll::ItemColumns::column(1), QVariant::fromValue(pay));
        sheet.setItem(row, payroll::ItemColumns::column(2), QVariant::fromValue(bonus));
        sheet.setItem(row, payroll::ItemColumns::column(3), QVariant::fromValue(deduction));
        bool saved = false;
        act(true, [&] { saved = payroll_entry::save(t, sheet, *items); },
            [&] { return saved ? QStringLiteral("committed") : QString(); }, Faults::AtBackOffice);
        note(QStringLiteral("payroll %1/%2 %3: %4 + %5 - %6").arg(period->year, period->month, employee, yuan(pay), yuan(bonus), yuan(deduction)),
             saved ? QStringLiteral("Saved") : said(QStringLiteral("Failed"), t.sqlerrtext));
    }

    // 工资月结: the payroll month moved on to the next.
    void closePayrollMonth()
    {
        Transaction &t = db::sqlca();
        const std::optional<payroll::Period> period = payroll::readPeriod(t);
        t.rollback();
        if (!period)
            return note(QStringLiteral("payroll month close"), QStringLiteral("not read"));
        const payroll::Period next = payroll::next(*period);
        bool closed = false;
        act(true, [&] {
            m_boxes->clear();
            Operation op(t);
            closed = payroll::writePeriod(op, next) && op.commit();
        }, [&] { return toldInBox(closed); }, Faults::AtBackOffice);
        note(QStringLiteral("payroll month %1/%2 closed").arg(period->year, period->month),
             closed ? QStringLiteral("Closed, now %1/%2").arg(next.year, next.month) : said(QStringLiteral("Failed"), m_boxes->last().text));
    }

    // --- the credit accounts ---------------------------------------------------------------------

    // 签单结款: a unit chosen, some of its open bills moved into the chosen list, the payer typed,
    // 付款. Now and then the list holds a bill that no longer qualifies (settled meanwhile by
    // another PC, or another unit's): the whole posting is refused. An operator not on duty here
    // is refused as well.
    void settleSignBills()
    {
        const QString unit = any(kCreditUnits);
        Transaction &t = db::sqlca();
        const QList<sign_bill_payment::Bill> open = sign_bill_payment::openBills(t, unit);
        t.rollback();
        sign_bill_payment::Payment payment{unit, chance(20) ? QString() : QStringLiteral("刘会计"), {}};
        for (const sign_bill_payment::Bill &bill : open) {
            if (open.size() == 1 || chance(70))
                payment.bills << bill;
        }
        QString stale;
        if (chance(8)) {
            const auto row = t.selectOne(QStringLiteral("SELECT 签单编号, 签单金额, 已结账 FROM 签单结账表 "
                                                        "WHERE 已结账 = 1 OR 部门名称 <> ? ORDER BY 签单编号 DESC"),
                                         {unit});
            t.rollback();
            if (row) {
                payment.bills << sign_bill_payment::Bill{row->integer(QStringLiteral("签单编号")), row->money(QStringLiteral("签单金额"))};
                stale = row->integer(QStringLiteral("已结账")) == 1 ? QStringLiteral(" (one settled meanwhile)")
                                                                     : QStringLiteral(" (one of another unit)");
            }
        }
        QStringList shown;
        for (const sign_bill_payment::Bill &bill : std::as_const(payment.bills))
            shown << QStringLiteral("#%1=%2").arg(bill.number).arg(yuan(bill.amount));
        const QString what = QStringLiteral("sign bills of %1 [%2]%3 paid by %4")
                                 .arg(unit, shown.join(QLatin1Char(' ')), stale, payment.payer.isEmpty() ? QStringLiteral("nobody") : payment.payer);
        // The window posts nothing for no amount.
        if (payment.amount() <= Money())
            return note(what, QStringLiteral("nothing to pay"));
        sign_bill_payment::Outcome o;
        act(stale.isEmpty() && session::onDuty(), [&] { o = sign_bill_payment::post(t, payment); },
            [&]() -> QString {
                // One statement failed: the heading and one line for it.
                if (o.kind != sign_bill_payment::Outcome::Kind::Failed || !o.text.startsWith(sign_bill_payment::kFailed)
                    || o.text.count(QLatin1Char('\n')) != 1)
                    return QStringLiteral("the posting ended as %1").arg(signBillText(o));
                return {};
            },
            Faults::AtCreditAccounts);
        const bool posted = o.kind == sign_bill_payment::Outcome::Kind::Posted;
        if (posted && (!stale.isEmpty() || !session::onDuty()))
            m_result.problem = QStringLiteral("step %1: a payment that should be refused was posted").arg(m_step->number);
        if (posted && o.text != sign_bill_payment::postedText(payment.amount()))
            m_result.problem = QStringLiteral("step %1: the payment of %2 was told as \"%3\"").arg(m_step->number).arg(yuan(payment.amount()), o.text);
        note(what, signBillText(o));
    }

    // 月末处理: the current month closed, as the window shows it; now and then another month typed
    // (the field is editable), or the month closed before it has ended: refused.
    void closeMonth()
    {
        Transaction &t = db::sqlca();
        QString month = ledger_month::current(t).value_or(QString());
        t.rollback();
        if (chance(15))
            month = chance(50) ? ledger::nextMonth(month) : QStringLiteral("2026-04");
        const QDateTime now = f_getdate();
        QString refusal;
        {
            CollectingReporter quiet;
            Operation read(t, QString(), &quiet);
            refusal = month_end::refusal(read, month, now);
        }
        t.rollback();
        std::optional<month_end::Closed> closed;
        const bool done = actInOperation(refusal.isEmpty(), [&](Operation &op) {
            closed = month_end::close(op, month, now);
            return closed.has_value();
        }, kMonthEndFailTexts, kCommitFailed, Faults::AtCreditAccounts);
        if (done != refusal.isEmpty())
            m_result.problem = QStringLiteral("step %1: closing %2 %3 (refusal \"%4\")").arg(m_step->number).arg(month, done ? QStringLiteral("done") : QStringLiteral("failed"), refusal);
        note(QStringLiteral("close month %1").arg(month),
             done ? QStringLiteral("Closed %1 units, now %2").arg(closed->units).arg(closed->next) : said(QStringLiteral("Refused"), m_boxes->boxes().isEmpty() ? refusal : m_boxes->last().text));
    }

    static QString signBillText(const sign_bill_payment::Outcome &o)
    {
        return said(kindText(int(o.kind), {QStringLiteral("Refused"), QStringLiteral("Failed"), QStringLiteral("Posted")}), o.text);
    }

    // 业务员提成: a salesperson clicked, his commissionable stays listed, the proposal by one rule
    // or the other posted. Now and then the list holds a stay another PC posted meanwhile: refused.
    void postCommission()
    {
        const auto &[number, name] = any(kSalespersons);
        Transaction &t = db::sqlca();
        dw::DataStore listed(commission::dw_ywytc());
        const int rows = listed.retrieve(t, {number});
        t.rollback();
        commission::Posting posting{number, name, Money(), {}, f_getdate()};
        QList<Money> dues;
        for (int row = 1; row <= rows; ++row) {
            posting.stays << commission::Stay{listed.itemLong(row, QStringLiteral("历史编号")), listed.itemString(row, QStringLiteral("房间名称"))};
            dues << listed.itemMoney(row, QStringLiteral("应付价格"));
        }
        if (posting.stays.isEmpty())
            return note(QStringLiteral("commission of %1: no stay").arg(name), rows < 0 ? QStringLiteral("not read") : QString());
        const bool byVolume = chance(50);
        posting.amount = Money::fromYuan(byVolume ? commission::byVolume(int(posting.stays.size()), 50) : commission::byRoomCharges(dues, 10));
        bool stale = false;
        if (chance(8)) {
            const auto row = t.selectOne(QStringLiteral("SELECT 历史编号, 房间名称 FROM 客房客人入住历史表 WHERE 已提成 = 1 ORDER BY 历史编号"));
            t.rollback();
            if (row) {
                posting.stays << commission::Stay{row->integer(QStringLiteral("历史编号")), row->text(QStringLiteral("房间名称"))};
                stale = true;
            }
        }
        std::optional<qint64> record;
        const bool done = actInOperation(!stale, [&](Operation &op) {
            record = commission::post(op, posting);
            return record.has_value();
        }, {commission::kMarkFailed, commission::kRecordFailed, kCommitFailed}, kCommitFailed, Faults::AtCreditAccounts);
        if (done && stale)
            m_result.problem = QStringLiteral("step %1: a stay commissioned twice").arg(m_step->number);
        note(QStringLiteral("commission of %1 [%2]%3 %4 %5").arg(name, commission::roomList(posting.stays), stale ? QStringLiteral(" (one posted meanwhile)") : QString(),
                                                              byVolume ? QStringLiteral("by volume") : QStringLiteral("by room charges"), yuan(posting.amount)),
             done ? QStringLiteral("Posted #%1").arg(record.value_or(0)) : said(QStringLiteral("Failed"), m_boxes->last().text));
    }

    static QString outcomeText(const audit_corrections::Outcome &o)
    {
        return said(kindText(int(o.kind), {QStringLiteral("Done"), QStringLiteral("Refused"), QStringLiteral("Failed")}), o.text);
    }
    // A failed run of a correction: it said it failed, and why.
    static QString failedOutcome(const audit_corrections::Outcome &o)
    {
        if (o.kind != audit_corrections::Outcome::Kind::Failed || o.text.isEmpty())
            return QStringLiteral("the correction ended as %1").arg(outcomeText(o));
        return {};
    }

    QRandomGenerator m_random;
    FakeServerClock m_clock;
    FakePcClock m_pcClock;
    Faults m_faults = Faults::None;
    bool m_cards = false;  // one-card accounts issued, paid from and deleted
    bool m_backOffice = false;  // the hotel's clock and the back office's windows
    DayEnded m_dayEnded;
    Due m_due = Due::Nothing;   // what the running step is there for
    QDateTime m_shiftEnded;     // the last change of shift passed; invalid before the first
    QDateTime m_nextChange = kFirstChange;
    QDateTime m_nextAudit = kFirstAudit;
    bool m_auditDue = false;    // the night's room fees not yet posted
    int m_customers = 0;
    int m_cardsIssued = 0;
    int m_rule = 1;  // g_gff
    QList<room_fees::Posted> m_posted;  // the posting window's: what its last post-all posted
    QList<Terminal> m_terminals;
    Result m_result;
    Step *m_step = nullptr;
    MessageRecorder *m_boxes = nullptr;  // the running step's
    QStringList m_swept;  // the steps run under faults, with their statements
    int m_guests = 0;
};

} // namespace

QString Step::line() const
{
    return QStringLiteral("%1. [%2] %3 => %4").arg(number).arg(terminal, operation, outcome);
}

QString Result::report() const
{
    QStringList lines{QStringLiteral("seed %1, %2 steps").arg(seed).arg(steps.size())};
    for (const Step &s : steps)
        lines << QStringLiteral("  ") + s.line();
    if (!problem.isEmpty())
        lines << problem;
    if (!violations.isEmpty())
        lines << QStringLiteral("after step %1:").arg(steps.size()) << invariants::describe(violations);
    return lines.join(QLatin1Char('\n'));
}

Result run(quint64 seed, int steps, Faults faults, Cards cards, BackOffice backOffice, const DayEnded &dayEnded)
{
    // A committed hand-over ends the program: here it only says so.
    program::resetEnded();
    program::setEndHandler([](int) {});
    Result result = Sequence(seed, faults, cards, backOffice, dayEnded).run(steps);
    program::setEndHandler(nullptr);
    program::resetEnded();
    resetGlobals();
    return result;
}

} // namespace sequences
