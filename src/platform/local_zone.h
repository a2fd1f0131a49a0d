#pragma once

#include <QFile>
#include <QtGlobal>

namespace local_zone {

// Called first at the start of every process. With TZ unset the C library checks /etc/localtime
// again for every local time it converts; naming the file reads the zone once.
inline void readOnce()
{
    if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace local_zone
