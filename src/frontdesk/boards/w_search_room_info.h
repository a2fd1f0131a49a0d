#pragma once

#include "frontdesk/boards/board_texts.h"
#include "frontdesk/boards/room_board_model.h"
#include "platform/windows.h"

#include <QPoint>
#include <QString>
#include <QTimer>

class QGroupBox;
class QLabel;
class QListWidget;
class m_popupmain;
class room_list_view;
class uo_commandbutton;
namespace dw {
class DataWindow;
class Definition;
} // namespace dw

// The room status board: every room of 客房信息表 as a picture of its state in `lv_1`, filtered
// by state (`lb_1`), room type (`lb_2`) and floor (`lb_3`), the number of rooms per state and
// the occupancy rate, the details of the clicked room in `dw_2`, and the front-desk operations
// for a room in the pop-up menu of a right click. It frees cleaned rooms when it opens (ifzkf,
// zkftime) and polls every 3 seconds for a check-in or check-out made on any PC. Other windows
// refresh it by clicking its `cb_3`. What it holds and decides is its model (room_board_model.h);
// the window shows the model and passes it the events.
class w_search_room_info : public SheetWindow {
    Q_OBJECT
public:
    w_search_room_info();
    ~w_search_room_info() override;

    // Controls, by the names the system gives them.
    uo_commandbutton *cb_2 = nullptr;  // 退出: closes the board
    uo_commandbutton *cb_3 = nullptr;  // 刷新: reads the rooms and counts again
    uo_commandbutton *cb_4 = nullptr;  // large icons view of lv_1
    uo_commandbutton *cb_5 = nullptr;  // small icons view (hidden)
    uo_commandbutton *cb_6 = nullptr;  // list view (hidden)
    uo_commandbutton *cb_7 = nullptr;  // detailed view (a report with headings)
    QLabel *st_1 = nullptr;            // caption of lb_1
    QLabel *st_2 = nullptr;            // caption of lb_2
    QLabel *st_3 = nullptr;            // caption of lb_3
    QListWidget *lb_1 = nullptr;       // state filter
    QListWidget *lb_2 = nullptr;       // room type filter
    QListWidget *lb_3 = nullptr;       // floor filter
    room_list_view *lv_1 = nullptr;    // the rooms, a picture each
    dw::DataWindow *dw_2 = nullptr;    // details of the clicked room
    QGroupBox *gb_1 = nullptr;         // frame titled for the details (hidden)
    // Legend: labels and pictures.
    QLabel *st_4 = nullptr, *p_1 = nullptr;   // vacant
    QLabel *st_5 = nullptr, *p_2 = nullptr;   // occupied
    QLabel *st_6 = nullptr, *p_3 = nullptr;   // to be cleaned
    QLabel *st_7 = nullptr, *p_4 = nullptr;   // held (hidden)
    QLabel *st_8 = nullptr, *p_5 = nullptr;   // out of order
    QLabel *st_11 = nullptr, *p_6 = nullptr;  // partly occupied
    QLabel *houseUseCaption = nullptr, *p_7 = nullptr;  // house use: st_9 (st_12 on the information boards)
    QLabel *st_20 = nullptr, *p_8 = nullptr;  // hourly stay
    QLabel *st_21 = nullptr, *p_9 = nullptr;  // reservation
    QLabel *partlyNoteLabel = nullptr;  // st_10, on partly occupied rooms (hidden; none on the information boards)
    // Counts of the states 0, 1, 2, 4, 7, 5 and the occupancy rate.
    QLabel *st_13 = nullptr, *st_14 = nullptr, *st_15 = nullptr, *st_16 = nullptr, *st_17 = nullptr,
           *st_18 = nullptr, *st_19 = nullptr;

    void onOpen() override;
    void onClose() override;
    // Posted by the open event: pictures, type and floor lists, filters reset, first load.
    virtual void ue_1();
    // The timer: refreshes when a check-in or check-out happened since the last refresh.
    void onTimer();
    QTimer &timer() { return m_timer; }

    // cb_3: the room list under the current filters, the counts and the occupancy rate.
    void refresh();
    const room_board::BoardModel &model() const { return m_model; }
    const room_board::RoomFilter &filter() const { return m_model.filter(); }
    int refreshCount() const { return m_refreshes; }

    // Events of lv_1. A click shows the room's details; a board without the detail pane
    // handles it its own way.
    virtual void lv_1_clicked(int index);
    void lv_1_rightclicked(int index, const QPoint &globalPosition);
    void lv_1_columnclick(int column);
    // The direction the next heading click sorts in: descending while false.
    bool lvsort() const { return m_lvsort; }
    // The description of the room clicked last (the window's micro-help).
    QString microHelp() const { return m_microHelp; }

    // The picture of a picture key, from the program's resources.
    static QPixmap picture(const QString &key);

signals:
    void refreshed();

protected:
    w_search_room_info(const QString &windowName, const room_board::BoardTexts &texts,
                       const room_board::BoardOptions &options);
    const room_board::BoardTexts &texts() const { return m_texts; }
    const room_board::BoardOptions &options() const { return m_options; }
    // The board has freed its cleaned rooms and is about to start polling; a board that cannot
    // open (a setting unreadable) closes before this.
    virtual void boardOpened() {}

private:
    void build();
    // The reload's first step: the room list, the filter lists and what stands under the list
    // fitted to the board's size, once; nothing follows a later change of its size.
    void fitToBoard();
    // The reload's last step: the legend and the counts closed up where the board is too
    // narrow for them.
    void keepBandsWhole();
    QLabel *label(const QString &name, const QString &text);
    QLabel *legendPicture(const QString &name, int widthUnits, int heightUnits);
    // A choice in a filter list: the model takes its text, then cb_3 is clicked.
    void filterChosen(QListWidget *list, void (room_board::BoardModel::*choose)(const QString &));
    void showCounts();
    void detailItemChanged(int row, const QString &column, const QVariant &value);

    room_board::BoardTexts m_texts;
    room_board::BoardOptions m_options;
    room_board::BoardModel m_model;
    QTimer m_timer;
    bool m_lvsort = false;
    // A refresh of the poll runs; a failed one has been told since the last good refresh.
    bool m_polling = false;
    bool m_pollFailureShown = false;
    int m_refreshes = 0;
    // What the list was last given: the model's items, the list's own version after and the widths.
    quint64 m_itemsShown = 0;
    quint64 m_listVersionShown = 0;
    QList<int> m_widthsShown;
    QString m_microHelp;
};

// DataWindow objects of the board.
const dw::Definition &dw_search_room_info22();
const dw::Definition &dw_search_room_info3();
const dw::Definition &dw_search_room_info1();
