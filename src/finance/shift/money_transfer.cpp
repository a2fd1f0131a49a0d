/*
 * Supplies the texts, limits and booking for three cash transfers of the operator on duty. Each
 * transfer is an Edition built once and shared; a Model refers to one of them and adds the figures
 * that open() reads. The limits and totals rest on those figures, so open() has to run first, and
 * later movements on the account go unseen until it runs again. commit() works without a Model: it
 * takes the amounts from its Request and picks the booking by the edition's kind.
 */
#include "finance/shift/money_transfer.h"

#include "finance/shift/shift_operators.h"
#include "hotel/shift_account.h"
#include "hotel/transfers.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <algorithm>

namespace money_transfer {

namespace {

// Begins in the middle of a word: each edition's confirmTail puts a lead-in ending in 如 before it,
// and the two join as 如果. The lead-in of a further edition has to end the same way.
const QString kConfirmTail = QStringLiteral("果正确请按\"是\"完成交接，如果不正确请按\"否\"取消交接！");

// The single amount field, em_1, holds takings here, in line with takingsField(). accountLabel
// stays empty because twoPerson() is false for this kind and confirmation() then leaves the
// account part out.
Edition makeDrop()
{
    Edition e;
    e.windowName = "w_money_tkk";
    e.kind = Kind::Drop;
    e.title = QStringLiteral("前台投款");
    e.captions = {
        {"st_1", "sle_1", QStringLiteral("当班操作员")},
        {"st_2", "sle_2", QStringLiteral("当班操作员口令")},
        {"st_5", "sle_5", QStringLiteral("在手预付款")},
        {"st_6", "sle_6", QStringLiteral("在手营业款")},
        {"st_3", "em_1", QStringLiteral("投款金额"), true},
        {"st_4", "sle_4", QStringLiteral("投款后在手总金额"), true},
        {"st_7", "mle_1", QStringLiteral("投款金额时的附加说明")},
    };
    e.notes = {QStringLiteral("⊙投款也是上缴金额的一种方式。投款前需确认投款金额数据正确，再输口令完成投款。"),
               QStringLiteral("⊙如果金额数据不正确，可以使用财务管理中的冲帐金额功能进行更改。")};
    e.commitCaption = QStringLiteral("前台投款(&Y)");
    e.amountMask = QStringLiteral("###,###,###");
    e.tabOrder = {QStringLiteral("em_1"), QStringLiteral("sle_2"), QStringLiteral("mle_1"), QStringLiteral("cb_1"),
                  QStringLiteral("cb_2")};
    e.firstFocus = "em_1";
    e.confirmTitle = QStringLiteral("确定投款数目");
    e.timeLabel = QStringLiteral("投款时间");
    e.amountLabel = QStringLiteral("投款金额");
    e.afterLabel = QStringLiteral("此次投款后在手金额为");
    e.confirmTail = QStringLiteral("以投款款数据如") + kConfirmTail;
    e.writeFailed = QStringLiteral("投款操作写入数据库失败！");
    e.successQuestion = QStringLiteral("投款操作成功！,是否打印上缴单？");
    return e;
}

// With two amounts, em_1 is the deposits and em_2 the takings. The control names in captions have
// to agree with depositsField() and takingsField(); changing one side alone would put a caption
// beside the other amount.
Edition makeUp()
{
    Edition e;
    e.windowName = "w_money_up";
    e.kind = Kind::Up;
    e.title = QStringLiteral("上缴金额");
    e.captions = {
        {"st_1", "sle_1", QStringLiteral("当班操作员")},
        {"st_2", "sle_2", QStringLiteral("当班操作员口令")},
        {"st_8", "ddlb_1", QStringLiteral("财务操作员")},
        {"st_9", "sle_3", QStringLiteral("财务操作员口令")},
        {"st_5", "sle_5", QStringLiteral("在手预付款")},
        {"st_6", "sle_6", QStringLiteral("在手营业款")},
        {"st_3", "em_1", QStringLiteral("上缴预付款"), true},
        {"st_13", "em_2", QStringLiteral("上缴营业款"), true},
        {"st_4", "sle_4", QStringLiteral("缴后在手总金额"), true},
        {"st_7", "mle_1", QStringLiteral("上缴金额时的附加说明")},
    };
    e.notes = {QStringLiteral("⊙上缴前需先确认上缴金额数据完全正确，再输入口令完成上缴。"),
               QStringLiteral("⊙如果金额数据不正确，可以使用财务管理中的冲帐功能进行更改。")};
    e.commitCaption = QStringLiteral("上缴金额(&Y)");
    e.amountMask = QStringLiteral("###,###,######,###.00");
    e.tabOrder = {QStringLiteral("ddlb_1"), QStringLiteral("em_1"), QStringLiteral("sle_2"), QStringLiteral("sle_3"),
                  QStringLiteral("mle_1"),  QStringLiteral("cb_1"), QStringLiteral("cb_2"),  QStringLiteral("em_2")};
    e.firstFocus = "ddlb_1";
    e.secondRefused = QStringLiteral("缴款账号密码错误或密码位数小于4位，请重试或更改密码！");
    e.confirmTitle = QStringLiteral("确定上缴款数目");
    e.accountLabel = QStringLiteral("上缴账号");
    e.timeLabel = QStringLiteral("缴款时间");
    e.amountLabel = QStringLiteral("上缴金额");
    e.afterLabel = QStringLiteral("此次上缴后在手金额为");
    e.confirmTail = QStringLiteral("以上缴款数据如") + kConfirmTail;
    e.writeFailed = QStringLiteral("上缴款操作写入数据库失败！");
    e.successQuestion = QStringLiteral("上缴款操作成功！,是否打印上缴单？");
    return e;
}

// Uses the hand-up's field names and adds sle_7 for the deposits that may be handed down, the
// figure open() reads for this kind alone.
Edition makeDown()
{
    Edition e;
    e.windowName = "w_money_down";
    e.kind = Kind::Down;
    e.title = QStringLiteral("下放金额");
    e.captions = {
        {"st_1", "sle_1", QStringLiteral("当班操作员")},
        {"st_2", "sle_2", QStringLiteral("当班操作员口令")},
        {"st_8", "ddlb_1", QStringLiteral("财务操作员")},
        {"st_9", "sle_3", QStringLiteral("财务操作员口令")},
        {"st_5", "sle_5", QStringLiteral("在手预付款")},
        {"st_6", "sle_6", QStringLiteral("在手营业款")},
        {"st_12", "sle_7", QStringLiteral("可下放预付款")},
        {"st_3", "em_1", QStringLiteral("下放预付款"), true},
        {"st_13", "em_2", QStringLiteral("下放营业款"), true},
        {"st_4", "sle_4", QStringLiteral("下放后在手总金额"), true},
        {"st_7", "mle_1", QStringLiteral("下放金额时的附加说明")},
    };
    e.notes = {QStringLiteral("⊙下放前需先确认所下放的金额数据完全正确，再输入口令完成下放。"),
               QStringLiteral("⊙如果金额数据不正确，可以使用财务管理中的冲帐功能进行更改。")};
    e.commitCaption = QStringLiteral("下放金额(&Y)");
    e.buttonPoints = 9;
    e.amountMask = QStringLiteral("#####,###.00");
    e.tabOrder = {QStringLiteral("ddlb_1"), QStringLiteral("em_1"), QStringLiteral("sle_2"),
                  QStringLiteral("sle_3"),  QStringLiteral("mle_1"), QStringLiteral("sle_7"),
                  QStringLiteral("cb_1"),   QStringLiteral("cb_2"),  QStringLiteral("em_2")};
    e.firstFocus = "ddlb_1";
    e.secondRefused = QStringLiteral("放款账号密码错误或密码位数小于4位，请重试或更改密码！");
    e.confirmTitle = QStringLiteral("确定下放款数目");
    e.accountLabel = QStringLiteral("下放账号");
    e.timeLabel = QStringLiteral("下放款时间");
    e.amountLabel = QStringLiteral("下放金额");
    e.afterLabel = QStringLiteral("此次下放后在手总金额");
    e.confirmTail = QStringLiteral("以上缴款数据如") + kConfirmTail;
    e.writeFailed = QStringLiteral("下放款操作写入数据库失败！");
    e.successQuestion = QStringLiteral("下放款操作成功！是否打印下放单？");
    return e;
}

} // namespace

// Built at the first call and kept until the program ends, so the reference a Model stores stays
// valid. That first call belongs after static initialisation, because makeDrop() reads
// kConfirmTail, which is itself built at start-up.
const Edition &drop()
{
    static const Edition edition = makeDrop();
    return edition;
}

const Edition &up()
{
    static const Edition edition = makeUp();
    return edition;
}

const Edition &down()
{
    static const Edition edition = makeDown();
    return edition;
}

// The pointers lead to the shared statics: the caller must not delete them, and repeated calls
// give the same addresses.
QList<const Edition *> editions()
{
    return {&drop(), &up(), &down()};
}

// --- the figures ---------------------------------------------------------------------------------

void Model::open(Transaction &t, const QString &terminal, const QString &onDuty)
{
    // Cleared first so that a second opening keeps nothing of the earlier one; handDownLimit is
    // written below only for a hand-down whose terminal has a row.
    m_figures = {};
    const shift_account::Figures account = shift_account::read(t, terminal);
    m_figures.deposits = account.depositsInHand();
    m_figures.takings = account.takingsInHand();
    if (m_edition.kind == Kind::Down) {
        // Without a row the limit stays zero: refusal() then turns back every positive deposits
        // amount, while takings can still come down.
        if (const std::optional<Row> desk = t.selectOne(QStringLiteral("SELECT zsjyf FROM u_zdszb WHERE zdh = ?"), {terminal}))
            m_figures.handDownLimit = desk->money(QStringLiteral("zsjyf"));
    }
    m_finance = m_edition.twoPerson() ? readFinanceOperators(t, onDuty) : QStringList();
}

QString Model::depositsText() const
{
    return m_figures.deposits.toShortText();
}

QString Model::takingsText() const
{
    return m_figures.takings.toShortText();
}

QString Model::handDownLimitText() const
{
    return m_figures.handDownLimit.toShortText();
}

QString Model::openingTotalText() const
{
    return (m_figures.deposits + m_figures.takings).toShortText();
}

// With 300 deposits and 200 takings in hand, amounts totalling 120 give 380, or 620 for the
// hand-down. The result is not held at zero, so an amount above the money in hand shows as a
// negative total.
QString Model::totalAfterText(const Amounts &amounts) const
{
    const Money inHand = m_figures.deposits + m_figures.takings;
    return (m_edition.kind == Kind::Down ? inHand + amounts.sum() : inHand - amounts.sum()).toPlain();
}

// --- the limits ----------------------------------------------------------------------------------

Refused Model::refusal(const Amounts &a) const
{
    // Negative amounts are caught before the sums are tested, since a sum can hide them: deposits
    // of -50 with takings of 100 add up to a positive 50.
    if (a.deposits.isNegative())
        return Refused::Deposits;
    if (a.takings.isNegative())
        return Refused::Takings;
    switch (m_edition.kind) {
    // With 300 deposits and 200 takings in hand, 500 passes while 501 and 0 are refused.
    case Kind::Drop:
        // The drop is booked as takings handed up; its limit is all the money in hand.
        if (a.takings.cents() <= 0 || a.takings > m_figures.deposits + m_figures.takings)
            return Refused::Takings;
        return Refused::None;
    // Each amount has its own limit and cannot draw on the other: with 300 deposits and 200
    // takings in hand, takings of 201 are refused although 500 is there. One amount may be zero;
    // two zeros are refused at the deposits.
    case Kind::Up:
        if (a.deposits > m_figures.deposits)
            return Refused::Deposits;
        if (a.takings > m_figures.takings)
            return Refused::Takings;
        if (a.sum().cents() <= 0)
            return Refused::Deposits;
        return Refused::None;
    // With a limit of 300, no deposits and 800 takings pass, while deposits of 301 are refused
    // whatever the takings.
    case Kind::Down:
        // Takings come down without a limit; deposits only as far as finance holds them.
        if (a.sum().cents() <= 0 || a.deposits > m_figures.handDownLimit)
            return Refused::Deposits;
        return Refused::None;
    }
    // Reached only by a kind outside the three enumerators, as each case returns. Having no
    // default label lets a compiler warn when Kind gains a value.
    return Refused::None;
}

// --- texts ---------------------------------------------------------------------------------------

QString Model::confirmation(const QString &onDuty, const QString &finance, const QDateTime &at,
                            const Amounts &amounts, const QString &totalAfter) const
{
    const Edition &e = m_edition;
    QString text = QStringLiteral("当班操作员：") + onDuty;
    // The two-argument arg() fills both places in one pass, so a percent sign in the operator's
    // name is not taken for a place marker.
    if (e.twoPerson())
        text += QStringLiteral("，%1：%2").arg(e.accountLabel, finance);
    text += QStringLiteral("，%1：%2").arg(e.timeLabel, at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // The total is the text handed in, only trimmed, so the question repeats the caller's figure;
    // the amount is summed afresh from `amounts`.
    text += QStringLiteral("\n%1：￥%2元，%3：￥%4元\n")
                .arg(e.amountLabel, amounts.sum().toShortText(), e.afterLabel, text::trimSpaces(totalAfter));
    return text + e.confirmTail;
}

// The sort compares UTF-16 code units, so Chinese names follow their character codes, not their
// pronunciation.
QStringList readFinanceOperators(Transaction &t, const QString &onDuty)
{
    // A failed read ends as an empty list, which the caller cannot tell from finding nobody.
    // Leaving out `onDuty` keeps one person from standing on both sides of a transfer.
    QStringList names = shift_operators::withRight(t, 12, {onDuty}).value_or(QStringList());
    // By name, the same on every server.
    std::sort(names.begin(), names.end());
    return names;
}

// --- the commit ----------------------------------------------------------------------------------

std::optional<qint64> commit(const Edition &edition, Transaction &t, const Request &r)
{
    Operation op(t, kErrorTitle);
    std::optional<qint64> id;
    switch (edition.kind) {
    // Only the takings are passed on; the request's finance name and deposits are ignored for this
    // kind.
    case Kind::Drop:
        id = transfers::cashDrop(op, {r.at, r.amounts.takings, r.remark}, edition.writeFailed);
        break;
    case Kind::Up:
        id = transfers::handUp(op, {r.finance, r.at, r.amounts.deposits, r.amounts.takings, r.remark}, edition.writeFailed);
        break;
    case Kind::Down:
        id = transfers::handDown(op, {r.finance, r.at, r.amounts.deposits, r.amounts.takings, r.remark},
                                 edition.writeFailed);
        break;
    }
    // A booking that gave no id never reaches op.commit(), and an id is returned only once the
    // commit has succeeded, so the caller may treat it as a stored record.
    if (!id || !op.commit(edition.writeFailed))
        return std::nullopt;
    return id;
}

} // namespace money_transfer
