#pragma once

#include "reports/flow/ledger_window.h"

// "收支帐查询": the income and expense book over a span to the minute, with income, expense and
// profit; 保存 exports the list.
class w_szzcx : public LedgerWindow {
    Q_OBJECT
public:
    explicit w_szzcx(QWidget *parent = nullptr);
};
