#pragma once

#include "platform/dw_definition.h"

#include <QString>

namespace dw {
class DataStore;
}

// The consumption receipt printed after a settlement, for a 78 mm roll (d_syprint: item,
// quantity, unit price, discount, amount) or a 58 mm roll (d_syprint58: the same without the
// unit price). Head: the title text t_title (the cash point followed by "结帐单", set by the
// window), the time and number of the bill's first line; one line per row; then
// "消费总金额：" with the sum of the amounts (compute_total) and "欢迎下次惠顾！". Both retrieve the
// lines of u_xfsyb with the bill number (argument a_dh), in the order they were stored.
namespace charge_entry::receipts {

inline constexpr char d_syprint[] = "d_syprint";
inline constexpr char d_syprint58[] = "d_syprint58";

inline const QString kTitle = QStringLiteral("t_title");
inline const QString kTotal = QStringLiteral("compute_total");

// The form for a roll width in millimetres: 58 gives d_syprint58, any other width d_syprint.
// Its paper is the roll's width; fitToRoll() gives it the length.
dw::Definition layout(int rollWidthMm);

// The roll's width in millimetres of a receipt store.
int rollWidthMm(const dw::DataStore &receipt);

// Sets the receipt's paper to the roll: its width, and a length that holds the head, every
// line and the close on one page. Call after the rows are in.
void fitToRoll(dw::DataStore &receipt);

} // namespace charge_entry::receipts
