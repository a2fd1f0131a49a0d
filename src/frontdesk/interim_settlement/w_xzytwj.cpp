/*
 * Lists the stays returned by interim::readUnsettledStays and hands the picked one to a settlement
 * window. onOpen keeps the stays in m_stays and writes one table row per stay in the same order,
 * so a table row number is also the index into m_stays. The uo_1 button and a double-click both
 * end in pick, which hands over the guest, then the merged bill, then queues the click on cb_4 and
 * closes the dialog.
 */
#include "frontdesk/interim_settlement/w_xzytwj.h"

#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/settlement/names.h"
#include "hotel/handover.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/uo_picbutton.h"

#include <QBrush>
#include <QHeaderView>
#include <QTableWidget>

namespace {

const char kMergedBillProperty[] = "i_zbh";  // the merged bill w_trans_pay settles
const QColor kCurrentRow(160, 200, 240);
const QColor kOtherRows(255, 255, 255);
// 房间名称, 客人编号, 姓名, 退房时间, 应付房费, in layout units.
constexpr int kColumnWidths[] = {416, 416, 581, 503, 325};

} // namespace

w_xzytwj::w_xzytwj(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_xzytwj), parent)
{
    setWindowTitle(QStringLiteral("选择已退未结客人"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(2400), units::toPixelsY(1236));
    dw_1 = ui::make<QTableWidget>(this, "dw_1", units::rect(27, 0, 2331, 1024));
    dw_1->setColumnCount(5);
    dw_1->setHorizontalHeaderLabels({QStringLiteral("房间名称"), QStringLiteral("客人编号"), QStringLiteral("姓名"),
                                     QStringLiteral("退房时间"), QStringLiteral("应付房费")});
    for (int column = 0; column < dw_1->columnCount(); ++column)
        dw_1->setColumnWidth(column, units::toPixelsX(kColumnWidths[column]));
    dw_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dw_1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dw_1->setSelectionMode(QAbstractItemView::SingleSelection);
    dw_1->verticalHeader()->hide();
    uo_1 = ui::named(new uo_picbutton_ok(this), "uo_1");
    uo_1->move(units::toPixelsX(878), units::toPixelsY(1052));
    uo_2 = ui::named(new uo_picbutton_exit(this), "uo_2");
    uo_2->move(units::toPixelsX(1266), units::toPixelsY(1052));

    // currentRow() is -1 while no cell is current; the first stay is then taken.
    connect(uo_1, &uo_picbutton::clicked, this, [this] {
        if (!m_stays.isEmpty())
            pick(dw_1->currentRow() < 0 ? 0 : dw_1->currentRow());
    });
    connect(uo_2, &uo_picbutton::clicked, this, &ResponseWindow::closeLater);
    connect(dw_1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pick(row); });
    // Only the cell in column 0 is coloured. The previous row is reset before the current one is
    // marked, so a move between columns of one row still ends highlighted. item() gives null for
    // row -1, which is the previous row on the first selection, hence the tests.
    connect(dw_1, &QTableWidget::currentCellChanged, this, [this](int current, int, int previous, int) {
        if (QTableWidgetItem *item = dw_1->item(previous, 0))
            item->setBackground(kOtherRows);
        if (QTableWidgetItem *item = dw_1->item(current, 0))
            item->setBackground(kCurrentRow);
    });
}

void w_xzytwj::onOpen()
{
    m_stays = interim::readUnsettledStays(db::sqlca());
    dw_1->setRowCount(int(m_stays.size()));
    for (int row = 0; row < m_stays.size(); ++row) {
        const interim::UnsettledStay &stay = m_stays[row];
        // The order must match the header labels and kColumnWidths, since cells are placed by
        // position.
        const QStringList cells{stay.room, stay.guest, stay.name, stay.checkOut.toString(QStringLiteral("yy-MM-dd hh:mm")),
                                stay.due.toPlain()};
        for (int column = 0; column < cells.size(); ++column)
            dw_1->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Comes after the items are created, because the colouring handler needs the cell to exist.
    if (!m_stays.isEmpty())
        dw_1->setCurrentCell(0, 0);
}

void w_xzytwj::pick(int row)
{
    // Guards the indexing of m_stays below.
    if (row < 0 || row >= m_stays.size())
        return;
    const interim::Pick picked = interim::pickOf(db::sqlca(), m_stays[row].guest, m_stays[row].name);
    handover::handToSettlement(picked.guest, picked.name);
    // The settlement window it was opened for: the English one where the operator works in English.
    QString settlementWindow = QString::fromLatin1(names::w_trans_pay);
    // The English window is chosen only when it is open and w_trans_pay is not; with both open,
    // w_trans_pay gets the guest.
    if (!windows::find(settlementWindow) && windows::find(QString::fromLatin1(names::w_trans_pay_e)))
        settlementWindow = QString::fromLatin1(names::w_trans_pay_e);
    // Set before cb_4 is raised, so the bill is already on the window when its loader runs.
    if (QWidget *window = windows::find(settlementWindow))
        window->setProperty(kMergedBillProperty, picked.mergedBill);
    windows::raiseClicked(settlementWindow, QStringLiteral("cb_4"), windows::Raise::Queued);
    closeLater();
}
