#include "stated_keys.h"

#include "finance/shift/names.h"
#include "settings/options/names.h"

// The back office's windows: shift, night audit, credit, members, settings.
namespace stated_keys {

namespace {

QString name(const char *window)
{
    return QString::fromLatin1(window);
}

} // namespace

QList<Case> backOfficeCases()
{
    const Open shiftDetail = fromMenuDialogButton(QStringLiteral("m_员工交班"), name(names::w_operation_turn),
                                                  QStringLiteral("cb_4"));
    return {
        // 打印交班明细 closes only through its exit button or the control menu.
        {.name = "w_printmx: Esc leaves it open", .window = name(names::w_printmx), .open = shiftDetail,
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen},
        {.name = "w_printmx: its exit button closes it", .window = name(names::w_printmx), .open = shiftDetail,
         .presses = {clickOn(QStringLiteral("uo_2"))}, .effect = Effect::Closes},
        // 系统选项: the times select their whole text as they take the focus; em_5 keeps the cursor.
        {.name = "w_option: em_1 clicked selects its time", .window = name(names::w_option),
         .open = fromMenu(QStringLiteral("m_系统选项")), .presses = {clickOn(QStringLiteral("em_1"))},
         .effect = Effect::SelectsAll, .targets = {QStringLiteral("em_1")}},
        {.name = "w_option: em_5 clicked selects nothing", .window = name(names::w_option),
         .open = fromMenu(QStringLiteral("m_系统选项")), .prepare = ticked(QStringLiteral("cbx_11")),
         .presses = {clickOn(QStringLiteral("em_5"))}, .effect = Effect::SelectsNothing,
         .targets = {QStringLiteral("em_5")}},
    };
}

} // namespace stated_keys
