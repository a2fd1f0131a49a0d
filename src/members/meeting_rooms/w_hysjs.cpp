/*
 * The settlement window: it shows a room's open rental and passes the end of the meeting and the
 * final amount on to room_settlement. The constructor builds fields and layout, onOpen() fills
 * them from one read, and settle() collects the input again from the fields. Only the room name,
 * the end date and time and the amount go from the fields into the settlement; the deposit is
 * display only and is read anew there. After a success the window announces the change, so that
 * the board reloads.
 */
#include "members/meeting_rooms/w_hysjs.h"

#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/room_controls.h"
#include "members/meeting_rooms/room_events.h"
#include "members/meeting_rooms/settlement_data.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Mask = nvo_color_editmask::MaskType;

// Read-only rather than disabled, so the text can still be selected and copied.
QLineEdit *shownOnly(QWidget *parent, const char *name)
{
    auto *field = ui::make<QLineEdit>(parent, name);
    field->setReadOnly(true);
    return field;
}

// Wide enough for `widest` beside the spin arrows.
nvo_color_editmask *masked(QWidget *parent, const char *name, Mask type, const QString &mask, const QString &widest)
{
    auto *field = ui::make<nvo_color_editmask>(parent, name);
    field->setMask(type, mask);
    field->setSpin(true);
    // The 48 pixels on top of the text's width leave room for the arrows and the frame; the width
    // is measured in the field's own font.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(widest) + 48);
    return field;
}

} // namespace

w_hysjs::w_hysjs(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_hysjs), parent)
{
    setWindowTitle(QStringLiteral("会议室结算"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sle_1 = shownOnly(this, "sle_1");
    sle_rs = shownOnly(this, "sle_rs");
    sle_khmc = shownOnly(this, "sle_khmc");
    sle_ydr = shownOnly(this, "sle_ydr");
    sle_dh = shownOnly(this, "sle_dh");
    sle_zjmc = shownOnly(this, "sle_zjmc");
    sle_zjhm = shownOnly(this, "sle_zjhm");
    const QString day = QStringLiteral("0000-00-00");
    const QString minute = QStringLiteral("00:00");
    const QString amount = QStringLiteral("00000000.00");
    em_4 = masked(this, "em_4", Mask::Date, QStringLiteral("yyyy-mm-dd"), day);
    em_1 = masked(this, "em_1", Mask::Time, QStringLiteral("hh:mm"), minute);
    em_5 = masked(this, "em_5", Mask::Date, QStringLiteral("yyyy-mm-dd"), day);
    em_2 = masked(this, "em_2", Mask::Time, QStringLiteral("hh:mm"), minute);
    em_3 = masked(this, "em_3", Mask::Numeric, QStringLiteral("########"), amount);
    // masked() turns the spin arrows on for each field it makes, so the deposit has to switch them
    // off afterwards.
    em_3->setSpin(false);
    em_3->setDisplayOnly(true);
    em_3->setAmount(true);
    em_6 = masked(this, "em_6", Mask::Numeric, QStringLiteral("########"), amount);
    em_6->setAmount(true);
    em_6->setSpinIncrement(10);
    // The amount moves in steps of 10 and the spin range has a lower bound of 0 but no upper one.
    em_6->setSpinRange(0, std::nullopt);
    cb_1 = room_controls::button(this, "cb_1", QStringLiteral("确定"));
    cb_2 = room_controls::button(this, "cb_2", QStringLiteral("退出"));

    auto *grid = new QGridLayout(this);
    int row = 0;
    // Adds a caption and a field spanning four columns, then moves on to the next row. `row` is
    // captured by reference and shared with the code below, so the order of the calls is the order
    // on screen: the seven lines take rows 0 to 6, the times 7 and 8, the money 9 and 10, the
    // buttons 11.
    const auto line = [&](const char *name, const QString &caption, QWidget *field) {
        grid->addWidget(ui::label(this, name, caption), row, 0, Qt::AlignRight);
        grid->addWidget(field, row++, 1, 1, 4);
    };
    line("st_1", QStringLiteral("会议室名称："), sle_1);
    line("st_2", QStringLiteral("容纳人数："), sle_rs);
    line("st_3", QStringLiteral("客户名称："), sle_khmc);
    line("st_4", QStringLiteral("租用人："), sle_ydr);
    line("st_5", QStringLiteral("联系电话："), sle_dh);
    line("st_6", QStringLiteral("证件名称："), sle_zjmc);
    line("st_7", QStringLiteral("证件号码："), sle_zjhm);
    grid->addWidget(ui::label(this, "st_8", QStringLiteral("会议时间：")), row, 0, Qt::AlignRight);
    grid->addWidget(em_4, row, 1);
    grid->addWidget(em_1, row++, 2);
    grid->addWidget(ui::label(this, "st_9", QStringLiteral("到")), row, 0, Qt::AlignRight);
    grid->addWidget(em_5, row, 1);
    grid->addWidget(em_2, row++, 2);
    // The row advances only with the last of the three widgets, so caption, field and unit stay on
    // one line.
    const auto money = [&](const char *before, const char *after, const QString &caption, QWidget *field) {
        grid->addWidget(ui::label(this, before, caption), row, 0, Qt::AlignRight);
        grid->addWidget(field, row, 1);
        grid->addWidget(ui::label(this, after, QStringLiteral("元")), row++, 2);
    };
    money("st_10", "st_11", QStringLiteral("押金￥"), em_3);
    money("st_12", "st_13", QStringLiteral("总金额￥"), em_6);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_2);
    grid->addLayout(buttons, row, 0, 1, 5);
    ui::setTabOrder({sle_1, sle_rs, sle_khmc, sle_ydr, sle_dh, sle_zjmc, sle_zjhm, em_4, em_1, em_5, em_2, em_3, em_6, cb_1, cb_2});
    // Binds the window to the layout's size hint: it cannot be resized by hand and adapts when a
    // field's minimum width changes.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(cb_1, &QPushButton::clicked, this, &w_hysjs::settle);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_2);
}

// The room name arrives as the string parameter and is kept in sle_1, from which settle() takes it
// again. Without exactly one open rental the customer, renter, start and amount fields are left as
// they were built, and cb_1 stays enabled; the refusal then comes from the settlement.
void w_hysjs::onOpen()
{
    const QString room = message().stringParm;
    sle_1->setText(room);
    const room_settlement::Shown shown = room_settlement::read(db::sqlca(), room);
    sle_rs->setText(shown.capacity);
    // Set before the rental is looked at, so the deposit reads 0 when there is none.
    em_3->setText(QStringLiteral("0"));
    if (const auto &rental = shown.rental) {
        sle_khmc->setText(rental->customer);
        sle_ydr->setText(rental->renter);
        sle_dh->setText(rental->phone);
        sle_zjmc->setText(rental->idKind);
        sle_zjhm->setText(rental->idNumber);
        em_4->setText(rental->start.toString(QStringLiteral("yyyy-MM-dd")));
        em_1->setText(rental->start.toString(QStringLiteral("HH:mm")));
        room_controls::showMoney(em_3, rental->deposit);
        room_controls::showMoney(em_6, rental->amount);
    }
    // Today by this PC's clock is proposed as the end date. The end time gets no value here and is
    // left to the user.
    em_5->setText(pcNow().date().toString(QStringLiteral("yyyy-MM-dd")));
    centre();
}

void w_hysjs::settle()
{
    // The end is put together from the date and time boxes, while the journal's time is taken at
    // the moment of the click, so a meeting that ended yesterday is still booked as of now.
    const room_settlement::Settlement settlement{sle_1->text(), reports::bound(em_5->text(), em_2->text()),
                                                 Money::parseOrZero(em_6->text()), f_getdate()};
    // No reporter is passed, so settleRoom() has already shown its own box when it returns false.
    // The fields keep their input and the user can try again.
    if (!room_settlement::settleRoom(settlement))
        return;
    msg::messageBox(QStringLiteral("提示"), room_settlement::kSettledText);
    meeting_rooms::announceChange();
}
