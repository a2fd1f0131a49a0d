#include "reports/flow/w_czcx.h"

#include "reports/flow/ledger_data.h"
#include "reports/flow/names.h"

w_czcx::w_czcx(QWidget *parent)
    : LedgerWindow({.name = names::w_czcx, .title = QStringLiteral("冲帐查询"), .width = 2640, .exports = false},
                   ledger::d_czbcx(), parent)
{
}
