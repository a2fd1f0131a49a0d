#include "settings/options/w_option.h"

#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/frame_hooks.h"
#include "platform/skin.h"
#include "settings/options/names.h"
#include "settings/options/tabpage_price_types.h"
#include "settings/options/tabpage_system_options.h"
#include "settings/options/tabpage_toolbar.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

w_option::w_option(QWidget *parent) : ResponseWindow(names::w_option, parent)
{
    setWindowTitle(QStringLiteral("选项设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);

    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    tab_1 = ui::make<QTabWidget>(this, "tab_1");
    tabpage_1 = new tabpage_system_options;
    tabpage_2 = new tabpage_price_types;
    tabpage_3 = new tabpage_toolbar;
    tab_1->addTab(tabpage_1, QStringLiteral("系统选项"));
    tab_1->addTab(tabpage_2, QStringLiteral("客房规格"));
    tab_1->addTab(tabpage_3, QStringLiteral("工具栏设置"));
    tab_1->setCurrentIndex(0);
    outer->addWidget(tab_1);

    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("取消"), this), "cb_3");
    cb_3->setCancel(true);
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("确定"), this), "cb_2");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cb_2);
    buttons->addWidget(cb_3);
    outer->addLayout(buttons);

    // Enter in a field never presses a button by itself.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    connect(tabpage_2->cb_8, &QPushButton::clicked, this, [this] { m_flat = tabpage_2->savePriceTypes(); });
    connect(tabpage_2, &tabpage_price_types::countChecked, cb_2, &QWidget::setEnabled);
    connect(cb_2, &QPushButton::clicked, this, &w_option::confirm);
    connect(cb_3, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_option::onOpen()
{
    // The skin is applied when the window opens; a skinned window draws no check-out times box.
    if (skin::enabled())
        tabpage_1->gb_2->hide();
    for (QPushButton *hidden : {tabpage_1->cb_7, tabpage_1->cb_6, tabpage_2->cb_1, tabpage_2->cb_8, tabpage_3->cb_9,
                                tabpage_3->cb_10})
        hidden->hide();
    tabpage_1->cb_7->click();
    tabpage_2->cb_1->click();
    tabpage_3->cb_9->click();
    if (!session::rights(kRoomSetUpRight)) {
        tab_1->setTabVisible(tab_1->indexOf(tabpage_2), false);
        tabpage_1->em_1->setEnabled(false);
        tabpage_1->em_2->setEnabled(false);
    }
}

void w_option::confirm()
{
    tabpage_2->cb_8->click();
    tabpage_1->cb_6->click();
    tabpage_3->cb_10->click();
    frame_hooks::relayout();
    if (m_flat)
        closeLater();
}
