/*
 * Lists the people registered under one guest number in a grid and records the room picked for
 * each. onOpen reads the party and builds the rows from it, and confirm submits that same party
 * together with the picks. The picks travel as a plain list without names, so the grid rows must
 * keep the order of m_party.persons. roomForReport is the way in for callers that need a room for
 * one guest.
 */
#include "frontdesk/check_in/w_xzxfjh.h"

#include "frontdesk/check_in/names.h"
#include "hotel/handover.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("xm");
const QString kRoom = QStringLiteral("fjjh");

// d_xzfjh: one row per person; the room is chosen from the guest number's rooms (none offered
// when it stays in none).
dw::Definition d_xzfjh(const QStringList &rooms)
{
    dw::Column room = dw::Column(kRoom).heading(QStringLiteral("房间号")).width(110);
    if (!rooms.isEmpty()) {
        // Stored value and shown text are the same, so a cell holds the room name itself: rooms
        // 301 and 302 give the pairs (301, 301) and (302, 302).
        QVector<std::pair<QVariant, QString>> choices;
        for (const QString &name : rooms)
            choices.append({name, name});
        room.codeTable(dw::CodeTable(choices)).editable();
    }
    return dw::Definition(QStringLiteral("d_xzfjh"))
        .column(dw::Column(kName).heading(QStringLiteral("姓名")).width(140))
        .column(room);
}

} // namespace

w_xzxfjh::w_xzxfjh(QWidget *parent) : ResponseWindow(names::w_xzxfjh, parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(1500), units::toPixelsY(1100));

    dw_1 = ui::named(new dw::DataWindow(this), "dw_1");
    dw_1->setDataObject(d_xzfjh({}));
    cb_1 = ui::named(new QPushButton(QStringLiteral("确定"), this), "cb_1");
    cb_2 = ui::named(new QPushButton(QStringLiteral("退出"), this), "cb_2");
    cb_1->setAutoDefault(false);
    cb_2->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dw_1, 1);
    layout->addLayout(buttons);

    connect(cb_1, &QPushButton::clicked, this, &w_xzxfjh::confirm);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_xzxfjh::onOpen()
{
    i_bh = message().stringParm.trimmed();
    QString failure;
    const auto party = companion_rooms::readParty(db::sqlca(), i_bh, failure);
    m_readable = party.has_value();
    cb_1->setEnabled(m_readable);
    if (!party) {
        msg::messageBox(companion_rooms::kFailTitle, failure, msg::Icon::StopSign);
        return;
    }
    m_party = *party;
    // The choices are known only now, so the definition set in the constructor is replaced, and
    // this has to come before the rows are inserted.
    dw_1->setDataObject(d_xzfjh(m_party.rooms));
    dw::DataStore &rows = dw_1->store();
    for (const companion_rooms::Person &person : std::as_const(m_party.persons)) {
        const int row = rows.insertRow();
        rows.setItem(row, kName, person.name);
        rows.setItem(row, kRoom, person.room);
    }
    dw_1->setRow(1);
}

void w_xzxfjh::confirm()
{
    // acceptText takes over the cell still being edited; without it the last pick could be missing
    // from the list built below.
    if (!m_readable || !dw_1->acceptText())
        return;
    QStringList chosen;
    // Grid rows count from 1, so row 1 becomes chosen[0].
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        chosen << dw_1->store().itemString(row, kRoom);
    const auto guestRoom = companion_rooms::assignRooms(m_party, chosen);
    if (!guestRoom)
        return;
    handover::pickCompanionRoom(*guestRoom);
    closeLater();
}

namespace companion_rooms {

std::optional<QString> roomForReport(const QString &guest)
{
    // The dialog goes in as a callback, which leaves the two-argument overload free of any window
    // code.
    return roomForReport(guest, [](const QString &party) { windows::openByNameWithParm(names::w_xzxfjh, party); });
}

} // namespace companion_rooms
