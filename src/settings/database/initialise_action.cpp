/*
 * Walks the user through emptying the database as a chain of gates: a refusal or failure returns
 * before the next step, so initialisation::run is reached only after a yes, a granted right and a
 * finished backup. The outcome it reports then decides whether the window stays, closes or the
 * program ends.
 */
#include "settings/database/initialise_action.h"

#include "platform/messagebox.h"
#include "platform/program.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "settings/database/backup_service.h"
#include "settings/database/initialisation_data.h"

namespace initialise_action {

void run(SheetWindow &window, const backup_files::Progress &progress, const std::function<void()> &hideProgress)
{
    if (msg::messageBox(QStringLiteral("初始化"), QStringLiteral("您确定要进行系统初始化操作吗？"), msg::Icon::Question,
                        msg::Buttons::YesNo, 2)
        != 1)
        return;
    if (!backup_service::maintenanceAllowed(QStringLiteral("初始化数据库")))
        return;
    // The data as it stands goes into the backup folder first; without that copy nothing is
    // emptied.
    const backup_files::Result backup = backup_service::safetyBackup(progress);
    // Hidden before the result is looked at, so that the panel is gone when the error box opens.
    hideProgress();
    if (!backup.ok) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("数据库备份出错！\n") + backup.reason, msg::Icon::StopSign);
        return;
    }
    progress(QStringLiteral("\r\n正在初始化数据库，请等待 ……"));
    // The run asks the second question itself, through this callback. The callback hides the panel
    // again first, because the progress text above has written to it since.
    const initialisation::Result result = initialisation::run(db::sqlca(), [&hideProgress] {
        hideProgress();
        return msg::messageBox(QStringLiteral("再次确认"), QStringLiteral("系统初始化已经完成！\n是否确认完成执行初始化数据？"),
                               msg::Icon::Question, msg::Buttons::YesNo, 2)
            == 1;
    });
    hideProgress();
    switch (result.outcome) {
    case initialisation::Outcome::Failed:
        msg::messageBox(QStringLiteral("错误"), result.errorText);
        return;
    case initialisation::Outcome::Cancelled:
        msg::messageBox(QStringLiteral("完成"), QStringLiteral("系统初始化操作已取消！"));
        window.closeLater();
        return;
    case initialisation::Outcome::Done:
        msg::messageBox(QStringLiteral("完成"), QStringLiteral("系统初始化完成，请重新启动系统！"));
        program::end();
        return;
    }
}

} // namespace initialise_action
