/*
 * Fills a read-only three-column table once, on opening, from the group number carried in the
 * window's message, and then handles only the Enter keys itself.
 */
#include "frontdesk/settlement/w_bzlb.h"

#include "frontdesk/settlement/bill_data.h"
#include "frontdesk/settlement/names.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

w_bzlb::w_bzlb(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_bzlb), parent)
{
    setWindowTitle(QStringLiteral("并帐客人列表"));
    resize(units::toPixelsX(1833), units::toPixelsY(1264));
    dw_1 = ui::make<QTableWidget>(this, "dw_1");
    dw_1->setColumnCount(3);
    dw_1->setHorizontalHeaderLabels({QStringLiteral("客人编号"), QStringLiteral("姓名"), QStringLiteral("房间号")});
    dw_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dw_1->verticalHeader()->hide();
    dw_1->horizontalHeader()->setStretchLastSection(true);
    dw_1->setGeometry(units::rect(41, 20, 1733, 1100));
    // Only Enter and the control menu close it.
    keepOpenOnEscape();
}

void w_bzlb::onOpen()
{
    const QList<bill_data::GroupRoom> lines = bill_data::readGroupRooms(db::sqlca(), message().stringParm);
    // Ends the transaction on sqlca before the list waits for the operator; the rows are already
    // held in lines. Uncommitted work of a caller on sqlca would be lost here too.
    db::sqlca().rollback();
    // The rows must exist before setItem, which ignores a cell outside the table; an empty result
    // leaves just the headers.
    dw_1->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const bill_data::GroupRoom &line = lines[row];
        const QStringList cells{line.guest, line.name, line.room};
        for (int column = 0; column < cells.size(); ++column)
            dw_1->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

void w_bzlb::keyPressEvent(QKeyEvent *event)
{
    // Return is the main key, Enter the keypad's; both stop here, other keys go on to the base
    // class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closeLater();
        return;
    }
    ResponseWindow::keyPressEvent(event);
}
