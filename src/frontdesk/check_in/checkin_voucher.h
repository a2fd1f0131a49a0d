#pragma once

#include "frontdesk/check_in/check_in_data.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class Transaction;
namespace dw {
class Printer;
}

// The check-in form (入住单): after a committed check-in, one page per room with only the values,
// each at a fixed place of a pre-printed form (no captions, lines or frames). It is offered to an
// operator who is not on duty at this terminal, where the summary asks for no voucher
// (check_in::Summary::asksForVoucher false): room by room the operator is asked, and the rooms
// answered Yes are printed, each as a job of its own.
namespace checkin_voucher {

// What the form shows of the guest's account (客人信息表). Missing values are empty (invalid).
struct Guest {
    QString name;            // 姓名
    QString nationality;     // gb
    bool male = false;       // 性别 1; anything else (also none) prints 女
    QDateTime birth;         // 出生日期
    QString documentType;    // 证件类型
    QString documentNumber;  // 证件号码
    int payment = 0;         // 付费方式: 1 现金, 2 挂帐, others print nothing
    QString registeredBy;    // 登记处理服务员
};

// One room of the check-in.
struct Room {
    QString room;                 // 房间名称
    QString type;                 // 规格名称
    int days = 1;                 // 预住天数 (hours when priced by the hour)
    Money price;                  // 预定价格: the whole planned stay
    std::optional<int> discount;  // 折扣: percent paid, as stored; none: not known (left empty)
    Money deposit;                // 预付款: the room's share of the deposit, as booked
};

// One printed form.
struct Form {
    std::optional<Guest> guest;  // none: the account was not found (its places stay empty)
    Room room;
    QDateTime checkedInAt;  // the server's time of the check-in: the date printed
    QTime printedAt;        // the PC clock when the form is printed: the hour and minute printed
    QString loggedIn;       // g_temp_real: who logged in at this PC
};

// A value at its place, in thousandths of an inch from the top left corner of the printable area.
struct Placed {
    int x = 0;
    int y = 0;
    QString text;
    bool operator==(const Placed &) const = default;
};

// The values of a form in the order they are printed; empty values are left out. The left
// column is x 1200, line k is at y 700 + k × 300:
//   line 0: name 1200, nationality 3200, sex 5400;  line 1: birth year 5900, month 6300, day 6550;
//   line 2: document type 1200, number 3300;  line 6: check-in year 4300, month 4700, day 5300,
//   hour 5600, minute 5900;  line 8: room type 3200, room 5400;  line 9: price per day (or hour)
//   3200, discount 5400;  line 10: payment 1200;  line 11: deposit share 1200;  line 12:
//   registering operator 3200, operator logged in 5400.
QList<Placed> layout(const Form &form);

// The question asked per room (title "询问", Yes/No, No preselected).
inline const QString kQuestionTitle = QStringLiteral("询问");
QString question(const QString &room);  // "是否开始打印[101]入住单"
// What is shown when a form could not be printed or its values could not be read.
inline const QString kFailureTitle = QStringLiteral("提示");
QString notPrintedText(const QString &room);  // "[101]入住单未能打印，请检查打印机!"

// The forms of a committed check-in, one per room in its order: the guest's account and each
// room's type (客房信息表) and discount (the stay) are read; the rest comes from `done`.
// `loggedIn` goes on every form; printedAt is left for the print. None when a read failed
// (`failure` says why); an account that is not there leaves the guest's places empty.
std::optional<QList<Form>> readForms(Transaction &t, const check_in::CheckedIn &done, const QString &loggedIn,
                                     QString &failure);

// Prints one form as one job of one page on `printer`, every value in the font "system", 150
// thousandths of an inch high, light (weight 160), of the fixed-width family. False when the
// printer could not start the job or the page.
bool printForm(const Form &form, dw::Printer &printer);

// The action after a committed check-in: reads the forms, asks for each room whether to print
// it, and prints the rooms answered Yes on the current printer (dw::currentPrinter()), each with
// the PC's time of printing and g_temp_real. A read failure or a form that cannot be printed is
// shown in a message box; the other rooms still get their question. Returns the rooms printed.
QStringList printForms(const check_in::CheckedIn &done);

} // namespace checkin_voucher
