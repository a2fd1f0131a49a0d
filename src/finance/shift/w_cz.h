#pragma once

#include "platform/windows.h"

#include <QList>
#include <memory>

class EditableList;
class Operation;
class QLabel;
class QPushButton;
class ole_skin;
namespace dw {
class DataStore;
class DataWindow;
}

// "冲帐": write-offs booked to front-desk terminals. The list starts empty and holds the lines
// entered since opening; 新增 adds a line (operator and time filled in), 删除 asks and removes the
// current line (a saved line only while its terminal has not handed over since), 保存 writes every
// pending line in one transaction (write_offs::save) or keeps them all (a line without its amount
// is refused as an amount the cell refuses), 退出 drops what is pending without asking.
class w_cz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_cz(QWidget *parent = nullptr);
    ~w_cz() override;
    void onOpen() override;

private:
    void addLine();
    void deleteLine();
    void save();
    bool write(Operation &op, dw::DataStore &store);

    std::unique_ptr<EditableList> m_list;
    QList<qint64> m_deleted;  // the keys of the saved lines removed since the last save
    dw::DataWindow *dw_1 = nullptr;  // d_czb
    QPushButton *cb_1 = nullptr;     // 新增(&A)
    QPushButton *cb_2 = nullptr;     // 删除(&D)
    QPushButton *cb_3 = nullptr;     // 保存(&S)
    QPushButton *cb_4 = nullptr;     // 退出(&E)
    QLabel *st_1 = nullptr;          // the note at the foot
    ole_skin *ole_1 = nullptr;       // the skin loader
};
