/*
 * Registers a factory for each edition under its window name; the factory holds only a pointer, so
 * the edition must outlive the registration.
 */
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/charge_posting/posting_editions.h"
#include "frontdesk/charge_posting/w_trans_charge_posting.h"
#include "platform/windows.h"

namespace frontdesk_charge_posting {

void registerWindows()
{
    for (const posting::Edition *edition : posting::editions())
        windows::registerWindow(QString::fromLatin1(edition->windowName),
                                [edition] { return new w_trans_charge_posting(*edition); });
}

} // namespace frontdesk_charge_posting
