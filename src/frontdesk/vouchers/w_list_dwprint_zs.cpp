#include "frontdesk/vouchers/w_list_dwprint_zs.h"

#include "frontdesk/vouchers/names.h"

w_list_dwprint_zs::w_list_dwprint_zs(vouchers::Language language, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(language == vouchers::Language::English ? names::w_list_dwprint_zs_e
                                                                                 : names::w_list_dwprint_zs),
                     parent),
      m_language(language)
{
}

void w_list_dwprint_zs::onOpen() {}
