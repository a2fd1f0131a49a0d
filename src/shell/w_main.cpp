#include "shell/w_main.h"

#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/transaction.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>

namespace {
QPointer<w_main> &openFrame()
{
    static QPointer<w_main> frame;
    return frame;
}
} // namespace

w_main::w_main(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("w_main"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tavrinel().hotel_name + QStringLiteral("酒店客房综合管理系统"));
    auto *area = new QMdiArea(this);
    area->setObjectName(QStringLiteral("mdi_1"));
    setCentralWidget(area);
    resize(1024, 700);
}

w_main *w_main::open()
{
    if (!openFrame()) {
        openFrame() = new w_main;
        openFrame()->setWindowState(Qt::WindowMaximized);
    }
    openFrame()->show();
    openFrame()->raise();
    return openFrame();
}

w_main *w_main::instance()
{
    return openFrame();
}

void w_main::closeEvent(QCloseEvent *event)
{
    Transaction &sqlca = db::sqlca();
    if (sqlca.execute(QStringLiteral("INSERT INTO 员工登录表 (登录事件, 登录时间, 员工名称, 登录权限) VALUES (2, ?, ?, 0)"),
                      {f_getdate(), tavrinel().login_name}))
        sqlca.commit();
    else
        sqlca.rollback();
    event->accept();
}
