/*
 * Deletes one room picked from a list, by 删除 or by a double-click on its row. Both ways go through
 * pick(), which stores the number, type and listed state, and then deleteRoom(), which asks, reads
 * the current state and passes the stored values on. The listed state is kept so that a change
 * since the pick can be noticed. forgetPick() ends a pick, and without one deleteRoom() does
 * nothing.
 */
#include "settings/rooms/w_room_del.h"

#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/rooms/names.h"
#include "settings/rooms/rooms_data.h"
#include "uikit/image_handles.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

w_room_del::w_room_del(QWidget *parent) : ResponseWindow(names::w_room_del, parent)
{
    setWindowTitle(QStringLiteral("删除客房"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2030), units::toPixelsY(1540));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);

    st_2 = ui::named(new QLabel(QStringLiteral("本店现有以下客房："), this), "st_2");
    st_2->setGeometry(units::rect(32, 56, 503, 60));
    st_3 = ui::named(new QLabel(QStringLiteral("（注：可以在打算删除的房间名上双击删除。）"), this), "st_3");
    st_3->setGeometry(units::rect(558, 56, 1161, 64));
    p_1 = ui::named(new QLabel(this), "p_1");
    p_1->setGeometry(units::rect(1751, 8, 174, 120));
    p_1->setScaledContents(true);
    p_1->setPixmap(QPixmap(image_handles::pictureFile(QStringLiteral("delroom.bmp"))));
    gb_1 = ui::named(new QGroupBox(this), "gb_1");
    gb_1->setGeometry(units::rect(32, 132, 1966, 1180));

    dw_1 = ui::named(new uo_dwsort(this), "dw_1");
    dw_1->setDataObject(rooms::dw_room_del());
    dw_1->setGeometry(units::rect(73, 200, 1883, 1068));
    dw_1->setReadOnly(true);
    // The window's own click replaces the list's: a heading click does not sort.
    dw_1->setSortOnClick(false);
    // In this list the column "size" carries the room's state and "name" its number. Only Occupied
    // is coloured; any other state leaves the number cell white.
    dw_1->setCellBackground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column != QLatin1String("name"))
            return std::nullopt;
        return dw_1->store().itemLong(row, QStringLiteral("size")) == room_state::Occupied
                   ? rooms::occupiedCellColour()
                   : QColor(Qt::white);
    });

    st_1 = ui::named(new QLabel(QStringLiteral("请选定您要删除的房间然后点删除！"), this), "st_1");
    st_1->setGeometry(units::rect(73, 1352, 887, 60));
    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("删除(&D)"), this), "cb_1");
    cb_1->place(1143, 1352, 361, 88);
    // Enter can trigger the delete in a dialog, which is bearable because deleteRoom() returns
    // without a pick and otherwise asks first.
    cb_1->setDefault(true);
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("返回(&B)"), this), "cb_2");
    cb_2->place(1595, 1352, 361, 88);
    cb_2->setAutoDefault(false);
    cb_2->setCancel(true);
    cb_3 = ui::named(new QPushButton(QStringLiteral("refresh"), this), "cb_3");
    cb_3->setGeometry(units::rect(18, 124, 343, 104));
    cb_3->setAutoDefault(false);

    connect(dw_1, &dw::DataWindow::clicked, this, &w_room_del::listClicked);
    connect(dw_1, &dw::DataWindow::doubleClicked, this, &w_room_del::listDoubleClicked);
    connect(cb_1, &QPushButton::clicked, this, &w_room_del::deleteRoom);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
    connect(cb_3, &QPushButton::clicked, this, &w_room_del::refresh);
}

void w_room_del::onOpen()
{
    skin::apply(this);
    // The constructor leaves cb_3 visible, so this call is what keeps it off the window.
    cb_3->hide();
    dw_1->setTransObject(db::sqlca());
    refresh();
}

// Rereads the list only and leaves the stored pick as it is, which is why deleteRoom() calls
// forgetPick() before it.
void w_room_del::refresh()
{
    dw_1->retrieve();
}

// Returns whether the click hit a room. On false the earlier pick is still stored, so a caller
// that goes on to act must test the result.
bool w_room_del::pick(int row, const QString &column)
{
    if (row < 1 || row > dw_1->rowCount() || column.isEmpty())
        return false;
    m_rno = text::trimSpaces(dw_1->store().itemString(row, QStringLiteral("name")));
    m_rty = text::trimSpaces(dw_1->store().itemString(row, QStringLiteral("type")));
    // The state as listed, which may be older than the database; deleteRoom() needs this value,
    // not a fresh one, to detect a change.
    m_pickedState = int(dw_1->store().itemLong(row, QStringLiteral("size")));
    dw_1->setRow(row);
    return true;
}

void w_room_del::listClicked(int row, const QString &column)
{
    pick(row, column);
}

void w_room_del::listDoubleClicked(int row, const QString &column)
{
    // Without this test a double-click on a heading would start deleting the room picked earlier.
    if (pick(row, column))
        deleteRoom();
}

// Returns to the values of a newly made window. The list's current row is not touched, so a row
// may still look selected and must be clicked again.
void w_room_del::forgetPick()
{
    m_rno.clear();
    m_rty.clear();
    m_pickedState = -1;
}

void w_room_del::deleteRoom()
{
    if (m_rno.isEmpty() || m_rty.isEmpty())
        return;
    const QString question = QStringLiteral("你确定要删除该房间吗？\n\n房间名称：") + m_rno + QStringLiteral("\n房间类型：")
                             + m_rty + QStringLiteral("\n确认删除请按“是”，否则请按“否”。");
    // Only a result of 1 goes on to the delete; any other answer returns with the pick kept.
    if (msg::messageBox(QStringLiteral("确认"), question, msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return;

    // A room whose state cannot be read counts as in use.
    const int state = rooms::readRoomState(db::sqlca(), m_rno, m_rty).value_or(room_state::Occupied);
    // Catches a stay that began after the list was read: a room listed as vacant but occupied by
    // now stops here.
    if (room_state::heldByStay(state)) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("该房间可能正在使用中，所以不能删除！"));
        forgetPick();
        return;
    }

    const QString room = m_rno;
    // Takes m_pickedState rather than the state just read: a room that moved from one free state
    // to another passes the test above, yet no longer matches its pick and comes back as Changed.
    switch (rooms::deleteRoom(m_rno, m_rty, m_pickedState)) {
    case rooms::Outcome::Done:
        msg::messageBox(QStringLiteral("成功"), QStringLiteral("删除房间") + room + QStringLiteral("成功！"));
        forgetPick();
        refresh();
        break;
    // The row shown is out of date, so the pick is dropped and the list reread before the user
    // chooses again.
    case rooms::Outcome::Changed:
        forgetPick();
        refresh();
        break;
    // The room was not deleted; the pick and the list stay, so the delete can be tried again.
    case rooms::Outcome::TypeOrFloorGone:
    case rooms::Outcome::Failed:
        break;
    }
}
