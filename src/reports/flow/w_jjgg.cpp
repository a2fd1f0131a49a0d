/*
 * Offers deletion and saving for a list that another window owns. deleteCurrent changes only the
 * list's store; save writes what is pending there, so typed corrections and deletions reach the
 * database together. m_list is a reference, so the list must outlive this window.
 */
#include "reports/flow/w_jjgg.h"

#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/flow/handover_records_data.h"
#include "uikit/uo_commandbutton.h"

#include <QLabel>

w_jjgg::w_jjgg(dw::DataWindow &list, QWidget *parent) : ResponseWindow(QStringLiteral("w_jjgg"), parent), m_list(list)
{
    setWindowTitle(QStringLiteral("更改操作"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2200), units::toPixelsY(480));
    const auto button = [this](const char *name, const QString &caption, int x, int width) {
        auto *cb = ui::named(new uo_commandbutton(caption, this), name);
        cb->place(x, 40, width, 100);
        cb->setAutoDefault(false);
        return cb;
    };
    cb_2 = button("cb_2", QStringLiteral("删除当前记录"), 60, 600);
    cb_1 = button("cb_1", QStringLiteral("保存更改"), 760, 500);
    cb_3 = button("cb_3", QStringLiteral("退出"), 1360, 500);
    cb_3->setCancel(true);
    st_1 = ui::label(this, "st_1", QStringLiteral("操作提示:在查询窗口修改完记录后进本窗口直接点保存更改"),
                     units::rect(60, 200, 2100, 64));
    st_2 = ui::label(this, "st_2", QStringLiteral("删除当前记录后点保存更改进行保存"), units::rect(60, 300, 2100, 64));
    ui::setTabOrder({cb_2, cb_1, cb_3});
    connect(cb_2, &QPushButton::clicked, this, &w_jjgg::deleteCurrent);
    connect(cb_1, &QPushButton::clicked, this, &w_jjgg::save);
    connect(cb_3, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_jjgg::deleteCurrent()
{
    if (m_list.rowCount() == 0)
        return;
    if (msg::messageBox(QStringLiteral("询问"), QStringLiteral("确认删除当前交接款记录吗?"), msg::Icon::Question,
                        msg::Buttons::YesNo, 2)
        != 1)
        return;
    // Rows count from 1, so a smaller result means no current row. The first row is taken then; it
    // exists, because an empty list has returned above.
    const int row = m_list.getRow() >= 1 ? m_list.getRow() : 1;
    m_list.store().deleteRow(row);
}

void w_jjgg::save()
{
    // Text still in a cell's editor has to reach the store first, or the last correction typed
    // would be missing from the save.
    if (!m_list.acceptText())
        return;
    Operation op(m_list.transObject(), QStringLiteral("错误"));
    // The commit is tried only after the save succeeded. When either fails, the return skips
    // resetUpdate, so the changes stay pending in the list.
    if (!handover_records::save(op, session::current().login_type, m_list.store()) || !op.commit())
        return;
    m_list.store().resetUpdate();
    msg::messageBox(QStringLiteral("提示"), QStringLiteral("操作成功!"), msg::Icon::Information);
}
