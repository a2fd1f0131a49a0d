#pragma once

namespace dw {
class DataWindow;
}

// The VIP list as the query and the redemption windows show it.
namespace vip_list {

// Shows d_vipkhcx in `list`, view only: headings on light blue, the current row light blue
// (RGB 160, 200, 240), the others white.
void showIn(dw::DataWindow &list);

} // namespace vip_list
