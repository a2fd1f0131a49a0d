#pragma once

#include "platform/dw_definition.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The three windows of the stock's code lists, one grid editor over one table each; what sets
// them apart is told here, in layout units.
namespace stock_code_lists {

struct Member {
    const char *window = nullptr;        // names::w_kf...
    QString title{};
    dw::Definition (*grid)() = nullptr;  // d_kf...
    QSize sizeUnits{};
    QRect gridUnits{};
    QList<QPoint> buttonsUnits{};        // cb_1 .. cb_4, each 288 x 92
    bool verticalScrollBar = false;
    QString firstColumn{};               // where 新增 puts the cursor
};

// w_kfcksz, w_kfghssz, w_kfllbmsz.
const QList<Member> &members();

} // namespace stock_code_lists
