/*
 * Holds the texts and switches of the Chinese and English room-change windows and price dialogs,
 * and turns what is typed in the dialog into checked terms. The editions are built once, on first
 * use, and handed out as const references or pointers that stay valid until the program ends.
 * EntryForm::entry writes the list entries and roomOf reads the room back from them, so the two
 * must agree on the opening bracket. In the dialog, priceText and daysOnLeave work on single
 * fields, while answer checks all three figures before it hands back a proposal.
 */
#include "frontdesk/room_change/replace_edition.h"

#include "frontdesk/room_change/names.h"
#include "frontdesk/room_change/room_change.h"
#include "hotel/pending_windows.h"
#include "frontdesk/boards/names.h"

#include <QList>

namespace replace_edition {

namespace {

// Both editions carry this text as the caption of st_8; the English one turns it off with
// noteShown.
const QString kNote = QStringLiteral("注：换房操作只能包房，不能零租，记价方式与换房前一致");
// typeWord has to begin with "(" in either language, since roomOf cuts an entry there.
const EntryForm kChineseEntries{QStringLiteral("(规格:"), QStringLiteral(" 床位数:")};
const EntryForm kEnglishEntries{QStringLiteral("(type:"), QStringLiteral(" beds:")};

Edition chinese()
{
    Edition e;
    e.windowName = names::w_trans_replace;
    e.dialogName = names::w_trans_replace22;
    e.title = QStringLiteral("客人换房");
    e.captions = {
        {QStringLiteral("gb_1"), QStringLiteral("在住客人列表")},
        {QStringLiteral("gb_2"), QStringLiteral("客人资料")},
        {QStringLiteral("gb_3"), QStringLiteral("换房操作（左为该客人在住房 右为酒店空闲房）")},
        {QStringLiteral("st_1"), QStringLiteral("客人编号")},
        {QStringLiteral("st_2"), QStringLiteral("姓名")},
        {QStringLiteral("st_7"), QStringLiteral("证件类型")},
        {QStringLiteral("st_6"), QStringLiteral("证件号码")},
        {QStringLiteral("st_4"), QStringLiteral("入住类型")},
        {QStringLiteral("st_5"), QStringLiteral("付费方式")},
        {QStringLiteral("st_14"), QStringLiteral("签单部门")},
        {QStringLiteral("st_3"), QStringLiteral("签单人")},
        {QStringLiteral("cb_1"), QStringLiteral("换房")},
        {QStringLiteral("cb_2"), QStringLiteral("退出")},
        {QStringLiteral("st_8"), kNote},
    };
    e.boards = {QString::fromLatin1(names::w_search_room_info), QString::fromLatin1(names::w_room_info)};
    e.listEntries = kChineseEntries;
    e.refilledVacantEntries = kChineseEntries;
    e.confirmTitle = QStringLiteral("询问：");
    e.typeQuestionTitle = QStringLiteral("询问：");
    e.typeQuestion = QStringLiteral("换房前后规格不一样,是否继续?");
    e.changedTitle = room_change::kChangedTitle;
    e.changedText = room_change::kChangedText;
    return e;
}

Edition english()
{
    Edition e;
    e.windowName = names::w_trans_replace_e;
    e.dialogName = names::w_trans_replace22_e;
    e.english = true;
    e.title = QStringLiteral("Change room");
    e.captions = {
        {QStringLiteral("gb_1"), QStringLiteral("resident guest")},
        {QStringLiteral("gb_2"), QStringLiteral("Guest info")},
        {QStringLiteral("gb_3"), QStringLiteral("Change room（Left is  resident person, right is the  vacant room）")},
        {QStringLiteral("st_1"), QStringLiteral("account no")},
        {QStringLiteral("st_2"), QStringLiteral("name")},
        {QStringLiteral("st_7"), QStringLiteral("Credential type")},
        {QStringLiteral("st_6"), QStringLiteral("Credential no")},
        {QStringLiteral("st_4"), QStringLiteral("guest type")},
        {QStringLiteral("st_5"), QStringLiteral("payment way")},
        {QStringLiteral("st_14"), QStringLiteral("Signed customer")},
        {QStringLiteral("st_3"), QStringLiteral("signed man")},
        {QStringLiteral("cb_1"), QStringLiteral("Change room")},
        {QStringLiteral("cb_2"), QStringLiteral("Exit")},
        {QStringLiteral("st_8"), kNote},
    };
    e.boards = {QString::fromLatin1(names::w_search_room_info_e), QString::fromLatin1(names::w_room_info_e)};
    e.noteShown = false;
    e.treeByRoom = true;
    // Both lists open with Chinese entries here too, and only the refilled lb_2 turns English.
    // That list can therefore hold either form in the life of one window, and code reading its
    // entries must not depend on the words after the bracket.
    e.listEntries = kChineseEntries;
    e.refilledVacantEntries = kEnglishEntries;
    e.confirmTitle = QStringLiteral("inquiry：");
    e.typeQuestionTitle = QStringLiteral("Inquiry：");
    e.typeQuestion = QStringLiteral("the specification is dissimilar, whether continues?");
    e.changedTitle = QStringLiteral("Information：");
    e.changedText = QStringLiteral("Operate successfully!");
    return e;
}

const QList<Edition> &editions()
{
    // Built at the first call, not at program start, so that the namespace-level strings copied
    // into the editions already exist. The Chinese edition must stay first: edition falls back on
    // it.
    static const QList<Edition> all = {chinese(), english()};
    return all;
}

DialogEdition chineseDialog()
{
    DialogEdition d;
    d.windowName = names::w_trans_replace22;
    // The two dialogs do not list the same controls: st_2 and st_4 have captions only here, cb_1,
    // cb_2 and st_5 only in the English table.
    d.captions = {
        {QStringLiteral("st_3"), QStringLiteral("换房前房费")},
        {QStringLiteral("st_1"), QStringLiteral("换房后预定价格")},
        {QStringLiteral("st_19"), QStringLiteral("床位数")},
        {QStringLiteral("st_10"), QStringLiteral("预住天数")},
        {QStringLiteral("st_2"), QStringLiteral("注：由预定价格/预住天数决定新的房价")},
        {QStringLiteral("st_4"), QStringLiteral("换房前产生的房费,系统自动进行入帐")},
    };
    return d;
}

DialogEdition englishDialog()
{
    DialogEdition d;
    d.windowName = names::w_trans_replace22_e;
    d.english = true;
    d.exitOnEscape = false;
    d.captions = {
        {QStringLiteral("st_3"), QStringLiteral("room fee before changing room")},
        {QStringLiteral("st_1"), QStringLiteral("destine price after changing room")},
        {QStringLiteral("st_19"), QStringLiteral("床位数")},
        {QStringLiteral("st_10"), QStringLiteral("days  to stay")},
        {QStringLiteral("cb_1"), QStringLiteral("Ok")},
        {QStringLiteral("cb_2"), QStringLiteral("Exit")},
        {QStringLiteral("st_5"), QStringLiteral("Notice：room rent=destine price/days  to stay")},
    };
    return d;
}

} // namespace

// The rooms are inserted as given, without the trimming that entry does.
QString Edition::confirmation(const QString &oldRoom, const QString &newRoom) const
{
    if (english)
        return QStringLiteral("confirm to change ") + oldRoom + QStringLiteral(" to ") + newRoom + QStringLiteral("?");
    return QStringLiteral("确认将") + oldRoom + QStringLiteral("换为") + newRoom + QStringLiteral("吗?");
}

QString EntryForm::entry(const QString &room, const QString &type, int beds) const
{
    // The closing bracket is added here, so the two words of the form must not bring one. Only the
    // room is trimmed, which leaves no blank between it and the bracket for roomOf to return.
    return room.trimmed() + typeWord + type + bedsWord + QString::number(beds) + QLatin1Char(')');
}

const Edition *find(const QString &windowName)
{
    // The match is exact, case included; the pointer returned leads into the static list, so the
    // caller must not delete it.
    for (const Edition &e : editions()) {
        if (windowName == QLatin1String(e.windowName))
            return &e;
    }
    return nullptr;
}

const Edition &edition(const char *windowName)
{
    const Edition *e = find(QString::fromLatin1(windowName));
    // An unknown name stops a debug build here; where assertions are compiled out, the first
    // edition is used instead.
    Q_ASSERT(e);
    return e ? *e : editions().first();
}

const DialogEdition &dialogEdition(const char *windowName)
{
    static const DialogEdition chineseOne = chineseDialog();
    static const DialogEdition englishOne = englishDialog();
    // Only the English name is tested; any other name gets the Chinese dialog, with no assertion
    // as in edition.
    return QLatin1String(windowName) == QLatin1String(names::w_trans_replace22_e) ? englishOne : chineseOne;
}

QString roomOf(const QString &entry)
{
    // "101(规格:标准间 床位数:2)" has its bracket at index 3, so the left 3 characters, "101", are the
    // room. Text without a bracket comes back whole. This works only for room names that contain
    // no "(" themselves.
    const QString trimmed = entry.trimmed();
    const qsizetype open = trimmed.indexOf(QLatin1Char('('));
    return open < 0 ? trimmed : trimmed.left(open);
}

namespace dialog {

namespace {

std::optional<int> wholeDays(const QString &text)
{
    bool ok = false;
    // toInt refuses blanks, "1.5" and numbers too large for an int, but accepts a sign: "-2" gives
    // -2. The lower bound is therefore tested in answer.
    const int days = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(days) : std::nullopt;
}

// An amount of at least 0 with at most two decimals; a blank reads as 0.
std::optional<Money> amount(const QString &text)
{
    // Commas go first, wherever they stand, so "1,234.50" is read as 1234.50.
    const QString trimmed = QString(text).remove(QLatin1Char(',')).trimmed();
    if (trimmed.isEmpty())
        return Money();
    const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
    // "12.345" has 6 - 2 - 1 = 3 digits after the point and is refused; "12.5" has 1 and goes on.
    // Testing the text before parsing means that no typed fraction of a cent is rounded away
    // unnoticed.
    if (point >= 0 && trimmed.size() - point - 1 > 2)
        return std::nullopt;  // past the cent
    const std::optional<Money> value = Money::parse(trimmed);
    if (!value || value->isNegative())
        return std::nullopt;
    return value;
}

} // namespace

QString priceText(const room_change::Proposal &proposal, const QString &daysText)
{
    // At a daily price of 180, "3" shows 540; a field cleared during typing shows a price of zero
    // instead of raising an error.
    return proposal.priceFor(wholeDays(daysText).value_or(0)).toPlain();
}

QString daysOnLeave(const QString &daysText)
{
    // Only a blank is replaced. Text such as "0" or "abc" stays as typed, for answer to refuse
    // with a message.
    return daysText.trimmed().isEmpty() ? QStringLiteral("1") : daysText;
}

// Checks days, then price, then fee, and stops at the first that fails, so the operator gets one
// message at a time. Exactly one of proposal and problem is set on return.
Answer answer(const room_change::Proposal &proposal, const QString &days, const QString &price, const QString &fee, bool english)
{
    Answer a;
    const std::optional<int> d = wholeDays(days);
    // The test for a missing value must come first, since *d may be read only when there is one.
    if (!d || *d < 1) {
        a.problem = english ? QStringLiteral("days to stay must be a whole number of at least 1!") : room_change::kDaysBelowOne;
        return a;
    }
    const std::optional<Money> p = amount(price);
    if (!p) {
        a.problem = english ? QStringLiteral("destine price is not a right amount!") : QStringLiteral("换房后预定价格不是正确的金额!");
        return a;
    }
    const std::optional<Money> f = amount(fee);
    if (!f) {
        a.problem = english ? QStringLiteral("room fee is not a right amount!") : QStringLiteral("换房前房费不是正确的金额!");
        return a;
    }
    // Starting from a copy keeps beds, daily price and the time proposed for, against which the
    // change checks the terms.
    room_change::Proposal done = proposal;
    done.days = *d;
    // The typed price stands and is not recomputed from the days: with a daily price of 180, 2
    // days and 300 typed, 300 is handed back, not 360.
    done.price = *p;
    done.fee = *f;
    a.proposal = done;
    return a;
}

} // namespace dialog

} // namespace replace_edition
