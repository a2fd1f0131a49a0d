/*
 * Reads and writes the staff records and defines their list. firstMissing tests for empty text
 * without trimming, so asSaved has to run before it if a number of blanks is to count as missing.
 * insert and update bind their values from one shared list, ownColumns, whose order must match the
 * column order of both statements. The writes run on the caller's Operation and call no commit
 * themselves.
 */
#include "hr/payroll/staff_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QVariantList>

#include <algorithm>

namespace staff {
namespace {

QVariant dateValue(const QDate &date)
{
    // A valid date is bound as the start of its day, an invalid one, such as a default QDate, as
    // an empty text.
    return date.isValid() ? QVariant(date.startOfDay()) : QVariant(QString());
}

// The columns after bh, in the order of the insert and the update.
QVariantList ownColumns(const Employee &e)
{
    // Twelve values. The dates stand last, although Employee declares them earlier, because both
    // statements name csrq and rzsj at the end; a swap here would put values into the wrong
    // columns without an SQL error.
    return {e.name,       e.sex,       e.idNumber, e.education, e.department, e.post, e.homeAddress, e.homePhone, e.phone,
            e.remarks,    dateValue(e.birth), dateValue(e.hired)};
}

QStringList sortedNames(Transaction &t, const QString &sql, const QString &column)
{
    QStringList names;
    for (const Row &row : t.select(sql))
        names << row.text(column);
    // Sorted after reading, since the selects have no ORDER BY. Equal names are all kept, in the
    // order read.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return dw::compareValues(a, b, dw::Type::String) < 0;
    });
    return names;
}

dw::Column shown(const char *name, const char *heading, int width, dw::Type type = dw::Type::String)
{
    // Does not call editable(), unlike the column builders of the setup lists.
    return dw::Column(QString::fromLatin1(name), type).heading(QString::fromUtf8(heading)).width(width);
}

} // namespace

Employee asSaved(Employee typed)
{
    // The loop holds pointers so that it changes the members themselves. typed is a copy, so the
    // caller's record keeps its blanks.
    for (QString *field : {&typed.number, &typed.name, &typed.idNumber, &typed.phone, &typed.education, &typed.homeAddress,
                           &typed.homePhone, &typed.remarks})
        *field = text::trimSpaces(*field);
    return typed;
}

Missing firstMissing(const Employee &e)
{
    // One field is reported per call: with the number filled and both name and post empty, the
    // result is Missing::Name.
    if (e.number.isEmpty())
        return Missing::Number;
    if (e.name.isEmpty())
        return Missing::Name;
    if (e.department.isEmpty())
        return Missing::Department;
    if (e.post.isEmpty())
        return Missing::Post;
    return Missing::None;
}

QString missingText(Missing missing)
{
    switch (missing) {
    case Missing::Number: return QStringLiteral("请输入编号!");
    case Missing::Name: return QStringLiteral("请输入姓名!");
    case Missing::Department: return QStringLiteral("请输入部门!");
    case Missing::Post: return QStringLiteral("请输入职务!");
    // None falls out to the empty text. Without a default case, a compiler can warn when a new
    // value of Missing has no message.
    case Missing::None: break;
    }
    return {};
}

bool insert(Operation &op, const Employee &employee)
{
    // bh comes first, then the twelve of ownColumns: 13 values for 13 placeholders.
    return op.execute(QStringLiteral("INSERT INTO u_rsygxx (bh, xm, xb, sfz, xl, bm, zw, jtzz, jtdh, lxdh, bz, csrq, rzsj) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      QVariantList{employee.number} + ownColumns(employee), QString());
}

bool update(Operation &op, const Employee &employee)
{
    // The number goes last, to the WHERE placeholder. It is not among the columns set, so an
    // employee's number cannot be changed through here.
    return op.executeChanging(QStringLiteral("UPDATE u_rsygxx SET xm = ?, xb = ?, sfz = ?, xl = ?, bm = ?, zw = ?, jtzz = ?, "
                                             "jtdh = ?, lxdh = ?, bz = ?, csrq = ?, rzsj = ? WHERE bh = ?"),
                              ownColumns(employee) << employee.number, QString(), kGone);
}

bool remove(Operation &op, const QString &number)
{
    // Uses execute and not executeChanging, so kGone plays no part when the row is already gone.
    return op.execute(QStringLiteral("DELETE FROM u_rsygxx WHERE bh = ?"), {number}, QString());
}

QStringList departmentNames(Transaction &t)
{
    return sortedNames(t, QStringLiteral("SELECT bmmc FROM u_rsbm"), QStringLiteral("bmmc"));
}

QStringList postNames(Transaction &t)
{
    return sortedNames(t, QStringLiteral("SELECT zw FROM u_rszw"), QStringLiteral("zw"));
}

const dw::Definition &d_rsygxx()
{
    // Has no updateTable, unlike the setup lists: records are written by insert, update and remove
    // above.
    static const dw::Definition d = dw::Definition(QStringLiteral("d_rsygxx"))
        .select(QStringLiteral("SELECT u_id, bh, xm, xb, csrq, sfz, xl, bm, zw, rzsj, jtzz, jtdh, lxdh, bz FROM u_rsygxx"))
        .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .column(shown("bh", "员工编号", 80))
        .column(shown("xm", "姓名", 80))
        .column(shown("xb", "性别", 40))
        .column(shown("csrq", "出生日期", 120, dw::Type::DateTime).display(QStringLiteral("yyyy-mm-dd hh:mm")))
        .column(shown("sfz", "身份证", 150))
        .column(shown("xl", "学历", 50))
        .column(shown("bm", "部门", 110))
        .column(shown("zw", "职务", 110))
        .column(shown("rzsj", "入职时间", 120, dw::Type::DateTime).display(QStringLiteral("yyyy-mm-dd hh:mm")))
        .column(shown("jtzz", "家庭住址", 180))
        .column(shown("jtdh", "家庭电话", 110))
        .column(shown("lxdh", "联系电话", 110))
        .column(shown("bz", "备注", 200));
    return d;
}

} // namespace staff
