/*
 * Builds the item entry form on a grid of labelled rows and turns what is typed into one new item
 * at a time. The constructor lays out and connects the controls; onOpen fills the two lists and
 * puts the focus on the name. On confirmation the fields pass from entry() through newItemFrom to
 * missingField, and only an item with nothing missing reaches addItem. A refused or failed item
 * leaves the fields as typed, so that they can be corrected. The mnemonic is derived from the
 * name, once when the name field loses the focus and again at saving.
 */
#include "charges/items/w_xfxmlr.h"

#include "charges/items/categories_data.h"
#include "charges/items/names.h"
#include "charges/items/w_xfxmsz.h"
#include "platform/controls.h"
#include "platform/dw_store.h"
#include "platform/gbk_validator.h"
#include "platform/messagebox.h"
#include "platform/money.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/uo_commandbutton.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

using namespace charge_items;

namespace {

constexpr int kLabelX = 60;
constexpr int kFieldX = 640;
constexpr int kFieldWidth = 800;
constexpr int kRowHeight = 84;

int rowY(int index)
{
    // Row 0 starts at 80 and row 8 at 80 + 960 = 1040; with a height of 84 that row ends at 1124,
    // inside the frame's 1180. A tenth row would end at 1244 and need a taller frame.
    return 80 + index * 120;
}

QLabel *fieldLabel(QWidget *parent, const char *name, const QString &text, int index)
{
    // The label is 16 units less high than the field, so the offset of 8 centres it on its row.
    QLabel *label = ui::label(parent, name, text, units::rect(kLabelX, rowY(index) + 8, 560, 68));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit *textField(QWidget *parent, const char *name, int index, int limitBytes)
{
    auto *edit = ui::make<QLineEdit>(parent, name, units::rect(kFieldX, rowY(index), kFieldWidth, kRowHeight));
    // A limit of 0 installs no validator. priceField relies on this, because a line edit holds a
    // single validator and the price check takes that place.
    if (limitBytes > 0)
        edit->setValidator(new GbkLimitValidator(limitBytes, edit));
    return edit;
}

// A price is typed freely (a text that is no number saves 0); only an amount beyond what the
// price columns hold is not taken.
class PriceWithinColumn : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Invalid makes the line edit refuse the keystroke, so the text before it stays.
        // Intermediate is not used: unfinished text counts as acceptable.
        const std::optional<Money> price = Money::parse(input);
        return price && !price->fitsColumn() ? Invalid : Acceptable;
    }
};

QLineEdit *priceField(QWidget *parent, const char *name, int index)
{
    auto *edit = textField(parent, name, index, 0);
    edit->setValidator(new PriceWithinColumn(edit));
    return edit;
}

QStringList sortedAsText(QStringList names)
{
    // Uses the comparison for string values of the data windows instead of QString's own order;
    // texts that compare equal keep the order they came in.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return dw::compareValues(a, b, dw::Type::String) < 0;
    });
    return names;
}

} // namespace

w_xfxmlr::w_xfxmlr(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_xfxmlr), parent)
{
    setWindowTitle(QStringLiteral("消费项目录入"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1600), units::toPixelsY(1420));
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(37, 20, 1520, 1180));
    st_1 = fieldLabel(gb_1, "st_1", QStringLiteral("项目类别："), 0);
    st_2 = fieldLabel(gb_1, "st_2", QStringLiteral("项目名称："), 1);
    st_3 = fieldLabel(gb_1, "st_3", QStringLiteral("规    格："), 2);
    st_4 = fieldLabel(gb_1, "st_4", QStringLiteral("销售单价一："), 3);
    st_5 = fieldLabel(gb_1, "st_5", QStringLiteral("销售单价二："), 4);
    st_6 = fieldLabel(gb_1, "st_6", QStringLiteral("销售单价三："), 5);
    st_7 = fieldLabel(gb_1, "st_7", QStringLiteral("助记符："), 6);
    st_8 = fieldLabel(gb_1, "st_8", QStringLiteral("条形码："), 7);
    st_9 = fieldLabel(gb_1, "st_9", QStringLiteral("是否参与库存计算："), 8);

    ddlb_1 = ui::make<QComboBox>(gb_1, "ddlb_1", units::rect(kFieldX, rowY(0), kFieldWidth, kRowHeight));
    sle_spmc = textField(gb_1, "sle_spmc", 1, kNameBytes);
    sle_gg = textField(gb_1, "sle_gg", 2, kModelBytes);
    sle_dj = priceField(gb_1, "sle_dj", 3);
    sle_dj2 = priceField(gb_1, "sle_dj2", 4);
    sle_dj3 = priceField(gb_1, "sle_dj3", 5);
    sle_cjf = textField(gb_1, "sle_cjf", 6, kMnemonicBytes);
    // entry() does not read this field, so anything typed here would not reach the saved item.
    sle_cjf->setReadOnly(true);
    sle_txm = textField(gb_1, "sle_txm", 7, kBarcodeBytes);
    ddlb_2 = ui::make<QComboBox>(gb_1, "ddlb_2", units::rect(kFieldX, rowY(8), kFieldWidth, kRowHeight));
    ddlb_2->addItems(sortedAsText({kInStock, kNotInStock}));

    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("确定(&Y)"), this), "cb_3");
    cb_3->place(420, 1250, 320, 100);
    cb_3->setDefault(true);
    cb_4 = ui::named(new uo_commandbutton(QStringLiteral("取消(&N)"), this), "cb_4");
    cb_4->place(860, 1250, 320, 100);
    cb_4->setAutoDefault(false);
    cb_4->setCancel(true);

    // Each call puts the second control right after the first, so the pairs have to follow one
    // another from top to bottom.
    setTabOrder(ddlb_1, sle_spmc);
    setTabOrder(sle_spmc, sle_gg);
    setTabOrder(sle_gg, sle_dj);
    setTabOrder(sle_dj, sle_dj2);
    setTabOrder(sle_dj2, sle_dj3);
    setTabOrder(sle_dj3, sle_cjf);
    setTabOrder(sle_cjf, sle_txm);
    setTabOrder(sle_txm, ddlb_2);
    setTabOrder(ddlb_2, cb_3);
    setTabOrder(cb_3, cb_4);

    // eventFilter sees the name field's events only through this call; without it the mnemonic
    // would not appear before saving.
    sle_spmc->installEventFilter(this);
    connect(cb_3, &QPushButton::clicked, this, &w_xfxmlr::save);
    connect(cb_4, &QPushButton::clicked, this, &w_xfxmlr::cancel);
}

void w_xfxmlr::onOpen()
{
    skin::apply(this);
    // addItems appends, so without clearing a second run would list the categories twice.
    ddlb_1->clear();
    Transaction &t = db::sqlca();
    const std::optional<QStringList> categories = item_categories::dddw_xmlb(t);
    if (!categories)
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("消费类别读取出错!\n") + t.sqlerrtext, msg::Icon::StopSign);
    ddlb_1->addItems(sortedAsText(categories.value_or(QStringList())));
    // After a failed read or with no categories the list is empty and -1 selects nothing; the form
    // stays open all the same.
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
    ddlb_2->setCurrentIndex(0);
    sle_spmc->setFocus();
}

charge_items::ItemEntry w_xfxmlr::entry() const
{
    // With nothing selected currentText() is empty, which is how an empty category list shows in
    // the item that missingField looks at.
    return {.category = ddlb_1->currentText(),
            .name = sle_spmc->text(),
            .model = sle_gg->text(),
            .price1 = sle_dj->text(),
            .price2 = sle_dj2->text(),
            .price3 = sle_dj3->text(),
            .barcode = sle_txm->text(),
            .stockFlag = ddlb_2->currentText()};
}

bool w_xfxmlr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sle_spmc && event->type() == QEvent::FocusOut)
        fillMnemonic();
    // The focus event is only observed. Handing it on lets the field finish losing the focus as
    // usual.
    return ResponseWindow::eventFilter(watched, event);
}

// Only the test for blankness trims; mnemonicOf receives the name as typed.
void w_xfxmlr::fillMnemonic()
{
    // A blank name leaves the mnemonic as it was.
    if (!text::trimSpaces(sle_spmc->text()).isEmpty())
        sle_cjf->setText(mnemonicOf(sle_spmc->text()));
}

void w_xfxmlr::save()
{
    // Enter presses the default button while the name field may still have the focus, so no
    // FocusOut need have filled the mnemonic yet.
    fillMnemonic();
    const NewItem item = newItemFrom(entry());
    // Both refusals show the same text, so the focus set afterwards is what tells the user which
    // field is meant.
    switch (missingField(item)) {
    case MissingField::Category:
        msg::messageBox(QStringLiteral("提示："), kFieldRequired, msg::Icon::Information);
        ddlb_1->setFocus();
        return;
    case MissingField::Name:
        msg::messageBox(QStringLiteral("提示："), kFieldRequired, msg::Icon::Information);
        sle_spmc->setFocus();
        return;
    case MissingField::None:
        break;
    }
    if (!addItem(item))
        return;
    // The category, the stock flag and the mnemonic are left alone. The first two carry over to
    // the next item; the old mnemonic stays visible until a new name replaces it, since
    // fillMnemonic skips a blank name.
    for (QLineEdit *field : {sle_spmc, sle_gg, sle_dj, sle_txm, sle_dj2, sle_dj3})
        field->clear();
    sle_spmc->setFocus();
}

void w_xfxmlr::cancel()
{
    closeLater();
    // The form can be open without the items list, and then there is nothing to refresh. save()
    // does not touch the list, so items added here show up in it only after this call or another
    // read.
    if (auto *list = windows::find<w_xfxmsz>(QString::fromLatin1(names::w_xfxmsz)))
        list->refresh();
}
