/*
 * Connects the card windows to the application: each window name is registered with a factory, and
 * the front desk's lock calls are pointed at one driver object. A factory builds its window only
 * when it is called, so registering opens nothing.
 */
#include "locks/door_cards/names.h"
#include "locks/door_cards/w_mk.h"
#include "locks/door_cards/w_mkxt.h"
#include "locks/door_cards/w_mkxt_tf.h"
#include "locks/door_cards/w_mkxt_hf_adl.h"
#include "locks/door_cards/w_mkxt_kf_adl.h"
#include "locks/door_cards/w_mkxt_tf_adl.h"
#include "locks/door_cards/w_mkxt_yf_adl.h"
#include "locks/door_cards/window_door_locks.h"

namespace locks_door_cards {

void registerWindows()
{
    // The name comes from the shared constant that the window classes can use too, as w_mk does
    // for its base class, so the two cannot drift apart.
    windows::registerResponseWindow(QString::fromLatin1(names::w_mkxt), [] { return new w_mkxt; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_mkxt_tf), [] { return new w_mkxt_tf; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_mk), [] { return new w_mk; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_mkxt_kf_adl), [] { return new w_mkxt_kf_adl; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_mkxt_yf_adl), [] { return new w_mkxt_yf_adl; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_mkxt_tf_adl), [] { return new w_mkxt_tf_adl; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_mkxt_hf_adl), [] { return new w_mkxt_hf_adl; });
    // The front desk's door-lock calls go to the card windows of the hotel's lock kind.
    door_locks::setDriver(&door_cards::windowDoorLocks());
}

} // namespace locks_door_cards
