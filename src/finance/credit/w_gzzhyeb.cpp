/*
 * Adds two month fields to the ledger report window and fills its table from the range they hold;
 * both start at the current month of the PC clock.
 */
#include "finance/credit/w_gzzhyeb.h"

#include "finance/credit/balance_table_data.h"
#include "finance/credit/names.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"

#include <QLabel>
#include <QPushButton>

w_gzzhyeb::w_gzzhyeb(QWidget *parent)
    : LedgerReportWindow(names::w_gzzhyeb, QStringLiteral("帐户余额表"), balance_table::d_gzyb(), 180, parent)
{
    const QString mask = QStringLiteral("yyyy-mm");
    st_1 = ui::label(this, "st_1", QStringLiteral("起始帐务月份"), units::rect(80, 74, 400, 64));
    em_1 = dateField("em_1", mask, units::rect(490, 62, 400, 88));
    st_2 = ui::label(this, "st_2", QStringLiteral("结束帐务月份"), units::rect(960, 74, 400, 64));
    em_2 = dateField("em_2", mask, units::rect(1370, 62, 400, 88));
    // The buttons and dw_1 belong to the base class, whose constructor has already run.
    ui::setTabOrder({em_1, em_2, cb_1, cb_4, cb_2, cb_3, dw_1});
}

void w_gzzhyeb::onOpen()
{
    // Qt reads MM as month and mm as minutes, hence the difference in case from the mask: May 2024
    // gives "2024-05".
    const QString month = pcNow().date().toString(QStringLiteral("yyyy-MM"));
    em_1->setText(month);
    em_2->setText(month);
    centre();
}

void w_gzzhyeb::retrieve()
{
    // A failed read leaves the table empty.
    balance_table::build(dw_1->store(), dw_1->transObject(), em_1->text(), em_2->text());
}
