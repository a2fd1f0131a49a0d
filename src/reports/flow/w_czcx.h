#pragma once

#include "reports/flow/ledger_window.h"

// "冲帐查询": the write-offs entered in a span to the minute, with their total; no export. The
// amount of the current row stands on light blue.
class w_czcx : public LedgerWindow {
    Q_OBJECT
public:
    explicit w_czcx(QWidget *parent = nullptr);
};
