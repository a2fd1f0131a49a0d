#pragma once

#include "frontdesk/check_out/check_out_request.h"
#include "platform/money.h"
#include "platform/windows.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class uo_commandbutton;

// The check-out confirmation dialog 确认退房 (English "confirm to check out"): the rooms that
// leave now with their days and amounts, the guest's rooms that stay, and the summary of the
// amount booked to the guest. 确定 commits the check-out (check_out::commit): after a commit
// the notices are shown and the dialog closes with yesno true; after a failure the message is
// shown and the dialog closes (yesno false), except for a refused one-card booking, which keeps
// it open. 取消 and the close box close it. Everything shown comes from the Request.
class w_trans_leave_box : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_trans_leave_box(check_out::Request request, QWidget *parent = nullptr);
    void onOpen() override;

    bool yesno = false;  // true once the check-out was committed

private:
    void commitCheckOut();  // cb_1

    check_out::Request m_request;
    QGroupBox *gb_1;        // frame of the leaving rooms
    QGroupBox *gb_2;        // frame of the rooms that stay
    QLabel *st_1;           // heading of lv_1, with the guest's name
    QLabel *st_2;           // heading of lv_2
    QTreeWidget *lv_1;      // leaving rooms: 房号, 类型, 实住 (days charged), 费用
    QTreeWidget *lv_2;      // rooms that stay: 房号, 类型, 预住, 实住
    QPlainTextEdit *mle_1;  // the summary (hidden in the English dialog)
    uo_commandbutton *cb_1; // 确定 / Ok: commit
    uo_commandbutton *cb_2; // 取消 / Cancel
};

namespace check_out {

// Opens the confirmation dialog of `request` modally over `owner`.
Confirmed confirm(const Request &request, QWidget *owner);

// The total as the summary writes it: plain decimal, no trailing zeros ("200.5", "200").
QString totalText(Money total);
// A count of the rooms that stay as the lower list shows it: the whole number and "天" ("2.5"
// gives "2天"); a text that is no number as it stands.
QString daysText(const QString &shown);
// The summary's four lines.
QString summaryText(const Request &request);

} // namespace check_out
