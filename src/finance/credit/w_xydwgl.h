#pragma once

#include "finance/credit/contract_units_data.h"
#include "platform/windows.h"

#include <memory>
#include <optional>

class EditableList;
class QGroupBox;
class QLabel;
class QPushButton;
class ole_skin;
namespace dw {
class DataWindow;
}

// "协议单位管理": the contract units (dw_1) and the room prices of one of them (dw_2), each an
// editable list with its own 增加 / 删除 / 保存. A double-click on a unit shows its prices. The
// unit save refuses repeated numbers and names and carries renames, renumberings and deletions
// to the units' price rows in its transaction; the price save refuses dates that are no "MM-DD"
// day and prices of a unit not stored.
class w_xydwgl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_xydwgl(QWidget *parent = nullptr);
    ~w_xydwgl() override;
    void onOpen() override;

private:
    void addUnit();
    void deleteUnit();
    void saveUnits();
    void showPrices(int row);
    void addPrice();
    void deletePrice();
    void savePrices();
    // Reads the prices of the unit numbered `number` (as shown) into dw_2.
    void retrievePrices(const QString &number);

    QLabel *st_4;            // 设置协议单位
    dw::DataWindow *dw_1;    // d_xydw
    QGroupBox *gb_3;
    QGroupBox *gb_1;         // frames the unit buttons
    QLabel *st_3;
    QPushButton *cb_1;       // 增加
    QPushButton *cb_2;       // 删除
    QPushButton *cb_3;       // 保存
    QLabel *st_5;            // 设置协议房价
    dw::DataWindow *dw_2;    // d_xyfj
    QGroupBox *gb_4;
    QGroupBox *gb_2;         // frames the price buttons
    QLabel *st_2;
    QPushButton *cb_5;       // 增加
    QPushButton *cb_6;       // 删除
    QPushButton *cb_7;       // 保存
    QPushButton *cb_4;       // 退出
    QLabel *st_1;            // the hint
    ole_skin *ole_1;         // the skin loader

    std::unique_ptr<EditableList> m_units;
    std::unique_ptr<EditableList> m_prices;
    contract_units::PriceCarry m_carry;
    std::optional<qint64> m_shownUnit;  // u_id of the unit whose prices dw_2 shows, once saved
};
