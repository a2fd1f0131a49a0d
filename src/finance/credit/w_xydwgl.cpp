#include "finance/credit/w_xydwgl.h"

#include "finance/credit/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "uikit/editable_list.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

const QColor kCurrentRow(160, 200, 240);
const QString kCaption = QStringLiteral("操作");

constexpr int kListLeft = 8;
constexpr int kListWidth = 520;
constexpr int kButtonsLeft = 536;
constexpr int kButtonsWidth = 104;
constexpr int kButtonLeft = kButtonsLeft + 12;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

// Enter in a list moves to the column after the current one in `order` (the order of the
// list's query), in the same row; in the last column of `order`, or one outside it, it does
// nothing. Tab keeps the order of the screen. Enter typed into a cell reaches the list too (the
// cell's editor leaves it), which then takes the typed value first.
class EnterWalk final : public QObject {
public:
    EnterWalk(dw::DataWindow *list, QStringList order) : QObject(list), m_list(list), m_order(std::move(order))
    {
        list->grid()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                step();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void step()
    {
        if (!m_list->acceptText())
            return;
        const qsizetype at = m_order.indexOf(m_list->getColumnName());
        if (at >= 0 && at + 1 < m_order.size())
            m_list->setColumn(m_order.at(at + 1));
    }

    dw::DataWindow *m_list;
    QStringList m_order;
};

QLabel *blueCaption(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    QLabel *label = ui::label(parent, name, caption, geometry);
    ui::setTextColour(label, QColor(0, 0, 255));
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int y)
{
    auto *b = ui::make<QPushButton>(parent, name, QRect(kButtonLeft, y, kButtonWidth, kButtonHeight));
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

QGroupBox *buttonFrame(QWidget *parent, const char *name, int y, int height)
{
    auto *frame = ui::make<QGroupBox>(parent, name, QRect(kButtonsLeft, y, kButtonsWidth, height));
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    return frame;
}

void listLook(dw::DataWindow *list)
{
    list->setCurrentRowColour(kCurrentRow);
    list->setCellBackground([list](int row, const QString &) -> std::optional<QColor> {
        return row == list->getRow() ? kCurrentRow : QColor(Qt::white);
    });
}

} // namespace

w_xydwgl::w_xydwgl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_xydwgl), parent)
{
    setWindowTitle(QStringLiteral("协议单位管理"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);

    st_4 = blueCaption(this, "st_4", QStringLiteral("设置协议单位"), QRect(kListLeft, 4, 200, 18));
    gb_3 = ui::make<QGroupBox>(this, "gb_3", QRect(kListLeft, 22, kListWidth, 186));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", QRect(kListLeft + 6, 30, kListWidth - 12, 172));
    dw_1->setDataObject(contract_units::d_xydw());
    dw_1->grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listLook(dw_1);
    gb_1 = buttonFrame(this, "gb_1", 22, 186);
    st_3 = ui::label(this, "st_3", kCaption, QRect(kButtonLeft, 16, 40, 16));
    cb_1 = button(this, "cb_1", QStringLiteral("增加"), 48);
    cb_2 = button(this, "cb_2", QStringLiteral("删除"), 94);
    cb_3 = button(this, "cb_3", QStringLiteral("保存"), 140);

    st_5 = blueCaption(this, "st_5", QStringLiteral("设置协议房价"), QRect(kListLeft, 214, 200, 18));
    gb_4 = ui::make<QGroupBox>(this, "gb_4", QRect(kListLeft, 232, kListWidth, 166));
    dw_2 = ui::make<dw::DataWindow>(this, "dw_2", QRect(kListLeft + 6, 240, kListWidth - 12, 152));
    dw_2->setDataObject(contract_units::d_xyfj({}));
    gb_2 = buttonFrame(this, "gb_2", 232, 130);
    st_2 = ui::label(this, "st_2", kCaption, QRect(kButtonLeft, 226, 40, 16));
    cb_5 = button(this, "cb_5", QStringLiteral("增加"), 256);
    cb_6 = button(this, "cb_6", QStringLiteral("删除"), 292);
    cb_7 = button(this, "cb_7", QStringLiteral("保存"), 328);
    cb_4 = button(this, "cb_4", QStringLiteral("退出"), 372);

    st_1 = blueCaption(this, "st_1", QStringLiteral("注：在协议单位上双击得到协议房价，日期的输入格式为MM-DD,月月-日日"),
                       QRect(kListLeft, 406, kButtonsLeft + kButtonsWidth - kListLeft, 18));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();
    resize(kButtonsLeft + kButtonsWidth + 8, 430);

    m_units = std::make_unique<EditableList>(*dw_1);
    m_units->askWithYesDefault();
    m_units->setCheck([this] { return contract_units::duplicateRefusal(dw_1->store()); });
    m_units->setGuard([this](Operation &op) { return m_carry.lockUnits(op, dw_1->store()); });
    m_prices = std::make_unique<EditableList>(*dw_2);
    m_prices->askWithYesDefault();
    m_prices->setCheck([this] { return contract_units::periodRefusal(dw_2->store()); });
    m_prices->setGuard([this](Operation &op) { return contract_units::newPricesOfStoredUnits(op, dw_2->store()); });

    // The short name is kept in capitals.
    connect(dw_1, &dw::DataWindow::itemChanged, this, [this](int row, const QString &column, const QVariant &value) {
        if (column == QStringLiteral("jc") && value.toString() != value.toString().toUpper())
            dw_1->store().setItem(row, column, value.toString().toUpper());
    });
    connect(dw_1, &dw::DataWindow::doubleClicked, this, [this](int row, const QString &) { showPrices(row); });
    connect(cb_1, &QPushButton::clicked, this, &w_xydwgl::addUnit);
    connect(cb_2, &QPushButton::clicked, this, &w_xydwgl::deleteUnit);
    connect(cb_3, &QPushButton::clicked, this, &w_xydwgl::saveUnits);
    connect(cb_5, &QPushButton::clicked, this, &w_xydwgl::addPrice);
    connect(cb_6, &QPushButton::clicked, this, &w_xydwgl::deletePrice);
    connect(cb_7, &QPushButton::clicked, this, &w_xydwgl::savePrices);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

w_xydwgl::~w_xydwgl() = default;

void w_xydwgl::onOpen()
{
    skin_loading::load(this, ole_1);
    if (!skin::enabled()) {
        gb_1->setTitle(kCaption);
        gb_2->setTitle(kCaption);
        st_3->hide();
        st_2->hide();
    }
    Transaction &t = db::sqlca();
    dw_2->setDataObject(contract_units::d_xyfj(contract_units::readRoomTypes(t).value_or(QStringList())));
    listLook(dw_2);
    dw_2->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Enter walks the columns in the order of the queries: 简称 of the units is skipped.
    new EnterWalk(dw_1, {QStringLiteral("xydwbh"), QStringLiteral("xydwmc"), QStringLiteral("dz"), QStringLiteral("dh"),
                         QStringLiteral("lxr"), QStringLiteral("lxrdh"), QStringLiteral("yb")});
    new EnterWalk(dw_2, {QStringLiteral("xydwmc"), QStringLiteral("qsrq"), QStringLiteral("cjrq"), QStringLiteral("gg"),
                         QStringLiteral("bzj"), QStringLiteral("zdj")});
    ui::setTabOrder({dw_1, cb_1, cb_2, cb_3, dw_2, cb_5, cb_6, cb_7, cb_4});

    dw_1->setTransObject(t);
    dw_2->setTransObject(t);
    dw_1->retrieve();
    m_carry.rowsStored(dw_1->store());
    if (dw_1->rowCount() > 0)
        showPrices(1);
    centre();
}

void w_xydwgl::addUnit()
{
    m_units->addRow();
    dw_1->setFocus();
}

void w_xydwgl::deleteUnit()
{
    m_units->deleteCurrentRow(QStringLiteral("确认要删除当前协议单位记录吗?"));
}

void w_xydwgl::saveUnits()
{
    if (!dw_1->acceptText())
        return;
    contract_units::trimTyped(dw_1->store());
    const bool pending = m_units->hasPendingChanges();
    const auto carry = [this](Operation &op) { return m_carry.carry(op, dw_1->store()); };
    if (!m_units->save(pending ? EditableList::Steps(carry) : EditableList::Steps()) || !pending)
        return;
    m_carry.rowsStored(dw_1->store());
    // The prices shown follow their unit's new number and name, unless they hold unsaved changes.
    if (!m_shownUnit || m_prices->hasPendingChanges())
        return;
    dw::DataStore &units = dw_1->store();
    for (int row = 1; row <= units.rowCount(); ++row) {
        if (!units.item(row, QStringLiteral("u_id")).isNull() && units.itemLong(row, QStringLiteral("u_id")) == *m_shownUnit) {
            retrievePrices(units.itemString(row, QStringLiteral("xydwbh")));
            return;
        }
    }
    // Its unit is deleted, and its prices with it.
    dw_2->store().reset();
}

void w_xydwgl::showPrices(int row)
{
    if (row < 1 || row > dw_1->rowCount())
        return;
    const dw::DataStore &units = dw_1->store();
    const QVariant id = units.item(row, QStringLiteral("u_id"));
    m_shownUnit = id.isNull() ? std::nullopt : std::optional<qint64>(id.toLongLong());
    retrievePrices(units.itemString(row, QStringLiteral("xydwbh")));
}

void w_xydwgl::retrievePrices(const QString &number)
{
    dw_2->retrieve({number});
}

void w_xydwgl::addPrice()
{
    const int unit = dw_1->getRow();
    const QString number = unit > 0 ? text::trimSpaces(dw_1->store().itemString(unit, QStringLiteral("xydwbh"))) : QString();
    if (dw_1->rowCount() == 0 || number.isEmpty()) {
        msg::messageBox(QStringLiteral("提示："), QStringLiteral("请先选择协议单位!"));
        return;
    }
    const int row = m_prices->addRow();
    dw::DataStore &prices = dw_2->store();
    prices.setItem(row, QStringLiteral("xydwbh"), number);
    prices.setItem(row, QStringLiteral("xydwmc"), text::trimSpaces(dw_1->store().itemString(unit, QStringLiteral("xydwmc"))));
    prices.setItem(row, QStringLiteral("qsrq"), QStringLiteral("01-01"));
    prices.setItem(row, QStringLiteral("cjrq"), QStringLiteral("12-31"));
    dw_2->setFocus();
}

void w_xydwgl::deletePrice()
{
    m_prices->deleteCurrentRow(QStringLiteral("确认要删除当前协议房价记录吗?"));
}

void w_xydwgl::savePrices()
{
    if (!dw_2->acceptText())
        return;
    contract_units::trimDates(dw_2->store());
    m_prices->save();
}
