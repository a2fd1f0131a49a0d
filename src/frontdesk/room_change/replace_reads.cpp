/*
 * Builds the message for a failed read: fixed prefix, then the database's text.
 */
#include "frontdesk/room_change/replace_reads.h"

namespace replace_reads {

QString failureMessage(const QString &databaseText)
{
    return kReadFailed + databaseText;
}

} // namespace replace_reads
