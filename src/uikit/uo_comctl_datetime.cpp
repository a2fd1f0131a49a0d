/*
 * Lets a Qt date-time edit be driven through style bits, result codes and range flags. The wrapper
 * keeps a weak pointer to one picker and looks it up again on each call, so a picker that was
 * deleted or marked destroyed counts as absent. Calls then pass to the picker, which checks them
 * against its style and range and keeps the state. Dates set or read through the wrapper are cut
 * to whole seconds. The placeable control creates its own picker, hands it to its wrapper, and
 * f_getdata reads the date back by the same route.
 */
#include "uikit/uo_comctl_datetime.h"

#include "platform/clock.h"
#include "platform/units.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>

namespace {

// Red goes in the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha is
// lost.
long colorRef(const QColor &c)
{
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

// The reverse of colorRef: 33023 gives back 255, 128, 0. Bits above the lowest 24 are ignored.
QColor fromColorRef(long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Drops the time-zone sections of a locale's time format.
QString withoutTimeZone(const QString &format)
{
    QString result;
    bool quoted = false;
    for (QChar c : format) {
        // A doubled quote flips the state twice and so leaves it unchanged. The quotes themselves
        // are copied to the result.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result += c;
    }
    // Trimming removes the space left before a dropped section: "HH:mm:ss t" becomes "HH:mm:ss".
    return result.trimmed();
}

// The picker's format syntax (d, M, y, h, H, m, s, t and quoted text) as a Qt display format.
QString toDisplayFormat(const QString &format)
{
    // Literal text is gathered until the next section and then written as one quoted piece, so Qt
    // reads none of its letters as a section. For example, "hh':'mm tt" becomes "hh':'mm' 'AP":
    // the colon and the space are each flushed just before the section that follows them.
    QString result;
    QString literal;
    auto flushLiteral = [&] {
        if (literal.isEmpty())
            return;
        QString escaped = literal;
        escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
        result += QLatin1Char('\'') + escaped + QLatin1Char('\'');
        literal.clear();
    };
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            ++i;
            while (i < format.size()) {
                if (format.at(i) == QLatin1Char('\'')) {
                    // Inside quotes, a doubled quote stands for one apostrophe, so 'o''clock'
                    // yields o'clock. A quote that is never closed runs to the end of the format.
                    if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                        literal += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += format.at(i++);
            }
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        QString section;
        // A character outside Latin-1 converts to 0 here and so falls to the default case, which
        // keeps it as literal text.
        switch (c.toLatin1()) {
        case 'd':
        case 'M':
            // Longer runs are cut to four letters, so "ddddd" acts as "dddd".
            section = QString(qMin(run, 4), c);
            break;
        case 'y':
            // One or two letters give a two-digit year, three or more a four-digit one.
            section = run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's':
            section = QString(qMin(run, 2), c);
            break;
        case 't':
            section = QStringLiteral("AP");
            break;
        default:
            literal += QString(run, c);
            i += run;
            // Continues the outer loop and skips the flush below, so neighbouring literal text
            // stays in one piece.
            continue;
        }
        flushLiteral();
        result += section;
        i += run;
    }
    flushLiteral();
    return result;
}

// Replaces only the time of a copy, so date and time zone are kept. A null value stays invalid
// because it has no date.
QDateTime toSeconds(const QDateTime &value)
{
    QDateTime result = value;
    const QTime t = value.time();
    result.setTime(QTime(t.hour(), t.minute(), t.second()));
    return result;
}

} // namespace

// ---------------------------------------------------------------------------------------------

DateTimePickWindow::DateTimePickWindow(long style, QWidget *parent)
    : QDateTimeEdit(parent)
    , m_style(style)
{
    setObjectName(QStringLiteral("SysDateTimePick32"));
    // dts_timeformat (9) includes the dts_updown bit (1), so a time picker gets no calendar
    // either.
    setCalendarPopup((style & nvo_comctl_datetime::dts_updown) == 0);
    setDisplayFormat(styleFormat());
    setDateTime(toSeconds(pcNow()));

    const QPalette p = palette();
    // The order must follow the mcsc_ indexes 0 to 5, since callers address these entries by
    // index.
    m_colours = {colorRef(p.color(QPalette::Base)),
                 colorRef(p.color(QPalette::Text)),
                 colorRef(p.color(QPalette::Highlight)),
                 colorRef(p.color(QPalette::HighlightedText)),
                 colorRef(p.color(QPalette::Base)),
                 colorRef(p.color(QPalette::Disabled, QPalette::Text))};

    if (style & nvo_comctl_datetime::dts_shownone) {
        m_check = new QCheckBox(this);
        // Checked before the signal is connected; the line edit is already enabled, so nothing
        // needs to run.
        m_check->setChecked(true);
        // Clearing the box only disables the text. The date stays stored in the edit, and
        // getSystemTime reports it as absent.
        connect(m_check, &QCheckBox::toggled, this, [this](bool on) { lineEdit()->setEnabled(on); });
        placeCheckBox();
    }
}

QString DateTimePickWindow::styleFormat() const
{
    const QLocale locale;
    // Both bits must match: dts_updown alone gives 1, not 9, and still shows a date. As this test
    // comes first, the time format wins over the long date.
    if ((m_style & nvo_comctl_datetime::dts_timeformat) == nvo_comctl_datetime::dts_timeformat)
        return withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    // A Chinese PC's long date, without the weekday Qt's own long format adds.
    if (m_style & nvo_comctl_datetime::dts_longdateformat)
        return QStringLiteral(u"yyyy年M月d日");
    // dts_shortdateformat is 0 and cannot be tested as a bit, so it is what remains.
    return locale.dateFormat(QLocale::ShortFormat);
}

// `value` is left untouched when the answer is gdt_none.
int DateTimePickWindow::getSystemTime(QDateTime &value) const
{
    if (m_check && !m_check->isChecked())
        return gdt_none;
    value = toSeconds(dateTime());
    return gdt_valid;
}

bool DateTimePickWindow::setSystemTime(int code, const QDateTime &value)
{
    if (code == gdt_none) {
        if (!m_check)
            return false;
        m_check->setChecked(false);
        return true;
    }
    if (code != gdt_valid || !value.isValid())
        return false;
    // Tested before anything changes, so a refused value leaves both the date and the check box as
    // they were. Without a set range, Qt's own default limits still apply.
    if (value < minimumDateTime() || value > maximumDateTime())
        return false;
    setDateTime(value);
    // Ticking the box also enables the text again through the toggled signal.
    if (m_check)
        m_check->setChecked(true);
    return true;
}

int DateTimePickWindow::getRange(QDateTime &minimum, QDateTime &maximum) const
{
    // The edit has a minimum and a maximum even when none was set, so only the flags tell which
    // limits were asked for.
    if (m_rangeFlags & gdtr_min)
        minimum = minimumDateTime();
    if (m_rangeFlags & gdtr_max)
        maximum = maximumDateTime();
    return m_rangeFlags;
}

bool DateTimePickWindow::setRange(int flags, const QDateTime &minimum, const QDateTime &maximum)
{
    // Checked before the old limits are cleared, so a refused call keeps the previous range.
    if (((flags & gdtr_min) && !minimum.isValid()) || ((flags & gdtr_max) && !maximum.isValid()))
        return false;
    // Both old limits go first; otherwise Qt would shift the old maximum when the new minimum lies
    // above it.
    clearMinimumDateTime();
    clearMaximumDateTime();
    if (flags & gdtr_min)
        setMinimumDateTime(minimum);
    if (flags & gdtr_max)
        setMaximumDateTime(maximum);
    m_rangeFlags = flags & (gdtr_min | gdtr_max);
    return true;
}

bool DateTimePickWindow::setFormat(const QString &format)
{
    setDisplayFormat(format.isEmpty() ? styleFormat() : toDisplayFormat(format));
    return true;
}

// The colour is stored even if the picker has no calendar to show it. The -1 for a bad index is
// what of_setmcolor takes as failure.
long DateTimePickWindow::setMonthCalendarColour(int index, long colour)
{
    if (index < 0 || index >= int(m_colours.size()))
        return -1;
    const long previous = m_colours[size_t(index)];
    m_colours[size_t(index)] = colour;
    applyCalendarColours();
    return previous;
}

long DateTimePickWindow::monthCalendarColour(int index) const
{
    if (index < 0 || index >= int(m_colours.size()))
        return -1;
    return m_colours[size_t(index)];
}

void DateTimePickWindow::applyCalendarColours()
{
    // Qt offers a calendar widget only with the pop-up switched on and a date section in the
    // format; otherwise the colours just stay stored.
    if (!calendarPopup() || !(displayedSections() & DateSections_Mask))
        return;
    QCalendarWidget *calendar = calendarWidget();
    if (!calendar)
        return;
    // Starts from the calendar's current palette, so roles not set here keep their colours.
    QPalette p = calendar->palette();
    p.setColor(QPalette::Window, fromColorRef(m_colours[0]));
    p.setColor(QPalette::Text, fromColorRef(m_colours[1]));
    p.setColor(QPalette::Highlight, fromColorRef(m_colours[2]));
    p.setColor(QPalette::HighlightedText, fromColorRef(m_colours[3]));
    p.setColor(QPalette::Base, fromColorRef(m_colours[4]));
    p.setColor(QPalette::Disabled, QPalette::Text, fromColorRef(m_colours[5]));
    calendar->setPalette(p);
}

void DateTimePickWindow::destroyWindow()
{
    if (m_destroyed)
        return;
    // Raised before hide(), so code that runs during hiding already sees the window as gone. It
    // also makes a second call do nothing.
    m_destroyed = true;
    hide();
    deleteLater();
}

void DateTimePickWindow::resizeEvent(QResizeEvent *event)
{
    QDateTimeEdit::resizeEvent(event);
    // The box is centred on the height, so it must be placed again after each resize.
    placeCheckBox();
}

void DateTimePickWindow::placeCheckBox()
{
    if (!m_check)
        return;
    const QSize size = m_check->sizeHint();
    // Centred vertically: a height of 24 and a box 16 high give y = 4. The text margin set next
    // keeps the date clear of the box.
    m_check->setGeometry(3, (height() - size.height()) / 2, size.width(), size.height());
    lineEdit()->setTextMargins(size.width() + 2, 0, 0, 0);
}

// ---------------------------------------------------------------------------------------------

DateTimePickWindow *nvo_comctl_datetime::liveWindow() const
{
    // The weak pointer turns null once the picker is deleted; isDestroyed() covers the time
    // between destroyWindow() and that deletion.
    return ilhandle && !ilhandle->isDestroyed() ? ilhandle.data() : nullptr;
}

QDateTime nvo_comctl_datetime::of_getdatetime(const systemtime &apsystemtime) const
{
    const QDate date(apsystemtime.wyear, apsystemtime.wmonth, apsystemtime.wday);
    const QTime time(apsystemtime.whour, apsystemtime.wminute, apsystemtime.wsecond);
    // An all-zero record has month 0 and day 0, which is no valid date, so it gives a null value.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

void nvo_comctl_datetime::of_getsystemtime(const QDateTime &adtdatetime, systemtime &apsystemtime) const
{
    systemtime record;
    if (adtdatetime.isValid()) {
        const QDate date = adtdatetime.date();
        const QTime time = adtdatetime.time();
        record.wyear = quint16(date.year());
        record.wmonth = quint16(date.month());
        record.wday = quint16(date.day());
        record.whour = quint16(time.hour());
        record.wminute = quint16(time.minute());
        record.wsecond = quint16(time.second());
    }
    // The whole record is replaced, so no old field of the caller's survives.
    apsystemtime = record;
}

QDateTime nvo_comctl_datetime::of_getdatetime() const
{
    DateTimePickWindow *window = liveWindow();
    if (!window)
        return QDateTime();
    QDateTime value;
    if (window->getSystemTime(value) != DateTimePickWindow::gdt_valid)
        return QDateTime();
    return value;
}

DateTimePickWindow *nvo_comctl_datetime::of_create(QWidget *alparent, long alstyle, int alx, int aly,
                                                   int alwidth, int alheight)
{
    // With a window already held, all arguments are ignored, even a null parent.
    if (DateTimePickWindow *held = liveWindow())
        return held;
    if (!alparent)
        return nullptr;
    auto *window = new DateTimePickWindow(alstyle, alparent);
    window->setGeometry(alx, aly, alwidth, alheight);
    // A child added to a parent that is already visible stays hidden until it is shown.
    window->show();
    // Only a weak reference: the Qt parent owns the picker and deletes it.
    ilhandle = window;
    return window;
}

bool nvo_comctl_datetime::of_destroy()
{
    // The pointer is not cleared here; liveWindow() stops returning the window as soon as it is
    // marked destroyed.
    if (DateTimePickWindow *window = liveWindow())
        window->destroyWindow();
    return true;
}

DateTimePickWindow *nvo_comctl_datetime::of_gethandle() const
{
    return liveWindow();
}

void nvo_comctl_datetime::of_sethandle(DateTimePickWindow *alhandle)
{
    if (!alhandle || alhandle->isDestroyed())
        return;
    // Adopting the window already held must not destroy it.
    if (alhandle == liveWindow())
        return;
    // Must come before the assignment, because of_destroy acts on whichever window is held at that
    // moment.
    of_destroy();
    ilhandle = alhandle;
}

int nvo_comctl_datetime::of_getrange(QDateTime &adtmin, QDateTime &adtmax) const
{
    // Cleared first, so both limits are null even when -1 is returned.
    adtmin = QDateTime();
    adtmax = QDateTime();
    DateTimePickWindow *window = liveWindow();
    if (!window)
        return -1;
    QDateTime minimum;
    QDateTime maximum;
    const int flags = window->getRange(minimum, maximum);
    if (flags & DateTimePickWindow::gdtr_min)
        adtmin = minimum;
    if (flags & DateTimePickWindow::gdtr_max)
        adtmax = maximum;
    return flags;
}

bool nvo_comctl_datetime::of_setrange(const QDateTime &adtmin, const QDateTime &adtmax)
{
    DateTimePickWindow *window = liveWindow();
    if (!window)
        return false;
    // Each valid limit adds its own bit: both give 1 + 2 = 3, and two null limits give 0, which
    // removes the whole range.
    int flags = 0;
    if (adtmin.isValid())
        flags += DateTimePickWindow::gdtr_min;
    if (adtmax.isValid())
        flags += DateTimePickWindow::gdtr_max;
    return window->setRange(flags, toSeconds(adtmin), toSeconds(adtmax));
}

bool nvo_comctl_datetime::of_setformat(const QString &asformat)
{
    DateTimePickWindow *window = liveWindow();
    return window && window->setFormat(asformat);
}

bool nvo_comctl_datetime::of_setmcolor(int icolor, long lrgb)
{
    DateTimePickWindow *window = liveWindow();
    return window && window->setMonthCalendarColour(icolor, lrgb) != -1;
}

long nvo_comctl_datetime::of_getmcolor(int icolor) const
{
    DateTimePickWindow *window = liveWindow();
    return window ? window->monthCalendarColour(icolor) : -1;
}

bool nvo_comctl_datetime::of_setdatetime(const QDateTime &adtdatetime)
{
    DateTimePickWindow *window = liveWindow();
    if (!window)
        return false;
    // A null value is passed on as a request for no date, so the picker decides by whether it has
    // a check box.
    if (!adtdatetime.isValid())
        return window->setSystemTime(DateTimePickWindow::gdt_none, QDateTime());
    return window->setSystemTime(DateTimePickWindow::gdt_valid, toSeconds(adtdatetime));
}

// ---------------------------------------------------------------------------------------------

uo_comctl_datetime::uo_comctl_datetime(QWidget *parent)
    : QWidget(parent)
{
    resize(units::toPixelsX(517), units::toPixelsY(80));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *picker = new DateTimePickWindow(kPickerStyle, this);
    layout->addWidget(picker);
    // Focus given to the control goes on to the picker inside it.
    setFocusProxy(picker);
    // Nothing is held yet, so adopting the picker destroys no window.
    iuodatetime.of_sethandle(picker);
}

bool uo_comctl_datetime::of_setdatetime(const QDateTime &adt_datetime)
{
    return iuodatetime.of_setdatetime(adt_datetime);
}

QString f_getdata(uo_comctl_datetime *auodatetime)
{
    if (!auodatetime)
        return QString();
    const QDateTime value = auodatetime->of_getobject().of_getdatetime();
    if (!value.isValid())
        return QStringLiteral("[NONE]");
    // Capital MM is the month; in Qt's format syntax mm would mean minutes.
    return value.date().toString(QStringLiteral("yyyy-MM-dd"));
}
