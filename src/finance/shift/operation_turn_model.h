#pragma once


#include <QString>
#include <QStringList>

class Transaction;

// The shift hand-over of w_operation_turn without widgets: what the window shows when it opens,
// and what 交接(&Y) does with what the two operators typed. The operator on duty at this PC's
// terminal (login_front_name) hands the terminal's shift account to the operator chosen; after a
// committed hand-over the session belongs to the receiving operator and the program ends.
namespace operation_turn {

inline const QString kReceiversFailedTitle = QStringLiteral("错误");
inline const QString kReceiversFailed = QStringLiteral("接班操作员读取失败，请与系统管理员联系!");

// The receiving list holds no one: only this operator may take the shift.
inline const QString kNoReceiversTitle = QStringLiteral("提示");
inline const QString kNoReceivers = QStringLiteral("没有其他操作员可以接班，请先添加接班的操作员！");

inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kReceivingRefused = QStringLiteral("接班操作员密码错误或密码位数小于4位，请重试或更改密码！");
inline const QString kConfirmTitle = QStringLiteral("确定交接金额");
inline const QString kRightsTitle = QStringLiteral("提示");
inline const QString kRightsFailed = QStringLiteral("权限读入错误，%1\n请与作者联系取得技术支持！");
inline const QString kDoneTitle = QStringLiteral("成功");
inline const QString kDone = QStringLiteral("交接成功，现在当班前台操作员是：【%1】！\n是否打印交接单？");
inline const QString kLogInAgainTitle = QStringLiteral("提示:");
inline const QString kLogInAgain = QStringLiteral("请重新登录系统!");

// Characters the remarks box takes.
inline constexpr int kRemarksCharacters = 200;

// What the window shows once open. The figures are texts: the commit reads them back from the
// boxes, as the operators saw them.
struct Opening {
    QString handing;       // sle_1: the operator on duty
    QStringList receivers; // ddlb_1, in the order read
    bool receiversFailed = false;  // the list could not be read: the window says so and closes
    QString deposits;      // sle_4: deposits in hand, whole cents
    QString takings;       // sle_5: takings in hand, whole cents
    QString corrections;   // sle_7: the shift's corrections at this terminal
    QString total;         // sle_6: the three together, whole cents
};

// Reads the receiving operators and the terminal's figures for the logged-in session. The
// operators offered: not barred, their level grants right 1, neither the logged-in operator nor
// the operator on duty; names trimmed. The figures: the terminal's shift account (none: zeros)
// and its corrections from the shift start to the server's now, both ends included.
Opening open(Transaction &t);

// The boxes when 交接(&Y) is clicked.
struct Entry {
    QString receiver;           // ddlb_1
    QString handingPassword;    // sle_2
    QString receivingPassword;  // sle_3
    QString deposits;           // sle_4
    QString takings;            // sle_5
    QString total;              // sle_6
    QString corrections;        // sle_7
    QString remarks;            // mle_1
};

// How a click ends for the window.
enum class After {
    Nothing,         // no receiving operator chosen
    Disable,         // a stored password could not be read: 交接 stays disabled while open
    RetryHanding,    // the handing password was refused: sle_2 emptied, focus there
    RetryReceiving,  // the receiving password was refused: sle_3 emptied, focus there
    Declined,        // the amounts were not confirmed: both passwords emptied, focus on ddlb_1
    Closed,          // the hand-over was rolled back: the window closes, the same operator on duty
    Ended,           // the program has ended (hand-over committed, or the rights could not be read)
};

// The whole of 交接(&Y): the two passwords, the confirmation, the one transaction, the login
// switch, the voucher question, the last message and the end of the program. Messages go
// through msg::messageBox.
After commit(const Entry &entry);

} // namespace operation_turn
