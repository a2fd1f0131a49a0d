#pragma once

#include "platform/dw_definition.h"

// The room list several front-desk windows share: the current stays of one guest number
// (argument a_krbh) with 客人编号, 房间名称 and 床位使用数, headed in Chinese (dw_kfkrrzb_bh)
// or in English (dw_kfkrrzb_bh_e). dw_kfkrrzb_bh2 shows 房间名称, 床位使用数, 客人编号 and the
// stay's 姓名, and reads its 入住时间 without showing it.
namespace stay_lists {

inline const QString kGuestColumn = QStringLiteral("客人编号");
inline const QString kRoomColumn = QStringLiteral("房间名称");
inline const QString kNameColumn = QStringLiteral("姓名");
inline const QString kCheckInColumn = QStringLiteral("入住时间");

const dw::Definition &dw_kfkrrzb_bh();
const dw::Definition &dw_kfkrrzb_bh_e();
const dw::Definition &dw_kfkrrzb_bh2();

} // namespace stay_lists
