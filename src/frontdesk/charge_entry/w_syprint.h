#pragma once

#include "platform/windows.h"

#include <memory>

class QPushButton;
namespace dw {
class DataStore;
class ReportView;
} // namespace dw

// "消费帐单打印": the receipt of one settled bill, its lines as stored in u_xfsyb, on the roll
// this PC prints on (xpkd: 58 mm, else 78 mm; when the setting cannot be read it says so and
// shows the 78 mm receipt). Its title is the cash point followed by "结帐单". 打印 prints it on
// the current printer without a dialog and closes; 取消 closes. It writes nothing.
class w_syprint : public ResponseWindow {
    Q_OBJECT
public:
    w_syprint(const QString &cashPoint, const QString &billNumber, QWidget *parent = nullptr);
    ~w_syprint() override;
    void onOpen() override;

    // The receipt shown.
    const dw::DataStore &receipt() const { return *m_store; }

    static inline const QString kWidthUnreadable = QStringLiteral("小票打印宽度设置读取出错！");
    static inline const QString kNotPrinted = QStringLiteral("结帐单没有打印出来，请检查打印机。");

private:
    int chooseRollWidth();
    void printReceipt();  // cb_1

    QString m_cashPoint;
    QString m_billNumber;
    std::shared_ptr<dw::DataStore> m_store;
    dw::ReportView *dw_1;  // the receipt as it prints
    QPushButton *cb_1;     // 打印
    QPushButton *cb_2;     // 取消
};
