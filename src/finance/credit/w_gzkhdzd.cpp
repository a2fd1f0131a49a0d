/*
 * Lets the operator pick a unit and two days and shows the unit's statement. onOpen() fills the
 * list of units and sets both days to today; retrieve() passes the three texts as they stand to
 * statement::show(), which checks the days. A short code typed in the unit box is first replaced
 * by the matching list entry in findByShortCode().
 */
#include "finance/credit/w_gzkhdzd.h"

#include "finance/credit/names.h"
#include "finance/credit/statement_data.h"
#include "hotel/short_codes.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

w_gzkhdzd::w_gzkhdzd(QWidget *parent)
    : LedgerReportWindow(names::w_gzkhdzd, QStringLiteral("客户对帐单"), statement::d_gzmxb(), 300, parent)
{
    const QString mask = QStringLiteral("yyyy-mm-dd");
    st_1 = ui::label(this, "st_1", QStringLiteral("起始日期"), units::rect(80, 76, 260, 64));
    em_1 = dateField("em_1", mask, units::rect(350, 64, 560, 88));
    st_2 = ui::label(this, "st_2", QStringLiteral("结束日期"), units::rect(960, 76, 260, 64));
    em_2 = dateField("em_2", mask, units::rect(1230, 64, 560, 88));
    st_3 = ui::label(this, "st_3", QStringLiteral("选择客户："), units::rect(80, 196, 260, 64));
    ddlb_7 = ui::make<nvo_color_dropdownlist>(this, "ddlb_7", units::rect(350, 184, 1440, 88));
    // Editable so that a short code can be typed; NoInsert keeps Enter from adding that code to
    // the list as if it were a unit.
    ddlb_7->setEditable(true);
    ddlb_7->setInsertPolicy(QComboBox::NoInsert);
    ddlb_7->setSorted(true);
    ddlb_7->setLimit(50);
    // The buttons and dw_1 are not made here but inherited, and must exist by now.
    ui::setTabOrder({em_1, em_2, ddlb_7, cb_1, cb_4, cb_2, cb_3, dw_1});

    // The operator changed the text and pressed Enter or left the box; text put there by the
    // window does not count.
    QLineEdit *typed = ddlb_7->lineEdit();
    connect(typed, &QLineEdit::editingFinished, this, [this, typed] {
        if (!typed->isModified())
            return;
        // Enter and the later loss of focus both emit editingFinished; with the flag cleared, the
        // second one does nothing.
        typed->setModified(false);
        findByShortCode();
    });
}

void w_gzkhdzd::onOpen()
{
    const QString today = pcNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    em_1->setText(today);
    em_2->setText(today);
    ddlb_7->clear();
    ddlb_7->addItems(statement::unitNames(dw_1->transObject()).value_or(QStringList()));
    // Filling an empty combo box selects its first entry, so the choice is taken back and no unit
    // stands preselected.
    ddlb_7->setCurrentIndex(-1);
    ddlb_7->setEditText(QString());
    centre();
}

void w_gzkhdzd::findByShortCode()
{
    const std::optional<QString> unit = short_codes::nameByCode(dw_1->transObject(), short_codes::List::CreditUnits, ddlb_7->currentText());
    // Without a match the typed text stays, so a full unit name can be typed too.
    if (unit)
        ui::chooseFirstStartingWith(ddlb_7, *unit);
}

void w_gzkhdzd::retrieve()
{
    // A failed retrieval leaves the statement empty.
    statement::show(dw_1->store(), dw_1->transObject(), ddlb_7->currentText(), em_1->text(), em_2->text());
}
