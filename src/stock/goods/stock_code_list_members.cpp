/*
 * Holds the table that turns one window class into three code list editors. The list is built on
 * the first call and lives as long as the program, so the registered lambdas and the open windows
 * can keep references to its entries.
 */
#include "stock/goods/stock_code_list_members.h"

#include "stock/goods/names.h"
#include "stock/goods/stock_code_lists_data.h"

namespace stock_code_lists {

const QList<Member> &members()
{
    // The grid field takes the function's address, so each window calls it for a definition of its
    // own. An entry that leaves out verticalScrollBar gets false, and its window then switches the
    // bar off.
    static const QList<Member> all{
        {.window = names::w_kfcksz,
         .title = QStringLiteral("仓库设置"),
         .grid = &d_kfckb,
         .sizeUnits = {1577, 1408},
         .gridUnits = {37, 36, 1102, 1236},
         .buttonsUnits = {{1193, 212}, {1193, 376}, {1193, 536}, {1193, 720}},
         .firstColumn = QStringLiteral("bh")},
        {.window = names::w_kfghssz,
         .title = QStringLiteral("供货商设置"),
         .grid = &d_kfghsb,
         .sizeUnits = {3227, 1564},
         .gridUnits = {37, 36, 3118, 1236},
         .buttonsUnits = {{640, 1324}, {1111, 1324}, {1582, 1324}, {2053, 1324}},
         .verticalScrollBar = true,
         .firstColumn = QStringLiteral("mc")},
        {.window = names::w_kfllbmsz,
         .title = QStringLiteral("领料部门设置"),
         .grid = &d_kfllbmb,
         .sizeUnits = {1659, 1408},
         .gridUnits = {37, 36, 1216, 1236},
         .buttonsUnits = {{1289, 184}, {1289, 348}, {1289, 508}, {1289, 692}},
         .firstColumn = QStringLiteral("bh")},
    };
    return all;
}

} // namespace stock_code_lists
