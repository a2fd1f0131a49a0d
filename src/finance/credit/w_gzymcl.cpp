/*
 * Puts the shared ledger month form in a sheet whose cb_1 hands the month on screen and
 * f_getdate() to month_end::close and commits the result.
 */
#include "finance/credit/w_gzymcl.h"

#include "finance/credit/ledger_month_form.h"
#include "finance/credit/month_end_data.h"
#include "finance/credit/names.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"

#include <QPushButton>

w_gzymcl::w_gzymcl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gzymcl), parent)
{
    setWindowTitle(QStringLiteral("月末处理"));
    m_form = ledger_month_form::build(this);
    connect(m_form.cb_1, &QPushButton::clicked, this, &w_gzymcl::closeMonth);
}

void w_gzymcl::onOpen()
{
    ledger_month_form::showCurrent(m_form.em_1);
    centre();
}

void w_gzymcl::closeMonth()
{
    Operation op(db::sqlca());
    const std::optional<month_end::Closed> closed = month_end::close(op, m_form.em_1->text(), f_getdate());
    // The commit is tried only when close returned a value. Either failure leaves em_1 unchanged,
    // so the next click works on the same month.
    if (!closed || !op.commit())
        return;
    msg::messageBox(QStringLiteral("提示"), QStringLiteral("操作成功!"));
    m_form.em_1->setText(closed->next);
}
