#pragma once

#include "frontdesk/boards/board_texts.h"
#include "frontdesk/boards/room_board_data.h"
#include "hotel/room_state.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// What a room board holds and decides, without widgets: the filters as the lists are chosen,
// the list items with their pictures and texts, the count labels, the poll's decision, which
// detail view a clicked room gets and which of its edits are stored, and what a right click
// hands over. Its words come from the board's text table, so each language's board is this
// model with another table; the window shows what the model says and passes it the events.
namespace room_board {

// An item of the room list: its six texts (the first is the label) and its picture position.
struct ListItem {
    QStringList texts;
    int picture = 0;
    bool operator==(const ListItem &) const = default;
};

// The picture of a room; without variants only the seven state pictures are used. 0 for a
// state the board does not know.
int pictureOf(const RoomEntry &room, bool variants);

// The detail pane's view of the room clicked last.
enum class DetailView {
    None,    // nothing clicked, the room is gone, or the board has no detail pane
    Guests,  // the stays of an occupied or partly occupied room
    Held,    // the guest a held room waits for
    Room,    // the room itself
};

// What a right click on a room hands over: the room, its state as read now (none when the room
// is gone or its state unknown) and, for an occupied room only, the guest who checked in first.
struct RoomPick {
    QString room;
    std::optional<room_state::State> state;
    std::optional<Guest> guest;
};

class BoardModel {
public:
    BoardModel(const BoardTexts &texts, const BoardOptions &options);

    // The filters, as entries of the state, type and floor lists are chosen (texts trimmed).
    // A state text the table does not know, and the "all" entries, lift their condition.
    void chooseState(const QString &itemText);
    void chooseType(const QString &itemText);
    void chooseFloor(const QString &itemText);
    void clearFilters();
    const RoomFilter &filter() const { return m_filter; }

    // A refresh: the rooms under the filters with the poll mark as of them (a check-in
    // committed after they were read shows at the next tick), the counts. False when the rooms could not be
    // read: the list is then empty (left as it was when another PC held the rooms locked) and
    // no mark is remembered, so that the next poll refreshes.
    // A refresh that lists no room, and counts that cannot be read, keep the last count texts.
    bool refresh(Transaction &t);
    // The steps of a refresh, given what was read. Rooms that stand as at the last refresh, in
    // the same places, keep their items; only the others are made anew.
    void showRooms(const QList<RoomEntry> &rooms);
    void showCounts(const StateCounts &counts);
    void rememberMark(const std::optional<PollMark> &mark);

    const QVector<ListItem> &items() const { return m_items; }
    // Changes whenever the items do.
    quint64 itemsVersion() const { return m_itemsVersion; }
    // The six texts of a room's item: name, type, floor, state word, price, beds.
    QStringList itemTexts(const RoomEntry &room) const;
    // The texts of the count labels st_13 to st_19: the rooms vacant, occupied, to be cleaned,
    // out of order, in house use and partly occupied, and the occupancy rate. Empty before the
    // first counts.
    const QStringList &countTexts() const { return m_countTexts; }

    // The poll: a refresh is due when the mark read now differs from the one remembered at the
    // last refresh (a failed read is no change).
    bool refreshDue(const std::optional<PollMark> &markNow) const;
    bool refreshDue(Transaction &t) const { return refreshDue(readChangeMark(t)); }
    const std::optional<PollMark> &rememberedMark() const { return m_mark; }

    // The detail pane: the view for a room of this state (none when the state is null), which
    // the model then takes as shown; clearDetail() when nothing is shown.
    static DetailView detailViewFor(std::optional<int> state);
    DetailView showDetail(std::optional<int> state);
    void clearDetail() { m_detail = DetailView::None; }
    DetailView detailShown() const { return m_detail; }
    // An edit of the pane's column `paneColumn` in the row of `guest` and `room`: what is
    // stored, or none. Only the guests' view stores, and only the confidentiality flag and (when
    // the board allows it) the stay remark.
    std::optional<StayEdit> detailEdit(const QString &paneColumn, const QString &guest, const QString &room,
                                       const QVariant &value) const;

    // What a right click on `room` hands over, read now.
    static RoomPick pick(Transaction &t, const QString &room);

private:
    // A room read: only its key is kept. Then the rooms whose keys were kept become the list.
    void keepKey(const RoomRead &room);
    void showReadRooms();
    // The price column's text: the currency and the price, or the currency alone.
    QString priceText(const std::optional<Money> &price) const;

    BoardTexts m_texts;
    BoardOptions m_options;
    RoomFilter m_filter;
    QList<RoomEntry> m_rooms;  // the rooms shown, item by item
    QVector<ListItem> m_items;
    // The keys of the rooms shown and of those being read, with where each room's key begins.
    QVector<char16_t> m_shownKeys;
    QVector<qsizetype> m_shownKeyStarts;
    QVector<char16_t> m_readKeys;
    QVector<qsizetype> m_readKeyStarts;
    QStringList m_countTexts;
    quint64 m_itemsVersion = 1;
    std::optional<StateCounts> m_countsOfRooms;  // counted over m_rooms since they last changed
    mutable QHash<qint64, QString> m_priceTexts;  // the price texts made so far: rooms share few prices
    std::optional<PollMark> m_mark;
    DetailView m_detail = DetailView::None;
};

} // namespace room_board
