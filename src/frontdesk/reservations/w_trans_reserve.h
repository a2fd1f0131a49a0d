#pragma once

#include "frontdesk/reservations/reservation_data.h"
#include "platform/windows.h"

// 客人预定 (w_trans_reserve) and its English copy (w_trans_reserve_e): one class, the language
// chosen by the window name.
class w_trans_reserve : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_reserve(reservations::Language language, QWidget *parent = nullptr);
    void onOpen() override;

private:
    reservations::Language m_language;
};
