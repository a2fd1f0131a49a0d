#include "members/vip/w_picxg.h"

#include "members/vip/names.h"
#include "platform/transaction.h"

w_picxg::w_picxg(QWidget *parent) : PhotoWindow(QString::fromLatin1(names::w_picxg), photos::kVips, &db::sqlhy, parent) {}
