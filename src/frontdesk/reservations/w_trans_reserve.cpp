#include "frontdesk/reservations/w_trans_reserve.h"

#include "frontdesk/reservations/names.h"

w_trans_reserve::w_trans_reserve(reservations::Language language, QWidget *parent)
    : SheetWindow(QString::fromLatin1(language == reservations::Language::English ? names::w_trans_reserve_e
                                                                                  : names::w_trans_reserve),
                  parent),
      m_language(language)
{
}

void w_trans_reserve::onOpen() {}
