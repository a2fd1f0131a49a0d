#pragma once

#include "platform/windows.h"

// "Untitled": one commission record's voucher, printed without showing.
class w_ywytc_print : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ywytc_print(QWidget *parent = nullptr);
    void onOpen() override;
};
