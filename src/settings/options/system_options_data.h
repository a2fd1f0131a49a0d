#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class FailureReporter;
class Operation;
class Transaction;

// The first tab "系统选项" of the options window: this PC's behaviour and time settings
// (hotel/behaviour.h) and two rows of 系统设置表, row 6 the daily housekeeping time and row 1
// the check-out confirmation switch. The load fills the tab and notes what it found; the save
// writes back what changed and what it always writes, and applies the frame's place on top,
// its background picture and the voucher printing mode g_print at once.
namespace system_options {

// What the tab's controls show; as built, before the load.
struct Tab {
    bool mintoicon = false;        // cbx_3 "系统最小化到任务栏"
    bool leavetopay = false;       // cbx_6 "退房后自动转结账"
    bool ftt = false;              // cbx_15 "进入系统直接显示房台图"
    bool regtostay = false;        // cbx_7 "登记后自动转订房"
    bool quitask = false;          // cbx_2 "退出系统时提示"
    bool aontop = false;           // cbx_1 "系统总显示在最顶端"
    bool settime = false;          // cbx_5 "系统启动确认时间"
    bool bgshow = false;           // cbx_4 "主窗口显示背景图"
    QString mainbg;                // sle_2, the picture's file name
    QString leavetime;             // em_1, "hh:mm"
    QString moreleavetime;         // em_2
    bool ifstarttime = false;      // cbx_9 "该时间或此前入住算昨天入住"
    QString starttime;             // em_4
    bool ifzkf = false;            // cbx_11 "该时间后打扫房自动转为空闲房"
    QString zkftime = QStringLiteral("30");  // em_5, minutes
    bool dj = false;               // cbx_12, earlier guests by name
    bool vip = false;              // cbx_14, VIP record from the ID card
    bool ifzdf = false;            // cbx_13 (hidden), hourly base fee
    QString zdfy;                  // em_y (hidden)
    QString zdfxs;                 // em_xs (hidden)
    bool receipt58 = true;         // rb_58 "58mm" (else rb_78 "78mm")
    bool jzdzf = false;            // cbx_17 "客房结帐单打印杂费明细"
    QString housekeepingTime;      // em_6, "hh:mm"; empty for none
    bool confirmCheckOut = false;  // cbx_16 "退房前需客房中心确认允许"
};

// What the load found, for the save to tell what changed (the window's variables of the tab).
struct Loaded {
    bool mintoicon = false;
    bool ltpflag = false;    // leavetopay
    bool fttflag = false;    // ftt
    bool rtsflag = false;    // regtostay
    bool quitask = false;
    bool aontop = false;
    bool settime = false;
    bool showbg = false;     // bgshow
    bool jzdzfflag = false;  // jzdzf
    QString sletext;         // the picture name shown
    QString time1;           // leavetime as read; empty when it was missing
    QString time2;           // moreleavetime as read
};

struct LoadResult {
    Tab tab;
    Loaded loaded;
};

// One message of the load (title kLoadTitle) or of the save (kSaveTitle). The work goes on
// after it.
using Tell = std::function<void(const QString &text)>;
inline const QString kLoadTitle = QStringLiteral("提示");
inline const QString kSaveTitle = QStringLiteral("错误");
// The picture shown while mainbg is missing or shorter than this many bytes.
inline const QString kDefaultPicture = QStringLiteral("系统.jpg");
inline constexpr int kShortestPictureName = 4;

// Reads the settings into the tab, telling each value that cannot be read, and writes mainbg
// back when it is missing or too short.
LoadResult load(Transaction &t, const Tell &tell);

// Writes the tab back: the nine switches, the picture name and the two check-out times only
// when they differ from `loaded`, every other value always, then rows 6 and 1 (saveTableRows).
// g_print, the frame's place on top and its background change at once. Each failure is told
// and the save goes on.
void save(const Tab &tab, const Loaded &loaded, Transaction &t, const Tell &tell);

// The housekeeping time to store: `today` at the "hh:mm" em_6 shows; null when it shows no time.
QVariant housekeepingDateTime(const QString &shown, const QDate &today);

// Steps. Row 6 时间值 (a row 6 that is missing stays missing).
bool storeHousekeepingTime(Operation &op, const QVariant &at);
// Row 1 备注 "1" or "0"; row 1 is added with only 编号 and 备注 when it is missing.
bool storeCheckOutConfirmation(Operation &op, bool needed);
// The action: both rows in one operation; a failure goes to `reporter` (a message box when none).
bool saveTableRows(Transaction &t, const QVariant &housekeepingAt, bool confirmCheckOut,
                   FailureReporter *reporter = nullptr);

} // namespace system_options
