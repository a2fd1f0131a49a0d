/*
 * Holds the three deposit windows as data: one builder makes both Chinese editions, another the
 * English one, and the lookups hand out pointers into a single static list. Places, captions and
 * hidden controls refer to a control by its name, so a renamed control has to be changed in each
 * of them. The tab order is not stored but worked out from the places and the hidden list.
 */
#include "frontdesk/deposits/deposit_edition.h"

#include "frontdesk/deposits/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/names.h"

#include <algorithm>

namespace deposit_edition {

namespace {

// Decodes UTF-8 explicitly: even the English texts hold characters outside Latin-1, such as the
// full-width colon, which fromLatin1 would garble.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The Chinese design: the guest tree on the left, the deposit fields on the right.
const QList<Place> kPlaces = {
    {"gb_1", 37, 0, 768, 1600},        {"st_7", 78, 32, 343, 60},          {"sle_bh", 73, 92, 695, 96, 10},
    {"tv_1", 73, 204, 695, 1364, 20},  {"gb_2", 841, 0, 1300, 1504},       {"st_6", 878, 36, 343, 60},
    {"dw_1", 878, 100, 1207, 604, 30}, {"st_4", 983, 740, 283, 60},        {"sle_4", 1271, 740, 731, 80},
    {"st_1", 983, 740, 283, 60},       {"sle_1", 1271, 740, 731, 80},      {"st_2", 983, 856, 283, 60},
    {"sle_2", 1271, 856, 731, 80},     {"st_3", 983, 972, 393, 60},        {"em_1", 1381, 972, 622, 80},
    {"st_8", 983, 1088, 1120, 68},     {"st_5", 983, 1204, 393, 60},       {"em_2", 1381, 1204, 622, 80, 40},
    {"cbx_1", 983, 1308, 347, 76, 50}, {"cb_1", 1221, 1536, 343, 104, 60}, {"cb_2", 1591, 1536, 343, 104, 70},
    {"ole_1", 1024, 1576, 146, 128},
};

// The English design, a little wider for its captions; the tree is its first tab stop.
const QList<Place> kPlacesEnglish = {
    {"gb_1", 37, 0, 914, 1528},         {"st_7", 64, 32, 814, 60},          {"sle_bh", 73, 92, 842, 96, 20},
    {"tv_1", 73, 204, 842, 1300, 10},   {"gb_2", 969, 0, 1280, 1404},       {"st_6", 1006, 36, 343, 60},
    {"dw_1", 1006, 100, 1207, 604, 30}, {"st_4", 997, 740, 440, 60},        {"sle_4", 1450, 740, 700, 80},
    {"st_1", 997, 740, 440, 60},        {"sle_1", 1450, 740, 700, 80},      {"st_2", 997, 856, 440, 60},
    {"sle_2", 1450, 856, 700, 80},      {"st_3", 997, 972, 440, 60},        {"em_1", 1450, 972, 700, 80},
    {"st_8", 997, 1088, 1221, 68},      {"st_5", 997, 1204, 440, 60},       {"em_2", 1450, 1204, 700, 80, 40},
    {"cbx_1", 997, 1308, 347, 76, 50},  {"cb_1", 1225, 1428, 379, 104, 60}, {"cb_2", 1719, 1428, 379, 104, 70},
    {"ole_1", 1024, 1476, 146, 128},
};

// Fills Summary by position, so the order here must follow the struct's fields. Take and refund
// differ only in the amount line; it carries its own leading line feed, which keeps it apart from
// the total before it.
Summary chineseSummary(const char *amountLine)
{
    return {u("操作成功"), u("客人编号："), u("\n姓名："), u("\n押金合计：￥"), u(amountLine), u("元"),
            u("\n退房时根据实住天数计算应实收费用.\n\n现在是否打印住宿及押金凭证？")};
}

// Builds both Chinese windows on the same size and places. The kind decides the title, the label
// of em_2, whether the card box shows, the summary's amount line and the voucher layout.
Edition chinese(const char *windowName, Kind kind)
{
    const bool takes = kind == Kind::Take;
    Edition e;
    // Only the pointer is kept, so the name must live as long as the edition; the constants in
    // names do.
    e.windowName = windowName;
    e.kind = kind;
    e.title = takes ? u("交纳押金") : u("退返押金");
    e.width = 2213;
    e.height = 1720;
    e.places = kPlaces;
    // Both sit on exactly the places of st_1 and sle_1 and would overlap them if shown. sle_4 is
    // still built, because it holds the guest number of the chosen stay.
    e.hidden = {QStringLiteral("st_4"), QStringLiteral("sle_4")};
    // A refund is always paid in cash, so the bank card box is hidden; tabOrder() then leaves it
    // out as well.
    if (!takes)
        e.hidden << QStringLiteral("cbx_1");
    // The ampersand in a button text marks its shortcut: "保存(&S)" answers Alt+S.
    e.captions = {{u("st_7"), u("在住客人列表")}, {u("st_6"), u("押金信息")},   {u("st_4"), u("客人编号：")},
                  {u("st_1"), u("房间编号：")},   {u("st_2"), u("客人姓名：")}, {u("st_3"), u("已有押金：")},
                  {u("st_8"), u("规格：")},       {u("st_5"), takes ? u("交纳押金：") : u("退返押金：")},
                  {u("cbx_1"), u("银行卡")},      {u("cb_1"), u("保存(&S)")},   {u("cb_2"), u("返回(&B)")}};
    e.guestsCaption = u("在住客人列表");
    e.depositCaption = u("押金信息");
    e.roomTypeWord = u("规格:");
    e.priceWord = u("  预价:");
    e.confirmation = {u("确认"), u("你确认要入账吗？")};
    e.summary = chineseSummary(takes ? "\n此次收取押金：￥" : "\n此次退返押金：￥");
    e.voucherWindow = names::w_list_dwprint;
    e.voucherLayout = takes ? vouchers::layouts::dw_list_register_jnyj : vouchers::layouts::dw_list_register_tf;
    return e;
}

// The English window exists for taking a deposit only, so the texts are written out without a
// choice by kind. It has its own places and size, its own voucher window and layout, and sets
// amountAfterListClick, which the Chinese editions leave false.
Edition englishTake()
{
    Edition e;
    e.windowName = names::w_trans_jnyj_e;
    e.kind = Kind::Take;
    e.english = true;
    e.amountAfterListClick = true;
    e.title = u("Pay deposit");
    e.width = 2322;
    e.height = 1672;
    e.places = kPlacesEnglish;
    e.hidden = {QStringLiteral("st_4"), QStringLiteral("sle_4")};
    e.captions = {{u("st_7"), u("resident guest")}, {u("st_6"), u("Deposit info")}, {u("st_4"), u("account no")},
                  {u("st_1"), u("Room no")},        {u("st_2"), u("Guest name")},   {u("st_3"), u("Had the deposit")},
                  {u("st_8"), u("room type:")},     {u("st_5"), u("Pay deposit")},  {u("cbx_1"), u("Bankcard")},
                  {u("cb_1"), u("Ok(&S)")},         {u("cb_2"), u("Exit(&B)")}};
    e.guestsCaption = u("resident guest");
    e.depositCaption = u("Deposit info");
    e.roomTypeWord = u("room type:");
    e.priceWord = u("  destine price:");
    e.confirmation = {u("inquiry"), u("confirm to add deposit？")};
    e.summary = {u("Operate successfully"), u("account no："), u("\nname："), u("\ntotal deposit：￥"),
                 u("\npay deposit：￥"), QString(), u("\n\nWhether print cash deposit certificate now?")};
    e.voucherWindow = names::w_list_dwprint_e;
    e.voucherLayout = vouchers::layouts::dw_list_register_jnyj_e;
    return e;
}

// Built on the first call and never changed afterwards, which keeps the addresses given out by
// edition() and editions() valid. The builders copy kPlaces and kPlacesEnglish, which are set up
// during static initialisation, so static initialisers in other source files must not call this.
const QList<Edition> &all()
{
    static const QList<Edition> list = {chinese(names::w_trans_jnyj, Kind::Take), englishTake(),
                                        chinese(names::w_trans_tfyj, Kind::Refund)};
    return list;
}

} // namespace

// Picks the visible controls with a tab number above 0 and sorts them by it. The Chinese take
// edition gives sle_bh (10), tv_1 (20), dw_1 (30), em_2 (40), cbx_1 (50), cb_1 (60), cb_2 (70);
// the refund goes from em_2 straight to cb_1. In the English edition tv_1 (10) comes before sle_bh
// (20).
QStringList Edition::tabOrder() const
{
    QList<Place> stops;
    for (const Place &p : places) {
        if (p.tab > 0 && !hidden.contains(QLatin1String(p.control)))
            stops << p;
    }
    // Stable, so controls sharing a tab number keep their order in places.
    std::stable_sort(stops.begin(), stops.end(), [](const Place &a, const Place &b) { return a.tab < b.tab; });
    QStringList order;
    for (const Place &p : stops)
        order << QLatin1String(p.control);
    return order;
}

// The name must match exactly, including case. The pointer belongs to the static list and must not
// be deleted.
const Edition *edition(const QString &windowName)
{
    for (const Edition &e : all()) {
        if (windowName == QLatin1String(e.windowName))
            return &e;
    }
    return nullptr;
}

// Yields the same addresses as edition(), in list order; the loop variable has to stay a
// reference, or pointers to a temporary copy would be returned.
QList<const Edition *> editions()
{
    QList<const Edition *> list;
    for (const Edition &e : all())
        list << &e;
    return list;
}

} // namespace deposit_edition
