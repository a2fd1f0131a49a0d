/*
 * Shows the members in an editable grid, with buttons to add, delete and save and to open the star
 * level dialog. The constructor builds the controls and puts an EditableList over the grid, with a
 * check for repeated card numbers; onOpen then loads the skin, gives the grid its transaction and
 * reads the rows. Deleting and saving go through m_list, whereas new members and star levels are
 * handled in windows of their own, opened by name.
 */
#include "charges/members/w_hygl.h"

#include "charges/members/members_data.h"
#include "charges/members/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/editable_list.h"
#include "uikit/w_renskin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kSpendColumn = QStringLiteral("ljxf");

} // namespace

w_hygl::w_hygl(QWidget *parent) : SheetWindow(names::w_hygl, parent)
{
    setWindowTitle(QStringLiteral("会员管理"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(3520), units::toPixelsY(1800));

    dw_1 = ui::named(new dw::DataWindow(this), "dw_1");
    dw_1->setDataObject(members::d_hyb());
    dw_1->setCurrentRowColour(QColor(160, 200, 240));
    dw_1->grid()->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(192, 220, 192); }"));

    auto button = [this](const char *name, const QString &caption) {
        auto *cb = ui::named(new QPushButton(caption, this), name);
        cb->setAutoDefault(false);
        cb->setMinimumSize(units::toPixelsX(370), units::toPixelsY(100));
        return cb;
    };
    cb_2 = button("cb_2", QStringLiteral("新增(&A)"));
    cb_3 = button("cb_3", QStringLiteral("删除(&D)"));
    cb_4 = button("cb_4", QStringLiteral("保存(&S)"));
    cb_5 = button("cb_5", QStringLiteral("退出(&E)"));
    cb_1 = button("cb_1", QStringLiteral("设置会员星级标准"));
    // Replaces the 370 set by the helper, since this caption is longer than the others.
    cb_1->setMinimumWidth(units::toPixelsX(560));
    ole_1 = ui::named(new ole_skin(this), "ole_1");

    auto *buttons = new QHBoxLayout;
    // The casts give the list a single element type; the button and skin pointers would not agree
    // on one by themselves.
    for (QWidget *control : {static_cast<QWidget *>(cb_2), static_cast<QWidget *>(cb_3),
                             static_cast<QWidget *>(cb_4), static_cast<QWidget *>(cb_5),
                             static_cast<QWidget *>(ole_1)})
        buttons->addWidget(control);
    // The stretch takes the spare width and so pushes cb_1 to the right edge, apart from the other
    // buttons.
    buttons->addStretch();
    buttons->addWidget(cb_1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dw_1, 1);
    layout->addLayout(buttons);

    // The order differs from the layout: cb_1 stands last in the row but comes first after the
    // grid.
    ui::setTabOrder({dw_1, cb_1, cb_2, cb_3, cb_4, cb_5});

    // Created here and not in the initialiser list because it refers to dw_1, which exists only
    // once the constructor's body has made it.
    m_list = std::make_unique<EditableList>(*dw_1);
    // Gives an empty text when no card is repeated, otherwise the message for the user. "12" and "
    // 12 " count as the same card, while several blank cards do not clash. Only the rows in the
    // grid are compared.
    m_list->setCheck([this] {
        QStringList cards;
        // Data window rows count from 1, so the last one is rowCount() itself.
        for (int row = 1; row <= dw_1->rowCount(); ++row)
            cards << dw_1->store().itemString(row, QStringLiteral("kh"));
        return members::repeatedCard(cards).isEmpty() ? QString() : members::kCardTaken;
    });
    // An emptied spend is a spend of 0, as the form takes it.
    connect(dw_1, &dw::DataWindow::itemChanged, this, [this](int row, const QString &column, const QVariant &value) {
        // The value put in is 0 and not null, so a change signalled by setItem itself would stop
        // at this test.
        if (column == kSpendColumn && value.isNull())
            dw_1->store().setItem(row, kSpendColumn, QVariant::fromValue(Money()));
    });

    connect(cb_1, &QPushButton::clicked, this, &w_hygl::openStarLevels);
    connect(cb_2, &QPushButton::clicked, this, &w_hygl::addMember);
    connect(cb_3, &QPushButton::clicked, this, &w_hygl::deleteMember);
    connect(cb_4, &QPushButton::clicked, this, &w_hygl::save);
    connect(cb_5, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_5);
}

// Defined here because EditableList is a complete type in this file, and the unique_ptr needs that
// to delete it.
w_hygl::~w_hygl() = default;

void w_hygl::onOpen()
{
    // A hidden widget takes up no room in the button row, although it was added to the layout.
    ole_1->hide();
    skin_loading::load(this, ole_1);
    centre();
    // Has to come before the rows are read, since the grid reads through this transaction.
    dw_1->setTransObject(db::sqlca());
    retrieveMembers();
}

void w_hygl::retrieveMembers()
{
    dw_1->retrieve();
}

void w_hygl::addMember()
{
    windows::openByName(names::w_xzhy);
}

void w_hygl::deleteMember()
{
    m_list->deleteCurrentRow(QStringLiteral("你确实想删除吗!"));
}

void w_hygl::save()
{
    // The result is not used: this window shows no message of its own after saving.
    m_list->save();
}

void w_hygl::openStarLevels()
{
    windows::openByName(names::w_xjsz);
}
