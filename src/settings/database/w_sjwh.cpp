/*
 * Backs up the server database into a chosen file and restores it from one, in a modal window with
 * a group of controls for each. Both handlers check the path, ask what has to be asked, and then
 * work between setBusy(true) and setBusy(false) before they show the result. The tools run only
 * when the dialect of db::sqlca() is PostgreSQL; another backend gets a refusal text through the
 * same result. On closing, the window reconnects the program if its connection is down.
 */
#include "settings/database/w_sjwh.h"

#include "platform/file_dialogs.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "platform/skin.h"
#include "settings/database/backup_service.h"
#include "settings/database/names.h"
#include "settings/database/server_backup.h"
#include "uikit/uo_commandbutton.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("系统信息");

// Returns the control with its own type, so that creating, naming and assigning fit in one
// expression.
template <class Control>
Control *withName(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

uo_commandbutton *button(const QString &text, const char *name, QWidget *parent)
{
    return withName(new uo_commandbutton(text, parent), name);
}

// The caption and the path in a row with the browse button; the action under the browse button.
void arrange(QGroupBox *group, QLabel *caption, QLineEdit *path, QWidget *browse, QWidget *action)
{
    caption->setBuddy(path);
    auto *rows = new QGridLayout(group);
    rows->addWidget(caption, 0, 0);
    rows->addWidget(path, 0, 1);
    rows->addWidget(browse, 0, 2);
    rows->addWidget(action, 1, 2);
}

} // namespace

w_sjwh::w_sjwh(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_sjwh), parent)
{
    setWindowTitle(QStringLiteral("网络版数据库备份及恢复"));

    gb_2 = withName(new QGroupBox(QStringLiteral("备份数据库"), this), "gb_2");
    st_1 = withName(new QLabel(QStringLiteral("保存路径"), gb_2), "st_1");
    sle_backpath = withName(new QLineEdit(gb_2), "sle_backpath");
    cb_explorer1 = button(QStringLiteral("浏览"), "cb_explorer1", gb_2);
    cb_backup = button(QStringLiteral("备份数据库[&B]"), "cb_backup", gb_2);
    arrange(gb_2, st_1, sle_backpath, cb_explorer1, cb_backup);

    gb_1 = withName(new QGroupBox(QStringLiteral("恢复数据库"), this), "gb_1");
    st_2 = withName(new QLabel(QStringLiteral("存放路径"), gb_1), "st_2");
    sle_repath = withName(new QLineEdit(gb_1), "sle_repath");
    // The restore path can only come from the browse dialog. The backup path can also be typed,
    // which is why backUp itself looks for an existing file.
    sle_repath->setEnabled(false);
    cb_explorer2 = button(QStringLiteral("浏览"), "cb_explorer2", gb_1);
    cb_restore = button(QStringLiteral("恢复数据库[&R]"), "cb_restore", gb_1);
    arrange(gb_1, st_2, sle_repath, cb_explorer2, cb_restore);

    cb_3 = button(QStringLiteral("关闭(&C"), "cb_3", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gb_2);
    layout->addWidget(gb_1);
    layout->addWidget(cb_3, 0, Qt::AlignRight);
    sle_backpath->setMinimumWidth(360);

    connect(cb_explorer1, &QPushButton::clicked, this, [this] {
        QString path;
        // Any result but 1 leaves the path that was there before.
        if (files::getFileSaveName(QStringLiteral("备份数据到"), path, QStringLiteral("BAK"), QStringLiteral("数据文件 (*.bak), *.bak"), this) == 1)
            sle_backpath->setText(path);
    });
    connect(cb_explorer2, &QPushButton::clicked, this, [this] {
        QString path;
        if (files::getFileOpenName(QStringLiteral("选择要恢复的数据文件"), path, QStringLiteral("BAK"), QStringLiteral("数据文件(*.bak),*.bak"), this) == 1)
            sle_repath->setText(path);
    });
    connect(cb_backup, &QPushButton::clicked, this, &w_sjwh::backUp);
    connect(cb_restore, &QPushButton::clicked, this, &w_sjwh::restore);
    connect(cb_3, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_sjwh::onOpen()
{
    skin::apply(this);
}

void w_sjwh::onClose()
{
    // A live connection is left alone, and an unset reconnect hook is skipped.
    if (!db::sqlca().isConnected() && backup_service::link().reconnect)
        backup_service::link().reconnect();
}

// Override cursors stack in Qt, so each call with true needs exactly one with false. Both handlers
// keep to this by having no return between the two calls; an early return added there would leave
// the wait cursor on and the buttons disabled.
void w_sjwh::setBusy(bool busy)
{
    cb_backup->setEnabled(!busy);
    cb_restore->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// A dump cannot be added to: an existing file is replaced on Yes, and No writes nothing.
void w_sjwh::backUp()
{
    const QString path = sle_backpath->text();
    if (path.isEmpty()) {
        msg::messageBox(QStringLiteral("系统提示"), QStringLiteral("请先指定要备份的数据文件的名称!  "));
        return;
    }
    // Asked here because the dump replaces an existing file without a question of its own. The &&
    // means a new file name brings no question.
    if (QFileInfo::exists(path)
        && msg::messageBox(QStringLiteral("信息"),
                           QStringLiteral("提示：系统发现在\"") + path + QStringLiteral("\"目录下已经存在一个同名的文件.\r\n\n要替换它吗?"),
                           msg::Icon::Question, msg::Buttons::YesNo, 1)
               != 1)
        return;
    setBusy(true);
    backup_files::Result result;
    // Without a server hook the dump gets a default ConnectionSpec. The last argument is an empty
    // progress, so the wait cursor is the only sign of work.
    if (db::sqlca().dialect().backend() == Dialect::Backend::Postgres)
        result = server_backup::dump(backup_service::link().server ? backup_service::link().server() : ConnectionSpec{}, path, {});
    else
        result.reason = QStringLiteral("该数据库服务器的备份由服务器自己完成");
    setBusy(false);
    if (result.ok)
        msg::messageBox(kTitle, QStringLiteral("备份完成!  "));
    else
        msg::messageBox(kTitle, QStringLiteral("数据库备份失败!\r\n\n请到检查路径正确与否。\n") + result.reason, msg::Icon::StopSign);
}

void w_sjwh::restore()
{
    const QString path = sle_repath->text();
    if (path.isEmpty()) {
        msg::messageBox(QStringLiteral("系统提示"), QStringLiteral("请先选择要恢复的数据文件!  "));
        return;
    }
    // Comes after the path check, so an empty path is reported first, and before setBusy, so a
    // refusal has nothing to undo.
    if (!backup_service::maintenanceAllowed(QStringLiteral("恢复数据库")))
        return;
    setBusy(true);
    backup_files::Result result;
    if (db::sqlca().dialect().backend() == Dialect::Backend::Postgres)
        result = backup_service::restoreServer(path, {});
    else
        result.reason = QStringLiteral("该数据库服务器的恢复由服务器自己完成");
    // Stands before the hasEnded check, so the cursor is given back on that way out too.
    setBusy(false);
    if (program::hasEnded())
        return;
    if (result.ok)
        msg::messageBox(kTitle, QStringLiteral("数据库恢复完成!"));
    else
        msg::messageBox(kTitle, QStringLiteral("警告：数据库恢复失败!\r\n\n请确认所选文件是否正确以及数据库是否在用!\n") + result.reason,
                        msg::Icon::StopSign);
}
