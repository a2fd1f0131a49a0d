/*
 * Builds the category settings window on the shared list window, using five push buttons of its
 * own in place of the inherited flat ones. The constructor sets up the inherited grid and connects
 * adding, deleting and saving to m_list; onOpen runs the base opening, hides the flat buttons and
 * loads the rows.
 */
#include "charges/items/w_xflbsz.h"

#include "charges/items/categories_data.h"
#include "charges/items/items_data.h"
#include "charges/items/names.h"
#include "platform/controls.h"
#include "platform/skin.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"

#include <QFrame>
#include <QPushButton>

namespace {

QPushButton *commandButton(QWidget *parent, const char *name, const QString &text, int x)
{
    auto *button = ui::make<QPushButton>(parent, name, units::rect(x, 24, 270, 100));
    button->setText(text);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// m_list is built on dw_1, which comes from the base class: bases are constructed before members,
// so the grid has to be created in the base constructor.
w_xflbsz::w_xflbsz(QWidget *parent) : w_pub_window_dw<ResponseWindow>(QString::fromLatin1(names::w_xflbsz), parent), m_list(*dw_1)
{
    setWindowTitle(QStringLiteral("消费类别设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);

    cb_1 = commandButton(this, "cb_1", QStringLiteral("新增"), 37);
    cb_2 = commandButton(this, "cb_2", QStringLiteral("删除"), 343);
    cb_3 = commandButton(this, "cb_3", QStringLiteral("保存"), 649);
    cb_4 = commandButton(this, "cb_4", QStringLiteral("打印"), 955);
    cb_5 = commandButton(this, "cb_5", QStringLiteral("退出"), 1261);

    // Only the corner of the rectangle is used, so its zero size has no effect.
    r_1->move(units::rect(18, 156, 0, 0).topLeft());
    dw_1->move(units::rect(22, 160, 0, 0).topLeft());
    dw_1->setDataObject(item_categories::d_xmlb());
    // Returning no colour leaves the cell to the grid. The current row is looked up on each call,
    // so the highlight is not tied to the row that was current at setup.
    dw_1->setCellBackground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column != QLatin1String("bh"))
            return std::nullopt;
        return row == dw_1->getRow() ? item_categories::currentNumberColour() : QColor(Qt::white);
    });
    setFixedSize(units::toPixelsX(1620), units::toPixelsY(1500));
    layoutList();

    connect(cb_1, &QPushButton::clicked, this, [this] { m_list.addRow(); });
    connect(cb_2, &QPushButton::clicked, this, &w_xflbsz::deleteCategory);
    connect(cb_3, &QPushButton::clicked, this, [this] { m_list.save(); });
    connect(cb_4, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_xflbsz::onOpen()
{
    w_pub_window_dw<ResponseWindow>::onOpen();
    skin::apply(this);
    for (uo_flat_button *button : flatButtons())
        button->hide();
    dw_1->retrieve();
    dw_1->setColumn(QStringLiteral("xmlb"));
}

void w_xflbsz::deleteCategory()
{
    // Without rows there is no current row whose name the question could show.
    if (dw_1->rowCount() == 0)
        return;
    // Moves a name still being typed into the store first, so the question quotes what the user
    // sees.
    dw_1->acceptText();
    m_list.deleteCurrentRow(charge_items::deleteQuestion(dw_1->store().itemString(dw_1->getRow(), QStringLiteral("xmlb"))));
}
