#include "settings/options/system_options_data.h"

#include "hotel/behaviour.h"
#include "hotel/settings_rows.h"
#include "platform/clock.h"
#include "platform/frame_hooks.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QDateTime>

namespace system_options {
namespace {

const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");

QString onOff(bool on)
{
    return on ? kOn : kOff;
}

// What the tab shows for a value that is missing, as the settings contract gives it.
QString shownWhenMissing(const char *name)
{
    return QString::fromUtf8(behaviour::find(QString::fromUtf8(name))->optionsShows);
}

// A switch read into a buffer preset to "0": on only for exactly "1". A failed read tells
// `missing`, when there is one.
bool readSwitch(const char *name, const char *missing, const Tell &tell)
{
    const auto value = behaviour::stored(QString::fromUtf8(name));
    if (!value && missing)
        tell(QString::fromUtf8(missing));
    return value.value_or(kOff) == kOn;
}

// A value read without a preset: as stored, or the tab's default after telling `missing`.
QString readText(const char *name, const char *missing, const Tell &tell)
{
    if (const auto value = behaviour::stored(QString::fromUtf8(name)))
        return *value;
    tell(QString::fromUtf8(missing));
    return shownWhenMissing(name);
}

// Row 6 as em_6 shows it: its time of day, empty for a null time, "00:00" when the row cannot
// be read (the working value keeps its initial 1900-01-01 00:00).
QString shownHousekeepingTime(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 时间值 FROM 系统设置表 WHERE 编号 = 6"));
    if (t.sqlcode != 0 || !row)
        return QStringLiteral("00:00");
    if (row->isNull(QStringLiteral("时间值")))
        return QString();
    return row->dateTime(QStringLiteral("时间值")).time().toString(QStringLiteral("hh:mm"));
}

// Writes a value; a failure tells `failure` (nothing when empty). True when written.
bool writeValue(const char *name, const QString &value, const QString &failure, const Tell &tell)
{
    const bool written = behaviour::write(QString::fromUtf8(name), value);
    if (!written && !failure.isEmpty())
        tell(failure);
    return written;
}

// The operation's failures, told like the save's other messages.
class TellingReporter final : public FailureReporter {
public:
    explicit TellingReporter(const Tell &tell) : m_tell(tell) {}
    void report(const QString &, const QString &text) override { m_tell(text.trimmed()); }

private:
    const Tell &m_tell;
};

} // namespace

LoadResult load(Transaction &t, const Tell &tell)
{
    LoadResult result;
    Tab &tab = result.tab;
    Loaded &loaded = result.loaded;

    tab.housekeepingTime = shownHousekeepingTime(t);
    tab.mainbg.clear();

    loaded.mintoicon = tab.mintoicon = readSwitch("mintoicon", "最小化到任务栏未设置!", tell);
    loaded.ltpflag = tab.leavetopay = readSwitch("leavetopay", "退房后自动转结账未设置！", tell);
    loaded.fttflag = tab.ftt = readSwitch("ftt", nullptr, tell);
    loaded.rtsflag = tab.regtostay = readSwitch("regtostay", "登记后自动转订房未设置！", tell);
    loaded.quitask = tab.quitask = readSwitch("quitask", "退出系统时提示未设置！", tell);
    loaded.aontop = tab.aontop = readSwitch("aontop", "系统总显示在最顶端未设置！", tell);
    loaded.settime = tab.settime = readSwitch("settime", "系统启动确认时间未设置！", tell);
    loaded.showbg = tab.bgshow = readSwitch("bgshow", "主窗口显示背景图未设置！", tell);

    // The picture name: its message only while the name is shown; a missing or too short name
    // becomes the default picture, stored at once.
    const auto picture = behaviour::stored(QStringLiteral("mainbg"));
    if (!picture && tab.bgshow)
        tell(QStringLiteral("背景图选择读取出错！"));
    const QString name = picture.value_or(kOff);
    if (text::gbkLength(name) < kShortestPictureName) {
        tab.mainbg = shownWhenMissing("mainbg");
        behaviour::write(QStringLiteral("mainbg"), tab.mainbg);
    } else {
        tab.mainbg = name;
    }
    loaded.sletext = tab.mainbg;

    // The check-out times: the variables keep what was read, empty when missing, so that the
    // save stores the default shown.
    const auto halfDay = behaviour::stored(QStringLiteral("leavetime"));
    if (!halfDay)
        tell(QStringLiteral("退房时间未设置！"));
    tab.leavetime = halfDay.value_or(shownWhenMissing("leavetime"));
    loaded.time1 = halfDay.value_or(QString());
    const auto fullDay = behaviour::stored(QStringLiteral("moreleavetime"));
    if (!fullDay)
        tell(QStringLiteral("延时退房时间未设置！"));
    tab.moreleavetime = fullDay.value_or(shownWhenMissing("moreleavetime"));
    loaded.time2 = fullDay.value_or(QString());

    tab.ifstarttime = readSwitch("ifstarttime", "开房时间是否设置读取出错！", tell);
    if (tab.ifstarttime)
        tab.starttime = readText("starttime", "开房时间原设置读取出错！", tell);
    tab.ifzkf = readSwitch("ifzkf", "打扫房转空房时间设置读取出错！", tell);
    if (tab.ifzkf)
        tab.zkftime = readText("zkftime", "打扫房转空房时间原设置读取出错！", tell);
    tab.dj = readSwitch("dj", "登记时处理未设置！", tell);
    tab.vip = readSwitch("vip", "登记时处理未设置！", tell);
    tab.ifzdf = readSwitch("ifzdf", "钟点房设置读取出错！", tell);
    if (tab.ifzdf) {
        tab.zdfy = readText("zdfy", "钟点房设置读取出错！", tell);
        tab.zdfxs = readText("zdfxs", "钟点房设置读取出错！", tell);
    }

    // The receipt width: any stored text but "58" is the wide one; a missing one the narrow.
    const auto width = behaviour::stored(QStringLiteral("xpkd"));
    if (!width)
        tell(QStringLiteral("小票打印宽度设置读取出错！"));
    tab.receipt58 = !width || *width == QLatin1String("58");

    tab.confirmCheckOut = settings_rows::checkOutNeedsConfirmation(t);
    loaded.jzdzfflag = tab.jzdzf = readSwitch("jzdzf", nullptr, tell);
    return result;
}

void save(const Tab &tab, const Loaded &loaded, Transaction &t, const Tell &tell)
{
    // The switches, the picture and the check-out times: only what changed since the load.
    if (tab.jzdzf != loaded.jzdzfflag) {
        writeValue("jzdzf", onOff(tab.jzdzf), QString(), tell);
        tavrinel().g_print = tab.jzdzf ? 1 : 0;
    }
    if (tab.ftt != loaded.fttflag)
        writeValue("ftt", onOff(tab.ftt), QStringLiteral("进入系统直接显示房台图设置出错"), tell);
    if (tab.settime != loaded.settime)
        writeValue("settime", onOff(tab.settime), QStringLiteral("系统启动确认时间设置出错"), tell);
    if (tab.aontop != loaded.aontop) {
        const bool written = writeValue("aontop", onOff(tab.aontop), QString(), tell);
        frame_hooks::keepOnTop(tab.aontop);
        if (!written)
            tell(QStringLiteral("系统显示在最顶端设置出错"));
    }
    if (tab.quitask != loaded.quitask)
        writeValue("quitask", onOff(tab.quitask), QStringLiteral("退出系统时提示设置出错"), tell);
    if (tab.leavetopay != loaded.ltpflag)
        writeValue("leavetopay", onOff(tab.leavetopay), QStringLiteral("退房后自动转结账设置出错"), tell);
    if (tab.regtostay != loaded.rtsflag)
        writeValue("regtostay", onOff(tab.regtostay), QStringLiteral("登记后自动转订房设置出错"), tell);
    if (tab.mintoicon != loaded.mintoicon)
        writeValue("mintoicon", onOff(tab.mintoicon), QStringLiteral("最小化到任务栏设置出错"), tell);
    if (tab.bgshow != loaded.showbg) {
        const bool written = writeValue("bgshow", onOff(tab.bgshow), QString(), tell);
        frame_hooks::setBackgroundShown(tab.bgshow);
        if (!written)
            tell(QStringLiteral("主窗口显示背景图设置出错"));
    }
    if (tab.bgshow && tab.mainbg != loaded.sletext) {
        if (writeValue("mainbg", tab.mainbg, QStringLiteral("背景图片设置错误！"), tell))
            frame_hooks::setBackgroundPicture(tab.mainbg);
    }
    if (tab.leavetime != loaded.time1)
        writeValue("leavetime", tab.leavetime, QStringLiteral("退房时间设置出错"), tell);
    if (tab.moreleavetime != loaded.time2)
        writeValue("moreleavetime", tab.moreleavetime, QStringLiteral("延时退房时间设置出错"), tell);

    // Written at every save; a rule that is off leaves its time or amounts as stored.
    const QString early = QStringLiteral("开房时间设置出错");
    writeValue("ifstarttime", onOff(tab.ifstarttime), early, tell);
    if (tab.ifstarttime)
        writeValue("starttime", tab.starttime, early, tell);
    const QString cleaned = QStringLiteral("打扫房转空房时间设置出错");
    writeValue("ifzkf", onOff(tab.ifzkf), cleaned, tell);
    if (tab.ifzkf)
        writeValue("zkftime", tab.zkftime, cleaned, tell);
    const QString registration = QStringLiteral("登记时处理设置出错");
    writeValue("dj", onOff(tab.dj), registration, tell);
    writeValue("vip", onOff(tab.vip), registration, tell);
    const QString hourly = QStringLiteral("钟点房设置出错");
    writeValue("ifzdf", onOff(tab.ifzdf), hourly, tell);
    if (tab.ifzdf) {
        writeValue("zdfy", tab.zdfy, hourly, tell);
        writeValue("zdfxs", tab.zdfxs, hourly, tell);
    }
    writeValue("xpkd", tab.receipt58 ? QStringLiteral("58") : QStringLiteral("78"), QStringLiteral("小票打印宽度设置出错"),
               tell);

    TellingReporter reporter(tell);
    saveTableRows(t, housekeepingDateTime(tab.housekeepingTime, pcNow().date()), tab.confirmCheckOut, &reporter);
}

QVariant housekeepingDateTime(const QString &shown, const QDate &today)
{
    const auto time = behaviour::parseTime(shown);
    if (!time)
        return QVariant();
    return QDateTime(today, *time);
}

bool storeHousekeepingTime(Operation &op, const QVariant &at)
{
    return op.execute(QStringLiteral("UPDATE 系统设置表 SET 时间值 = ? WHERE 编号 = 6"), {at},
                      QStringLiteral("自动房务处理设置出错"));
}

bool storeCheckOutConfirmation(Operation &op, bool needed)
{
    // The database's text alone tells what failed.
    const QString failText;
    const auto counted = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 系统设置表 WHERE 编号 = 1"), {}, failText);
    if (op.failed())
        return false;
    if (!counted || counted->integer(QStringLiteral("n")) == 0)
        return op.execute(QStringLiteral("INSERT INTO 系统设置表 (编号, 备注) VALUES (1, ?)"), {onOff(needed)}, failText);
    return op.execute(QStringLiteral("UPDATE 系统设置表 SET 备注 = ? WHERE 编号 = 1"), {onOff(needed)}, failText);
}

bool saveTableRows(Transaction &t, const QVariant &housekeepingAt, bool confirmCheckOut, FailureReporter *reporter)
{
    Operation op(t, kSaveTitle, reporter);
    return storeHousekeepingTime(op, housekeepingAt) && storeCheckOutConfirmation(op, confirmCheckOut) && op.commit();
}

} // namespace system_options
