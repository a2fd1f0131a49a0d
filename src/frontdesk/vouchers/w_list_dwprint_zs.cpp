/*
 * Builds a guest's itemised settlement bills, one data store per room, shows one of them in a
 * report view and prints them all. onOpen() takes the guest and layout from the message parameter,
 * then build() reads the data, fills m_bills and refills the room chooser in the same order, so an
 * index means the same room in both. showRoom() turns that index into the store on view. Printing
 * works on m_bills, not on the view, so the room shown does not limit what comes out. build()
 * needs m_layout to be set, and both its callers check that first.
 */
#include "frontdesk/vouchers/w_list_dwprint_zs.h"

#include "frontdesk/vouchers/itemised_bill.h"
#include "frontdesk/vouchers/itemised_bill_data.h"
#include "frontdesk/vouchers/itemised_layouts.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/dw_preview.h"
#include "platform/dw_print.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/text_table.h"
#include "uikit/uo_imflatbutton.h"
#include "uikit/w_renskin.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The left print margin of the bill: 300 layout units.
constexpr qreal kLeftMarginMm = units::toPixelsX(300) * 25.4 / 96.0;
// The bill shown at 70 percent of its printed size, as the other vouchers.
constexpr int kDisplayZoom = 70;

// What the two copies of the window say.
struct Texts {
    const char *windowName;
    QString title;
    TextTable captions;
    bool typesRoomFee;  // st_1 and sle_1 shown; "打　印" applies the fee typed
};

// Both sets are built on the first call and live until the program ends, so the reference may be
// kept. The English set still carries captions for st_1 and cb_5, because the constructor makes
// the same controls for both copies and only hides some.
const Texts &textsOf(vouchers::Language language)
{
    static const Texts chinese{names::w_list_dwprint_zs,
                               QStringLiteral("结账凭证"),
                               {{QStringLiteral("st_1"), QStringLiteral("改打印房费为:")},
                                {QStringLiteral("cb_1"), QStringLiteral("打　印")},
                                {QStringLiteral("cb_2"), QStringLiteral("关　闭")},
                                {QStringLiteral("cb_3"), QStringLiteral("打　印")},
                                {QStringLiteral("cb_4"), QStringLiteral("关　闭")},
                                {QStringLiteral("cb_5"), QStringLiteral("改打印费用")},
                                {QStringLiteral("ddlb_1"), QStringLiteral("房间")}},
                               true};
    static const Texts english{names::w_list_dwprint_zs_e,
                               QStringLiteral(" Guestroom Receipt"),
                               {{QStringLiteral("st_1"), QStringLiteral("改打印房费为:")},
                                {QStringLiteral("cb_1"), QStringLiteral("打　印")},
                                {QStringLiteral("cb_2"), QStringLiteral("关　闭")},
                                {QStringLiteral("cb_3"), QStringLiteral("Print")},
                                {QStringLiteral("cb_4"), QStringLiteral("Exit")},
                                {QStringLiteral("cb_5"), QStringLiteral("改打印费用")},
                                {QStringLiteral("ddlb_1"), QStringLiteral("Room")}},
                               false};
    return language == vouchers::Language::English ? english : chinese;
}

QString caption(vouchers::Language language, const char *control)
{
    return ui::textOf(textsOf(language).captions, QString::fromLatin1(control));
}

// The heading after the hotel name: the English bill's own, else the Chinese one.
QString headingOf(const QString &dwid)
{
    // The heading follows the layout asked for, not the window's language: any dwid other than the
    // English one gets the Chinese heading.
    return dwid == QLatin1String(vouchers::layouts::dw_list_leave_zs_e) ? itemised::kEnglishHeading : itemised::kChineseHeading;
}

// Each store gets its own print settings, so every room becomes a separately named print job. A
// layout named dw_list_leave_zs with room 305 gives "dw_list_leave_zs 305"; without a room the
// name is the layout's alone.
std::shared_ptr<dw::DataStore> newBill(const dw::Definition &layout, const QString &room)
{
    auto store = std::make_shared<dw::DataStore>(layout);
    store->printSpec().marginLeftMm = kLeftMarginMm;
    store->printSpec().documentName = room.isEmpty() ? layout.name() : layout.name() + QLatin1Char(' ') + room;
    return store;
}

} // namespace

w_list_dwprint_zs::w_list_dwprint_zs(vouchers::Language language, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(textsOf(language).windowName), parent),
      m_language(language),
      m_empty(std::make_shared<dw::DataStore>(dw::Definition()))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2885), units::toPixelsY(2112));

    const QFont font(QStringLiteral("Arial"), 9);
    auto command = [&](const char *name, int x) {
        auto *button = ui::make<QPushButton>(this, name, units::rect(x, 1884, 329, 88));
        button->setText(caption(language, name));
        button->setFont(font);
        // An auto-default button takes over Enter in a dialog while it has the focus. Enter is
        // meant for the hidden cb_1 here, so the visible buttons give that up.
        button->setAutoDefault(false);
        return button;
    };
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(462, 1900, 430, 92));
    sle_1->setFont(font);
    st_1 = ui::label(this, "st_1", caption(language, "st_1"), units::rect(73, 1900, 384, 60));
    st_1->setFont(font);
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1", units::rect(960, 1896, 460, 92));
    ddlb_1->setFont(font);
    ddlb_1->setToolTip(caption(language, "ddlb_1"));
    ddlb_1->hide();
    cb_5 = command("cb_5", 1472);
    cb_5->hide();
    cb_4 = command("cb_4", 2405);
    cb_3 = command("cb_3", 1938);
    ole_1 = ui::make<ole_skin>(this, "ole_1", units::rect(549, 1884, 146, 128));
    cb_2 = ui::make<uo_imflatbutton>(this, "cb_2", units::rect(2423, 1900, 329, 88));
    cb_2->setText(caption(language, "cb_2"));
    cb_2->setCancel(true);
    cb_2->hide();
    cb_1 = ui::make<uo_imflatbutton>(this, "cb_1", units::rect(2057, 1900, 329, 88));
    cb_1->setText(caption(language, "cb_1"));
    cb_1->setDefault(true);
    cb_1->hide();
    dw_1 = ui::make<dw::ReportView>(this, "dw_1", units::rect(0, 0, 2793, 1844));
    dw_1->setRulers(false);
    dw_1->setDisplayZoom(kDisplayZoom);
    dw_1->setFrameShape(QFrame::StyledPanel);
    dw_1->setFrameShadow(QFrame::Sunken);
    // The view gets a blank store at once, so shownBill() has something to return before onOpen()
    // runs and also when the layout turns out to be unknown.
    dw_1->setStore(m_empty);
    if (!textsOf(language).typesRoomFee) {
        st_1->hide();
        sle_1->hide();
    }
    // Each call starts from the control the one before ended on. Qt builds the chain pair by pair,
    // so a different order of calls would break it.
    setTabOrder(dw_1, sle_1);
    setTabOrder(sle_1, ddlb_1);
    setTabOrder(ddlb_1, cb_3);
    setTabOrder(cb_3, cb_4);

    connect(cb_1, &QPushButton::clicked, this, &w_list_dwprint_zs::printShown);
    // Only the copy with the fee field rebuilds the bills before printing. In the other copy sle_1
    // is hidden, so cb_3 does the same as cb_1.
    if (textsOf(language).typesRoomFee)
        connect(cb_3, &QPushButton::clicked, this, &w_list_dwprint_zs::printWithTypedFee);
    else
        connect(cb_3, &QPushButton::clicked, this, &w_list_dwprint_zs::printShown);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
    connect(cb_4, &QPushButton::clicked, this, &ResponseWindow::closeLater);
    connect(ddlb_1, &QComboBox::currentIndexChanged, this, &w_list_dwprint_zs::showRoom);
}

w_list_dwprint_zs::~w_list_dwprint_zs() = default;

void w_list_dwprint_zs::onOpen()
{
    skin_loading::load(this, ole_1);
    ole_1->hide();

    // A parameter of another type yields a default-constructed str_print_bill_parm here, not an
    // error.
    m_parm = message().powerObjectParm.value<str_print_bill_parm>();
    i_krbh = m_parm.userid;
    setWindowTitle(textsOf(m_language).title);
    m_layout = vouchers::itemisedLayout(m_parm.dwid);
    // With an unknown layout nothing is read or built: m_bills stays empty, the view keeps the
    // constructor's blank store, and the print loop has nothing to go through.
    if (m_layout) {
        m_empty = newBill(*m_layout, QString());
        build(std::nullopt);
    }
}

QStringList w_list_dwprint_zs::rooms() const
{
    QStringList list;
    for (int i = 0; i < ddlb_1->count(); ++i)
        list << ddlb_1->itemText(i);
    return list;
}

// The index must be from 0 to rooms().size() - 1; there is no range check beyond QList's own.
dw::DataStore &w_list_dwprint_zs::bill(int index) const
{
    return *m_bills.at(index);
}

dw::DataStore &w_list_dwprint_zs::shownBill() const
{
    return dw_1->store();
}

// Reads the guest's bills anew and builds every room's, the printed room fee (if any) on the
// rooms' own stay lines. The room shown stays shown.
void w_list_dwprint_zs::build(std::optional<Money> printedRoomFee)
{
    // The data is read again on each call, so a reprint with a typed fee also picks up whatever
    // has changed in the database since the window opened.
    const itemised::GuestBills read = itemised::readBills(db::sqlca(), i_krbh);
    const TextTable texts =
        itemised::headingTexts(tavrinel().hotel_name, headingOf(m_parm.dwid), read.contact, read.guest.departureClerk);
    // The blank bill gets the same heading texts as the real ones, so a guest without any bill
    // still sees the hotel name and heading.
    for (const auto &[name, value] : texts)
        m_empty->setText(name, value);

    // The room must be remembered before the chooser is cleared below. On the first build the
    // chooser is empty, so there is no room to restore.
    const QString shownRoom = ddlb_1->currentText();
    m_bills.clear();
    QStringList rooms;
    for (const itemised::RoomSources &sources : read.rooms) {
        std::shared_ptr<dw::DataStore> store = newBill(*m_layout, sources.room);
        vouchers::fillItemised(*store, itemised::build(sources, printedRoomFee), read.guest, texts);
        m_bills.append(store);
        rooms << sources.room;
    }

    // Clearing and refilling the chooser would otherwise call showRoom() with passing indexes. The
    // signal stays blocked to the end of the function, which is why showRoom() is called by hand
    // at the end.
    const QSignalBlocker quiet(ddlb_1);
    ddlb_1->clear();
    ddlb_1->addItems(rooms);
    ddlb_1->setVisible(rooms.size() > 1);
    const int shown = rooms.indexOf(shownRoom);
    // With rooms 301 and 302 and 302 on view, indexOf gives 1 and 302 stays. If 302 is gone it
    // gives -1 and the first room is taken. In an empty chooser the index remains -1, which
    // showRoom() answers with the blank bill.
    ddlb_1->setCurrentIndex(shown >= 0 ? shown : 0);
    showRoom(ddlb_1->currentIndex());
}

void w_list_dwprint_zs::showRoom(int index)
{
    dw_1->setStore(index >= 0 && index < m_bills.size() ? m_bills.at(index) : m_empty);
}

void w_list_dwprint_zs::printShown()
{
    // The printer is checked once before the loop, so either no job is started or the loop runs
    // through every room.
    if (!dw::readyToPrint(dw::currentPrinter(), m_language == vouchers::Language::English))
        return;
    for (const std::shared_ptr<dw::DataStore> &store : std::as_const(m_bills))
        dw::print(*store, dw::currentPrinter());
}

void w_list_dwprint_zs::printWithTypedFee()
{
    if (!m_layout)
        return;
    const std::optional<Money> fee = itemised::printedRoomFee(sle_1->text());
    // The right is asked for only when there is a fee to apply; with none, any operator may print.
    // The check comes before build(), so a refusal leaves the bills on view as they were.
    if (fee && session::current().g_xgfj != 1) {
        msg::messageBox(vouchers::kNoRoomFeeRightTitle, vouchers::kNoRoomFeeRight);
        sle_1->setFocus();
        return;
    }
    // The rebuilt bills replace the old ones and stay in the window, so a later Enter prints them
    // with this fee too. Printing again without a fee builds them afresh without it.
    build(fee);
    printShown();
}
