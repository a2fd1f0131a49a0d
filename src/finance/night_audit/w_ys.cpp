/*
 * Builds and runs the night auditor's window: two lists read for one time range, and the actions
 * on their rows. onOpen binds both lists to the shared transaction, sets the end of the range and
 * queues a click of cb_2, so the first read takes the same path through reload as a later one. A
 * right click selects the row, checks that it may be changed and hands it as a typed parameter to
 * w_ys2 or w_ys5. The two writes made here, the audit mark and the room unlock, need the night
 * audit right and run in an Operation that must be committed explicitly. The queries themselves
 * sit behind audit_lists.
 */
#include "finance/night_audit/w_ys.h"

#include "finance/night_audit/audit_lists_data.h"
#include "finance/night_audit/audit_picks.h"
#include "finance/night_audit/names.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/skin.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kCheckInsCaption = QStringLiteral("当日入住客人明细表");
const QString kCheckOutsCaption = QStringLiteral("当日结帐客人明细表");
const QString kNote = QStringLiteral("提示：");

// Auto-default is turned off because Qt lets an auto-default button in a dialog answer Enter,
// which could start an action while the user is still typing a range.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = ui::make<QPushButton>(parent, name);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

QLabel *note(QWidget *parent, const char *name, const QString &text)
{
    QLabel *label = ui::label(parent, name, text);
    ui::setTextColour(label, QColor(0, 0, 255));
    return label;
}

// The visible columns of a list, left to right, whatever their numbers.
void showInOrder(dw::DataWindow *list, const QStringList &columns)
{
    QHeaderView *header = list->grid()->horizontalHeader();
    for (int place = 0; place < columns.size(); ++place) {
        // Column numbers start at 1 and header sections at 0, hence the minus one; a name without
        // a number gives a negative index and is skipped. Filling places from the left keeps
        // finished ones fixed: for the third name, shown at visual index 6, moveSection(6, 2)
        // shifts sections 2 to 5 right and leaves 0 and 1 alone.
        const int logical = list->store().columnNumber(columns.at(place)) - 1;
        if (logical >= 0)
            header->moveSection(header->visualIndex(logical), place);
    }
}

// Shows the refusal itself, so a caller only has to stop when this returns false. Call it only
// where a write is really meant, or the user gets a message for nothing.
bool mayWrite()
{
    if (session::rights(audit_lists::kNightAuditRight))
        return true;
    msg::messageBox(kNote, audit_lists::noRightText());
    return false;
}

} // namespace

w_ys::w_ys(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_ys), parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("夜审"));

    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    st_6 = ui::label(this, "st_6", QStringLiteral("从"));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1");
    em_1 = minuteField(this, "em_1");
    st_4 = ui::label(this, "st_4", QStringLiteral("到"));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2");
    em_2 = minuteField(this, "em_2");
    cb_2 = button(this, "cb_2", QStringLiteral("确定(&Y)"));
    cb_8 = button(this, "cb_8", QStringLiteral("退出"));
    cb_5 = button(this, "cb_5", QStringLiteral("执行SQL"));
    cb_1 = button(this, "cb_1", QStringLiteral("审查房态"));
    cb_7 = button(this, "cb_7", QStringLiteral("房间解锁"));
    cb_6 = button(this, "cb_6", QStringLiteral("过房费"));

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    st_1 = ui::label(this, "st_1", kCheckInsCaption);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(audit_lists::dw_ys1());
    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("打  印"), this), "cb_3");
    cb_3->setAutoDefault(false);

    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    st_7 = ui::label(this, "st_7", kCheckOutsCaption);
    dw_2 = ui::make<dw::DataWindow>(this, "dw_2");
    dw_2->setDataObject(audit_lists::dw_ys2());
    dw_2->setReadOnly(true);
    cb_4 = ui::named(new uo_commandbutton(QStringLiteral("打  印"), this), "cb_4");
    cb_4->setAutoDefault(false);

    st_3 = note(this, "st_3",
                QStringLiteral("注：在明细表上点右键可修改预付款和预定价格（已退房的不能修改）或结帐房费（已签单客人的房费不能修改）"));
    st_2 = note(this, "st_2", QStringLiteral("实付款指该客人结帐时付款总额(所有房间的房费,电话费,餐饮费,杂费)，"));
    st_8 = note(this, "st_8", QStringLiteral("过审后前台既便有修改房价的权限也不能再修改房价"));
    ole_1 = ui::named(new ole_skin(this), "ole_1");
    ole_1->hide();

    // Must follow setDataObject, since the column numbers are looked up in the list's own store.
    showInOrder(dw_1, {QStringLiteral("客人编号"), QStringLiteral("姓名"), QStringLiteral("房间名称"),
                       QStringLiteral("入住处理服务员"), QStringLiteral("入住时间"), QStringLiteral("预住天数"),
                       QStringLiteral("折扣"), QStringLiteral("预定价格"), QStringLiteral("记价方式"),
                       QStringLiteral("预付款"), QStringLiteral("ys_flag"), QStringLiteral("入住说明")});
    showInOrder(dw_2, {QStringLiteral("客人编号"), QStringLiteral("姓名"), QStringLiteral("房间名称"),
                       QStringLiteral("退房处理服务员"), QStringLiteral("入住时间"), QStringLiteral("退房时间"),
                       QStringLiteral("实住天数"), QStringLiteral("折扣"), QStringLiteral("应付价格"),
                       QStringLiteral("记价方式"), QStringLiteral("客人信息表_实付款"), QStringLiteral("预付款"),
                       QStringLiteral("说明")});

    setMinimumSize(540, 360);
    resize(1100, 700);
    // Every control has to exist by now, because placeControls uses all their pointers unchecked.
    placeControls();

    ui::setTabOrder({uo_1, em_1, uo_2, em_2, cb_2, cb_8, cb_5, cb_1, cb_7, cb_6, dw_1, cb_3, dw_2, cb_4});
    connect(cb_2, &QPushButton::clicked, this, &w_ys::reload);
    connect(cb_8, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_8);
    connect(cb_5, &QPushButton::clicked, this, [] { windows::openByName(QString::fromLatin1(names::w_zysql)); });
    connect(cb_6, &QPushButton::clicked, this, [] { windows::openByName(QString::fromLatin1(names::w_gffcl)); });
    connect(cb_1, &QPushButton::clicked, this, &w_ys::reviewStates);
    connect(cb_7, &QPushButton::clicked, this, &w_ys::unlockRooms);
    connect(cb_3, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_4, &QPushButton::clicked, this, [this] { print_preview::open(dw_2); });
    connect(dw_1, &dw::DataWindow::clicked, this, [this](int row) { pickRow(dw_1, row); });
    connect(dw_2, &dw::DataWindow::clicked, this, [this](int row) { pickRow(dw_2, row); });
    connect(dw_1, &dw::DataWindow::rightClicked, this, [this](int row) { checkInRightClicked(row); });
    connect(dw_2, &dw::DataWindow::rightClicked, this, [this](int row) { checkOutRightClicked(row); });
    // The check comes before an edit is taken and markChanged after it, so the right is tested
    // here and markChanged does not ask again.
    dw_1->setItemCheck([this](int row, const QString &column, const QVariant &value) {
        return markAllowed(row, column, value);
    });
    connect(dw_1, &dw::DataWindow::itemChanged, this, &w_ys::markChanged);
}

w_ys::~w_ys() = default;

void w_ys::onOpen()
{
    skin_loading::load(this, ole_1);
    // Without a skin the frames carry the captions as their titles, and the labels laid over them
    // are hidden so that each caption appears once.
    if (!skin::enabled()) {
        gb_1->setTitle(kCheckInsCaption);
        gb_2->setTitle(kCheckOutsCaption);
        st_1->hide();
        st_7->hide();
    }
    // The end is the coming midnight: opened on 31 March at 22:30, the range ends on 1 April at
    // 00:00. addDays takes care of the month's end.
    uo_2->of_setdatetime(QDateTime(pcNow().date().addDays(1), QTime(0, 0)));
    dw_1->setTransObject(db::sqlca());
    dw_2->setTransObject(db::sqlca());
    // Queued, so the read starts from the event loop after onOpen has returned, with the
    // transaction and the range already set.
    QMetaObject::invokeMethod(cb_2, &QPushButton::click, Qt::QueuedConnection);
    const int rule = tavrinel().g_gff;
    // Rules 0 and 1 hide the button and any other value, such as 2, shows it. It is the last in
    // its row, so hiding it leaves no gap between the others.
    cb_6->setVisible(rule != 0 && rule != 1);
    centre();
}

void w_ys::resizeEvent(QResizeEvent *event)
{
    SheetWindow::resizeEvent(event);
    placeControls();
}

// Works from both ends towards the middle: the range row and buttons fix the top edge, the notes
// are stacked up from the bottom, and the two lists share what remains. It runs again on each
// resize, so it must depend only on the current size, fonts and texts.
void w_ys::placeControls()
{
    const int margin = 8;
    const int w = width();
    const int h = height();

    // The range row, framed, and the buttons to its right (below it in a narrow window).
    const int fieldHeight = 24;
    const int rowY = 16;
    gb_3->setGeometry(margin, 2, 512, 46);
    int x = margin + 8;
    st_6->setGeometry(x, rowY + 3, 18, 18);
    uo_1->setGeometry(x + 20, rowY, 157, fieldHeight);
    em_1->setGeometry(x + 181, rowY, 66, fieldHeight);
    st_4->setGeometry(x + 252, rowY + 3, 18, 18);
    uo_2->setGeometry(x + 272, rowY, 157, fieldHeight);
    em_2->setGeometry(x + 433, rowY, 66, fieldHeight);

    const QList<QPushButton *> buttons = {cb_2, cb_8, cb_5, cb_1, cb_7, cb_6};
    const int buttonWidth = 80;
    const int gap = 6;
    const int besideX = margin + 512 + 10;
    // Six buttons take 6 * 86 = 516 pixels from x 530, so they fit beside the range from a width
    // of 1054 on. Below that they start at the left margin and end at 518, inside the minimum
    // width of 540.
    const bool beside = besideX + int(buttons.size()) * (buttonWidth + gap) <= w - margin;
    int bx = beside ? besideX : margin;
    const int by = beside ? 12 : 54;
    for (QPushButton *b : buttons) {
        b->setGeometry(bx, by, buttonWidth, 30);
        bx += buttonWidth + gap;
    }
    // Must clear the lowest control above: the range frame ends at 48, and a button row of its own
    // at 54 + 30 = 84.
    const int top = beside ? 54 : 92;

    // The notes at the bottom: st_3 on its line, st_2 and st_8 on the last one as one sentence;
    // in a narrow window the note wraps and st_8 takes a line of its own.
    const int line = qMax(20, ui::lineHeight(st_3->font()) + 4);
    const int room = w - 2 * margin;
    const auto textWidth = [](const QLabel *label) {
        return label->fontMetrics().horizontalAdvance(label->text()) + 12;
    };
    const int noteLines = textWidth(st_3) <= room ? 1 : 2;
    const int firstWidth = textWidth(st_2);
    const bool oneSentence = firstWidth + textWidth(st_8) <= room;
    // Computed upwards from the bottom edge. With a height of 700 and lines of 20, lastY is 672; a
    // wide window puts st_3 at 652, while a narrow one puts st_2 at 652 and the two-line st_3 at
    // 612.
    const int lastY = h - margin - line;
    const int secondY = oneSentence ? lastY : lastY - line;
    const int noteY = secondY - noteLines * line;
    st_3->setWordWrap(noteLines > 1);
    st_3->setGeometry(margin, noteY, room, noteLines * line);
    st_2->setGeometry(margin, secondY, qMin(firstWidth, room), line);
    if (oneSentence)
        st_8->setGeometry(margin + firstWidth, lastY, room - firstWidth, line);
    else
        st_8->setGeometry(margin, lastY, room, line);

    // The two lists, each framed over half of what is left, the print button at its frame's top
    // right and the caption at its top left.
    const int listsHeight = noteY - 4 - top;
    const int half = listsHeight / 2;
    const auto frame = [&](QGroupBox *box, QLabel *caption, dw::DataWindow *list, uo_commandbutton *print, int y,
                           int height) {
        box->setGeometry(margin, y, w - 2 * margin, height - 4);
        caption->setGeometry(margin + 10, y + 8, 200, 20);
        // place takes window units where setGeometry takes pixels, so the pixel values are
        // converted first.
        print->place(units::toUnitsX(w - margin - 10 - 80), units::toUnitsY(y + 6), units::toUnitsX(80),
                     units::toUnitsY(26));
        const int listTop = y + 38;
        // The list gets the frame's height less 48 for caption row and borders, so a share of 297
        // leaves 249. The floor of 0 keeps a very low window from producing a negative height.
        list->setGeometry(margin + 6, listTop, w - 2 * margin - 12, qMax(0, y + height - 4 - 6 - listTop));
    };
    frame(gb_1, st_1, dw_1, cb_3, top, half);
    // The second frame takes the remainder rather than half, so an odd height loses no pixel: 595
    // splits into 297 and 298.
    frame(gb_2, st_7, dw_2, cb_4, top + half, listsHeight - half);
}

// Each bound joins the date of one field with the time of the field beside it. Both lists are read
// with the same pair, so they always describe one period.
void w_ys::reload()
{
    const QDateTime from = audit_lists::rangeBound(f_getdata(uo_1), em_1->time());
    const QDateTime to = audit_lists::rangeBound(f_getdata(uo_2), em_2->time());
    // A failed read is not reported: the lists show what was read.
    audit_lists::retrieveCheckIns(dw_1->store(), dw_1->transObject(), from, to);
    audit_lists::retrieveCheckOuts(dw_2->store(), dw_2->transObject(), from, to);
}

// Rows count from 1. A number outside the list leaves the earlier selection as it was; otherwise
// row 0 with false clears all highlights first, so that exactly one row stays marked.
void w_ys::pickRow(dw::DataWindow *list, int row)
{
    if (row < 1 || row > list->rowCount())
        return;
    list->setRow(row);
    list->selectRow(0, false);
    list->selectRow(row, true);
}

bool w_ys::markAllowed(int, const QString &column, const QVariant &)
{
    // Only the audit mark is stored; without the right it is refused and the box keeps its state.
    return column != QLatin1String("ys_flag") || mayWrite();
}

void w_ys::markChanged(int row, const QString &column, const QVariant &value)
{
    if (column != QLatin1String("ys_flag"))
        return;
    // An ended stay's line names no open stay: nothing to write.
    if (audit_lists::isEndedStay(dw_1->store(), row))
        return;
    // The mark is written by room name, not by guest, which is why an ended stay had to be turned
    // away above: its room may have another guest by now.
    const QString room = dw_1->store().itemString(row, QStringLiteral("房间名称"));
    // A cleared box may arrive as null and is written as "0", the unmarked state.
    const QString mark = value.isNull() ? QStringLiteral("0") : value.toString();
    Operation op(dw_1->transObject(), QStringLiteral("错误"));
    if (!audit_lists::markRoom(op, room, mark))
        return;
    op.commit();
}

void w_ys::checkInRightClicked(int row)
{
    pickRow(dw_1, row);
    // pickRow ignores a bad row without telling its caller, so the range is tested again before
    // the row is read.
    if (row < 1 || row > dw_1->rowCount())
        return;
    const audit_picks::InHouseStay pick = audit_lists::inHousePick(dw_1->store(), row);
    // Asked of the database at the moment of the click, because the list only knows what the last
    // reload read and the guest may have checked out since.
    if (audit_lists::openStays(dw_1->transObject(), pick.guest, pick.room) == 0) {
        msg::messageBox(kNote, QStringLiteral("该房间已退房，不能修改预付款和预定价格!"));
        return;
    }
    windows::openByNameWithParm(QString::fromLatin1(names::w_ys2), QVariant::fromValue(pick));
}

void w_ys::checkOutRightClicked(int row)
{
    pickRow(dw_2, row);
    if (row < 1 || row > dw_2->rowCount())
        return;
    const audit_picks::SettledStay pick = audit_lists::settledPick(dw_2->store(), row);
    // An empty text means the charge may be corrected. w_ys5 applies the same rule again when its
    // entry is confirmed.
    const QString refusal = audit_lists::chargeRefusal(pick.paidBy, pick.note);
    if (!refusal.isEmpty()) {
        msg::messageBox(kNote, refusal);
        return;
    }
    windows::openByNameWithParm(QString::fromLatin1(names::w_ys5), QVariant::fromValue(pick));
}

// Each room found gets a message of its own, followed by the closing one, so two rooms mean three
// messages. The review only reports; it opens no Operation.
void w_ys::reviewStates()
{
    const std::optional<QStringList> rooms = audit_lists::roomsInWrongState(db::sqlca());
    for (const QString &room : rooms.value_or(QStringList()))
        msg::messageBox(kNote, audit_lists::wrongStateText(room));
    msg::messageBox(kNote, QStringLiteral("审查房态完成!"));
}

void w_ys::unlockRooms()
{
    // The answer is the number of the button, 1 being Yes. The right is checked only after that,
    // so declining never brings up the refusal.
    if (msg::messageBox(QStringLiteral("询问:"), QStringLiteral("确认要对所有被锁房间解锁吗?"), msg::Icon::Question,
                        msg::Buttons::YesNo, 1)
        != 1)
        return;
    if (!mayWrite())
        return;
    // The count outlives the inner block, which ends the Operation before the result is shown;
    // otherwise it would stay open for as long as the message waits.
    qint64 unlocked = 0;
    {
        Operation op(db::sqlca(), QStringLiteral("错误"));
        const std::optional<qint64> deleted = audit_lists::unlockRooms(op);
        // Nothing is reported unless both the delete and the commit succeeded. A delete that found
        // no locks is still a success and reports 0.
        if (!deleted || !op.commit())
            return;
        unlocked = *deleted;
    }
    msg::messageBox(QStringLiteral("提示:"), QStringLiteral("成功解锁") + QString::number(unlocked) + QStringLiteral("个房间"));
}
