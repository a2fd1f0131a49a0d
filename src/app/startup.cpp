#include "app/startup.h"

#include "app/connection.h"
#include "app/first_run.h"
#include "app/first_use_data.h"
#include "app/program_icon.h"
#include "app/qt_translations.h"
#include "app/single_instance.h"
#include "app/w_first_password.h"
#include "app/w_login.h"
#include "app/w_login_e.h"
#include "app/w_login_ls.h"
#include "app/w_settime.h"
#include "platform/build_settings.h"
#include "charges/rules/posting_rule_data.h"
#include "hotel/behaviour.h"
#include "platform/clock.h"
#include "platform/embedded.h"
#include "platform/globals.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace startup {
namespace {

bool chinese()
{
    return tavrinel().g_v == QLatin1String("c");
}

// The edition number of the setting `ver`; anything but a number is the standard edition 1.
int editionOf(const QString &value)
{
    bool ok = false;
    const int edition = value.trimmed().toInt(&ok);
    return ok ? edition : 1;
}

void chooseSkin()
{
    if (ini::profileString(QStringLiteral("log.ini"), QStringLiteral("skin"), QStringLiteral("enable")) != QLatin1String("1"))
        return;
    const QString skin = ini::profileString(QStringLiteral("log.ini"), QStringLiteral("skin"), QStringLiteral("skin"));
    static const QStringList numbers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    if (numbers.contains(skin))
        registry::set(kSkinKey, kSkinValue, QStringLiteral("picture\\Skin\\skin%1.skn").arg(skin));
}

void setProductIdentity()
{
    ApplicationState &g = tavrinel();
    g.g_name = build::kName;
    g.g_xyname = build::kTitle;
    g.g_area = build::kArea;
    g.g_company = build::kCompany;
    g.g_phone = build::kPhone;
    g.g_www = build::kWebSite;
    g.g_add = build::kAddress;
    g.g_email = build::kEmail;
}

bool fail(const QString &text)
{
    msg::messageBox(QStringLiteral("错误"), text, msg::Icon::StopSign);
    return false;
}

// This PC ran the program before: its first-run mark is set to something other than "1".
bool pcSetUp()
{
    QString firsted = QStringLiteral("0");
    return f_get_file(kSettingsSection, QStringLiteral("firsted"), firsted) == 1 && firsted != QLatin1String("1");
}

// An embedded database in a network folder is refused before anything opens it, with the folder:
// its write-ahead log's index is shared memory that the other PCs opening it do not see.
bool localDatabaseInNetworkFolder()
{
    const QString file = connection::localDatabaseFile();
    const QString folder = file.isEmpty() ? QString() : embedded::networkFolder(file);
    if (folder.isEmpty())
        return false;
    fail(chinese() ? QStringLiteral("数据库文件所在的文件夹在网络上：\n") + folder
                         + QStringLiteral("\n\n数据库文件只能放在本机的磁盘上，请把它移到本机后再启动系统。")
                   : QStringLiteral("The database file is in a network folder:\n") + folder
                         + QStringLiteral("\n\nThe database file must be on a disk of this PC; move it there and start again."));
    return true;
}

// On a PC set up before, a missing embedded database is lost data, not a new installation: the
// operator is told where it was looked for, and a new empty one is made only when he asks.
bool localDatabaseAvailable()
{
    const QString file = connection::localDatabaseFile();
    if (file.isEmpty() || QFileInfo::exists(file))
        return true;
    const QString path = QDir::toNativeSeparators(file);
    const int answer = chinese()
        ? msg::messageBox(QStringLiteral("询问"),
                          QStringLiteral("找不到数据库文件：\n") + path
                              + QStringLiteral("\n\n本机以前使用过系统，数据库文件可能已被移动或删除。\n"
                                               "选“是”新建一个空数据库并重新初始化；\n选“否”退出系统，找回数据库文件后再启动。"),
                          msg::Icon::Question, msg::Buttons::YesNo, 2)
        : msg::messageBox(QStringLiteral("Question"),
                          QStringLiteral("The database file is missing:\n") + path
                              + QStringLiteral("\n\nThis PC used the system before; the file may have been moved or deleted.\n"
                                               "Yes creates a new empty database and starts over;\n"
                                               "No quits, so that the file can be put back first."),
                          msg::Icon::Question, msg::Buttons::YesNo, 2);
    return answer == 1;
}

// The first use of a new database: the welcome, the administrator's password, then the action
// that records it.
enum class FirstUse { Done, Declined, Failed };
FirstUse firstUse()
{
    const ApplicationState &g = tavrinel();
    const int answer = chinese()
        ? msg::messageBox(QStringLiteral("欢迎"),
                          QStringLiteral("感谢您选择使用〖") + g.g_name + QStringLiteral("管理信息系统〗！\n"
                                                                                      "您现在是第一次使用，系统首先将引导您完成初始化工作。\n"
                                                                                      "点击“是”继续或点击“否”取消使用！"),
                          msg::Icon::Question, msg::Buttons::YesNo, 1)
        : msg::messageBox(QStringLiteral("Welcome"),
                          QStringLiteral("Thank you to use〖") + g.g_name + QStringLiteral(" management system〗,\npress “是” to start!"),
                          msg::Icon::Question, msg::Buttons::YesNo, 1);
    if (answer != 1)
        return FirstUse::Declined;
    const QVariant password = windows::open(new w_first_password);
    if (!password.isValid())
        return FirstUse::Declined;
    return first_use::initialise(password.toString()) ? FirstUse::Done : FirstUse::Failed;
}

QWidget *openLogin()
{
    const ApplicationState &g = tavrinel();
    SheetWindow *window;
    if (g.g_lsd == 1 && g.g_con == 2)
        window = new w_login_ls;
    else if (!chinese())
        window = new w_login_e;
    else
        window = new w_login;
    windows::open(window);
    return window;
}

} // namespace

void takeSwitches()
{
    ApplicationState &g = tavrinel();
    g.g_v = settingOr(QStringLiteral("language"), QStringLiteral("c"));
    g.g_ver = editionOf(settingOr(QStringLiteral("ver"), QStringLiteral("1")));
    g.g_mk = settingOr(QStringLiteral("mk"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    g.g_ykt = settingOr(QStringLiteral("ykt"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    g.g_zhb = settingOr(QStringLiteral("zhb"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    g.g_lsd = settingOr(QStringLiteral("lsd"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    g.g_gajk = settingOr(QStringLiteral("gajk"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    g.g_con = settingOr(QStringLiteral("con"), QStringLiteral("1")) == QLatin1String("2") ? 2 : 1;
}

QWidget *run(const Hooks &hooks)
{
    ApplicationState &g = tavrinel();
    // 1. Switches.
    takeSwitches();
    g.g_print = 0;
    // Qt's own texts (dialog buttons) in that language, and the program's icon.
    qt_translations::install(g.g_v);
    program_icon::install();
    // 2-3. Program folder and settings files.
    g.curdir = paths::programFolder();
    g.g_ini = QDir(g.curdir).filePath(QStringLiteral("log.ini"));
    g.gs_lsini = QStringLiteral("logls.ini");
    // 4-5. Skin, product identity.
    chooseSkin();
    setProductIdentity();
    // 6. Connection. A PC set up before does not silently replace a lost database.
    const bool setUp = pcSetUp();
    if (g.g_con == 1 && localDatabaseInNetworkFolder())
        return nullptr;
    if (g.g_con == 1 && setUp && !localDatabaseAvailable())
        return nullptr;
    if (!f_connect(g.g_ini, int(g.g_con)))
        return nullptr;
    // 7. Settings root.
    g.dirt = kSettingsSection;
    g.regkey = kSettingsRoot;
    g.ini_file = QDir(g.curdir).filePath(QStringLiteral("vestral.ini"));
    const QDateTime started = pcNow();
    // 9. First run of this PC.
    if (!setUp)
        firstused();
    // 10. Hotel identity.
    Transaction &sqlca = db::sqlca();
    const auto identity = sqlca.selectOne(QStringLiteral("SELECT 字串值30, 字串值200 FROM 系统设置表 WHERE 编号 = 1"));
    if (!identity) {
        fail(QStringLiteral("读取系统注册信息出现错误！"));
        return nullptr;
    }
    g.hotel_area = text::trimSpaces(identity->text(QStringLiteral("字串值30")));
    g.hotel_name = text::trimSpaces(identity->text(QStringLiteral("字串值200")));
    // 11. One copy per machine.
    if (!claimSingleInstance(g.hotel_name + QStringLiteral("管理系统") + QLatin1Char(' ') + build::kVersion)) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("对不起，") + g.g_name + QStringLiteral("管理系统已经运行！"));
        return nullptr;
    }
    // 12. Minimum start-up time.
    const qint64 elapsed = started.secsTo(pcNow());
    if (started.date() == pcNow().date() && elapsed <= 1) {
        if (hooks.pause)
            hooks.pause(int(2 - elapsed));
        else
            QThread::sleep(2 - elapsed);
    }
    // 13-14. The first use of a new database.
    const auto firstUseRow = sqlca.selectOne(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 3"));
    if (!firstUseRow) {
        fail(QStringLiteral("首次运行参数出现错误：\n") + text::trimSpaces(sqlca.sqlerrtext));
        return nullptr;
    }
    if (!firstUseRow->isNull(QStringLiteral("整型值")) && firstUseRow->integer(QStringLiteral("整型值")) == 0) {
        if (firstUse() != FirstUse::Done)
            return nullptr;
    }
    // 15. First-use date.
    const auto firstDate = sqlca.selectOne(QStringLiteral("SELECT 时间值 FROM 系统设置表 WHERE 编号 = 3"));
    if (!firstDate) {
        fail(QStringLiteral("首次运行参数出现错误：\n") + text::trimSpaces(sqlca.sqlerrtext));
        return nullptr;
    }
    g.hotel_first_date = firstDate->dateTime(QStringLiteral("时间值")).date();
    // 16. PC clock check.
    if (behaviour::checkClockAtStart() && chinese()) {
        if (!windows::open(new w_settime).isValid()) {
            sqlca.disconnect();
            return nullptr;
        }
    }
    // 17. Billing rule.
    g.g_gff = posting_rule::readMode(sqlca);
    // 18. Folio detail switch.
    g.g_print = behaviour::printModeAtStart();
    // 19. The login window.
    return openLogin();
}

} // namespace startup
