#pragma once

#include "platform/windows.h"

// 客人续住 (w_trans_continue) and 异价续房 (w_trans_continue_yjf), with their copies
// w_trans_continue_e (English texts) and w_trans_continue_yjf_e (the Chinese texts): one class,
// the mode, the texts, the guest finder and the voucher chosen by the window name. A window of
// its own beside the frame, which stays usable while it is open.
class w_trans_continue : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_continue(const char *windowName, QWidget *parent = nullptr);
};
