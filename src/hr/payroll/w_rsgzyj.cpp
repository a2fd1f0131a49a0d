#include "hr/payroll/w_rsgzyj.h"

#include "hr/payroll/names.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_picbutton.h"

w_rsgzyj::w_rsgzyj(QWidget *parent)
    : PeriodWindow(QString::fromLatin1(names::w_rsgzyj), QStringLiteral("工资月结"), parent)
{
    em_1->setDisplayOnly(true);
    em_2->setDisplayOnly(true);
    uo_1->setEnabled(false);
    connect(uo_1, &uo_picbutton::clicked, this, &w_rsgzyj::closeMonth);
}

void w_rsgzyj::onOpen()
{
    centre();
    m_opened = payroll::readPeriod(db::sqlca());
    if (m_opened)
        showPeriod(*m_opened);
    uo_1->setEnabled(m_opened.has_value());
}

void w_rsgzyj::closeMonth()
{
    if (!m_opened)
        return;
    const payroll::Period closedTo = payroll::next(*m_opened);
    Operation op(db::sqlca());
    if (!payroll::writePeriod(op, closedTo) || !op.commit())
        return;
    msg::messageBox(QStringLiteral("提示"), QStringLiteral("工资月结成功!"));
    showPeriod(closedTo);
}
