#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <memory>

class Operation;
class Transaction;
namespace dw {
class DataStore;
}

// The members of the code-list family: windows that keep one code table in one list with
// 新增 / 删除 / 保存 / 退出. What each member is made of is told here; the window class is one.
namespace code_lists {

// What a member adds to the family's add, delete and save steps (the terminal list's rules).
// The family's own steps check nothing.
class ListRules {
public:
    virtual ~ListRules() = default;
    // The rows now hold what the table holds: the list has just been read or saved.
    virtual void rowsStored(const dw::DataStore &list) { (void)list; }
    // Values of a row just added.
    virtual void newRow(dw::DataStore &list, int row) { (void)list, (void)row; }
    // Why `row` must stay in the list (shown under "提示"), or nothing.
    virtual QString deleteRefusal(const dw::DataStore &list, int row) const
    {
        (void)list, (void)row;
        return {};
    }
    // What the rows as typed break (shown under "提示", nothing written), or nothing.
    virtual QString saveRefusal(const dw::DataStore &list) const
    {
        (void)list;
        return {};
    }
    // The save's first step: reads again, under lock, what saveRefusal() judged on the rows as
    // read. False fails the save.
    virtual bool guard(Operation &op, const dw::DataStore &list) const
    {
        (void)op, (void)list;
        return true;
    }
};

struct Member {
    const char *window = nullptr;                 // names::w_...
    QString title{};
    dw::Definition (*list)() = nullptr;           // the list definition (d_...)
    Transaction &(*transaction)() = nullptr;      // db::sqlca, or db::sqlhy for the stores
    bool skin = false;                            // ole_1: the skin is loaded at open
    bool frame = false;                           // gb_1: a frame without caption
    bool rowFocusIndicator = false;               // the current row is marked in the margin
    bool currentRowColoured = false;              // the current row light blue, the others white
    bool verticalScrollBar = true;
    QString firstColumn{};                        // the cursor's column after the read; empty: none
    int right = 0;                                // the right flag the operator needs; 0: none
    QString rightRefusal{};                       // shown under "提示" when he lacks it
    bool homeCountry = false;                     // st_1, ddlb_1 and cb_5: the home country
    std::unique_ptr<ListRules> (*rules)() = nullptr;  // none: the family's steps alone
};

// The right that guards the store list (后台维护): jd_mdmc.ip is the server every chain login
// connects to.
constexpr int kStoreListRight = 5;
inline const QString kStoreListRefusal = QStringLiteral("您没有“后台维护(05)”权限，不能进行门店设置！");

// The five members.
const QList<Member> &members();

} // namespace code_lists
