#pragma once

#include "app/clock_setter.h"
#include "platform/windows.h"

#include <QDateTime>
#include <QTimeZone>
#include <optional>

class QGroupBox;
class QLabel;
class nvo_color_editmask;
class uo_comctl_datetime;
class uo_commandbutton;

// Sets the PC clock to a date-time the user entered as the PC's local time.
class uo_settime {
public:
    // Sets the clock to `ad_time`, read as local time of the PC's time zone: 1 when the
    // operating system took it, -1 otherwise (also for an invalid date-time).
    int of_settime(const QDateTime &ad_time) const;
    // The record handed to the operating system: `ad_time` (date and time as entered) read in
    // `zone` and turned into UTC, with one millisecond. Nothing for an invalid date-time.
    static std::optional<str_systemtime> of_systemtime(const QDateTime &ad_time, const QTimeZone &zone);
};

// "时间正确吗？": the PC clock check at start-up. Returns 1 when the time was confirmed or set;
// closing it otherwise ends the program. Enter is "更改时间", which changes the clock only when
// the shown date or time was edited.
class w_settime : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_settime(QWidget *parent = nullptr);
    void onOpen() override;

    // True once the time was confirmed or set: start-up goes on.
    bool flag = false;

private:
    // "是的": the time is right, start-up goes on.
    void confirm();
    // "更改时间" (also Enter): sets the PC clock to the date and time entered, when they were changed.
    void changeTime();
    // Widens and heightens the window where the date or the hint needs more than the design gave.
    void makeRoomForTexts();

    QString m_shownDate;  // the date and time the window opened with
    QString m_shownTime;

    QGroupBox *gb_1;
    QLabel *p_1;
    QLabel *st_1;
    uo_comctl_datetime *uo_1;
    nvo_color_editmask *em_1;
    QLabel *st_2;
    QLabel *st_3;
    uo_commandbutton *cb_1;
    uo_commandbutton *cb_2;
    uo_commandbutton *cb_3;
};
