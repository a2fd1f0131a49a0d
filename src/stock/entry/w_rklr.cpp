/*
 * Enters one stock-in line, either a receipt or a department return, with the Kind supplying
 * labels, flag and list window. The constructor builds the form and its goods lookup; onOpen then
 * loads suppliers, warehouses, the goods list and today's date. The lookup writes name, model and
 * origin and sets m_itemId, which is what ties the line to the catalogue. Saving copies the form
 * into a ReceiptLine, stops at the first required field that is missing, and otherwise posts it.
 * Only a stored line closes the window from there.
 */
#include "stock/entry/w_rklr.h"

#include "charges/cash_points/cash_points_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/money.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "stock/entry/issue_entry_data.h"
#include "stock/entry/pick_list_panel.h"
#include "stock/entry/receipt_entry_data.h"
#include "stock/entry/stock_posting.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_imflatbutton.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>

namespace {

const QString kPromptTitle = QStringLiteral("提示：");
const QString kRequired = QStringLiteral("该项不能为空!");

// The layout: seven rows of up to three label-and-field columns, in layout units.
constexpr int kRowTop = 70;
constexpr int kRowStep = 130;
constexpr int kFieldHeight = 88;
constexpr int kLabelWidth = 290;
constexpr int kColumnLeft[] = {60, 880, 1700};
constexpr int kFieldWidth = 480;
// The width that carries a field from the first column to the right edge of the third: 1700 + 290
// + 480 - 60 - 290 = 2120, so it runs from 350 to 2470.
constexpr int kWideWidth = kColumnLeft[2] + kLabelWidth + kFieldWidth - kColumnLeft[0] - kLabelWidth;

// Rows count from 1: row 1 is at 70, row 2 at 200, row 7 at 850. Row 8, at 980, holds no fields
// and serves as the base line for the frame, the buttons and the window height.
int rowY(int row)
{
    return kRowTop + (row - 1) * kRowStep;
}

// `row` counts from 1 but `column` from 0, as it indexes kColumnLeft directly.
QLabel *caption(QWidget *parent, const char *name, const QString &text, int row, int column)
{
    return ui::label(parent, name, text, units::rect(kColumnLeft[column], rowY(row) + 12, kLabelWidth, 64));
}

// Every field writes at the window's size, an edit mask too (its class's own size is larger).
template <typename T>
T *field(QWidget *parent, const char *name, int row, int column, int width = kFieldWidth)
{
    T *control = ui::make<T>(parent, name, units::rect(kColumnLeft[column] + kLabelWidth, rowY(row), width, kFieldHeight));
    control->setFont(parent->font());
    return control;
}

// The limit is given in bytes, not characters; a Chinese character takes more than one in the
// usual encodings.
QLineEdit *lineEdit(QWidget *parent, const char *name, int row, int column, int limitBytes = 0, int width = kFieldWidth)
{
    auto *edit = field<nvo_color_singlelineedit>(parent, name, row, column, width);
    edit->clear();
    edit->setLimit(limitBytes);
    return edit;
}

uo_imflatbutton *button(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *b = ui::named(new uo_imflatbutton(text, parent), name);
    b->setNormalpicname(QString());
    b->setHavefocusrect(true);
    b->setParentcolor(false);
    b->setTooltiptype(uo_imflatbutton::kRectangleTooltip);
    // Keeps Enter in a field from clicking a button until cb_1 is made the default on gaining the
    // focus.
    b->setAutoDefault(false);
    // Reached by its key and by Enter in the remark, not by Tab.
    b->setFocusPolicy(Qt::ClickFocus);
    b->place(x, y, uo_imflatbutton::kDefaultWidth, uo_imflatbutton::kDefaultHeight);
    return b;
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// `kind` is held by reference until the window goes, because save and cancel still read its flag
// and list name.
w_rklr::w_rklr(const receipt_entry::Kind &kind, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(kind.window), parent), m_kind(kind)
{
    setWindowTitle(kind.title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const int rightEdge = kColumnLeft[2] + kLabelWidth + kFieldWidth;
    setFixedSize(units::toPixelsX(rightEdge + 80), units::toPixelsY(rowY(8) + 230));

    // The frame is 950 high from 10, so it ends at 960: below the last field row, which ends at
    // 938, and above the buttons at 990.
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(30, 10, rightEdge, rowY(8) - 30));
    st_1 = caption(this, "st_1", kind.numberLabel, 1, 0);
    sle_rkdh = lineEdit(this, "sle_rkdh", 1, 0, receipt_entry::kNumberBytes);
    st_2 = caption(this, "st_2", QStringLiteral("商品名称："), 1, 1);
    // The goods name takes columns two and three: it starts at 1170 and is 1700 + 480 - 880 = 1300
    // wide, ending at 2470 like the wide fields.
    sle_spmc = lineEdit(this, "sle_spmc", 1, 1, 0, kColumnLeft[2] + kFieldWidth - kColumnLeft[1]);
    st_3 = caption(this, "st_3", QStringLiteral("规    格："), 2, 0);
    sle_gg = lineEdit(this, "sle_gg", 2, 0);
    st_4 = caption(this, "st_4", QStringLiteral("产    地："), 2, 1);
    sle_cd = lineEdit(this, "sle_cd", 2, 1);
    st_5 = caption(this, "st_5", QStringLiteral("供货商："), 3, 0);
    ddlb_ghs = field<nvo_color_dropdownlist>(this, "ddlb_ghs", 3, 0, kWideWidth);
    st_8 = caption(this, "st_8", QStringLiteral("单    位："), 4, 0);
    sle_dw = lineEdit(this, "sle_dw", 4, 0, receipt_entry::kUnitBytes);
    st_6 = caption(this, "st_6", QStringLiteral("数量："), 4, 1);
    sle_sl = lineEdit(this, "sle_sl", 4, 1);
    ui::markNumeric(sle_sl);
    st_7 = caption(this, "st_7", QStringLiteral("单价："), 4, 2);
    em_dj = field<nvo_color_editmask>(this, "em_dj", 4, 2);
    em_dj->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###,###.00"));
    st_9 = caption(this, "st_9", QStringLiteral("入库仓库："), 5, 0);
    ddlb_ck = field<nvo_color_dropdownlist>(this, "ddlb_ck", 5, 0);
    st_10 = caption(this, "st_10", QStringLiteral("经手人："), 5, 1);
    sle_jsr = lineEdit(this, "sle_jsr", 5, 1, receipt_entry::kHandlerBytes);
    st_14 = caption(this, "st_14", QStringLiteral("操作人："), 5, 2);
    sle_1 = lineEdit(this, "sle_1", 5, 2);
    sle_1->setReadOnly(true);
    st_11 = caption(this, "st_11", kind.dateLabel, 6, 0);
    em_jhrq = field<nvo_color_editmask>(this, "em_jhrq", 6, 0);
    em_jhrq->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy-mm-dd"));
    st_12 = caption(this, "st_12", QStringLiteral("告警数量："), 6, 1);
    sle_gjsl = lineEdit(this, "sle_gjsl", 6, 1);
    ui::markNumeric(sle_gjsl);
    st_13 = caption(this, "st_13", QStringLiteral("备    注："), 7, 0);
    sle_bz = lineEdit(this, "sle_bz", 7, 0, receipt_entry::kRemarkBytes, kWideWidth);
    // Model and origin come from the picked goods and can't be typed. The unit stays open, as the
    // lookup does not supply it.
    sle_gg->setEnabled(false);
    sle_cd->setEnabled(false);

    cb_1 = button(this, "cb_1", QStringLiteral("确定(&Y)"), rightEdge - 2 * uo_imflatbutton::kDefaultWidth - 60, rowY(8) + 10);
    cb_2 = button(this, "cb_2", QStringLiteral("取消(&N)"), rightEdge - uo_imflatbutton::kDefaultWidth, rowY(8) + 10);

    // Over the left side of rows 2 to 5, leaving the goods-name edit in sight.
    m_picker = new PickListPanel(
        this, sle_spmc,
        {.pageTitle = QStringLiteral("商品列表"),
         .list = receipt_entry::dw_spb2(),
         .codeColumn = QStringLiteral("jc"),
         .next = ddlb_ghs,
         .exact =
             [this](const QString &code) {
                 // The stored item changes only when the code is found; with no match the earlier
                 // value stays.
                 if (const std::optional<qint64> item = receipt_entry::itemWithCode(db::sqlca(), code))
                     m_itemId = *item;
             },
         .take =
             [this](const dw::DataStore &rows, int row) {
                 // The id is set together with the three texts so that the line posts the goods it
                 // shows.
                 m_itemId = rows.itemLong(row, QStringLiteral("u_id"));
                 sle_spmc->setText(rows.itemString(row, QStringLiteral("xmmc")));
                 sle_gg->setText(rows.itemString(row, QStringLiteral("ggsm")));
                 sle_cd->setText(rows.itemString(row, QStringLiteral("cd")));
             },
         .emptied =
             [this] {
                 for (QLineEdit *field : {sle_spmc, sle_gg, sle_cd})
                     field->clear();
             }});
    // The list covers 190 to 710 in height, from just above row 2 to just short of row 6 at 720,
    // and stops at 1700 where the third column begins. Row 1 with the goods name stays uncovered.
    m_picker->tab_1()->setGeometry(
        units::rect(kColumnLeft[0], rowY(2) - 10, kColumnLeft[2] - kColumnLeft[0], 4 * kRowStep));

    ui::setTabOrder({sle_sl, sle_rkdh, sle_spmc, ddlb_ghs, sle_dw, em_dj, ddlb_ck, sle_jsr, sle_1, em_jhrq, sle_gjsl, sle_bz});
    // The goods name is missing here because the lookup handles its keys; the two drop-down lists
    // are not filtered either.
    for (QWidget *edit : std::initializer_list<QWidget *>{sle_rkdh, sle_dw, sle_sl, em_dj, sle_jsr, em_jhrq, sle_gjsl, sle_bz})
        edit->installEventFilter(this);

    // Once the operator reaches 确定, Enter anywhere saves.
    connect(cb_1, &uo_imflatbutton::getfocus, this, [this] { cb_1->setDefault(true); });
    connect(cb_1, &QPushButton::clicked, this, &w_rklr::save);
    connect(cb_2, &QPushButton::clicked, this, &w_rklr::cancel);
    // Esc cancels as 取消 does (the goods list, when shown, closes first).
    setEscapeButton(cb_2);
}

w_rklr::~w_rklr() = default;

void w_rklr::onOpen()
{
    Transaction &t = db::sqlca();
    // Nothing is cleared first, so onOpen is meant to run once per window; a second run would list
    // the names twice.
    ddlb_ghs->addItems(receipt_entry::supplierNames(t));
    // Adding items to an empty combo box selects the first one. Resetting to -1 shows no supplier
    // and, below, no warehouse, so neither is stored by oversight.
    ddlb_ghs->setCurrentIndex(-1);
    // If the names can't be read the box stays empty, and save then stops at the warehouse.
    ddlb_ck->addItems(cash_points::readWarehouseNames(t).value_or(QStringList()));
    ddlb_ck->setCurrentIndex(-1);
    // Capital MM is the month in Qt's format; the small mm would write minutes.
    em_jhrq->setText(pcNow().date().toString(QStringLiteral("yyyy-MM-dd")));
    m_picker->read();
    sle_1->setText(session::current().login_name);
    sle_rkdh->setFocus(Qt::OtherFocusReason);
}

qint64 w_rklr::i_xfxmid() const
{
    return m_itemId;
}

bool w_rklr::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent *>(event)))
        return ResponseWindow::eventFilter(watched, event);
    // Enter moves along the chain; in the unit price it moves nowhere.
    static const QMap<QString, QString> chain{
        {QStringLiteral("sle_rkdh"), QStringLiteral("sle_spmc")}, {QStringLiteral("sle_dw"), QStringLiteral("sle_sl")},
        {QStringLiteral("sle_sl"), QStringLiteral("em_dj")},      {QStringLiteral("sle_jsr"), QStringLiteral("em_jhrq")},
        {QStringLiteral("em_jhrq"), QStringLiteral("sle_gjsl")},  {QStringLiteral("sle_gjsl"), QStringLiteral("sle_bz")},
        {QStringLiteral("sle_bz"), QStringLiteral("cb_1")},
    };
    // The chain works on object names, so renaming a control means changing it here too. A name
    // without an entry, such as em_dj, gives an empty string and the focus stays. Each target must
    // be an existing child, since the result of findChild is used without a test. The tab reason
    // makes a plain Qt line edit select its text, so typing replaces it.
    if (const QString next = chain.value(watched->objectName()); !next.isEmpty())
        findChild<QWidget *>(next)->setFocus(Qt::TabFocusReason);
    // Enter is consumed even where it moves nowhere, so it does not reach the default button from
    // these fields.
    return true;
}

void w_rklr::refuse(QWidget *field)
{
    msg::messageBox(kPromptTitle, kRequired, msg::Icon::Information);
    // The focus is set after the message box has closed, so the operator can type the missing
    // value straight away.
    field->setFocus(Qt::OtherFocusReason);
}

void w_rklr::save()
{
    // The line is filled completely before any check. Texts are trimmed, so a field holding just
    // blanks counts as empty in the tests below.
    stock_posting::ReceiptLine line;
    line.kind = m_kind.flag;
    line.itemId = i_xfxmid();
    line.name = text::trimSpaces(sle_spmc->text());
    line.model = text::trimSpaces(sle_gg->text());
    line.documentNumber = text::trimSpaces(sle_rkdh->text());
    line.unit = text::trimSpaces(sle_dw->text());
    line.origin = text::trimSpaces(sle_cd->text());
    line.handler = text::trimSpaces(sle_jsr->text());
    line.supplier = text::trimSpaces(ddlb_ghs->currentText());
    line.warehouse = text::trimSpaces(ddlb_ck->currentText());
    line.remark = text::trimSpaces(sle_bz->text());
    line.operatorName = session::current().login_name;
    // An alarm quantity that is no whole number counts as 0.
    line.alarm = issue_entry::wholeQuantity(sle_gjsl->text()).value_or(0);
    // The price is not among the required fields: what can't be read becomes zero and the save
    // goes on.
    line.price = Money::parseOrZero(em_dj->text());
    // Kept as an optional, unlike the alarm quantity, so that a quantity that can't be read is
    // refused and not stored as 0.
    const std::optional<qint64> quantity = issue_entry::wholeQuantity(sle_sl->text());
    const QDate day = em_jhrq->date();

    // Both parts are needed. Text typed without a pick can leave the id at 0, and emptying the
    // lookup clears the name but not the id.
    if (line.name.isEmpty() || line.itemId == 0) {
        refuse(sle_spmc);
        return;
    }
    if (line.unit.isEmpty()) {
        refuse(sle_dw);
        return;
    }
    if (!quantity) {
        refuse(sle_sl);
        return;
    }
    // Supplier, document number, handler and remark have no such test and may be stored empty.
    if (line.warehouse.isEmpty()) {
        refuse(ddlb_ck);
        return;
    }
    if (!day.isValid()) {
        refuse(em_jhrq);
        return;
    }
    // Dereferenced only here, after the test above has ruled out an empty optional.
    line.quantity = *quantity;
    // The form gives just the day, so the time of saving is added: 5 March saved at 14:30 is
    // received on 5 March at 14:30, even if today is a later day.
    line.received = QDateTime(day, pcNow().time());

    // A refused or failed posting has said why; the window keeps what was typed.
    if (stock_posting::postReceipt(db::sqlca(), line) != stock_posting::Outcome::Stored)
        return;
    // The list is read once the window has closed.
    closeLater();
    // The click is queued, not raised inside this call, so the list's reading does not run in the
    // middle of the save.
    windows::raiseClicked(QString::fromLatin1(m_kind.list), QStringLiteral("cb_4"), windows::Raise::Queued);
}

void w_rklr::cancel()
{
    closeLater();
    // Here the click is raised within the call. Nothing is posted on this path, so the typed
    // values are dropped.
    windows::raiseClicked(QString::fromLatin1(m_kind.list), QStringLiteral("cb_4"), windows::Raise::AtOnce);
}
