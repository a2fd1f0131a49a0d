/*
 * Runs one grid editor whose title, table, size and button places come from a Member. The
 * constructor lays out the window and hands the grid to an EditableList, which does the adding,
 * deleting and saving. Opening connects the grid to the database and reads the rows; edits then
 * stay in the grid until the save button is pressed.
 */
#include "stock/goods/w_stock_code_list.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "stock/goods/stock_code_list_members.h"
#include "uikit/editable_list.h"

#include <QPushButton>
#include <QTableView>

namespace {

const QString kDeleteQuestion = QStringLiteral("你确实想删除吗!");

QPushButton *button(QWidget *parent, const char *name, const QString &caption, QPoint atUnits)
{
    auto *b = ui::make<QPushButton>(parent, name, units::rect(atUnits.x(), atUnits.y(), 288, 92));
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The member is kept by reference and must outlive the window, because addRow reads it later.
w_stock_code_list::w_stock_code_list(const stock_code_lists::Member &member, QWidget *parent)
    : SheetWindow(QString::fromLatin1(member.window), parent), m_member(member)
{
    setWindowTitle(member.title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    // Set before the children are made; Qt hands a window's font down to child widgets that set
    // none of their own.
    setFont(arial);

    const QRect g = member.gridUnits;
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(g.x(), g.y(), g.width(), g.height()));
    dw_1->setDataObject(member.grid());
    if (!member.verticalScrollBar)
        dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // QList::value gives the point (0, 0) for a missing entry instead of failing, so a Member with
    // too few points puts its button in the corner.
    cb_1 = button(this, "cb_1", QStringLiteral("新增(&A)"), member.buttonsUnits.value(0));
    cb_2 = button(this, "cb_2", QStringLiteral("删除(&D)"), member.buttonsUnits.value(1));
    cb_3 = button(this, "cb_3", QStringLiteral("保存(&S)"), member.buttonsUnits.value(2));
    cb_4 = button(this, "cb_4", QStringLiteral("退出(&E)"), member.buttonsUnits.value(3));
    ui::setTabOrder({cb_1, cb_2, cb_3, cb_4, dw_1});
    resize(units::toPixelsX(member.sizeUnits.width()), units::toPixelsY(member.sizeUnits.height()));

    m_list = std::make_unique<EditableList>(*dw_1);
    m_list->askEvenWhenEmpty();

    connect(cb_1, &QPushButton::clicked, this, &w_stock_code_list::addRow);
    connect(cb_2, &QPushButton::clicked, this, [this] { m_list->deleteCurrentRow(kDeleteQuestion); });
    connect(cb_3, &QPushButton::clicked, this, [this] { m_list->save(); });
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

// Defined here, where EditableList is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
w_stock_code_list::~w_stock_code_list() = default;

void w_stock_code_list::onOpen()
{
    centre();
    // The grid needs its transaction before it can retrieve.
    dw_1->setTransObject(db::sqlca());
    dw_1->retrieve();
}

void w_stock_code_list::addRow()
{
    m_list->addRow();
    // The column is set after the row is added, so that the cursor lands in the new row.
    dw_1->setColumn(m_member.firstColumn);
}
