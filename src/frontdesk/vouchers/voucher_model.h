#pragma once

#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "frontdesk/vouchers/voucher_data.h"
#include "uikit/text_table.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// What the voucher window (w_list_dwprint "住宿及押金凭证" / "结账凭证", and its English copy
// w_list_dwprint_e) writes into the voucher it shows, without widgets: the window title, the
// title line, the notice or footer lines and the amounts of the layout chosen by the parameter.
// Everything comes from the parameter and from what is read when the voucher opens (Facts).
namespace vouchers {

enum class Language { Chinese, English };

struct Edition {
    Language language = Language::Chinese;
    const char *windowName = "";
    QStringList depositLayouts;      // titled as deposit vouchers, with the notice lines of vestral.ini
    QStringList depositTextLayouts;  // t_yj shows the deposit of the parameter
    QString depositTitle;            // the window title of a deposit voucher
    QString depositHeading;          // t_1: the hotel name followed by this
    QString settlementTitle;         // the same for every other layout
    QString settlementHeading;
    TextTable captions;              // the buttons

    QString caption(const QString &control) const;  // empty for a control without one
    bool titledAsDeposit(const QString &dwid) const { return depositLayouts.contains(dwid); }
};
const Edition &edition(Language language);

// What a voucher shows besides its rows and the parameter, read when it opens.
struct Facts {
    QString hotelName;               // hotel_name
    QStringList notices;             // deposit titles: the five lines of vestral.ini
    std::optional<Contact> contact;  // other titles: row 1 of 酒店信息表; none when not readable
    std::optional<GuestFacts> guest; // none: no account, or not needed by the layout
    SettledCharges settled;          // dw_list_leave6
    QDateTime now;                   // the PC clock (dw_list_leave62)
    QString operatorName;            // login_name (dw_list_leave62)
};
// Reads what the parameter's layout needs, and nothing else. Nothing is reported: what cannot
// be read keeps its starting value (see Facts).
Facts gather(Transaction &t, const Edition &edition, const str_print_bill_parm &parm);

// What the window writes when it opens: its title, the layout's texts in order (a text the
// layout lacks is skipped there), and whether "改打印费用" shows.
struct Voucher {
    QString windowTitle;
    TextTable texts;
    bool changesPrintedAmounts = false;
};
Voucher compose(const Edition &edition, const str_print_bill_parm &parm, const Facts &facts);

// The footer lines t_2 to t_4 of every voucher not titled as a deposit voucher: the thanks with
// the telephone and fax, the address with the postcode, the home page with the e-mail address.
// A value missing (null) leaves its whole line to the layout (the line is not in the table);
// without the hotel's row the thanks alone and two empty lines.
TextTable footerLines(const std::optional<Contact> &contact);
inline const QString kThanks = QStringLiteral("感谢你的光临，欢迎下次惠顾！");

// What the drawer hands back or takes at a settlement: the deposit it gives back against the
// part of the settlement paid in cash (for a settlement wholly in cash, the deposit against the
// settlement). A deposit greater than that part hands the difference back ("退回："); otherwise,
// equal amounts too, the difference is collected ("补收：").
struct Balance {
    QString label;
    Money amount;
    bool operator==(const Balance &) const = default;
};
Balance balanceOf(Money deposit, Money paidInCash);
inline const QString kHandBack = QStringLiteral("退回：");
inline const QString kCollect = QStringLiteral("补收：");

// An amount as the vouchers write it: plain decimal, no grouping, no currency sign, no trailing
// zeros ("200", "180.5", "-12.34").
QString plainNumber(Money amount);

// A guest whose stay type contains this is counted in months ("实住月数").
inline const QString kMonthly = QStringLiteral("包月");
inline const QString kMonthsLabel = QStringLiteral("实住月数");
inline const QString kInterimTitle = QStringLiteral("中途结账凭证");

} // namespace vouchers
