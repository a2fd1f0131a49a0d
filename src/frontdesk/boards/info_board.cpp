/*
 * Holds the two editions of the room information board as data, and translates between room states
 * and the words its panel shows. Each edition is built once, on first use: chinese() starts from
 * the status board's texts and default options, and english() copies the finished Chinese edition
 * and overwrites parts of it. readRoom() turns a room into what the panel displays, going from
 * state to word; presentState() and targetState() go back from word to state for a change. Both
 * directions use the same word table, so a changed word changes the display and the recognition
 * together.
 */
#include "frontdesk/boards/info_board.h"

#include "frontdesk/boards/names.h"
#include "frontdesk/boards/room_board_data.h"
#include "hotel/room_state.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace info_board {
namespace {

using namespace room_state;

// The pictures, filters, counts and lists of the information boards are the status boards';
// the detail pane gives way to the state panel, whose labels take the names st_9 and st_10.
room_board::BoardOptions informationOptions(room_board::BoardOptions options, const room_board::BoardDesign &design)
{
    // The options come in by value, so the caller's set stays as it was and only the returned copy
    // is adapted.
    options.design = &design;
    options.detailPane = false;
    // The default name of this label is st_9, which the panel needs for its own text before the
    // room.
    options.houseUseLabel = QStringLiteral("st_12");
    options.partlyNote = false;
    // Already the default in the options the Chinese edition passes; set here so that both
    // editions leave it off, whatever the passed options say.
    options.countsAtOpening = false;
    return options;
}

// Held has a word in both editions and targetState() accepts it, but it is not among the targets
// offered. Occupied is missing as well, and targetState() refuses it.
const QList<int> kTargets{Vacant, ToClean, OutOfOrder, PartlyOccupied, HouseUse};

} // namespace

const Edition &chinese()
{
    // A local static is initialised once, even with several threads calling, and lives until the
    // program ends, so windows may keep the returned reference.
    static const Edition edition = [] {
        Edition e;
        e.windowName = QString::fromLatin1(names::w_room_info);
        e.board = room_board::chineseTexts();
        e.board.detailTitle = QStringLiteral("房间状态修改");
        e.options = informationOptions(room_board::BoardOptions(), room_board::chineseInformationDesign());
        PanelTexts &p = e.panel;
        p.roomLabel = QStringLiteral("将编号为");
        p.fromLabel = QStringLiteral("的房间从状态");
        p.changeButton = QStringLiteral("修改到");
        // One text serves for both here; the English edition sets them apart by a trailing blank.
        p.initialCaption = p.allowCaption = QStringLiteral("允许退房");
        p.disallowCaption = QStringLiteral("不允许退房");
        p.releaseCleaned = QStringLiteral("所有（打扫->空闲）");
        p.releaseOutOfOrder = QStringLiteral("所有（维修->空闲）");
        p.releaseHeld = QStringLiteral("所有（预留->空闲）");
        // Read in both directions, so the words must differ from each other once trimmed: of two
        // states sharing a word, stateOf() could only ever return the one it tries first.
        p.words = {{Vacant, QStringLiteral("空闲房间")},     {Occupied, QStringLiteral("入住房间")},
                   {ToClean, QStringLiteral("打扫房间")},    {Held, QStringLiteral("预留房间")},
                   {OutOfOrder, QStringLiteral("维修房间")}, {PartlyOccupied, QStringLiteral("未满房间")},
                   {HouseUse, QStringLiteral("自用房间")}};
        p.targets = kTargets;
        p.sameStateTitle = QStringLiteral("提示");
        p.sameState = QStringLiteral("修改前后状态一致，不必要修改！");
        p.noRightTitle = QStringLiteral("提示");
        p.noRight = QStringLiteral("你没有修改房态的权限！");
        p.errorTitle = QStringLiteral("错误");
        p.readFailed = QStringLiteral("读取房间资料出现错误");
        p.changeFailed = QStringLiteral("修改房间资料出现错误");
        p.changedElsewhere = QStringLiteral("房间状态已在别处改变，请刷新后再试！");
        p.permitTitle = QStringLiteral("提示");
        p.permitDone = QStringLiteral("操作成功!");
        p.permitErrorTitle = QStringLiteral("错误");
        p.noGuests = QStringLiteral("该房间没有入住客人！");
        p.questionTitle = QStringLiteral("询问");
        p.question = QStringLiteral("你是否真的要将执行%1的操作？");
        p.bulkFailed = QStringLiteral("修改%1操作出现错误");
        return e;
    }();
    return edition;
}

const Edition &english()
{
    // Some texts stay Chinese as the board has always shown them: the "all" entries of the type
    // and floor lists, the words of held and partly occupied rooms, the state-change messages.
    static const Edition edition = [] {
        // Whatever is not assigned below stays Chinese: in the panel that is the target list, the
        // same-state message, the error title, the read and change failures, the question and the
        // bulk failure.
        Edition e = chinese();
        e.windowName = QString::fromLatin1(names::w_room_info_e);
        room_board::BoardTexts &b = e.board;
        // Replaces the whole board part, including the detail title chinese() had set, so the
        // single overrides must follow this line. `b` refers into `e`, so they land in the edition
        // itself.
        b = room_board::englishTexts();
        b.stateCaption = QStringLiteral("select status");
        b.typeCaption = QStringLiteral("select type");
        b.floorCaption = QStringLiteral("select room floor");
        b.allTypes = QStringLiteral("所有规格");
        b.allFloors = QStringLiteral("所有楼层");
        b.columns = {QStringLiteral("room no"),     QStringLiteral("room type"),      QStringLiteral("room floor"),
                     QStringLiteral("room status"), QStringLiteral("standard price"), QStringLiteral("beds")};
        b.columnWidths = {400, 750, 280, 350, 450, 310};
        b.countDesign = {QStringLiteral("空闲房"), QStringLiteral("入住房"), QStringLiteral("打扫房"),
                         QStringLiteral("维修房"), QStringLiteral("自用房"), QStringLiteral("未满房"),
                         QStringLiteral("入住率")};
        // Matches countDesign entry by entry: the fifth is house use in both, 自用房 there and "Hu
        // room:" here. A new count needs its place in both lists.
        b.countPrefixes = {QStringLiteral("vacant room:"), QStringLiteral("occupied room:"),
                           QStringLiteral("dirty room:"),  QStringLiteral("Oo room:"),
                           QStringLiteral("Hu room:"),     QStringLiteral("未满房:"),
                           QStringLiteral("Occupancy rate:")};
        b.detailTitle = QStringLiteral("revise room status");
        // Starts afresh from the English status board's options; nothing of the Chinese edition's
        // options survives.
        e.options = informationOptions(room_board::englishOptions(), room_board::englishInformationDesign());
        PanelTexts &p = e.panel;
        p.roomLabel = QStringLiteral("room no");
        p.fromLabel = QStringLiteral("from ");
        p.changeButton = QStringLiteral("to");
        p.initialCaption = QStringLiteral("permit check out ");
        p.allowCaption = QStringLiteral("permit check out");
        p.disallowCaption = QStringLiteral("not permit check out");
        p.releaseCleaned = QStringLiteral("All（dirty->vacant）");
        p.releaseOutOfOrder = QStringLiteral("All（Oo->vacant）");
        p.releaseHeld = QStringLiteral("All（预留->空闲）");
        p.releaseHeldShown = false;
        p.words = {{Vacant, QStringLiteral("vacant room")},   {Occupied, QStringLiteral("occupied room ")},
                   {ToClean, QStringLiteral("dirty room")},   {Held, QStringLiteral("预留房间")},
                   {OutOfOrder, QStringLiteral("Oo room")},   {PartlyOccupied, QStringLiteral("未满房间")},
                   {HouseUse, QStringLiteral("Hu room")}};
        p.noRightTitle = QStringLiteral("infor");
        p.noRight = QStringLiteral("you have no right to revise room status!");
        p.changedElsewhere = QStringLiteral("the room status has been changed elsewhere, please refresh and try again!");
        p.permitTitle = QStringLiteral("infor");
        p.permitDone = QStringLiteral("operate successfully!");
        p.permitErrorTitle = QStringLiteral("error");
        p.noGuests = QStringLiteral("the room has no guest!");
        return e;
    }();
    return edition;
}

// An absent state is never dereferenced, and value() gives an empty string for a state without a
// word, so both cases show an empty field.
QString stateWord(const PanelTexts &texts, std::optional<int> state)
{
    return state ? texts.words.value(*state) : QString();
}

// The presence test comes first because the other two read the state. PartlyOccupied passes here,
// although presentState() accepts no word for it.
bool changeEnabled(const PanelTexts &texts, std::optional<int> state)
{
    return state && *state != Occupied && texts.words.contains(*state);
}

namespace {

// Compares the trimmed word with the word of each accepted state in turn; the comparison is exact,
// including case. With the English texts " dirty room " gives ToClean, while "Dirty room" gives
// nothing.
std::optional<int> stateOf(const PanelTexts &texts, const QString &word, std::initializer_list<int> accepted)
{
    const QString shown = text::trimSpaces(word);
    // A state missing from the table has an empty word, so without this test an empty field would
    // match it.
    if (shown.isEmpty())
        return std::nullopt;
    for (int state : accepted) {
        if (text::trimSpaces(texts.words.value(state)) == shown)
            return state;
    }
    return std::nullopt;
}

} // namespace

// 未满房间 gives no state here but PartlyOccupied in targetState(): a room can be changed to partly
// occupied, not from it.
std::optional<int> presentState(const PanelTexts &texts, const QString &word)
{
    return stateOf(texts, word, {Vacant, ToClean, Held, OutOfOrder, HouseUse});
}

std::optional<int> targetState(const PanelTexts &texts, const QString &word)
{
    return stateOf(texts, word, {Vacant, ToClean, Held, OutOfOrder, PartlyOccupied, HouseUse});
}

// Makes two separate reads, the permission first, so that on a failure sqlerrtext still belongs to
// the read of the room.
PanelRoom readRoom(Transaction &t, const QString &room, const PanelTexts &texts)
{
    PanelRoom shown;
    shown.checkOutAllowed = room_board::checkOutAllowed(t, room);
    const auto note = room_board::readRoomNote(t, room);
    if (!note) {
        // Also reached when the room has no row. The text may then be empty, so callers must test
        // whether readError is set, not whether it holds text. The word stays empty and changing
        // stays disabled.
        shown.readError = t.sqlerrtext;
        return shown;
    }
    // A room whose state is null in the database is no read error: it gets an empty word and no
    // change.
    shown.word = stateWord(texts, note->state);
    shown.changeEnabled = changeEnabled(texts, note->state);
    return shown;
}

} // namespace info_board
