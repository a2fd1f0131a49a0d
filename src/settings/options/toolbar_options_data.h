#pragma once

#include "hotel/behaviour.h"

#include <QString>
#include <functional>

// The third tab "工具栏设置" of the options window: the frame toolbar's four values of this PC
// (behaviour::toolbar). The load shows them and notes what it found; the save writes only what
// differs from that. A failed read or write is told and the work goes on.
namespace toolbar_options {

// Where the button texts stand: rb_1, rb_2, rb_3.
enum class TextPlace { Bottom, Right, None };

// What the tab's controls show.
struct Tab {
    bool show = true;                     // cbx_8 "显示工具栏"
    bool tips = true;                     // cbx_10 "显示工具栏提示"
    TextPlace place = TextPlace::Bottom;  // gb_3 "工具栏样式"
    bool smallPictures = false;           // rb_6 "16 * 16 象素" (else rb_7 "24 * 24 象素")
};

// What the load found (the window's variables of the tab).
struct Loaded {
    bool showtoolbar = false;
    QString typetoolbar;    // the text as read, "0" when it could not be read
    bool tiptoolbar = false;
    int sizetoolbar = behaviour::toolbar::kLargePictures;  // 16 or 24
};

struct LoadResult {
    Tab tab;
    Loaded loaded;
};

// One message of the load (title kLoadTitle) or of the save (kSaveTitle).
using Tell = std::function<void(const QString &text)>;
inline const QString kLoadTitle = QStringLiteral("出错");
inline const QString kSaveTitle = QStringLiteral("错误");

// The tab lets only the picture size change: unticking a box, or choosing another text place
// than under the pictures, is refused under "提示" and undone.
inline const QString kRefusalTitle = QStringLiteral("提示");
inline const QString kCannotUntick = QStringLiteral("该功能不能取消！");
inline const QString kCannotChange = QStringLiteral("该功能不能更改！");

// Reads the four values, telling each that cannot be read (it then counts as "0").
LoadResult load(const Tell &tell);

// Writes the values whose choice differs from `loaded`, telling each failed write.
void save(const Tab &tab, const Loaded &loaded, const Tell &tell);

// "恢复默认设置": toolbar and tips shown, texts under 16 x 16 pictures.
Tab defaultChoices();

} // namespace toolbar_options
