#include "frontdesk/boards/room_board_model.h"

#include "platform/text.h"

#include <algorithm>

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

// A room's key: every member of its entry end to end, each text after its length, so that two
// rooms have the same key exactly when they are equal and a room is made again from its key.
// The keys of a list lie in list order in one buffer: of the rooms it reads, a refresh keeps
// only their keys, and compares them with those of the rooms shown reading memory in order.
constexpr qsizetype kKeyHead = 2 + 1 + 4;  // the state, the flags, the price in cents

void appendKey(const RoomRead &room, QVector<char16_t> &keys)
{
    const QStringView texts[] = {room.name, room.type, room.floor, room.beds};
    qsizetype length = kKeyHead;
    for (const QStringView text : texts)
        length += 2 + text.size();
    const qsizetype at = keys.size();
    keys.resize(at + length);
    char16_t *out = keys.data() + at;
    const auto put = [&out](quint64 n, int units) {
        for (int i = 0; i < units; ++i, n >>= 16)
            *out++ = char16_t(n & 0xFFFF);
    };
    put(quint32(room.state), 2);
    put((room.reserved ? 1 : 0) | (room.hourly ? 2 : 0) | (room.price ? 4 : 0), 1);
    put(room.price ? quint64(room.price->cents()) : 0, 4);
    for (const QStringView text : texts) {
        put(quint64(text.size()), 2);
        out = std::copy(text.utf16(), text.utf16() + text.size(), out);
    }
}

RoomEntry roomOfKey(const char16_t *key)
{
    const auto take = [&key](int units) {
        quint64 n = 0;
        for (int i = 0; i < units; ++i)
            n |= quint64(*key++) << (16 * i);
        return n;
    };
    RoomEntry room;
    room.state = int(quint32(take(2)));
    const quint64 flags = take(1);
    const qint64 cents = qint64(take(4));
    room.reserved = flags & 1;
    room.hourly = flags & 2;
    if (flags & 4)
        room.price = Money::fromCents(cents);
    for (QString *text : {&room.name, &room.type, &room.floor, &room.beds}) {
        const qsizetype size = qsizetype(take(2));
        *text = QString(reinterpret_cast<const QChar *>(key), size);
        key += size;
    }
    return room;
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
    m_readKeys.clear();
    m_readKeyStarts.clear();
    std::optional<PollMark> mark;
    const bool read = readRoomsEach(t, m_filter, m_options.pictureVariants, [this](const RoomRead &room) { keepKey(room); }, &mark);
    rememberMark(mark);
    if (!read) {
        m_readKeys.clear();
        m_readKeyStarts.clear();
        // Rooms another PC holds locked leave the list as it was.
        if (t.failure != Transaction::Failure::Busy)
            showReadRooms();
        // No mark: the next poll refreshes again.
        m_mark.reset();
        return false;
    }
    showReadRooms();
    // A refresh that lists no room leaves the counts as the last one showed them.
    if (m_rooms.isEmpty())
        return true;
    // Unfiltered, the rooms read are every room of a known state: the counts are theirs.
    if (m_filter == RoomFilter() && !m_countsOfRooms)
        m_countsOfRooms = countsOf(m_rooms);
    const std::optional<StateCounts> counts = m_filter == RoomFilter() ? m_countsOfRooms : readCounts(t);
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
    m_readKeys.clear();
    m_readKeyStarts.clear();
    for (const RoomEntry &room : rooms)
        keepKey(RoomRead::of(room));
    showReadRooms();
}

void BoardModel::keepKey(const RoomRead &room)
{
    m_readKeyStarts.append(m_readKeys.size());
    appendKey(room, m_readKeys);
}

void BoardModel::showReadRooms()
{
    const qsizetype count = m_readKeyStarts.size();
    // Mostly every room stands as at the last refresh, in the same place: then nothing of the
    // list is made or freed.
    if (count != m_rooms.size() || m_readKeys != m_shownKeys) {
        m_countsOfRooms.reset();
        ++m_itemsVersion;
        const auto keyEnd = [](const QVector<qsizetype> &starts, const QVector<char16_t> &keys, qsizetype place) {
            return place + 1 < starts.size() ? starts.at(place + 1) : keys.size();
        };
        for (qsizetype place = 0; place < count; ++place) {
            const qsizetype start = m_readKeyStarts.at(place);
            const qsizetype end = keyEnd(m_readKeyStarts, m_readKeys, place);
            if (place < m_rooms.size()) {
                const qsizetype shownStart = m_shownKeyStarts.at(place);
                if (keyEnd(m_shownKeyStarts, m_shownKeys, place) - shownStart == end - start
                    && std::equal(m_readKeys.cbegin() + start, m_readKeys.cbegin() + end, m_shownKeys.cbegin() + shownStart))
                    continue;
            }
            RoomEntry room = roomOfKey(m_readKeys.constData() + start);
            ListItem item{itemTexts(room), pictureOf(room, m_options.pictureVariants)};
            if (place < m_rooms.size()) {
                m_rooms[place] = std::move(room);
                m_items[place] = std::move(item);
            } else {
                m_rooms.append(std::move(room));
                m_items.append(std::move(item));
            }
        }
        m_rooms.resize(count);
        m_items.resize(count);
    }
    // The keys read are those shown now; the other buffer takes the next read.
    m_shownKeys.swap(m_readKeys);
    m_shownKeyStarts.swap(m_readKeyStarts);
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
