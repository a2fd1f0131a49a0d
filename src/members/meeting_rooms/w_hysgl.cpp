/*
 * Shows the meeting rooms as icons and opens the operations menu for the one clicked. wf_getdb()
 * rebuilds the whole list, both at opening and whenever RoomEvents signals a change. Context menu
 * events of the list's viewport pass through eventFilter(), which turns them into an item index
 * for lv_1_rightclicked(). The item's text serves as the room's key there, so it has to remain the
 * bare room name.
 */
#include "members/meeting_rooms/w_hysgl.h"

#include "members/meeting_rooms/board_data.h"
#include "members/meeting_rooms/m_pophys.h"
#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/room_events.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QListWidget>

#include <algorithm>

namespace {

constexpr int kPictureSize = 64;
// The list's design size (layout units); it keeps it when the window is resized.
constexpr int kListWidth = 3200;
constexpr int kListHeight = 1800;
constexpr int kMargin = 40;

// The list's large pictures 1 to 4, the program's own for 房空闲.jpg, 房预定.jpg, 房占用.JPG and
// 房停用.jpg.
constexpr const char *kStatePictures[] = {"meeting_room_free.png", "meeting_room_booked.png", "meeting_room_taken.png",
                                          "meeting_room_closed.png"};

} // namespace

w_hysgl::w_hysgl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_hysgl), parent)
{
    setWindowTitle(QStringLiteral("会议室管理"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    lv_1 = ui::make<QListWidget>(this, "lv_1");
    lv_1->setViewMode(QListView::IconMode);
    lv_1->setIconSize(QSize(kPictureSize, kPictureSize));
    lv_1->setResizeMode(QListView::Adjust);
    lv_1->setMovement(QListView::Static);
    lv_1->setWordWrap(true);
    lv_1->setGeometry(units::toPixelsX(kMargin), units::toPixelsY(kMargin), units::toPixelsX(kListWidth),
                      units::toPixelsY(kListHeight));
    // A scrolling list receives its mouse events on the viewport, so a filter on the list itself
    // would not see the right clicks.
    lv_1->viewport()->installEventFilter(this);
    resize(units::toPixelsX(kListWidth + 2 * kMargin), units::toPixelsY(kListHeight + 2 * kMargin));
    connect(&meeting_rooms::RoomEvents::instance(), &meeting_rooms::RoomEvents::changed, this, &w_hysgl::wf_getdb);
}

QString w_hysgl::pictureFile(int picture)
{
    // Numbers outside 1 to 4 are pulled to the nearest end, so the array is never overrun: 0 gives
    // the first picture and 7 the fourth.
    return QStringLiteral(":/members/meeting_rooms/") + QLatin1String(kStatePictures[std::clamp(picture, 1, 4) - 1]);
}

void w_hysgl::onOpen()
{
    centre();
    wf_getdb();
}

// Clearing first keeps a reload from doubling the rooms. It also drops the current item, while
// ls_hysmc keeps its name.
void w_hysgl::wf_getdb()
{
    lv_1->clear();
    for (const board_data::Room &room : board_data::rooms(db::sqlca())) {
        const int picture = board_data::pictureOf(room.state);
        auto *item = new QListWidgetItem(QIcon(pictureFile(picture)), room.name);
        item->setData(kPictureRole, picture);
        lv_1->addItem(item);
    }
}

void w_hysgl::lv_1_rightclicked(int index, const QPoint &globalPosition)
{
    if (index >= 0 && index < lv_1->count())
        ls_hysmc = lv_1->item(index)->text();
    // The state comes from the database and not from the item's picture, which may be out of date
    // when another PC changed the room.
    m_pophys menu(ls_hysmc, board_data::stateOf(db::sqlca(), ls_hysmc), this);
    menu.popMenu(globalPosition + QPoint(units::toPixelsX(90), units::toPixelsY(70)));
}

bool w_hysgl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lv_1->viewport() && event->type() == QEvent::ContextMenu) {
        const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        // From the keyboard the menu is for the current room.
        QListWidgetItem *item = menuEvent->reason() == QContextMenuEvent::Keyboard ? lv_1->currentItem()
                                                                                   : lv_1->itemAt(menuEvent->pos());
        // With no item under the pointer, or no current item for the keyboard, the index is -1 and
        // the remembered room stays.
        lv_1_rightclicked(item ? lv_1->row(item) : -1, menuEvent->globalPos());
        // The event ends here, so the list does not handle the same click again.
        return true;
    }
    return SheetWindow::eventFilter(watched, event);
}
