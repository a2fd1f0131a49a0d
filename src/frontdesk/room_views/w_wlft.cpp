/*
 * Lays out the window and passes data between the wlft functions and the grid dw_1. OK takes the
 * picker's text through startDate, readRooms and fill into a new store, which then replaces the
 * grid's store; print and save work on whatever store the grid holds at that moment. The cell
 * colours are not stored: they are worked out from each cell's code letter.
 */
#include "frontdesk/room_views/w_wlft.h"

#include "frontdesk/room_views/names.h"
#include "frontdesk/room_views/wlft_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/dw_export.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/names.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_picbutton.h"

#include <QLabel>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("提示");

// Only a text of exactly one character can be a code; an empty cell, a longer text or an unknown
// letter gets no colour of its own. The size test must come first, as code[0] needs a character to
// read.
std::optional<QColor> cellColour(const QString &code)
{
    if (code.size() != 1)
        return std::nullopt;
    if (code[0] == wlft::kFree)
        return QColor(0, 255, 0);
    if (code[0] == wlft::kOccupied)
        return QColor(255, 0, 0);
    if (code[0] == wlft::kReserved)
        return QColor(0, 0, 255);
    return std::nullopt;
}

} // namespace

w_wlft::w_wlft(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_wlft), parent)
{
    setWindowTitle(QStringLiteral("未来房态图"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(4480), units::toPixelsY(2300));

    st_1 = ui::label(this, "st_1", QStringLiteral("起始日期："), units::rect(40, 40, 320, 64));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(370, 28, 800, 88));
    uo_2 = ui::named(new uo_picbutton_ok(this), "uo_2");
    uo_2->setGeometry(units::rect(1220, 20, 330, 104));
    uo_4 = ui::named(new uo_picbutton_print(this), "uo_4");
    uo_4->setGeometry(units::rect(1580, 20, 330, 104));
    uo_6 = ui::named(new uo_picbutton_save(this), "uo_6");
    uo_6->setGeometry(units::rect(1940, 20, 330, 104));
    uo_5 = ui::named(new uo_picbutton_exit(this), "uo_5");
    uo_5->setGeometry(units::rect(2300, 20, 330, 104));
    st_2 = ui::label(this, "st_2", QStringLiteral("空闲房：K    在住房：Z    预定房：Y"),
                     units::rect(2680, 40, 1700, 64));
    st_2->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));

    dw_1 = ui::named(new dw::DataWindow(this), "dw_1");
    dw_1->setDataObject(wlft::d_wlft());
    dw_1->setReadOnly(true);
    dw_1->setGeometry(units::rect(20, 150, 4440, 2130));
    // The store is fetched through dw_1 on each call, so the colours follow the new store after
    // build() swaps it. The room column is left out because a room named "K" or "Z" would
    // otherwise be coloured as a code.
    dw_1->setCellBackground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column == QLatin1String("fh"))
            return std::nullopt;
        return cellColour(dw_1->store().item(row, column).toString());
    });

    setTabOrder(uo_1, uo_2);
    // build is overloaded, so qOverload<> picks the one without arguments; a bare &w_wlft::build
    // would be ambiguous.
    connect(uo_2, &uo_picbutton::clicked, this, qOverload<>(&w_wlft::build));
    connect(uo_4, &uo_picbutton::clicked, this, &w_wlft::preview);
    connect(uo_6, &uo_picbutton::clicked, this, &w_wlft::save);
    connect(uo_5, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(uo_5);
    centre();
}

void w_wlft::build()
{
    build(f_getdata(uo_1));
}

void w_wlft::build(const QString &pickerText)
{
    const std::optional<QDate> start = wlft::startDate(pickerText);
    if (!start) {
        msg::messageBox(kTitle, QStringLiteral("请选择起始日期！"));
        return;
    }
    const wlft::Rooms read = wlft::readRooms(db::sqlca(), *start);
    // Filled aside and shown at once: the view takes the rows in one go, not cell by cell.
    auto grid = std::make_shared<dw::DataStore>(dw_1->store().definition());
    wlft::fill(*grid, read.rooms, *start);
    dw_1->setStore(std::move(grid));
    // A failed read comes back with no rooms, so by now an empty grid has replaced the earlier one
    // and old rows cannot be taken for the new dates.
    if (!read.failure.isEmpty())
        msg::messageBox(kTitle, read.failure);
}

void w_wlft::preview()
{
    // The preview gets a plain pointer to the live grid, not a copy; dw_1 still belongs to this
    // window.
    windows::openByNameWithParm(QString::fromLatin1(names::w_print_preview), QVariant::fromValue<QObject *>(dw_1));
}

void w_wlft::save()
{
    dw::saveAsTextChosen(dw_1->store(), this);
}
