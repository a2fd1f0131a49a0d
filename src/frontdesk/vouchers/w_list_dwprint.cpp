#include "frontdesk/vouchers/w_list_dwprint.h"

#include "frontdesk/vouchers/voucher_layouts.h"
#include "frontdesk/vouchers/w_gprint.h"
#include "platform/controls.h"
#include "platform/dw_preview.h"
#include "platform/dw_print.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/uo_imflatbutton.h"
#include "uikit/w_renskin.h"

#include <QPushButton>
#include <QScrollBar>

namespace {

// The left print margin of every voucher: 300 layout units.
constexpr qreal kLeftMarginMm = units::toPixelsX(300) * 25.4 / 96.0;
// The voucher shown at 70 percent of its printed size: an A4 page fits the window's width.
constexpr int kDisplayZoom = 70;

} // namespace

w_list_dwprint::w_list_dwprint(vouchers::Language language, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(vouchers::edition(language).windowName), parent),
      m_edition(vouchers::edition(language)),
      m_store(std::make_shared<dw::DataStore>(dw::Definition()))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2830), units::toPixelsY(2108));

    const QFont buttons(QStringLiteral("Arial"), 9);
    auto command = [&](const char *name, int x) {
        auto *button = ui::make<QPushButton>(this, name, units::rect(x, 1884, 329, 88));
        button->setText(m_edition.caption(QString::fromLatin1(name)));
        button->setFont(buttons);
        button->setAutoDefault(false);
        return button;
    };
    cb_5 = command("cb_5", 1481);
    cb_4 = command("cb_4", 2405);
    cb_3 = command("cb_3", 1938);
    ole_1 = ui::make<ole_skin>(this, "ole_1", units::rect(549, 1884, 146, 128));
    cb_2 = ui::make<uo_imflatbutton>(this, "cb_2", units::rect(2423, 1900, 329, 88));
    cb_2->setText(m_edition.caption(QStringLiteral("cb_2")));
    cb_2->setCancel(true);
    cb_2->hide();
    cb_1 = ui::make<uo_imflatbutton>(this, "cb_1", units::rect(2057, 1900, 329, 88));
    cb_1->setText(m_edition.caption(QStringLiteral("cb_1")));
    cb_1->setDefault(true);
    cb_1->hide();
    dw_1 = ui::make<dw::ReportView>(this, "dw_1", units::rect(0, 0, 2793, 1844));
    dw_1->setRulers(false);
    dw_1->setDisplayZoom(kDisplayZoom);
    dw_1->setFrameShape(QFrame::StyledPanel);
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setStore(m_store);
    setTabOrder(dw_1, cb_3);
    setTabOrder(cb_3, cb_4);
    setTabOrder(cb_4, cb_5);

    connect(cb_1, &QPushButton::clicked, this, &w_list_dwprint::printVoucher);
    connect(cb_3, &QPushButton::clicked, this, &w_list_dwprint::printVoucher);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
    connect(cb_4, &QPushButton::clicked, this, &ResponseWindow::closeLater);
    connect(cb_5, &QPushButton::clicked, this, &w_list_dwprint::changePrintedAmounts);
}

w_list_dwprint::~w_list_dwprint() = default;

void w_list_dwprint::onOpen()
{
    skin_loading::load(this, ole_1);
    ole_1->hide();

    m_parm = message().powerObjectParm.value<str_print_bill_parm>();
    const std::optional<dw::Definition> layout = vouchers::layout(m_parm.dwid);
    m_hasLayout = layout.has_value();
    m_store = std::make_shared<dw::DataStore>(layout.value_or(dw::Definition()));
    m_store->printSpec().marginLeftMm = kLeftMarginMm;
    m_store->printSpec().documentName = m_parm.dwid;

    Transaction &t = db::sqlca();
    const vouchers::Voucher voucher = vouchers::compose(m_edition, m_parm, vouchers::gather(t, m_edition, m_parm));
    setWindowTitle(voucher.windowTitle);
    // A failed or empty retrieve shows the voucher without rows; nothing is reported.
    if (m_hasLayout)
        m_store->retrieve(t, {m_parm.userid});
    for (const auto &[name, value] : voucher.texts)
        m_store->setText(name, value);
    cb_5->setVisible(voucher.changesPrintedAmounts);

    dw_1->setStore(m_store);
    // Texts changed while the voucher is shown (改打印费用) show at once.
    connect(m_store.get(), &dw::DataStore::layoutChanged, dw_1->viewport(), qOverload<>(&QWidget::update));
    connect(m_store.get(), &dw::DataStore::itemChanged, dw_1->viewport(), qOverload<>(&QWidget::update));
}

// One job on the current printer, no dialog; the window stays open. A window without a layout
// prints nothing.
void w_list_dwprint::printVoucher()
{
    if (m_hasLayout && dw::readyToPrint(dw::currentPrinter(), m_edition.language == vouchers::Language::English))
        dw::print(*m_store, dw::currentPrinter());
}

void w_list_dwprint::changePrintedAmounts()
{
    if (m_parm.dwid != QLatin1String(vouchers::layouts::dw_list_leave61)
        && m_parm.dwid != QLatin1String(vouchers::layouts::dw_list_leave6))
        return;
    if (!vouchers::mayChangePrintedAmounts()) {
        msg::messageBox(vouchers::kNoPrintedAmountRightTitle, vouchers::kNoPrintedAmountRight);
        return;
    }
    windows::openByNameWithParm(QString::fromLatin1(names::w_gprint),
                                QVariant::fromValue(str_gprint_parm{m_store.get(), m_parm.dwid, dw_1->getRow()}));
}
