/*
 * Ties each deposit window's name to a factory, so the windows can be opened by name.
 */
#include "frontdesk/deposits/deposit_edition.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/deposits/w_trans_continue2.h"
#include "frontdesk/deposits/w_trans_jnyj.h"
#include "platform/windows.h"

namespace frontdesk_deposits {

void registerWindows()
{
    // Each factory keeps the edition pointer and the window keeps a reference to it, so an edition
    // must outlive its windows.
    for (const deposit_edition::Edition *edition : deposit_edition::editions())
        windows::registerWindow(QString::fromLatin1(edition->windowName),
                                [edition] { return new w_trans_jnyj(*edition); });
    // Reached only through the guest finder (stayor 7): no menu entry.
    for (const char *name : {names::w_trans_continue2, names::w_trans_continue2_e})
        windows::registerWindow(QString::fromLatin1(name), [name] { return new w_trans_continue2(name); });
}

} // namespace frontdesk_deposits
