#pragma once

#include "platform/dw_definition.h"

// The undo copies of one guest number (argument a_bh): 客人编号, 房间名称 and 床位使用数 of
// 客房客人入住表备份, one line per check-out that can be taken back, headed by the column names.
namespace check_out_undo {

inline const QString kGuestColumn = QStringLiteral("客人编号");
inline const QString kRoomColumn = QStringLiteral("房间名称");

const dw::Definition &d_tfhf();

} // namespace check_out_undo
