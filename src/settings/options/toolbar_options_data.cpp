#include "settings/options/toolbar_options_data.h"

#include "hotel/behaviour.h"

namespace toolbar_options {
namespace {

namespace values = behaviour::toolbar;

const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");

// The text read into a buffer preset to "0"; a failed read tells `missing`.
QString read(const QString &name, const char *missing, const Tell &tell)
{
    const auto value = behaviour::stored(name);
    if (!value)
        tell(QString::fromUtf8(missing));
    return value.value_or(kOff);
}

void write(const QString &name, const QString &value, const char *failure, const Tell &tell)
{
    if (!behaviour::write(name, value))
        tell(QString::fromUtf8(failure));
}

QString placeText(TextPlace place)
{
    switch (place) {
    case TextPlace::Right:
        return values::kRight;
    case TextPlace::None:
        return values::kNone;
    case TextPlace::Bottom:
        break;
    }
    return values::kBottom;
}

} // namespace

LoadResult load(const Tell &tell)
{
    LoadResult result;
    Tab &tab = result.tab;
    Loaded &loaded = result.loaded;

    loaded.showtoolbar = tab.show = read(values::kShow, "显示工具栏原设置读取出错！", tell) == kOn;

    // Exact texts only; any other, "right" among them, stands for under the pictures.
    loaded.typetoolbar = read(values::kType, "工具栏类型原设置读取出错！", tell);
    if (loaded.typetoolbar == values::kRight)
        tab.place = TextPlace::Right;
    else if (loaded.typetoolbar == values::kNone)
        tab.place = TextPlace::None;
    else
        tab.place = TextPlace::Bottom;

    loaded.tiptoolbar = tab.tips = read(values::kTips, "显示工具栏提示原设置读取出错！", tell) == kOn;

    tab.smallPictures = read(values::kSize, "工具栏尺寸原设置读取出错！", tell) == values::kSmall;
    loaded.sizetoolbar = tab.smallPictures ? values::kSmallPictures : values::kLargePictures;
    return result;
}

void save(const Tab &tab, const Loaded &loaded, const Tell &tell)
{
    if (tab.show != loaded.showtoolbar)
        write(values::kShow, tab.show ? kOn : kOff, "显示工具栏设置出错", tell);
    const QString place = placeText(tab.place);
    if (place != loaded.typetoolbar)
        write(values::kType, place, "工具栏样式设置出错", tell);
    if (tab.tips != loaded.tiptoolbar)
        write(values::kTips, tab.tips ? kOn : kOff, "显示工具栏提示设置出错", tell);
    const int size = tab.smallPictures ? values::kSmallPictures : values::kLargePictures;
    if (size != loaded.sizetoolbar)
        write(values::kSize, tab.smallPictures ? values::kSmall : values::kLarge, "工具栏尺寸设置出错", tell);
}

Tab defaultChoices()
{
    Tab tab;
    tab.show = true;
    tab.smallPictures = true;
    tab.tips = true;
    tab.place = TextPlace::Bottom;
    return tab;
}

} // namespace toolbar_options
