#include "frontdesk/boards/room_board_model.h"

#include "platform/text.h"

namespace room_board {
namespace {

// The states of the count labels st_13 to st_18, in label order.
constexpr room_state::State kCountStates[] = {room_state::Vacant,     room_state::Occupied, room_state::ToClean,
                                              room_state::OutOfOrder, room_state::HouseUse, room_state::PartlyOccupied};

// A type or floor condition from a list text: none for the "all" entry.
std::optional<QString> nameCondition(const QString &itemText, const QString &allText)
{
    const QString name = text::trimSpaces(itemText);
    if (name == allText)
        return std::nullopt;
    return name;
}

} // namespace

int pictureOf(const RoomEntry &room, bool variants)
{
    switch (room.state) {
    case room_state::Vacant:
        return variants && room.reserved ? PictureVacantReserved : PictureVacant;
    case room_state::Occupied:
        if (variants && room.hourly)
            return PictureOccupiedHourly;
        return variants && room.reserved ? PictureOccupiedReserved : PictureOccupied;
    case room_state::ToClean:
        return variants && room.reserved ? PictureToCleanReserved : PictureToClean;
    case room_state::Held:
        return PictureHeld;
    case room_state::OutOfOrder:
        return PictureOutOfOrder;
    case room_state::PartlyOccupied:
        return PicturePartly;
    case room_state::HouseUse:
        return PictureHouseUse;
    default:
        return 0;
    }
}

BoardModel::BoardModel(const BoardTexts &texts, const BoardOptions &options) : m_texts(texts), m_options(options) {}

void BoardModel::chooseState(const QString &itemText)
{
    const auto code = m_texts.stateCodes.constFind(text::trimSpaces(itemText));
    m_filter.state = code == m_texts.stateCodes.constEnd() ? std::nullopt : std::optional<int>(*code);
}

void BoardModel::chooseType(const QString &itemText)
{
    m_filter.type = nameCondition(itemText, m_texts.allTypes);
}

void BoardModel::chooseFloor(const QString &itemText)
{
    m_filter.floor = nameCondition(itemText, m_texts.allFloors);
}

void BoardModel::clearFilters()
{
    m_filter = RoomFilter();
}

bool BoardModel::refresh(Transaction &t)
{
    rememberMark(readChangeMark(t));
    const auto rooms = readRooms(t, m_filter, m_options.pictureVariants);
    if (!rooms) {
        m_items.clear();
        m_rooms.clear();
        // No mark: the next poll refreshes again.
        m_mark.reset();
        return false;
    }
    showRooms(*rooms);
    // Unfiltered, the rooms read are every room of a known state: the counts are theirs.
    const std::optional<StateCounts> counts = m_filter == RoomFilter() ? countsOf(*rooms) : readCounts(t);
    if (counts)
        showCounts(*counts);
    return true;
}

QStringList BoardModel::itemTexts(const RoomEntry &room) const
{
    return {room.name, room.type, room.floor, m_texts.stateWords.value(room.state), priceText(room.price),
            room.beds + m_texts.bedsSuffix};
}

QString BoardModel::priceText(const std::optional<Money> &price) const
{
    if (!price)
        return m_texts.currency;
    // A board lists thousands of rooms at few prices: each price is formatted once.
    auto known = m_priceTexts.constFind(price->cents());
    if (known == m_priceTexts.constEnd())
        known = m_priceTexts.insert(price->cents(), m_texts.currency + price->toPlain());
    return *known;
}

void BoardModel::showRooms(const QList<RoomEntry> &rooms)
{
    QVector<ListItem> items;
    items.reserve(rooms.size());
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        const RoomEntry &room = rooms.at(i);
        // A room as it stood at the last refresh, in the same place, keeps its item.
        if (i < m_rooms.size() && m_rooms.at(i) == room)
            items.append(m_items.at(i));
        else
            items.append({itemTexts(room), pictureOf(room, m_options.pictureVariants)});
    }
    m_items = std::move(items);
    m_rooms = rooms;
}

void BoardModel::showCounts(const StateCounts &counts)
{
    m_countTexts.clear();
    for (room_state::State state : kCountStates)
        m_countTexts << m_texts.countPrefixes.value(m_countTexts.size()) + QString::number(counts.of(state));
    m_countTexts << m_texts.countPrefixes.value(m_countTexts.size()) + QString::number(counts.occupancyRate())
            + QStringLiteral("%");
}

void BoardModel::rememberMark(const std::optional<PollMark> &mark)
{
    if (mark)
        m_mark = mark;
}

bool BoardModel::refreshDue(const std::optional<PollMark> &markNow) const
{
    return markNow && markNow != m_mark;
}

DetailView BoardModel::detailViewFor(std::optional<int> state)
{
    if (state && room_state::heldByStay(*state))
        return DetailView::Guests;
    if (state == room_state::Held)
        return DetailView::Held;
    return DetailView::Room;
}

DetailView BoardModel::showDetail(std::optional<int> state)
{
    m_detail = m_options.detailPane ? detailViewFor(state) : DetailView::None;
    return m_detail;
}

std::optional<StayEdit> BoardModel::detailEdit(const QString &paneColumn, const QString &guest, const QString &room,
                                               const QVariant &value) const
{
    if (m_detail != DetailView::Guests)
        return std::nullopt;
    QString column;
    if (paneColumn == QLatin1String("sfbm"))
        column = QStringLiteral("sfbm");
    else if (m_options.remarkEditable && paneColumn == QStringLiteral("客房客人入住表_入住说明"))
        column = QStringLiteral("入住说明");
    else
        return std::nullopt;
    return StayEdit{guest, room, column, value};
}

RoomPick BoardModel::pick(Transaction &t, const QString &room)
{
    RoomPick picked{room, room_state::fromCodeText(stateText(t, room)), std::nullopt};
    // Only an occupied room hands its guest on: the check-out window must not find the guest of
    // an earlier room.
    if (picked.state == room_state::Occupied)
        picked.guest = readGuest(t, room);
    return picked;
}

} // namespace room_board
