#pragma once

namespace dw {
class Definition;
}

namespace vip_card {

// d_vipcard: one VIP customer (argument a_vip, the VIP number) as a one-page card of seven
// lines, each value with its label on the left; a card holder's points, spend and uses are the
// card account's, as in the VIP list.
const dw::Definition &d_vipcard();

} // namespace vip_card
