#include "finance/credit/w_ywy.h"

#include "finance/credit/commission_data.h"
#include "finance/credit/names.h"
#include "finance/credit/salespersons_data.h"
#include "finance/credit/w_ywytc_print.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/skin.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/editable_list.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/w_renskin.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

const QString kNumber = QStringLiteral("业务员编号");
const QString kName = QStringLiteral("业务员姓名");

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = ui::make<QPushButton>(parent, name, geometry);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

nvo_color_editmask *wholeNumber(QWidget *parent, const char *name, const QString &mask, double step, const QRect &geometry)
{
    auto *field = ui::make<nvo_color_editmask>(parent, name, geometry);
    field->setMask(nvo_color_editmask::MaskType::Numeric, mask);
    field->setSpin(true);
    field->setSpinIncrement(step);
    return field;
}

QFont bold16()
{
    QFont font(QStringLiteral("Arial"), 16);
    font.setBold(true);
    return font;
}

// A whole number typed into an edit mask; 0 when it is empty.
qint64 typedWhole(const nvo_color_editmask *field)
{
    return qint64(std::trunc(field->number().value_or(0)));
}

} // namespace

w_ywy::w_ywy(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_ywy), parent)
{
    setWindowTitle(QStringLiteral("业务员管理"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(3520), units::toPixelsY(2240));

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(37, 32, 1280, 760));
    dw_1->setDataObject(salespersons::dw_ywy());
    m_list = std::make_unique<EditableList>(*dw_1);
    m_list->askWithYesDefault();
    m_list->setCheck([this] {
        QStringList typed;
        for (int row = 1; row <= dw_1->rowCount(); ++row)
            typed << dw_1->store().itemString(row, kName);
        return salespersons::duplicateNameRefusal(typed);
    });

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(1380, 16, 2100, 776));
    st_3 = ui::label(this, "st_3", QStringLiteral("操作"), units::rect(1420, 0, 160, 64));
    cb_1 = button(this, "cb_1", QStringLiteral("增加业务员"), units::rect(1460, 120, 560, 112));
    cb_2 = button(this, "cb_2", QStringLiteral("删除业务员"), units::rect(2120, 120, 560, 112));
    cb_3 = button(this, "cb_3", QStringLiteral("保存"), units::rect(2780, 120, 560, 112));
    cb_5 = button(this, "cb_5", QStringLiteral("业务员提成"), units::rect(1460, 400, 560, 112));
    cb_6 = button(this, "cb_6", QStringLiteral("查询提成"), units::rect(2120, 400, 560, 112));
    cb_4 = button(this, "cb_4", QStringLiteral("退 出"), units::rect(2780, 400, 560, 112));

    dw_2 = ui::make<dw::DataWindow>(this, "dw_2", units::rect(37, 830, 3443, 900));
    dw_2->setDataObject(commission::dw_ywytc());
    dw_2->setReadOnly(true);

    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(37, 1760, 1900, 420));
    rb_1 = ui::make<QRadioButton>(this, "rb_1", units::rect(90, 1830, 700, 90));
    rb_1->setText(QStringLiteral("按业务量提成"));
    em_1 = wholeNumber(this, "em_1", QStringLiteral("#####"), 1, units::rect(820, 1824, 400, 100));
    em_1->setAmount(true);
    rb_2 = ui::make<QRadioButton>(this, "rb_2", units::rect(90, 2000, 700, 90));
    rb_2->setText(QStringLiteral("按客人房费提成"));
    em_2 = wholeNumber(this, "em_2", QStringLiteral("#####"), 1, units::rect(820, 1994, 400, 100));
    em_2->setSpinRange(1, 100);
    ui::setTypeSize({em_1, em_2}, 9);
    st_2 = ui::label(this, "st_2", QStringLiteral("%"), units::rect(1240, 2000, 100, 90));
    QFont boldLabel = st_2->font();
    boldLabel.setBold(true);
    st_2->setFont(boldLabel);

    st_1 = ui::label(this, "st_1", QStringLiteral("业务员姓名"), units::rect(2000, 1800, 420, 90));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(2440, 1790, 1000, 100));
    sle_1->setReadOnly(true);
    st_18 = ui::label(this, "st_18", QStringLiteral("￥"), units::rect(2000, 1990, 140, 120));
    st_18->setFont(bold16());
    em_3 = wholeNumber(this, "em_3", QStringLiteral("########"), 10, units::rect(2150, 1980, 1000, 140));
    em_3->setSpinRange(0, std::nullopt);
    em_3->setAmount(true);
    ui::setTypeSize(em_3, QStringLiteral("宋体"), 16, QFont::Bold);
    st_17 = ui::label(this, "st_17", QStringLiteral("元"), units::rect(3180, 1990, 160, 120));
    st_17->setFont(bold16());

    ole_1 = new ole_skin(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->hide();

    ui::setTabOrder({dw_1, cb_1, cb_2, cb_3, cb_5, cb_6, cb_4, dw_2, rb_1, em_1, rb_2, em_2, sle_1, em_3});

    connect(cb_1, &QPushButton::clicked, this, &w_ywy::addRow);
    connect(cb_2, &QPushButton::clicked, this, &w_ywy::deleteRow);
    connect(cb_3, &QPushButton::clicked, this, &w_ywy::save);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
    connect(cb_5, &QPushButton::clicked, this, &w_ywy::post);
    connect(cb_6, &QPushButton::clicked, this, &w_ywy::query);
    connect(dw_1, &dw::DataWindow::clicked, this, [this](int row, const QString &) { select(row); });
    connect(rb_1, &QRadioButton::clicked, this, &w_ywy::proposeByVolume);
    connect(rb_2, &QRadioButton::clicked, this, &w_ywy::proposeByRoomCharges);
}

w_ywy::~w_ywy() = default;

void w_ywy::onOpen()
{
    skin_loading::load(this, ole_1);
    skin_loading::showFramedCaptions(skin::enabled(), {{gb_1, st_3, QStringLiteral("操作")}});
    centre();

    Transaction &t = db::sqlca();
    dw_1->setTransObject(t);
    dw_2->setTransObject(t);
    dw_1->retrieve();
    rb_1->setChecked(true);
    em_1->setText(QStringLiteral("50"));
    em_2->setText(QStringLiteral("10"));
}

void w_ywy::addRow()
{
    m_list->addRow();
    dw_1->setFocus();
}

void w_ywy::deleteRow()
{
    m_list->deleteCurrentRow(QStringLiteral("确认要删除当前业务员记录吗?"));
}

void w_ywy::save()
{
    if (!dw_1->acceptText())
        return;
    salespersons::trimTyped(dw_1->store());
    m_list->save();
}

void w_ywy::query()
{
    if (dw_1->rowCount() == 0) {
        windows::openByName(QString::fromLatin1(names::w_ywytc));
        return;
    }
    dw_1->acceptText();
    const int row = dw_1->getRow() > 0 ? dw_1->getRow() : 1;
    windows::openByNameWithParm(QString::fromLatin1(names::w_ywytc), dw_1->store().itemString(row, kNumber));
}

void w_ywy::select(int row)
{
    if (row < 1 || row > dw_1->rowCount())
        return;
    dw_1->setRow(row);
    dw_1->scrollToRow(row);
    m_number = dw_1->store().itemString(row, kNumber);
    m_name = dw_1->store().itemString(row, kName);
    dw_2->retrieve({m_number});
    sle_1->setText(m_name);
    em_3->setText(QStringLiteral("0"));
    if (rb_1->isChecked())
        proposeByVolume();
    if (rb_2->isChecked())
        proposeByRoomCharges();
}

void w_ywy::proposeByVolume()
{
    if (dw_2->rowCount() == 0)
        return;
    em_3->setText(QString::number(commission::byVolume(dw_2->rowCount(), typedWhole(em_1))));
}

void w_ywy::proposeByRoomCharges()
{
    if (dw_2->rowCount() == 0)
        return;
    QList<Money> dues;
    for (int row = 1; row <= dw_2->rowCount(); ++row)
        dues << dw_2->store().itemMoney(row, QStringLiteral("应付价格"));
    em_3->setText(QString::number(commission::byRoomCharges(dues, typedWhole(em_2))));
}

void w_ywy::post()
{
    const dw::DataStore &stays = dw_2->store();
    if (stays.rowCount() == 0)
        return;
    commission::Posting posting{m_number, m_name, Money::fromYuan(typedWhole(em_3)), {}, f_getdate()};
    for (int row = 1; row <= stays.rowCount(); ++row)
        posting.stays.append({stays.itemLong(row, QStringLiteral("历史编号")), stays.itemString(row, QStringLiteral("房间名称"))});

    // A failure keeps the list and the amount, so that the operator can try again.
    Operation op(db::sqlca(), QStringLiteral("错误："));
    const std::optional<qint64> record = commission::post(op, posting);
    if (!record || !op.commit())
        return;

    const int answer = msg::messageBox(QStringLiteral("提示:"),
                                       QStringLiteral(" 业务员%1的此次提成成功,并已入历史帐,是否打印提成单?").arg(posting.name),
                                       msg::Icon::Question, msg::Buttons::YesNo, 1);
    if (answer == 1)
        windows::openWithParm(new w_ywytc_print, double(*record));
    clearPanel();
}

void w_ywy::clearPanel()
{
    dw_2->store().reset();
    sle_1->setText(QString());
    em_3->setText(QString());
    m_number.clear();
    m_name.clear();
}
