/*
 * Ties seven window names to factories, so a window object is built when its factory runs and not
 * at registration. w_picxg is registered as a response window, the other six through
 * registerWindow.
 */
#include "members/vip/names.h"
#include "members/vip/w_picxg.h"
#include "members/vip/w_search_jfdhcx.h"
#include "members/vip/w_vipjfdh.h"
#include "members/vip/w_vipkh.h"
#include "members/vip/w_vipkh_card.h"
#include "members/vip/w_vipkhcx.h"
#include "members/vip/w_vipkhtx.h"
#include "platform/windows.h"

namespace members_vip {

void registerWindows()
{
    // The lambdas capture nothing, so they stay usable after this function returns, and each run
    // creates a new object.
    windows::registerWindow(QString::fromLatin1(names::w_vipkh), [] { return new w_vipkh; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_picxg), [] { return new w_picxg; });
    windows::registerWindow(QString::fromLatin1(names::w_vipkhcx), [] { return new w_vipkhcx; });
    windows::registerWindow(QString::fromLatin1(names::w_vipkh_card), [] { return new w_vipkh_card; });
    windows::registerWindow(QString::fromLatin1(names::w_vipjfdh), [] { return new w_vipjfdh; });
    windows::registerWindow(QString::fromLatin1(names::w_vipkhtx), [] { return new w_vipkhtx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_jfdhcx), [] { return new w_search_jfdhcx; });
}

} // namespace members_vip
