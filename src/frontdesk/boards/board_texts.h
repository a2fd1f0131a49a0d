#pragma once

#include "frontdesk/boards/board_design.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class m_popupmain;
namespace dw {
class Definition;
} // namespace dw

namespace room_board {

// The texts of a board, so that one board class and one model serve each language. The model
// reads the filter words, the state words, the price and bed marks and the count prefixes; the
// window everything else.
struct BoardTexts {
    QString exit, refresh, icon, detailed, smallIcons, list;
    QString stateCaption, typeCaption, floorCaption;
    QStringList stateItems;          // lb_1, in order; the first means all states
    QHash<QString, int> stateCodes;  // state list texts that select a state (room_state codes)
    QString allTypes, allFloors;     // first entries of lb_2 and lb_3
    QHash<int, QString> stateWords;  // the state column of the list, by room_state code
    QString currency;                // before a price ("￥")
    QString bedsSuffix;              // after the number of beds ("张")
    QStringList columns;             // the six headings of the detailed view
    QList<int> columnWidths;         // in layout units
    // Legend labels: vacant, occupied, to be cleaned, held, out of order, partly occupied,
    // house use, hourly stay, reservation.
    QStringList legend;
    QString partlyNote;              // st_10
    // Count labels st_13 to st_19: their design texts, and the prefixes a refresh writes for
    // the states 0, 1, 2, 4, 7, 5 and for the occupancy rate.
    QStringList countDesign;
    QStringList countPrefixes;
    QString detailTitle;             // gb_1
    QString errorTitle;              // read errors of the lists
    QString roomReadError, typeReadError, floorReadError;
    QString storeErrorTitle;         // a failed edit of the detail pane
    // The detail views by state: guests (1, 5), held room (3), room form (others).
    std::function<const dw::Definition &()> guestsView, heldView, roomView;
    std::function<m_popupmain *(QWidget *parent)> menu;
};

// What differs between the boards beyond texts.
struct BoardOptions {
    bool pictureVariants = true;     // reservation and hourly pictures, and their legend
    bool partlyShown = true;         // partly-occupied legend and count
    bool detailPane = true;          // dw_2 under the list
    bool remarkEditable = true;      // the detail pane stores 入住说明 as well as sfbm
    bool countsAtOpening = false;    // the opening counts every room's state, whatever the list shows
    // Names that differ on the information boards, where st_9 and st_10 label the state panel:
    // the house-use legend label, and whether the hidden note on partly occupied rooms exists.
    QString houseUseLabel = QStringLiteral("st_9");
    bool partlyNote = true;
    const BoardDesign *design = &chineseStatusDesign();
};

// The status boards' tables (defined beside the windows, whose views and menus they name).
const BoardTexts &chineseTexts();
const BoardTexts &englishTexts();
// The English status board shows the seven state pictures only, hides the partly-occupied
// legend and count, stores only the confidentiality flag from its detail pane, and sets its
// counts when it opens.
BoardOptions englishOptions();

} // namespace room_board
