#pragma once

#include "platform/windows.h"

#include <memory>

class EditableList;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class ole_skin;
namespace code_lists {
class ListRules;
struct Member;
}
namespace dw {
class DataWindow;
}

// A code-list window: one code table in one list. 新增 appends an empty row, 删除 asks and
// removes the current row, 保存 writes every pending change in one transaction (or none) and
// 退出 drops what is pending without asking. The member (code_list_members.h) says which table,
// transaction, skin and rules; the nationality window adds the home country below its list.
class w_code_list : public SheetWindow {
    Q_OBJECT
public:
    explicit w_code_list(const code_lists::Member &member, QWidget *parent = nullptr);
    ~w_code_list() override;

    void onOpen() override;

private:
    void addRow();
    void deleteRow();
    void save();
    // Whether the operator holds the member's right now; shows the refusal when he does not.
    bool rightHeld() const;
    void confirmHomeCountry();
    void readHomeCountry();

    const code_lists::Member &m_member;
    std::unique_ptr<code_lists::ListRules> m_rules;
    std::unique_ptr<EditableList> m_list;

    dw::DataWindow *dw_1;         // the list
    QPushButton *cb_1;            // 新增(&A)
    QPushButton *cb_2;            // 删除(&D)
    QPushButton *cb_3;            // 保存(&S)
    QPushButton *cb_4;            // 退出(&E)
    QGroupBox *gb_1 = nullptr;    // a frame without caption (travel agencies, stores)
    ole_skin *ole_1 = nullptr;    // the skin loader (travel agencies, stores, terminals)
    QLabel *st_1 = nullptr;       // "本国国别:" (nationalities)
    QComboBox *ddlb_1 = nullptr;  // the home country, chosen among the nationalities
    QPushButton *cb_5 = nullptr;  // 确定: stores the home country
};
