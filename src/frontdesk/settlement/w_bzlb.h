#pragma once

#include "platform/windows.h"

class QTableWidget;

// "并帐客人列表": the members of a merged bill with each of their rooms not yet settled, shown
// before the bill of the group's head. Opened with the group number (u_bzb.zbh) as its
// parameter; it only shows. Enter and the close box close it.
class w_bzlb : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_bzlb(QWidget *parent = nullptr);
    void onOpen() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTableWidget *dw_1;  // d_bzlb: 客人编号 (bh), 姓名 (xm), 房间号 (fjh)
};
