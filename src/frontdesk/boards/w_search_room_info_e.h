#pragma once

#include "frontdesk/boards/w_search_room_info.h"

// The English room status board: the status board with the English text table and options
// (seven state pictures, no partly-occupied legend or count, only the confidentiality flag
// stored from the detail pane) and the English room pop-up m_popupmain_e.
class w_search_room_info_e : public w_search_room_info {
    Q_OBJECT
public:
    w_search_room_info_e();
};

// The English detail views of the board.
const dw::Definition &dw_search_room_info22_e();
const dw::Definition &dw_search_room_info3_e();
const dw::Definition &dw_search_room_info1_e();
