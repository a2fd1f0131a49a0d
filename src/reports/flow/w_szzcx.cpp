#include "reports/flow/w_szzcx.h"

#include "reports/flow/ledger_data.h"
#include "reports/flow/names.h"

w_szzcx::w_szzcx(QWidget *parent)
    // Wide enough for the totals; the notes are scrolled to.
    : LedgerWindow({.name = names::w_szzcx, .title = QStringLiteral("收支帐查询"), .width = 3500, .exports = true},
                   ledger::d_szb(), parent)
{
}
