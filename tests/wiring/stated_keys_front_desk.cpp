#include "stated_keys.h"

#include "frontdesk/check_out_undo/names.h"

// The front desk's windows and their English editions.
namespace stated_keys {

namespace {

QString name(const char *window)
{
    return QString::fromLatin1(window);
}

} // namespace

QList<Case> frontDeskCases()
{
    return {
        // 退房恢复: neither button is the default or the cancel button.
        {.name = "w_trans_leave2: Esc presses neither button", .window = name(names::w_trans_leave2),
         .open = fromMenu(QStringLiteral("m_取消退房")), .prepare = focusOn(QStringLiteral("cb_1")),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen},
        {.name = "w_trans_leave2: Enter presses neither button", .window = name(names::w_trans_leave2),
         .open = fromMenu(QStringLiteral("m_取消退房")), .prepare = focusOn(QStringLiteral("sle_bh")),
         .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen},
    };
}

} // namespace stated_keys
