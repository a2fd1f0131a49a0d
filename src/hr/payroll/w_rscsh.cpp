#include "hr/payroll/w_rscsh.h"

#include "hr/payroll/names.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "uikit/uo_picbutton.h"

w_rscsh::w_rscsh(QWidget *parent)
    : PeriodWindow(QString::fromLatin1(names::w_rscsh), QStringLiteral("初始设置"), parent)
{
    connect(uo_1, &uo_picbutton::clicked, this, &w_rscsh::save);
}

void w_rscsh::onOpen()
{
    centre();
    if (const std::optional<payroll::Period> period = payroll::readPeriod(db::sqlca()))
        showPeriod(*period);
}

// A failure shows the database's text under "错误"; the fields stay as typed either way.
void w_rscsh::save()
{
    Operation op(db::sqlca());
    if (!payroll::writePeriod(op, shown()) || !op.commit())
        return;
    msg::messageBox(QStringLiteral("提示"), QStringLiteral("设置成功!"));
}
