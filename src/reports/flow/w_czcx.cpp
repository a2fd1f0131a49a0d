/*
 * Sets up the write-off journal on LedgerWindow and colours its amount cells through a callback
 * that asks the list for its current row each time.
 */
#include "reports/flow/w_czcx.h"

#include "platform/dw_control.h"
#include "reports/flow/ledger_data.h"
#include "reports/flow/names.h"

#include <QColor>
#include <QTableView>

w_czcx::w_czcx(QWidget *parent)
    : LedgerWindow({.name = names::w_czcx, .title = QStringLiteral("冲帐查询"), .width = 2640, .exports = false},
                   ledger::d_czbcx(), parent)
{
    // The amount of the current row stands on light blue, every other amount on white.
    const QColor currentRow(160, 200, 240);
    dw::DataWindow *list = result();
    list->setCellBackground([list, currentRow](int row, const QString &column) -> std::optional<QColor> {
        if (column != QLatin1String("je"))
            return std::nullopt;
        return row == list->getRow() ? currentRow : QColor(Qt::white);
    });
    // A move changes two cells, the old row's and the new one's, so the whole viewport is
    // repainted.
    connect(list, &dw::DataWindow::rowFocusChanged, list->grid()->viewport(), qOverload<>(&QWidget::update));
}
