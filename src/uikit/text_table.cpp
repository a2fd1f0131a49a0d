/*
 * Looks names up in order, so the first of duplicates wins.
 */
#include "uikit/text_table.h"

namespace ui {

QString textOf(const TextTable &table, const QString &name)
{
    for (const auto &[control, text] : table) {
        if (control == name)
            return text;
    }
    return {};
}

} // namespace ui
