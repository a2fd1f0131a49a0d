#pragma once

#include "hotel/stock_moves.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// A consumption bill while the cashier builds it: the cash point, the guest, how it is paid and
// its lines, all in memory. The cashier window (w_krxf) owns the bill and hands it to the entry
// window (w_xflr) and its quantity dialog (w_xfxg) by reference; nothing is written to the
// database until the settlement stores the lines (u_xfsyb) in one short transaction. Leaving
// the entry window drops the lines it added and touches nothing.
namespace charge_entry {

// The payment choice of the cashier: 现金 (rb_1), 记帐 (rb_2), 储值卡 (rb_3).
enum class PaymentMode { Cash, RoomAccount, Card };
// u_xfsyb.jzfs of the mode: "1", "2", "3".
QString paymentCode(PaymentMode mode);

// The cash point the cashier sells at: the u_syd row whose syd is the chosen name (g_syd).
struct CashPoint {
    QString name;         // syd, the chosen name (g_syd)
    QString number;       // bh without surrounding blanks, part of every bill number; empty when the point has no row
    QString priceColumn;  // jgxh: "1", "2" or "3" (jg, jg2, jg3); empty when not set
    QString warehouse;    // ckck: the warehouse sales are issued from; empty: no stock is kept
};

// One line of the bill (a future u_xfsyb row).
struct Line {
    qint64 itemId = 0;  // xfxmid: u_xfxmb.u_id
    QString item;       // xmmc
    QString model;      // gg (u_xfxmb.ggsm)
    Money unitPrice;    // dj: the price to the cent, as stored
    QString exactPrice; // the price as typed ("0.333"): a later quantity change prices the line by it
    stock_moves::Quantity quantity = stock_moves::Quantity::fromHundredths(100);  // sl
    int discount = 100;  // zk: whole percent of the full amount, 100 = none
    Money amount;        // je: the amount field when the line was added, or the one rule's
                         // amount after a change of its quantity
    QDateTime addedAt;   // rq: the PC clock when the line was added
    QString operatorCode;  // syy: login_name when the line was added
};

struct Bill {
    CashPoint cashPoint;
    QString number;     // g_dh as the cashier shows it; the settlement draws the number it stores
    QString guest;      // krbh (sle_1), trimmed
    QString guestName;  // krxm (sle_2), trimmed
    QString room;       // fjmc (sle_3), trimmed
    PaymentMode mode = PaymentMode::Cash;
    QString card;       // the stored-value card number typed in the entry window (sle_5)
    QList<Line> lines;

    // What the bill charges: the sum of its lines' amounts.
    Money total() const;
    // The quantity of the item already in the bill's lines (all of them, or all but line
    // `except`, counted from 0).
    stock_moves::Quantity quantityOf(qint64 itemId, int except = -1) const;
};

// The largest amount a NUMERIC(12,2) column (dj, je) holds, in cents.
inline constexpr qint64 kLargestAmountCents = 999'999'999'999;

// The one amount rule of a line: unit price × quantity × discount ÷ 100, exact, rounded once
// to the cent, halves away from zero (12.50 × 1 × 100 → 12.50; 10 × 1 × 85 → 8.50;
// 9.99 × 1 × 90 → 8.99; 0.333 × 3 × 100 → 1.00). The price is the price field's text read as
// an exact decimal (blanks around it ignored; text that is not a number is 0). Every change of
// price, quantity or discount sets the amount field to this; an amount typed by hand stays
// until one of them changes. None when the result does not fit a NUMERIC(12,2).
std::optional<Money> lineAmount(const QString &unitPrice, stock_moves::Quantity quantity, int discount);
std::optional<Money> lineAmount(Money unitPrice, stock_moves::Quantity quantity, int discount);
// The line's amount at another quantity: the one rule on its price as typed (its stored price
// when none was typed) and its discount. At its own quantity, its own amount (typed or not).
std::optional<Money> amountAt(const Line &line, stock_moves::Quantity quantity);
// The price field's text as a line stores it (dj): read as above, rounded to the cent, halves
// away from zero (text that is not a number is 0). None when it does not fit a NUMERIC(12,2).
std::optional<Money> unitPriceOf(const QString &unitPrice);

} // namespace charge_entry
