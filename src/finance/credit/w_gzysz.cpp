/*
 * Puts the shared ledger month form in a sheet whose cb_1 checks the month typed and stores it in
 * one operation.
 */
#include "finance/credit/w_gzysz.h"

#include "finance/credit/ledger_month_data.h"
#include "finance/credit/ledger_month_form.h"
#include "finance/credit/names.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"

#include <QPushButton>

w_gzysz::w_gzysz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gzysz), parent)
{
    setWindowTitle(QStringLiteral("当前帐务月份设置"));
    m_form = ledger_month_form::build(this);
    connect(m_form.cb_1, &QPushButton::clicked, this, &w_gzysz::storeMonth);
}

void w_gzysz::onOpen()
{
    ledger_month_form::showCurrent(m_form.em_1);
    centre();
}

void w_gzysz::storeMonth()
{
    const std::optional<QString> month = ledger_month_form::entered(m_form.em_1);
    // Without a usable month no Operation is opened.
    if (!month)
        return;
    Operation op(db::sqlca());
    // The success message needs both steps: a store that worked but did not commit ends here too.
    if (!ledger_month::store(op, *month) || !op.commit())
        return;
    msg::messageBox(QStringLiteral("提示"), QStringLiteral("操作成功!"));
}
