/*
 * Derives the English room menu from the Chinese table, replacing captions and most windows, and
 * hands the result to the base class, which does all the work. Names, rules and actions are
 * inherited, so a changed rule there applies here too.
 */
#include "frontdesk/boards/m_popupmain_e.h"

#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/settlement/names.h"

namespace {

// What the English entry changes of the Chinese one: its caption and, where it is not null, its
// window.
struct EnglishEntry {
    const char *caption;
    const char *window;
};

} // namespace

const m_popupmain::Entries &m_popupmain_e::englishEntries()
{
    static const Entries entries = [] {
        // Matched to the Chinese entries by index alone, so both tables must keep the same order.
        // A null window keeps the Chinese one, as for 增加消费.
        const EnglishEntry english[kItems] = {
            {"Registration/Check in", names::w_trans_register_e},
            {"Member Registration", names::w_trans_registerhy_e},
            {"Pay deposit", names::w_trans_jnyj_e},
            {"Check out", names::w_trans_leave_e},
            {"Settle accounts", names::w_trans_pay_e},
            {"增加消费", nullptr},
            {"Change room", names::w_trans_replace_e},
            {"Room continue", names::w_trans_continue_e},
            {"异价续房", nullptr},
            {"Add telephone fee", names::w_trans_telephone_e},
            {"Add dining fee", names::w_trans_restaurant_e},
            {"Add miscellaneous fee", names::w_trans_cf_e},
        };
        Entries all = chineseEntries();
        for (int i = 0; i < kItems; ++i) {
            Entry &e = all.at(std::size_t(i));
            // Read as UTF-8 because two captions are Chinese; the window names need only Latin-1.
            e.caption = QString::fromUtf8(english[i].caption);
            if (english[i].window)
                e.window = QString::fromLatin1(english[i].window);
        }
        // Index 8 is position 9; hiding it leaves the positions after it unchanged.
        all.at(8).visible = false;  // 异价续房
        return all;
    }();
    return entries;
}

m_popupmain_e::m_popupmain_e(QWidget *parent) : m_popupmain(QStringLiteral("m_popupmain_e"), englishEntries(), parent) {}
