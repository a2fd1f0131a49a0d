/*
 * Holds the control rectangles of four room boards and computes how six of them change to suit the
 * board's actual size. Each design merges groups shared between boards with a group of its own
 * into one hash keyed by control name. reloadPlaces looks up its rectangles there and changes the
 * copies step by step, each step building on the one before, so the order of its statements
 * matters. The designs themselves are never changed.
 */
#include "frontdesk/boards/board_design.h"

#include <initializer_list>
#include <utility>

namespace room_board {

namespace {

using Places = std::initializer_list<std::pair<const char *, QRect>>;

// A name found in two groups gets the later group's rectangle, because insert replaces. The lists
// merely refer to their elements while the hash holds copies, so the result does not depend on the
// lists' lifetime.
QHash<QString, QRect> places(std::initializer_list<Places> groups)
{
    QHash<QString, QRect> all;
    for (const Places &group : groups)
        for (const auto &[name, place] : group)
            all.insert(QLatin1String(name), place);
    return all;
}

const Places kExitAndRefresh{{"cb_2", {0, 0, 256, 96}}, {"cb_3", {293, 0, 256, 96}}};

// The Chinese boards' legend, view buttons and counts.
const Places kChineseBand{
    {"st_4", {663, 40, 174, 60}},    {"p_1", {837, 12, 169, 112}},   {"st_5", {1029, 40, 174, 60}},
    {"p_2", {1207, 12, 169, 112}},   {"st_6", {1408, 40, 174, 60}},  {"p_3", {1586, 12, 169, 112}},
    {"st_8", {1792, 40, 174, 60}},   {"p_5", {1970, 12, 169, 112}},  {"p_7", {2345, 12, 169, 112}},
    {"st_11", {2560, 40, 183, 64}},  {"p_6", {2738, 12, 169, 112}},  {"st_20", {2949, 40, 229, 64}},
    {"p_8", {3127, 36, 101, 72}},    {"st_21", {3273, 40, 183, 64}}, {"p_9", {3451, 36, 101, 72}},
    {"st_7", {91, 124, 174, 60}},    {"p_4", {274, 96, 169, 112}},   {"cb_4", {663, 164, 283, 76}},
    {"cb_7", {960, 164, 283, 76}},   {"cb_5", {0, 104, 352, 76}},    {"cb_6", {379, 104, 352, 76}},
    {"st_13", {1312, 168, 302, 64}}, {"st_14", {1618, 168, 302, 64}}, {"st_15", {1925, 168, 302, 64}},
    {"st_16", {2231, 168, 302, 64}}, {"st_17", {2537, 168, 302, 64}}, {"st_18", {2843, 168, 302, 64}},
    {"st_19", {3150, 164, 512, 64}}};

// The status boards' filter column, room list, detail pane and the hidden frame over it.
const Places kStatusLists{
    {"st_1", {0, 192, 475, 60}},       {"lb_1", {0, 252, 681, 500}},    {"st_2", {0, 756, 421, 60}},
    {"lb_2", {0, 820, 681, 616}},      {"st_3", {0, 1424, 430, 60}},    {"lb_3", {0, 1484, 681, 700}},
    {"lv_1", {695, 252, 1499, 1192}},  {"gb_1", {699, 1224, 2446, 796}}, {"dw_2", {699, 1488, 3163, 516}},
    {"st_10", {2990, 60, 1143, 72}}};

// The information boards' filter column and room list.
const Places kInformationLists{
    {"st_1", {0, 192, 343, 60}}, {"lb_1", {0, 252, 649, 496}}, {"st_2", {0, 752, 343, 60}},
    {"lb_2", {0, 820, 654, 616}}, {"lb_3", {0, 1484, 681, 700}}, {"lv_1", {658, 252, 1499, 1396}}};

} // namespace

// Built at the first call and kept, so the reference stays valid for callers. The closing 50 and
// true are listHeightLess and detailPane.
const BoardDesign &chineseStatusDesign()
{
    // The band of the Chinese boards over the status board's lists; the house-use caption is st_9.
    static const BoardDesign design{
        {4750, 2096}, places({kExitAndRefresh, kChineseBand, kStatusLists, {{"st_9", {2167, 40, 197, 72}}}}), 50, true};
    return design;
}

// Does not use kChineseBand, since the band's captions and counts have other places and widths
// here: st_13 is 535 wide against 302.
const BoardDesign &englishStatusDesign()
{
    static const BoardDesign design{
        {4750, 2096},
        places({kExitAndRefresh,
                kStatusLists,
                {{"st_4", {640, 40, 178, 60}},    {"p_1", {818, 12, 169, 112}},    {"st_5", {1024, 40, 274, 60}},
                 {"p_2", {1280, 12, 169, 112}},   {"st_6", {1495, 40, 174, 60}},   {"p_3", {1673, 12, 169, 112}},
                 {"st_8", {1883, 40, 174, 60}},   {"p_5", {2057, 12, 169, 112}},   {"st_9", {2267, 40, 197, 72}},
                 {"p_7", {2446, 12, 169, 112}},   {"st_11", {2551, 40, 183, 64}},  {"p_6", {2729, 12, 169, 112}},
                 {"st_7", {18, 116, 174, 60}},    {"p_4", {192, 88, 169, 112}},    {"cb_4", {690, 164, 274, 76}},
                 {"cb_7", {997, 164, 274, 76}},   {"cb_5", {0, 100, 352, 76}},     {"cb_6", {379, 100, 352, 76}},
                 {"st_13", {1362, 160, 535, 60}}, {"st_14", {1915, 160, 535, 60}}, {"st_15", {2469, 160, 535, 60}},
                 {"st_16", {3022, 160, 535, 60}}, {"st_17", {3575, 160, 462, 72}}, {"st_18", {2907, 172, 302, 64}},
                 {"st_19", {4064, 160, 626, 60}}}}),
        50, true};
    return design;
}

// A name can stand in quite different places on the two kinds of board: st_9 is in the top band at
// 2167, 40 on the status boards but at 736, 1744 here, where st_12 has the band's place. Such
// names therefore belong in a board's own group, not in a shared one.
const BoardDesign &chineseInformationDesign()
{
    static const BoardDesign design{
        {3954, 2048},
        places({kExitAndRefresh,
                kChineseBand,
                kInformationLists,
                {{"st_12", {2167, 40, 197, 72}},  {"st_3", {0, 1424, 343, 60}},     {"gb_1", {699, 1672, 2537, 332}},
                 {"st_9", {736, 1744, 224, 60}},  {"sle_1", {983, 1744, 347, 88}},  {"st_10", {1339, 1744, 343, 60}},
                 {"sle_2", {1691, 1744, 347, 88}}, {"cb_10", {2057, 1744, 302, 88}}, {"ddlb_1", {2382, 1744, 453, 88}},
                 {"cb_12", {2839, 1744, 329, 88}}, {"cb_1", {745, 1872, 654, 88}},   {"cb_8", {1650, 1872, 654, 88}},
                 {"cb_9", {2514, 1872, 654, 88}}}}),
        250, false};
    return design;
}

// st_3 is left out of kInformationLists because the two information boards give it different
// widths, 343 and 430.
const BoardDesign &englishInformationDesign()
{
    static const BoardDesign design{
        {3954, 2048},
        places({kExitAndRefresh,
                kInformationLists,
                {{"st_4", {576, 40, 178, 60}},    {"p_1", {759, 12, 169, 112}},    {"st_5", {946, 40, 274, 60}},
                 {"p_2", {1207, 12, 169, 112}},   {"st_6", {1408, 40, 174, 60}},   {"p_3", {1586, 12, 169, 112}},
                 {"st_8", {1792, 40, 174, 60}},   {"p_5", {1970, 12, 169, 112}},   {"st_12", {2167, 40, 197, 72}},
                 {"p_7", {2345, 12, 169, 112}},   {"st_11", {2473, 40, 183, 64}},  {"p_6", {2651, 12, 169, 112}},
                 {"st_7", {91, 124, 174, 60}},    {"p_4", {274, 96, 169, 112}},    {"cb_4", {663, 164, 283, 76}},
                 {"cb_7", {960, 164, 283, 76}},   {"cb_5", {0, 104, 352, 76}},     {"cb_6", {379, 104, 352, 76}},
                 {"st_13", {1253, 172, 425, 60}}, {"st_14", {1673, 172, 425, 60}}, {"st_15", {2103, 172, 425, 60}},
                 {"st_16", {2546, 172, 425, 60}}, {"st_17", {3003, 172, 425, 72}}, {"st_18", {2843, 172, 302, 64}},
                 {"st_19", {3438, 168, 512, 60}}, {"st_3", {0, 1424, 430, 60}},    {"gb_1", {699, 1672, 2405, 332}},
                 {"st_9", {736, 1744, 224, 60}},  {"sle_1", {983, 1744, 347, 88}}, {"st_10", {1339, 1744, 146, 60}},
                 {"sle_2", {1467, 1744, 347, 88}}, {"cb_10", {1806, 1744, 128, 88}}, {"ddlb_1", {1938, 1744, 453, 88}},
                 {"cb_12", {2391, 1740, 667, 88}}, {"cb_1", {818, 1872, 654, 88}},  {"cb_8", {1728, 1872, 654, 88}},
                 {"cb_9", {2514, 1872, 654, 88}}}}),
        250, false};
    return design;
}

ReloadPlaces reloadPlaces(const BoardDesign &design, const QSize &boardUnits)
{
    // A name the design lacks gives a null rectangle. That is the case for dw_2 on the information
    // boards, where detailPane is false and nothing below touches it.
    const auto at = [&design](const char *name) { return design.places.value(QLatin1String(name)); };
    // The values must follow the order of ReloadPlaces' members. All are QRects, so the compiler
    // would accept two that were swapped.
    ReloadPlaces r{at("lv_1"), at("lb_2"), at("lb_3"), at("st_3"), at("gb_1"), at("dw_2")};
    r.lv_1.setHeight(boardUnits.height() - design.listHeightLess);
    // On a status board 4750 wide this gives 4005; with lv_1 starting at 695 the list ends at
    // 4700, 50 short of the edge.
    r.lv_1.setWidth(boardUnits.width() - 745);
    // The floor list ends where the room list ends; the type list takes half of what the two
    // hold then, less 67 (cut to whole units), and the floor list and its caption follow it.
    const auto floorsToListBottom = [&r] { r.lb_3.setHeight(r.lv_1.y() + r.lv_1.height() - r.lb_3.y()); };
    // First pass, with lb_3 still at its drawn top, to find the height the two lists have to
    // share. For the Chinese status board at 4750 by 2096, lv_1 ends at 252 + 2046 = 2298, so lb_3
    // gets 2298 - 1484 = 814.
    floorsToListBottom();
    // Continuing the example: (616 + 814) * 0.5 - 67 = 648. An odd sum would leave a half, which
    // the cast drops.
    r.lb_2.setHeight(int((r.lb_2.height() + r.lb_3.height()) * 0.5 - 67));
    // The 70 units between the lists hold the caption: lb_3 moves to 820 + 648 + 70 = 1538 and
    // st_3 to 1468.
    r.lb_3.moveTop(r.lb_2.y() + r.lb_2.height() + 70);
    r.st_3.moveTop(r.lb_3.y() - 70);
    // Needed again because moveTop keeps the height: from 1538 the list now gets 760 and ends at
    // 2298 once more.
    floorsToListBottom();
    // gb_1 goes to the list's left, its foot on the floor list's foot; the room list ends where
    // it begins (the detail pane, which follows it, lets the list run on a little).
    const QPoint moved = QPoint(r.lv_1.x(), r.lb_3.y() + r.lb_3.height() - r.gb_1.height()) - r.gb_1.topLeft();
    // Kept as an offset, because the detail pane below has to move by it too. In the example gb_1
    // goes from 699, 1224 to 695, 1502, an offset of -4, 278.
    r.gb_1.translate(moved);
    if (design.detailPane) {
        r.gb_1.setWidth(r.lv_1.width());
        r.dw_2.setWidth(r.lv_1.width());
        // 20 less than the frame's move: dw_2 goes from 1488 to 1746.
        r.dw_2.translate(moved.x(), moved.y() - 20);
        // Shortening lv_1 has to come last, as the floor list and gb_1 were placed by its full
        // height. In the example it becomes 1502 - 252 + 210 = 1460 and ends at 1712, 34 above
        // dw_2.
        r.lv_1.setHeight(r.gb_1.y() - r.lv_1.y() + 210);
    } else {
        // For the Chinese information board at 3954 by 2048, gb_1 starts at 1718, so the list gets
        // 1466 and ends exactly there.
        r.lv_1.setHeight(r.gb_1.y() - r.lv_1.y());
    }
    return r;
}

} // namespace room_board
