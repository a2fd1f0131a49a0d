#pragma once

#include "frontdesk/room_change/replace_edition.h"
#include "frontdesk/room_change/room_change_data.h"
#include "platform/windows.h"
#include "uikit/guest_panel_box.h"

class GuestTree;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class ole_skin;
class uo_commandbutton;

// 客人换房 (w_trans_replace) and its English copy w_trans_replace_e: one class, the texts, the
// price dialog and the boards it refreshes chosen by the window name (replace_edition.h). A
// window of its own beside the frame.
//
// The guest comes from the tree (a double-click: the clicked stay's room only), from sle_bh
// (Enter: every room of the guest) or, at opening, from the first stay in the room a board
// handed over (g_fjh). 换房 moves the marked room of lb_1 to the marked room of lb_2
// (room_change::change), asking first and, for a change of room type, opening the price dialog;
// after the move it has the room-change card written, says so, lists the guest's rooms and the
// vacant rooms again (refilledVacantEntries) and closes. Closing refreshes the room boards.
// A read that fails (the tree, the guest, his rooms or the vacant rooms) is shown
// (replace_reads.h), and what the window showed stays.
class w_trans_replace : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_replace(const char *windowName, QWidget *parent = nullptr);

    void onOpen() override;
    bool onCloseQuery() override;

    const replace_edition::Edition &edition() const { return m_edition; }
    const QString &guest() const { return userid; }

private:
    void build();
    void layOut();
    void chooseFromTree();      // tv_1 double-clicked
    void chooseTyped();         // Enter in sle_bh
    struct Rooms {
        QList<room_change::GuestRoom> guest;
        QList<room_change::VacantRoom> vacant;
    };
    // Chooses `guest` and shows him; an empty room: every room of the guest. False, with the
    // message shown and nothing changed, when his read or that of the lists failed.
    bool showGuest(const QString &guest, const QString &onlyRoom);
    // The guest's rooms and the vacant rooms; none, with the failure shown, when a read failed.
    std::optional<Rooms> readRooms(const QString &guest);
    // Reads the lists again and shows them; a failed read is shown and the lists stay.
    void fillRooms(const QString &onlyRoom, const replace_edition::EntryForm &vacantForm);
    // lb_1 with the guest's rooms (only `onlyRoom` unless empty), lb_2 with the vacant rooms
    // written in `vacantForm`; the first entry of each marked.
    void showRooms(const Rooms &rooms, const QString &onlyRoom, const replace_edition::EntryForm &vacantForm);
    void change();              // cb_1

    const replace_edition::Edition &m_edition;
    QString userid;  // 客人编号 of the guest chosen last
    QString m_onlyRoom;  // the room lb_1 was limited to (a tree choice); empty: every room

    QGroupBox *gb_1;          // frames sle_bh and tv_1
    QLineEdit *sle_bh;        // a guest number; Enter chooses that guest
    GuestTree *tv_1;          // every current stay
    ui::GuestPanelBox panel;  // gb_2 with st_1..st_7, st_14 and their values st_22..st_29
    QGroupBox *gb_3;          // frames the two lists and the buttons
    QListWidget *lb_1;        // the guest's rooms, "room(规格:type 床位数:beds used)"
    QListWidget *lb_2;        // the vacant rooms, "room(规格:type 床位数:beds)"; after a change in the
                              // edition's refilledVacantEntries
    uo_commandbutton *cb_1;   // 换房
    uo_commandbutton *cb_2;   // 退出
    QLabel *st_8;             // the note under the lists
    ole_skin *ole_1;          // the skin loader
};
