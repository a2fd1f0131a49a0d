/*
 * Decides which groups and buttons the side bar offers for a set of rights, and draws them. One
 * constant table feeds everything: contents() filters it by the marks and picks the language,
 * fill() puts the result on the bar, and allows() applies the same test to a single button id.
 * Because display and permission share buttonAdded(), a button that is shown is also allowed under
 * the same marks.
 */
#include "shell/outlook_bar.h"

#include "uikit/nvo_qq_group.h"
#include "uikit/uo_qq_pb.h"

namespace outlook {
namespace {

// Which rights add a button: with its group, or only with one flag (and, for flag 1, the duty
// that the flag-1 mark already includes).
struct ButtonDef {
    const char *id;
    const char *chinese;
    const char *english;
    const char *picture;
    // A nonzero flag is needed in addition to the group's own condition, not instead of it.
    int flag;  // 0: whenever the group is added
};

// Either flag adds the group; an orFlag of 0 means there is no second one.
struct GroupDef {
    const char *id;
    const char *chinese;
    const char *english;
    int flag;
    int orFlag;
    QList<ButtonDef> buttons;
};

const QList<GroupDef> &table()
{
    // Built on the first call and shared afterwards. Ids are matched as text and need not run in
    // order: 前台处理-14 stands after 前台处理-4, so place a button by position and leave its id alone.
    static const QList<GroupDef> groups{
        {"前台处理", "前台处理", "Front desk", 17, 1,
         {
             {"前台处理-1", "客人登记", "registration", "krdj", 17},
             {"前台处理-2", "客人预定", "Reservation", "kryd", 17},
             {"前台处理-3", "预定处理", "Reservation proc", "ydcl", 17},
             {"前台处理-4", "客房入住", "check in", "krrz", 17},
             {"前台处理-14", "物品寄存", "Goods check", "wpjc", 17},
             {"前台处理-5", "客房续住", "overstay", "krxz", 1},
             {"前台处理-6", "客人换房", "change room", "krhf", 1},
             {"前台处理-7", "客人退房", "check out", "krtf", 1},
             {"前台处理-8", "客人结账", "Settle accounts", "krjz", 1},
             {"前台处理-9", "签单结款", "pay signed", "qdjz", 1},
             {"前台处理-10", "票据打印", "print bill", "pjdy", 1},
             {"前台处理-11", "餐饮费入账", "ad dining fee", "cyf", 1},
             {"前台处理-12", "电话费入账", "ad tel fee", "dhf", 1},
             {"前台处理-13", "杂费入账", "ad mis.fee", "cf", 1},
         }},
        {"查询处理", "查询处理", "Inquiry", 2, 0,
         {
             {"查询处理-1", "客人信息资料", "guest info", "krxx", 0},
             {"查询处理-2", "客人消费记录", "expense record", "krxf", 0},
             {"查询处理-3", "预住过期提醒", "Rem. of defer", "yztx", 0},
             {"查询处理-4", "交接缴款记录", "Rec. of handover", "jjk", 0},
             {"查询处理-5", "签单业务数据", "Signed bill", "qdsj", 0},
             {"查询处理-6", "客房状态图示", "Room status", "kfts", 0},
         }},
        {"系统报表", "经理查询", "Manager inquire", 3, 0,
         {
             {"系统报表-1", "客房结帐报表", "Check_in rep.", "rzbb", 0},
             {"系统报表-4", "客房结帐汇总报表", "check out rep.", "jzbb", 0},
             {"系统报表-2", "客房收益时间分组报表", "time group rep.", "sybb", 0},
             {"系统报表-3", "客房收益房间分组报表", "room group rep.", "hzbb", 0},
         }},
        {"财务管理", "财务管理", "Financial", 12, 0,
         {
             {"财务管理-1", "上缴营业款", "money up", "cwsj", 0},
             {"财务管理-2", "下放营业款", "money down", "cwxf", 0},
         }},
        {"系统维护", "系统维护", "System mainte.", 4, 5,
         {
             {"系统维护-1", "系统选项", "System option", "xtsx", 4},
             {"系统维护-4", "黑名单管理", "blacklist", "hmd", 4},
             {"系统维护-2", "酒店设置", "hotel info", "jdsz", 4},
             {"系统维护-3", "数据库维护", "database mainte.", "sjk", 5},
         }},
    };
    return groups;
}

bool groupAdded(const GroupDef &group, const menu_rights::Marks &marks)
{
    return marks.on(group.flag) || (group.orFlag != 0 && marks.on(group.orFlag));
}

// With flag 1 but not 17, the 前台处理 group appears with its nine cashier buttons and without the
// five reception ones. With flag 5 but not 4, 系统维护 holds just 数据库维护.
bool buttonAdded(const GroupDef &group, const ButtonDef &button, const menu_rights::Marks &marks)
{
    return groupAdded(group, marks) && (button.flag == 0 || marks.on(button.flag));
}

QString pictureName(const char *name)
{
    // For example, krdj becomes kImageBase followed by \images\krdj.bmp.
    return kImageBase + QStringLiteral("\\images\\") + QLatin1String(name) + QStringLiteral(".bmp");
}

} // namespace

// Ids are the same in both languages; the choice affects captions alone, so a click can be checked
// without knowing the language.
QList<Group> contents(const menu_rights::Marks &marks, bool chinese)
{
    QList<Group> groups;
    for (const GroupDef &def : table()) {
        if (!groupAdded(def, marks))
            continue;
        Group group{QString::fromUtf8(def.id), QString::fromUtf8(chinese ? def.chinese : def.english), {}};
        for (const ButtonDef &button : def.buttons) {
            if (buttonAdded(def, button, marks))
                group.buttons.append({QString::fromUtf8(button.id),
                                      QString::fromUtf8(chinese ? button.chinese : button.english),
                                      pictureName(button.picture)});
        }
        groups.append(group);
    }
    return groups;
}

// Tests the marks passed in now, not those the bar was filled with. An unknown id is refused.
bool allows(const menu_rights::Marks &marks, const QString &btnid)
{
    for (const GroupDef &group : table()) {
        for (const ButtonDef &button : group.buttons) {
            if (QString::fromUtf8(button.id) == btnid)
                return buttonAdded(group, button, marks);
        }
    }
    return false;
}

// Ignores rights, so it also lists buttons the current operator cannot see.
QStringList allButtonIds()
{
    QStringList ids;
    for (const GroupDef &group : table()) {
        for (const ButtonDef &button : group.buttons)
            ids << QString::fromUtf8(button.id);
    }
    return ids;
}

void fill(uo_qq_pb *bar, const QList<Group> &groups)
{
    if (!bar)
        return;
    // Old groups go first; otherwise a refill after a change of rights would add to them.
    bar->of_deletegroup();
    for (const Group &group : groups) {
        nvo_qq_group *added = bar->of_addgroup(group.id, group.caption);
        for (const Button &button : group.buttons)
            added->of_addbutton(button.id, button.caption, button.picture);
    }
    bar->of_movespeed(5);
    bar->of_draw();
}

} // namespace outlook
