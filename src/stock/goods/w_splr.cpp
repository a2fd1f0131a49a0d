/*
 * Runs the goods entry form on top of a hidden one-row buffer. Opening puts a new row into the
 * buffer; saving copies the four fields into that row and writes it, and the form stays open. The
 * short code is filled from the name when the name field loses the focus. Cancelling closes the
 * form and lets the goods list, if it is open, read its rows again.
 */
#include "stock/goods/w_splr.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/gbk_validator.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "stock/goods/goods_data.h"
#include "stock/goods/names.h"
#include "stock/goods/w_spsz.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_imflatbutton.h"
#include "uikit/w_renskin.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace stock_goods;

namespace {

constexpr int kLabelX = 80;
constexpr int kFieldX = 480;
constexpr int kFieldWidth = 900;
constexpr int kRowHeight = 84;

// Top of a form row in layout units: row 0 starts at 80 and row 3 at 80 + 3 * 130 = 470.
int rowY(int index)
{
    return 80 + index * 130;
}

QLabel *fieldLabel(QWidget *parent, const char *name, const QString &text, int index)
{
    // The label is 68 high and starts 8 lower than the field, which centres it on the field's
    // height of 84. It ends at 80 + 390 = 470, just left of the field at 480.
    QLabel *label = ui::label(parent, name, text, units::rect(kLabelX, rowY(index) + 8, 390, 68));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit *textField(QWidget *parent, const char *name, int index, int limitBytes)
{
    auto *edit = ui::make<QLineEdit>(parent, name, units::rect(kFieldX, rowY(index), kFieldWidth, kRowHeight));
    // The edit is the validator's parent and deletes it along with itself.
    edit->setValidator(new GbkLimitValidator(limitBytes, edit));
    return edit;
}

// Makes a button that is never shown; the constructor gives it its part through setDefault or
// setCancel and connects it to the same slot as the visible button.
uo_imflatbutton *hiddenKey(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = ui::named(new uo_imflatbutton(caption, parent), name);
    button->setNormalpicname(QString());
    button->setHavefocusrect(true);
    button->setParentcolor(false);
    button->setTooltiptype(uo_imflatbutton::kRectangleTooltip);
    button->setAutoDefault(false);
    button->hide();
    return button;
}

} // namespace

w_splr::w_splr(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_splr), parent)
{
    setWindowTitle(QStringLiteral("商品录入"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1560), units::toPixelsY(900));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(37, 20, 1480, 820));
    st_2 = fieldLabel(gb_1, "st_2", QStringLiteral("商品名称："), 0);
    sle_spmc = textField(gb_1, "sle_spmc", 0, kNameBytes);
    st_3 = fieldLabel(gb_1, "st_3", QStringLiteral("规    格："), 1);
    sle_gg = textField(gb_1, "sle_gg", 1, kSpecBytes);
    st_4 = fieldLabel(gb_1, "st_4", QStringLiteral("产    地："), 2);
    sle_cd = textField(gb_1, "sle_cd", 2, kOriginBytes);
    st_1 = fieldLabel(gb_1, "st_1", QStringLiteral("助记符："), 3);
    sle_cjf = textField(gb_1, "sle_cjf", 3, kShortCodeBytes);
    // The user cannot type here; fillShortCode sets the text, and save reads it back from the
    // field.
    sle_cjf->setReadOnly(true);

    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("确定(&Y)"), gb_1), "cb_3");
    cb_3->place(380, 640, 320, 100);
    cb_3->setAutoDefault(false);
    cb_4 = ui::named(new uo_commandbutton(QStringLiteral("取消(&N)"), gb_1), "cb_4");
    cb_4->place(820, 640, 320, 100);
    cb_4->setAutoDefault(false);

    cb_1 = hiddenKey(this, "cb_1", QStringLiteral("确定(&Y)"));
    cb_1->setDefault(true);
    cb_2 = hiddenKey(this, "cb_2", QStringLiteral("取消(&N)"));
    cb_2->setCancel(true);

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(37, 860, 100, 40));
    dw_1->setDataObject(dw_spb());
    dw_1->hide();
    // The form loads no skin; its skin control shows nothing.
    ole_1 = new ole_skin(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->hide();

    ui::setTabOrder({sle_spmc, sle_gg, sle_cd, sle_cjf, cb_3, cb_4});
    // Only the name field is watched, since the short code depends on nothing else.
    sle_spmc->installEventFilter(this);
    connect(cb_1, &QPushButton::clicked, this, &w_splr::save);
    connect(cb_3, &QPushButton::clicked, this, &w_splr::save);
    connect(cb_4, &QPushButton::clicked, this, &w_splr::cancel);
    connect(cb_2, &QPushButton::clicked, this, &w_splr::cancel);
}

void w_splr::onOpen()
{
    dw_1->setTransObject(db::sqlca());
    // This is the only row the form ever adds. save finds it again through getRow, so it must be
    // made current here.
    const int row = dw_1->store().insertRow(0);
    dw_1->setRow(row);
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
    sle_spmc->setFocus();
}

bool w_splr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sle_spmc && event->type() == QEvent::FocusOut)
        fillShortCode();
    // The event is passed on in every case, so the field still does its own work on losing the
    // focus.
    return ResponseWindow::eventFilter(watched, event);
}

void w_splr::fillShortCode()
{
    // A blank name leaves the short code as it was.
    if (!text::trimSpaces(sle_spmc->text()).isEmpty())
        sle_cjf->setText(shortCodeOf(sle_spmc->text()));
}

void w_splr::save()
{
    // Blanks alone count as no name. The check comes before setRow, so a refused entry leaves the
    // buffer untouched.
    if (text::trimSpaces(sle_spmc->text()).isEmpty()) {
        msg::messageBox(QStringLiteral("提示："), kFieldRequired, msg::Icon::Information);
        sle_spmc->setFocus();
        return;
    }
    setRow(dw_1->store(), dw_1->getRow(),
           {.name = sle_spmc->text(), .model = sle_gg->text(), .origin = sle_cd->text(), .shortCode = sle_cjf->text()});
    // The form stays as it is whether or not the write succeeds. After a failure the row is still
    // new and the next save tries the insert again; after a success the next save updates the same
    // row.
    writeGoods(dw_1->store());
}

void w_splr::cancel()
{
    closeLater();
    // A null result means there is no list to refresh. Saving does not touch the list, so new
    // goods show up there through this call.
    if (auto *list = windows::find<w_spsz>(QString::fromLatin1(names::w_spsz)))
        list->refresh();
}
