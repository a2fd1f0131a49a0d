/*
 * Runs the cashier summary for two cash systems with one window class. The factories sauna() and
 * restaurant() supply the name, title, size and transaction; the constructor adds the cashier list
 * to the standard report window and rearranges its controls. onOpen() loads the cashiers, and
 * run() summarises the chosen span and cashier, fills the grid and then the figures under it. Both
 * read from the same m_source, so the cashiers offered belong to the bills that are searched.
 */
#include "charges/cash_point_reports/w_search_xysytj.h"

#include "charges/cash_point_reports/cashier_takings_data.h"
#include "charges/cash_point_reports/names.h"
#include "charges/cash_point_reports/takings_report.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// What differs between the two windows apart from their transaction. The sizes are in the units
// that units::rect and toPixelsX/Y convert, not in pixels.
struct w_search_xysytj::Setting {
    const char *name;
    const char *title;
    QSize sizeUnits;
    int resultHeight;
};

namespace {

reports::Options windowOptions(const char *title, QSize sizeUnits)
{
    reports::Options o;
    o.title = QString::fromUtf8(title);
    o.sizeUnits = sizeUnits;
    o.resizable = true;
    o.buttons = reports::Buttons::Command;
    o.commandButtons.run = QStringLiteral("cb_2");
    o.commandButtons.runCaption = QStringLiteral("确定");
    o.commandButtons.exportButton = QStringLiteral("cb_7");
    o.commandButtons.exportCaption = QStringLiteral("导出");
    o.commandButtons.close = QStringLiteral("cb_3");
    o.commandButtons.closeCaption = QStringLiteral("退出");
    o.resultName = QStringLiteral("dw_1");
    o.timeBox = reports::TimeBox::Seconds;
    // Both bounds count, so the end is the day's last second; with 00:00:00 the end day would be
    // left out but for its first second.
    o.endTime = QStringLiteral("23:59:59");
    o.rowHighlight = false;
    o.skin = true;
    return o;
}

void placeCommand(QWidget *button, int x, int y)
{
    // A button that is null or of another class is left where it is.
    if (auto *command = qobject_cast<uo_commandbutton *>(button))
        command->place(x, y, 220, 92);
}

} // namespace

w_search_xysytj *w_search_xysytj::sauna()
{
    return new w_search_xysytj({names::w_search_xysytj, "桑拿收银员收银汇总报表", {2062, 1748}, 1220}, db::sqlca());
}

w_search_xysytj *w_search_xysytj::restaurant()
{
    return new w_search_xysytj({names::w_search_cysytj, "餐饮收银员收银汇总报表", {2048, 1852}, 1348}, db::sqlcy());
}

w_search_xysytj::w_search_xysytj(const Setting &setting, Transaction &source)
    : reports::ReportWindow(QString::fromLatin1(setting.name), windowOptions(setting.title, setting.sizeUnits),
                            takings_report::d_jzsjtj()),
      m_source(source),
      m_widthUnits(setting.sizeUnits.width())
{
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1");
    ddlb_1->setEditable(false);
    cb_4 = ui::make<QPushButton>(this, "cb_4");
    cb_4->setText(QStringLiteral("至"));
    // Without this, Qt could make the caption a dialog's default button and have it take Enter.
    cb_4->setAutoDefault(false);
    cb_4->setFocusPolicy(Qt::NoFocus);  // a caption: no action, no tab stop
    em_1->setText(QStringLiteral("00:00:00"));
    // Has to follow the creation of ddlb_1 and cb_4, which place() positions, and the setting of
    // m_widthUnits, from which it takes the list's width.
    place(setting.resultHeight);
    resize(units::toPixelsX(m_widthUnits), units::toPixelsY(setting.sizeUnits.height()));
    result()->setTransObject(m_source);
    // ddlb_1 was created after the base window's controls and would come last in the tab order;
    // this puts it between the end time and the run button.
    QWidget::setTabOrder(em_2, ddlb_1);
    QWidget::setTabOrder(ddlb_1, runButton);
}

void w_search_xysytj::place(int resultHeight)
{
    // The range in two lines inside gb_1 with "至" right of the times; the cashier and the
    // buttons beside it; the list below, as wide as the window.
    gb_3->setObjectName(QStringLiteral("gb_1"));
    gb_3->setTitle(QStringLiteral("选择结帐日期"));
    gb_3->setGeometry(units::rect(9, 0, 1356, 300));
    // The standard window's own labels give way to the single "至" of cb_4.
    st_6->hide();
    st_4->hide();
    uo_1->setGeometry(units::rect(40, 76, 720, 96));
    em_1->setGeometry(units::rect(775, 76, 400, 96));
    uo_2->setGeometry(units::rect(40, 188, 720, 96));
    em_2->setGeometry(units::rect(775, 188, 400, 96));
    cb_4->setGeometry(units::rect(1195, 126, 150, 110));
    st_1 = ui::label(this, "st_1", QStringLiteral("收银员"), units::rect(1372, 96, 200, 60));
    st_1->setBuddy(ddlb_1);
    ddlb_1->setGeometry(units::rect(1572, 76, 470, 96));
    placeCommand(runButton, 1372, 196);
    placeCommand(exportButton, 1597, 196);
    placeCommand(closeButton, 1822, 196);
    // Leaves 9 units free on either side, hence the width less 18.
    result()->setGeometry(units::rect(9, 320, m_widthUnits - 18, resultHeight));
    // Sits 16 units below the list: for the sauna window at 320 + 1220 + 16 = 1556, ending at 1706
    // of its 1748. A larger resultHeight needs a larger window height too. The store has no
    // figures yet, so only labels show until run().
    figures = ui::label(this, "dw_1_figures", takings_report::figuresLine(store()),
                        units::rect(9, 320 + resultHeight + 16, m_widthUnits - 18, 150));
    figures->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void w_search_xysytj::onOpen()
{
    reports::ReportWindow::onOpen();
    ddlb_1->clear();
    ddlb_1->addItems(cashier_takings::cashierChoices(m_source));
    // cashierChoices() puts kAllCashiers last, even when its read fails, so the last entry always
    // exists and the window opens unrestricted.
    ddlb_1->setCurrentIndex(ddlb_1->count() - 1);
}

void w_search_xysytj::run()
{
    QString cashier = ddlb_1->currentText().trimmed();
    // An empty choice means all cashiers; passed on as it is, it would look for bills with an
    // empty czy.
    if (cashier.isEmpty())
        cashier = cashier_takings::kAllCashiers;
    takings_report::show(store(), cashier_takings::summarise(m_source, span(), cashier));
    // Must come after show(), since the line is made from the texts that show() has just set in
    // the store.
    figures->setText(takings_report::figuresLine(store()));
}
