/*
 * Shows the check-out window and passes what the operator does to m_form, which holds the guest,
 * the rooms and the amounts; the controls only mirror it. Most actions go through act(), which
 * runs one step on the form, redraws everything from it, shows the messages the step left and
 * closes the window if the form asks for it. Typed text goes to the form directly, without a
 * redraw. The guest arrives through the handover state, and confirming builds a request, runs the
 * confirmation and reloads the guest. Closing after a commit may lead on to the settlement window.
 */
#include "frontdesk/check_out/w_trans_leave.h"

#include "frontdesk/check_out/w_trans_leave_box.h"
#include "hotel/behaviour.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

using namespace check_out_form;

namespace {

const char kMergedBillProperty[] = "i_zbh";  // the settlement window's merged bill
const QColor kValueColour(0, 0, 255);

// Where each control stands, in layout units; the frames are drawn under what they hold.
struct Place {
    // The object name given when the control was built; layOut() finds the control by it, so the
    // two spellings must agree.
    const char *control;
    int x, y, width, height;
};
// Kept apart from the table because layOut() also derives the least window width from it.
constexpr Place kGuestFrame{"gb_3", 64, 64, 3209, 416};
// Every name listed must belong to a control that is already built, since layOut() uses the result
// of findChild without a test. cb_6 and cb_7 are hidden buttons and have no place here.
constexpr Place kPlaces[] = {
    {"cb_3", 64, 16, 457, 100},
    {"ole_1", 2560, 0, 146, 128},
    // the guest panel: three rows of four captions and values
    kGuestFrame,
    {"st_1", 90, 128, 400, 72}, {"st_18", 492, 128, 528, 72},
    {"st_2", 1022, 128, 350, 72}, {"st_19", 1374, 128, 579, 72},
    {"st_7", 1955, 128, 378, 72}, {"st_20", 2334, 128, 250, 72},
    {"st_8", 2586, 128, 405, 72}, {"st_21", 2992, 128, 250, 72},
    {"st_9", 90, 240, 400, 72}, {"st_22", 492, 240, 528, 72},
    {"st_10", 1022, 240, 350, 72}, {"st_23", 1374, 240, 579, 72},
    {"st_12", 1955, 240, 378, 72}, {"st_24", 2334, 240, 250, 72},
    {"st_14", 2586, 240, 405, 72}, {"st_25", 2992, 240, 250, 72},
    {"st_13", 90, 352, 400, 72}, {"st_17", 492, 352, 528, 72},
    {"st_15", 1022, 352, 350, 72}, {"st_26", 1374, 352, 579, 72},
    {"st_11", 1955, 352, 378, 72}, {"st_27", 2334, 352, 250, 72},
    {"st_16", 2586, 352, 405, 72}, {"st_28", 2992, 352, 250, 72},
    // the two lists with the arrows between them
    {"gb_1", 64, 512, 1317, 1212},
    {"st_54", 91, 560, 1262, 72},
    {"lb_1", 101, 640, 549, 1056},
    {"lb_2", 795, 640, 549, 1056},
    {"cb_1", 663, 832, 119, 144},
    {"cb_2", 663, 1008, 119, 144},
    {"cb_8", 663, 1184, 119, 144},
    {"cb_9", 663, 1360, 119, 144},
    // the room shown: five rows of captions and values, the remark under them
    {"gb_2", 1399, 512, 1874, 676},
    {"st_55", 1424, 552, 1818, 72},
    {"st_29", 1411, 624, 318, 72}, {"st_39", 1731, 620, 218, 80},
    {"st_30", 1955, 624, 419, 72}, {"st_40", 2375, 624, 236, 72},
    {"st_51", 2618, 624, 432, 72}, {"st_52", 3052, 620, 181, 80},
    {"st_31", 1411, 704, 318, 72}, {"st_41", 1731, 704, 218, 72},
    {"st_34", 1955, 704, 419, 72}, {"st_42", 2375, 704, 236, 72},
    {"st_35", 2618, 704, 432, 72}, {"st_43", 3052, 704, 181, 72},
    {"st_32", 1411, 784, 318, 72}, {"st_44", 1731, 784, 218, 72},
    {"st_33", 1955, 784, 419, 72}, {"st_45", 2375, 784, 236, 72},
    {"st_37", 1411, 864, 318, 72}, {"st_46", 1731, 864, 218, 72},
    {"st_36", 1955, 864, 419, 72}, {"st_47", 2375, 864, 528, 72},
    {"st_38", 1411, 944, 318, 72}, {"st_48", 1955, 944, 419, 72},
    {"st_49", 2375, 944, 236, 72}, {"mle_1", 1424, 1024, 1417, 148},
    // the amounts under the room, the buttons and the note
    {"st_4", 1397, 1228, 309, 72}, {"em_1", 1717, 1216, 318, 96},
    {"st_5", 2055, 1228, 368, 72}, {"em_2", 2435, 1216, 318, 96},
    {"cbx_2", 1397, 1336, 583, 80}, {"st_53", 1991, 1340, 826, 72},
    {"sle_1", 2832, 1328, 410, 96}, {"cbx_3", 1397, 1448, 583, 80},
    {"st_56", 1991, 1452, 826, 72}, {"sle_2", 2832, 1440, 410, 96},
    {"st_6", 1397, 1568, 551, 72}, {"em_3", 1955, 1552, 887, 104},
    {"st_50", 2851, 1556, 108, 96}, {"cbx_1", 2970, 1564, 69, 76},
    {"cb_4", 1955, 1688, 455, 104}, {"cb_5", 2480, 1688, 455, 104},
    {"st_57", 1397, 1816, 1872, 72},
};

// Holds the replacement for the confirmation dialog. It is one object for the whole program,
// created empty on first use, so a replacement applies to every check-out window in either
// language.
w_trans_leave::Confirmation &confirmation()
{
    static w_trans_leave::Confirmation instance;
    return instance;
}

// Runs the replacement if one is set and check_out::confirm otherwise; setting an empty
// replacement therefore brings the dialog back.
check_out::Confirmed confirmCheckOut(const check_out::Request &request, QWidget *owner)
{
    if (const w_trans_leave::Confirmation &replaced = confirmation())
        return replaced(request, owner);
    return check_out::confirm(request, owner);
}

// QLineEdit::setText moves the cursor to the end and drops the undo history even when the text is
// the same. Since each act() redraws all fields, equal text is left alone so that a field being
// typed in is not disturbed.
void setTextIfChanged(nvo_color_singlelineedit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

// Rebuilds the list only when the names or their order differ, which keeps the scroll position on
// a redraw that changes nothing. Both the rebuilding and setCurrentRow can emit currentRowChanged;
// render() has m_rendering set meanwhile, so the handlers ignore it.
void fillList(QListWidget *list, const QStringList &rooms, int selected)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    if (shown != rooms) {
        list->clear();
        list->addItems(rooms);
    }
    list->setCurrentRow(selected);
    // A selected row of -1 means no room is chosen: setCurrentRow(-1) takes away the current row,
    // and this takes away any highlight as well.
    if (selected < 0)
        list->clearSelection();
}

} // namespace

void w_trans_leave::setConfirmation(Confirmation replacement)
{
    confirmation() = std::move(replacement);
}

// m_edition is needed from the first caption on. The build steps come before layOut(), which looks
// the controls up by name, and before keepTabToAmounts(), which uses controls of several panels.
// Signals are connected last, so nothing that happens during building reaches the form.
w_trans_leave::w_trans_leave(Language language, QWidget *parent)
    : SheetWindow(QString::fromLatin1(check_out_form::edition(language).windowName), parent),
      m_edition(check_out_form::edition(language)),
      m_form(language, session::current().g_xgfj == 1)
{
    setWindowTitle(m_edition.title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildGuestPanel();
    buildLists();
    buildRoomPanel();
    buildAmounts();
    layOut();
    if (m_edition.tabsThroughAmountsOnly)
        keepTabToAmounts();
    connectControls();
}

void w_trans_leave::keepTabToAmounts()
{
    // These controls still take the focus from a click, but Tab passes them by.
    const std::initializer_list<QWidget *> byMouse = {cb_3, lb_1, lb_2, cb_1, cb_2, cb_8, cb_9,
                                                      cbx_2, cbx_3, em_3, cb_4, cb_5};
    for (QWidget *control : byMouse)
        control->setFocusPolicy(Qt::ClickFocus);
    // A QPlainTextEdit normally keeps Tab for itself and inserts it as text; without this the tab
    // chain would end in the remark.
    mle_1->setTabChangesFocus(true);
    ui::setTabOrder({mle_1, em_1, em_2, sle_1, sle_2});
}

void w_trans_leave::buildGuestPanel()
{
    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    // Taken before the frame gets its larger bold type, because cb_3 below wants the ordinary size
    // in bold.
    const QFont windowFont = gb_3->font();
    ui::setTypeSize(gb_3, 11, QFont::Bold);
    // Captions come from the edition under the control's own name, so one set of build code serves
    // both languages.
    const auto caption = [this](const char *name) { return ui::label(this, name, m_edition.caption(QLatin1String(name))); };
    // Value labels are built empty and get their text in render().
    const auto value = [this](const char *name) {
        QLabel *label = ui::make<QLabel>(this, name);
        ui::setTextColour(label, kValueColour);
        return label;
    };
    st_1 = caption("st_1");
    st_18 = value("st_18");
    st_2 = caption("st_2");
    st_19 = value("st_19");
    st_7 = caption("st_7");
    st_20 = value("st_20");
    st_8 = caption("st_8");
    st_21 = value("st_21");
    st_9 = caption("st_9");
    st_22 = value("st_22");
    st_10 = caption("st_10");
    st_23 = value("st_23");
    st_12 = caption("st_12");
    st_24 = value("st_24");
    st_14 = caption("st_14");
    st_25 = value("st_25");
    st_13 = caption("st_13");
    st_17 = value("st_17");
    st_15 = caption("st_15");
    st_26 = value("st_26");
    st_11 = caption("st_11");
    st_27 = value("st_27");
    st_16 = caption("st_16");
    st_28 = value("st_28");
    cb_3 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_3")), this), "cb_3");
    QFont bold = windowFont;
    bold.setBold(true);
    cb_3->setFont(bold);
}

void w_trans_leave::buildLists()
{
    // The frame is made before the controls it surrounds: Qt stacks later siblings above earlier
    // ones, so made afterwards it would lie over them.
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    st_54 = ui::label(this, "st_54", m_edition.caption(QStringLiteral("st_54")));
    QFont bold = st_54->font();
    bold.setBold(true);
    st_54->setFont(bold);
    st_54->setAlignment(Qt::AlignCenter);
    const auto list = [this](const char *name) {
        auto *box = ui::make<QListWidget>(this, name);
        // The form knows one selected row for each list, so more than one highlighted room would
        // have no meaning.
        box->setSelectionMode(QAbstractItemView::SingleSelection);
        return box;
    };
    lb_1 = list("lb_1");
    lb_2 = list("lb_2");
    const auto arrow = [this](const char *name, const char *text) {
        return ui::named(new uo_commandbutton(QString::fromLatin1(text), this), name);
    };
    cb_1 = arrow("cb_1", ">");
    cb_2 = arrow("cb_2", ">>");
    cb_8 = arrow("cb_8", "<");
    cb_9 = arrow("cb_9", "<<");
}

void w_trans_leave::buildRoomPanel()
{
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    st_55 = ui::label(this, "st_55", m_edition.caption(QStringLiteral("st_55")));
    QFont bold = st_55->font();
    bold.setBold(true);
    st_55->setFont(bold);
    st_55->setAlignment(Qt::AlignCenter);
    const auto caption = [this](const char *name) { return ui::label(this, name, m_edition.caption(QLatin1String(name))); };
    const auto value = [this](const char *name) {
        QLabel *label = ui::make<QLabel>(this, name);
        ui::setTextColour(label, kValueColour);
        return label;
    };
    st_29 = caption("st_29");
    st_39 = value("st_39");
    st_39->setFrameShape(QFrame::Box);
    st_30 = caption("st_30");
    st_40 = value("st_40");
    st_51 = caption("st_51");
    st_52 = value("st_52");
    st_52->setFrameShape(QFrame::Box);
    st_31 = caption("st_31");
    st_41 = value("st_41");
    st_34 = caption("st_34");
    st_42 = value("st_42");
    st_35 = caption("st_35");
    st_43 = value("st_43");
    st_32 = caption("st_32");
    st_44 = value("st_44");
    st_33 = caption("st_33");
    st_45 = value("st_45");
    st_37 = caption("st_37");
    st_46 = value("st_46");
    st_36 = caption("st_36");
    st_47 = value("st_47");
    st_38 = caption("st_38");
    st_48 = caption("st_48");
    st_49 = value("st_49");
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1");
}

void w_trans_leave::buildAmounts()
{
    const auto caption = [this](const char *name) { return ui::label(this, name, m_edition.caption(QLatin1String(name))); };
    QFont bold = font();
    bold.setBold(true);
    const auto edit = [this, &bold](const char *name) {
        auto *field = ui::make<nvo_color_singlelineedit>(this, name);
        field->setFont(bold);
        return field;
    };
    st_4 = caption("st_4");
    em_1 = edit("em_1");
    // Shows the days stayed as the form counts them; the days to charge are typed in em_2 beside
    // it.
    em_1->setDisplayOnly(true);
    st_5 = caption("st_5");
    em_2 = edit("em_2");
    cbx_2 = ui::make<QCheckBox>(this, "cbx_2");
    cbx_2->setText(m_edition.caption(QStringLiteral("cbx_2")));
    st_53 = caption("st_53");
    sle_1 = edit("sle_1");
    // Opens for typing only when renderCards() finds the member card enabled in the form; sle_2
    // does the same for the one-card.
    sle_1->setEnabled(false);
    cbx_3 = ui::make<QCheckBox>(this, "cbx_3");
    cbx_3->setText(m_edition.caption(QStringLiteral("cbx_3")));
    st_56 = caption("st_56");
    sle_2 = edit("sle_2");
    sle_2->setEnabled(false);
    st_6 = caption("st_6");
    em_3 = ui::make<nvo_color_editmask>(this, "em_3");
    em_3->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###,###,###.00"));
    em_3->setSpin(true);
    // The spin range begins at 0 and is given no upper bound.
    em_3->setSpinRange(0, std::nullopt);
    em_3->setFont(bold);
    st_50 = caption("st_50");
    QFont large = st_50->font();
    large.setPointSize(12);
    st_50->setFont(large);
    cbx_1 = ui::make<QCheckBox>(this, "cbx_1");
    // Stays hidden; confirm() ticks it once a check-out has been committed.
    cbx_1->hide();

    const auto button = [this](const char *name) {
        return ui::named(new uo_commandbutton(m_edition.caption(QLatin1String(name)), this), name);
    };
    cb_4 = button("cb_4");
    cb_5 = button("cb_5");
    cb_5->setCancel(true);
    st_57 = caption("st_57");
    ui::setTextColour(st_57, kValueColour);
    // Two buttons without a place on the window whose clicks are still commands: cb_6 loads the
    // guest that was handed over, and onOpen() uses it for that; cb_7 computes the shown room
    // again.
    cb_6 = ui::hiddenButton(this, "cb_6", QStringLiteral("重置USER"));
    cb_7 = ui::hiddenButton(this, "cb_7", QStringLiteral("重置ROOM"));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_leave::layOut()
{
    // As wide as its guest frame with the margin on either side, where its own width is less.
    const int width = std::max(m_edition.width, 2 * kGuestFrame.x + kGuestFrame.width);
    resize(units::toPixelsX(width), units::toPixelsY(m_edition.height));
    // The table is in layout units and units::rect turns it into pixels, as the resize above does
    // for the window.
    for (const Place &p : kPlaces)
        findChild<QWidget *>(QLatin1String(p.control))->setGeometry(units::rect(p.x, p.y, p.width, p.height));
}

// Handlers whose result must show at once wrap their step in act(). The ones for typed text call
// the form alone, so a field is not redrawn under the operator's hands, and a message such a step
// leaves waits for the next act().
void w_trans_leave::connectControls()
{
    connect(cb_6, &QPushButton::clicked, this, &w_trans_leave::loadGuest);
    connect(cb_7, &QPushButton::clicked, this, [this] { act([this] { m_form.computeShownRoom(); }); });
    connect(cb_3, &QPushButton::clicked, this, &w_trans_leave::chooseGuest);
    connect(cb_4, &QPushButton::clicked, this, &w_trans_leave::confirm);
    connect(cb_5, &QPushButton::clicked, this, &SheetWindow::closeLater);

    // A room is chosen by moving the selection, or by clicking the selected room while the
    // panel shows another one (a move leaves the next staying room selected).
    const auto choose = [this](bool leaving, int row) {
        // While render() fills the lists, their row changes come from the program and not from the
        // operator; taking them as choices would start another act() inside the redraw. A row of
        // -1 only says that the list has no current row.
        if (m_rendering || row < 0)
            return;
        if (leaving)
            act([this, row] { m_form.selectLeaving(row); });
        else
            act([this, row] { m_form.selectStaying(row); });
    };
    // A click on a new row first changes the current row and then arrives here as itemClicked.
    // With 101 shown, clicking 102 selects it through the row change; once the form shows 102 this
    // test finds nothing left to do. If 102 is highlighted while the panel shows 101, no row
    // change comes and the click itself makes the choice. The list is compared as well as the
    // name.
    const auto chooseShown = [this, choose](QListWidget *list, bool leaving, QListWidgetItem *item) {
        if (m_form.shownLeaving() != leaving || m_form.shownRoomName() != item->text())
            choose(leaving, list->row(item));
    };
    connect(lb_1, &QListWidget::currentRowChanged, this, [choose](int row) { choose(false, row); });
    connect(lb_2, &QListWidget::currentRowChanged, this, [choose](int row) { choose(true, row); });
    connect(lb_1, &QListWidget::itemClicked, this, [this, chooseShown](QListWidgetItem *item) { chooseShown(lb_1, false, item); });
    connect(lb_2, &QListWidget::itemClicked, this, [this, chooseShown](QListWidgetItem *item) { chooseShown(lb_2, true, item); });
    connect(cb_1, &QPushButton::clicked, this, [this] { act([this] { m_form.moveRight(); }); });
    connect(cb_2, &QPushButton::clicked, this, [this] { act([this] { m_form.moveAllRight(); }); });
    connect(cb_8, &QPushButton::clicked, this, [this] { act([this] { m_form.moveLeft(); }); });
    connect(cb_9, &QPushButton::clicked, this, [this] { act([this] { m_form.moveAllLeft(); }); });

    connect(em_2, &QLineEdit::textEdited, this, [this](const QString &text) { m_form.typeDays(text); });
    connect(em_3, &nvo_color_editmask::modified, this, [this] { act([this] { m_form.editAmount(em_3->text()); }); });

    // clicked comes only from the operator, whereas toggled would also follow the setChecked calls
    // in renderCards() and report the form's own state back to it.
    connect(cbx_2, &QCheckBox::clicked, this, [this](bool ticked) { act([this, ticked] { m_form.tickMember(ticked); }); });
    connect(cbx_3, &QCheckBox::clicked, this, [this](bool ticked) { act([this, ticked] { m_form.tickOneCard(ticked); }); });
    connect(sle_1, &QLineEdit::textEdited, this, [this](const QString &card) { m_form.typeMemberCard(card); });
    connect(sle_2, &QLineEdit::textEdited, this, [this](const QString &card) { m_form.typeOneCard(card); });
    // Typing a card number only records it; the discount is applied when Enter is pressed in the
    // field.
    connect(sle_1, &QLineEdit::returnPressed, this, [this] { act([this] { m_form.applyMemberDiscount(); }); });
    connect(sle_2, &QLineEdit::returnPressed, this, [this] { act([this] { m_form.applyOneCardDiscount(); }); });
}

// --- opening and closing -------------------------------------------------------------------------

void w_trans_leave::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    // The frame captions are handled after the skin is loaded, and each frame is paired with the
    // label that can carry its caption.
    skin_loading::showFramedCaptions(skin::enabled(), {{gb_1, st_54, m_edition.listsCaption},
                                                       {gb_2, st_55, m_edition.roomCaption}});
    st_57->setVisible(m_edition.showsPriceNote);

    // Starts from nothing: the form's guest and the one left in the handover are cleared first, so
    // without a guest from the board the window opens empty.
    m_form.forgetGuest();
    handover::handToRegistration(QString(), QString());
    const Handover &handed = handover::current();
    // handed refers to the live handover state, not to a copy. An empty g_userid means that no
    // guest came from the board.
    if (!handed.g_userid.isEmpty()) {
        handover::handToRegistration(handed.g_userid, handed.g_username);
        // The board's guest is taken over once: the room stays picked, its guest is forgotten.
        handover::pickRoom(handed.g_fjh);
    }
    // Hides the whole one-card row. It stays hidden, because renderCards() sets only ticks, texts
    // and enabling and never visibility. The casts give the list one element type.
    if (tavrinel().g_ykt == 0) {
        for (QWidget *control : {static_cast<QWidget *>(cbx_3), static_cast<QWidget *>(st_56), static_cast<QWidget *>(sle_2)})
            control->hide();
    }
    // Loads the guest through the same path as a click on cb_6. It needs the handover filled
    // above, and its act() gives the window its first full drawing.
    cb_6->click();
    centre();
}

// Never refuses the close; it only uses the moment to lead on to the settlement. Without a commit
// there is nothing to settle and the window just closes.
bool w_trans_leave::onCloseQuery()
{
    if (!m_form.committed())
        return true;
    if (const std::optional<Settlement> settlement = m_form.settlementOnClose(behaviour::leaveToPay())) {
        // The guest is handed over before the settlement window is opened, so that it is in place
        // while that window opens. The merged bill is a property of the window itself and can be
        // set only once the window exists.
        handover::handToSettlement(settlement->number, settlement->name);
        if (SheetWindow *pay = windows::openByName(QString::fromLatin1(m_edition.settlement)))
            pay->setProperty(kMergedBillProperty, settlement->mergedBill);
    }
    return true;
}

void w_trans_leave::onClose()
{
    // Clears the guest and sets the finder selector, which chooseGuest() put at 2, back to 0, so
    // neither carries over to the next window. The boards are told after that.
    handover::handToRegistration(QString(), QString());
    handover::setFinderSelector(0);
    for (const QString &board : m_edition.boards)
        windows::raiseClicked(board, QStringLiteral("cb_3"));  // the board refreshes itself
}

// --- the guest and the confirmation --------------------------------------------------------------

void w_trans_leave::loadGuest()
{
    const Handover &handed = handover::current();
    // The guest comes from the registration fields of the handover, which onOpen() fills or
    // clears. The references captured here stay valid because act() runs the step before it
    // returns.
    act([this, &handed] { m_form.loadGuest(handed.userid_regtostay, handed.username_regtostay); });
}

void w_trans_leave::chooseGuest()
{
    // The selector is set and the old guest cleared before the finder opens, so a guest it hands
    // over is not wiped afterwards. No act() runs here: the panels keep their old text until the
    // next one.
    handover::setFinderSelector(2);
    m_form.forgetGuest();
    handover::handToRegistration(QString(), QString());
    windows::openByName(QString::fromLatin1(m_edition.finder));
}

void w_trans_leave::confirm()
{
    std::optional<check_out::Request> request;
    // Built inside act() so that the messages the form leaves when it gives no request are shown
    // before the method ends.
    act([this, &request] { request = m_form.request(); });
    if (!request)
        return;
    const check_out::Confirmed confirmed = confirmCheckOut(*request, this);
    // A failed commit keeps the rooms chosen and their amounts for another try; otherwise the
    // guest is shown afresh: the rooms left, nothing chosen.
    if (confirmed == check_out::Confirmed::Failed)
        return;
    // Done after a commit and also when the dialog was closed without one; in the second case the
    // window stays open with the guest read again.
    loadGuest();
    if (confirmed != check_out::Confirmed::Committed)
        return;
    // committed() is what onCloseQuery() asks for, so it must be set before the close begins. It
    // is set only here, after the reload, and a failed or abandoned confirmation never gets this
    // far.
    m_form.markCommitted();
    cbx_1->setChecked(true);
    closeLater();
}

// --- showing the form ----------------------------------------------------------------------------

void w_trans_leave::act(const std::function<void()> &step)
{
    // The order matters: the step changes the form, render() brings the window up to date, and
    // only then do the messages appear, over panels that already show the new state. The request
    // to close is looked at last, so the operator has read the reason by then.
    step();
    render();
    for (const Prompt &message : m_form.takeMessages()) {
        // Any title other than kNoticeTitle counts as an error and gets the stop sign.
        const bool error = message.title != kNoticeTitle;
        msg::messageBox(message.title, message.text, error ? msg::Icon::StopSign : msg::Icon::Information);
    }
    // A room whose stay is gone closes the window, once the handler that found it has returned.
    if (m_form.closeRequested())
        closeLater();
}

void w_trans_leave::render()
{
    // Set for the whole redraw so that the lists' row changes are ignored, and cleared at the end;
    // a return added in between would leave the lists deaf to the operator.
    m_rendering = true;
    const std::optional<GuestPanel> &guest = m_form.guestPanel();
    // Without a guest an empty panel is shown, which wipes the texts of the previous one.
    const GuestPanel shown = guest.value_or(GuestPanel{});
    st_18->setText(shown.name);
    st_19->setText(shown.sex);
    st_20->setText(shown.nativePlace);
    st_21->setText(shown.ethnicGroup);
    st_22->setText(shown.idType);
    st_23->setText(shown.idNumber);
    st_24->setText(shown.companions);
    st_25->setText(shown.payment);
    st_17->setText(shown.registered);
    st_26->setText(shown.deposit);
    st_27->setText(shown.guestType);
    st_28->setText(shown.signer);
    // The signer's value and its caption appear and vanish together.
    st_28->setVisible(shown.signerShown);
    st_16->setVisible(shown.signerShown);
    cb_4->setVisible(m_form.confirmShown());
    renderLists();
    renderRoom();
    renderCards();
    m_rendering = false;
}

void w_trans_leave::renderLists()
{
    // Names and selection are both taken from the form, so a room moved by an arrow changes lists
    // only through this redraw.
    fillList(lb_1, m_form.staying(), m_form.stayingSelected());
    fillList(lb_2, m_form.leaving(), m_form.leavingSelected());
    // Moving one room and moving all share one condition for each direction.
    cb_1->setEnabled(m_form.mayMoveRight());
    cb_2->setEnabled(m_form.mayMoveRight());
    cb_8->setEnabled(m_form.mayMoveLeft());
    cb_9->setEnabled(m_form.mayMoveLeft());
}

void w_trans_leave::renderRoom()
{
    const RoomPanel &p = m_form.roomPanel();
    st_39->setText(p.room);
    st_40->setText(p.type);
    st_41->setText(p.floor);
    st_42->setText(p.unitPrice);
    st_43->setText(p.discount);
    st_44->setText(p.planned);
    st_45->setText(p.plannedPrice);
    st_46->setText(p.stayed);
    st_47->setText(p.checkIn);
    st_49->setText(p.charge);
    // The form's remark is put back on every redraw, and nothing typed into the box is read here.
    mle_1->setPlainText(p.remark);
    em_1->setText(p.daysStayed);
    // em_2 is typed in by the operator, so it is written only when the form holds a different
    // text, for example after another room was chosen.
    setTextIfChanged(em_2, p.daysCharged);
    em_3->setText(p.amount);
    // The captions follow the way the room is charged, since its counts may be days, hours or
    // months. While there is no mode, the last captions stay as they are.
    if (const std::optional<room_charge::Mode> mode = m_form.mode()) {
        const ModeCaptions captions = m_edition.captionsFor(*mode);
        st_52->setText(modeText(*mode));
        st_32->setText(captions.planned);
        st_37->setText(captions.stayed);
        st_4->setText(captions.counted);
        st_5->setText(captions.charged);
    }
    // One condition covers the days and the amount, so the two are opened and closed for editing
    // together.
    em_2->setEnabled(m_form.mayEdit());
    em_3->setEnabled(m_form.mayEdit());
}

void w_trans_leave::renderCards()
{
    // The ticks are set from the form too: if it turns a tick down, the box the operator has just
    // clicked goes back here.
    cbx_2->setChecked(m_form.memberTicked());
    sle_1->setEnabled(m_form.memberCardEnabled());
    setTextIfChanged(sle_1, m_form.memberCard());
    cbx_3->setChecked(m_form.oneCardTicked());
    sle_2->setEnabled(m_form.oneCardEnabled());
    setTextIfChanged(sle_2, m_form.oneCard());
}
