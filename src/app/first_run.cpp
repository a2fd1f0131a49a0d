#include "app/first_run.h"

#include "app/connection.h"
#include "platform/settings.h"

const QVector<std::pair<QString, QString>> &firstRunDefaults()
{
    static const QVector<std::pair<QString, QString>> defaults = {
        {QStringLiteral("firsted"), QStringLiteral("0")},
        {QStringLiteral("settime"), QStringLiteral("1")},
        {QStringLiteral("aontop"), QStringLiteral("0")},
        {QStringLiteral("quitask"), QStringLiteral("1")},
        {QStringLiteral("leavetopay"), QStringLiteral("1")},
        {QStringLiteral("regtostay"), QStringLiteral("1")},
        {QStringLiteral("mintoicon"), QStringLiteral("0")},
        {QStringLiteral("bgshow"), QStringLiteral("1")},
        {QStringLiteral("mainbg"), QStringLiteral("系统.jpg")},
        {QStringLiteral("leavetime"), QStringLiteral("12:00")},
        {QStringLiteral("moreleavetime"), QStringLiteral("18:00")},
        {QStringLiteral("ifstarttime"), QStringLiteral("0")},
        {QStringLiteral("starttime"), QStringLiteral("05:00")},
        {QStringLiteral("ifzkf"), QStringLiteral("0")},
        {QStringLiteral("zkftime"), QStringLiteral("30")},
        {QStringLiteral("dj"), QStringLiteral("0")},
        {QStringLiteral("ifzdf"), QStringLiteral("0")},
        {QStringLiteral("xpkd"), QStringLiteral("58")},
        {QStringLiteral("showtoolbar"), QStringLiteral("1")},
        {QStringLiteral("typetoolbar"), QStringLiteral("Bottom")},
        {QStringLiteral("sizetoolbar"), QStringLiteral("0")},
        {QStringLiteral("tiptoolbar"), QStringLiteral("1")},
    };
    return defaults;
}

void firstused()
{
    connection::registerDataSource();
    for (const auto &[name, value] : firstRunDefaults())
        f_set_file(kSettingsSection, name, value);
}
