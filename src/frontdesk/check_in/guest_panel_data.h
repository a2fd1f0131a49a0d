#pragma once

#include <QString>
#include <optional>

class Transaction;

// The guest panel the check-in and reservation windows show for a handed-over guest: the
// account's document, stay type and payment, the price name of the stay type, and how the
// payment kind shows. Reads only, of the latest committed rows.
namespace guest_panel {

// The guest's account (客人信息表) while in house, texts trimmed.
struct GuestAccount {
    QString documentType;    // 证件类型
    QString documentNumber;  // 证件号码
    QString stayType;        // 客人类型
    bool stayTypeNull = false;  // 客人类型 holds no value at all
    int payment = 0;         // 付费方式: 1 cash, 2 sign bill, 3 cheque, 4 bank card
    QString signUnit;        // 签单部门
    QString signer;          // 具体签单人
};

// The account of guest `number` named `name` (both as handed over) while not departed (离开 not
// 1). None when there is none or the read failed.
std::optional<GuestAccount> readGuest(Transaction &t, const QString &number, const QString &name);

// The account of guest `number` whatever his name, for a window that has only the number: not
// departed (离开 not 1), or only while in house (离开 0).
enum class Departure { NotDeparted, InHouse };
struct NumberRead {
    QString name;                         // 姓名, trimmed
    std::optional<GuestAccount> account;  // none: no such account
    bool failed = false;                  // the read failed, databaseText saying why
    QString databaseText;
};
NumberRead readGuestByNumber(Transaction &t, const QString &number, Departure departure = Departure::NotDeparted);

// The price name (系统设置表.字串值30, trimmed) of a stay type; none when no settings row of
// 3..10 names the type.
std::optional<QString> priceName(Transaction &t, const QString &stayType);

// st_27: "现金", "签单", "支票", "银行卡"; empty for any other kind.
QString paymentText(int payment);
// The sign-bill unit and signer (st_28, st_29 and their captions) show for a sign-bill guest only.
bool showsSignBill(int payment);

} // namespace guest_panel
