#include "frontdesk/deposits/deposit_edition.h"
#include "frontdesk/deposits/w_trans_jnyj.h"
#include "platform/windows.h"

namespace frontdesk_deposits {

void registerWindows()
{
    for (const deposit_edition::Edition *edition : deposit_edition::editions())
        windows::registerWindow(QString::fromLatin1(edition->windowName),
                                [edition] { return new w_trans_jnyj(*edition); });
}

} // namespace frontdesk_deposits
