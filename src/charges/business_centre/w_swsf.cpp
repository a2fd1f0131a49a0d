/*
 * Takes charge lines for one guest at a time and saves them as a batch, in cash or on the room
 * account. A double-click in the guest tree fills the number and name and then asks for the room;
 * addLine() copies these fields and the payment mode into a new line. save() reads the fields and
 * the mode again, lets till::save() write everything in one operation and commits it. Only after
 * the commit does resetBatch() empty the window for the next guest.
 */
#include "charges/business_centre/w_swsf.h"

#include "charges/business_centre/names.h"
#include "charges/business_centre/service_items_data.h"
#include "charges/business_centre/till_data.h"
#include "charges/business_centre/w_swxfxf.h"
#include "frontdesk/charge_entry/cashier_data.h"
#include "hotel/session.h"
#include "hotel/stay_guests.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/editable_list.h"
#include "uikit/guest_tree.h"
#include "uikit/room_account_guard.h"
#include "uikit/uo_picbutton.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QRadioButton>

w_swsf::w_swsf(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_swsf), parent)
{
    setWindowTitle(QStringLiteral("收费管理"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(3237), units::toPixelsY(1840));
    // build() must come first: placeControls() uses the pointers it sets.
    build();
    placeControls();
}

void w_swsf::build()
{
    // The frames first, so that what they enclose lies in front of them.
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    for (QGroupBox *frame : {gb_1, gb_2, gb_3})
        frame->setFocusPolicy(Qt::NoFocus);

    st_7 = ui::label(this, "st_7", QStringLiteral("在住客人列表"));
    sle_bh = ui::make<QLineEdit>(this, "sle_bh");
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    tv_1->doubleClicked = [this] { pickGuest(); };

    st_2 = ui::label(this, "st_2", QStringLiteral("客人编号："));
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    st_3 = ui::label(this, "st_3", QStringLiteral("客人姓名："));
    sle_2 = ui::make<QLineEdit>(this, "sle_2");
    st_6 = ui::label(this, "st_6", QStringLiteral("房间号："));
    sle_3 = ui::make<QLineEdit>(this, "sle_3");
    // Read-only, so the guest fields change only through pickGuest() and resetBatch(), and the
    // number, name and room cannot be typed over by hand.
    for (QLineEdit *field : {sle_1, sle_2, sle_3})
        field->setReadOnly(true);

    rb_1 = ui::make<QRadioButton>(this, "rb_1");
    rb_1->setText(QStringLiteral("现金"));
    rb_1->setChecked(true);
    rb_2 = ui::make<QRadioButton>(this, "rb_2");
    rb_2->setText(QStringLiteral("记帐"));
    st_4 = ui::label(this, "st_4", QStringLiteral("注：记帐方式是对在住客人消费时，费用自动记入杂费项，"));
    st_5 = ui::label(this, "st_5", QStringLiteral("待客人退房时一起结帐"));

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    // The item names are read once, while the window is built; items added later appear when the
    // till is opened anew. A failed read leaves the drop-down empty.
    dw_1->setDataObject(till::d_swsf(service_items::readNames(db::sqlca()).value_or(QStringList())));

    uo_1 = ui::named(new uo_picbutton_add(this), "uo_1");
    uo_2 = ui::named(new uo_picbutton_del(this), "uo_2");
    uo_5 = ui::named(new uo_picbutton_ok(this), "uo_5");
    uo_4 = ui::named(new uo_picbutton_exit(this), "uo_4");

    // This covers only the moment of the click. The guest fields can still change afterwards, so
    // save() checks the number and room once more.
    connect(rb_2, &QRadioButton::clicked, this, [this] { room_account::guardChoice(sle_1, sle_3, rb_1); });
    connect(uo_1, &uo_picbutton::clicked, this, &w_swsf::addLine);
    connect(uo_2, &uo_picbutton::clicked, this, &w_swsf::deleteLine);
    connect(uo_5, &uo_picbutton::clicked, this, &w_swsf::save);
    connect(uo_4, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(uo_4);
}

void w_swsf::placeControls()
{
    // Left: the guest list under its heading and sle_bh. Right of it: the guest row, the mode
    // with the note, the lines; the buttons in a column on the far right.
    gb_1->setGeometry(units::rect(37, 24, 700, 1780));
    st_7->setGeometry(units::rect(78, 60, 600, 64));
    sle_bh->setGeometry(units::rect(73, 140, 628, 88));
    tv_1->setGeometry(units::rect(73, 248, 628, 1520));

    gb_2->setGeometry(units::rect(770, 24, 2050, 180));
    st_2->setGeometry(units::rect(800, 92, 250, 64));
    sle_1->setGeometry(units::rect(1050, 76, 400, 88));
    st_3->setGeometry(units::rect(1470, 92, 250, 64));
    sle_2->setGeometry(units::rect(1720, 76, 400, 88));
    st_6->setGeometry(units::rect(2140, 92, 210, 64));
    sle_3->setGeometry(units::rect(2350, 76, 440, 88));

    gb_3->setGeometry(units::rect(770, 220, 2050, 260));
    rb_1->setGeometry(units::rect(800, 300, 240, 72));
    rb_2->setGeometry(units::rect(800, 384, 240, 72));
    st_4->setGeometry(units::rect(1080, 300, 1720, 64));
    st_5->setGeometry(units::rect(1080, 384, 1720, 64));

    dw_1->setGeometry(units::rect(770, 500, 2050, 1304));
    // move() leaves the size to the button class; the tops are 140 units apart (500, 640, 780,
    // 920).
    uo_1->move(units::toPixelsX(2870), units::toPixelsY(500));
    uo_2->move(units::toPixelsX(2870), units::toPixelsY(640));
    uo_5->move(units::toPixelsX(2870), units::toPixelsY(780));
    uo_4->move(units::toPixelsX(2870), units::toPixelsY(920));

    ui::setTabOrder({sle_bh, tv_1, sle_1, sle_2, sle_3, rb_1, rb_2, dw_1, uo_1, uo_2, uo_5, uo_4});
}

void w_swsf::onOpen()
{
    dw_1->setTransObject(db::sqlca());
    // The window shows first; the tree fills right after.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
    centre();
}

// Only adds guests and does not clear the tree first, which fits its single call from onOpen().
void w_swsf::ue_1()
{
    // A failed read leaves the guests read before it, without a message.
    for (const stay_guests::Account &account : stay_guests::openAccounts(db::sqlca()))
        tv_1->addGuest(account.name, account.guest, account.male);
}

void w_swsf::pickGuest()
{
    const QTreeWidgetItem *item = tv_1->selectedStay();
    if (!item)
        return;
    const QString guest = text::trimSpaces(GuestTree::guestOf(item));
    sle_1->setText(guest);
    sle_bh->setText(guest);
    // The name is read from the database by guest number, not taken from the text shown in the
    // tree.
    sle_2->setText(cashier::readInHouseName(db::sqlca(), guest));
    // The till may be destroyed while the picker is open. The QPointer then turns null, and sle_3
    // must not be touched. An invalid QVariant means that no room came back, and the field stays
    // as it is.
    QPointer<w_swsf> self(this);
    const QVariant room = windows::openWithParm(new w_swxfxf, sle_bh->text());
    if (self && room.isValid())
        sle_3->setText(room.toString());
}

void w_swsf::addLine()
{
    // The amount being typed stays with its line; the new line's item takes the keys.
    const int row = EditableList(*dw_1).addRow();
    dw::DataStore &lines = dw_1->store();
    // What the line shows until the save gives it the batch's guest.
    lines.setItem(row, QStringLiteral("krbh"), text::trimSpaces(sle_1->text()));
    lines.setItem(row, QStringLiteral("krxm"), text::trimSpaces(sle_2->text()));
    lines.setItem(row, QStringLiteral("fjmc"), text::trimSpaces(sle_3->text()));
    // The mode is stored with the line as text, "1" for cash and "2" for the room account.
    lines.setItem(row, QStringLiteral("jzfs"), rb_1->isChecked() ? till::kCash : till::kRoomAccount);
    // The line records the login name, whereas the rows posted to the room account carry
    // g_temp_real, set in save().
    lines.setItem(row, QStringLiteral("syy"), session::current().login_name);
    lines.setItem(row, QStringLiteral("rq"), pcNow());
    // Each line has taken its jzfs from the mode, but save() reads the mode once for the whole
    // batch. Locking both buttons keeps the two in step; otherwise a line added as "1" could still
    // be posted to the room account.
    rb_1->setEnabled(false);
    rb_2->setEnabled(false);
}

void w_swsf::deleteLine()
{
    // Only answer 1, the first button (Yes), goes on to delete; any other answer leaves the line.
    if (msg::messageBox(QStringLiteral("询问:"), QStringLiteral("你确实想删除吗!"), msg::Icon::Question,
                        msg::Buttons::YesNo, 2)
        != 1)
        return;
    dw_1->store().deleteRow(dw_1->getRow());
}

void w_swsf::save()
{
    // A refused value is told and stays typed; nothing is saved before it is corrected.
    if (!dw_1->acceptText())
        return;
    till::Batch batch;
    batch.guest = {text::trimSpaces(sle_1->text()), text::trimSpaces(sle_2->text()), text::trimSpaces(sle_3->text())};
    batch.roomAccount = rb_2->isChecked();
    // Checked before the operation is opened, so a missing number or room costs no database work
    // and the lines stay for another try.
    if (batch.roomAccount && !room_account::hasGuestAndRoom(batch.guest.number, batch.guest.room)) {
        msg::messageBox(room_account::kMissingTitle, room_account::kMissingText);
        return;
    }
    batch.postingCashier = session::current().g_temp_real;
    // Read once, so that all postings of the batch bear the same time however long the save takes.
    batch.postedAt = pcNow();

    // Declared before the operation that holds its address, so it is destroyed after it and is
    // still there for any report.
    InformationBoxReporter reporter;
    Operation op(db::sqlca(), till::kSaveFailTitle, &reporter);
    // The commit is tried only when till::save() succeeded. A failure of either returns before
    // anything is reset, so the lines, the guest fields and the mode lock remain and the user can
    // save again.
    if (!till::save(op, dw_1->store(), batch) || !op.commit())
        return;
    // The lines count as saved only from here on; clearing their change marks before the commit
    // would lose track of them if it failed.
    dw_1->store().resetUpdate();
    if (batch.roomAccount)
        msg::messageBox(till::kPostedTitle, till::kPostedText);
    resetBatch();
}

// The chosen mode and the number in sle_bh are left alone, so the next batch starts in the mode of
// the last one, with both buttons free again.
void w_swsf::resetBatch()
{
    sle_1->clear();
    sle_2->clear();
    sle_3->clear();
    dw_1->store().reset();
    rb_1->setEnabled(true);
    rb_2->setEnabled(true);
}
