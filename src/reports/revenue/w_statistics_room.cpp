#include "reports/revenue/w_statistics_room.h"

#include "reports/revenue/names.h"

w_statistics_room::w_statistics_room(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_statistics_room), parent)
{
    setWindowTitle(QStringLiteral("客房收益按房间汇总报表"));
}
