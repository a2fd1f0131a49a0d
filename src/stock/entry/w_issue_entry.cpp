/*
 * Runs one dialog for several kinds of goods-out documents, the Kind object deciding captions,
 * size, extra fields and the posting path. The constructor only lays out the controls; onOpen then
 * fills them and reads the stock list of the first warehouse. Taking a stock row fills the fields
 * and sets i_xfxmid and i_kh, while the two warehouse boxes set i_ckmc and i_rkmc. Saving gathers
 * all of this through entry(), has it checked into a line and posts that line. A missing field or
 * an outcome other than Stored leaves the window open.
 */
#include "stock/entry/w_issue_entry.h"

#include "charges/cash_points/cash_points_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "stock/entry/pick_list_panel.h"
#include "stock/entry/stock_rows.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_imflatbutton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString kNoteTitle = QStringLiteral("提示：");
const QString kEmpty = QStringLiteral("该项不能为空!");

// The form's rows and columns in layout units. The department issue's people take a row of
// their own above the date.
constexpr int kWarehouseRow = 32;
// From here to the people row the rows stand 136 units apart (192, 328, 464, 600, 736), which
// leaves 48 units between fields 88 high.
constexpr int kNumberRow = 192;
constexpr int kModelRow = 328;
constexpr int kSupplierRow = 464;
constexpr int kUnitRow = 600;
constexpr int kPeopleRow = 736;
constexpr int kFieldHeight = 88;

bool isEnter(const QKeyEvent *key)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // tested.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A caption standing left of its field, `width` units wide, ending 10 units before `fieldX`.
QLabel *caption(QWidget *parent, const char *name, const QString &text, int fieldX, int y, int width)
{
    // With fieldX 375 and width 315 the caption spans 50 to 365. Its height of 64, set 12 units
    // down, centres it on a field of 88.
    return ui::label(parent, name, text, units::rect(fieldX - 10 - width, y + 12, width, 64));
}

// The type defaults to a line edit; other controls are named at the call. Fields built with
// `enabled` false take no typing and are filled from the stock row.
template <typename T = QLineEdit>
T *field(QWidget *parent, const char *name, int x, int y, int width, bool enabled = true)
{
    auto *control = ui::make<T>(parent, name, units::rect(x, y, width, kFieldHeight));
    control->setEnabled(enabled);
    return control;
}

uo_imflatbutton *button(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *b = ui::named(new uo_imflatbutton(text, parent), name);
    b->setNormalpicname(QString());
    b->setParentcolor(false);
    b->setHavefocusrect(true);
    b->setTooltiptype(uo_imflatbutton::kRectangleTooltip);
    // A push button in a Qt dialog is auto-default unless told otherwise, and Enter could then
    // click it while another control has the focus.
    b->setAutoDefault(false);
    // Reached by their keys and by Enter in the remark, not by Tab.
    b->setFocusPolicy(Qt::ClickFocus);
    b->place(x, y, uo_imflatbutton::kDefaultWidth, kFieldHeight);
    return b;
}

} // namespace

// `kind` is kept by reference and read again at saving and cancelling, so it must outlive the
// window.
w_issue_entry::w_issue_entry(const issue_entry::Kind &kind, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(kind.window), parent), m_kind(kind)
{
    setWindowTitle(kind.title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    build();
}

void w_issue_entry::build()
{
    // The date row sets the height of everything below it: 872 with the people row, 784 without.
    // The frame ends at dateRow + 152, which is 64 units under the date field, and the buttons
    // start 44 units below that.
    const int dateRow = m_kind.peopleShown ? kPeopleRow + 136 : 784;
    setFixedSize(units::toPixelsX(m_kind.size.width()), units::toPixelsY(m_kind.size.height()));
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(37, 128, 1979, dateRow + 24));

    st_7 = caption(this, "st_7", QStringLiteral("出库仓库："), 375, kWarehouseRow, 315);
    ddlb_ck = field<QComboBox>(this, "ddlb_ck", 375, kWarehouseRow, 521);
    // In the other kinds st_15 and ddlb_rk stay null, so code that uses them must test for it or
    // run for transfers only.
    if (m_kind.transfer) {
        st_15 = caption(this, "st_15", QStringLiteral("入库仓库："), 1440, kWarehouseRow, 315);
        ddlb_rk = field<QComboBox>(this, "ddlb_rk", 1440, kWarehouseRow, 521);
    }
    st_1 = caption(this, "st_1", m_kind.numberCaption, 375, kNumberRow, 315);
    sle_ckdh = field(this, "sle_ckdh", 375, kNumberRow, 521);
    st_2 = caption(this, "st_2", QStringLiteral("商品名称："), 1426, kNumberRow, 315);
    sle_spmc = field(this, "sle_spmc", 1426, kNumberRow, 521);
    st_3 = caption(this, "st_3", QStringLiteral("规    格："), 375, kModelRow, 315);
    sle_gg = field(this, "sle_gg", 375, kModelRow, 521, false);
    st_4 = caption(this, "st_4", QStringLiteral("产    地："), 1426, kModelRow, 315);
    sle_cd = field(this, "sle_cd", 1426, kModelRow, 521, false);
    st_5 = caption(this, "st_5", QStringLiteral("供货商："), 375, kSupplierRow, 315);
    sle_jxs = field(this, "sle_jxs", 375, kSupplierRow, 1573, false);
    st_8 = caption(this, "st_8", QStringLiteral("单    位："), 375, kUnitRow, 315);
    sle_dw = field(this, "sle_dw", 375, kUnitRow, 343, false);
    // At 0 the unit field keeps the type size it was made with.
    if (m_kind.unitPoints > 0)
        ui::setTypeSize(sle_dw, m_kind.unitPoints);
    st_6 = caption(this, "st_6", QStringLiteral("数量："), 969, kUnitRow, 200);
    sle_sl = field(this, "sle_sl", 969, kUnitRow, 302);
    ui::markNumeric(sle_sl);
    // The department issue's department stands where the others have the operator, whom its
    // people's row takes.
    const int operatorRow = m_kind.peopleShown ? kPeopleRow : kUnitRow;
    // The people controls are created in every kind, so their pointers can be used without a test;
    // the loop below hides them where they don't apply. While hidden, ddlb_llbm shares its place
    // with sle_1: both stand at 1577 in the unit row.
    st_9 = caption(this, "st_9", QStringLiteral("领料部门："), 1577, kUnitRow, 285);
    ddlb_llbm = field<QComboBox>(this, "ddlb_llbm", 1577, kUnitRow, 366);
    st_10 = caption(this, "st_10", QStringLiteral("发料人："), 375, kPeopleRow, 315);
    sle_jsr = field(this, "sle_jsr", 375, kPeopleRow, 343);
    st_12 = caption(this, "st_12", QStringLiteral("领料人："), 969, kPeopleRow, 220);
    sle_shr = field(this, "sle_shr", 969, kPeopleRow, 302);
    st_14 = caption(this, "st_14", QStringLiteral("操作人："), 1577, operatorRow, 260);
    sle_1 = field(this, "sle_1", 1577, operatorRow, 366);
    sle_1->setReadOnly(true);
    st_11 = caption(this, "st_11", QStringLiteral("日    期："), 375, dateRow, 315);
    em_fhrq = field<nvo_color_editmask>(this, "em_fhrq", 375, dateRow, 347);
    em_fhrq->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy-mm-dd"));
    ui::setTypeSize(em_fhrq, 9);  // at the other fields' size, not its class's larger one
    st_13 = caption(this, "st_13", QStringLiteral("备注："), 1029, dateRow, 200);
    sle_bz = field(this, "sle_bz", 1029, dateRow, 901);
    // The casts give the braced list one element type; without them the mixed label, combo box and
    // edit pointers would not compile.
    for (QWidget *people : {static_cast<QWidget *>(st_9), static_cast<QWidget *>(ddlb_llbm), static_cast<QWidget *>(st_10),
                            static_cast<QWidget *>(sle_jsr), static_cast<QWidget *>(st_12), static_cast<QWidget *>(sle_shr)})
        people->setVisible(m_kind.peopleShown);
    // The frame is a sibling of the fields, not their parent, so it has to lie at the bottom of
    // the stack or it could cover them and take their clicks.
    gb_1->lower();

    cb_1 = button(this, "cb_1", QStringLiteral("确定(&Y)"), 526, dateRow + 196);
    cb_2 = button(this, "cb_2", QStringLiteral("取消(&N)"), 1097, dateRow + 196);
    cb_2->setTag(QStringLiteral("取消(&N)"));

    // The stock list lies over the left side of the fields, leaving the goods name in view.
    m_picker = new PickListPanel(
        this, sle_spmc,
        {.pageTitle = QStringLiteral("库存列表"),
         .list = stock_rows::dw_kcb(),
         .codeColumn = QStringLiteral("cjf"),
         .next = sle_sl,
         .exact =
             [this](const QString &code) {
                 // The exact code's item counts when the list has nothing to take.
                 if (const std::optional<qint64> item = issue_entry::itemWithCode(db::sqlca(), code, i_ckmc))
                     i_xfxmid = *item;
             },
         .take = [this](const dw::DataStore &rows, int row) { pick(rows, row); },
         .emptied =
             [this] {
                 // The supplier is not among the fields cleared here.
                 for (QLineEdit *field : {sle_spmc, sle_gg, sle_cd, sle_dw})
                     field->clear();
             }});
    // These three are shortcuts to widgets the picker made, so the picker has to exist first.
    tab_1 = m_picker->tab_1();
    tabpage_1 = m_picker->tabpage_1();
    dw_2 = m_picker->dw_2();
    // The list reaches from 27 to 1257 across, short of the goods name field at 1426. Its top
    // comes from the kind because the forms differ in height.
    tab_1->setGeometry(units::rect(27, m_kind.listTop, 1230, 708));

    ui::setTabOrder({sle_sl, sle_ckdh, sle_spmc, ddlb_llbm, sle_jsr, em_fhrq, sle_shr, sle_bz, ddlb_ck, sle_1, ddlb_rk});

    // The goods name is left out because its keys belong to the picker. A field added here also
    // needs a branch in eventFilter, or Enter will do nothing in it.
    for (QWidget *field : {static_cast<QWidget *>(sle_ckdh), static_cast<QWidget *>(sle_sl),
                           static_cast<QWidget *>(sle_jsr), static_cast<QWidget *>(em_fhrq), static_cast<QWidget *>(sle_shr),
                           static_cast<QWidget *>(sle_bz)})
        field->installEventFilter(this);
    connect(ddlb_ck, &QComboBox::activated, this, &w_issue_entry::chooseWarehouse);
    if (ddlb_rk)
        connect(ddlb_rk, &QComboBox::activated, this, [this] { i_rkmc = ddlb_rk->currentText(); });
    // Enter in the remark puts the focus on cb_1, and this makes it the default button, so the
    // next Enter saves.
    connect(cb_1, &uo_imflatbutton::getfocus, this, [this] { cb_1->setDefault(true); });
    connect(cb_1, &QPushButton::clicked, this, &w_issue_entry::save);
    connect(cb_2, &QPushButton::clicked, this, &w_issue_entry::cancel);
    // Esc cancels as 取消 does (the stock list, when shown, closes first).
    setEscapeButton(cb_2);
}

void w_issue_entry::onOpen()
{
    Transaction &t = db::sqlca();
    // A failed read gives an empty list: the window still opens, with no warehouse to choose.
    const QStringList warehouses = cash_points::readWarehouseNames(t).value_or(QStringList());
    ddlb_ck->clear();
    ddlb_ck->addItems(warehouses);
    // The source warehouse starts on the first name, so the stock list has rows to show at once;
    // -1 covers an empty box.
    ddlb_ck->setCurrentIndex(ddlb_ck->count() > 0 ? 0 : -1);
    if (ddlb_rk) {
        // The target is chosen before every save.
        ddlb_rk->clear();
        ddlb_rk->addItems(warehouses);
        // A combo box selects its first entry when items are added to an empty one. Without this
        // reset a target would be displayed while i_rkmc was still empty.
        ddlb_rk->setCurrentIndex(-1);
    }
    // Setting the index in code does not emit activated, so chooseWarehouse has not run. The name
    // is stored and the list read here, in that order, since the name is the list's argument.
    i_ckmc = ddlb_ck->currentText();
    m_picker->read({i_ckmc});

    ddlb_llbm->clear();
    if (m_kind.peopleShown) {
        QStringList departments = issue_entry::readDepartmentNames(t).value_or(QStringList());
        // This orders by character code, not by the rules of the user's language.
        departments.sort();
        ddlb_llbm->addItems(departments);
        ddlb_llbm->setCurrentIndex(-1);
    }
    // In Qt's date format MM is the month and mm the minutes, so the capitals matter here although
    // the field's mask is written in small letters.
    em_fhrq->setText(pcNow().date().toString(QStringLiteral("yyyy-MM-dd")));
    sle_1->setText(session::current().login_name);
    sle_ckdh->setFocus();
}

// --- the stock list ------------------------------------------------------------------------------

void w_issue_entry::chooseWarehouse()
{
    // The goods taken stay until another row is taken.
    i_ckmc = ddlb_ck->currentText();
    // The activated signal also comes when the same warehouse is chosen again, which makes that a
    // way to re-read its stock.
    m_picker->read({i_ckmc});
}

void w_issue_entry::pick(const dw::DataStore &rows, int row)
{
    // The item here and the batch below identify the stock for posting; the texts between them
    // describe the same row. Set them together, or the line would show one batch and post another.
    // Each column name must exist in dw_kcb.
    i_xfxmid = rows.itemLong(row, QStringLiteral("xfxmid"));
    sle_spmc->setText(rows.itemString(row, QStringLiteral("spmc")));
    sle_gg->setText(rows.itemString(row, QStringLiteral("gg")));
    sle_cd->setText(rows.itemString(row, QStringLiteral("cd")));
    sle_dw->setText(rows.itemString(row, QStringLiteral("dw")));
    sle_jxs->setText(rows.itemString(row, QStringLiteral("jxs")));
    i_kh = rows.itemString(row, QStringLiteral("kh"));
}

// --- keys ----------------------------------------------------------------------------------------

bool w_issue_entry::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first because the cast to a key event is valid only for key events.
    if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent *>(event)))
        return ResponseWindow::eventFilter(watched, event);

    // Enter moves along the fields (the goods name's Enter is its pick list's); in the quantity
    // it does nothing.
    if (watched == sle_ckdh) {
        sle_spmc->setFocus();
    } else if (watched == sle_jsr) {
        em_fhrq->setFocus();
    } else if (watched == em_fhrq || watched == sle_shr) {
        sle_bz->setFocus();
    } else if (watched == sle_bz) {
        cb_1->setFocus();
    }
    // Returning true consumes the key in every filtered field, the quantity included, so it does
    // not go on to press a default button.
    return true;
}

// --- save and cancel -----------------------------------------------------------------------------

issue_entry::Entry w_issue_entry::entry() const
{
    // Texts are copied as typed, without trimming or conversion; the check functions turn them
    // into a line. Nothing is changed in the window, so a refused entry can be corrected and
    // gathered again.
    issue_entry::Entry entry;
    entry.warehouse = i_ckmc;
    entry.target = i_rkmc;
    entry.documentNumber = sle_ckdh->text();
    entry.name = sle_spmc->text();
    entry.model = sle_gg->text();
    entry.origin = sle_cd->text();
    entry.unit = sle_dw->text();
    entry.supplier = sle_jxs->text();
    entry.quantity = sle_sl->text();
    // In kinds without the people row these three keep their default values, even though the
    // hidden controls exist.
    if (m_kind.peopleShown) {
        entry.department = ddlb_llbm->currentText();
        entry.issuer = sle_jsr->text();
        entry.receiver = sle_shr->text();
    }
    entry.remark = sle_bz->text();
    entry.day = em_fhrq->date();
    entry.itemId = i_xfxmid;
    entry.batch = i_kh;
    return entry;
}

void w_issue_entry::refuse(issue_entry::Missing missing)
{
    // The message comes before the focus change, so the focus lands in the field after the box has
    // been closed.
    msg::messageBox(kNoteTitle, kEmpty, msg::Icon::Information);
    switch (missing) {
    case issue_entry::Missing::Warehouse: ddlb_ck->setFocus(); break;
    // Only the transfer check may report this one, since ddlb_rk is null in the other kinds.
    case issue_entry::Missing::Target: ddlb_rk->setFocus(); break;
    case issue_entry::Missing::Name: sle_spmc->setFocus(); break;
    case issue_entry::Missing::Unit: sle_dw->setFocus(); break;
    case issue_entry::Missing::Quantity: sle_sl->setFocus(); break;
    case issue_entry::Missing::Day: em_fhrq->setFocus(); break;
    }
}

void w_issue_entry::save()
{
    const QString &operatorName = session::current().login_name;
    stock_posting::Outcome outcome = stock_posting::Outcome::Failed;
    if (m_kind.transfer) {
        // A check yields either a line or the first thing missing, so `missing` is read only when
        // there is no line, and the line is dereferenced only after that test.
        const issue_entry::CheckedTransfer checked = issue_entry::checkTransfer(entry(), operatorName);
        if (!checked.line)
            return refuse(checked.missing);
        outcome = stock_posting::postTransfer(db::sqlca(), *checked.line);
    } else {
        // The issue check takes the current time as well, to go with a form that holds just a day;
        // the transfer check gets none.
        const issue_entry::Checked checked = issue_entry::check(m_kind, entry(), pcNow().time(), operatorName);
        if (!checked.line)
            return refuse(checked.missing);
        outcome = stock_posting::postIssue(db::sqlca(), *checked.line);
    }
    // Refused for want of stock, or failed: the message has been shown; the input stays.
    if (outcome != stock_posting::Outcome::Stored)
        return;
    refreshList();
    closeLater();
}

void w_issue_entry::cancel()
{
    closeLater();
    refreshList();
}

void w_issue_entry::refreshList()
{
    // The list window is refreshed by raising a click on its cb_4, so that button's name is part
    // of the contract with each list named by a kind.
    windows::raiseClicked(QString::fromLatin1(m_kind.listWindow), QStringLiteral("cb_4"));
}
