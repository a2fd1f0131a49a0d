#include "reports/guests/w_ttcy.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/guests/group_members_data.h"
#include "reports/guests/names.h"
#include "uikit/editable_list.h"

#include <QPushButton>
#include <QTableView>

namespace {

constexpr int kMargin = 12;
constexpr int kListWidth = 440;
constexpr int kListHeight = 300;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;
constexpr int kGap = 16;

} // namespace

w_ttcy::w_ttcy(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ttcy), parent)
{
    setWindowTitle(QStringLiteral("团体客人成员资料"));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", QRect(kMargin, kMargin, kListWidth, kListHeight));
    dw_1->setDataObject(group_members::d_ttcy());
    dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const int buttonsTop = kMargin + kListHeight + kGap;
    const QList<QPushButton *> buttons = ui::buttonRow(this,
                                                       {{"cb_5", QStringLiteral("增加")},
                                                        {"cb_6", QStringLiteral("删除")},
                                                        {"cb_7", QStringLiteral("保存")},
                                                        {"cb_1", QStringLiteral("退出")}},
                                                       kMargin, kListWidth, buttonsTop, {kButtonWidth, kButtonHeight}, kGap);
    cb_5 = buttons[0];
    cb_6 = buttons[1];
    cb_7 = buttons[2];
    cb_1 = buttons[3];
    ui::setTabOrder({dw_1, cb_5, cb_6, cb_7, cb_1});
    setFixedSize(kListWidth + 2 * kMargin, buttonsTop + kButtonHeight + kMargin);

    m_list = std::make_unique<EditableList>(*dw_1);
    m_list->askEvenWhenEmpty();
    m_list->setGuard(group_members::mayChange);
    connect(cb_5, &QPushButton::clicked, this, &w_ttcy::addMember);
    connect(cb_6, &QPushButton::clicked, this, [this] { m_list->deleteCurrentRow(QStringLiteral("你确实想删除吗!")); });
    connect(cb_7, &QPushButton::clicked, this, [this] { m_list->save(); });
    connect(cb_1, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

w_ttcy::~w_ttcy() = default;

void w_ttcy::onOpen()
{
    dw_1->setTransObject(db::sqlca());
    i_bh = message().stringParm;
    dw_1->retrieve({i_bh});
}

void w_ttcy::addMember()
{
    const int row = m_list->addRow();
    dw_1->store().setItem(row, QStringLiteral("krbh"), i_bh);
}
