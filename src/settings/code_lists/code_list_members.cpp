/*
 * Builds the table of list windows on first use and hands out that same table on later calls. An
 * entry names a window and holds pointers to its definition and connection functions, which are
 * called when a window is built or opened, so building the table touches no database. Fields left
 * out keep the defaults of Member.
 */
#include "settings/code_lists/code_list_members.h"

#include "platform/transaction.h"
#include "settings/code_lists/code_lists_data.h"
#include "settings/code_lists/names.h"
#include "settings/code_lists/terminal_list_data.h"

namespace code_lists {

const QList<Member> &members()
{
    // The static list lasts until the program ends and is const, so a reference to an entry stays
    // valid; register.cpp keeps such references.
    static const QList<Member> list = [] {
        QList<Member> all;
        all.append({.window = names::w_xzdmsz,
                    .title = QStringLiteral("行政代码设置"),
                    .list = &d_xzdmb,
                    .transaction = &db::sqlca});
        all.append({.window = names::w_lxssz,
                    .title = QStringLiteral("旅行社设置"),
                    .list = &d_lxs,
                    .transaction = &db::sqlca,
                    .skin = true,
                    .frame = true,
                    .rowFocusIndicator = true,
                    .firstColumn = QStringLiteral("mc")});
        // The one entry on db::sqlhy and the one that needs a right, which its window asks at open
        // and again at save.
        all.append({.window = names::w_jdmdsz,
                    .title = QStringLiteral("门店设置"),
                    .list = &d_jdmdsz,
                    .transaction = &db::sqlhy,
                    .skin = true,
                    .frame = true,
                    .rowFocusIndicator = true,
                    .firstColumn = QStringLiteral("mdmc"),
                    .right = kStoreListRight,
                    .rightRefusal = kStoreListRefusal});
        all.append({.window = names::w_gbsz,
                    .title = QStringLiteral("国籍设置"),
                    .list = &d_gbb,
                    .transaction = &db::sqlca,
                    .currentRowColoured = true,
                    .homeCountry = true});
        // rules is a factory, so two windows never share a snapshot of stored rows.
        all.append({.window = names::w_ztsz,
                    .title = QStringLiteral("总台终端设置"),
                    .list = &d_ztsz,
                    .transaction = &db::sqlca,
                    .skin = true,
                    .currentRowColoured = true,
                    .verticalScrollBar = false,
                    .rules = &terminal_list::rules});
        return all;
    }();
    return list;
}

} // namespace code_lists
