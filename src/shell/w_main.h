#pragma once

#include "platform/frame_hooks.h"
#include "platform/sheets.h"
#include "platform/windows.h"
#include "shell/menu_rights.h"
#include "shell/w_windows.h"

#include <QPointer>
#include <QRect>
#include <QTimer>

class QAction;
class QLabel;
class QMdiArea;
class frame_status_bar;
class uo_qq_pb;
class uo_toolbar;

// The frame an operator works in from login to exit: the menu `m_main`, the toolbar `uo_1`, the
// outlook bar `uo_look`, the background picture `p_1`, the MDI client `mdi_1` in which the work
// windows open, and the status bar `dw_frame_status_bar`. It locks the menu when it opens,
// applies the operator's rights once it is on the screen (ue_1), runs the daily housekeeping
// every 10 seconds, asks before it closes when `quitask` says so, and journals the exit.
class w_main : public w_windows, public windows::SheetHost, public windows::SheetPlacer, public frame_hooks::Frame {
    Q_OBJECT
public:
    explicit w_main(QWidget *parent = nullptr);
    ~w_main() override;

    // Opens the frame (its open event runs, ue_1 is posted), or brings the open one forward.
    static w_main *open();
    static w_main *instance();

    QMdiArea *mdi_1 = nullptr;
    // The background picture; its property "picturename" holds the file it shows.
    QLabel *p_1 = nullptr;
    frame_status_bar *dw_frame_status_bar = nullptr;
    uo_toolbar *uo_1 = nullptr;
    uo_qq_pb *uo_look = nullptr;

    // Work windows become sub-windows of mdi_1.
    void addSheet(SheetWindow *sheet) override;
    void showSheet(SheetWindow *sheet) override;

    // What the options window changes at once (frame_hooks.h).
    void keepOnTop(bool onTop) override;
    void setBackgroundShown(bool shown) override;
    void setBackgroundPicture(const QString &fileName) override;
    void relayout() override { layoutFrame(); }
    // The title becomes the name, "管理系统" and the version; the status bar's user item the
    // name, one space and the area.
    void showHotelIdentity(const QString &name, const QString &area) override;

    // The events of the frame.
    void onOpen();
    void ue_1();
    void ue_init_controls();
    // The timer event: the housekeeping job.
    void ue_timer();
    // The resize event: the full layout.
    void layoutFrame();
    void ue_mdiresize();
    void ue_hide();
    void ue_show();
    // A click on an outlook-bar button.
    void ue_button_clicked(const QString &groupid, const QString &btnid);

    // f_set_menu on this frame (see menu_rights.h).
    int setMenu(int power);
    const menu_rights::Marks &marks() const { return m_marks; }

    // Places the work window over the background picture's area.
    void f_winresize();
    // The background picture's area of the last layout, in layout units.
    QRect pictureArea() const { return m_pictureArea; }
    QTimer &timer() { return m_timer; }

    // The logout item's action: the menu locked again for the next operator.
    void logout();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseItem(QAction *item);
    void lock();
    void closeLater();
    void showBackground();
    void openRoomBoard();
    void markOutlookButtons();
    void markOutlookButton(QObject *button);
    QRect workspace() const;

    QWidget *m_client = nullptr;
    QTimer m_timer;
    QRect m_pictureArea;
    menu_rights::Marks m_marks;
    bool m_closing = false;
    bool m_housekeeping = false;
};
