/*
 * Registers one factory for each entry of members(); the lambda may keep a reference because that
 * list is static.
 */
#include "platform/windows.h"
#include "settings/code_lists/code_list_members.h"
#include "settings/code_lists/names.h"
#include "settings/code_lists/w_code_list.h"

namespace settings_code_lists {

void registerWindows()
{
    for (const code_lists::Member &member : code_lists::members())
        windows::registerWindow(QString::fromLatin1(member.window), [&member] { return new w_code_list(member); });
}

} // namespace settings_code_lists
