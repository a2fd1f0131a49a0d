/*
 * Shows room revenue by room or by room type, in a window whose control strip is rearranged from
 * the frame's own controls and some added ones. The constructor moves the frame's pickers,
 * captions and buttons into place and connects the two grouping choices. Choosing one goes through
 * choose, which sets the member and the layout and then calls run; run fills the store for that
 * grouping. After each resize placeResult fits the report below the strip, which itself stays put.
 */
#include "reports/revenue/w_statistics_room.h"

#include "hotel/report_heading.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/revenue/command_window_options.h"
#include "reports/revenue/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

namespace {

constexpr int kStripHeight = 264;
// The report starts 16 units below the strip, at 280.
constexpr int kResultTop = kStripHeight + 16;
constexpr int kButtonWidth = 256;
constexpr int kButtonHeight = 92;

reports::Options windowOptions()
{
    reports::Options o = reports::commandWindowOptions(QStringLiteral("客房收益按房间汇总报表"), {2980, 2000},
                                                       {.run = QStringLiteral("cb_1"),
                                                        .runCaption = QStringLiteral("刷　新"),
                                                        .print = QStringLiteral("cb_2"),
                                                        .printCaption = QStringLiteral("打　印"),
                                                        .exportButton = QStringLiteral("cb_3"),
                                                        .exportCaption = QStringLiteral("导　出"),
                                                        .close = QStringLiteral("cb_4"),
                                                        .closeCaption = QStringLiteral("关　闭")});
    o.placement = reports::Placement::TopLevel;
    o.startDaysBack = 30;
    // Both bounds count, so an end at 00:00 takes in a check-out at that very minute of the end
    // date but not one at 10:00 that day.
    o.endTime = QStringLiteral("00:00");
    o.exportKind = reports::Export::Spreadsheet;
    o.buttonRows = 2;
    o.escapeCloses = false;  // no cancel button
    // Run at open through rb_1, as choosing it does.
    return o;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = ui::make<QRadioButton>(parent, name, geometry);
    button->setText(text);
    return button;
}

} // namespace

w_statistics_room::w_statistics_room(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_statistics_room), windowOptions(),
                   room_revenue::layoutOf(room_revenue::Grouping::Room), parent)
{
    // The strip: grouping, sorting, the span in two lines under its label, the four buttons.
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(5, 0, 420, kStripHeight));
    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(440, 0, 760, kStripHeight));
    // The boxes only frame their buttons (gb_2 disabled leaves rb_3 choosable): two button
    // groups make the two choices.
    rb_1 = radio(this, "rb_1", QStringLiteral("以房间分组"), units::rect(35, 70, 370, 72));
    rb_2 = radio(this, "rb_2", QStringLiteral("以规格分组"), units::rect(35, 160, 370, 72));
    rb_3 = radio(this, "rb_3", QStringLiteral("房间/规格"), units::rect(465, 70, 340, 72));
    rb_4 = radio(this, "rb_4", QStringLiteral("合计金额"), units::rect(830, 70, 340, 72));
    rb_5 = radio(this, "rb_5", QStringLiteral("总天数"), units::rect(465, 160, 340, 72));
    rb_6 = radio(this, "rb_6", QStringLiteral("总人次"), units::rect(830, 160, 340, 72));
    // Radio buttons under one parent exclude each other by default. All six are children of the
    // window, so without the groups checking rb_3 would uncheck rb_1.
    auto *grouping = new QButtonGroup(this);
    grouping->addButton(rb_1);
    grouping->addButton(rb_2);
    auto *sorting = new QButtonGroup(this);
    for (QRadioButton *button : {rb_3, rb_4, rb_5, rb_6})
        sorting->addButton(button);
    st_3 = ui::label(this, "st_3", QStringLiteral("分组"), units::rect(30, 8, 150, 60));
    // The frame's "到" becomes the sorting caption; its "从" is not used here.
    st_4->setText(QStringLiteral("排序"));
    st_4->setGeometry(units::rect(465, 8, 150, 60));
    setFramedCaptions({{gb_1, st_3, QStringLiteral("分组")}, {gb_2, st_4, QStringLiteral("排序")}});
    // Deleting a child widget also takes it out of its parent. The pointer is cleared so that a
    // later test for it finds nothing.
    delete st_6;
    st_6 = nullptr;

    st_1 = ui::label(this, "st_1", QStringLiteral("退房时间"), units::rect(1215, 10, 75, 250));
    st_1->setWordWrap(true);
    st_1->setAlignment(Qt::AlignCenter);
    uo_1->setGeometry(units::rect(1300, 4, 720, 96));
    em_1->setGeometry(units::rect(2035, 4, 300, 96));
    st_2 = ui::label(this, "st_2", QStringLiteral("至"), units::rect(1300, 102, 64, 60));
    uo_2->setGeometry(units::rect(1300, 164, 720, 96));
    em_2->setGeometry(units::rect(2035, 164, 300, 96));

    gb_3->setTitle(QString());
    gb_3->setGeometry(units::rect(2350, 0, 600, kStripHeight));
    const auto place = [](QWidget *button, int x, int y) {
        // The cast is unchecked: it holds as long as the frame makes these four buttons as
        // uo_commandbutton.
        static_cast<uo_commandbutton *>(button)->place(x, y, kButtonWidth, kButtonHeight);
    };
    place(runButton, 2370, 44);
    place(printButton, 2646, 44);
    place(exportButton, 2370, 156);
    place(closeButton, 2646, 156);

    gb_2->setEnabled(false);
    // Disabling gb_2 does not reach these buttons, which are children of the window and not of the
    // box, so they are disabled one by one. rb_3 remains the only sorting choice.
    for (QRadioButton *never : {rb_4, rb_5, rb_6})
        never->setEnabled(false);

    // clicked, unlike toggled, is not emitted by setChecked, so checking rb_1 in onOpen does not
    // start a run of its own.
    connect(rb_1, &QRadioButton::clicked, this, [this] { choose(room_revenue::Grouping::Room); });
    connect(rb_2, &QRadioButton::clicked, this, [this] { choose(room_revenue::Grouping::RoomType); });

    // The radio buttons first, then the frame's chain from uo_1 on.
    setTabOrder(rb_1, rb_2);
    // Each call places its second widget right behind its first, so the chain is built from front
    // to back.
    setTabOrder(rb_2, rb_3);
    setTabOrder(rb_3, uo_1);
    placeResult();
}

void w_statistics_room::onOpen()
{
    reports::ReportWindow::onOpen();
    rb_1->setChecked(true);
    rb_3->setChecked(true);
    // The layout by room is loaded; the frame's queued run refreshes it.
}

void w_statistics_room::choose(room_revenue::Grouping grouping)
{
    m_grouping = grouping;
    // build expects the store to hold the layout of the grouping it is given, so member and layout
    // change together before the run.
    result()->setDataObject(room_revenue::layoutOf(grouping));
    run();
}

void w_statistics_room::run()
{
    Transaction &t = db::sqlca();
    // Before any choice is made the store holds the layout by room from the constructor, so
    // m_grouping has to be Room by then.
    if (!room_revenue::build(t, span(), reports::currentHeading(), m_grouping, store()))
        failedRead(t);
}

void w_statistics_room::resizeEvent(QResizeEvent *event)
{
    // The frame's own layout runs first, so that the place set for the report here is the one that
    // lasts.
    reports::ReportWindow::resizeEvent(event);
    placeResult();
}

void w_statistics_room::placeResult()
{
    // The strip keeps its place; the report takes the room below it.
    const QRect below = units::rect(14, kResultTop, 10, 10);
    // The minimum of 50 pixels keeps the size positive when the window is smaller than the strip:
    // a height that would come out as -30 becomes 50.
    result()->setGeometry(below.x(), below.y(), qMax(50, width() - 2 * below.x()),
                          qMax(50, height() - below.y() - below.x()));
}
