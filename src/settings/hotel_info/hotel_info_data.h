#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class Operation;
class Transaction;

// The hotel's own details: its name and area (row 1 of 系统设置表, 字串值200 and 字串值30, held
// while the program runs in hotel_name and hotel_area) and the one row of 酒店信息表 (酒店编号 1):
// legal representative, address, postcode, telephone, fax, e-mail, web page and star grade.
namespace hotel_info {

// Input limits in GBK bytes: the column widths.
constexpr int kNameBytes = 200;      // 字串值200
constexpr int kAreaBytes = 50;       // 字串值30
constexpr int kLegalBytes = 20;      // 法人代表
constexpr int kAddressBytes = 200;   // 详细地址
constexpr int kEmailBytes = 200;     // 电子信箱
constexpr int kWebPageBytes = 200;   // 公司主页

inline const QString kReadFailed = QStringLiteral("酒店详细资料读取错误！");
inline const QString kSaveFailed = QStringLiteral("更新酒店详细资料出现未知错误！");
inline const QString kSaved = QStringLiteral("更新酒店详细资料成功！");

// The star grade shown for a stored 酒店星级: 1 to 5 as they are, anything else (none included)
// 0, "其它".
int starGrade(const QVariant &stored);

// The row of 酒店信息表; the texts as stored, trimmed.
struct Details {
    QString legal;     // 法人代表
    QString address;   // 详细地址
    QString postcode;  // 邮政编码
    QString phone;     // 电话号码
    QString fax;       // 传真号码
    QString email;     // 电子信箱
    QString webPage;   // 公司主页
    int stars = 0;     // 酒店星级: 1 to 5, 0 other
};

// --- readers ---
// The row 酒店编号 1, texts trimmed and the grade by starGrade(); none when it cannot be read
// or is missing.
std::optional<Details> read(Transaction &transaction);
// The contact lines of a report's header: "电话：", "传真：" and "地址：" with the stored texts, or
// masked ("***********", "##################") when the row cannot be read.
struct ContactLines {
    QString phone;
    QString fax;
    QString address;
};
ContactLines contactLines(Transaction &transaction);

// --- steps ---
// Row 1 of 系统设置表 gets the name and area as given; changing no row fails.
bool updateIdentity(Operation &op, const QString &name, const QString &area);
// The row 酒店编号 1 gets the details as given; changing no row fails.
bool updateDetails(Operation &op, const Details &details);

// The hotel's name and area as stored.
struct Identity {
    QString name;
    QString area;
};

// --- actions ---
// "保存": the name, area and texts trimmed of spaces, a grade outside 1 to 5 stored as 0; both
// rows written in one operation ("错误": kSaveFailed, with the database's text). The identity
// stored, or none after a failure (which changes nothing in memory).
std::optional<Identity> save(const QString &name, const QString &area, const Details &details);

// After a committed save: hotel_name and hotel_area, and the frame's title and status bar
// (frame_hooks::showHotelIdentity).
void showIdentity(const Identity &identity);

} // namespace hotel_info
