/*
 * Edits the opening balances of the current accounting month. onOpen() puts the month into st_2,
 * retrieves its rows into dw_1 and has proposeMissingUnits() add a row for each credit unit not
 * listed. The text of st_2 is the one place the month is kept: the retrieval, the added rows and
 * the guard set on m_list all read it. Added rows are only in the list until cb_1 saves them.
 */
#include "finance/credit/w_gzqcsz.h"

#include "finance/credit/ledger_month_form.h"
#include "finance/credit/names.h"
#include "finance/credit/opening_balances_data.h"
#include "hotel/credit_ledger.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "uikit/editable_list.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int kMargin = 12;
constexpr int kListWidth = 420;
constexpr int kListHeight = 320;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;
constexpr int kGap = 16;

// d_gzqcsz: the unit rows of month :a_yf, saved by u_id.
const dw::Definition &d_gzqcsz()
{
    // Only the unit name and the opening balance can be edited. The month is shown but fixed, and
    // the sums and closing balance are read without being shown.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_gzqcsz"))
            .select(QStringLiteral("SELECT u_id, gzdw, qcye, bqjf, bqdf, qmye, khbh, yf FROM jd_gzyb WHERE yf = :a_yf ORDER BY u_id"),
                    {QStringLiteral("a_yf")})
            .column(dw::Column(QStringLiteral("yf")).heading(QStringLiteral("帐务月份")).width(90))
            .column(dw::Column(QStringLiteral("gzdw")).heading(QStringLiteral("客户名称")).width(200).editable(50))
            .column(dw::Column(QStringLiteral("qcye"), dw::Type::Decimal).heading(QStringLiteral("期初余额")).width(100).editable())
            .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("bqjf"), dw::Type::Decimal).hidden())
            .column(dw::Column(QStringLiteral("bqdf"), dw::Type::Decimal).hidden())
            .column(dw::Column(QStringLiteral("qmye"), dw::Type::Decimal).hidden())
            .column(dw::Column(QStringLiteral("khbh")).hidden())
            .updateTable(QStringLiteral("jd_gzyb"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

} // namespace

w_gzqcsz::w_gzqcsz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gzqcsz), parent)
{
    setWindowTitle(QStringLiteral("帐户期初余额设置"));
    // CustomizeWindowHint turns off the default title bar hints, so each part wanted has to be
    // named here, the close button included.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    st_1 = ui::label(this, "st_1", QStringLiteral("当前帐务月份："), QRect(kMargin, kMargin, 100, 24));
    st_2 = ui::label(this, "st_2", QString(), QRect(kMargin + 104, kMargin, 120, 24));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", QRect(kMargin, kMargin + 32, kListWidth, kListHeight));
    dw_1->setDataObject(d_gzqcsz());
    dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The layout is worked out from the constants: the buttons start at 12 + 32 + 320 + 16 = 380,
    // which makes the window 420 + 24 = 444 wide and 380 + 28 + 12 = 420 high.
    const int buttonsTop = kMargin + 32 + kListHeight + kGap;
    const QList<QPushButton *> buttons = ui::buttonRow(this,
                                                       {{"cb_1", QStringLiteral("保存")},
                                                        {"cb_2", QStringLiteral("导出")},
                                                        {"cb_3", QStringLiteral("退出")}},
                                                       kMargin, kListWidth, buttonsTop, {kButtonWidth, kButtonHeight}, kGap);
    cb_1 = buttons[0];
    cb_2 = buttons[1];
    cb_3 = buttons[2];
    ui::setTabOrder({dw_1, cb_1, cb_2, cb_3});
    setFixedSize(kListWidth + 2 * kMargin, buttonsTop + kButtonHeight + kMargin);

    // Takes dw_1 by reference, so it is made after the list has been created and given its
    // definition.
    m_list = std::make_unique<EditableList>(*dw_1);
    // The month shown must still be open: a close meanwhile has carried its balances on.
    m_list->setGuard([this](Operation &op) { return credit_ledger::holdMonth(op, st_2->text(), QStringLiteral("保存数据不成功!")); });
    connect(cb_1, &QPushButton::clicked, this, [this] { m_list->save(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { dw::saveAsTextChosen(dw_1->store(), this); });
    connect(cb_3, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_3);
}

// Defined here, where the header of EditableList is included, because unique_ptr needs the
// complete type to delete it.
w_gzqcsz::~w_gzqcsz() = default;

void w_gzqcsz::onOpen()
{
    if (const std::optional<QString> month = ledger_month_form::current())
        st_2->setText(*month);
    dw_1->setTransObject(db::sqlca());
    // Rows are proposed only after a successful read. After a failed one the list would name no
    // unit, and each would be proposed again although the table may already hold its row.
    if (dw_1->retrieve({st_2->text()}) >= 0)
        proposeMissingUnits();
    centre();
}

// A row of the month for every credit unit the list does not name yet, with no opening balance.
void w_gzqcsz::proposeMissingUnits()
{
    Transaction &t = db::sqlca();
    const std::optional<QStringList> units = opening_balances::units(t);
    // The operator is told why, and the rows already retrieved stay as they are.
    if (!units) {
        msg::messageBox(QStringLiteral("错误"), t.failureReason(QStringLiteral("读取签单单位出错!")), msg::Icon::StopSign);
        return;
    }
    dw::DataStore &store = dw_1->store();
    for (const QString &unit : *units) {
        // A find result above 0 is the row that names the unit. With units A, B and C and rows for
        // A and C, only B gets a row. Rows added earlier in this loop are searched too, so a name
        // that came twice would be added once.
        if (store.find(dw::where(QStringLiteral("gzdw"), dw::Op::Eq, unit)) > 0)
            continue;
        // Only the month and the unit are set. The month has to be filled in here, since its
        // column cannot be edited and the retrieval selects by it; the balance is left for the
        // operator to type.
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("yf"), st_2->text());
        store.setItem(row, QStringLiteral("gzdw"), unit);
    }
}
