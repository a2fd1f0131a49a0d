#pragma once

#include "platform/dw_definition.h"

#include <QSize>
#include <QString>
#include <QVector>

// The stock document lists: one design over five kinds of document lines. Each member lists the
// lines of its table whose document date lies in a span of whole days (both ends included), of
// its kind, and opens its entry window. The lists only read.
namespace stock_lists {

// What the summary line of a list adds up over the lines shown.
enum class Summary {
    LineValue,  // quantity times unit price, under the unit price
    Quantity,   // the quantity, under itself
    None,
};

struct Member {
    QString window;        // w_rk ...
    QString title;         // 商品入库 ...
    QSize sizeUnits;
    QString dataObject;    // dw_rkb ...
    QString table;         // u_rkb ...
    QString flag;          // the kind's flag; empty: every line of the table
    QString dateColumn;    // the document date
    QVector<dw::Column> columns;  // shown left to right, then the ones only read
    Summary summary;
    QString summaryLabelColumn;   // "合计：" stands under this column
    QString entryWindow;   // opened by cb_1
    QString entryCaption;  // cb_1's caption
};

// The five lists, in the menu's order: w_rk, w_rkth, w_ck, w_llth, w_ckdb.
const QVector<Member> &members();

// The member's list: two date-time arguments a_rq1 and a_rq2 bound to its date column, its
// kind's condition, no order; its summary field is named "compute_1".
dw::Definition definition(const Member &member);

} // namespace stock_lists
