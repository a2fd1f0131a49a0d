#pragma once

#include <QString>
#include <optional>

class Transaction;

// The password confirmation of the shift windows: the operator on duty, and for a hand-over,
// hand-up, hand-down or correction a second person, each types his password. Both stored
// digests are read first (操作员工表.密码 by 姓名); only then is each typed password tested:
// trimmed of spaces, at least 4 GBK bytes (a Chinese character counts 2), and matching the stored
// digest (an empty digest matches nothing). Nothing here shows anything: the window shows the
// message, disables its action button after a failed read (until it is opened again), or
// empties the refused box and puts the focus there.
namespace two_person_check {

constexpr int kMinimumBytes = 4;

inline const QString kOnDutyUnreadable = QStringLiteral("密码校验出错1！");
inline const QString kOtherUnreadable = QStringLiteral("密码校验出错2！");
// The refusal of the on-duty operator's password, the same in every shift window.
inline const QString kOnDutyRefused = QStringLiteral("当班操作员密码错误或密码位数小于4位，请重试或更改密码！");

// One person's stored row: the digest (trimmed) and his right level (等级名称).
struct Stored {
    QString digest;
    QString level;
};
// None when the read fails or finds no row.
std::optional<Stored> readStored(Transaction &t, const QString &name);

// True when the typed password passes against the stored digest.
bool passes(const QString &storedDigest, const QString &typed);

// A person and what he typed.
struct Person {
    QString name;
    QString typed;
};

enum class Outcome {
    Passed,
    OnDutyUnreadable,  // the action button is disabled
    OtherUnreadable,   // the action button is disabled
    OnDutyRefused,     // the on-duty password box is emptied and focused
    OtherRefused,      // the other password box is emptied and focused
};

struct Result {
    Outcome outcome = Outcome::Passed;
    QString message;  // what the window shows; empty when passed
    Stored onDuty;    // read rows, filled once both reads succeeded
    Stored other;

    bool passed() const { return outcome == Outcome::Passed; }
    // A stored row could not be read: the window disables its action button.
    bool disablesAction() const
    {
        return outcome == Outcome::OnDutyUnreadable || outcome == Outcome::OtherUnreadable;
    }
};

// The two-person form: `otherRefused` is the window's refusal of the second password (e.g.
// "接班操作员密码错误或密码位数小于4位，请重试或更改密码！").
Result check(Transaction &t, const Person &onDuty, const Person &other, const QString &otherRefused,
             const QString &onDutyRefused = kOnDutyRefused);
// The one-person form (the cash drop).
Result checkOnDuty(Transaction &t, const Person &onDuty, const QString &onDutyRefused = kOnDutyRefused);

} // namespace two_person_check
