#include "frontdesk/vouchers/w_list_bill.h"

#include "frontdesk/vouchers/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_imflatbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kSearchTextLength = 20;

} // namespace

w_list_bill::w_list_bill(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_list_bill), parent)
{
    setWindowTitle(QStringLiteral("票据打印"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1970), units::toPixelsY(1460));

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    st_1 = ui::label(gb_1, "st_1", QStringLiteral("账单类型"));
    ddlb_1 = ui::make<nvo_color_dropdownlist>(gb_1, "ddlb_1");
    ddlb_1->addItems(bill_list::kKindItems);
    st_1->setBuddy(ddlb_1);
    ddlb_2 = ui::make<nvo_color_dropdownlist>(gb_1, "ddlb_2");
    ddlb_2->addItems(bill_list::kFieldItems);
    st_2 = ui::label(gb_1, "st_2", QStringLiteral("="));
    sle_1 = ui::make<nvo_color_singlelineedit>(gb_1, "sle_1");
    sle_1->setMaxLength(kSearchTextLength);
    // The hidden default: Enter anywhere in the window runs the search.
    cb_3 = ui::make<uo_imflatbutton>(gb_1, "cb_3");
    cb_3->setText(QStringLiteral("find"));
    cb_3->setDefault(true);
    cb_3->hide();
    auto *searchBar = new QHBoxLayout(gb_1);
    searchBar->addWidget(st_1);
    searchBar->addWidget(ddlb_1);
    searchBar->addSpacing(units::toPixelsX(60));
    searchBar->addWidget(ddlb_2);
    searchBar->addWidget(st_2);
    searchBar->addWidget(sle_1, 1);
    searchBar->addWidget(cb_3);

    dw_1 = ui::named(new dw::DataWindow(this), "dw_1");
    dw_1->setDataObject(bill_list::dw_list_bill12());
    dw_1->setReadOnly(true);
    if (dw_1->grid()) {
        dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        dw_1->grid()->setFrameShadow(QFrame::Sunken);
    }

    st_3 = ui::label(this, "st_3", QStringLiteral(" 注:补打押金单金额为客人交纳押金的总金额"));
    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("选定(&Y)"), this), "cb_1");
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("关闭(&X)"), this), "cb_2");
    for (uo_commandbutton *button : {cb_1, cb_2})
        button->setAutoDefault(false);
    ole_1 = ui::named(new ole_skin(this), "ole_1");
    ole_1->hide();

    // The note keeps a row of its own under the list, so the buttons never squeeze it.
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cb_1);
    bottom->addWidget(cb_2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gb_1);
    layout->addWidget(dw_1, 1);
    layout->addWidget(st_3);
    layout->addLayout(bottom);

    ui::setTabOrder({ddlb_1, ddlb_2, sle_1, dw_1, cb_1, cb_2});

    connect(cb_3, &QPushButton::clicked, this, &w_list_bill::search);
    connect(ddlb_1, &QComboBox::activated, this, &w_list_bill::chooseKind);
    connect(ddlb_2, &QComboBox::activated, this, &w_list_bill::search);
    // A changed search text counts once Enter is pressed or the focus leaves it.
    connect(sle_1, &QLineEdit::editingFinished, this, [this] {
        if (!sle_1->isModified())
            return;
        sle_1->setModified(false);
        search();
    });
    ui::selectOnEntry(sle_1);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_list_bill::clickList);
    connect(dw_1, &dw::DataWindow::doubleClicked, this, &w_list_bill::doubleClickList);
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, &w_list_bill::highlight);
    connect(cb_1, &QPushButton::clicked, this, &w_list_bill::reprint);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_list_bill::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    cb_3->hide();
    ddlb_1->setCurrentIndex(0);
    sle_1->clear();
    ddlb_1->setFocus();
    ddlb_2->setCurrentIndex(0);
    search();
}

// The list of the chosen kind afresh, narrowed by the search text; the selection stays.
void w_list_bill::search()
{
    m_listKind = bill_list::kindOf(ddlb_1->currentText());
    dw_1->setDataObject(bill_list::listOf(m_listKind));
    dw_1->setTransObject(db::sqlca());
    dw_1->store().setFilter(bill_list::searchFilter(m_listKind, ddlb_2->currentText(), sle_1->text()));
    if (bill_list::narrows(sle_1->text()))
        sle_1->setFocus();
    dw_1->retrieve();
}

// A guest chosen in one kind of list is no choice for the other kind.
void w_list_bill::chooseKind()
{
    if (bill_list::kindOf(ddlb_1->currentText()) != m_listKind)
        m_selection = {};
    search();
}

void w_list_bill::clickList(int row, const QString &column)
{
    if (const auto chosen = bill_list::selectionAt(dw_1->store(), m_listKind, row, column))
        m_selection = *chosen;
}

void w_list_bill::doubleClickList(int row, const QString &column)
{
    clickList(row, column);
    reprint();
}

// The current row is highlighted; only a click chooses.
void w_list_bill::highlight(int row)
{
    if (row == 0)
        return;
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
}

void w_list_bill::reprint()
{
    if (!m_selection.isComplete()) {
        msg::messageBox(QStringLiteral("提示"), bill_list::kNothingChosen);
        return;
    }
    const bill_list::Reprint reprint =
        bill_list::reprintOf(bill_list::kindOf(ddlb_1->currentText()), tavrinel().g_print, m_selection);
    windows::openByNameWithParm(reprint.window, QVariant::fromValue(reprint.parm));
}
