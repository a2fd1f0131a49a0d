/*
 * Builds the cash point settings window and hands its add, delete and save buttons to an
 * EditableList working on the grid. The constructor lays everything out with no warehouses to
 * choose from; onOpen reads them, sets the grid definition again and fetches the rows. The rules
 * on repeated names and the system row come from cash_points and reach the list as callbacks.
 */
#include "charges/cash_points/w_sysz.h"

#include "charges/cash_points/cash_points_data.h"
#include "charges/cash_points/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/editable_list.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QScreen>

namespace {

// The buttons share one row and size, so only x varies: steps of 378 units less the width of 330
// leave gaps of 48.
uo_commandbutton *button(QWidget *parent, const char *name, const QString &caption, int x)
{
    auto *b = ui::named(new uo_commandbutton(caption, parent), name);
    b->place(x, 64, 330, 100);
    b->setAutoDefault(false);
    return b;
}

} // namespace

w_sysz::w_sysz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_sysz), parent)
{
    setWindowTitle(QStringLiteral("收银点设置"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(3050), units::toPixelsY(1580));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(37, 16, 2962, 1360));
    cb_1 = button(this, "cb_1", QStringLiteral("新增(&A)"), 82);
    cb_2 = button(this, "cb_2", QStringLiteral("删除(&D)"), 460);
    cb_3 = button(this, "cb_3", QStringLiteral("保存(&S)"), 838);
    cb_4 = button(this, "cb_4", QStringLiteral("退出(&E)"), 1216);

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(82, 200, 2870, 1130));
    dw_1->setDataObject(cash_points::d_syd({}));
    // The list is built on the grid, so dw_1 must exist by now.
    m_list = std::make_unique<EditableList>(*dw_1);
    // Collects the name of every row, counting from 1, and returns the refusal text; an empty text
    // means there is no objection to saving.
    m_list->setCheck([this] {
        QStringList names;
        for (int row = 1; row <= dw_1->rowCount(); ++row)
            names << dw_1->store().itemString(row, QStringLiteral("syd"));
        return cash_points::duplicateNameRefusal(names);
    });

    st_1 = ui::label(this, "st_1", QStringLiteral("注:配置前台杂费收银点指配置总台杂费入帐时销售价和出库仓库"),
                     units::rect(37, 1400, 2962, 72));
    st_2 = ui::label(this, "st_2", QStringLiteral("本系统前台杂费入帐和客人消费收银可与库存管理结合起来运用"),
                     units::rect(37, 1480, 2962, 72));

    ole_1 = new ole_skin(this);
    ole_1->hide();

    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);
    setTabOrder(cb_4, dw_1);

    connect(cb_1, &QPushButton::clicked, this, &w_sysz::addRow);
    connect(cb_2, &QPushButton::clicked, this, &w_sysz::deleteRow);
    connect(cb_3, &QPushButton::clicked, this, &w_sysz::save);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

// Defined here because unique_ptr needs the complete EditableList to delete it, and the header
// only declares that class.
w_sysz::~w_sysz() = default;

void w_sysz::onOpen()
{
    skin_loading::load(this, ole_1);
    centre();
    Transaction &t = db::sqlca();
    const auto warehouses = cash_points::readWarehouseNames(t);
    // A failed read is reported but does not stop the opening: the grid still loads, with an empty
    // warehouse choice.
    if (!warehouses)
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("检索数据出错!\n") + t.sqlerrtext, msg::Icon::StopSign);
    // The warehouse choices are part of the definition, so it has to be replaced once they are
    // known, before the rows are retrieved.
    dw_1->setDataObject(cash_points::d_syd(warehouses.value_or(QStringList())));
    dw_1->setTransObject(t);
    dw_1->retrieve();
    dw_1->setColumn(QStringLiteral("bh"));
}

void w_sysz::addRow()
{
    m_list->addRow();
}

void w_sysz::deleteRow()
{
    // The callback receives the row to be deleted and returns the reason against it, or an empty
    // text when its number is not the system one.
    m_list->deleteCurrentRow(QStringLiteral("你确实想删除吗!"), [this](int row) {
        return cash_points::deleteRefusal(dw_1->store().itemString(row, QStringLiteral("bh")));
    });
}

void w_sysz::save()
{
    m_list->save();
}
