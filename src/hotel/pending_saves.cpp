/*
 * Runs both resolvers and gathers their results into a single message.
 */
#include "hotel/pending_saves.h"

#include "hotel/card_saves.h"
#include "hotel/session.h"
#include "hotel/stored_value.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"

namespace pending_saves {

void resolveAndTell()
{
    Transaction &store = db::sqlca();
    Transaction &members = db::sqlhy();
    // One shared connection leaves no half pending, and without the member connection there is
    // nothing to compare with.
    if (&store == &members || !members.isConnected())
        return;
    const QString storeName = session::current().g_mdmc;
    const stored_value::Resolution payments = stored_value::resolvePending(store, members, storeName);
    const card_saves::Resolution bills = card_saves::resolvePending(store, members, storeName);
    // What was taken back is listed ahead of what is still pending.
    const QStringList lines = payments.reversed + bills.undone + payments.unresolved + bills.unresolved;
    if (!lines.isEmpty())
        msg::messageBox(QStringLiteral("提示"), lines.join(QLatin1Char('\n')));
}

} // namespace pending_saves
