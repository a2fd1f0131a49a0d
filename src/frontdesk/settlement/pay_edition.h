#pragma once

#include "frontdesk/settlement/settlement_request.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What differs between the settlement window (w_trans_pay) and its English copy (w_trans_pay_e):
// names, captions and the windows each works with. The behaviour is the same bill::Bill and the
// same settlement::settle.
namespace pay_edition {

struct Edition {
    settlement::Language language = settlement::Language::Chinese;
    const char *windowName = nullptr;
    const char *finder = nullptr;   // the guest finder (stayor 3)
    const char *voucher = nullptr;  // the voucher window the settlement voucher opens in
    // The itemised bill shown instead when g_print is not 0: its window and layout.
    const char *itemisedBill = nullptr;
    const char *itemisedLayout = nullptr;
    QString title;
    int width = 2839;  // the window's, in layout units
    QHash<QString, QString> captions;  // by control name: labels, boxes and buttons
    QStringList roomsHeaders;          // dw_1
    QStringList staysHeaders;          // dw_2; the days column takes bill::Bill::daysHeader()
    QStringList chargesHeaders;        // dw_3
    QStringList boards;                // the open room boards refreshed on closing
    // Tab follows the design's order, with the check boxes out of it (the English design).
    bool designedTabOrder = false;
    // st_31, the note on correcting charges, is shown (the English window keeps it hidden).
    bool showsPriceNote = true;
    QString caption(const QString &control) const { return captions.value(control); }
};

const Edition &edition(settlement::Language language);

} // namespace pay_edition
