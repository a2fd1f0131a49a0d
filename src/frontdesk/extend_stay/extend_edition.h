#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"
#include "uikit/text_table.h"

#include <QString>

// The four windows of the stay extensions, told apart by name: what each extends (more days at
// the stay's price, or the stay going on at a new price), its texts, its list layout, the guest
// finder and the voucher it opens, and the messages it composes. w_trans_continue_e is the
// English copy of 客人续住; w_trans_continue_yjf_e keeps the Chinese texts of 异价续房. The
// messages of the loads and of the extensions themselves are Chinese in every window.
namespace extend_edition {

enum class Mode {
    SamePrice,  // 客人续住: days added at the stay's price, their charge added to its booked price
    NewPrice,   // 异价续房: the segment so far closed, the stay going on from now at a new price
};

struct Edition {
    const char *windowName = "";
    Mode mode = Mode::SamePrice;
    bool english = false;               // the English texts (w_trans_continue_e)
    // At a new price, the closed segment's history row keeps the stay's booked price as its
    // 预定价格 (w_trans_continue_yjf_e); otherwise it carries the segment's fee there too.
    bool historyKeepsBookedPrice = false;
    QString title;
    const dw::Definition &(*list)() = nullptr;  // dw_1's layout
    const char *finder = "";            // the guest finder 选择客人 opens
    int stayor = 0;                     // its selector: which window it hands the guest to
    const char *voucherWindow = "";     // the deposit voucher after an extension
    QString voucherLayout;              // dwid of its parameter
    QString guestCaption;               // gb_1 while skins are off
    TextTable captions;                 // the controls' texts

    // The precondition of 确定.
    QString chooseFirstTitle;
    QString chooseFirst;
    // Fields that do not read as what they should hold.
    QString badFieldTitle;
    QString badAmount;           // an amount field; %1: its label
    // The question before an extension, the report after it and the voucher question.
    QString confirmTitle;
    QString reportTitle;
    QString voucherQuestionTitle;
    QString voucherQuestion;

    QString caption(const QString &control) const;  // empty for a control without one
};

// The edition of that window name; nullptr for a name that is none of the four.
const Edition *find(const QString &windowName);
const Edition &edition(const char *windowName);  // one of the four names

// Texts of the loads, the same in every window.
inline const QString kLoadErrorTitle = QStringLiteral("错误");
inline const QString kLoadError = QStringLiteral("该房间资料出现如下错误！\n");  // then the database's text
inline const QString kFeeUnknown = QStringLiteral("无法计算该房间已产生的房费!");
// Appended to the remark of a stay the opening shows in 异价续房.
inline const QString kNewPriceMark = QStringLiteral("异价续房");
// After an extension at a new price without a deposit, before the window closes.
inline const QString kDoneTitle = QStringLiteral("提示");
inline const QString kDone = QStringLiteral("续房成功!");

// What the question before an extension repeats.
struct Confirmation {
    QString room;     // trimmed
    int days = 0;
    Money charge;     // em_2
    QString guest;    // trimmed
    QString name;     // trimmed
    Money deposit;    // em_3
};
QString confirmationText(const Edition &e, const Confirmation &c);

// What the report after an extension at the stay's price says.
struct SamePriceReport {
    QString room;         // trimmed
    int days = 0;         // added
    int totalDays = 0;    // planned days now
    QString daysStayed;   // st_20 trimmed
    Money booked;         // the booked price now
    QString guest;        // trimmed
    QString name;         // trimmed
    Money deposit;
};
QString reportText(const Edition &e, const SamePriceReport &r);

// What the report after an extension at a new price with a deposit says (Chinese in both
// windows).
struct NewPriceReport {
    QString room;         // trimmed
    int days = 0;         // the stay's days from now
    QString daysStayed;   // what the closed segment counted (实住天数)
    Money fee;            // the fee posted for the closed segment
    Money newPrice;       // em_5
    QString guest;        // trimmed
    QString name;         // trimmed
    Money deposit;
};
QString reportText(const NewPriceReport &r);

} // namespace extend_edition
