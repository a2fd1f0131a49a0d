#pragma once

#include "frontdesk/vouchers/voucher_model.h"
#include "platform/windows.h"

// The itemised settlement bill "结账凭证" (w_list_dwprint_zs) and its English copy.
class w_list_dwprint_zs : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_list_dwprint_zs(vouchers::Language language, QWidget *parent = nullptr);
    void onOpen() override;

private:
    vouchers::Language m_language;
};
