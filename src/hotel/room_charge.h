#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <compare>
#include <optional>

// What one room of one guest costs at a given moment: the days (hours, months) the stay counts
// for and the room charge, by the day with the check-out deadlines, by the hour with the
// part-hour and base-fee rules, by the month for monthly guests, or as the room fees already
// posted plus the late check-out surcharges. Check-out (Chinese and English windows) and the
// room-fee column of the reports compute it here. Pure: the caller reads the stay, the settings
// and the server clock and shows the notices.
namespace room_charge {

// --- inputs ---

// 记价方式 "1": priced by the day; any other value (or none) by the hour.
inline const QString kByDay = QStringLiteral("1");
// 客人类型 containing this makes a monthly guest.
inline const QString kMonthlyGuest = QStringLiteral("包月");
// 客房信息表.zdfjf: the hourly schemes; any other text means the room takes no hourly stays.
inline const QString kPerHour = QStringLiteral("按小时滚动");   // every hour at the unit price
inline const QString kBaseFee = QStringLiteral("按基本费收取");  // jbf for jbfxs hours, bj per further hour
// jd_zdxsgz.xs1/xs2: the part hour charged; any other text charges none.
inline const QString kNoPartHour = QStringLiteral("0小时");
inline const QString kHalfHour = QStringLiteral("半小时");
inline const QString kWholeHour = QStringLiteral("1小时");

// The check-out time settings of this PC (see room_charge_settings.h for reading them).
struct Settings {
    QTime leaveBy{12, 0};    // L, leavetime: leaving later adds half a day
    QTime lateUntil{18, 0};  // M, moreleavetime: leaving later adds a whole day instead
    // S, starttime while ifstarttime is "1": a check-in at or before it counts the night before.
    // None: the early check-in rule is off.
    std::optional<QTime> earlyUntil{};
};

// The stay row of 客房客人入住表 (and the guest's type).
struct Stay {
    int plannedDays = 0;  // 预住天数 (hours for an hourly stay); below 1 gives no unit price
    Money price{};        // 预定价格, the whole planned stay
    QDateTime checkIn{};  // 入住时间
    // 记价方式: kByDay by the day; anything else by the hour. None (a null column): by the hour
    // without the part hour and the scheme check, priced per hour.
    std::optional<QString> pricing{};
    QString guestType{};  // 客人信息表.客人类型 (empty when the guest is missing)
};

// The hourly rules of the room: its scheme, the part-hour rule (jd_zdxsgz, one row) and the base
// fees of its room type (jd_zdjbfgz). Missing rows leave these defaults.
struct HourlyRule {
    QString scheme{};   // zdfjf
    int fz1 = 0;        // leftover minutes above this charge xs1
    QString xs1{};
    int fz2 = 0;        // else above this charge xs2
    QString xs2{};
    int jbfxs = 0;      // hours covered by the base fee
    Money jbf{};        // base fee
    Money bj{};         // fee per hour beyond jbfxs
};

struct Inputs {
    Stay stay{};
    Settings settings{};
    HourlyRule hourly{};
    int g_gff = 1;      // room-fee rule: 1 computed at check-out; other: posted during the stay
    Money posted{};     // jd_gffzb.zff of the guest and room; zero when there is no row
    QDateTime now{};    // the server's date and time (f_getdate)
    // The deadlines L, M and S are compared with the fractions of a second of the times (12:00:00.400
    // is after 12:00); else to the whole second.
    bool exactTimes = false;
};

// Check-out computes everything; the reports a reduced form: day mode and a plain hour mode
// (elapsed time rounded up to whole hours), no part hour, no scheme, no months, no posted fees,
// no notices.
enum class Form { CheckOut, Report };

// --- result ---

// A count of days, hours or months, exact to one half.
struct Count {
    qint64 halves = 0;

    static constexpr Count whole(qint64 units) { return Count{2 * units}; }
    // Plain decimal text that reads back as the same number: "2", "2.5", "-0.5".
    QString toText() const;
    constexpr auto operator<=>(const Count &) const = default;
};

enum class Mode { Day, Hour, Month };  // shown as "按天", "按小时", "按月"

struct Notice {
    enum class Kind {
        HalfDayAdded,      // posted fees plus half a day
        FullDayAdded,      // posted fees plus a whole day
        NotAnHourlyRoom,   // an hourly stay in a room without an hourly scheme: the run stops
        SettingUnreadable, // a time setting could not be read (room_charge_settings.h)
    };
    Kind kind;
    QString title;
    QString text;
};

inline const QString kNoticeTitle = QStringLiteral("提示");
inline const QString kErrorTitle = QStringLiteral("出错");
inline const QString kHalfDayAdded = QStringLiteral("退房超时,系统将加收半天房费!");
inline const QString kFullDayAdded = QStringLiteral("退房超时,系统将加收一天房费!");
inline const QString kNotAnHourlyRoom = QStringLiteral("该房未设置钟点房!");

struct Result {
    Mode mode = Mode::Day;
    // 预定价格 ÷ 预住天数 to the cent (half away from zero); none when 预住天数 is below 1
    // (shown empty, counted as 0 in every amount).
    std::optional<Money> unitPrice{};
    // Stopped by NotAnHourlyRoom: only mode and unitPrice hold, count and charge are not shown.
    bool stopped = false;
    Count count{};         // days, hours or months counted
    Money charge{};        // the room charge
    bool halfDay = false;  // b_flag: half a day added for leaving after L
    bool fullDay = false;  // y_flag: a whole day added for leaving after M
    qint64 days = 0;       // D: calendar days from the check-in date to today
    QList<Notice> notices{};  // to show in this order, after the settings' own notices
};

// The room charge of the stay at `in.now`.
Result compute(const Inputs &in, Form form = Form::CheckOut);

} // namespace room_charge
