#pragma once

#include "platform/dw_store.h"
#include "platform/windows.h"

#include <QMetaType>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// What the voucher window hands to the editor: its voucher, the layout shown and the voucher's
// current row (1-based).
struct str_gprint_parm {
    QPointer<dw::DataStore> voucher;
    QString dwid;
    int row = 1;
};
Q_DECLARE_METATYPE(str_gprint_parm)

// "改打印费用": the four fees printed on a settlement voucher (dw_list_leave61, dw_list_leave6),
// typed over and written back with their total. Only the voucher shown changes, never the
// database. Like the typed room fee of the itemised bill it needs the room-price right
// (g_xgfj 1): the voucher window does not open it without, and 确定 without it changes nothing.
class w_gprint : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_gprint(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void writeBack();  // cb_1

    str_gprint_parm m_parm;
    QLabel *st_1, *st_2, *st_3, *st_4;
    QLineEdit *sle_1;  // t_kff, room fee
    QLineEdit *sle_2;  // t_dhf, telephone fee
    QLineEdit *sle_3;  // t_cyf, dining fee
    QLineEdit *sle_4;  // t_zf, sundry fee
    QPushButton *cb_1;  // 确定
    QPushButton *cb_2;  // 退出
};

namespace vouchers {
inline const QString kNoPrintedAmountRightTitle = QStringLiteral("提示");
inline const QString kNoPrintedAmountRight = QStringLiteral("您没有修改房价的权限，不能改打印费用!");
// The room-price right of the operator, as the menu granted it.
bool mayChangePrintedAmounts();
} // namespace vouchers
