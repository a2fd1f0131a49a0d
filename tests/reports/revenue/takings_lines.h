#pragma once

#include "platform/dw_store.h"
#include "platform/money.h"

#include <QStringList>

// The room takings layouts as the tests read them.
namespace takings_lines {

inline const char *const kAmounts[] = {"zff", "dhf", "cyf", "zf", "hj"};

// A row as "room type: fee phone dining sundry total".
inline QStringList rows(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList amounts;
        for (const char *column : kAmounts)
            amounts << store.itemMoney(row, QLatin1String(column)).toPlain();
        out << store.itemString(row, QStringLiteral("lb")) + QLatin1Char(' ') + store.itemString(row, QStringLiteral("fjlb"))
                   + QStringLiteral(": ") + amounts.join(QLatin1Char(' '));
    }
    return out;
}

// The title, the period and the print time.
inline QStringList header(const dw::DataStore &store)
{
    return {store.text(QStringLiteral("t_2")), store.text(QStringLiteral("t_3")), store.text(QStringLiteral("t_4"))};
}

} // namespace takings_lines
