#include "hr/payroll/w_rssz.h"

#include "hr/payroll/names.h"
#include "hr/payroll/setup_lists.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/editable_list.h"
#include "uikit/uo_picbutton.h"

#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

template <class Button>
Button *picture(QWidget *parent, const char *name, int y)
{
    auto *button = new Button(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(units::rect(1930, y, 311, 104));
    return button;
}

} // namespace

w_rssz::w_rssz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_rssz), parent)
{
    setWindowTitle(QStringLiteral("基本设置"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(2330), units::toPixelsY(1312));

    tab_1 = ui::make<QTabWidget>(this, "tab_1", units::rect(23, 20, 1860, 1180));
    QFont captions = tab_1->font();
    captions.setFamily(QStringLiteral("Arial"));
    captions.setPointSize(9);
    tab_1->tabBar()->setFont(captions);
    const auto page = [this](const char *name, const QString &caption, const char *list, const dw::Definition &d) {
        auto *tab = new QWidget;
        tab->setObjectName(QLatin1String(name));
        tab_1->addTab(tab, caption);
        auto *grid = ui::make<dw::DataWindow>(tab, list, units::rect(9, 12, 1820, 1040));
        grid->setDataObject(d);
        grid->setCurrentRowColour(QColor(160, 200, 240));
        return grid;
    };
    dw_1 = page("tabpage_1", QStringLiteral("部门"), "dw_1", payroll::d_rsbm());
    dw_2 = page("tabpage_2", QStringLiteral("职务"), "dw_2", payroll::d_rszw());
    dw_3 = page("tabpage_3", QStringLiteral("工资项目"), "dw_3", payroll::d_rsgzxm());
    m_lists = {std::make_unique<EditableList>(*dw_1), std::make_unique<EditableList>(*dw_2),
               std::make_unique<EditableList>(*dw_3)};
    for (const std::unique_ptr<EditableList> &list : m_lists)
        list->askEvenWhenEmpty();

    uo_1 = picture<uo_picbutton_add>(this, "uo_1", 120);
    uo_2 = picture<uo_picbutton_del>(this, "uo_2", 260);
    uo_3 = picture<uo_picbutton_save>(this, "uo_3", 400);
    uo_4 = picture<uo_picbutton_exit>(this, "uo_4", 540);
    ui::setTabOrder({tab_1, dw_1, dw_2, dw_3, uo_1, uo_2, uo_3, uo_4});

    connect(uo_1, &uo_picbutton::clicked, this, [this] { selected().addRow(); });
    connect(uo_2, &uo_picbutton::clicked, this,
            [this] { selected().deleteCurrentRow(QStringLiteral("你确实想删除吗!")); });
    connect(uo_3, &uo_picbutton::clicked, this, [this] { selected().save(); });
    connect(uo_4, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(uo_4);
}

w_rssz::~w_rssz() = default;

void w_rssz::onOpen()
{
    centre();
    for (dw::DataWindow *grid : {dw_1, dw_2, dw_3}) {
        grid->setTransObject(db::sqlca());
        grid->retrieve();
    }
}

EditableList &w_rssz::selected()
{
    return *m_lists.at(std::clamp(tab_1->currentIndex(), 0, 2));
}
