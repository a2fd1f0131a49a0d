#pragma once

#include "members/vip/points_redemption_data.h"
#include "platform/windows.h"

#include <optional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class nvo_color_singlelineedit;
class ole_skin;
namespace dw {
class DataWindow;
}

// "客户积分兑换": the VIP customers with their points (a card holder's those of the card); a
// customer is picked by a double-click or by a search, and stays picked until another row
// becomes current; 兑换 checks the entry, asks, and redeems the points for the computed amount.
class w_vipjfdh : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipjfdh(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void build();
    void place();
    void load();
    void search();
    void pick(int row);
    void dropPick();
    void showAmount();
    void redeem();

    std::optional<points_redemption::Customer> m_picked;

    QLabel *st_1 = nullptr;
    nvo_color_singlelineedit *sle_1 = nullptr;  // search text
    QPushButton *cb_1 = nullptr;                // 确定
    dw::DataWindow *dw_1 = nullptr;             // d_vipkhcx
    QGroupBox *gb_1 = nullptr;
    QLabel *st_2 = nullptr;
    nvo_color_singlelineedit *sle_2 = nullptr;  // current points of the picked customer
    QLabel *st_4 = nullptr;
    nvo_color_singlelineedit *sle_3 = nullptr;  // points to redeem
    QLabel *st_3 = nullptr;
    nvo_color_singlelineedit *sle_4 = nullptr;  // coefficient
    QLabel *st_5 = nullptr;
    nvo_color_singlelineedit *sle_5 = nullptr;  // amount, computed
    QLabel *st_6 = nullptr;
    QPlainTextEdit *mle_1 = nullptr;            // remark
    QPushButton *cb_2 = nullptr;                // 兑换
    QPushButton *cb_3 = nullptr;                // 退出
    ole_skin *ole_1 = nullptr;
};
