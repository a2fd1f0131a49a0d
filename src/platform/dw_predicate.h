#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// Filters and finds of DataWindows are typed conditions, never expression strings: a value
// typed by the user is compared as a value, so no text can change what the condition does.
//
//     store.setFilter(dw::where("客人编号", dw::Op::Eq, guest) && dw::where("结账", dw::Op::Eq, 0));
//     store.setFilter(dw::where("hyxm", dw::Op::Contains, typed));
//     store.setFilter(dw::Predicate([](const dw::DataStore &s, int row) { ... }));
namespace dw {

class DataStore;

enum class Op {
    Eq, Ne, Lt, Le, Gt, Ge,
    Like,        // a LIKE pattern: % any run, _ one character
    Contains,    // the value appears literally (typed search text)
    StartsWith,  // the value begins the column's text literally
    IsNull,
    NotNull,
};

class Predicate {
public:
    using Test = std::function<bool(const DataStore &, int row)>;

    Predicate() = default;  // no condition: every row passes
    explicit Predicate(Test test) : m_test(std::move(test)) {}

    bool isSet() const { return bool(m_test); }
    bool operator()(const DataStore &store, int row) const { return !m_test || m_test(store, row); }

    Predicate operator&&(const Predicate &other) const;
    Predicate operator||(const Predicate &other) const;
    Predicate operator!() const;

private:
    Test m_test;
};

// A condition on one column; values compare as the column's type (text, number, money, time).
Predicate where(const QString &column, Op op, const QVariant &value = {});

// Keeps the rows that `keep` holds for (an unset predicate keeps every row; rows held back
// earlier come back when they pass); the others are held back until the next retrieve, and no
// filter stays set.
void keep(DataStore &store, const Predicate &keep);

// Keeps the shown rows whose `column` equals `typed` with blanks around it removed (blanks only
// keep every row); the others are held back until the next retrieve, and no filter stays set.
// The text is compared as a value: no character of it changes what it matches.
void keepEqual(DataStore &store, const QString &column, const QString &typed);

// SQL-style pattern match (% and _), for patterns written by the program.
bool likeMatch(const QString &text, const QString &pattern);

} // namespace dw
