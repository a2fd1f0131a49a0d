#include "shell/w_main.h"
#include "frontdesk/boards/names.h"
#include "hotel/behaviour.h"
#include "hotel/pending_windows.h"
#include "shell/names.h"
#include "hotel/session.h"

#include "shell/exit_journal.h"

#include "platform/build_settings.h"
#include "platform/background_pictures.h"
#include "platform/clock.h"
#include "platform/dw_print.h"
#include "platform/globals.h"
#include "platform/keys.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/skin.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "shell/dispatch.h"
#include "shell/frame_layout.h"
#include "shell/frame_status_bar.h"
#include "shell/housekeeping.h"
#include "shell/main_menu.h"
#include "shell/outlook_bar.h"
#include "shell/toolbar_setup.h"
#include "uikit/colors.h"
#include "uikit/f_winresize.h"
#include "uikit/uo_qq_button.h"
#include "uikit/uo_qq_panel.h"
#include "uikit/uo_qq_pb.h"
#include "uikit/uo_toolbar.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

// The longest the frame's ten-second tick waits for a lock before it skips.
constexpr int kTickLockWaitMs = 2000;

QPointer<w_main> &openFrame()
{
    static QPointer<w_main> frame;
    return frame;
}

bool chinese()
{
    return tavrinel().g_v == QLatin1String("c");
}

const QString kDefaultBackground = QStringLiteral("系统.jpg");

// The outlook bar's top in the design, and its distance below the toolbar (layout units).
constexpr int kBarY = 196;
constexpr int kBarGap = 5;

} // namespace

QMenuBar *m_main()
{
    w_main *frame = w_main::instance();
    return frame ? frame->menuBar() : nullptr;
}

w_main::w_main(QWidget *parent) : w_windows(parent)
{
    setObjectName(QStringLiteral("w_main"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(units::toPixelsX(4037), units::toPixelsY(1664));

    setMenuBar(main_menu::build(this));
    const QList<QAction *> entries = main_menu::entries(menuBar());
    for (QAction *entry : entries) {
        if (!entry->isSeparator() && !entry->menu())
            connect(entry, &QAction::triggered, this, [this, entry] { chooseItem(entry); });
    }

    // The toolbar puts its buttons on the window that holds it when it is made: the client
    // area, made here before it goes into the frame.
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("client"));
    p_1 = new QLabel(m_client);
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->setScaledContents(true);
    p_1->hide();
    mdi_1 = new QMdiArea(m_client);
    mdi_1->setObjectName(QStringLiteral("mdi_1"));
    // The background picture shows through the empty client.
    mdi_1->setBackground(Qt::NoBrush);
    mdi_1->viewport()->setAutoFillBackground(false);
    // A sheet opens at its own size whatever the sheet before it shows.
    mdi_1->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    dw_frame_status_bar = new frame_status_bar(m_client);
    uo_1 = new uo_toolbar(m_client);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->moveUnits(0, 0);
    uo_1->setUnitWidth(8000);
    uo_1->setBorder(false);
    uo_1->setBackColor(colors::toLong(QColor(166, 202, 240)));
    uo_look = new uo_qq_pb(m_client);
    uo_look->setObjectName(QStringLiteral("uo_look"));
    uo_look->moveUnits(0, kBarY);
    uo_look->setUnitWidth(571);
    uo_look->setUnitHeight(1044);
    uo_look->setBorder(true);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);

    connect(uo_look, &uo_qq_pb::ue_button_clicked, this, &w_main::ue_button_clicked);
    connect(dw_frame_status_bar, &frame_status_bar::doubleClicked, this, [](const QString &column) {
        if (column == QLatin1String("user") && windows::isAvailable(names::w_about))
            windows::openByName(names::w_about);
    });
    m_timer.setObjectName(QStringLiteral("timer"));
    connect(&m_timer, &QTimer::timeout, this, &w_main::ue_timer);

    windows::setSheetHost(this);
    frame_hooks::install(this);
    keys::installWindowMnemonicsFirst();
}

w_main::~w_main()
{
    m_timer.stop();
    windows::setSheetHost(nullptr);
    frame_hooks::uninstall(this);
}

w_main *w_main::open()
{
    if (!openFrame()) {
        openFrame() = new w_main;
        openFrame()->onOpen();
        openFrame()->setWindowState(Qt::WindowMaximized);
    }
    openFrame()->show();
    openFrame()->raise();
    return openFrame();
}

w_main *w_main::instance()
{
    return openFrame();
}

namespace {

// The size a sheet gives itself: the size it was given, else the size its layout asks for.
QSize designSize(const SheetWindow *sheet)
{
    if (sheet->testAttribute(Qt::WA_Resized))
        return sheet->size();
    QSize size = sheet->sizeHint().expandedTo(sheet->minimumSizeHint()).expandedTo(sheet->minimumSize());
    // Wrapped texts take the height they need at that width.
    if (sheet->hasHeightForWidth())
        size.setHeight(std::max(size.height(), sheet->heightForWidth(size.width())));
    return size;
}

} // namespace

void w_main::addSheet(SheetWindow *)
{
    // The sheet goes into the work area once its open event has run (showSheet), so that what
    // the event does to its size is its own.
}

void w_main::showSheet(SheetWindow *sheet)
{
    // The title bar and boxes a sheet asks for go to its sub-window; the sheet itself is a
    // plain widget there.
    const QSize design = designSize(sheet);
    // Moving the sheet into its sub-window forgets the control its open event gave the focus.
    const QPointer<QWidget> focused = sheet->focusWidget();
    const Qt::WindowFlags hints = sheet->windowFlags() & ~Qt::WindowType_Mask;
    const bool fills = windows::fillsFrame(sheet);
    sheet->setWindowFlags(Qt::Widget);
    auto *sub = new QMdiSubWindow(nullptr, fills ? (Qt::SubWindow | Qt::FramelessWindowHint)
                                           : hints ? (Qt::SubWindow | hints)
                                                   : Qt::WindowFlags());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWidget(sheet);
    mdi_1->addSubWindow(sub);
    sub->ensurePolished();
    // A work window that closes itself takes its sub-window along.
    connect(sheet, &QObject::destroyed, sub, &QObject::deleteLater);

    const QRect area = mdi_1->viewport()->rect();
    QRect place = area;
    if (!fills) {
        // At its design size with the sub-window's frame around it, centred in the work area
        // and wholly inside it.
        const QSize size = design.grownBy(sub->contentsMargins()).boundedTo(area.size()).expandedTo(sub->minimumSizeHint());
        const QPoint centred = area.center() - QRect(QPoint(), size).center();
        place = QRect(QPoint(std::max(0, std::min(centred.x(), area.width() - size.width())),
                             std::max(0, std::min(centred.y(), area.height() - size.height()))),
                      size);
    }
    sub->setGeometry(place);
    sheet->show();
    sub->show();
    if (focused && sheet->isAncestorOf(focused))
        focused->setFocus(Qt::OtherFocusReason);
    mdi_1->setActiveSubWindow(sub);
    // A layout laid out while the sheet was built lays out again at the size it is shown at.
    if (QLayout *layout = sheet->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void w_main::onOpen()
{
    ApplicationState &g = tavrinel();

    if (skin::enabled())
        skin::apply(this);
    else
        uo_1->setBackColor(colors::toLong(palette().color(QPalette::Window)));

    setWindowTitle(g.hotel_name + (g.g_con == 1 ? QStringLiteral("客房综合管理系统") : QStringLiteral("酒店客房综合管理系统")));

    QString phone;
    const QList<Row> hotel = db::sqlca().select(QStringLiteral("SELECT 电话号码 FROM 酒店信息表 ORDER BY 酒店编号"));
    if (!hotel.isEmpty())
        phone = hotel.first().text(QStringLiteral("电话号码"));

    if (chinese()) {
        dw_frame_status_bar->setDataObject(QStringLiteral("d_cm_status_bar"));
        dw_frame_status_bar->setText(QStringLiteral("st_mess"), QStringLiteral("欢迎您入住酒店,我们将热忱为您服务!"));
        dw_frame_status_bar->setText(QStringLiteral("st_unitname"), QStringLiteral("联系电话:") + phone);
    } else {
        dw_frame_status_bar->setDataObject(QStringLiteral("d_cm_status_bar_e"));
        dw_frame_status_bar->setText(QStringLiteral("st_mess"),
                                     QStringLiteral("Welcome to our hotel,we will server for you zealously!"));
        dw_frame_status_bar->setText(QStringLiteral("st_unitname"), QStringLiteral(" telephone:") + phone);
    }
    dw_frame_status_bar->setUser(g.hotel_name + QLatin1Char(' ') + g.hotel_area);
    dw_frame_status_bar->setSysDate(f_getdate());

    if (behaviour::frameOnTop())
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    setMenu(0);
    ue_init_controls();
    toolbar_setup::setButtons(uo_1, menuBar());
    QMetaObject::invokeMethod(this, &w_main::ue_1, Qt::QueuedConnection);
    m_timer.start(10 * 1000);
}

void w_main::ue_1()
{
    if (m_closing)
        return;
    setMenu(1);
    toolbar_setup::setButtons(uo_1, menuBar());
    if (m_closing)
        return;
    showBackground();
    openRoomBoard();
    const ApplicationState &g = tavrinel();
    menu_rights::hideEditionItems(menuBar(), g.g_print, g.g_ver, g.g_zhb);
}

void w_main::showBackground()
{
    setBackgroundPicture(behaviour::backgroundName());
    setBackgroundShown(behaviour::showBackground());
}

void w_main::setBackgroundPicture(const QString &fileName)
{
    // Only the file name counts: the picture stays in the background folder.
    QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || !QFileInfo::exists(background_pictures::pathOf(name)))
        name = kDefaultBackground;
    const QString path = background_pictures::pathOf(name);
    p_1->setPixmap(QPixmap(path));
    p_1->setProperty("picturename", path);
}

void w_main::setBackgroundShown(bool shown)
{
    p_1->setVisible(shown);
}

void w_main::showHotelIdentity(const QString &name, const QString &area)
{
    setWindowTitle(name + QStringLiteral("管理系统") + QLatin1Char(' ') + build::kVersion);
    dw_frame_status_bar->setUser(name + QLatin1Char(' ') + area);
}

void w_main::keepOnTop(bool onTop)
{
    // Changing the flag takes the window off the screen; it comes back as it was.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown)
        show();
    if (!onTop)
        lower();
}

void w_main::openRoomBoard()
{
    if (!behaviour::openBoardAtStart())
        return;
    const QString board = QString::fromLatin1(chinese() ? names::w_search_room_info : names::w_search_room_info_e);
    // A board that is not built yet leaves the frame as it is.
    if (!windows::isAvailable(board))
        return;
    windows::f_childwin();
    windows::opendwin() = windows::openByName(board);
}

void w_main::ue_init_controls()
{
    toolbar_setup::initControls(uo_1, menuBar(), toolbar_setup::read());
}

int w_main::setMenu(int power)
{
    const menu_rights::Outcome outcome = menu_rights::setMenu(menuBar(), power);
    m_marks = outcome.marks;
    if (outcome.readFailed)
        closeLater();
    // The bar always shows the rights of this run: none when locked or unreadable.
    outlook::fill(uo_look, outlook::contents(m_marks, chinese()));
    markOutlookButtons();
    dispatch::disableUnavailable(menuBar());
    return outcome.result;
}

void w_main::markOutlookButton(QObject *object)
{
    if (auto *button = qobject_cast<uo_qq_button *>(object))
        button->of_enabled(dispatch::available(button->btnid));
}

void w_main::markOutlookButtons()
{
    // A button whose window is not built yet is shown disabled; panels map entries onto their
    // buttons again when they scroll or grow, so the marks follow those moments.
    const QList<uo_qq_panel *> &panels = uo_look->panels();
    for (uo_qq_panel *panel : panels) {
        const QList<uo_qq_button *> buttons = panel->findChildren<uo_qq_button *>();
        for (uo_qq_button *button : buttons) {
            button->removeEventFilter(this);
            button->installEventFilter(this);
            if (button->isVisibleTo(panel))
                markOutlookButton(button);
        }
        const QList<QPushButton *> spins = panel->findChildren<QPushButton *>();
        for (QPushButton *spin : spins) {
            if (spin->objectName() == QLatin1String("cb_up") || spin->objectName() == QLatin1String("cb_down"))
                connect(spin, &QPushButton::clicked, this, &w_main::markOutlookButtons, Qt::UniqueConnection);
        }
    }
}

void w_main::ue_button_clicked(const QString &, const QString &btnid)
{
    // The bar holds only what the rights allow; the rights are checked again at the click.
    if (!outlook::allows(m_marks, btnid))
        return;
    dispatch::open(btnid, [this] { f_winresize(); });
}

void w_main::chooseItem(QAction *item)
{
    if (!menu_rights::mayChoose(menuBar(), item))
        return;
    const dispatch::Target *target = dispatch::find(item->objectName());
    if (!target || !dispatch::available(*target))
        return;
    switch (target->action) {
    case dispatch::Action::Open:
    case dispatch::Action::SettleLeft:
    case dispatch::Action::RoomGraph:
    case dispatch::Action::MemberCardTopUps:
        dispatch::open(target->id, [this] { f_winresize(); });
        break;
    case dispatch::Action::Lock:
        lock();
        break;
    case dispatch::Action::Exit:
        closeLater();
        break;
    case dispatch::Action::Logout:
        logout();
        break;
    case dispatch::Action::PrinterSetup:
        dw::currentPrinter().choose(this);
        break;
    case dispatch::Action::PhoneReminder:
        msg::messageBox(QStringLiteral("提示"),
                        item->text().section(QLatin1Char('\t'), 0, 0) + QStringLiteral("功能未能启动！"));
        break;
    }
}

void w_main::lock()
{
    hide();
    windows::openByName(names::w_lock);
}

void w_main::logout()
{
    windows::f_childwin();
    setMenu(0);
    QWidget *menu = menuBar();
    menu_rights::setLogoutState(menu);
    dispatch::disableUnavailable(menu);
    session::logOut();
    toolbar_setup::setButtons(uo_1, menu);
}

void w_main::closeLater()
{
    m_closing = true;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void w_main::ue_timer()
{
    // A run that waits on its message box does not start another.
    if (m_housekeeping)
        return;
    m_housekeeping = true;
    // The tick waits for a lock less than its period: one whose clock cannot be read is skipped.
    Transaction &t = db::sqlca();
    t.withLockWait(kTickLockWaitMs, [&t] {
        const std::optional<QDateTime> now = serverNow();
        if (now)
            housekeeping::run(t, *now);
        return now.has_value();
    });
    m_housekeeping = false;
}

QRect w_main::workspace() const
{
    return QRect(0, 0, units::toUnitsX(m_client->width()), units::toUnitsY(m_client->height()));
}

void w_main::layoutFrame()
{
    // The outlook bar stands under the toolbar: at its design place, or lower where the toolbar
    // grew for its captions' font.
    uo_look->setUnitY(qMax(kBarY, uo_1->unitY() + uo_1->unitHeight() + kBarGap));
    frame_layout::Input in;
    in.workspace = workspace();
    in.statusHeight = units::toUnitsY(dw_frame_status_bar->height());
    in.toolbarY = uo_1->unitY();
    in.toolbarHeight = uo_1->unitHeight();
    in.bar = QRect(uo_look->unitX(), uo_look->unitY(), uo_look->unitWidth(), uo_look->unitHeight());
    in.barVisible = !uo_look->isHidden();
    in.line1X1 = dw_frame_status_bar->line1X1();
    const frame_layout::Result out = frame_layout::layout(in);

    const auto place = [](QWidget *widget, const QRect &r) {
        widget->setGeometry(units::rect(r.x(), r.y(), r.width(), r.height()));
    };
    place(mdi_1, out.mdi);
    place(dw_frame_status_bar, out.status);
    if (!out.full)
        return;
    dw_frame_status_bar->applyObjects(out.objects);
    if (in.barVisible) {
        uo_look->setUnitHeight(out.barHeight);
        uo_look->of_resize();
        markOutlookButtons();
    }
    place(p_1, out.picture);
    m_pictureArea = out.picture;
    if (windows::opendwin())
        f_winresize();
}

void w_main::ue_mdiresize()
{
    const QRect bar(uo_look->unitX(), uo_look->unitY(), uo_look->unitWidth(), uo_look->unitHeight());
    const QRect r = frame_layout::mdiBesideBar(workspace(), bar);
    mdi_1->setGeometry(units::rect(r.x(), r.y(), r.width(), r.height()));
}

void w_main::ue_hide()
{
    uo_look->setVisible(false);
    layoutFrame();
}

void w_main::ue_show()
{
    uo_look->setVisible(true);
    layoutFrame();
    ue_mdiresize();
}

void w_main::f_winresize()
{
    ::f_winresize(m_pictureArea, uo_1->unitHeight());
}

bool w_main::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        layoutFrame();
    else if (event->type() == QEvent::Show)
        markOutlookButton(watched);
    return w_windows::eventFilter(watched, event);
}

void w_main::closeEvent(QCloseEvent *event)
{
    // closequery
    if (behaviour::askBeforeExit()) {
        const int answer = chinese()
                               ? msg::messageBox(QStringLiteral("退出提示"), QStringLiteral("你真的要【退出】本系统吗？"),
                                                 msg::Icon::Question, msg::Buttons::OKCancel, 1)
                               : msg::messageBox(QStringLiteral("Inquiry"), QStringLiteral("Really exit system?"),
                                                 msg::Icon::Question, msg::Buttons::OKCancel, 1);
        if (answer != 1) {
            m_closing = false;
            event->ignore();
            return;
        }
    }

    // close: the exit row of the login journal, then the timer stops.
    m_closing = true;
    journalExit();
    m_timer.stop();
    event->accept();
}
