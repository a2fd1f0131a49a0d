/*
 * Shows the stored lines of one bill as a receipt and prints them. The constructor gives the
 * preview a store into which nothing has been read; onOpen then builds a second store for the roll
 * width in force, fills it by bill number and puts it in the preview. Printing sends that second
 * store, so the job has the rows and the title set up in onOpen.
 */
#include "frontdesk/charge_entry/w_syprint.h"

#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/receipt_layouts.h"
#include "hotel/behaviour.h"
#include "platform/controls.h"
#include "platform/dw_preview.h"
#include "platform/dw_print.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QPushButton>

namespace {

const QString kWidthSetting = QStringLiteral("xpkd");
constexpr int kUnreadableWidth = 78;

} // namespace

w_syprint::w_syprint(const QString &cashPoint, const QString &billNumber, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_syprint), parent), m_cashPoint(cashPoint), m_billNumber(billNumber),
      m_store(std::make_shared<dw::DataStore>(charge_entry::receipts::layout(kUnreadableWidth)))
{
    setWindowTitle(QStringLiteral("消费帐单打印"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1650), units::toPixelsY(1900));

    dw_1 = ui::make<dw::ReportView>(this, "dw_1", units::rect(0, 0, 1650, 1700));
    dw_1->setRulers(false);
    dw_1->setFrameShape(QFrame::StyledPanel);
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setStore(m_store);
    cb_1 = ui::make<QPushButton>(this, "cb_1", units::rect(150, 1750, 420, 100));
    cb_1->setText(QStringLiteral("打印"));
    cb_1->setDefault(true);
    cb_2 = ui::make<QPushButton>(this, "cb_2", units::rect(1080, 1750, 420, 100));
    cb_2->setText(QStringLiteral("取消"));
    cb_2->setAutoDefault(false);
    setTabOrder(cb_1, cb_2);

    connect(cb_1, &QPushButton::clicked, this, &w_syprint::printReceipt);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

w_syprint::~w_syprint() = default;

int w_syprint::chooseRollWidth()
{
    // Asked before receiptWidth so that an unreadable setting is reported; the receipt then still
    // opens, in the 78 layout.
    if (!behaviour::stored(kWidthSetting)) {
        msg::messageBox(QStringLiteral("出错"), kWidthUnreadable, msg::Icon::Exclamation);
        return kUnreadableWidth;
    }
    return behaviour::receiptWidth();
}

void w_syprint::onOpen()
{
    m_store = std::make_shared<dw::DataStore>(charge_entry::receipts::layout(chooseRollWidth()));
    if (m_store->retrieve(db::sqlca(), {m_billNumber}) < 0) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("读取消费帐单出现如下错误：\n") + m_store->errorText(),
                        msg::Icon::StopSign);
        // After a failed read only printing is blocked: the window stays up with its title, and
        // the other button still closes it.
        cb_1->setEnabled(false);
    }
    m_store->setText(charge_entry::receipts::kTitle, m_cashPoint + QStringLiteral("结帐单"));
    charge_entry::receipts::fitToRoll(*m_store);
    // Until this call the preview holds the constructor's store and would show none of the rows
    // just read.
    dw_1->setStore(m_store);
    cb_1->setFocus();
}

// One job on the current printer, no dialog; then the window closes. When nothing could be
// printed it says so and stays open.
void w_syprint::printReceipt()
{
    if (!dw::readyToPrint(dw::currentPrinter()))
        return;
    // An empty result counts as nothing printed, and the window stays open for another try.
    if (dw::print(*m_store, dw::currentPrinter()).isEmpty()) {
        msg::messageBox(QStringLiteral("提示"), kNotPrinted, msg::Icon::Exclamation);
        return;
    }
    closeLater();
}
