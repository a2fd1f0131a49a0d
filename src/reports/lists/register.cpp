/*
 * Makes the front-desk lists and reminders known to the platform by pairing each window name with
 * a factory. No window is built during registration; a lambda creates its window only when it is
 * called. The names are the constants that w_hxcx, w_search_awake and w_search_cfqd also pass to
 * their base class, so the registered key and the window's own name stay the same.
 */
#include "platform/windows.h"
#include "reports/lists/names.h"
#include "reports/lists/w_search_zzkr.h"
#include "reports/lists/w_search_yjdq.h"
#include "reports/lists/w_search_reserve.h"
#include "reports/lists/w_search_awake.h"
#include "reports/lists/w_search_ylcx.h"
#include "reports/lists/w_search_zzjwkr.h"
#include "reports/lists/w_search_zzttkr.h"
#include "reports/lists/w_search_zzkrsr.h"
#include "reports/lists/w_search_tfwjcx.h"
#include "reports/lists/w_search_cfqd.h"
#include "reports/lists/w_hxcx.h"

namespace reports_lists {

void registerWindows()
{
    // The factories capture nothing and pass no parent, so each call gives a fresh window whose
    // lifetime is up to the caller.
    windows::registerWindow(QString::fromLatin1(names::w_search_zzkr), [] { return new w_search_zzkr; });
    windows::registerWindow(QString::fromLatin1(names::w_search_yjdq), [] { return new w_search_yjdq; });
    windows::registerWindow(QString::fromLatin1(names::w_search_reserve), [] { return new w_search_reserve; });
    windows::registerWindow(QString::fromLatin1(names::w_search_awake), [] { return new w_search_awake; });
    windows::registerWindow(QString::fromLatin1(names::w_search_ylcx), [] { return new w_search_ylcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_zzjwkr), [] { return new w_search_zzjwkr; });
    windows::registerWindow(QString::fromLatin1(names::w_search_zzttkr), [] { return new w_search_zzttkr; });
    windows::registerWindow(QString::fromLatin1(names::w_search_zzkrsr), [] { return new w_search_zzkrsr; });
    windows::registerWindow(QString::fromLatin1(names::w_search_tfwjcx), [] { return new w_search_tfwjcx; });
    windows::registerWindow(QString::fromLatin1(names::w_search_cfqd), [] { return new w_search_cfqd; });
    windows::registerWindow(QString::fromLatin1(names::w_hxcx), [] { return new w_hxcx; });
}

} // namespace reports_lists
