#include "reports/income/w_report_room.h"

#include "reports/income/names.h"

w_report_room::w_report_room(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_report_room), parent)
{
    setWindowTitle(QStringLiteral("客房结帐报表"));
}
