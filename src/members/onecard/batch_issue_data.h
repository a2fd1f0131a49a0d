#pragma once

#include "members/onecard/card_issue_data.h"

#include <QString>
#include <QStringList>

class FailureReporter;

// Issuing a range of card numbers as anonymous accounts of one kind: every card written in one
// save (a refused card undoes the whole range), its bill and journal row as for one card.
namespace batch_issue {

// What the batch form holds: the start and end numbers as typed, and what every card shares
// (type, state, level, points, amount, password, remark, uses, goods). The holder's fields are
// not the batch's: every card has an empty name, sex and phone and no birth date.
struct Batch {
    QString start;  // 起始卡号
    QString end;    // 结束卡号
    card_issue::CardFacts shared;
};

enum class Check { None, Start, End, Kind, Level, Order };
// The first check the batch fails, in order; a number of blanks only counts as none.
Check check(const Batch &batch);
// The message of a failed check (titled "提示").
QString checkText(Check check);

// Card numbers are compared and stepped by their value as signed 64-bit whole numbers (a text
// that is none counts as 0), so that long card numbers step too. The first card's number is the start as typed, blanks around it
// dropped; every following one is the previous value plus one, padded with leading zeros to
// the length of the end text.
qint64 valueOf(const QString &number);
QString following(const QString &number, const QString &end);
// The cards of a range that passed the checks: at least one.
qint64 cardCount(const Batch &batch);

// A range of more cards than this is asked for first, naming its count.
inline constexpr qint64 kAskAbove = 1000;
QString largeRangeQuestion(qint64 count);
inline const QString kIssued = QStringLiteral("批量发卡成功!");

struct Outcome {
    bool saved = false;
    QString first;      // the first card's number
    qint64 cards = 0;
    QStringList bills;  // bill numbers written
};

// Issues every card of the range (which passed the checks); a failure is reported through
// `reporter` (a message box by default) and leaves nothing.
Outcome issue(const Batch &batch, FailureReporter *reporter = nullptr);

} // namespace batch_issue
