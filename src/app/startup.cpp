#include "app/startup.h"

#include "app/build_settings.h"
#include "app/connection.h"
#include "app/first_run.h"
#include "app/single_instance.h"
#include "app/w_first_password.h"
#include "app/w_login.h"
#include "app/w_login_e.h"
#include "app/w_login_ls.h"
#include "app/w_settime.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QDir>
#include <QThread>

namespace startup {
namespace {

const QString kFirstTerminal = QStringLiteral("总台一号机");
const QString kAdministrator = QStringLiteral("系统管理员");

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

bool fail(const QString &text)
{
    msg::messageBox(QStringLiteral("错误"), text, msg::Icon::StopSign);
    return false;
}

// The first use of a new database: the administrator's password, the first-use mark, this PC
// as the first front-desk terminal with its first shift, all in one transaction; the terminal
// setting of this PC is written after the commit.
enum class FirstUse { Done, Declined, Failed };
FirstUse firstUse()
{
    ApplicationState &g = tavrinel();
    const bool chinese = g.g_v == QLatin1String("c");
    const int answer = chinese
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

    const QDateTime now = f_getdate();
    Operation op(db::sqlca());
    const QString failText = QStringLiteral("保存系统初次引导信息出错！");
    if (!op.executeChanging(QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1, 时间值 = ? WHERE 编号 = 3"),
                            {now.date()}, failText, failText)
        || !op.execute(QStringLiteral("UPDATE 操作员工表 SET 密码 = ? WHERE 姓名 = ?"),
                       {text::passwordDigest(password.toString()), kAdministrator}, failText))
        return FirstUse::Failed;
    // This PC becomes the first front-desk terminal, registered, with the administrator on duty.
    if (!op.execute(QStringLiteral("UPDATE u_zdszb SET zc = '是', zby = ? WHERE zdh = ?"), {kAdministrator, kFirstTerminal}, failText))
        return FirstUse::Failed;
    if (op.transaction().sqlcode == 100
        && !op.execute(QStringLiteral("INSERT INTO u_zdszb (zdh, zc, zby) VALUES (?, '是', ?)"), {kFirstTerminal, kAdministrator}, failText))
        return FirstUse::Failed;
    if (!op.execute(QStringLiteral("UPDATE u_zbyb SET zby = ?, jbsj = ? WHERE zdh = ?"), {kAdministrator, now, kFirstTerminal}, failText))
        return FirstUse::Failed;
    if (op.transaction().sqlcode == 100
        && !op.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby, jbsj, jyf, jyy, qyf, qyy, sjyy, xfyy) "
                                      "VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0)"),
                       {kFirstTerminal, kAdministrator, now}, failText))
        return FirstUse::Failed;
    if (!op.commit(failText))
        return FirstUse::Failed;
    setTerminalName(kFirstTerminal);
    return FirstUse::Done;
}

QWidget *openLogin()
{
    const ApplicationState &g = tavrinel();
    SheetWindow *window;
    if (g.g_lsd == 1 && g.g_con == 2)
        window = new w_login_ls;
    else if (g.g_v != QLatin1String("c"))
        window = new w_login_e;
    else
        window = new w_login;
    windows::open(window);
    return window;
}

} // namespace

QWidget *run(const Hooks &hooks)
{
    ApplicationState &g = tavrinel();
    // 1. Switches. The language follows the PC's setting (Chinese unless set otherwise).
    g.g_v = settingOr(QStringLiteral("language"), QStringLiteral("c"));
    g.g_ver = 1;
    g.g_mk = settingOr(QStringLiteral("mk"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    g.g_ykt = 0;
    g.g_zhb = 0;
    g.g_print = 0;
    g.g_lsd = 0;
    g.g_gajk = settingOr(QStringLiteral("gajk"), QStringLiteral("0")) == QLatin1String("1") ? 1 : 0;
    // 2-3. Program folder and settings files.
    g.curdir = paths::programFolder();
    g.g_ini = QDir(g.curdir).filePath(QStringLiteral("log.ini"));
    g.gs_lsini = QStringLiteral("logls.ini");
    // 4-5. Skin, product identity.
    chooseSkin();
    g.g_name = build::kName;
    g.g_xyname = build::kTitle;
    // 6. Connection.
    g.g_con = 1;
    if (!f_connect(g.g_ini, int(g.g_con)))
        return nullptr;
    // 7. Settings root.
    g.dirt = kSettingsSection;
    g.regkey = kSettingsRoot;
    g.ini_file = QDir(g.curdir).filePath(QStringLiteral("vestral.ini"));
    const QDateTime started = pcNow();
    // 9. First run of this PC.
    QString firsted = QStringLiteral("0");
    if (f_get_file(g.dirt, QStringLiteral("firsted"), firsted) != 1)
        firsted = QStringLiteral("1");
    if (firsted == QLatin1String("1"))
        firstused();
    // 10. Hotel identity.
    Transaction &sqlca = db::sqlca();
    const auto identity = sqlca.selectOne(QStringLiteral("SELECT 字串值30, 字串值200 FROM 系统设置表 WHERE 编号 = 1"));
    if (!identity) {
        fail(QStringLiteral("读取系统注册信息出现错误！"));
        return nullptr;
    }
    g.hotel_area = identity->text(QStringLiteral("字串值30")).trimmed();
    g.hotel_name = identity->text(QStringLiteral("字串值200")).trimmed();
    // 11. One copy per machine.
    if (!claimSingleInstance(g.hotel_name + QStringLiteral("管理系统") + build::kVersionLabel)) {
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
        fail(QStringLiteral("首次运行参数出现错误：\n") + sqlca.sqlerrtext.trimmed());
        return nullptr;
    }
    if (!firstUseRow->isNull(QStringLiteral("整型值")) && firstUseRow->integer(QStringLiteral("整型值")) == 0) {
        if (firstUse() != FirstUse::Done)
            return nullptr;
    }
    // 15. First-use date.
    const auto firstDate = sqlca.selectOne(QStringLiteral("SELECT 时间值 FROM 系统设置表 WHERE 编号 = 3"));
    if (!firstDate) {
        fail(QStringLiteral("首次运行参数出现错误：\n") + sqlca.sqlerrtext.trimmed());
        return nullptr;
    }
    g.hotel_first_date = firstDate->dateTime(QStringLiteral("时间值")).date();
    // 16. PC clock check.
    if (settingOr(QStringLiteral("settime"), QStringLiteral("0")) == QLatin1String("1") && g.g_v == QLatin1String("c")) {
        if (!windows::open(new w_settime).isValid()) {
            sqlca.disconnect();
            return nullptr;
        }
    }
    // 17. Billing rule.
    g.g_gff = 1;
    if (const auto rule = sqlca.selectOne(QStringLiteral("SELECT gffgz FROM jd_jfgz")); rule && !rule->isNull(QStringLiteral("gffgz")))
        g.g_gff = int(rule->integer(QStringLiteral("gffgz")));
    // 18. Folio detail switch.
    QString detail = QStringLiteral("0");
    g.g_print = f_get_file(g.dirt, QStringLiteral("jzdzf"), detail) == 1 ? detail.toInt() : 0;
    // 19. The login window.
    return openLogin();
}

} // namespace startup
