#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

// The login check behind the login windows' OK buttons, and the packing of the right flags.

// The 18 right flags packed into one number: flag k weighs 2 to the power k. Null when any
// flag is null. Flags are not checked (a 2 sets the next bit).
std::optional<qint64> f_power_num(const QVariantList &flags);

namespace login {

// The visible OK button, or Enter (the hidden default button). Both follow the same rules:
// the terminal from this PC's setting, the duty from the terminal's shift account. Only Enter
// packs the rights, one less when the operator has the front-desk right and another holds the
// shift.
enum class Key { Button, Enter };

// How the typed name is compared with the stored one: trimmed of its spaces, or as typed (the
// chain-store login). The operator's name is kept trimmed either way.
enum class Name { Trimmed, AsTyped };

enum class Outcome {
    Retry,     // wrong entry, attempts left: the window stays, focus to the password
    Refused,   // third wrong entry: the program ends
    Failed,    // rights or journal could not be read or written: the window closes
    LoggedIn,  // the frame opens and the window closes
};

// The texts a login window shows; the English login replaces those of the button login.
struct Texts {
    QString title = QStringLiteral("提示");          // refusal, rights and journal failures
    QString retryTitle = QStringLiteral("提示");     // wrong entry with attempts left
    QString dutyTitle = QStringLiteral("提示");      // the front-desk duty messages
    QString loggedInTitle = QStringLiteral("提示");  // the plain success
    QString retry = QStringLiteral("用户名/密码错误，系统无法通过验证。请重输！");
    QString refused = QStringLiteral("对不起，你没有提供正确用户名/密码\n或者该账号禁止登录，系统拒绝你使用！");
    QString rightsFailed = QStringLiteral("权限读入错误，%1\n请与开发商联系取得技术支持！");
    QString journalFailed = QStringLiteral("登录事件写入错误，%1\n请与开发商联系取得技术支持！");
    // %1 operator, %2 terminal, %3 holder, %4 shift start
    QString onDuty = QStringLiteral("〖%1〗你是〖%2〗前台值班员，你的接班时间是：%4");
    QString otherOnDutyWithRight = QStringLiteral("〖%1〗登录成功，你登录的账号虽然具有前台权限，\n但〖%2〗前班操作员是[%3]。你只有通过\n"
                                                  "正常的交接班才能获前台操作权限，\n现在你登录进去没有前台操作权。");
    QString otherOnDuty = QStringLiteral("〖%1〗登录成功，〖%2〗前台当班的服务员是[%3]，\n其接班的时间是%4");
    QString noTerminalWithRight = QStringLiteral("〖%1〗登录成功，你登录的账号虽然具有前台操作权限，\n"
                                                 "但本机不是总台终端或未注册总台终端,登录进去将无前台操作权。");
    QString loggedIn = QStringLiteral("〖%1〗登录成功");
};

// Checks the operator (compared as `name` says) and password (trimmed of spaces) and, when they
// match and the operator's name is two bytes at least, fills the operator globals, writes the
// login journal, tells the operator whether he holds the front desk on this PC and returns
// LoggedIn. `tretry` counts the attempts left.
Outcome check(Key key, const QString &operatorName, const QString &password, int &tretry, const Texts &texts = {},
              Name name = Name::Trimmed);

} // namespace login
