/*
 * Supplies the English wording, options and detail views of the room status board, which the
 * constructor at the end hands to the base board. The text table points to the three view
 * functions below it, and each of those passes its labels to a builder shared in room_board. The
 * table and the views are function-local statics, built at the first call and handed out by
 * reference, while the options are made anew at each call.
 */
#include "frontdesk/boards/w_search_room_info_e.h"

#include "frontdesk/boards/m_popupmain_e.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/room_detail_views.h"
#include "hotel/room_state.h"

namespace room_board {

// The lambda fills a changeable copy and returns it into a const static, so the table is complete
// before anyone sees it and stays fixed afterwards.
const BoardTexts &englishTexts()
{
    // Some texts stay Chinese as the board has always shown them: the state words of the list,
    // the marks of price and beds, the hidden labels, the read errors and their title.
    static const BoardTexts texts = [] {
        // Every field not assigned below keeps its Chinese value, so a field added to BoardTexts
        // appears here in Chinese until it is given an English text.
        BoardTexts t = chineseTexts();
        t.exit = QStringLiteral("Exit");
        t.refresh = QStringLiteral("Refresh");
        t.icon = QStringLiteral("Icon");
        t.detailed = QStringLiteral("detailed");
        t.stateCaption = QStringLiteral("select room status");
        t.typeCaption = QStringLiteral("select room type");
        t.floorCaption = QStringLiteral("select room floor");
        // The filter passes on the chosen text, so each state word here must stand letter for
        // letter in stateCodes below; change both together. "All status" has no code there.
        t.stateItems = {QStringLiteral("All status"), QStringLiteral("Vacant"), QStringLiteral("Occupied"),
                        QStringLiteral("Dirty"),      QStringLiteral("Hu"),     QStringLiteral("Oo"),
                        QString(),                    QString()};
        // Pairs are matched by word, not by place: "Hu" is fourth among the filter words but last
        // here. Two of the states have a code although the filter list does not offer them.
        t.stateCodes = {{QStringLiteral("Vacant"), room_state::Vacant},
                        {QStringLiteral("Occupied"), room_state::Occupied},
                        {QStringLiteral("Dirty"), room_state::ToClean},
                        {QStringLiteral("预留房间"), room_state::Held},
                        {QStringLiteral("Oo"), room_state::OutOfOrder},
                        {QStringLiteral("未满房间"), room_state::PartlyOccupied},
                        {QStringLiteral("Hu"), room_state::HouseUse}};
        t.allTypes = QStringLiteral("All type");
        t.allFloors = QStringLiteral("All floor");
        t.columns = {QStringLiteral("room no"),     QStringLiteral("room type"), QStringLiteral("floor"),
                     QStringLiteral("room status"), QStringLiteral("room rent"), QStringLiteral("bed no")};
        t.columnWidths = {400, 750, 280, 450, 450, 310};
        t.legend = {QStringLiteral("Vacant"), QStringLiteral("Occupied  "), QStringLiteral("Dirty"),
                    QStringLiteral("预留房"), QStringLiteral("Oo"),         QStringLiteral("未满房"),
                    QStringLiteral("Hu"),     QString(),                    QString()};
        // The counts run in another order than the legend: house use comes before partly occupied,
        // and held rooms have no entry. countPrefixes below keeps the same seven places.
        t.countDesign = {QStringLiteral("空闲房"), QStringLiteral("入住房"), QStringLiteral("打扫房"),
                         QStringLiteral("维修房"), QStringLiteral("自用房"), QStringLiteral("未满房"),
                         QStringLiteral("Occupancy rate")};
        t.countPrefixes = {QStringLiteral("Vacant room:"), QStringLiteral("Occupied room:"),
                           QStringLiteral("Dirty room:"),  QStringLiteral("Oo room:"),
                           QStringLiteral("Hu room:"),     QStringLiteral("未满房:"),
                           QStringLiteral("Occupancy rate:")};
        t.storeErrorTitle = QStringLiteral("error");
        // The functions are stored, not called, so filling this table does not yet build any view.
        t.guestsView = dw_search_room_info22_e;
        t.heldView = dw_search_room_info3_e;
        t.roomView = dw_search_room_info1_e;
        t.menu = [](QWidget *parent) -> m_popupmain * { return new m_popupmain_e(parent); };
        return t;
    }();
    return texts;
}

BoardOptions englishOptions()
{
    BoardOptions options;
    options.pictureVariants = false;
    options.partlyShown = false;
    options.remarkEditable = false;
    options.countsAtOpening = true;
    // Only the address is kept, so the design must outlive the options and their copies.
    options.design = &englishStatusDesign();
    return options;
}

} // namespace room_board

const dw::Definition &dw_search_room_info22_e()
{
    // The labels carry no keys, so their place in the list alone ties them to a field: inserting
    // or swapping one shifts the captions after it.
    static const dw::Definition d = room_board::guestsView(
        QStringLiteral("dw_search_room_info22_e"),
        {QStringLiteral("room no"), QStringLiteral("room type"), QStringLiteral("floor"), QStringLiteral("room status"),
         QStringLiteral("beds"), QStringLiteral("destine price"), QStringLiteral("name"), QStringLiteral("sex"),
         QStringLiteral("receptionist"), QStringLiteral("days to stay"), QStringLiteral("check in time"),
         QStringLiteral("discount"), QStringLiteral("note"), QStringLiteral("Security"), QStringLiteral("depoist")},
        false);
    return d;
}

const dw::Definition &dw_search_room_info3_e()
{
    static const dw::Definition d = room_board::heldView(
        QStringLiteral("dw_search_room_info3_e"),
        {QStringLiteral("room no"), QStringLiteral("room type"), QStringLiteral("account no"), QStringLiteral("name"),
         QStringLiteral("days to stay"), QStringLiteral("destine price"), QStringLiteral("date  to arrive"),
         QStringLiteral("reservation receptionist"), QStringLiteral("beds"), QStringLiteral("note")});
    return d;
}

const dw::Definition &dw_search_room_info1_e()
{
    static const dw::Definition d = room_board::roomView(
        QStringLiteral("dw_search_room_info1_e"),
        {QStringLiteral("room no:"), QStringLiteral("room type:"), QStringLiteral("floor:"),
         QStringLiteral("room status:"), QStringLiteral("beds:"), QStringLiteral("note")});
    return d;
}

// The options are a temporary that ends with the base constructor's call; the base class holds its
// own in a member.
w_search_room_info_e::w_search_room_info_e()
    : w_search_room_info(QString::fromLatin1(names::w_search_room_info_e), room_board::englishTexts(),
                         room_board::englishOptions())
{
}
