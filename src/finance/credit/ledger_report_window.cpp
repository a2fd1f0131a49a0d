/*
 * Lays out the common frame of the ledger's report windows and wires its buttons. The constructor
 * places the selection box, the buttons and the report, and ties the report to sqlca. A derived
 * class adds its fields through dateField and fills the report in retrieve, which runs when cb_1
 * is clicked. Printing and export then work on what dw_1 holds at that moment.
 */
#include "finance/credit/ledger_report_window.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "uikit/nvo_color_edits.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

// These sizes are layout units, not pixels; the units functions convert them where a control or
// the window is placed.
constexpr int kWidth = 3200;
constexpr int kHeight = 2000;
constexpr int kMargin = 37;

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *b = ui::make<QPushButton>(parent, name, units::rect(x, y, 280, 100));
    b->setText(caption);
    // Keeps Enter from pressing a button as the automatic default of a dialog.
    b->setAutoDefault(false);
    return b;
}

} // namespace

LedgerReportWindow::LedgerReportWindow(const char *name, const QString &title, const dw::Definition &report,
                                       int fieldsHeight, QWidget *parent)
    : SheetWindow(QString::fromLatin1(name), parent)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(kWidth), units::toPixelsY(kHeight));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(kMargin, 16, kWidth - 2 * kMargin, fieldsHeight));
    // The buttons stand at the right of the selection box, centred in its height.
    const int y = 16 + (fieldsHeight - 100) / 2;
    // The buttons are 280 wide and start 310 apart, which leaves gaps of 30. The last one ends at
    // 3090, inside the box, whose right edge is at 3163.
    cb_1 = button(this, "cb_1", QStringLiteral("确定"), 1880, y);
    cb_4 = button(this, "cb_4", QStringLiteral("打印"), 2190, y);
    cb_2 = button(this, "cb_2", QStringLiteral("导出"), 2500, y);
    cb_3 = button(this, "cb_3", QStringLiteral("退出"), 2810, y);
    // The report takes the height left below the box, with 40 units free at the bottom. With a
    // fieldsHeight of 160 the box ends at 176, the report starts at 200 and is 1760 high.
    const int top = 16 + fieldsHeight + 24;
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(kMargin, top, kWidth - 2 * kMargin, kHeight - top - 40));
    dw_1->setDataObject(report);
    dw_1->setReadOnly(true);
    dw_1->setTransObject(db::sqlca());

    // retrieve is pure virtual, so it must not be called from this constructor; the lambda calls
    // it on a click, once the derived window is built.
    connect(cb_1, &QPushButton::clicked, this, [this] { retrieve(); });
    connect(cb_4, &QPushButton::clicked, this, &LedgerReportWindow::print);
    connect(cb_2, &QPushButton::clicked, this, &LedgerReportWindow::save);
    connect(cb_3, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_3);
}

// The geometry is used as given, in pixels, so a caller who thinks in layout units must convert it
// first.
nvo_color_editmask *LedgerReportWindow::dateField(const char *name, const QString &mask, const QRect &geometry)
{
    auto *field = ui::make<nvo_color_editmask>(this, name, geometry);
    field->setMask(nvo_color_editmask::MaskType::Date, mask);
    field->setSpin(true);
    return field;
}

void LedgerReportWindow::print()
{
    print_preview::open(dw_1);
}

void LedgerReportWindow::save()
{
    // What became of the file is not reported.
    dw::saveAsTextChosen(dw_1->store(), this);
}
