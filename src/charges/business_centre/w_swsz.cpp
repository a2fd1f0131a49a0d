/*
 * Lets the user maintain the service items in an editable list. The constructor builds the list on
 * a tab page and wraps it in an EditableList, to which the add, delete and save buttons hand their
 * work; onOpen() then connects the list to the database and reads the rows.
 */
#include "charges/business_centre/w_swsz.h"

#include "charges/business_centre/names.h"
#include "charges/business_centre/service_items_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/editable_list.h"
#include "uikit/uo_picbutton.h"

#include <QTabWidget>

namespace {

// A template because each button is a class of its own; they share the column and size, and only
// the top differs.
template <class Button>
Button *picture(QWidget *parent, const char *name, int y)
{
    auto *button = new Button(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(units::rect(1380, y, 311, 104));
    return button;
}

} // namespace

w_swsz::w_swsz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_swsz), parent)
{
    setWindowTitle(QStringLiteral("基本设置"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1746), units::toPixelsY(1312));

    tab_1 = ui::make<QTabWidget>(this, "tab_1", units::rect(23, 20, 1312, 1180));
    // Created without a parent, since addTab() hands the page to the tab widget, which then owns
    // it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabpage_1"));
    tab_1->addTab(page, QString());
    dw_1 = ui::make<dw::DataWindow>(page, "dw_1", units::rect(9, 12, 1270, 1040));
    dw_1->setDataObject(service_items::d_swsz());
    dw_1->setCurrentRowColour(QColor(160, 200, 240));
    // Works on dw_1 by reference, so it must not be used once the list is gone.
    m_list = std::make_unique<EditableList>(*dw_1);
    m_list->askEvenWhenEmpty();

    uo_1 = picture<uo_picbutton_add>(this, "uo_1", 120);
    uo_2 = picture<uo_picbutton_del>(this, "uo_2", 260);
    uo_3 = picture<uo_picbutton_save>(this, "uo_3", 400);
    uo_4 = picture<uo_picbutton_exit>(this, "uo_4", 540);

    // Each call orders just one pair, so the calls must form an unbroken chain in this sequence.
    setTabOrder(tab_1, dw_1);
    setTabOrder(dw_1, uo_1);
    setTabOrder(uo_1, uo_2);
    setTabOrder(uo_2, uo_3);
    setTabOrder(uo_3, uo_4);

    connect(uo_1, &uo_picbutton::clicked, this, [this] { m_list->addRow(); });
    connect(uo_2, &uo_picbutton::clicked, this,
            [this] { m_list->deleteCurrentRow(QStringLiteral("你确实想删除吗!")); });
    connect(uo_3, &uo_picbutton::clicked, this, [this] { m_list->save(); });
    connect(uo_4, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(uo_4);
}

// Defined here because unique_ptr needs the complete EditableList to destroy it, and
// editable_list.h is included above.
w_swsz::~w_swsz() = default;

void w_swsz::onOpen()
{
    centre();
    // The transaction has to be set before retrieve(), which reads through it.
    dw_1->setTransObject(db::sqlca());
    dw_1->retrieve();
}
