#pragma once

#include <QDateTime>

// The server's time as a statement of the caller's own read it (a column of Dialect::now()),
// for an operation that takes its one time with a statement it runs anyway instead of a read of
// its own (f_getdate()). A server clock replaced in tests still gives the time; an unreadable
// time gives the PC's, as f_getdate() does.
QDateTime serverTimeAsRead(const QDateTime &read);
