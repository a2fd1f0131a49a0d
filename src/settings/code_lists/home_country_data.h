#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// The home country (jd_bgb, one row): the nationality every registration starts with, chosen
// among the nationalities (jd_gbb) in the nationality window.
namespace home_country {

inline const QString kSaveFailed = QStringLiteral("本国国别保存出错！");

// The nationalities to choose from: gb of every row of jd_gbb, blanks around it removed, in the
// database's order. Empty when the read failed.
QStringList readNationalities(Transaction &t);
// The stored home country, blanks around it removed; none when the table holds no row (or the
// read failed).
std::optional<QString> readHomeCountry(Transaction &t);

// Step: makes `country` the home country: the table's one row is inserted when it has none,
// otherwise every row is set. A failure fails the operation with kSaveFailed and the
// database's text.
bool write(Operation &op, const QString &country);
// Action (确定): the step and the commit in one transaction. A failure rolls back and shows
// kSaveFailed with the database's text; the stored home country stays as it was.
bool confirm(const QString &country);

} // namespace home_country
