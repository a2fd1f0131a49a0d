/*
 * Shows the hotel's rooms as a filterable list that keeps itself current by polling the database.
 * The constructor builds and wires the controls, onOpen starts the timer and queues ue_1, and ue_1
 * fits the layout, fills the filter lists and loads the rooms. Filter choices, due polls and the
 * refresh button all meet in refresh, where m_model reads the rooms and lv_1 receives them if
 * anything changed. A click on a room fills the detail pane, whose edits are stored as they are
 * made, and a right click hands the room over and opens the pop-up menu.
 */
#include "frontdesk/boards/w_search_room_info.h"
#include "frontdesk/boards/names.h"
#include "hotel/handover.h"
#include "hotel/room_state.h"

#include "frontdesk/boards/board_band.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/room_detail_views.h"
#include "frontdesk/boards/room_list_view.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_definition.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/sheets.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"

#include <QCoreApplication>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <QStatusTipEvent>
#include <memory>

namespace {
// Milliseconds between two polls, to be kept well above kPollLockWaitMs: a due tick can wait once
// in its check and once in its refresh, and 1000 + 1000 still ends before the next tick at 3000.
constexpr int kPollMs = 3000;
// The longest a poll waits for a lock before it skips its tick.
constexpr int kPollLockWaitMs = 1000;

// The room left right of a board's top band.
constexpr int kBandEdge = 4;
// How far apart the controls of a band closed up on a narrow board stand.
constexpr int kBandGap = 4;

// A legend picture: its design size; on a board too narrow for the legend it may narrow, down
// to two thirds of that size, the picture keeping its proportions inside it.
class LegendPicture final : public QLabel {
public:
    LegendPicture(QWidget *parent, const QSize &design) : QLabel(parent), m_design(design)
    {
        // The layout can squeeze the label only between these two bounds: a picture designed at 42
        // x 30 pixels goes down to 28 x 20 and never grows past 42 x 30.
        setMinimumSize(design * 2 / 3);
        setMaximumSize(design);
    }
    QSize sizeHint() const override { return m_design; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The pictures are set only near the end of ue_1, so the label may be painted without one
        // before that and then draws nothing.
        const QPixmap shown = pixmap();
        if (shown.isNull())
            return;
        // Scales the design size, not the pixmap's own, into the label: a 42 x 30 design in a
        // label squeezed to 28 x 30 is drawn at 28 x 20, centred, with equal space above and
        // below.
        const QSize size = m_design.scaled(this->size(), Qt::KeepAspectRatio);
        QPainter(this).drawPixmap(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, rect()), shown);
    }

private:
    QSize m_design;
};

} // namespace

namespace room_board {

const BoardTexts &chineseTexts()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for every board.
    static const BoardTexts texts = [] {
        BoardTexts t;
        t.exit = QStringLiteral("退出");
        t.refresh = QStringLiteral("刷新");
        t.icon = QStringLiteral("图标");
        t.detailed = QStringLiteral("详细资料");
        t.smallIcons = QStringLiteral("小图标");
        t.list = QStringLiteral("列表");
        t.stateCaption = QStringLiteral("选定房间状态");
        t.typeCaption = QStringLiteral("选定房间规格");
        t.floorCaption = QStringLiteral("选定房间楼层");
        // A choice in lb_1 travels to the model as its text, so an entry that names a state must
        // be spelled exactly like its key in stateCodes below. The first entry and the blank last
        // one have no code there, and the key for held rooms has no entry here.
        t.stateItems = {QStringLiteral("所有状态"), QStringLiteral("空闲房间"), QStringLiteral("入住房间"),
                        QStringLiteral("未满房间"), QStringLiteral("打扫房间"), QStringLiteral("自用房间"),
                        QStringLiteral("维修房间"), QString()};
        t.stateCodes = {{QStringLiteral("空闲房间"), room_state::Vacant},
                        {QStringLiteral("入住房间"), room_state::Occupied},
                        {QStringLiteral("打扫房间"), room_state::ToClean},
                        {QStringLiteral("预留房间"), room_state::Held},
                        {QStringLiteral("维修房间"), room_state::OutOfOrder},
                        {QStringLiteral("未满房间"), room_state::PartlyOccupied},
                        {QStringLiteral("自用房间"), room_state::HouseUse}};
        t.allTypes = QStringLiteral("所有规格");
        t.allFloors = QStringLiteral("所有楼层");
        for (room_state::State state : room_state::kAll)
            t.stateWords.insert(state, room_state::word(state));
        t.currency = QStringLiteral("￥");
        t.bedsSuffix = QStringLiteral("张");
        t.columns = {QStringLiteral("房号"), QStringLiteral("类型"), QStringLiteral("楼层"),
                     QStringLiteral("状态"), QStringLiteral("标准价"), QStringLiteral("床位")};
        // Design units, one width per entry of columns and in the same order; refresh turns them
        // into pixels.
        t.columnWidths = {400, 750, 280, 350, 450, 310};
        t.legend = {QStringLiteral("空闲房"), QStringLiteral("入住房"), QStringLiteral("打扫房"),
                    QStringLiteral("预留房"), QStringLiteral("维修房"), QStringLiteral("未满房"),
                    QStringLiteral("自用房"), QStringLiteral("钟点房"), QStringLiteral("预定房")};
        t.partlyNote = QStringLiteral("注：未满房是对有零租(按床位收费)的情况设的");
        // Both count lists follow the order of the labels st_13 to st_19. Build relies on it: the
        // sixth entry belongs to st_18, which is hidden when partly occupied rooms are not shown,
        // and the seventh is the rate drawn in red.
        t.countDesign = {QStringLiteral("空闲房"), QStringLiteral("入住房"), QStringLiteral("打扫房"),
                         QStringLiteral("维修房"), QStringLiteral("自用房"), QStringLiteral("未满房"),
                         QStringLiteral("入住率")};
        t.countPrefixes = {QStringLiteral("空闲房:"), QStringLiteral("入住房:"), QStringLiteral("打扫房:"),
                           QStringLiteral("维修房:"), QStringLiteral("自用房:"), QStringLiteral("未满房:"),
                           QStringLiteral("入住率:")};
        t.detailTitle = QStringLiteral("房间详细信息");
        t.errorTitle = QStringLiteral("错误");
        t.roomReadError = QStringLiteral("出现读取错误！");
        t.typeReadError = QStringLiteral("类别列表从数据库中读取错误！");
        t.floorReadError = QStringLiteral("楼层列表从数据库中读取错误！");
        t.storeErrorTitle = QStringLiteral("错误");
        // The views are stored as functions, not as definitions, so each one is built only when a
        // detail pane first needs it.
        t.guestsView = dw_search_room_info22;
        t.heldView = dw_search_room_info3;
        t.roomView = dw_search_room_info1;
        // The menu is made anew at each call and belongs to the caller; lv_1_rightclicked destroys
        // it after use.
        t.menu = [](QWidget *parent) { return new m_popupmain(parent); };
        return t;
    }();
    return texts;
}

} // namespace room_board

// Like the two definitions after it, built once and kept for the life of the program. The captions
// are matched by position, so their order must stay as the view builder expects it.
const dw::Definition &dw_search_room_info22()
{
    static const dw::Definition d = room_board::guestsView(
        QStringLiteral("dw_search_room_info22"),
        {QStringLiteral("房号"), QStringLiteral("规格"), QStringLiteral("楼层"), QStringLiteral("状态"),
         QStringLiteral("床位"), QStringLiteral("预定价格"), QStringLiteral("姓名"), QStringLiteral("性别"),
         QStringLiteral("接待员"), QStringLiteral("预住天数"), QStringLiteral("入住时间"), QStringLiteral("折扣"),
         QStringLiteral("说明"), QStringLiteral("保密"), QStringLiteral("预付款")},
        true);
    return d;
}

const dw::Definition &dw_search_room_info3()
{
    static const dw::Definition d = room_board::heldView(
        QStringLiteral("dw_search_room_info3"),
        {QStringLiteral("房号"), QStringLiteral("规格"), QStringLiteral("客人编号"), QStringLiteral("姓名"),
         QStringLiteral("预住天数"), QStringLiteral("预定价格"), QStringLiteral("到达日期"), QStringLiteral("预定接待员"),
         QStringLiteral("床位"), QStringLiteral("说明")});
    return d;
}

const dw::Definition &dw_search_room_info1()
{
    static const dw::Definition d = room_board::roomView(
        QStringLiteral("dw_search_room_info1"),
        {QStringLiteral("房间号:"), QStringLiteral("房间规格:"), QStringLiteral("楼层:"), QStringLiteral("房间状态:"),
         QStringLiteral("床位数:"), QStringLiteral("说明")});
    return d;
}

QPixmap w_search_room_info::picture(const QString &key)
{
    // One cache serves all boards. A picture that fails to load is stored as a null pixmap and not
    // tried again. The function returns a copy, which Qt shares cheaply, so later inserts cannot
    // invalidate what a caller holds.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QPixmap(room_board::pictureResource(key)));
    return *it;
}

w_search_room_info::w_search_room_info()
    : w_search_room_info(QString::fromLatin1(names::w_search_room_info), room_board::chineseTexts(), room_board::BoardOptions())
{
}

w_search_room_info::w_search_room_info(const QString &windowName, const room_board::BoardTexts &texts,
                                       const room_board::BoardOptions &options)
    : SheetWindow(windowName), m_texts(texts), m_options(options), m_model(texts, options)
{
    // Runs while only this base class exists, so a derived board adds its own controls in its own
    // constructor, after this one has returned.
    build();
    // A board fills the frame's work area.
    windows::setFillsFrame(this);
    // Only the interval is set here; the timer starts in onOpen, once the board is allowed to
    // open.
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &w_search_room_info::onTimer);
}

w_search_room_info::~w_search_room_info() = default;

// The object name is more than a label for debugging: build looks up the control's place in the
// design under it, so it must match the key there exactly.
QLabel *w_search_room_info::label(const QString &name, const QString &text)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(name);
    return l;
}

QLabel *w_search_room_info::legendPicture(const QString &name, int widthUnits, int heightUnits)
{
    // The size comes in design units and becomes pixels here, since LegendPicture does its
    // arithmetic in pixels.
    auto *p = new LegendPicture(this, QSize(units::toPixelsX(widthUnits), units::toPixelsY(heightUnits)));
    p->setObjectName(name);
    return p;
}

void w_search_room_info::build()
{
    auto button = [this](const QString &name, const QString &text) {
        auto *b = new uo_commandbutton(text, this);
        b->setObjectName(name);
        ui::setTypeSize(b, 9);
        return b;
    };
    cb_2 = button(QStringLiteral("cb_2"), m_texts.exit);
    cb_2->setCancel(true);
    cb_3 = button(QStringLiteral("cb_3"), m_texts.refresh);
    cb_4 = button(QStringLiteral("cb_4"), m_texts.icon);
    cb_7 = button(QStringLiteral("cb_7"), m_texts.detailed);
    cb_5 = button(QStringLiteral("cb_5"), m_texts.smallIcons);
    cb_6 = button(QStringLiteral("cb_6"), m_texts.list);
    cb_5->hide();
    cb_6->hide();

    st_1 = label(QStringLiteral("st_1"), m_texts.stateCaption);
    st_2 = label(QStringLiteral("st_2"), m_texts.typeCaption);
    st_3 = label(QStringLiteral("st_3"), m_texts.floorCaption);
    auto list = [this](const QString &name) {
        auto *l = new QListWidget(this);
        l->setObjectName(name);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return l;
    };
    // The three lists are filled before their signals are connected further down, so nothing that
    // happens to the current row here can start a refresh.
    lb_1 = list(QStringLiteral("lb_1"));
    lb_1->addItems(m_texts.stateItems);
    lb_2 = list(QStringLiteral("lb_2"));
    lb_2->addItem(m_texts.allTypes);
    lb_3 = list(QStringLiteral("lb_3"));
    lb_3->addItem(m_texts.allFloors);

    lv_1 = new room_list_view(this);
    lv_1->setObjectName(QStringLiteral("lv_1"));

    dw_2 = new dw::DataWindow(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->setCurrentRowColour(QColor(160, 200, 240));
    dw_2->setToolTip(m_texts.detailTitle);
    dw_2->setVisible(m_options.detailPane);
    gb_1 = new QGroupBox(m_texts.detailTitle, this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->hide();

    // Legend: a label, then the picture of its state.
    const QStringList &legend = m_texts.legend;
    // value() gives an empty caption where a legend has fewer entries, instead of reading past its
    // end. The index order is that of the legend texts: 3 is the held state, whose label and
    // picture stay hidden.
    st_4 = label(QStringLiteral("st_4"), legend.value(0));
    p_1 = legendPicture(QStringLiteral("p_1"), 169, 112);
    st_5 = label(QStringLiteral("st_5"), legend.value(1));
    p_2 = legendPicture(QStringLiteral("p_2"), 169, 112);
    st_6 = label(QStringLiteral("st_6"), legend.value(2));
    p_3 = legendPicture(QStringLiteral("p_3"), 169, 112);
    st_7 = label(QStringLiteral("st_7"), legend.value(3));
    p_4 = new QLabel(this);  // keeps the picture's own size
    p_4->setObjectName(QStringLiteral("p_4"));
    st_7->hide();
    p_4->hide();
    st_8 = label(QStringLiteral("st_8"), legend.value(4));
    p_5 = legendPicture(QStringLiteral("p_5"), 169, 112);
    st_11 = label(QStringLiteral("st_11"), legend.value(5));
    p_6 = legendPicture(QStringLiteral("p_6"), 169, 112);
    // This label takes its name from the options because the name decides which place of the
    // design it gets.
    houseUseCaption = label(m_options.houseUseLabel, legend.value(6));
    p_7 = legendPicture(QStringLiteral("p_7"), 169, 112);
    st_20 = label(QStringLiteral("st_20"), legend.value(7));
    p_8 = legendPicture(QStringLiteral("p_8"), 101, 72);
    st_21 = label(QStringLiteral("st_21"), legend.value(8));
    p_9 = legendPicture(QStringLiteral("p_9"), 101, 72);
    if (m_options.partlyNote) {
        partlyNoteLabel = label(QStringLiteral("st_10"), m_texts.partlyNote);
        partlyNoteLabel->hide();
    }
    for (QWidget *w : {static_cast<QWidget *>(st_11), static_cast<QWidget *>(p_6)})
        w->setVisible(m_options.partlyShown);
    for (QWidget *w : {static_cast<QWidget *>(st_20), static_cast<QWidget *>(p_8), static_cast<QWidget *>(st_21),
                       static_cast<QWidget *>(p_9)})
        w->setVisible(m_options.pictureVariants);

    // Counts: bold, blue, the occupancy rate red.
    QList<QLabel **> counts{&st_13, &st_14, &st_15, &st_16, &st_17, &st_18, &st_19};
    // The index gives both name and meaning: i = 0 makes st_13, i = 5 makes st_18 for partly
    // occupied rooms, and i = 6 makes st_19, the rate in red. Each new label is written back
    // through the pointer to its member.
    for (int i = 0; i < counts.size(); ++i) {
        QLabel *l = label(QStringLiteral("st_%1").arg(13 + i), m_texts.countDesign.value(i));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(i == 6 ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: rgb(0, 0, 255);"));
        *counts.at(i) = l;
    }
    st_18->setVisible(m_options.partlyShown);

    // Every control where the board's design places it, the board at its design size until the
    // frame sizes it; the reload fits the lists to that size (fitToBoard).
    const room_board::BoardDesign &design = *m_options.design;
    // Direct children only, so the inner parts of lists and other compound controls keep the
    // layout they manage themselves. A control whose name the design does not know is left where
    // it is.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const auto place = design.places.constFind(control->objectName());
        if (place != design.places.constEnd())
            control->setGeometry(units::rect(place->x(), place->y(), place->width(), place->height()));
    }
    resize(units::toPixelsX(design.size.width()), units::toPixelsY(design.size.height()));

    connect(cb_2, &QPushButton::clicked, this, &QWidget::close);
    connect(cb_3, &QPushButton::clicked, this, &w_search_room_info::refresh);
    // The view numbers are those of room_list_view: 0 icons, 1 details, 2 small icons, 3 list.
    // lv_1_columnclick tests for 1, so the numbers have to agree there.
    connect(cb_4, &QPushButton::clicked, this, [this] { lv_1->setView(0); });
    connect(cb_7, &QPushButton::clicked, this, [this] { lv_1->setView(1); });
    connect(cb_5, &QPushButton::clicked, this, [this] { lv_1->setView(2); });
    connect(cb_6, &QPushButton::clicked, this, [this] { lv_1->setView(3); });
    connect(lb_3, &QListWidget::currentRowChanged, this,
            [this] { filterChosen(lb_3, &room_board::BoardModel::chooseFloor); });
    connect(lb_2, &QListWidget::currentRowChanged, this,
            [this] { filterChosen(lb_2, &room_board::BoardModel::chooseType); });
    connect(lb_1, &QListWidget::currentRowChanged, this,
            [this] { filterChosen(lb_1, &room_board::BoardModel::chooseState); });
    // Connected by the base class's member, yet the call is virtual: in w_room_info a click
    // reaches its own lv_1_clicked, which fills the state panel instead of the detail pane.
    connect(lv_1, &room_list_view::clicked, this, &w_search_room_info::lv_1_clicked);
    connect(lv_1, &room_list_view::rightClicked, this, &w_search_room_info::lv_1_rightclicked);
    connect(lv_1, &room_list_view::columnClicked, this, &w_search_room_info::lv_1_columnclick);
    connect(dw_2, &dw::DataWindow::itemChanged, this, &w_search_room_info::detailItemChanged);
}

void w_search_room_info::onOpen()
{
    // A board that may not open leaves before boardOpened and the timer, so nothing has been
    // announced or started. closeLater is used because the window is still inside its own opening.
    if (!room_board::releaseAtOpening()) {
        closeLater();
        return;
    }
    boardOpened();
    m_timer.start();
    // Queued, so onOpen returns before the lists are loaded and the rooms read. The call is
    // virtual, and a derived board's ue_1 runs in its place.
    QMetaObject::invokeMethod(this, &w_search_room_info::ue_1, Qt::QueuedConnection);
}

void w_search_room_info::onClose()
{
    // An override has to call this one too, as w_room_info does, or the poll would go on after the
    // close.
    m_timer.stop();
}

void w_search_room_info::fitToBoard()
{
    // The layout is worked out in design units: the board's pixel size is converted on the way in,
    // and each resulting place is converted back on the way out.
    const room_board::ReloadPlaces r =
        room_board::reloadPlaces(*m_options.design, QSize(units::toUnitsX(width()), units::toUnitsY(height())));
    const auto place = [](QWidget *control, const QRect &u) {
        control->setGeometry(units::rect(u.x(), u.y(), u.width(), u.height()));
    };
    place(lv_1, r.lv_1);
    place(lb_2, r.lb_2);
    place(lb_3, r.lb_3);
    place(st_3, r.st_3);
    // What gb_1 holds moves with it; the status boards' hidden gb_1 and their detail pane take
    // the list's width.
    gb_1->move(units::toPixelsX(r.gb_1.x()), units::toPixelsY(r.gb_1.y()));
    if (m_options.detailPane) {
        // Only the width follows the list; the group box keeps the height it was given when it was
        // built.
        gb_1->resize(units::toPixelsX(r.gb_1.width()), gb_1->height());
        place(dw_2, r.dw_2);
    }
    // The caption moved: its text gets its room again.
    ui::fitTexts(this);
}

void w_search_room_info::keepBandsWhole()
{
    // On a board too narrow for its top band the legend and the counts close up; where the
    // counts still do not fit beside the view buttons, the buttons go up beside the legend and
    // the counts start over the room list.
    const int right = width() - 1 - kBandEdge;
    // Asks isHidden and not isVisible, because isVisible is also false for every control while the
    // board itself is not on screen, and the rows would come out empty. Null members are passed
    // over.
    const auto shown = [this](std::initializer_list<QWidget *> controls) {
        QList<QWidget *> row;
        for (QWidget *control : controls)
            if (control && !control->isHidden())
                row << control;
        return row;
    };
    const QList<QWidget *> legend = shown({st_4, p_1, st_5, p_2, st_6, p_3, st_8, p_5, houseUseCaption, p_7, st_11, p_6,
                                           st_20, p_8, st_21, p_9});
    board_band::closeUp(legend, right, kBandGap);
    const QList<QWidget *> counts = shown({st_13, st_14, st_15, st_16, st_17, st_18, st_19});
    // The view buttons lead the row, so the counts are closed up behind them. When that fits, or
    // no count is shown, nothing has to move to another row.
    if (board_band::closeUp(QList<QWidget *>{cb_4, cb_7} + counts, right, kBandGap) || counts.isEmpty())
        return;
    int legendRight = 0;
    for (const QWidget *control : legend)
        legendRight = std::max(legendRight, control->geometry().right());
    // The buttons take the height of the first legend caption; without a legend they keep their
    // own.
    const int captions = legend.isEmpty() ? cb_4->y() : legend.first()->y();
    const int first = legendRight + 1 + kBandGap;
    // Gives up, leaving the buttons in place, if they would run past the edge. With the legend
    // ending at pixel 299, cb_4 would start at 304; at widths of 60 and 70 the pair ends at 304 +
    // 60 + 4 + 70 - 1 = 437, which must not exceed `right`.
    if (first + cb_4->width() + kBandGap + cb_7->width() - 1 > right)
        return;
    cb_4->move(first, captions);
    cb_7->move(cb_4->geometry().right() + 1 + kBandGap, captions);
    // All counts move by the same distance, keeping their spacing: with the list at 10 and the
    // first count at 250 the shift is -240. The last call then narrows the gaps if the row is
    // still too long.
    const int shift = lv_1->x() - counts.first()->x();
    for (QWidget *count : counts)
        count->move(count->x() + shift, count->y());
    board_band::closeUp(counts, right, kBandGap);
}

void w_search_room_info::ue_1()
{
    // Comes first because keepBandsWhole, at the end, measures from where the room list was put.
    fitToBoard();
    QList<QPixmap> pictures;
    // Picture positions count from 1, so position 1 lands at index 0 of the list handed over.
    for (int position = 1; position <= room_board::kPictureCount; ++position)
        pictures << picture(room_board::pictureKey(position));
    lv_1->setLargePictures(pictures);

    Transaction &sqlca = db::sqlca();
    lb_2->clear();
    lb_2->addItem(m_texts.allTypes);
    // A failed read costs only the filter: after the message the list holds its "all" entry alone
    // and loading goes on. The floors below are treated alike.
    if (const auto types = room_board::readTypes(sqlca))
        lb_2->addItems(*types);
    else
        msg::messageBox(m_texts.errorTitle, m_texts.typeReadError);
    lb_3->clear();
    lb_3->addItem(m_texts.allFloors);
    if (const auto floors = room_board::readFloors(sqlca))
        lb_3->addItems(*floors);
    else
        msg::messageBox(m_texts.errorTitle, m_texts.floorReadError);

    // Every list back on its first entry clears every filter; one refresh then loads the rooms.
    for (QListWidget *l : {lb_1, lb_2, lb_3}) {
        // With its signals blocked a list does not tell the model about its new row, so
        // clearFilters after the loop has to bring the model into step. Unblocked, each list could
        // start a refresh of its own.
        const QSignalBlocker blocker(l);
        l->setCurrentRow(0);
    }
    m_model.clearFilters();
    refresh();
    if (m_options.countsAtOpening) {
        // If the counts cannot be read, the labels keep what they showed, without a message.
        if (const std::optional<room_board::StateCounts> counts = room_board::readCounts(sqlca)) {
            m_model.showCounts(*counts);
            showCounts();
        }
    }

    const QList<std::pair<QLabel *, QString>> legend{
        {p_1, room_board::pictureKey(room_board::PictureVacant)},
        {p_2, room_board::pictureKey(room_board::PictureOccupied)},
        {p_3, room_board::pictureKey(room_board::PictureToClean)},
        {p_4, room_board::pictureKey(room_board::PictureHeld)},
        {p_5, room_board::pictureKey(room_board::PictureOutOfOrder)},
        {p_6, room_board::pictureKey(room_board::PicturePartly)},
        {p_7, room_board::pictureKey(room_board::PictureHouseUse)},
        {p_8, room_board::hourlyMarkKey()},
        {p_9, room_board::reservedMarkKey()}};
    for (const auto &[control, key] : legend) {
        // The key is also kept as a property, since a pixmap does not tell which picture it was
        // made from.
        control->setPixmap(picture(key));
        control->setProperty("picturename", key);
    }
    keepBandsWhole();
}

void w_search_room_info::onTimer()
{
    // The poll waits for a lock less than its period: a tick that cannot read is skipped.
    Transaction &t = db::sqlca();
    bool due = false;
    // The lambda's return value goes to withLockWait, not to the test below: the answer comes out
    // through `due`, which stays false if the check never finishes.
    t.withLockWait(kPollLockWaitMs, [&] {
        due = m_model.refreshDue(t);
        return true;
    });
    if (!due)
        return;
    // The click runs refresh before it returns, so the flag covers exactly this one refresh. It
    // makes refresh limit its lock wait and keep the board open on an error, while an operator's
    // own click gets the full message and the close.
    m_polling = true;
    cb_3->click();
    m_polling = false;
}

void w_search_room_info::filterChosen(QListWidget *list, void (room_board::BoardModel::*choose)(const QString &))
{
    const QListWidgetItem *item = list->currentItem();
    (m_model.*choose)(item ? item->text() : QString());
    cb_3->click();
}

void w_search_room_info::refresh()
{
    QList<int> widths;
    for (int w : m_texts.columnWidths)
        widths << units::toPixelsX(w);
    Transaction &t = db::sqlca();
    bool read = false;
    // The poll's refresh waits for a lock as the poll does.
    if (m_polling)
        t.withLockWait(kPollLockWaitMs, [&] { return read = m_model.refresh(t); });
    else
        read = m_model.refresh(t);
    if (!read) {
        // Rooms another PC holds locked skip the tick, saying nothing: the board stays as it was
        // and the next tick tries again.
        if (m_polling && t.failure == Transaction::Failure::Busy)
            return;
        // The headings are set even though no rooms came.
        lv_1->setColumns(m_texts.columns, widths);
        // The poll keeps the board open with the empty list and tries again at its next tick;
        // the operator is told once until a refresh reads the rooms again.
        if (m_polling) {
            if (!m_pollFailureShown) {
                // Set before the box opens: the timer can fire while the box waits for an answer,
                // and another failing poll must not put up a second one.
                m_pollFailureShown = true;
                msg::messageBox(m_texts.errorTitle, m_texts.roomReadError, msg::Icon::Information, msg::Buttons::OK);
            }
            return;
        }
        msg::messageBox(m_texts.errorTitle, m_texts.roomReadError, msg::Icon::Information, msg::Buttons::OK);
        closeLater();
        return;
    }
    // Any successful refresh, polled or not, re-arms the message, so a later failure is reported
    // again.
    m_pollFailureShown = false;
    // Items that stand as the list holds them since the last refresh are not handed over again.
    if (m_model.itemsVersion() == m_itemsShown && lv_1->itemsVersion() == m_listVersionShown && widths == m_widthsShown) {
        lv_1->clearSelection();
    } else {
        QVector<room_list_view::Item> items;
        items.reserve(m_model.items().size());
        for (const room_board::ListItem &item : m_model.items())
            items.append({item.texts, item.picture});
        lv_1->setColumnsAndItems(m_texts.columns, widths, std::move(items));
        m_itemsShown = m_model.itemsVersion();
        // Read after the hand-over, so the change the list has just taken from here is not
        // mistaken for a foreign one at the next refresh.
        m_listVersionShown = lv_1->itemsVersion();
        m_widthsShown = widths;
    }
    showCounts();
    ++m_refreshes;
    // Emitted only after a successful read, since every failure has returned above; w_room_info
    // empties its state panel on it.
    emit refreshed();
}

void w_search_room_info::showCounts()
{
    const QStringList &texts = m_model.countTexts();
    const QList<QLabel *> labels{st_13, st_14, st_15, st_16, st_17, st_18, st_19};
    // Stops at the shorter of the two lists, so missing texts leave their labels as they were. The
    // label order must be the one build used.
    for (int i = 0; i < labels.size() && i < texts.size(); ++i)
        labels.at(i)->setText(texts.at(i));
}

void w_search_room_info::lv_1_columnclick(int column)
{
    // Sorting belongs to the detailed view, number 1; in the other views the call is ignored.
    if (lv_1->view() != 1)
        return;
    lv_1->setUpdatesEnabled(false);
    // One flag serves all columns and turns over at each click: if the first click sorts the room
    // numbers ascending, a click on another column then sorts that one descending. Updates are off
    // meanwhile, so the list is repainted once.
    lv_1->sortByColumn(column, m_lvsort ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_lvsort = !m_lvsort;
    lv_1->setUpdatesEnabled(true);
}

void w_search_room_info::lv_1_clicked(int)
{
    if (!m_options.detailPane)
        return;
    // The pane is emptied before anything is looked up, so a click beside the rooms, or on a room
    // that cannot be read, does not leave the previous room's details standing.
    dw_2->store().reset();
    m_model.clearDetail();
    const int selected = lv_1->selectedIndex();
    if (selected < 0)
        return;
    const QString room = text::trimSpaces(lv_1->label(selected));
    Transaction &sqlca = db::sqlca();
    const auto note = room_board::readRoomNote(sqlca, room);
    if (!note)
        return;
    // The state just read from the database picks the view, not the one the list shows, which may
    // be some seconds old.
    const room_board::DetailView view = m_model.showDetail(note->state);
    const dw::Definition &definition = view == room_board::DetailView::Guests ? m_texts.guestsView()
        : view == room_board::DetailView::Held                               ? m_texts.heldView()
                                                                             : m_texts.roomView();
    // The order counts: the definition decides what is asked for and the connection where, and
    // retrieve needs both. The trimmed room number is its only argument.
    dw_2->setDataObject(definition);
    dw_2->setTransObject(sqlca);
    m_microHelp = note->note;
    QStatusTipEvent tip(m_microHelp);
    // Qt passes a status tip up through the parent widgets until one handles it, so the room's
    // note can appear in the frame's status bar.
    QCoreApplication::sendEvent(this, &tip);
    dw_2->retrieve({room});
}

void w_search_room_info::detailItemChanged(int row, const QString &column, const QVariant &value)
{
    const dw::DataStore &store = dw_2->store();
    // Guest number and room name are taken from the edited row itself, not from the list's
    // selection. The model decides whether the column can be stored; without an edit from it
    // nothing is written.
    const auto edit = m_model.detailEdit(column, store.itemString(row, QStringLiteral("客人编号")),
                                         store.itemString(row, QStringLiteral("房间名称")), value);
    if (edit)
        room_board::storeDetailEdit(db::sqlca(), *edit, m_texts.storeErrorTitle);
}

void w_search_room_info::lv_1_rightclicked(int index, const QPoint &globalPosition)
{
    // A right click beside the rooms opens no menu and leaves the room handed over earlier in
    // place.
    if (index < 0)
        return;
    // The guest globals hold only the guest of the room just chosen, or nothing.
    const room_board::RoomPick picked = room_board::BoardModel::pick(db::sqlca(), lv_1->label(index));
    // Has to precede the menu, whose entries act on the room handed over. With no guest both texts
    // are empty and replace those of the room picked before.
    handover::pickRoom(picked.room, picked.guest ? picked.guest->number : QString(),
                       picked.guest ? picked.guest->name : QString());
    // The board is the menu's parent, but the pointer destroys the menu when this function ends,
    // so menus do not pile up on a board that stays open all day.
    std::unique_ptr<m_popupmain> menu(m_texts.menu(this));
    menu->setEnabledByState(picked.state);
    menu->popMenu(globalPosition + QPoint(units::toPixelsX(90), units::toPixelsY(70)));
}
