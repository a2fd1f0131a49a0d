#include "frontdesk/boards/w_room_info.h"

#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/room_maintenance.h"
#include "hotel/handover.h"
#include "hotel/room_state.h"
#include "platform/controls.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/text_room.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_imflatbutton.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// The width at which a line edit shows `text` whole.
int widthShowing(QLineEdit *edit, const QString &text)
{
    edit->ensurePolished();
    constexpr int kTextMargin = 2;  // what a line edit keeps free on either side of its text
    return edit->width() - ui::lineEditRoom(edit).width() + 2 * kTextMargin + edit->fontMetrics().horizontalAdvance(text);
}

} // namespace

w_room_info::w_room_info(const info_board::Edition &edition)
    : w_search_room_info(edition.windowName, edition.board, edition.options), m_edition(edition)
{
    buildPanel();
    // A refresh that lists rooms forgets the room of the panel: its state may be another now.
    connect(this, &w_search_room_info::refreshed, this, [this] {
        if (lv_1->itemCount() > 0)
            emptyPanel();
    });
}

void w_room_info::buildPanel()
{
    const info_board::PanelTexts &texts = m_edition.panel;
    auto flat = [this](const char *name, const QString &caption) {
        auto *b = ui::named(new uo_imflatbutton(caption, gb_1), name);
        ui::setTypeSize(b, QStringLiteral("Arial"), 9);
        b->setNormalpicname(QString());
        b->setParentcolor(false);
        return b;
    };

    st_9 = ui::label(gb_1, "st_9", texts.roomLabel);
    sle_1 = ui::make<QLineEdit>(gb_1, "sle_1");
    sle_1->setReadOnly(true);
    ui::setTextColour(sle_1, QColor(0, 0, 255));
    st_10 = ui::label(gb_1, "st_10", texts.fromLabel);
    sle_2 = ui::make<QLineEdit>(gb_1, "sle_2");
    sle_2->setReadOnly(true);
    cb_10 = flat("cb_10", texts.changeButton);
    ddlb_1 = ui::make<nvo_color_dropdownlist>(gb_1, "ddlb_1");
    cb_12 = ui::named(new QPushButton(texts.initialCaption, gb_1), "cb_12");
    cb_1 = flat("cb_1", texts.releaseCleaned);
    cb_8 = flat("cb_8", texts.releaseOutOfOrder);
    cb_9 = flat("cb_9", texts.releaseHeld);
    cb_9->setVisible(texts.releaseHeldShown);

    // The panel's controls where the design draws them, in gb_1's own place.
    const room_board::BoardDesign &design = *options().design;
    const QPoint panel = design.places.value(QStringLiteral("gb_1")).topLeft();
    for (QWidget *control : gb_1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect place = design.places.value(control->objectName()).translated(-panel);
        control->setGeometry(units::rect(place.x(), place.y(), place.width(), place.height()));
    }
    // The state field shows the longest state word of the edition whole: what stands right of
    // it moves by what it grows.
    int word = 0;
    for (const QString &text : texts.words)
        word = std::max(word, widthShowing(sle_2, text));
    text_room::grow(gb_1, {{sle_2, word}});
    gb_1->show();

    connect(cb_10, &QPushButton::clicked, this, &w_room_info::changeClicked);
    connect(cb_12, &QPushButton::clicked, this, &w_room_info::permitClicked);
    connect(cb_1, &QPushButton::clicked, this, [this] { releaseClicked(cb_1, room_state::ToClean); });
    connect(cb_8, &QPushButton::clicked, this, [this] { releaseClicked(cb_8, room_state::OutOfOrder); });
    connect(cb_9, &QPushButton::clicked, this, [this] { releaseClicked(cb_9, room_state::Held); });
    ui::setTabOrder({lv_1, cb_10, ddlb_1, cb_12, cb_1, cb_8, cb_9});
}

void w_room_info::boardOpened()
{
    handover::setInformationBoardOpen(true);
}

void w_room_info::onClose()
{
    handover::setInformationBoardOpen(false);
    w_search_room_info::onClose();
}

void w_room_info::ue_1()
{
    w_search_room_info::ue_1();
    ddlb_1->clear();
    for (int state : m_edition.panel.targets)
        ddlb_1->addItem(info_board::stateWord(m_edition.panel, state));
    ddlb_1->setCurrentIndex(0);
}

void w_room_info::emptyPanel()
{
    sle_1->clear();
    sle_2->clear();
}

void w_room_info::lv_1_clicked(int)
{
    emptyPanel();
    const int selected = lv_1->selectedIndex();
    if (selected >= 0)
        sle_1->setText(lv_1->text(selected, 1));
    if (text::trimSpaces(sle_1->text()).isEmpty())
        return;
    const info_board::PanelTexts &texts = m_edition.panel;
    const info_board::PanelRoom room = info_board::readRoom(db::sqlca(), sle_1->text(), texts);
    cb_12->setText(room.checkOutAllowed ? texts.disallowCaption : texts.allowCaption);
    if (room.readError) {
        msg::messageBox(texts.errorTitle, texts.readFailed + QLatin1Char('\n') + *room.readError, msg::Icon::Information,
                        msg::Buttons::OK);
        cb_10->setEnabled(false);
        return;
    }
    sle_2->setText(room.word);
    sle_2->setCursorPosition(0);
    cb_10->setEnabled(room.changeEnabled);
}

void w_room_info::changeClicked()
{
    const info_board::PanelTexts &texts = m_edition.panel;
    // What the panel shows decides: a room no longer in the shown state is left alone.
    if (text::trimSpaces(sle_1->text()).isEmpty())
        return;
    const auto from = info_board::presentState(texts, sle_2->text());
    const auto to = info_board::targetState(texts, ddlb_1->currentText());
    if (!from || !to)
        return;
    if (room_maintenance::changeRoom(db::sqlca(), sle_1->text(), *from, *to, texts) == room_maintenance::Outcome::Done)
        cb_3->click();
}

void w_room_info::permitClicked()
{
    const info_board::PanelTexts &texts = m_edition.panel;
    const QString room = text::trimSpaces(sle_1->text());
    if (room.isEmpty())
        return;
    // The caption names what the click does; it turns over only once the change is stored.
    const bool withdraw = cb_12->text() == texts.disallowCaption;
    if (room_maintenance::permitCheckOut(db::sqlca(), room, !withdraw, texts) == room_maintenance::Outcome::Done)
        cb_12->setText(withdraw ? texts.allowCaption : texts.disallowCaption);
}

void w_room_info::releaseClicked(uo_imflatbutton *button, int state)
{
    using room_maintenance::Outcome;
    const Outcome outcome = room_maintenance::releaseRooms(db::sqlca(), state, button->text(), m_edition.panel);
    // Once confirmed, rooms to be cleaned are shown again whatever came of it; the others only
    // after a change.
    if (outcome == Outcome::Done || (outcome == Outcome::Failed && state == room_state::ToClean))
        cb_3->click();
}
