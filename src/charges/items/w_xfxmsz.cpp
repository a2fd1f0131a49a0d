/*
 * Sets up the items window: a data window with the rows, an EditableList over it for deleting and
 * saving, and a row of command buttons. Edits collect in the data window's store and are written
 * through m_list, while refresh() replaces them with what the database holds. onOpen lets the base
 * class open first, then hides the inherited flat buttons and reads the rows. The entry form and
 * the categories window are opened by name.
 */
#include "charges/items/w_xfxmsz.h"

#include "charges/items/items_data.h"
#include "charges/items/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/money.h"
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
    // Callers place the buttons 320 units apart; with a width of 283 that leaves a gap of 37, the
    // same as the left margin.
    auto *button = ui::make<QPushButton>(parent, name, units::rect(x, 24, 283, 100));
    button->setText(text);
    return button;
}

} // namespace

// m_list is bound to *dw_1, which the base class must have created by then; bases are initialised
// before members, so the order holds.
w_xfxmsz::w_xfxmsz(QWidget *parent) : w_pub_window_dw<SheetWindow>(QString::fromLatin1(names::w_xfxmsz), parent), m_list(*dw_1)
{
    setWindowTitle(QStringLiteral("商品项目设置"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);

    cb_1 = commandButton(this, "cb_1", QStringLiteral("新增"), 37);
    cb_2 = commandButton(this, "cb_2", QStringLiteral("删除"), 357);
    cb_6 = commandButton(this, "cb_6", QStringLiteral("保存"), 677);
    cb_3 = commandButton(this, "cb_3", QStringLiteral("打印"), 997);
    cb_4 = commandButton(this, "cb_4", QStringLiteral("类别"), 1317);
    cb_5 = commandButton(this, "cb_5", QStringLiteral("退出"), 1637);

    r_1->move(units::rect(18, 156, 0, 0).topLeft());
    // Four units right of and below r_1, so that the frame shows around the list. Only the
    // position is converted here; the zero size is not used.
    dw_1->move(units::rect(22, 160, 0, 0).topLeft());
    dw_1->setDataObject(charge_items::d_xfxmb());
    resize(units::toPixelsX(3400), units::toPixelsY(1900));
    layoutList();

    // A price cleared in the list is 0, as in the entry form.
    connect(dw_1, &dw::DataWindow::itemChanged, this, [this](int row, const QString &column, const QVariant &value) {
        // The test goes by prefix, so a further column whose name starts with jg would also get 0
        // in place of null.
        if (column.startsWith(QLatin1String("jg")) && value.isNull())
            dw_1->store().setItem(row, column, QVariant::fromValue(Money()));
    });

    connect(cb_1, &QPushButton::clicked, this, [] { windows::openByName(names::w_xfxmlr); });
    connect(cb_2, &QPushButton::clicked, this, &w_xfxmsz::deleteItem);
    connect(cb_6, &QPushButton::clicked, this, &w_xfxmsz::save);
    connect(cb_3, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_4, &QPushButton::clicked, this, [] { windows::openByName(names::w_xflbsz); });
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
    setEscapeButton(cb_5);
}

void w_xfxmsz::onOpen()
{
    w_pub_window_dw<SheetWindow>::onOpen();
    skin::apply(this);
    uo_1->uo_setcaption(QStringLiteral("增加"), 1);
    uo_2->uo_setcaption(QStringLiteral("删除"), 2);
    uo_3->uo_setcaption(QStringLiteral("打印"), 3);
    uo_4->uo_setcaption(QStringLiteral("类别"), 4);
    uo_5->uo_setcaption(QStringLiteral("关闭"), 5);
    for (uo_flat_button *button : flatButtons())
        button->hide();
    refresh();
}

void w_xfxmsz::refresh()
{
    dw_1->retrieve();
}

void w_xfxmsz::deleteItem()
{
    // Without rows there is no current row whose name the question could show.
    if (dw_1->rowCount() == 0)
        return;
    // Takes over the text still in the cell editor, so that the question shows the name as it now
    // reads.
    dw_1->acceptText();
    m_list.deleteCurrentRow(charge_items::deleteQuestion(dw_1->store().itemString(dw_1->getRow(), QStringLiteral("xmmc"))));
}

void w_xfxmsz::save()
{
    // Only success is announced here; when save() returns false this window adds no message.
    if (m_list.save())
        msg::messageBox(QStringLiteral("提示:"), QStringLiteral("保存成功!"));
}
