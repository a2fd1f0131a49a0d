/*
 * Builds the controls of the month windows and moves the month between the database, the field and
 * the caller. build makes the controls and wires only the exit button; the window connects cb_1
 * itself. current and entered show their own message on failure, so a caller that gets nothing
 * back need not show another.
 */
#include "finance/credit/ledger_month_form.h"

#include "finance/credit/ledger_month_data.h"
#include "finance/credit/ledger_rules.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "uikit/nvo_color_edits.h"

#include <QLabel>
#include <QPushButton>

namespace ledger_month_form {

Controls build(SheetWindow *window)
{
    // This call replaces the whole set of flags, so each title bar button wanted has to be listed.
    // Qt hides a visible window when its flags change, so build belongs before the window is
    // shown.
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint);
    Controls c;
    c.st_1 = ui::label(window, "st_1", QStringLiteral("当前帐务月份:"), QRect(24, 32, 100, 24));
    c.em_1 = ui::make<nvo_color_editmask>(window, "em_1", QRect(128, 30, 110, 26));
    c.em_1->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy-mm"));
    c.em_1->setSpin(true);
    c.cb_1 = ui::make<QPushButton>(window, "cb_1", QRect(40, 84, 80, 28));
    c.cb_1->setText(QStringLiteral("确定"));
    c.cb_2 = ui::make<QPushButton>(window, "cb_2", QRect(146, 84, 80, 28));
    c.cb_2->setText(QStringLiteral("退出"));
    ui::setTabOrder({c.em_1, c.cb_1, c.cb_2});
    window->resize(266, 136);
    QObject::connect(c.cb_2, &QPushButton::clicked, window, &SheetWindow::closeLater);
    window->setEscapeButton(c.cb_2);
    return c;
}

std::optional<QString> current()
{
    Transaction &t = db::sqlca();
    const std::optional<QString> month = ledger_month::current(t);
    // Only a failed read is reported here; a month not yet stored comes back as an empty text
    // without a message.
    if (!month)
        msg::messageBox(QStringLiteral("错误"), t.failureReason(QStringLiteral("读取当前帐务月份出错!")), msg::Icon::StopSign);
    return month;
}

void showCurrent(nvo_color_editmask *field)
{
    const std::optional<QString> month = current();
    if (month && !month->isEmpty())
        field->setText(*month);
}

std::optional<QString> entered(const nvo_color_editmask *field)
{
    const QString month = field->text().trimmed();
    // The span is used only as a test and then dropped: "2026-13" has the right shape but is no
    // month, so it is refused too.
    if (!ledger::monthSpan(month)) {
        msg::messageBox(QStringLiteral("提示"), ledger_month::kNoMonthText);
        return std::nullopt;
    }
    return month;
}

} // namespace ledger_month_form
