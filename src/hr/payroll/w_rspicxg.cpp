#include "hr/payroll/w_rspicxg.h"

#include "hr/payroll/names.h"
#include "platform/transaction.h"

w_rspicxg::w_rspicxg(QWidget *parent) : PhotoWindow(QString::fromLatin1(names::w_rspicxg), photos::kStaff, &db::sqlca, parent) {}
