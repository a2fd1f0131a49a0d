#pragma once

#include "platform/windows.h"

class QGroupBox;
namespace dw {
class DataWindow;
}

// The room picker "选择房号" (modal) of the till: its parameter is a guest number (blanks around
// it ignored); it lists the guest's current stays, and a double-click on one returns its room
// (a string) and closes, as Enter on the current one does. A guest without a 客人信息表 row is
// told and nothing is returned.
class w_swxfxf : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_swxfxf(QWidget *parent = nullptr);
    void onOpen() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseRoom(int row, const QString &column);  // dw_1 double-clicked

    QGroupBox *gb_2 = nullptr;        // frames the list
    dw::DataWindow *dw_1 = nullptr;   // dw_kfkrrzb_bh: the guest's rooms
};
