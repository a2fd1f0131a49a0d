#pragma once

#include "platform/units.h"

#include <QList>
#include <QRect>

namespace room_change_layout {

// The guest panel gb_2 of the room-change windows (客人换房, its English copy and 钟房转日房),
// on the window at 658, 0 (layout units).
constexpr units::Place kPanelFrame{658, 0, 2267, 480};

// The panel's captions and values in reading order (st_1 st_22, st_2 st_23, st_7 st_24,
// st_6 st_25, st_4 st_26, st_5 st_27, st_14 st_28, st_3 st_29), placed in gb_2 where the
// English copy (w_trans_replace_e) has them on the window; the other two windows stand them
// there too.
inline QList<QRect> guestPanelPlaces()
{
    constexpr units::Place kPlaces[] = {
        {718, 92, 293, 64},   {1001, 92, 384, 64},   // 客人编号
        {1486, 92, 183, 64},  {1646, 92, 512, 64},   // 姓名
        {2139, 92, 384, 64},  {2519, 92, 389, 72},   // 证件类型
        {718, 220, 347, 64},  {1070, 220, 928, 64},  // 证件号码
        {2107, 220, 293, 64}, {2437, 220, 402, 64},  // 入住类型
        {718, 348, 334, 64},  {1056, 352, 402, 64},  // 付费方式
        {1454, 348, 439, 64}, {1897, 352, 361, 64},  // 签单部门
        {2254, 348, 311, 64}, {2565, 352, 329, 64},  // 签单人
    };
    return units::rectsInFrame(kPanelFrame, kPlaces);
}

} // namespace room_change_layout
