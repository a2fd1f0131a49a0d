/*
 * Describes the six posting windows, three kinds in two languages, as data: size, control places,
 * captions, message boxes and switches. The builders chinese and english fill an Edition with what
 * their language shares and then add what belongs to the kind. editions() builds all six once and
 * hands out pointers to them, and edition() finds one by window name. The Edition methods answer
 * questions about single controls by searching the tables, in which a control is known by its
 * name.
 */
#include "frontdesk/charge_posting/posting_editions.h"

#include "frontdesk/charge_posting/names.h"

#include <algorithm>

namespace posting {

using charge_posting::Kind;

namespace {

// The literals are UTF-8 and mostly Chinese, so they are decoded explicitly as such; a Latin-1
// conversion would garble them.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// --- places ------------------------------------------------------------------------------------

// The telephone window's design; the English telephone window has none of its own.
const QList<Place> kTelephonePlaces = {
    {"gb_1", 37, 0, 768, 1600},      {"st_7", 78, 32, 343, 60},        {"sle_bh", 73, 92, 695, 96, 20},
    {"tv_1", 73, 204, 695, 1364, 10}, {"gb_2", 841, 0, 1280, 1504},     {"st_6", 878, 36, 343, 60},
    {"dw_1", 878, 100, 1207, 604, 20}, {"st_4", 983, 768, 283, 60},     {"sle_4", 1271, 768, 731, 80, 20},
    {"st_1", 983, 892, 283, 60},     {"sle_1", 1271, 892, 731, 80, 20}, {"st_2", 983, 1032, 283, 60},
    {"sle_2", 1271, 1020, 731, 80, 30}, {"st_3", 983, 1172, 393, 60},   {"em_1", 1381, 1152, 622, 80, 40},
    {"st_5", 983, 1300, 393, 60},    {"em_2", 1381, 1280, 622, 80, 50}, {"cb_1", 1221, 1536, 343, 104, 50},
    {"cb_2", 1591, 1536, 343, 104, 60}, {"ole_1", 1024, 1576, 146, 128},
};

// The dining window's design; the English dining window has none of its own.
const QList<Place> kDiningPlaces = {
    {"gb_1", 0, 32, 695, 1600},       {"st_7", 37, 64, 343, 60},         {"sle_bh", 37, 124, 622, 96, 10},
    {"tv_1", 37, 240, 622, 1360, 20}, {"gb_2", 731, 32, 1280, 1408},     {"st_6", 777, 68, 343, 56},
    {"dw_1", 768, 132, 1198, 572, 60}, {"st_4", 873, 768, 293, 64},      {"sle_4", 1161, 768, 731, 80, 70},
    {"st_1", 873, 892, 274, 60},      {"sle_1", 1161, 888, 731, 80, 20}, {"st_2", 873, 1024, 274, 60},
    {"sle_2", 1161, 1020, 731, 80, 30}, {"st_3", 873, 1140, 393, 60},    {"em_1", 1271, 1140, 622, 80, 40},
    {"st_5", 873, 1268, 393, 60},     {"em_2", 1271, 1268, 622, 80, 50}, {"cb_1", 1257, 1504, 343, 104, 50},
    {"cb_2", 1627, 1504, 343, 104, 60}, {"ole_1", 873, 1508, 146, 128},
};

// The English telephone and dining windows keep the Chinese places, with the labels moved to the
// left and the amount fields to the right, so that the English captions have their room.
const QList<Place> kTelephonePlacesEnglish = {
    {"gb_1", 37, 0, 768, 1600},       {"st_7", 78, 32, 343, 60},          {"sle_bh", 73, 92, 695, 96, 20},
    {"tv_1", 73, 204, 695, 1364, 10}, {"gb_2", 841, 0, 1359, 1504},       {"st_6", 878, 36, 500, 60},
    {"dw_1", 878, 100, 1207, 604, 20}, {"st_4", 878, 768, 393, 60},       {"sle_4", 1271, 768, 731, 80, 20},
    {"st_1", 878, 892, 393, 60},      {"sle_1", 1271, 892, 731, 80, 20},  {"st_2", 878, 1032, 393, 60},
    {"sle_2", 1271, 1020, 731, 80, 30}, {"st_3", 878, 1172, 640, 60},     {"em_1", 1540, 1152, 622, 80, 40},
    {"st_5", 878, 1300, 640, 60},     {"em_2", 1540, 1280, 622, 80, 50},  {"cb_1", 1221, 1536, 343, 104, 50},
    {"cb_2", 1591, 1536, 343, 104, 60}, {"ole_1", 1024, 1576, 146, 128},
};

// Compared with the Chinese table, st_3 starts at 768 instead of 873 and is 600 wide, so it ends
// at 1368, short of em_1, which moves from 1271 to 1400. The frame gb_2 grows by 100 to 1380 and
// ends at 2111, which still encloses em_1's right edge at 2022. A change to one of these numbers
// has to keep the others in step.
const QList<Place> kDiningPlacesEnglish = {
    {"gb_1", 0, 32, 695, 1600},       {"st_7", 37, 64, 343, 60},          {"sle_bh", 37, 124, 622, 96, 10},
    {"tv_1", 37, 240, 622, 1360, 20}, {"gb_2", 731, 32, 1380, 1408},      {"st_6", 777, 68, 500, 56},
    {"dw_1", 768, 132, 1198, 572, 60}, {"st_4", 768, 768, 393, 64},       {"sle_4", 1161, 768, 731, 80, 70},
    {"st_1", 768, 892, 393, 60},      {"sle_1", 1161, 888, 731, 80, 20},  {"st_2", 768, 1024, 393, 60},
    {"sle_2", 1161, 1020, 731, 80, 30}, {"st_3", 768, 1140, 600, 60},     {"em_1", 1400, 1140, 622, 80, 40},
    {"st_5", 768, 1268, 600, 60},     {"em_2", 1400, 1268, 622, 80, 50},  {"cb_1", 1257, 1504, 343, 104, 50},
    {"cb_2", 1627, 1504, 343, 104, 60}, {"ole_1", 873, 1508, 146, 128},
};

// The sundry window. The item list's height is its closed height (the design counts the list
// dropped down).
const QList<Place> kSundryPlaces = {
    {"rb_1", 14, 4, 320, 68},          {"rb_2", 343, 4, 329, 68},          {"gb_1", 0, 72, 658, 1248},
    {"st_7", 41, 112, 343, 64},        {"sle_bh", 37, 180, 585, 96, 10},   {"tv_1", 37, 304, 585, 992, 20},
    {"gb_2", 695, 76, 1280, 1248},     {"st_6", 741, 112, 343, 52},        {"dw_1", 731, 180, 1207, 420, 60},
    {"st_4", 837, 576, 293, 64},       {"sle_4", 1125, 576, 731, 80},      {"st_2", 837, 632, 274, 60},
    {"sle_2", 1120, 632, 731, 80, 30}, {"st_1", 837, 724, 274, 60},        {"sle_1", 1120, 724, 731, 80, 20},
    {"st_3", 837, 820, 279, 60},       {"em_1", 1120, 820, 731, 80, 40},   {"st_8", 837, 916, 279, 64},
    {"ddlb_1", 1120, 912, 731, 80, 60}, {"st_9", 837, 1016, 229, 60},      {"sle_sl", 1120, 1020, 731, 80, 70},
    {"st_5", 837, 1124, 274, 64},      {"em_2", 1120, 1124, 731, 80, 50},  {"cb_1", 837, 1216, 256, 92, 50},
    {"cb_2", 1207, 1216, 288, 92, 60}, {"dw_2", 23, 1336, 1966, 616, 70},
    {"st_10", 37, 1972, 1682, 72},     {"ole_1", 480, 372, 146, 128},
};

// The English sundry window: labels further left, fields of its own widths (a little further right
// than its design, for the captions), two spare fields.
const QList<Place> kSundryPlacesEnglish = {
    {"rb_1", 14, 4, 485, 68},          {"rb_2", 512, 4, 960, 68},          {"gb_1", 0, 72, 658, 1248},
    {"st_7", 41, 112, 370, 64},        {"sle_bh", 37, 180, 585, 96, 10},   {"tv_1", 37, 304, 585, 992, 20},
    {"gb_2", 695, 76, 1280, 1248},     {"st_6", 741, 112, 581, 52},        {"dw_1", 731, 180, 1207, 420, 60},
    {"st_4", 837, 576, 283, 64},       {"sle_4", 1125, 576, 731, 80},      {"st_2", 713, 632, 370, 60},
    {"sle_2", 1090, 632, 850, 80, 30}, {"st_1", 713, 724, 370, 60},        {"sle_1", 1090, 724, 850, 80, 20},
    {"st_3", 713, 820, 630, 60},       {"em_1", 1350, 820, 590, 80, 40},   {"st_8", 713, 912, 630, 64},
    {"ddlb_1", 1350, 912, 590, 80, 60}, {"st_9", 713, 1020, 370, 60},      {"sle_sl", 1090, 1020, 850, 80, 70},
    {"st_5", 713, 1124, 630, 64},      {"em_2", 1350, 1124, 590, 80, 50},  {"cb_1", 837, 1216, 279, 92, 50},
    {"cb_2", 1207, 1216, 288, 92, 60}, {"dw_2", 23, 1336, 1966, 616, 70},
    {"st_10", 37, 1972, 1682, 72},     {"sle_3", 1097, 468, 727, 92},      {"sle_5", 229, 1460, 658, 96},
    {"ole_1", 480, 372, 146, 128},
};

// --- texts -------------------------------------------------------------------------------------

// The kind's word in the Chinese labels and captions.
QString chineseWord(Kind kind)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added.
    switch (kind) {
    case Kind::Telephone: return u("电话费");
    case Kind::Dining: return u("餐饮费");
    case Kind::Sundry: return u("杂费");
    }
    // Reached only by a value outside the three enumerators; the empty word would leave the
    // captions with just their fixed parts.
    return {};
}

Box chineseAmountCheck(Kind kind)
{
    // The word goes in twice: for Dining the text begins 餐饮费用必须大于零 and then speaks of the room's
    // 餐饮费. The first use is completed by the 用 that starts the next literal. The English dining
    // window takes this box over as well.
    const QString word = kind == Kind::Dining ? u("餐饮费") : u("电话费");
    return {u("提示"), word + u("用必须大于零，如果该房间") + word + u("为零， 则关闭该窗口！")};
}

// These boxes and the hint are objects set up during static initialization, and the builders copy
// them. The first call of editions() therefore has to come after that phase, not from another
// static object's constructor.
const Box kChineseConfirmation{u("确认"), u("你确认要入账吗？")};
const Box kEnglishConfirmation{u("inquiry"), u("confirm to add？")};
const Box kChineseSuccess{u("成功"), u("入账操作成功！")};
const Box kEnglishSuccess{u("Information："), u("Operate successfully!")};

// Both sundry editions carry this text; in the English one the label st_10 that holds it is
// hidden.
const QString kHint = u("注:在输入杂费项目时可输助记码后回车,系统会自动定位到该杂费项目");

// Fills the parts common to all three kinds first, composing them from the kind's word, and then
// lets the switch add the window's name, size and places. What the switch sets may extend the
// captions but relies on the earlier assignment, which replaces the whole list.
Edition chinese(Kind kind)
{
    Edition e;
    e.kind = kind;
    e.language = Language::Chinese;
    // For Telephone the word 电话费 yields the title 电话费入账 and the fee caption 电话费信息.
    const QString word = chineseWord(kind);
    e.title = word + u("入账");
    e.inHouseCaption = u("在住客人列表");
    e.unsettledCaption = u("已退未结客人列表");
    e.feeCaption = word + u("信息");
    // The amount labels read 已有电话费用： and 已有餐饮费用：, but 已有杂费： for Sundry, whose word takes no 用.
    const QString amountWord = kind == Kind::Sundry ? word : word + u("用");
    e.captions = {
        {u("st_7"), e.inHouseCaption},      {u("st_6"), e.feeCaption},
        {u("st_4"), u("客人编号：")},        {u("st_1"), u("房间编号：")},
        {u("st_2"), u("客人姓名：")},        {u("st_3"), u("已有") + amountWord + u("：")},
        {u("st_5"), u("增加") + amountWord + u("：")}, {u("cb_1"), u("保存(&S)")},
        {u("cb_2"), u("返回(&B)")},
    };
    e.amountCheck = chineseAmountCheck(kind);
    e.confirmation = kChineseConfirmation;
    e.success = kChineseSuccess;
    // Filled for every kind, though the missing item and the quantity concern sundry entries.
    // postSundry returns notEnoughStock unchanged and puts stockFailTitle over a failed stock
    // step.
    e.missingItem = {u("提示"), u("请输入杂费项目名称!")};
    e.badQuantity = {u("提示"), u("数量必须是大于零的数字!")};
    e.notEnoughStock = {u("提示:"), u("所输数量超出了库存量!")};
    e.stockFailTitle = u("错误");
    switch (kind) {
    case Kind::Telephone:
        e.windowName = names::w_trans_telephone;
        e.width = 2199;
        e.height = 1788;
        e.places = kTelephonePlaces;
        // Set in the two telephone editions and in no other.
        e.callAccountingSuffix = true;
        break;
    case Kind::Dining:
        e.windowName = names::w_trans_restaurant;
        e.width = 2085;
        e.height = 1784;
        e.places = kDiningPlaces;
        break;
    case Kind::Sundry:
        e.windowName = names::w_trans_cf;
        e.width = 2053;
        e.height = 2156;
        e.places = kSundryPlaces;
        // Hidden controls keep their entries in the places table, so has() is still true for them.
        // Code that asks whether a control is to be seen has to consult this list too.
        e.hidden = {u("st_4"), u("sle_4"), u("ole_1")};
        // These controls exist only in the sundry window's places, so their captions are appended
        // here and not in the shared list above.
        e.captions << std::pair{u("rb_1"), u("在住客人")} << std::pair{u("rb_2"), u("已退未结")}
                   << std::pair{u("st_8"), u("杂费项目：")} << std::pair{u("st_9"), u("数    量：")}
                   << std::pair{u("st_10"), kHint};
        break;
    }
    return e;
}

// Goes the same way as chinese, but shares less: the English windows word their labels
// differently, so most captions, the title and the amount check are set for each kind. Captions
// for the two frame labels may be left out, as the loop at the end supplies them.
Edition english(Kind kind)
{
    Edition e;
    e.kind = kind;
    e.language = Language::English;
    e.inHouseCaption = u("resident guest");
    e.unsettledCaption = u("checked out without paying the bill");
    // Only the two buttons read the same in all three windows. The cases below append to this
    // list, so it has to be assigned before the switch.
    e.captions = {
        {u("cb_1"), u("Save(&S)")}, {u("cb_2"), u("Exit(&B)")},
    };
    e.confirmation = kEnglishConfirmation;
    e.success = kEnglishSuccess;
    e.missingItem = {u("information"), u("please input miscellaneous fee!")};
    e.badQuantity = {u("information"), u("quantity must be a number bigger than zero!")};
    e.notEnoughStock = {u("error:"), u("stock is not enough!")};
    e.stockFailTitle = u("error");
    switch (kind) {
    case Kind::Telephone:
        e.windowName = names::w_trans_telephone_e;
        e.title = u("Add telephone fee");
        e.width = 2254;
        e.height = 1848;
        e.places = kTelephonePlacesEnglish;
        e.feeCaption = u("telephone fee info");
        // The captions standing over the frames while skins are on keep the Chinese window's words.
        e.captions << std::pair{u("st_7"), u("在住客人列表")} << std::pair{u("st_6"), u("电话费信息")};
        // With st_7 and st_6 already given above, the loop after the switch leaves this window's
        // frame captions alone.
        e.captions << std::pair{u("st_4"), u("account no")} << std::pair{u("st_1"), u("room no")}
                   << std::pair{u("st_2"), u("guest name")} << std::pair{u("st_3"), u("Had the telephone fee")}
                   << std::pair{u("st_5"), u("Add telephone  fee")};
        e.amountCheck = {u("information"), u("fee must be bigger than zero!")};
        e.callAccountingSuffix = true;
        // Set for the English telephone and dining windows; the sundry edition and the Chinese
        // ones leave the default.
        e.keepsFieldsAfterUpdate = true;
        break;
    case Kind::Dining:
        e.windowName = names::w_trans_restaurant_e;
        e.title = u("Add dining fee");
        e.width = 2149;
        e.height = 1796;
        e.places = kDiningPlacesEnglish;
        e.feeCaption = u("dining fee info");
        e.captions << std::pair{u("st_4"), u("account no")} << std::pair{u("st_1"), u("room no")}
                   << std::pair{u("st_2"), u("guest name")} << std::pair{u("st_3"), u("Had the dining fee")}
                   << std::pair{u("st_5"), u("Add dining fee")};
        // Its refusal and its question are the Chinese window's.
        e.amountCheck = chineseAmountCheck(kind);
        // Replaces the English question assigned before the switch, so this line has to stay after
        // that assignment.
        e.confirmation = kChineseConfirmation;
        e.keepsFieldsAfterUpdate = true;
        break;
    case Kind::Sundry:
        e.windowName = names::w_trans_cf_e;
        e.title = u("Add miscellaneous fee");
        e.width = 2053;
        e.height = 2092;
        e.places = kSundryPlacesEnglish;
        // Besides the controls hidden in the Chinese window, this takes in the hint and the two
        // spare fields sle_3 and sle_5, which only the English table places.
        e.hidden = {u("st_4"), u("sle_4"), u("st_10"), u("sle_3"), u("sle_5"), u("ole_1")};
        e.feeCaption = u("miscellaneous fee info");
        // The two radio buttons repeat the list captions set above, so the button and the caption
        // for the same guest list cannot drift apart.
        e.captions << std::pair{u("rb_1"), e.inHouseCaption} << std::pair{u("rb_2"), e.unsettledCaption}
                   << std::pair{u("st_4"), u("客人编号：")} << std::pair{u("st_2"), u("guest name：")}
                   << std::pair{u("st_1"), u("room no：")} << std::pair{u("st_3"), u("had miscellaneous fee")}
                   << std::pair{u("st_8"), u("miscellaneous fee ：")} << std::pair{u("st_9"), u("Quantity：")}
                   << std::pair{u("st_5"), u("Add miscellaneous fee")} << std::pair{u("st_10"), kHint}
                   << std::pair{u("sle_3"), u("none")};
        break;
    }
    // Supplies the frame labels where the case gave none: Dining and Sundry get "resident guest"
    // over the tree and their own feeCaption over the fields. It runs after the switch because
    // feeCaption is set there. The test for an empty caption keeps a control from being listed
    // twice. The loop runs over copies, so appending to captions does not disturb it.
    for (const auto &[control, words] : {std::pair{u("st_7"), e.inHouseCaption}, std::pair{u("st_6"), e.feeCaption}}) {
        if (e.caption(control).isEmpty())
            e.captions << std::pair{control, words};
    }
    return e;
}

} // namespace

bool Edition::has(const QString &control) const
{
    // Tells whether the window's design has the control at all, whether or not it is hidden.
    return place(control) != nullptr;
}

const Place *Edition::place(const QString &control) const
{
    // The returned pointer leads into this Edition's own list and is valid as long as the Edition
    // lives and its places stay unchanged. If a name stood in the table twice, the first entry
    // would win.
    for (const Place &p : places) {
        if (control == QLatin1String(p.control))
            return &p;
    }
    return nullptr;
}

QString Edition::caption(const QString &control) const
{
    // english() relies on an empty answer for a control that has no caption yet.
    return ui::textOf(captions, control);
}

QStringList Edition::tabOrder() const
{
    QList<Place> stops;
    for (const Place &p : places) {
        // Entries without a positive tab number, such as labels and frames, are no stops. The
        // hidden list is not consulted; the controls hidden in the sundry windows carry no tab
        // number in their tables.
        if (p.tab > 0)
            stops << p;
    }
    // Tab numbers repeat within a table, so the sort must be stable to let table order decide
    // among equals. In the Chinese telephone table tv_1 has 10 and comes first; then sle_bh, dw_1,
    // sle_4 and sle_1, all 20, follow as listed; em_2 comes before cb_1, both 50.
    std::stable_sort(stops.begin(), stops.end(), [](const Place &a, const Place &b) { return a.tab < b.tab; });
    QStringList order;
    for (const Place &p : std::as_const(stops))
        order << QLatin1String(p.control);
    return order;
}

QList<const Edition *> editions()
{
    // Built on the first call and kept until the program ends, so the pointers handed out stay
    // valid and two lookups of one window give the same address. A new edition has to be added
    // here to be found by edition().
    static const Edition all[] = {chinese(Kind::Telephone), chinese(Kind::Dining), chinese(Kind::Sundry),
                                  english(Kind::Telephone), english(Kind::Dining), english(Kind::Sundry)};
    QList<const Edition *> list;
    // The loop variable has to be a reference: the address of a copy would be invalid after each
    // round.
    for (const Edition &e : all)
        list << &e;
    return list;
}

const Edition *edition(const QString &windowName)
{
    // Each call makes a fresh list, but its pointers lead to the static array, so the result
    // outlives the list.
    for (const Edition *e : editions()) {
        if (windowName == QLatin1String(e->windowName))
            return e;
    }
    // A name that belongs to none of the six windows gives null, which the caller has to check.
    // The comparison is exact, including case.
    return nullptr;
}

} // namespace posting
