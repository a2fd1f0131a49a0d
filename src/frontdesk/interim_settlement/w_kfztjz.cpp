/*
 * Runs the payment of a single charge from the list of stays to the voucher. Opening fills the
 * list once; a double-click copies guest and room into the read-only boxes, and together with the
 * chosen kind these decide which unsettled amount is read. Settling takes its input from those
 * boxes, hands it to other_charges::pay, and empties them only after a success. List rows and
 * m_stays share their index, so the two must stay in the same order.
 */
#include "frontdesk/interim_settlement/w_kfztjz.h"

#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor kCurrentRoom(160, 200, 240);
const QColor kOtherRooms(255, 255, 255);
const QString kNoteTitle = QStringLiteral("提示：");
const QString kTooMuch = QStringLiteral("结帐金额不能大于未结金额!");
const QString kDoneTitle = QStringLiteral("提示");
const QString kDone = QStringLiteral("结账操作成功,\n现在是否打印结账凭证？");

// The amount boxes read as numbers; empty or other text reads as 0.
Money amountOf(const QLineEdit *edit)
{
    return Money::parseOrZero(edit->text());
}

} // namespace

w_kfztjz::w_kfztjz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_kfztjz), parent)
{
    setWindowTitle(QStringLiteral("其他费中途结帐"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2569), units::toPixelsY(1480));
    setFont(QFont(QStringLiteral("Arial"), 9));

    const auto display = [this](const char *name) {
        auto *edit = ui::make<QLineEdit>(this, name);
        edit->setReadOnly(true);
        return edit;
    };
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_1->setTitle(QStringLiteral("在住客人"));
    st_1 = ui::label(gb_1, "st_1", QStringLiteral("指定房号："));
    sle_1 = ui::make<QLineEdit>(gb_1, "sle_1");
    dw_2 = ui::make<QTableWidget>(gb_1, "dw_2");
    dw_2->setColumnCount(3);
    dw_2->setHorizontalHeaderLabels({QStringLiteral("房间名称"), QStringLiteral("客人编号"), QStringLiteral("姓名")});
    dw_2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dw_2->setSelectionBehavior(QAbstractItemView::SelectRows);
    dw_2->setSelectionMode(QAbstractItemView::SingleSelection);
    dw_2->verticalHeader()->hide();
    dw_2->horizontalHeader()->setStretchLastSection(true);

    st_8 = ui::label(this, "st_8", QStringLiteral("房间名称："));
    sle_fj = display("sle_fj");
    st_9 = ui::label(this, "st_9", QStringLiteral("客人编号："));
    sle_bh = display("sle_bh");
    st_2 = ui::label(this, "st_2", QStringLiteral("费用项目："));
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1");
    for (other_charges::Kind kind : other_charges::kKinds)
        ddlb_1->addItem(other_charges::kindText(kind));
    // Starts with no kind chosen; kindOf then finds no match, and both showUnsettled and settle
    // stop until the cashier picks one.
    ddlb_1->setCurrentIndex(-1);
    st_6 = ui::label(this, "st_6", QStringLiteral("未结金额："));
    sle_wj = display("sle_wj");
    st_4 = ui::label(this, "st_4", QStringLiteral("结帐金额："));
    sle_jz = ui::make<QLineEdit>(this, "sle_jz");
    sle_jz->setText(QStringLiteral("0"));
    ui::markNumeric(sle_jz);
    st_7 = ui::label(this, "st_7", QStringLiteral("收银员："));
    sle_5 = display("sle_5");
    st_5 = ui::label(this, "st_5", QStringLiteral("备    注："));
    sle_3 = ui::make<QLineEdit>(this, "sle_3");
    cbx_3 = ui::make<QCheckBox>(this, "cbx_3");
    cbx_3->setText(QStringLiteral("银行卡"));
    cbx_3->hide();
    cb_3 = ui::make<QPushButton>(this, "cb_3");
    cb_3->setText(QStringLiteral("确定"));
    cb_4 = ui::make<QPushButton>(this, "cb_4");
    cb_4->setText(QStringLiteral("退出"));
    st_3 = ui::label(this, "st_3", QStringLiteral("注:此功能对客人帐号下的特定费用在退房前进行结帐"));
    ole_1 = ui::make<ole_skin>(this, "ole_1");

    auto *search = new QHBoxLayout;
    search->addWidget(st_1);
    search->addWidget(sle_1);
    auto *list = new QVBoxLayout(gb_1);
    list->addLayout(search);
    list->addWidget(dw_2);

    auto *fields = new QGridLayout;
    const QList<std::pair<QLabel *, QWidget *>> rows{{st_8, sle_fj}, {st_9, sle_bh}, {st_2, ddlb_1},
                                                     {st_6, sle_wj}, {st_4, sle_jz}, {st_7, sle_5}};
    for (int i = 0; i < rows.size(); ++i) {
        fields->addWidget(rows[i].first, i / 2, (i % 2) * 2);
        fields->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    fields->addWidget(st_5, 3, 0);
    fields->addWidget(sle_3, 3, 1, 1, 3);
    fields->addWidget(cbx_3, 4, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cb_3);
    buttons->addWidget(cb_4);
    buttons->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch();
    right->addLayout(buttons);
    auto *top = new QHBoxLayout;
    top->addWidget(gb_1, 1);
    top->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(st_3);
    layout->addWidget(ole_1);
    ui::setTabOrder({sle_1, dw_2, ddlb_1, sle_jz, sle_3, cb_3, cb_4});

    connect(sle_1, &QLineEdit::returnPressed, this, &w_kfztjz::findRoom);
    connect(dw_2, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { chooseStay(row); });
    // The row left is whitened before the row entered is coloured, so a move between cells of one
    // row ends coloured. A row of -1, as before the first selection, gives a null item and is
    // skipped.
    connect(dw_2, &QTableWidget::currentCellChanged, this, [this](int current, int, int previous, int) {
        if (QTableWidgetItem *item = dw_2->item(previous, 0))
            item->setBackground(kOtherRooms);
        if (QTableWidgetItem *item = dw_2->item(current, 0))
            item->setBackground(kCurrentRoom);
    });
    // Qt emits activated for the user's choice even when the same entry is picked again, so
    // picking a kind twice reads the amount afresh.
    connect(ddlb_1, &QComboBox::activated, this, &w_kfztjz::showUnsettled);
    connect(cb_3, &QPushButton::clicked, this, &w_kfztjz::settle);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

void w_kfztjz::onOpen()
{
    skin_loading::load(this, ole_1);
    ole_1->hide();
    m_stays = other_charges::readStays(db::sqlca());
    dw_2->setRowCount(int(m_stays.size()));
    // Row n shows m_stays[n], which findRoom and chooseStay rely on; sorting the table by itself
    // would make them pick another guest. Only the first cell gets a background, as only that cell
    // is recoloured later.
    for (int row = 0; row < m_stays.size(); ++row) {
        const other_charges::Stay &stay = m_stays[row];
        const QStringList cells{stay.room, stay.guest, stay.name};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column == 0)
                item->setBackground(kOtherRooms);
            dw_2->setItem(row, column, item);
        }
    }
    sle_5->setText(session::current().login_name);
}

void w_kfztjz::findRoom()
{
    // The text must equal the room name exactly, and the first match wins. This only moves the
    // selection: the payment boxes keep their guest until a row is double-clicked. Without a match
    // the selection stays where it was.
    for (int row = 0; row < m_stays.size(); ++row) {
        if (m_stays[row].room == sle_1->text()) {
            dw_2->setCurrentCell(row, 0);
            dw_2->scrollToItem(dw_2->item(row, 0));
            return;
        }
    }
}

void w_kfztjz::chooseStay(int row)
{
    if (row < 0 || row >= m_stays.size())
        return;
    i_bh = m_stays[row].guest;
    i_fjmc = m_stays[row].room;
    sle_fj->setText(i_fjmc);
    sle_bh->setText(i_bh);
    // The amount shown is always that of the guest, room and kind shown.
    if (ddlb_1->currentIndex() >= 0)
        showUnsettled();
}

void w_kfztjz::showUnsettled()
{
    const std::optional<other_charges::Kind> kind = other_charges::kindOf(ddlb_1->currentText());
    if (!kind)
        return;
    sle_wj->setText(other_charges::unsettled(db::sqlca(), sle_bh->text(), sle_fj->text(), *kind).toShortText());
}

void w_kfztjz::settle()
{
    // This compares the two boxes as they stand, before anything else is tested. With no stay
    // chosen the unsettled box is empty and reads as 0, so a typed 50 brings the message rather
    // than a silent return. The database may have moved on since, which is why pay tests the
    // amount again.
    if (amountOf(sle_jz) > amountOf(sle_wj)) {
        msg::messageBox(kNoteTitle, kTooMuch);
        return;
    }
    const std::optional<other_charges::Kind> kind = other_charges::kindOf(ddlb_1->currentText());
    if (sle_bh->text().isEmpty() || sle_fj->text().isEmpty() || !kind)
        return;
    other_charges::Payment payment;
    payment.guest = sle_bh->text();
    payment.room = sle_fj->text();
    payment.kind = *kind;
    payment.amount = amountOf(sle_jz);
    payment.paidBy = cbx_3->isChecked() ? other_charges::PaidBy::BankCard : other_charges::PaidBy::Cash;
    if (payment.amount.isNegative() || payment.amount.isZero())
        return;
    // Without a name nothing was paid. The boxes keep their contents, so the cashier can correct
    // the entry and try again.
    const std::optional<QString> name = other_charges::pay(payment);
    if (!name)
        return;
    // The money is already committed here; the answer decides only about the voucher, and the
    // boxes are emptied either way.
    if (msg::messageBox(kDoneTitle, kDone, msg::Icon::Question, msg::Buttons::YesNo) == 1) {
        str_print_bill_parm parm;
        parm.nameid = *name;
        parm.userid = payment.guest;
        parm.dwid = QString::fromLatin1(vouchers::layouts::dw_list_leave62);
        parm.interimAmount = payment.amount;
        windows::openByNameWithParm(QString::fromLatin1(names::w_list_dwprint), QVariant::fromValue(parm));
    }
    clear();
}

void w_kfztjz::clear()
{
    // The charge kind stays chosen, so the next double-click on a stay shows its unsettled amount
    // at once.
    sle_bh->clear();
    sle_fj->clear();
    sle_wj->clear();
    sle_jz->setText(QStringLiteral("0"));
}
