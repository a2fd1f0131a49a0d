/*
 * Asks for a room type and a number of rooms and runs the automatic choice with them. onOpen takes
 * over the opener's request and loads the types; confirm completes the request and passes it to
 * auto_rooms::choose, whose outcome decides the message, its icon and whether the dialog closes.
 */
#include "frontdesk/check_in/w_zdxf.h"

#include "frontdesk/check_in/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/rooms/rooms_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

w_zdxf::w_zdxf(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_zdxf), parent)
{
    setWindowTitle(QStringLiteral("自动选房"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1400), units::toPixelsY(700));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(40, 16, 1320, 440));
    st_8 = ui::label(this, "st_8", QStringLiteral("客房规格"), units::rect(110, 120, 300, 72));
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1", units::rect(430, 108, 800, 96));
    st_1 = ui::label(this, "st_1", QStringLiteral("开房数"), units::rect(110, 280, 300, 72));
    em_1 = ui::make<nvo_color_editmask>(this, "em_1", units::rect(430, 268, 400, 96));
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("#####"));
    em_1->setSpin(true);
    em_1->setSpinRange(0, std::nullopt);
    cb_1 = ui::make<QPushButton>(this, "cb_1", units::rect(300, 520, 300, 110));
    cb_1->setText(QStringLiteral("确定"));
    cb_2 = ui::make<QPushButton>(this, "cb_2", units::rect(800, 520, 300, 110));
    cb_2->setText(QStringLiteral("退出"));
    for (QPushButton *button : {cb_1, cb_2})
        button->setAutoDefault(false);
    // The fields are children of the window, not of the frame, so the frame must lie beneath them
    // to leave them visible and clickable.
    gb_1->lower();
    ole_1 = new ole_skin(this);
    ole_1->hide();

    setTabOrder(ddlb_1, em_1);
    setTabOrder(em_1, cb_1);
    setTabOrder(cb_1, cb_2);

    connect(cb_1, &QPushButton::clicked, this, &w_zdxf::confirm);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_zdxf::onOpen()
{
    skin_loading::load(this, ole_1);
    // A parameter of another kind is ignored and m_request keeps its default fields.
    if (const QVariant parm = message().powerObjectParm; parm.canConvert<auto_rooms::Request>())
        m_request = parm.value<auto_rooms::Request>();
    ddlb_1->clear();
    ddlb_1->addItems(rooms::readTypeNames(db::sqlca()).names);
    // With no types read the index is -1, and confirm then sends an empty type.
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
    em_1->setText(QString());
    // Puts the window's middle on the screen's: a screen centre of (960, 520) and a window centre
    // of (350, 150) give the top left corner (610, 370).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void w_zdxf::confirm()
{
    // Works on a copy, so another try after a refusal starts again from the fields as handed over.
    auto_rooms::Request request = m_request;
    request.type = ddlb_1->currentText();
    request.count = em_1->text();
    const auto_rooms::Outcome outcome = auto_rooms::choose(request);
    msg::messageBox(outcome.title, outcome.text, outcome.fault ? msg::Icon::StopSign : msg::Icon::Information);
    if (outcome.closesDialog())
        closeWithReturn(true);
}
