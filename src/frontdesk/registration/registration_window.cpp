/*
 * Builds the registration form for one edition, fills its lists from the database, reacts to the
 * operator and saves the guest. The constructor creates the controls; layOut() or placeForm() then
 * arranges them by object name and ties captions to fields, which onOpen() needs when it hides a
 * field with its label. reset() starts an entry and passes the lists it read to fillLists().
 * save() takes the form through the checks, the insert and the VIP step, then closes;
 * onCloseQuery() hands a committed guest to check-in. Fields an edition lacks stay null pointers,
 * which the methods test before use.
 */
#include "frontdesk/registration/registration_window.h"

#include "frontdesk/registration/earlier_guests_data.h"
#include "frontdesk/registration/id_number_field.h"
#include "hotel/behaviour.h"
#include "hotel/guest_numbers.h"
#include "hotel/handover.h"
#include "hotel/short_codes.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/text_room.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace registration_form;

namespace {

// Input limits of the fields, in GBK bytes.
constexpr int kNameBytes = 30;
constexpr int kDocumentNumberBytes = 50;
constexpr int kNativePlaceBytes = 50;
constexpr int kAddressBytes = 200;
constexpr int kTelephoneBytes = 50;
constexpr int kRemarkBytes = 50;
constexpr int kSignerBytes = 30;
// What the editable lists' columns hold: 职业, 签单部门, 协议单位, lxs.
constexpr int kOccupationBytes = 50;
constexpr int kSignBillUnitBytes = 50;
constexpr int kContractUnitBytes = 56;
constexpr int kTravelAgencyBytes = 36;

// Frame and margins of an edit mask around its line of text, in pixels.
constexpr int kMaskFrame = 8;
// The window's size, in layout units.
constexpr int kWidth = 3397;
constexpr int kHeight = 1928;
// The picker's size, in pixels.
constexpr int kPickerWidth = 240;
constexpr int kPickerHeight = 200;

const QString kOtherOccupation = QStringLiteral("其他");
const QString kCategories[] = {QStringLiteral("散客"), QStringLiteral("团体")};
const QString kRegionCode = QStringLiteral("代码数字");
const QString kRegionName = QStringLiteral("代码名称");

// The native-place picker: the regions of 行政代码表.
const dw::Definition &dw_trans_register_address()
{
    // The code column is hidden from the operator but must stay in the select, since the filters
    // and pickRegion() work on it.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_trans_register_address"))
            .select(QStringLiteral("SELECT 代码名称, 代码数字, 代码序号 FROM 行政代码表"))
            .column(dw::Column(kRegionName).heading(QStringLiteral("代码名称")).width(120))
            .column(dw::Column(kRegionCode).hidden())
            .column(dw::Column(QStringLiteral("代码序号")).heading(QStringLiteral("序号")).width(60));
    return d;
}

QString regionCode(const dw::DataStore &store, int row)
{
    // The filters test how a code ends, so a trailing blank left on it would make every such test
    // fail.
    return text::trimSpaces(store.itemString(row, kRegionCode));
}

// Provinces: codes ending in "0000".
dw::Predicate provinces()
{
    // "440000" passes; "440100" and "440106" do not.
    return dw::Predicate([](const dw::DataStore &store, int row) { return regionCode(store, row).endsWith(QLatin1String("0000")); });
}

// Every region but the provinces: the cities and counties of all provinces.
dw::Predicate notProvinces()
{
    return dw::Predicate([](const dw::DataStore &store, int row) { return !regionCode(store, row).endsWith(QLatin1String("0000")); });
}

// The prefecture-level regions of a province: codes ending in "00" but not "0000" that begin
// with the province's two characters.
dw::Predicate regionsOf(const QString &province)
{
    // The province is captured by value because the filter is used after this call has returned.
    // For "44" the code "440100" passes, while "440000" is the province itself, "440106" does not
    // end in "00" and "330100" begins differently.
    return dw::Predicate([province](const dw::DataStore &store, int row) {
        const QString code = regionCode(store, row);
        return !code.endsWith(QLatin1String("0000")) && code.endsWith(QLatin1String("00")) && code.startsWith(province);
    });
}

// The form's places in the design's numbers; a window adds its own. The drop-down lists stand
// one line high (the design's heights hold the opened list).
const RegistrationWindow::Place kFormPlaces[] = {
    {"gb_1", 91, 64, 3250, 1724},
    {"st_11", 105, 184, 311, 72},   {"st_1", 416, 188, 439, 92, "st_11"},
    {"st_5", 933, 192, 315, 72},    {"sle_2", 1248, 192, 782, 92, "st_5"},
    {"cb_4", 2034, 192, 91, 96},
    {"gb_2", 2176, 136, 526, 160},  {"rb_1", 2203, 200, 224, 56},    {"rb_2", 2427, 200, 288, 56},
    {"st_7", 2761, 192, 288, 72},   {"em_1", 3049, 192, 251, 96, "st_7"},
    {"st_3", 105, 356, 389, 72},    {"ddlb_3", 494, 352, 439, 92, "st_3"},
    {"st_4", 933, 356, 338, 72},    {"sle_7", 1271, 352, 1170, 92, "st_4"},
    {"st_17", 2505, 352, 320, 72},  {"ddlb_5", 2825, 352, 475, 92, "st_17"},
    {"st_6", 105, 512, 270, 72},    {"ddlb_4", 375, 512, 558, 92, "st_6"},
    {"st_2", 933, 512, 338, 72},    {"sle_6", 1271, 512, 1175, 96, "st_2"},
    {"st_9", 2505, 512, 320, 72},   {"em_2", 2825, 512, 475, 96, "st_9"},
    {"st_8", 105, 672, 220, 72},    {"sle_3", 325, 672, 695, 96, "st_8"},
    {"st_19", 1024, 672, 123, 72},  {"sle_5", 1147, 672, 558, 92, "st_19"},
    {"st_25", 1714, 680, 270, 72},  {"ddlb_gb", 1984, 680, 357, 92, "st_25"},
    {"st_20", 2354, 672, 563, 72},  {"ddlb_6", 2917, 660, 384, 92, "st_20"},
    {"st_18", 105, 832, 265, 72},   {"sle_4", 370, 832, 878, 96, "st_18"},
    {"st_21", 1253, 832, 169, 72},  {"ddlb_ywy", 1422, 832, 370, 92, "st_21"},
    {"st_24", 1810, 832, 407, 72},  {"ddlb_8", 2217, 832, 293, 92, "st_24"},
    {"st_12", 2528, 832, 293, 72},  {"ddlb_1", 2821, 832, 480, 92, "st_12"},
    {"gb_3", 105, 944, 2149, 280},
    {"rb_3", 133, 1000, 366, 76},   {"rb_7", 137, 1120, 384, 76},
    {"rb_4", 873, 0, 302, 76},      {"rb_5", 1349, 0, 361, 76},
    {"st_15", 626, 1064, 444, 72},  {"ddlb_7", 1070, 1056, 453, 92},
    {"st_16", 1527, 1056, 324, 72}, {"sle_1", 1851, 1056, 389, 88},
    {"st_22", 2258, 1056, 563, 72}, {"ddlb_2", 2821, 1056, 480, 92},
    {"gb_4", 178, 1280, 2560, 448},
    {"st_23", 215, 1328, 600, 80},
    {"st_10", 325, 1408, 2386, 72}, {"st_13", 325, 1504, 2386, 72},  {"st_14", 325, 1600, 2386, 72},
    {"cb_1", 2885, 1428, 352, 92},  {"cb_2", 2885, 1548, 352, 92},   {"cb_3", 2885, 1668, 352, 92},
    {"ole_1", 544, 16, 146, 128},
};

// What a caption needs to show its text whole, in pixels.
int captionNeed(const QLabel *caption)
{
    // The label's own margins plus the measured text: a label 100 wide with room for 92 and a text
    // of 130 needs 100 - 92 + 130 = 138.
    const QRect room = ui::labelTextRoom(caption);
    return caption->width() - room.width()
        + caption->fontMetrics().boundingRect(room, ui::labelTextFlags(caption), caption->text()).width();
}

QList<text_room::Need> captionNeeds(QWidget *frame)
{
    QList<text_room::Need> needs;
    // Direct children only, as captions inside a nested box are positioned relative to that box
    // and not to this frame.
    for (QLabel *caption : frame->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        needs.append({caption, captionNeed(caption)});
    return needs;
}

// Selects the first item; an empty list shows nothing.
void showFirst(QComboBox *list)
{
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    if (list->isEditable())
        list->setEditText(list->currentText());
}

// Shows the item in the list and its edit field (when editable).
void showItem(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    if (list->isEditable())
        list->setEditText(list->itemText(index));
}

QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Runs `handle` when the operator has changed the text of an editable list and presses Enter
// or leaves it; text the program puts there does not.
template <typename Handle>
void onModified(QComboBox *list, QObject *context, Handle handle)
{
    // The list must already be editable; otherwise it has no line edit to connect to.
    QLineEdit *edit = list->lineEdit();
    QObject::connect(edit, &QLineEdit::editingFinished, context, [edit, handle] {
        if (!edit->isModified())
            return;
        // Cleared before the handler runs: Enter and the later loss of focus both emit
        // editingFinished, and the second must not repeat the lookup. QLineEdit::setText() clears
        // the flag too, which is why text set by the program never counts as a change.
        edit->setModified(false);
        handle();
    });
}

} // namespace

RegistrationWindow::RegistrationWindow(const Edition &edition, QWidget *parent)
    : SheetWindow(QString::fromLatin1(edition.windowName), parent), m_edition(edition)
{
    setWindowTitle(m_edition.title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // buildForm() comes first because it creates gb_1, into which buildPayment() also puts the
    // contract unit. connectFields() comes last, when every control it connects exists.
    buildForm();
    buildPayment();
    buildNotes();
    cb_1 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_1")), this), "cb_1");
    cb_2 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_2")), this), "cb_2");
    cb_3 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_3")), this), "cb_3");
    cb_3->setCancel(true);
    for (uo_commandbutton *button : {cb_1, cb_2, cb_3})
        button->setMinimumWidth(units::toPixelsX(400));

    // The picker is a child of the window itself and belongs to no layout; showPicker() places it
    // below the native place each time.
    dw_2 = ui::named(new dw::DataWindow(this), "dw_2");
    dw_2->setDataObject(dw_trans_register_address());
    dw_2->setReadOnly(true);
    // Set before any row is read, so the list retrieved in onOpen() starts with the provinces.
    dw_2->store().setFilter(provinces());
    dw_2->hide();
    // Esc while the picker is shown puts the picker away, not the form.
    windows::closeOnEscapeFirst(dw_2, [this] { putAwayPicker(); });
    ole_1 = ui::named(new ole_skin(this), "ole_1");

    connectFields();
}

QLabel *RegistrationWindow::makeCaption(const char *name)
{
    // The control name doubles as the key of the caption, so the label's object name and its entry
    // in the edition must agree.
    QLabel *caption = ui::label(gb_1, name, m_edition.caption(QLatin1String(name)));
    QFont arial = caption->font();
    arial.setFamily(QStringLiteral("Arial"));
    caption->setFont(arial);
    return caption;
}

nvo_color_singlelineedit *RegistrationWindow::makeEdit(const char *name, int limitBytes)
{
    auto *sle = ui::make<nvo_color_singlelineedit>(gb_1, name);
    sle->clear();
    // The limit counts bytes, and a Chinese character takes two in GBK: the 30 bytes of the name
    // hold 15 Chinese characters.
    sle->setLimit(limitBytes);
    sle->setMinimumWidth(units::toPixelsX(560));
    return sle;
}

nvo_color_dropdownlist *RegistrationWindow::makeList(const char *name, bool editable)
{
    auto *ddlb = ui::make<nvo_color_dropdownlist>(gb_1, name);
    ddlb->setEditable(editable);
    // Without this, Enter in an editable list would add the typed text to its items.
    ddlb->setInsertPolicy(QComboBox::NoInsert);
    ddlb->setMinimumWidth(units::toPixelsX(560));
    return ddlb;
}

void RegistrationWindow::buildForm()
{
    gb_1 = ui::make<QGroupBox>(this, "gb_1");

    st_11 = makeCaption("st_11");
    st_1 = ui::make<QLabel>(gb_1, "st_1");
    QFont bold = st_1->font();
    bold.setBold(true);
    st_1->setFont(bold);
    st_1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Shows the guest number and takes no input: reset() writes the next number here, save() the
    // one really used.
    st_1->setEnabled(false);
    st_1->setMinimumWidth(units::toPixelsX(560));
    st_5 = makeCaption("st_5");
    sle_2 = makeEdit("sle_2", kNameBytes);
    gb_2 = ui::make<QGroupBox>(gb_1, "gb_2");
    // Drawn over their box, which the design's second button reaches past.
    rb_1 = ui::make<QRadioButton>(gb_1, "rb_1");
    // Qt makes radio buttons with the same parent exclusive. These two share gb_1 and the payment
    // buttons share gb_3, so the sex and the payment kind are chosen independently.
    rb_1->setText(m_edition.caption(QStringLiteral("rb_1")));
    rb_2 = ui::make<QRadioButton>(gb_1, "rb_2");
    rb_2->setText(m_edition.caption(QStringLiteral("rb_2")));
    st_7 = makeCaption("st_7");
    em_1 = ui::make<nvo_color_editmask>(gb_1, "em_1");
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###"));
    em_1->setSpin(true);
    // The spin has a lower bound only. A 0 typed by hand, or an emptied field, is put right by
    // checkCompanions() when the focus leaves.
    em_1->setSpinRange(1, std::nullopt);
    em_1->setMinimumWidth(units::toPixelsX(300));

    st_3 = makeCaption("st_3");
    ddlb_3 = makeList("ddlb_3", false);
    st_4 = makeCaption("st_4");
    sle_7 = makeEdit("sle_7", kDocumentNumberBytes);
    sle_7->setMinimumWidth(units::toPixelsX(800));
    st_17 = makeCaption("st_17");
    ddlb_5 = makeList("ddlb_5", true);
    ddlb_5->setLimit(kOccupationBytes);

    st_6 = makeCaption("st_6");
    ddlb_4 = makeList("ddlb_4", false);
    st_2 = makeCaption("st_2");
    sle_6 = makeEdit("sle_6", kNativePlaceBytes);
    st_9 = makeCaption("st_9");
    em_2 = ui::make<nvo_color_editmask>(gb_1, "em_2");
    // The mask is what the operator sees; the program sets the field with yyyy-MM-dd text from
    // dateText() and reads it back through date().
    em_2->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy年mm月dd日"));
    em_2->setMinimumWidth(units::toPixelsX(640));
    // The masks write in a larger face than the other fields: room for a line of it.
    for (nvo_color_editmask *mask : {em_1, em_2})
        mask->setMinimumHeight(ui::lineHeight(mask->font()) + kMaskFrame);

    st_8 = makeCaption("st_8");
    sle_3 = makeEdit("sle_3", kAddressBytes);
    st_19 = makeCaption("st_19");
    sle_5 = makeEdit("sle_5", kTelephoneBytes);
    // An edition with this field must also give nationalityCaption, the name of its label.
    // Elsewhere a null ddlb_gb means the guest gets the home country.
    if (m_edition.hasNationalityField) {
        st_gb = makeCaption(m_edition.nationalityCaption);
        ddlb_gb = makeList("ddlb_gb", false);
        ddlb_gb->setReplacesGetFocus(true);
        ddlb_gb->setReplacesLoseFocus(true);
    }
    st_20 = makeCaption("st_20");
    ddlb_6 = makeList("ddlb_6", true);

    if (m_edition.hasRemarkField) {
        st_18 = makeCaption("st_18");
        sle_4 = makeEdit("sle_4", kRemarkBytes);
    }
    if (m_edition.hasTravelAgencyField) {
        st_lxs = makeCaption("st_lxs");
        ddlb_lxs = makeList("ddlb_lxs", true);
        ddlb_lxs->setLimit(kTravelAgencyBytes);
    }
    st_21 = makeCaption("st_21");
    ddlb_ywy = makeList("ddlb_ywy", false);
    ddlb_ywy->setReplacesGetFocus(true);
    ddlb_ywy->setReplacesLoseFocus(true);
    st_24 = makeCaption("st_24");
    ddlb_8 = makeList("ddlb_8", false);
    ddlb_8->setReplacesGetFocus(true);
    ddlb_8->setReplacesLoseFocus(true);
    // The list sorts its items, so a position need not match kCategories; onOpen() therefore looks
    // for a fixed category by its text.
    ddlb_8->setSorted(true);
    for (const QString &category : kCategories)
        ddlb_8->addItem(category);
    // Adding to an empty combo box makes an item current; this leaves the category open until
    // onOpen() sets it.
    ddlb_8->setCurrentIndex(-1);
    st_12 = makeCaption("st_12");
    ddlb_1 = makeList("ddlb_1", false);

    for (QLabel *blue : {st_5, st_24, st_12}) {
        QPalette palette = blue->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        blue->setPalette(palette);
    }
}

void RegistrationWindow::buildPayment()
{
    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    auto button = [this](const char *name) {
        auto *rb = ui::make<QRadioButton>(gb_3, name);
        rb->setText(m_edition.caption(QLatin1String(name)));
        return rb;
    };
    rb_3 = button("rb_3");
    rb_7 = button("rb_7");
    rb_4 = button("rb_4");
    rb_5 = button("rb_5");
    st_15 = ui::label(gb_3, "st_15", m_edition.caption(QStringLiteral("st_15")));
    ddlb_7 = ui::make<nvo_color_dropdownlist>(gb_3, "ddlb_7");
    ddlb_7->setEditable(true);
    ddlb_7->setInsertPolicy(QComboBox::NoInsert);
    ddlb_7->setLimit(kSignBillUnitBytes);
    ddlb_7->setMinimumWidth(units::toPixelsX(700));
    // The unit and the signer start disabled to match cash, the kind reset() selects; payCash()
    // and paySignBill() switch them together.
    ddlb_7->setEnabled(false);
    st_16 = ui::label(gb_3, "st_16", m_edition.caption(QStringLiteral("st_16")));
    sle_1 = ui::make<nvo_color_singlelineedit>(gb_3, "sle_1");
    sle_1->clear();
    sle_1->setLimit(kSignerBytes);
    sle_1->setMinimumWidth(units::toPixelsX(480));
    sle_1->setEnabled(false);
    // The contract unit stands right of the payment box.
    st_22 = ui::label(gb_1, "st_22", m_edition.caption(QStringLiteral("st_22")));
    ddlb_2 = ui::make<nvo_color_dropdownlist>(gb_1, "ddlb_2");
    ddlb_2->setEditable(true);
    ddlb_2->setInsertPolicy(QComboBox::NoInsert);
    ddlb_2->setLimit(kContractUnitBytes);
    ddlb_2->setSorted(true);
    ddlb_2->setReplacesGetFocus(true);
    ddlb_2->setReplacesLoseFocus(true);
    ddlb_2->setMinimumWidth(units::toPixelsX(900));
    // Whether this list is enabled is part of the data, not just appearance: form() copies it to
    // contractUnitEnabled, and guestOf() stores the unit only when it is set. Enabling the list
    // for another reason would change what is saved.
    ddlb_2->setEnabled(false);
    st_15->setBuddy(ddlb_7);
    st_16->setBuddy(sle_1);
    st_22->setBuddy(ddlb_2);
}

void RegistrationWindow::buildNotes()
{
    gb_4 = ui::make<QGroupBox>(this, "gb_4");
    for (const char *name : {"st_23", "st_10", "st_13", "st_14"}) {
        // Editions differ in their notes; one without a caption gets no label at all, so other
        // code must not expect these labels to exist.
        if (m_edition.has(QLatin1String(name)))
            ui::label(gb_4, name, m_edition.caption(QLatin1String(name)));
    }
}

// Arranges the form with Qt layouts, so the window takes its size from its contents; placeForm()
// is the alternative with fixed positions. The cells, buttons and tab order refer to controls by
// object name and must name ones this edition has.
void RegistrationWindow::layOut(const QVector<QVector<Cell>> &rows, const QStringList &buttons, const QStringList &tabOrder)
{
    // Adding the two buttons to the layout of gb_2 makes that box their parent; both move, so they
    // stay exclusive.
    auto *sexes = new QHBoxLayout(gb_2);
    sexes->setContentsMargins(4, 0, 4, 0);
    sexes->addWidget(rb_1);
    sexes->addWidget(rb_2);
    auto *payment = new QHBoxLayout(gb_3);
    // The order of this list is the order on screen. st_22 and ddlb_2 were created in gb_1 and
    // move into gb_3 by being added here.
    for (QWidget *control : {static_cast<QWidget *>(rb_3), static_cast<QWidget *>(rb_7), static_cast<QWidget *>(rb_4),
                             static_cast<QWidget *>(rb_5), static_cast<QWidget *>(st_15), static_cast<QWidget *>(ddlb_7),
                             static_cast<QWidget *>(st_16), static_cast<QWidget *>(sle_1), static_cast<QWidget *>(st_22),
                             static_cast<QWidget *>(ddlb_2)})
        payment->addWidget(control);
    payment->addStretch();
    auto *notes = new QVBoxLayout(gb_4);
    // Children are found in the order they were created, so the heading st_23 comes first and the
    // notes follow as buildNotes() lists them.
    for (QLabel *note : gb_4->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        notes->addWidget(note);

    auto *grid = new QGridLayout(gb_1);
    for (int row = 0; row < rows.size(); ++row) {
        for (const Cell &cell : rows.at(row)) {
            auto *field = findChild<QWidget *>(QLatin1String(cell.field));
            // A caption takes the cell's own column and the field starts one further: column 2
            // with span 3 puts the caption in 2 and the field in 3 to 5. A cell without a caption
            // starts the field in its own column.
            if (cell.caption) {
                auto *caption = findChild<QLabel *>(QLatin1String(cell.caption));
                grid->addWidget(caption, row, cell.column);
                caption->setBuddy(field);
                grid->addWidget(field, row, cell.column + 1, 1, cell.span);
            } else {
                grid->addWidget(field, row, cell.column, 1, cell.span);
            }
        }
    }

    auto *column = new QVBoxLayout;
    for (const QString &name : buttons)
        column->addWidget(findChild<QWidget *>(name));
    column->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(gb_4, 1);
    bottom->addLayout(column);
    bottom->addWidget(ole_1);

    auto *layout = new QVBoxLayout(this);
    // Keeps the window at the size the layout asks for, so the operator cannot resize it and
    // hiding a field shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(gb_1);
    layout->addWidget(gb_3);
    layout->addLayout(bottom);

    // Links each control to the one before it, hence the start at 1; a list with fewer than two
    // names changes nothing.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(findChild<QWidget *>(tabOrder.at(i - 1)), findChild<QWidget *>(tabOrder.at(i)));
}

// Arranges the form at the design's fixed positions instead of with layouts. The type sizes are
// set first, then the boxes and fields are placed, and last the boxes and the window are widened
// where a caption would be cut off.
void RegistrationWindow::placeForm(const QList<Place> &own, const QStringList &tabOrder)
{
    setFixedSize(units::toPixelsX(kWidth), units::toPixelsY(kHeight));
    ui::setTypeSize({cb_1, cb_2, cb_3}, 10);
    for (nvo_color_editmask *mask : findChildren<nvo_color_editmask *>())
        ui::setTypeSize(mask, 9);
    if (sle_4)
        ui::setTypeSize(sle_4, 10);
    if (QLabel *heading = gb_4->findChild<QLabel *>(QStringLiteral("st_23")))
        ui::setTypeSize(heading, 10);

    QList<Place> places(std::begin(kFormPlaces), std::end(kFormPlaces));
    // The window's own places come last, so an entry for a control that is also in kFormPlaces
    // overrides the shared one.
    places << own;
    for (const Place &p : std::as_const(places)) {
        auto *control = findChild<QWidget *>(QLatin1String(p.control));
        if (!control)
            continue;  // a field this window does not have
        // The build functions give fields minimum widths that suit a layout, and a minimum would
        // override a narrower design width: ddlb_gb asks for 560 units but is placed with 357.
        control->setMinimumSize(0, 0);
        // Places are given relative to the window, while setGeometry() counts from the parent.
        // With gb_3 at 105, 944 the button rb_3 at 133, 1000 ends up 28, 56 units inside it. A box
        // must therefore stand before its children in the list, or they are offset from its old
        // position.
        const QPoint holder = control->parentWidget()->mapTo(this, QPoint(0, 0));
        control->setGeometry(units::rect(p.x, p.y, p.width, p.height).translated(-holder));
        if (p.caption)
            findChild<QLabel *>(QLatin1String(p.caption))->setBuddy(control);
    }

    // The payment box grows first; what stands right of it then moves as its own row's does.
    const int paymentWidth = gb_3->width();
    const int paymentWider = text_room::grow(gb_3, captionNeeds(gb_3));
    // The box returns to its former width and enters the next step as a need like any caption: 400
    // wide and short by 30, it asks for 430. Left at the grown width, it would not push its
    // neighbours aside.
    gb_3->resize(paymentWidth, gb_3->height());
    QList<text_room::Need> needs = captionNeeds(gb_1);
    needs.append({gb_3, paymentWidth + paymentWider});
    // The window's size is fixed, so it has to be enlarged explicitly by what gb_1 gained.
    if (const int wider = text_room::grow(gb_1, needs); wider > 0)
        setFixedSize(width() + wider, height());

    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(findChild<QWidget *>(tabOrder.at(i - 1)), findChild<QWidget *>(tabOrder.at(i)));
}

void RegistrationWindow::connectFields()
{
    onModified(ddlb_2, this, [this] { lookUpUnit(ddlb_2, short_codes::List::ContractUnits); });
    onModified(ddlb_7, this, [this] { lookUpUnit(ddlb_7, short_codes::List::CreditUnits); });
    if (ddlb_lxs)
        onModified(ddlb_lxs, this, [this] { lookUpUnit(ddlb_lxs, short_codes::List::TravelAgencies); });
    // activated is emitted for a choice by the operator, not for an index set by the program;
    // fillLists() therefore calls chooseGuestType() itself.
    connect(ddlb_1, &QComboBox::activated, this, &RegistrationWindow::chooseGuestType);
    connect(rb_3, &QRadioButton::clicked, this, &RegistrationWindow::payCash);
    connect(rb_7, &QRadioButton::clicked, this, &RegistrationWindow::paySignBill);
    connect(em_1, &nvo_color_editmask::losefocus, this, &RegistrationWindow::checkCompanions);
    id_number_field::connectCheck(this, m_edition.idCheckFillsOrigin ? id_number_field::Origin::FromRegion
                                                                     : id_number_field::Origin::Untouched);
    connect(sle_6, &nvo_color_singlelineedit::getfocus, this, &RegistrationWindow::showPicker);
    connect(dw_2, &dw::DataWindow::clicked, this, [this](int row, const QString &) { pickRegion(row); });
    // This signal reports focus changes in the whole application, so followFocus() has to sort out
    // those of other windows. With this window as context the connection ends when the window is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { followFocus(now); });
    connect(cb_1, &QPushButton::clicked, this, &RegistrationWindow::save);
    connect(cb_2, &QPushButton::clicked, this, &RegistrationWindow::reset);
    connect(cb_3, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

// Runs after the controls have been arranged, as the loop over hidden controls finds their labels
// through the buddies set there.
void RegistrationWindow::onOpen()
{
    if (m_edition.fixedCategory.isEmpty()) {
        showFirst(ddlb_8);
    } else {
        // The list is disabled but form() still reads its text, so the fixed category is what gets
        // stored.
        ddlb_8->setCurrentIndex(ddlb_8->findText(m_edition.fixedCategory));
        ddlb_8->setEnabled(false);
    }
    ole_1->hide();
    skin_loading::load(this, ole_1, [](const QWidget *control) { return qobject_cast<const QTabWidget *>(control); });
    // Hiding the cheque and bank card buttons leaves the operator cash and sign bill here;
    // paymentOf() still tells all four kinds apart.
    rb_4->hide();
    rb_5->hide();
    for (const QString &name : m_edition.hiddenAtOpen) {
        // Each name must be a control this edition creates. Hiding changes only what is seen:
        // form() goes on reading the field, so its content is still saved.
        auto *control = findChild<QWidget *>(name);
        control->hide();
        // A label beside a hidden field goes with it.
        for (QLabel *caption : findChildren<QLabel *>()) {
            if (caption->buddy() == control)
                caption->hide();
        }
    }
    reset();
    m_committed = false;
    dw_2->setTransObject(db::sqlca());
    dw_2->retrieve();
    dw_2->hide();
    // Added after reset(), which clears this list; added earlier, the item would be lost. Being
    // last, it is at count() - 1, and the form opens with it selected.
    ddlb_5->addItem(kOtherOccupation);
    showItem(ddlb_5, ddlb_5->count() - 1);
    centre();
}

// Called early in reset(), so the name field is empty and has the focus before the lists are read.
void RegistrationWindow::startEntry()
{
    sle_2->clear();
    sle_2->setFocus();
}

// Starts a new entry, at open and from cb_2. The order matters in two places: the payment fields
// follow the button checked just before, and the save button is enabled before fillLists(), which
// may disable it again.
void RegistrationWindow::reset()
{
    // A preview of the number. registerGuest() is not given it and returns the number it stored,
    // which save() then shows instead.
    st_1->setText(guest_numbers::nextNumber(db::sqlca(), guest_numbers::kGuests));
    startEntry();
    em_2->setText(dateText(f_getdate().date()));
    rb_1->setChecked(true);
    rb_3->setChecked(true);
    // setChecked() does not emit clicked, so the handler has to be called to disable the sign-bill
    // fields left over from the last entry.
    payCash();
    em_1->setText(QStringLiteral("1"));
    // ddlb_2 and ddlb_gb are missing on purpose of order: fillLists() clears them when it has new
    // items, so they keep the old ones if the read stopped before theirs. The category ddlb_8 has
    // fixed items and is not touched.
    for (QComboBox *list : {ddlb_3, ddlb_5, ddlb_4, ddlb_6, ddlb_1, ddlb_7, ddlb_ywy})
        list->clear();
    for (QLineEdit *edit : {sle_7, sle_6, sle_4, sle_5, sle_3, sle_1}) {
        // sle_4 is null in an edition without the remark field.
        if (edit)
            edit->clear();
    }
    cb_1->setEnabled(true);
    fillLists(registration::readLists(db::sqlca()));
    if (ddlb_lxs) {
        // No agency until one is chosen: a group that came on its own has none.
        ddlb_lxs->clear();
        ddlb_lxs->addItems(registration::travelAgencies(db::sqlca()));
        ddlb_lxs->setCurrentIndex(-1);
        ddlb_lxs->setEditText(QString());
    }
}

// Puts the lists that were read into their fields, then selects the starting items. A list that
// was not read is empty in the optional sense and adds nothing, so after a failure the fields show
// what was read up to that point.
void RegistrationWindow::fillLists(const registration::Lists &lists)
{
    auto fill = [](QComboBox *list, const std::optional<QStringList> &items) {
        if (items)
            list->addItems(*items);
    };
    fill(ddlb_3, lists.documentTypes);
    if (lists.salespersons) {
        fill(ddlb_ywy, lists.salespersons);
        showFirst(ddlb_ywy);
    }
    if (lists.contractUnits) {
        ddlb_2->clear();
        fill(ddlb_2, lists.contractUnits);
        showFirst(ddlb_2);
    }
    fill(ddlb_5, lists.occupations);
    fill(ddlb_4, lists.ethnicGroups);
    fill(ddlb_6, lists.purposes);
    fill(ddlb_1, lists.guestTypes);
    fill(ddlb_7, lists.signBillUnits);
    if (lists.failed) {
        msg::messageBox(QStringLiteral("错误"), registration::readFailureText(*lists.failed));
        // Without a complete set of code lists nothing may be saved; the button comes back with
        // the next reset() whose reads succeed. The return also leaves the first items unselected
        // here and the home country as it was.
        cb_1->setEnabled(false);
        return;
    }
    for (QComboBox *list : {ddlb_1, ddlb_3, ddlb_4, ddlb_5, ddlb_6})
        showFirst(list);
    // The contract-unit list follows the guest type shown, as if it had been chosen: a unit left
    // enabled by the type before the reset would otherwise be stored with an ordinary guest.
    chooseGuestType();
    // Filling the list can select an item by itself. No unit may show until sign bill is chosen,
    // when paySignBill() offers the first.
    ddlb_7->setCurrentIndex(-1);
    ddlb_7->setEditText(QString());
    // Kept for save(), where it becomes the nationality of a guest whose form has no such field.
    m_homeCountry = lists.homeCountry;
    if (ddlb_gb && lists.nationalities) {
        ddlb_gb->clear();
        fill(ddlb_gb, lists.nationalities);
        // A home country that is missing from the list gives index -1, and the field then shows
        // nothing.
        ddlb_gb->setCurrentIndex(ddlb_gb->findText(lists.homeCountry));
    }
}

// Copies the controls as they stand. Trimming and the decision which texts count are left to
// guestOf(), so the values here are not ready to be stored.
registration_form::Form RegistrationWindow::form() const
{
    Form f;
    f.name = sle_2->text();
    f.male = rb_1->isChecked();
    f.companions = em_1->text();
    f.documentType = ddlb_3->currentText();
    f.documentNumber = sle_7->text();
    f.occupation = ddlb_5->currentText();
    f.ethnicGroup = ddlb_4->currentText();
    f.nativePlace = sle_6->text();
    f.birth = em_2->date();
    // What an edition does not take there is stored empty.
    f.remark = sle_4 ? sle_4->text() : QString();
    // In an edition that does not store them, whatever these two fields show is ignored.
    if (m_edition.storesTelephoneAndPurpose) {
        f.telephone = sle_5->text();
        f.purpose = ddlb_6->currentText();
    }
    f.address = sle_3->text();
    f.guestType = ddlb_1->currentText();
    f.payment = paymentOf(rb_3->isChecked(), rb_7->isChecked(), rb_4->isChecked());
    // Taken whatever the payment kind; the unit and the signer are written to the guest's row with
    // sign bill only.
    f.signBillUnit = ddlb_7->currentText();
    f.signer = sle_1->text();
    f.salesperson = ddlb_ywy->currentText();
    f.contractUnitEnabled = ddlb_2->isEnabled();
    f.contractUnit = ddlb_2->currentText();
    f.category = ddlb_8->currentText();
    // Left unset without the field, which makes guestOf() fall back to the home country; an empty
    // text from an existing field stays empty.
    if (ddlb_gb)
        f.nationality = ddlb_gb->currentText();
    if (ddlb_lxs)
        f.travelAgency = ddlb_lxs->currentText();
    // Called last, so a window can add its card or foreign names and also replace a value set
    // above.
    addOwnFields(f);
    return f;
}

// The shared form has no fields beyond those in form(), so the default adds nothing.
void RegistrationWindow::addOwnFields(Form &) const {}

// An editable list accepts a text that is not among its items. A fixed list can only show an item,
// and an unknown text leaves it without a selection: an earlier guest's document type that is no
// longer offered shows as blank and has to be chosen again before the save.
void RegistrationWindow::showText(QComboBox *list, const QString &text)
{
    if (list->isEditable()) {
        list->setEditText(text);
        return;
    }
    list->setCurrentIndex(itemShowing(list, text));
}

int RegistrationWindow::itemShowing(const QComboBox *list, const QString &text)
{
    // Qualified because the plain name would find this member function instead of the one that
    // works on a list of texts.
    return registration_form::itemShowing(itemsOf(list), text);
}

QString RegistrationWindow::dateText(const QDate &date)
{
    // An invalid date becomes an empty text, which empties the date field instead of showing a
    // wrong day.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Fills in who the guest is from an earlier stay. What belongs to the new stay is left alone:
// companions, telephone, purpose, guest type, payment, salesperson and contract unit.
void RegistrationWindow::showPersonalData(const earlier_guests::PersonalData &guest)
{
    sle_2->setText(guest.name);
    (guest.male ? rb_1 : rb_2)->setChecked(true);
    em_2->setText(dateText(guest.birth));
    showText(ddlb_4, guest.ethnicGroup);
    sle_6->setText(guest.nativePlace);
    showText(ddlb_5, guest.occupation);
    if (sle_4)
        sle_4->setText(guest.remark);
    showText(ddlb_3, guest.documentType);
    sle_7->setText(guest.documentNumber);
    sle_3->setText(guest.address);
}

void RegistrationWindow::lookUpUnit(QComboBox *list, short_codes::List which)
{
    // The typed text is tried as a short code. If no name is found for it the text stays as typed,
    // so a unit can also be entered by its full name.
    const std::optional<QString> unit = short_codes::nameByCode(db::sqlca(), which, list->currentText());
    if (unit)
        ui::chooseFirstStartingWith(list, *unit);
}

// Changes only whether the list is enabled. After a change back to an ordinary type the unit may
// still be visible, but guestOf() no longer takes it.
void RegistrationWindow::chooseGuestType()
{
    ddlb_2->setEnabled(!m_edition.guestTypeShownOnly && contractUnitAllowed(ddlb_1->currentText()));
}

void RegistrationWindow::payCash()
{
    // The texts stay in the disabled fields; with cash they are not written to the guest's row.
    ddlb_7->setEnabled(false);
    sle_1->setEnabled(false);
}

void RegistrationWindow::paySignBill()
{
    ddlb_7->setEnabled(true);
    // Each click on sign bill starts from the first unit again; with no units read the field is
    // emptied for typing.
    if (ddlb_7->count() > 0)
        showItem(ddlb_7, 0);
    else
        ddlb_7->setEditText(QString());
    sle_1->setEnabled(true);
}

void RegistrationWindow::checkCompanions()
{
    const QString kept = companionsAfterLeaving(em_1->text());
    // Valid text is not written back, so leaving the field with "12" changes nothing, while "0"
    // becomes "1".
    if (kept != em_1->text())
        em_1->setText(kept);
}

void RegistrationWindow::showPicker()
{
    // The field can gain the focus again while the picker is open; its position and filter are
    // then left as they are.
    if (dw_2->isVisible())
        return;
    // The list is as the last click or close left it: the provinces only before the first.
    const QPoint below = sle_6->mapTo(this, QPoint(0, sle_6->height()));
    // The field lies inside gb_1 but the picker belongs to the window, hence the mapped position.
    // The picker is as wide as the field, with 240 pixels as the least.
    dw_2->setGeometry(below.x(), below.y(), qMax(sle_6->width(), kPickerWidth), kPickerHeight);
    // Brings the picker in front of the boxes that share its parent, which would otherwise cover
    // it.
    dw_2->raise();
    dw_2->show();
}

// Adds the clicked region to the native place and narrows the list to that province. Clicking
// "440000" adds the province's name and lists regions such as "440100"; clicking one of those adds
// its name behind the first and keeps the same list.
void RegistrationWindow::pickRegion(int row)
{
    const dw::DataStore &regions = dw_2->store();
    // Rows count from 1; a click that hits no row is ignored.
    if (row < 1 || row > regions.rowCount())
        return;
    // The name and the code are read before the filter changes, because afterwards the same row
    // number stands for another region.
    const QString name = text::trimSpaces(regions.itemString(row, kRegionName));
    const QString province = regionCode(regions, row).left(2);
    sle_6->setText(sle_6->text() + name);
    dw_2->store().setFilter(regionsOf(province));
    // setFilter() only replaces the condition; this call applies it to the rows already read.
    dw_2->store().filter();
}

void RegistrationWindow::followFocus(QWidget *now)
{
    // The picker goes once the focus is on a control of this window other than the native
    // place and the picker itself.
    if (!dw_2->isVisible() || !now || !isAncestorOf(now))
        return;
    // The picker may hold the focus in a child of its own, so its descendants count as the picker;
    // otherwise a click into the list could close it before the region is taken.
    if (now != sle_6 && now != dw_2 && !dw_2->isAncestorOf(now))
        putAwayPicker();
}

void RegistrationWindow::putAwayPicker()
{
    // Put away, the picker lists every city and county from now on.
    dw_2->hide();
    // A region chosen from this longer list still narrows it: "440106" leaves the prefecture-level
    // regions of "44".
    dw_2->store().setFilter(notProvinces());
    dw_2->store().filter();
}

// Checks, stores and closes, in that order. Every return before the commit leaves the window open
// with the entry unchanged; after the commit the window closes whatever the VIP step brings.
void RegistrationWindow::save()
{
    // Taken once, so the checks, the questions, the insert and the VIP step all work on the same
    // trimmed values.
    const registration::Guest guest = guestOf(form(), m_homeCountry);
    const auto required = m_edition.language == registration_form::Language::English
                              ? registration::RequiredFields::English
                              : registration::RequiredFields::Chinese;
    if (const std::optional<registration::Refusal> refusal = registration::refusalBeforeSave(db::sqlca(), guest, required)) {
        // A refusal can come without a text, as with missing fields in an English edition; the
        // save then ends without a box.
        if (refusal->shown())
            msg::messageBox(refusal->title, refusal->text, refusal->stopIcon ? msg::Icon::StopSign : msg::Icon::Information);
        return;
    }
    // The database is asked only in editions that want the question, and the box appears only when
    // someone matches. Its answer 1 is Yes; anything else returns to the form.
    if (m_edition.asksAboutNamesakes && registration::inHouseNamesakes(db::sqlca(), guest) > 0
        && msg::messageBox(QStringLiteral("确认"), registration::namesakeQuestion(guest.name), msg::Icon::Question,
                           msg::Buttons::YesNo, 1)
               != 1)
        return;

    // A failed insert has been reported; the form stays as typed for another try.
    const std::optional<QString> number = registration::registerGuest(guest);
    if (!number)
        return;
    // Set right after the commit and before the VIP step, so the guest goes on to check-in even
    // when that step fails.
    m_committed = true;
    m_guestName = guest.name;
    // onCloseQuery() reads the number from this label, so the stored number must replace the
    // preview before the window closes.
    st_1->setText(*number);

    // Uses the member connection, apart from the guest's finished transaction. A failure has been
    // reported by the step itself, so only a known VIP leads to a box here.
    const registration::VipOutcome vip = registration::vipStep(db::sqlhy(), guest, behaviour::vipFromIdCard());
    if (vip.kind == registration::VipOutcome::Known)
        msg::messageBox(registration::vipProfileTitle(guest.name), registration::vipProfileText(vip.profile));
    closeLater();
}

bool RegistrationWindow::onCloseQuery()
{
    // After a commit the new guest goes on to check-in, unless the PC is set not to.
    if (m_committed && behaviour::registrationToCheckIn()) {
        // Number and name are handed over before the check-in window is opened, so they are in
        // place when it starts.
        handover::handToRegistration(st_1->text(), m_guestName);
        if (SheetWindow *checkIn = windows::openByName(QString::fromLatin1(m_edition.checkInWindow)))
            windows::opendwin() = checkIn;
    }
    // Closing is never refused: a form that was not saved is dropped without a question.
    return true;
}
