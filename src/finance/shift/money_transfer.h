#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// The cash windows of the operator on duty, widget-free: the front-desk cash drop (前台投款,
// one password, takings only), the hand-up to finance (上缴金额) and the hand-down from
// finance (下放金额), both with a finance operator and two passwords. One model for what they
// share: the figures read once at opening, the amounts, the limits against the figures shown,
// the total left in hand, the confirmation and the commit; each window's edition gives its
// texts and rules.
namespace money_transfer {

enum class Kind { Drop, Up, Down };

// A label and the control beside it, in the window's two columns.
struct Caption {
    const char *label;    // the label's name
    const char *control;  // the field it names
    QString text;
    bool red = false;
};

struct Edition {
    const char *windowName = nullptr;
    Kind kind = Kind::Drop;
    QString title;
    QList<Caption> captions;   // top to bottom, left then right
    QStringList notes;         // the information lines under the remark
    QString commitCaption;     // cb_1
    int buttonPoints = 0;      // the buttons' type size; 0 keeps their class's
    QString amountMask;        // the amount fields' edit mask
    QStringList tabOrder;      // the keyboard order
    const char *firstFocus = nullptr;  // the control holding the focus at opening
    QString secondRefused;     // the finance operator's password refused
    QString confirmTitle;
    QString accountLabel;      // before the finance operator in the confirmation
    QString timeLabel;
    QString amountLabel;
    QString afterLabel;
    QString confirmTail;
    QString writeFailed;
    QString successQuestion;

    bool twoPerson() const { return kind != Kind::Drop; }
    // The field of the deposits amount (none for the drop) and of the takings amount.
    const char *depositsField() const { return kind == Kind::Drop ? nullptr : "em_1"; }
    const char *takingsField() const { return kind == Kind::Drop ? "em_1" : "em_2"; }
};

const Edition &drop();
const Edition &up();
const Edition &down();
QList<const Edition *> editions();

// Texts every edition shares.
inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kSuccessTitle = QStringLiteral("成功");
// The most characters a remark takes.
constexpr int kRemarkCharacters = 200;

// What the window shows of the terminal's account, read once at opening.
struct Figures {
    Money deposits;       // deposits in hand
    Money takings;        // takings in hand
    Money handDownLimit;  // deposits finance may hand down (u_zdszb.zsjyf; none counts 0)
};

// Which amount a refused transfer puts the focus back in.
enum class Refused { None, Deposits, Takings };

struct Amounts {
    Money deposits;
    Money takings;
    Money sum() const { return deposits + takings; }
};

class Model {
public:
    explicit Model(const Edition &edition) : m_edition(edition) {}

    const Edition &edition() const { return m_edition; }

    // Reads the figures of the terminal and, for the two-person windows, the finance operators
    // other than the operator on duty. A failed read shows zeros and an empty list.
    void open(Transaction &t, const QString &terminal, const QString &onDuty);

    const Figures &figures() const { return m_figures; }
    const QStringList &financeOperators() const { return m_finance; }

    QString depositsText() const;
    QString takingsText() const;
    QString handDownLimitText() const;
    // The total in hand before any amount is typed.
    QString openingTotalText() const;
    // The total left in hand after the amounts: less them, or plus them for the hand-down.
    QString totalAfterText(const Amounts &amounts) const;

    // The limits against the figures shown; None when the amounts pass.
    Refused refusal(const Amounts &amounts) const;

    QString confirmation(const QString &onDuty, const QString &finance, const QDateTime &at, const Amounts &amounts,
                         const QString &totalAfter) const;

private:
    const Edition &m_edition;
    Figures m_figures;
    QStringList m_finance;
};

// The finance operators: granted right 12, not barred, other than `onDuty`, by name.
QStringList readFinanceOperators(Transaction &t, const QString &onDuty);

// The transfer, committed as one operation for the operator on duty at this PC's terminal: the
// journal record and the account changes.
struct Request {
    QString finance;  // empty for the drop
    Amounts amounts;
    QString remark;   // as typed
    QDateTime at;
};
// The new record's 交缴编号, or none when nothing was committed (the failure has been shown).
std::optional<qint64> commit(const Edition &edition, Transaction &t, const Request &request);

} // namespace money_transfer
