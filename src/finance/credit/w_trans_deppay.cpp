/*
 * Books a credit unit's payment for a selection of its open bills. chooseUnit() loads the bills
 * into dw_2, and double clicks move rows between dw_2 and dw_3 in memory. The rows of dw_3 are the
 * selection itself; payment() builds a Payment from them and the two boxes whenever one is needed,
 * both for the amount shown and for posting. depname decides which bills listBills() reads, and
 * userid holds the guest for the detail window. reset() brings the window back to its start, on
 * opening and after a posting that was not refused.
 */
#include "finance/credit/w_trans_deppay.h"

#include "finance/credit/names.h"
#include "finance/credit/sign_bill_payment_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kNoteChoose = QStringLiteral("注：双击结款清单列表选择要结款项");
const QString kNoteNoUnits = QStringLiteral("注：当前没有任何部门有未结账的签单数据");
const QString kChooseRowTitle = QStringLiteral("提示");
const QString kChooseRow = QStringLiteral("请选择所要详细查看的行！");
// These names are read from dw_2 (guest) and dw_3 (money and bill), which share one data object
// and so have the same columns.
const QString kGuestColumn = QStringLiteral("no");
const QString kMoneyColumn = QStringLiteral("money");
const QString kBillColumn = QStringLiteral("bh");
const QColor kBlue(0, 0, 255);

// A vertical caption: a borderless, display-only box one character wide.
QPlainTextEdit *verticalCaption(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = ui::make<QPlainTextEdit>(parent, name);
    box->setPlainText(caption);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the line break after any character, so the narrow box stacks the caption downwards.
    box->setWordWrapMode(QTextOption::WrapAnywhere);
    // Without a fill of its own the box shows the window behind it and looks like a label.
    box->viewport()->setAutoFillBackground(false);
    return box;
}

QLineEdit *displayOnly(QWidget *parent, const char *name)
{
    auto *edit = ui::make<QLineEdit>(parent, name);
    edit->setReadOnly(true);
    // Keeps the box out of the Tab order and away from clicks; its text is set from code only.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// Moves `row` of `from` to the end of `to`.
void moveRow(dw::DataWindow *from, dw::DataWindow *to, int row)
{
    // The copy must come first, because deleting shifts the rows below up by one: once row 2 of 4
    // is gone, the old row 3 is row 2 and would be copied instead.
    from->store().rowsCopy(row, row, to->store());
    from->store().deleteRow(row);
}

} // namespace

w_trans_deppay::w_trans_deppay(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_trans_deppay), parent)
{
    setWindowTitle(QStringLiteral("签单结账"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The control pointers have no initial value in the class, so build() must run before layOut()
    // and the connections use them.
    build();
    layOut();
    // The window's own click replaces the sorting: a heading click clears the chosen unit.
    connect(dw_1, &dw::DataWindow::clicked, this, &w_trans_deppay::chooseUnit);
    // A heading has no row or cell; row 0 and an empty column make chooseUnit() clear the choice.
    connect(dw_1, &dw::DataWindow::headerClicked, this, [this] { chooseUnit(0, QString()); });
    connect(dw_2, &dw::DataWindow::doubleClicked, this, [this](int row) { moveIn(row); });
    connect(dw_3, &dw::DataWindow::doubleClicked, this, [this](int row) { moveBack(row); });
    connect(cb_1, &QPushButton::clicked, this, &w_trans_deppay::detail);
    connect(cb_3, &QPushButton::clicked, this, &w_trans_deppay::pay);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_2, &QPushButton::clicked, this, &w_trans_deppay::reset);
}

void w_trans_deppay::build()
{
    auto button = [this](const char *name, const QString &text) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        cb->setAutoDefault(false);
        return cb;
    };
    auto list = [this](dw::DataWindow *control) {
        control->setReadOnly(true);
        // Focus given to the control passes on to its grid, if it has one, so that keys work on
        // the rows.
        if (control->grid())
            control->setFocusProxy(control->grid());
    };
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    for (QGroupBox *frame : {gb_1, gb_2})
        frame->setFocusPolicy(Qt::NoFocus);

    dw_1 = ui::named(new uo_dwsort(this), "dw_1");
    dw_1->setSortOnClick(false);
    dw_1->setDataObject(sign_bill_payment::dw_trans_deppay1());
    list(dw_1);
    mle_1 = verticalCaption(this, "mle_1", QStringLiteral("签单单位"));

    dw_2 = ui::make<dw::DataWindow>(this, "dw_2");
    dw_2->setDataObject(sign_bill_payment::dw_trans_deppay21());
    list(dw_2);
    st_31 = ui::label(this, "st_31", QStringLiteral("未结款"));
    dw_3 = ui::make<dw::DataWindow>(this, "dw_3");
    // The same data object as dw_2, so that a row copied either way finds the same columns.
    dw_3->setDataObject(sign_bill_payment::dw_trans_deppay21());
    list(dw_3);
    st_32 = ui::label(this, "st_32", QStringLiteral("预结款"));
    mle_2 = verticalCaption(this, "mle_2", QStringLiteral("结款清单"));

    st_1 = ui::label(this, "st_1", QStringLiteral("签单单位："));
    sle_1 = displayOnly(this, "sle_1");
    st_2 = ui::label(this, "st_2", QStringLiteral("应付款："));
    sle_2 = displayOnly(this, "sle_2");
    QFont bold = sle_2->font();
    bold.setBold(true);
    sle_2->setFont(bold);
    QPalette blueText = sle_2->palette();
    blueText.setColor(QPalette::Text, kBlue);
    sle_2->setPalette(blueText);
    st_3 = ui::label(this, "st_3", QStringLiteral("结款人："));
    sle_3 = ui::named(new nvo_color_singlelineedit(this), "sle_3");
    sle_3->setMaxLength(20);

    st_4 = ui::label(this, "st_4", kNoteChoose);
    ui::setTextColour(st_4, kBlue);
    cb_1 = button("cb_1", QStringLiteral("详    细(&M)"));
    cb_3 = button("cb_3", QStringLiteral("付    款(&Y)"));
    cb_4 = button("cb_4", QStringLiteral("关    闭(&N)"));
    cb_4->setCancel(true);
    cb_2 = ui::hiddenButton(this, "cb_2", QStringLiteral("重置"));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_deppay::layOut()
{
    resize(units::toPixelsX(2900), units::toPixelsY(1880));
    mle_1->setGeometry(units::rect(20, 40, 90, 520));
    dw_1->setGeometry(units::rect(120, 20, 2750, 560));
    gb_1->setGeometry(units::rect(10, 590, 2880, 860));
    mle_2->setGeometry(units::rect(20, 700, 90, 520));
    st_31->setGeometry(units::rect(120, 640, 400, 64));
    dw_2->setGeometry(units::rect(120, 710, 1370, 710));
    st_32->setGeometry(units::rect(1510, 640, 400, 64));
    dw_3->setGeometry(units::rect(1510, 710, 1370, 710));
    st_1->setGeometry(units::rect(30, 1490, 260, 72));
    sle_1->setGeometry(units::rect(290, 1480, 700, 88));
    st_2->setGeometry(units::rect(1020, 1490, 230, 72));
    sle_2->setGeometry(units::rect(1250, 1480, 480, 88));
    st_3->setGeometry(units::rect(1760, 1490, 230, 72));
    sle_3->setGeometry(units::rect(1990, 1480, 880, 88));
    gb_2->setGeometry(units::rect(10, 1585, 2880, 24));
    st_4->setGeometry(units::rect(30, 1700, 1350, 72));
    cb_1->place(1480, 1660, 400, 100);
    cb_3->place(1940, 1660, 400, 100);
    cb_4->place(2400, 1660, 400, 100);
    ole_1->setGeometry(units::rect(2820, 1780, 40, 40));
    // gb_1 spans 590 to 1450 downwards and both bill lists lie inside it, so it has to stay behind
    // them or it would cover them and take their clicks.
    gb_1->lower();
    gb_2->lower();
    ui::setTabOrder({dw_1, dw_2, dw_3, sle_3, cb_1, cb_3, cb_4});
}

void w_trans_deppay::onOpen()
{
    skin_loading::load(this, ole_1);
    ole_1->hide();
    cb_2->hide();
    depname.clear();
    dw_1->setTransObject(db::sqlca());
    // dw_3 needs no transaction object: it is filled by moved rows and never retrieved.
    dw_2->setTransObject(db::sqlca());
    centre();
    reset();
}

void w_trans_deppay::reset()
{
    // Must precede listBills(), which empties both bill lists when depname is empty.
    depname.clear();
    sle_1->clear();
    sle_2->clear();
    sle_3->clear();
    const int units = dw_1->store().retrieve(dw_1->transObject());
    // Zero and a negative count both give the note that no unit has open bills.
    st_4->setText(units > 0 ? kNoteChoose : kNoteNoUnits);
    listBills();
}

void w_trans_deppay::listBills()
{
    // Emptied before dw_2 is read. Bills moved over but not paid are read into dw_2 again if they
    // are still open, so the same bill does not stand in both lists.
    dw_3->store().reset();
    if (depname.isEmpty())
        dw_2->store().reset();
    else
        dw_2->store().retrieve(dw_2->transObject(), {depname});
}

void w_trans_deppay::chooseUnit(int row, const QString &column)
{
    userid.clear();
    sle_1->clear();
    sle_2->clear();
    sle_3->clear();
    depname.clear();
    // A click that names no row or no column leaves depname empty, and listBills() then empties
    // both lists.
    if (row >= 1 && !column.isEmpty())
        depname = text::trimSpaces(dw_1->store().itemString(row, QStringLiteral("depname")));
    listBills();
    // payment() takes the unit from this box and not from depname, so the box has to follow each
    // choice.
    sle_1->setText(depname);
}

void w_trans_deppay::moveIn(int row)
{
    if (row < 1 || row > dw_2->rowCount())
        return;
    // Read before the move, since afterwards this row number stands for the next bill or for none.
    userid = dw_2->store().itemString(row, kGuestColumn);
    moveRow(dw_2, dw_3, row);
    showAmount();
}

void w_trans_deppay::moveBack(int row)
{
    if (row < 1 || row > dw_3->rowCount())
        return;
    // The bill goes to the end of dw_2, not to its old place. userid is left as it is, so detail()
    // still opens the guest of the bill last moved in.
    moveRow(dw_3, dw_2, row);
    showAmount();
}

sign_bill_payment::Payment w_trans_deppay::payment() const
{
    sign_bill_payment::Payment chosen{text::trimSpaces(sle_1->text()), sle_3->text(), {}};
    const dw::DataStore &bills = dw_3->store();
    // Store rows count from 1 up to and including rowCount(): three rows give 1, 2 and 3, and an
    // empty list gives a payment without bills.
    for (int row = 1; row <= bills.rowCount(); ++row)
        chosen.bills << sign_bill_payment::Bill{bills.itemLong(row, kBillColumn), bills.itemMoney(row, kMoneyColumn)};
    return chosen;
}

void w_trans_deppay::showAmount()
{
    // Uses the same payment() as pay(), so the amount shown and the amount posted come from the
    // same rows.
    sle_2->setText(payment().amount().toShortText());
}

void w_trans_deppay::detail()
{
    if (userid.isEmpty()) {
        msg::messageBox(kChooseRowTitle, kChooseRow);
        return;
    }
    // The guest travels as a string, which w_trans_deppay_more reads back from its message as the
    // filter for its list.
    windows::openByNameWithParm(QString::fromLatin1(names::w_trans_deppay_more), QVariant(userid));
}

void w_trans_deppay::pay()
{
    using namespace sign_bill_payment;
    // Taken once, so the question put to the user and the posting use the same bills and amount.
    const Payment chosen = payment();
    depname = chosen.unit;
    // Without a unit, or with an amount of zero or less, the click does nothing and shows no
    // message.
    if (depname.isEmpty() || chosen.amount() <= Money())
        return;
    // An empty text means the payment may go on. This is asked before the confirmation, so nobody
    // confirms a payment that is then refused.
    if (const QString refused = refusal(); !refused.isEmpty()) {
        msg::messageBox(kRefusedTitle, refused);
        return;
    }
    if (msg::messageBox(kConfirmTitle, confirmText(chosen), msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return;
    const Outcome outcome = post(db::sqlca(), chosen);
    msg::messageBox(outcome.title, outcome.text);
    // A refused posting keeps the unit, the payer and the chosen bills for another try. With any
    // other outcome the lists are read again, because the bills on screen may no longer be open.
    if (outcome.kind != Outcome::Kind::Refused)
        reset();
}
