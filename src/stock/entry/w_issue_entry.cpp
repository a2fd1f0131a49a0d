#include "stock/entry/w_issue_entry.h"

#include "charges/cash_points/cash_points_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "stock/entry/pick_list_panel.h"
#include "stock/entry/stock_rows.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_imflatbutton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kNoteTitle = QStringLiteral("提示：");
const QString kEmpty = QStringLiteral("该项不能为空!");

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

QLineEdit *edit(QWidget *parent, const char *name, bool enabled = true)
{
    auto *field = ui::make<QLineEdit>(parent, name);
    field->setEnabled(enabled);
    return field;
}

} // namespace

w_issue_entry::w_issue_entry(const issue_entry::Kind &kind, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(kind.window), parent), m_kind(kind)
{
    setWindowTitle(kind.title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    build();
}

void w_issue_entry::build()
{
    st_7 = ui::label(this, "st_7", QStringLiteral("出库仓库："));
    ddlb_ck = ui::make<QComboBox>(this, "ddlb_ck");
    ddlb_ck->setMinimumWidth(200);
    if (m_kind.transfer) {
        st_15 = ui::label(this, "st_15", QStringLiteral("入库仓库："));
        ddlb_rk = ui::make<QComboBox>(this, "ddlb_rk");
        ddlb_rk->setMinimumWidth(200);
    }

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    st_1 = ui::label(gb_1, "st_1", m_kind.numberCaption);
    sle_ckdh = edit(gb_1, "sle_ckdh");
    st_2 = ui::label(gb_1, "st_2", QStringLiteral("商品名称："));
    sle_spmc = edit(gb_1, "sle_spmc");
    st_3 = ui::label(gb_1, "st_3", QStringLiteral("规    格："));
    sle_gg = edit(gb_1, "sle_gg", false);
    st_4 = ui::label(gb_1, "st_4", QStringLiteral("产    地："));
    sle_cd = edit(gb_1, "sle_cd", false);
    st_5 = ui::label(gb_1, "st_5", QStringLiteral("供货商："));
    sle_jxs = edit(gb_1, "sle_jxs", false);
    st_8 = ui::label(gb_1, "st_8", QStringLiteral("单    位："));
    sle_dw = edit(gb_1, "sle_dw", false);
    st_6 = ui::label(gb_1, "st_6", QStringLiteral("数量："));
    sle_sl = edit(gb_1, "sle_sl");
    ui::markNumeric(sle_sl);
    st_9 = ui::label(gb_1, "st_9", QStringLiteral("领料部门："));
    ddlb_llbm = ui::make<QComboBox>(gb_1, "ddlb_llbm");
    st_10 = ui::label(gb_1, "st_10", QStringLiteral("发料人："));
    sle_jsr = edit(gb_1, "sle_jsr");
    st_12 = ui::label(gb_1, "st_12", QStringLiteral("领料人："));
    sle_shr = edit(gb_1, "sle_shr");
    st_14 = ui::label(gb_1, "st_14", QStringLiteral("操作人："));
    sle_1 = edit(gb_1, "sle_1");
    sle_1->setReadOnly(true);
    st_11 = ui::label(gb_1, "st_11", QStringLiteral("日    期："));
    em_fhrq = ui::make<nvo_color_editmask>(gb_1, "em_fhrq");
    em_fhrq->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy-mm-dd"));
    em_fhrq->setFont(sle_spmc->font());  // at the other fields' size, not its class's larger one
    st_13 = ui::label(gb_1, "st_13", QStringLiteral("备注："));
    sle_bz = edit(gb_1, "sle_bz");
    for (QWidget *people : {static_cast<QWidget *>(st_9), static_cast<QWidget *>(ddlb_llbm), static_cast<QWidget *>(st_10),
                            static_cast<QWidget *>(sle_jsr), static_cast<QWidget *>(st_12), static_cast<QWidget *>(sle_shr)})
        people->setVisible(m_kind.peopleShown);

    auto *grid = new QGridLayout(gb_1);
    grid->addWidget(st_1, 0, 0);
    grid->addWidget(sle_ckdh, 0, 1);
    grid->addWidget(st_2, 0, 2);
    grid->addWidget(sle_spmc, 0, 3, 1, 3);
    grid->addWidget(st_3, 1, 0);
    grid->addWidget(sle_gg, 1, 1);
    grid->addWidget(st_4, 1, 2);
    grid->addWidget(sle_cd, 1, 3, 1, 3);
    grid->addWidget(st_5, 2, 0);
    grid->addWidget(sle_jxs, 2, 1, 1, 5);
    grid->addWidget(st_8, 3, 0);
    grid->addWidget(sle_dw, 3, 1);
    grid->addWidget(st_6, 3, 2);
    grid->addWidget(sle_sl, 3, 3);
    grid->addWidget(st_9, 3, 4);
    grid->addWidget(ddlb_llbm, 3, 5);
    grid->addWidget(st_10, 4, 0);
    grid->addWidget(sle_jsr, 4, 1);
    grid->addWidget(st_12, 4, 2);
    grid->addWidget(sle_shr, 4, 3);
    // Without the people, the operator follows the quantity.
    const int operatorRow = m_kind.peopleShown ? 4 : 3;
    grid->addWidget(st_14, operatorRow, 4);
    grid->addWidget(sle_1, operatorRow, 5);
    grid->addWidget(st_11, 5, 0);
    grid->addWidget(em_fhrq, 5, 1);
    grid->addWidget(st_13, 5, 2);
    grid->addWidget(sle_bz, 5, 3, 1, 3);
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);

    cb_1 = ui::named(new uo_imflatbutton(QStringLiteral("确定(&Y)"), this), "cb_1");
    cb_2 = ui::named(new uo_imflatbutton(QStringLiteral("取消(&N)"), this), "cb_2");
    cb_2->setTag(QStringLiteral("取消(&N)"));
    for (uo_imflatbutton *button : {cb_1, cb_2}) {
        button->setNormalpicname(QString());
        button->setAutoDefault(false);
        // Reached by their keys and by Enter in the remark, not by Tab.
        button->setFocusPolicy(Qt::ClickFocus);
        button->setMinimumSize(110, 30);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(st_7);
    top->addWidget(ddlb_ck);
    top->addStretch();
    if (ddlb_rk) {
        top->addWidget(st_15);
        top->addWidget(ddlb_rk);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cb_1);
    buttons->addSpacing(80);
    buttons->addWidget(cb_2);
    buttons->addStretch();
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(gb_1);
    outer->addLayout(buttons);
    resize(720, 330);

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
                 for (QLineEdit *field : {sle_spmc, sle_gg, sle_cd, sle_dw})
                     field->clear();
             }});
    tab_1 = m_picker->tab_1();
    tabpage_1 = m_picker->tabpage_1();
    dw_2 = m_picker->dw_2();

    ui::setTabOrder({sle_sl, sle_ckdh, sle_spmc, ddlb_llbm, sle_jsr, em_fhrq, sle_shr, sle_bz, ddlb_ck, sle_1, ddlb_rk});

    for (QWidget *field : {static_cast<QWidget *>(sle_ckdh), static_cast<QWidget *>(sle_sl),
                           static_cast<QWidget *>(sle_jsr), static_cast<QWidget *>(em_fhrq), static_cast<QWidget *>(sle_shr),
                           static_cast<QWidget *>(sle_bz)})
        field->installEventFilter(this);
    connect(ddlb_ck, &QComboBox::activated, this, &w_issue_entry::chooseWarehouse);
    if (ddlb_rk)
        connect(ddlb_rk, &QComboBox::activated, this, [this] { i_rkmc = ddlb_rk->currentText(); });
    connect(cb_1, &uo_imflatbutton::getfocus, this, [this] { cb_1->setDefault(true); });
    connect(cb_1, &QPushButton::clicked, this, &w_issue_entry::save);
    connect(cb_2, &QPushButton::clicked, this, &w_issue_entry::cancel);
    // Esc cancels as 取消 does (the stock list, when shown, closes first).
    setEscapeButton(cb_2);
}

void w_issue_entry::onOpen()
{
    Transaction &t = db::sqlca();
    const QStringList warehouses = cash_points::readWarehouseNames(t).value_or(QStringList());
    ddlb_ck->clear();
    ddlb_ck->addItems(warehouses);
    ddlb_ck->setCurrentIndex(ddlb_ck->count() > 0 ? 0 : -1);
    if (ddlb_rk) {
        // The target is chosen before every save.
        ddlb_rk->clear();
        ddlb_rk->addItems(warehouses);
        ddlb_rk->setCurrentIndex(-1);
    }
    i_ckmc = ddlb_ck->currentText();
    m_picker->read({i_ckmc});

    ddlb_llbm->clear();
    if (m_kind.peopleShown) {
        QStringList departments = issue_entry::readDepartmentNames(t).value_or(QStringList());
        departments.sort();
        ddlb_llbm->addItems(departments);
        ddlb_llbm->setCurrentIndex(-1);
    }
    em_fhrq->setText(pcNow().date().toString(QStringLiteral("yyyy-MM-dd")));
    sle_1->setText(session::current().login_name);
    sle_ckdh->setFocus();
}

// --- the stock list ------------------------------------------------------------------------------

void w_issue_entry::placeList()
{
    // From the fields' left edge to the goods name, over the first five rows.
    const QPoint origin = gb_1->geometry().topLeft();
    const int left = origin.x() + st_1->x();
    const int top = origin.y() + sle_ckdh->y();
    const int right = origin.x() + sle_spmc->x() - 6;
    const QWidget *lowest = m_kind.peopleShown ? static_cast<QWidget *>(sle_1) : static_cast<QWidget *>(em_fhrq);
    const int bottom = origin.y() + lowest->geometry().bottom();
    tab_1->setGeometry(left, top, qMax(right - left, 200), qMax(bottom - top, 120));
    tab_1->raise();
}

void w_issue_entry::resizeEvent(QResizeEvent *event)
{
    ResponseWindow::resizeEvent(event);
    placeList();
}

void w_issue_entry::showEvent(QShowEvent *event)
{
    ResponseWindow::showEvent(event);
    placeList();
}

void w_issue_entry::chooseWarehouse()
{
    // The goods taken stay until another row is taken.
    i_ckmc = ddlb_ck->currentText();
    m_picker->read({i_ckmc});
}

void w_issue_entry::pick(const dw::DataStore &rows, int row)
{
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
    return true;
}

// --- save and cancel -----------------------------------------------------------------------------

issue_entry::Entry w_issue_entry::entry() const
{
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
    msg::messageBox(kNoteTitle, kEmpty, msg::Icon::Information);
    switch (missing) {
    case issue_entry::Missing::Warehouse: ddlb_ck->setFocus(); break;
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
        const issue_entry::CheckedTransfer checked = issue_entry::checkTransfer(entry(), operatorName);
        if (!checked.line)
            return refuse(checked.missing);
        outcome = stock_posting::postTransfer(db::sqlca(), *checked.line);
    } else {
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
    windows::raiseClicked(QString::fromLatin1(m_kind.listWindow), QStringLiteral("cb_4"));
}
