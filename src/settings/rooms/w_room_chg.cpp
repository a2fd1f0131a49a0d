/*
 * Edits one room at a time. onOpen() binds the list to the database and refresh() fills it; a
 * click runs pick(), which reads the room afresh into m_picked and spreads it over the fields;
 * save() checks the fields and passes them to saveRoom() together with m_picked. That record is
 * the room as the user saw it, which the write is compared with, so typed changes must not be put
 * into it. Once a save is written or finds the room changed, refresh() empties the form and
 * reloads the list.
 */
#include "settings/rooms/w_room_chg.h"

#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/rooms/names.h"
#include "settings/rooms/room_fields.h"
#include "settings/rooms/rooms_data.h"
#include "settings/rooms/type_floor_lists.h"
#include "uikit/colors.h"
#include "uikit/image_handles.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Title of the boxes save() words itself; a field problem brings its own title.
const QString kError = QStringLiteral("错误");

// Shows `value` when the list holds it, otherwise nothing.
void showItem(QComboBox *list, const QString &value)
{
    // findText() gives -1 for a missing text and index -1 deselects, so a type or floor that is
    // not listed does not leave the previous room's item showing.
    list->setCurrentIndex(list->findText(value, Qt::MatchExactly));
}

} // namespace

w_room_chg::w_room_chg(QWidget *parent) : ResponseWindow(names::w_room_chg, parent)
{
    setWindowTitle(QStringLiteral("客房整理"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The children have fixed positions and no layout, so each must fit inside 2043 by 1800 units;
    // 返回, for instance, ends at 1609 + 361 = 1970 across.
    setFixedSize(units::toPixelsX(2043), units::toPixelsY(1800));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);

    st_1 = ui::label(this, "st_1", QStringLiteral("已入住客房的资料不能随意更改，若非得要更改，请先退房再进行更改！"),
                 units::rect(23, 32, 1765, 60));
    gb_1 = ui::named(new QGroupBox(this), "gb_1");
    gb_1->setGeometry(units::rect(23, 88, 1979, 812));
    st_10 = ui::label(this, "st_10", QStringLiteral("本店现有以下未入住房间"), units::rect(55, 136, 667, 60));
    dw_1 = ui::named(new uo_dwsort(this), "dw_1");
    dw_1->setDataObject(rooms::dw_room_chg());
    dw_1->setGeometry(units::rect(55, 200, 1915, 668));
    dw_1->setReadOnly(true);
    // The window's own click replaces the list's: a heading click does not sort.
    dw_1->setSortOnClick(false);
    // The state is read from the store at each call, so the colours follow a new retrieve. Only an
    // exact Occupied gets the special colour; other states give white, and the other columns
    // return nullopt, setting no colour here.
    dw_1->setCellBackground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column != QStringLiteral("房间名称"))
            return std::nullopt;
        return dw_1->store().itemLong(row, QStringLiteral("当前状态")) == room_state::Occupied
                   ? rooms::occupiedCellColour()
                   : QColor(Qt::white);
    });
    st_2 = ui::label(this, "st_2", QStringLiteral("请选择你要编辑的房间，在下面修改房间信息后点保存！"),
                 units::rect(23, 912, 1381, 60));
    cb_3 = ui::named(new QPushButton(QStringLiteral("temp重置"), this), "cb_3");
    cb_3->setGeometry(units::rect(1472, 900, 343, 104));
    cb_3->setAutoDefault(false);
    cb_3->hide();

    st_3 = ui::label(this, "st_3", QStringLiteral("房号(&R):"), units::rect(27, 1012, 220, 60));
    sle_1 = ui::named(new nvo_color_singlelineedit(this), "sle_1");
    sle_1->setGeometry(units::rect(247, 1012, 690, 88));
    sle_1->setDisplayOnly(true);
    st_3->setBuddy(sle_1);
    p_1 = ui::named(new QLabel(this), "p_1");
    p_1->setGeometry(units::rect(965, 984, 146, 84));
    p_1->setPixmap(QPixmap(image_handles::pictureFile(QStringLiteral("room_add.gif"))));

    st_4 = ui::label(this, "st_4", QStringLiteral("类型(&T):"), units::rect(27, 1120, 220, 60));
    ddlb_1 = ui::named(new nvo_color_dropdownlist(this), "ddlb_1");
    ddlb_1->setGeometry(units::rect(247, 1120, 878, 88));
    st_4->setBuddy(ddlb_1);
    st_5 = ui::label(this, "st_5", QStringLiteral("状态(&S):"), units::rect(27, 1228, 220, 60));
    ddlb_2 = ui::named(new nvo_color_dropdownlist(this), "ddlb_2");
    ddlb_2->setGeometry(units::rect(247, 1228, 878, 88));
    ddlb_2->addItems(rooms::editStateTexts());
    st_5->setBuddy(ddlb_2);
    st_6 = ui::label(this, "st_6", QStringLiteral("楼层(&G):"), units::rect(27, 1336, 220, 60));
    ddlb_3 = ui::named(new nvo_color_dropdownlist(this), "ddlb_3");
    ddlb_3->setGeometry(units::rect(247, 1336, 878, 88));
    st_6->setBuddy(ddlb_3);
    st_25 = ui::label(this, "st_25", QStringLiteral("钟点房计费方式:"), units::rect(27, 1456, 430, 60));
    ddlb_4 = ui::named(new QComboBox(this), "ddlb_4");
    ddlb_4->setGeometry(units::rect(462, 1448, 663, 88));
    ddlb_4->addItems(rooms::hourlyRules());
    // Adding items to an empty QComboBox selects the first one; -1 undoes that, so no rule looks
    // chosen before a room is picked.
    ddlb_4->setCurrentIndex(-1);
    st_7 = ui::label(this, "st_7", QStringLiteral("床位(&B):"), units::rect(27, 1560, 220, 60));
    em_1 = ui::named(new nvo_color_editmask(this), "em_1");
    em_1->setGeometry(units::rect(247, 1560, 878, 88));
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###"));
    em_1->setSpin(true);
    em_1->setSpinRange(rooms::kMinBeds, rooms::kMaxBeds);
    st_7->setBuddy(em_1);

    gb_2 = ui::named(new QGroupBox(this), "gb_2");
    gb_2->setGeometry(units::rect(1152, 972, 14, 560));
    st_8 = ui::label(this, "st_8", QStringLiteral("电话(&P):"), units::rect(1193, 1000, 220, 60));
    em_2 = ui::named(new nvo_color_editmask(this), "em_2");
    em_2->setGeometry(units::rect(1417, 1000, 571, 88));
    em_2->setMask(nvo_color_editmask::MaskType::String, QStringLiteral("################"));
    st_8->setBuddy(em_2);
    st_9 = ui::label(this, "st_9", QStringLiteral("备注(&O):"), units::rect(1193, 1104, 229, 60));
    mle_1 = ui::named(new QPlainTextEdit(this), "mle_1");
    mle_1->setGeometry(units::rect(1193, 1176, 795, 352));
    // mle_1 is a stock QPlainTextEdit, so the window watches its focus events and colours it in
    // eventFilter().
    mle_1->installEventFilter(this);
    st_9->setBuddy(mle_1);

    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("保存(&S)"), this), "cb_1");
    cb_1->place(1157, 1580, 361, 88);
    cb_1->setAutoDefault(false);
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("返回(&B)"), this), "cb_2");
    cb_2->place(1609, 1580, 361, 88);
    cb_2->setAutoDefault(false);
    cb_2->setCancel(true);

    // Each call puts its second widget straight after its first, so the chain is built front to
    // back; a new field goes in by splitting one pair into two.
    setTabOrder(sle_1, ddlb_1);
    setTabOrder(ddlb_1, ddlb_2);
    setTabOrder(ddlb_2, ddlb_3);
    setTabOrder(ddlb_3, em_1);
    setTabOrder(em_1, em_2);
    setTabOrder(em_2, mle_1);
    setTabOrder(mle_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, ddlb_4);

    connect(dw_1, &dw::DataWindow::clicked, this, &w_room_chg::pick);
    connect(cb_1, &QPushButton::clicked, this, &w_room_chg::save);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
    connect(cb_3, &QPushButton::clicked, this, &w_room_chg::refresh);
}

void w_room_chg::onOpen()
{
    skin::apply(this);
    cb_3->hide();
    // The list needs its connection before refresh() retrieves through it.
    dw_1->setTransObject(db::sqlca());
    refresh();
}

bool w_room_chg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mle_1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Works on a copy of the current palette and changes only the Base role, so the text and
        // selection colours stay as they were.
        QPalette p = mle_1->palette();
        p.setColor(QPalette::Base, colors::toQColor(event->type() == QEvent::FocusIn ? color_edits::kFocusColour
                                                                                      : color_edits::kLeaveColour));
        mle_1->setPalette(p);
    }
    // The focus event still goes on after the colouring; returning true here would keep it from
    // the edit itself.
    return ResponseWindow::eventFilter(watched, event);
}

// Empties the fields and rereads the lists. Besides the opening, save() runs it when the pick is
// used up: after a write, after a detected change, or when the picked room could not be read.
void w_room_chg::refresh()
{
    cb_3->hide();
    sle_1->clear();
    ddlb_1->clear();
    ddlb_2->setCurrentIndex(0);
    ddlb_3->clear();
    em_1->setText(QString());
    em_2->setText(QString());
    mle_1->clear();
    dw_1->retrieve();
    sle_1->setFocus();

    if (!rooms::fillTypeAndFloorLists(ddlb_1, ddlb_3))
        return;
    // With m_rno empty, save() stops at its test for a picked room, so an old pick cannot be
    // written after the form was reset.
    m_rno.clear();
    m_rty.clear();
    m_picked.reset();
}

void w_room_chg::pick(int row, const QString &column)
{
    // Rows count from 1: with 12 rows, 1 to 12 pass, while 0, 13 or a click without a column
    // returns and leaves the previous pick and its fields alone.
    if (row < 1 || row > dw_1->rowCount() || column.isEmpty())
        return;
    dw_1->setRow(row);
    // Trimmed because showItem() compares the type exactly, where a trailing blank would count as
    // a difference.
    m_rno = text::trimSpaces(dw_1->store().itemString(row, QStringLiteral("房间名称")));
    m_rty = text::trimSpaces(dw_1->store().itemString(row, QStringLiteral("规格名称")));

    // A room that is gone or changed its type meanwhile shows empty values; saving it then fails.
    m_picked = rooms::readRoom(db::sqlca(), m_rno, m_rty);
    // A default record stands in for display only; m_picked itself stays empty, and that is what
    // save() tests before writing.
    const rooms::RoomRecord room = m_picked.value_or(rooms::RoomRecord());
    if (m_picked)
        showItem(ddlb_4, room.hourlyRule);

    sle_1->setText(m_rno);
    showItem(ddlb_1, m_rty);
    showItem(ddlb_3, text::trimSpaces(room.floor));
    em_1->setText(QString::number(room.beds));
    em_2->setText(text::trimSpaces(room.phone));
    mle_1->setPlainText(text::trimSpaces(room.note));

    // A room that a stay holds is shown but cannot be saved.
    cb_1->setEnabled(!room_state::heldByStay(room.state));
    // The state is a code, not a position, so editStateItem() turns it into an index of the texts
    // loaded from editStateTexts().
    ddlb_2->setCurrentIndex(rooms::editStateItem(room.state));
}

// Tests run from the form to the database: field contents first, then whether a room is picked,
// then whether it could be read, and only then the write. A field problem is therefore reported
// even when no room is picked.
void w_room_chg::save()
{
    rooms::TypedRoom typed;
    typed.type = ddlb_1->currentText();
    typed.stateText = ddlb_2->currentText();
    typed.floor = ddlb_3->currentText();
    typed.beds = em_1->text();
    typed.phone = em_2->text();
    typed.note = mle_1->toPlainText();
    typed.hourlyRule = ddlb_4->currentText();
    const auto checked = rooms::checkRoomEdit(typed);
    // get_if() yields null unless the check ended in a problem. Focus moves only for a type or
    // beds problem; for others it is left alone. The pick and the typed values stay for another
    // try.
    if (const auto *problem = std::get_if<rooms::FieldProblem>(&checked)) {
        msg::messageBox(problem->title, problem->text);
        if (problem->focus == rooms::FieldProblem::Field::Type)
            ddlb_1->setFocus();
        else if (problem->focus == rooms::FieldProblem::Field::Beds)
            em_1->setFocus();
        return;
    }
    // No room picked: nothing to write.
    if (m_rno.isEmpty()) {
        msg::messageBox(kError, rooms::kEditRoomFailed);
        return;
    }
    // The room was gone when it was picked.
    if (!m_picked) {
        msg::messageBox(kError, rooms::kEditedRoomChanged);
        refresh();
        return;
    }
    // The FieldProblem case has returned above, so std::get can take the RoomEdit. m_picked is
    // passed as read at the click; reading the room again here would hide a change made since
    // then.
    switch (rooms::saveRoom(*m_picked, std::get<rooms::RoomEdit>(checked))) {
    case rooms::Outcome::Done:
    case rooms::Outcome::Changed:
        refresh();
        break;
    case rooms::Outcome::TypeOrFloorGone:
        // The pick and what was typed stay; the type and floor are chosen again.
        rooms::fillTypeAndFloorLists(ddlb_1, ddlb_3);
        break;
    // Nothing is reloaded, so the pick and the typed values remain and 保存 can be pressed again.
    case rooms::Outcome::Failed:
        break;
    }
}
