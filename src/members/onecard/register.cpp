/*
 * Ties window names to factories, so that other code can open a one-card window by name without
 * knowing its class. A factory creates a new window without a parent each time it is called, and
 * nothing is built at registration. Registration has to come before the first opening by name.
 */
#include "members/onecard/level_dialogs.h"
#include "members/onecard/w_bb_hyczcx.h"
#include "members/onecard/w_hyxxxx.h"
#include "members/onecard/names.h"
#include "members/onecard/w_hysz.h"
#include "members/onecard/w_hygl_top_up.h"
#include "members/onecard/w_plzjhy.h"
#include "members/onecard/w_xghy.h"
#include "members/onecard/w_xzsb.h"
#include "members/onecard/w_yktcx.h"
#include "members/onecard/w_yktgl.h"
#include "members/onecard/w_zjhy.h"
#include "platform/windows.h"

namespace members_onecard {

void registerWindows()
{
    windows::registerResponseWindow(QString::fromLatin1(names::w_yktgl), [] { return new w_yktgl; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_zjhy), [] { return new w_zjhy; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_xghy), [] { return new w_xghy; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_plzjhy), [] { return new w_plzjhy; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_xzsb), [] { return new w_xzsb; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_hysz), [] { return new w_hysz; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_hysz_xzhy), [] { return new w_hysz_xzhy; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_hysz_xghy), [] { return new w_hysz_xghy; });
    // Two names share one class here. The kind given to the constructor selects the layout, and
    // the constructor derives the window name from it, so name and kind must stay paired as they
    // are.
    windows::registerResponseWindow(QString::fromLatin1(names::w_hygl_hycz),
                                    [] { return new w_hygl_top_up(top_up::Kind::StoredValue); });
    windows::registerResponseWindow(QString::fromLatin1(names::w_hygl_hycc), [] { return new w_hygl_top_up(top_up::Kind::Uses); });
    // The one entry registered as an ordinary window; the others are response windows.
    windows::registerWindow(QString::fromLatin1(names::w_yktcx), [] { return new w_yktcx; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_bb_hyczcx), [] { return new w_bb_hyczcx; });
    // Inherits the form of w_bb_hyczcx but reads the member database.
    windows::registerResponseWindow(QString::fromLatin1(names::w_bb_hyczcx_ls), [] { return new w_bb_hyczcx_ls; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_hyxxxx), [] { return new w_hyxxxx; });
}

} // namespace members_onecard
