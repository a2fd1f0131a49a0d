#pragma once

#include "frontdesk/boards/m_popupmain.h"

// The room pop-up of the English boards: the same twelve entries, rules and messages as
// m_popupmain, with English captions, the English front-desk windows, and 异价续房 hidden.
// The consumption and 异价续房 entries keep their Chinese captions and windows.
class m_popupmain_e : public m_popupmain {
    Q_OBJECT
public:
    explicit m_popupmain_e(QWidget *parent = nullptr);

    static const Entries &englishEntries();
};
