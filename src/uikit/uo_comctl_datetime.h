#pragma once

#include <QDateTime>
#include <QDateTimeEdit>
#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;

// The date-time picker window: a date edit with a drop-down month calendar, built from the
// picker style bits (nvo_comctl_datetime::dts_*). It always holds a date, unless its style has
// dts_shownone and the check box in front of the date is cleared.
class DateTimePickWindow : public QDateTimeEdit {
    Q_OBJECT
public:
    // Answers of getSystemTime and codes of setSystemTime.
    static constexpr int gdt_error = -1;
    static constexpr int gdt_valid = 0;
    static constexpr int gdt_none = 1;
    // Range flags.
    static constexpr int gdtr_min = 1;
    static constexpr int gdtr_max = 2;

    explicit DateTimePickWindow(long style, QWidget *parent = nullptr);

    long style() const { return m_style; }
    // gdt_valid with the shown date and time (to the second), or gdt_none without a date.
    int getSystemTime(QDateTime &value) const;
    // gdt_valid shows `value`: refused (false) for an invalid value or one outside the range.
    // gdt_none clears the date: only a picker with dts_shownone can.
    bool setSystemTime(int code, const QDateTime &value);
    // The range flags, with the limits that are set (the others are left alone).
    int getRange(QDateTime &minimum, QDateTime &maximum) const;
    // Sets the limits named by `flags` and removes the others; a date outside moves inside.
    bool setRange(int flags, const QDateTime &minimum, const QDateTime &maximum);
    // A display format in the picker's own syntax ("yyyy'-'MM'-'dd", "hh':'mm tt"); the empty
    // format goes back to the format of the style.
    bool setFormat(const QString &format);
    // Colours of the month calendar (index mcsc_background 0 to mcsc_trailingtext 5) as
    // 0x00BBGGRR values: the setter returns the previous colour, both -1 for a bad index.
    long setMonthCalendarColour(int index, long colour);
    long monthCalendarColour(int index) const;

    // Destroys the window: it stops counting as a window at once and is deleted after the
    // event being handled.
    void destroyWindow();
    bool isDestroyed() const { return m_destroyed; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString styleFormat() const;
    void applyCalendarColours();
    void placeCheckBox();

    long m_style;
    int m_rangeFlags = 0;
    bool m_destroyed = false;
    QCheckBox *m_check = nullptr;
    std::array<long, 6> m_colours{};
};

// Drives one picker window: reads and sets its date, range, format and calendar colours, and
// can create or destroy such a window itself. Every function that needs the window first checks
// that it still lives; destroying the wrapper leaves the window alone.
class nvo_comctl_datetime {
public:
    static constexpr long dts_updown = 1;
    static constexpr long dts_shownone = 2;
    static constexpr long dts_shortdateformat = 0;
    static constexpr long dts_longdateformat = 4;
    static constexpr long dts_timeformat = 9;
    static constexpr long dts_appcanparse = 16;
    static constexpr long dts_rightalign = 32;

    static constexpr int mcsc_background = 0;
    static constexpr int mcsc_text = 1;
    static constexpr int mcsc_titlebk = 2;
    static constexpr int mcsc_titletext = 3;
    static constexpr int mcsc_monthbk = 4;
    static constexpr int mcsc_trailingtext = 5;

    // A date and time split into its parts (a new record is all zero).
    struct systemtime {
        quint16 wyear = 0;
        quint16 wmonth = 0;
        quint16 wdayofweek = 0;
        quint16 wday = 0;
        quint16 whour = 0;
        quint16 wminute = 0;
        quint16 wsecond = 0;
        quint16 wmilliseconds = 0;
    };

    nvo_comctl_datetime() = default;
    nvo_comctl_datetime(const nvo_comctl_datetime &) = delete;
    nvo_comctl_datetime &operator=(const nvo_comctl_datetime &) = delete;

    // Record to date-time (day of week and milliseconds ignored); null for an impossible date.
    QDateTime of_getdatetime(const systemtime &apsystemtime) const;
    // Date-time to record; the day of week and milliseconds stay 0, a null value gives zeros.
    void of_getsystemtime(const QDateTime &adtdatetime, systemtime &apsystemtime) const;
    // The picker's date, null when it has none or there is no window.
    QDateTime of_getdatetime() const;
    // Creates a visible picker on `alparent` at the given pixel place, unless a window is held
    // (its handle is returned then). Null when no window could be made (no parent).
    DateTimePickWindow *of_create(QWidget *alparent, long alstyle, int alx, int aly, int alwidth, int alheight);
    // Destroys the held window; true when there was none.
    bool of_destroy();
    // The held window, null without one.
    DateTimePickWindow *of_gethandle() const;
    // Drives `alhandle` from now on, destroying the window held so far; nothing happens when
    // `alhandle` is not a live window.
    void of_sethandle(DateTimePickWindow *alhandle);
    // The range flags (gdtr_min, gdtr_max), -1 without a window; limits not set come back null.
    int of_getrange(QDateTime &adtmin, QDateTime &adtmax) const;
    // A null limit is removed.
    bool of_setrange(const QDateTime &adtmin, const QDateTime &adtmax);
    bool of_setformat(const QString &asformat);
    bool of_setmcolor(int icolor, long lrgb);
    long of_getmcolor(int icolor) const;
    // Sets the date; a null value clears it, which only a picker with dts_shownone accepts.
    bool of_setdatetime(const QDateTime &adtdatetime);

private:
    DateTimePickWindow *liveWindow() const;

    QPointer<DateTimePickWindow> ilhandle;
};

// The date picker that windows place: its surface is one picker window in long date format,
// with a drop-down calendar and no empty date, showing the PC's date and time when created.
class uo_comctl_datetime : public QWidget {
    Q_OBJECT
public:
    // Style bits of the control's picker.
    static constexpr long kPickerStyle = nvo_comctl_datetime::dts_longdateformat;

    explicit uo_comctl_datetime(QWidget *parent = nullptr);

    // The control's wrapper, which drives the control's own picker window.
    nvo_comctl_datetime &of_getobject() { return iuodatetime; }
    bool of_setdatetime(const QDateTime &adt_datetime);

protected:
    nvo_comctl_datetime iuodatetime;
};

// The date of a picker as "yyyy-mm-dd"; "[NONE]" when it holds no date (or has no window);
// the empty string for no control.
QString f_getdata(uo_comctl_datetime *auodatetime);
