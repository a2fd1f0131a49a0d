/*
 * Reads and saves the hotel's name, area and contact details, which lie in one row of each of two
 * tables. Reading and saving share trimmed and starGrade, so texts and grades follow the same
 * rules in both directions. save writes both rows in one Operation and returns the identity it
 * stored; the caller hands that to showIdentity, which updates the running program.
 */
#include "settings/hotel_info/hotel_info_data.h"

#include "platform/frame_hooks.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace hotel_info {

namespace {

constexpr int kHotelRow = 1;  // 酒店编号 of the one row, and 编号 of the settings row

// Trimmed of spaces; an empty text is stored as an empty text, not as null.
QString typed(const QString &value)
{
    const QString t = text::trimSpaces(value);
    return t.isNull() ? QStringLiteral("") : t;
}

Details trimmed(const Details &details)
{
    Details t = details;
    // Works on the copy through pointers to its text fields; a text field added to Details must be
    // listed here as well, or it is read and stored untrimmed.
    for (QString *field : {&t.legal, &t.address, &t.postcode, &t.phone, &t.fax, &t.email, &t.webPage})
        *field = typed(*field);
    t.stars = starGrade(details.stars);
    return t;
}

} // namespace

int starGrade(const QVariant &stored)
{
    bool ok = false;
    const int grade = stored.isNull() ? 0 : stored.toInt(&ok);
    // A stored 3 gives 3, while 7, null or a text that is no number gives 0.
    return ok && grade >= 1 && grade <= 5 ? grade : 0;
}

std::optional<Details> read(Transaction &transaction)
{
    const std::optional<Row> row = transaction.selectOne(
        QStringLiteral("SELECT 法人代表, 详细地址, 邮政编码, 电话号码, 传真号码, 电子信箱, 公司主页, 酒店星级 "
                       "FROM 酒店信息表 WHERE 酒店编号 = ?"),
        {kHotelRow});
    if (!row)
        return std::nullopt;
    Details d;
    d.legal = row->text(QStringLiteral("法人代表"));
    d.address = row->text(QStringLiteral("详细地址"));
    d.postcode = row->text(QStringLiteral("邮政编码"));
    d.phone = row->text(QStringLiteral("电话号码"));
    d.fax = row->text(QStringLiteral("传真号码"));
    d.email = row->text(QStringLiteral("电子信箱"));
    d.webPage = row->text(QStringLiteral("公司主页"));
    d.stars = starGrade(row->value(QStringLiteral("酒店星级")));
    // The grade passes starGrade a second time in here, which changes nothing, since 0 to 5 come
    // out as they went in.
    return trimmed(d);
}

ContactLines contactLines(Transaction &transaction)
{
    const std::optional<Details> details = read(transaction);
    // The masks stand for a row that could not be read; an empty telephone in a row that was read
    // shows the bare label.
    if (!details)
        return {QStringLiteral("电话：***********"), QStringLiteral("传真：***********"),
                QStringLiteral("地址：##################")};
    return {QStringLiteral("电话：") + details->phone, QStringLiteral("传真：") + details->fax,
            QStringLiteral("地址：") + details->address};
}

bool updateIdentity(Operation &op, const QString &name, const QString &area)
{
    // The values follow the placeholders, area before name, the reverse of the parameters.
    return op.executeChanging(QStringLiteral("UPDATE 系统设置表 SET 字串值30 = ?, 字串值200 = ? WHERE 编号 = ?"),
                              {area, name, kHotelRow}, kSaveFailed, kSaveFailed);
}

bool updateDetails(Operation &op, const Details &details)
{
    return op.executeChanging(
        QStringLiteral("UPDATE 酒店信息表 SET 法人代表 = ?, 详细地址 = ?, 邮政编码 = ?, 电话号码 = ?, 传真号码 = ?, "
                       "电子信箱 = ?, 公司主页 = ?, 酒店星级 = ? WHERE 酒店编号 = ?"),
        {details.legal, details.address, details.postcode, details.phone, details.fax, details.email, details.webPage,
         details.stars, kHotelRow},
        kSaveFailed, kSaveFailed);
}

std::optional<Identity> save(const QString &name, const QString &area, const Details &details)
{
    const Identity stored{typed(name), typed(area)};
    Operation op(db::sqlca());
    // The || chain stops at the first failure, so the commit is reached only when both updates
    // have succeeded.
    if (!updateIdentity(op, stored.name, stored.area) || !updateDetails(op, trimmed(details)) || !op.commit(kSaveFailed))
        return std::nullopt;
    return stored;
}

// save does not call this; until the caller does, the globals and the frame keep the old identity.
void showIdentity(const Identity &identity)
{
    ApplicationState &g = tavrinel();
    g.hotel_name = identity.name;
    g.hotel_area = identity.area;
    frame_hooks::showHotelIdentity(identity.name, identity.area);
}

} // namespace hotel_info
