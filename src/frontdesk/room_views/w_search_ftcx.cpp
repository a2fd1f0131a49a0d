/*
 * Shows the room-status table and lets the user narrow, preview or save it. The constructor
 * creates the controls first, because placing and connecting them uses their pointers. onOpen()
 * shows one of two button sets, gives the grid its transaction and queues ue_1(), which reads the
 * rooms. After that, choosing a status works on the rows already in the grid's store and does not
 * read the database again.
 */
#include "frontdesk/room_views/w_search_ftcx.h"

#include "frontdesk/room_views/ftcx_data.h"
#include "frontdesk/room_views/names.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/globals.h"
#include "platform/skin.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/names.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_picbutton.h"
#include "uikit/w_renskin.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString kLegend = QStringLiteral("VC:清洁空房  VD:不洁空房  OC:清洁住房  OD:不洁住房  HU:自用房  OO:维修房");

} // namespace

w_search_ftcx::w_search_ftcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_ftcx), parent)
{
    setFrameSheet(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("实时房态表"));
    build();
    layOut();
    connect(ddlb_1, &QComboBox::activated, this, &w_search_ftcx::chooseStatus);
    // Keeps the picture buttons out of the Tab order, and a click on one leaves the focus where it
    // was.
    for (uo_picbutton *button : {uo_4, uo_6, uo_5})
        button->setFocusPolicy(Qt::NoFocus);
    connect(uo_4, &uo_picbutton::clicked, this, &w_search_ftcx::print);
    connect(cb_2, &QPushButton::clicked, this, &w_search_ftcx::print);
    connect(uo_6, &uo_picbutton::clicked, this, &w_search_ftcx::save);
    connect(cb_4, &QPushButton::clicked, this, &w_search_ftcx::save);
    connect(uo_5, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    connect(cb_3, &QPushButton::clicked, this, &SheetWindow::closeLater);
    // Both exit buttons are named, as the skin setting decides which one is visible.
    setEscapeButtons({uo_5, cb_3});
}

void w_search_ftcx::build()
{
    st_2 = ui::label(this, "st_2", QStringLiteral("选择房态:"));
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1");
    ddlb_1->addItems(ftcx::filterItems());
    // Adding items to an empty combo box selects the first one; without this the list would open
    // on "VC" while the table shows every room.
    ddlb_1->setCurrentIndex(-1);
    uo_4 = ui::named<uo_picbutton>(new uo_picbutton_print(this), "uo_4");
    uo_6 = ui::named<uo_picbutton>(new uo_picbutton_save(this), "uo_6");
    uo_5 = ui::named<uo_picbutton>(new uo_picbutton_exit(this), "uo_5");
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("打印"), this), "cb_2");
    cb_4 = ui::named(new uo_commandbutton(QStringLiteral("保存(&S)"), this), "cb_4");
    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("退出"), this), "cb_3");
    for (uo_commandbutton *button : {cb_2, cb_4, cb_3})
        button->setAutoDefault(false);
    st_1 = ui::label(this, "st_1", kLegend);
    ui::setTextColour(st_1, Qt::blue);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(ftcx::d_ftcx());
    dw_1->setReadOnly(true);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_search_ftcx::layOut()
{
    resize(units::toPixelsX(3300), units::toPixelsY(2000));
    st_2->setGeometry(units::rect(40, 40, 260, 64));
    ddlb_1->setGeometry(units::rect(310, 28, 300, 88));
    // The picture buttons and the cb_ buttons below share the same three places, so one set has to
    // be hidden; onOpen() sees to that.
    uo_4->setGeometry(units::rect(2200, 20, 320, 100));
    uo_6->setGeometry(units::rect(2560, 20, 320, 100));
    uo_5->setGeometry(units::rect(2920, 20, 320, 100));
    cb_2->place(2200, 20, 320, 100);
    cb_4->place(2560, 20, 320, 100);
    cb_3->place(2920, 20, 320, 100);
    st_1->setGeometry(units::rect(40, 150, 3200, 64));
    dw_1->setGeometry(units::rect(40, 240, 3220, 1720));
    ole_1->setGeometry(units::rect(700, 20, 146, 128));
    ui::setTabOrder({ddlb_1, dw_1, cb_2, cb_4, cb_3});
}

void w_search_ftcx::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    const bool skinned = skin::enabled();
    for (QWidget *button : {static_cast<QWidget *>(cb_2), static_cast<QWidget *>(cb_3), static_cast<QWidget *>(cb_4)})
        button->setVisible(skinned);
    for (QWidget *button : {static_cast<QWidget *>(uo_4), static_cast<QWidget *>(uo_5), static_cast<QWidget *>(uo_6)})
        button->setVisible(!skinned);
    // Has to be set before ue_1() runs, which reads through the grid's transaction.
    dw_1->setTransObject(db::sqlca());
    centre();
    // Queued, so the read starts from the event loop and not inside onOpen(). With this window as
    // the context object, the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

void w_search_ftcx::ue_1()
{
    // A failed read leaves the table empty; the window says nothing.
    ftcx::fill(dw_1->store(), dw_1->transObject(), tavrinel().hotel_name, pcNow());
}

void w_search_ftcx::chooseStatus(int index)
{
    // Every row is tested again, so a new choice replaces the old one.
    dw::DataStore &rows = dw_1->store();
    // The filter compares stored codes, not the text shown: choosing "OD" looks for "9", the code
    // fill() gives an occupied room whose clean flag is "否".
    rows.setFilter(ftcx::filterFor(ddlb_1->itemText(index)));
    rows.filter();
    // The condition is needed only while filter() runs; the rows stay narrowed after it is
    // cleared.
    rows.setFilter({});
}

void w_search_ftcx::print()
{
    // The preview gets a pointer to the live grid, not a copy of its rows, so the grid must exist
    // for as long as the preview uses it.
    windows::openByNameWithParm(names::w_print_preview, QVariant::fromValue<QObject *>(dw_1));
}

void w_search_ftcx::save()
{
    // What became of the file is not reported.
    dw::saveAsTextChosen(dw_1->store(), this);
}
