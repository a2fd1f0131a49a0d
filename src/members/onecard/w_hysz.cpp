/*
 * Fills two policy lines and the list of member levels from the members transaction on opening;
 * each policy line is a check box that enables its own field. A click on a list row copies its
 * level number and name into members, and changing or deleting works from those copies. Reading
 * the list again clears them, so a row has to be clicked anew after a save or a deletion. The add
 * and change dialogs answer through the shared message object, which is read as soon as the
 * opening call returns.
 */
#include "members/onecard/w_hysz.h"

#include "members/onecard/caption_buttons.h"
#include "members/onecard/levels_data.h"
#include "members/onecard/names.h"
#include "members/onecard/onecard_list_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_predicate.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/whole_yuan_input.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The enabled state is set by hand because setChecked() does not emit clicked, the signal that
// otherwise switches the field on and off.
void showLine(QCheckBox *box, QLineEdit *field, const levels::Line &line)
{
    box->setChecked(line.checked);
    field->setEnabled(line.enabled);
    field->setText(line.text);
}

// The field's text when its switch is on; else the field is cleared and the line stores "0".
QString lineText(const QCheckBox *box, QLineEdit *field)
{
    if (box->isChecked())
        return field->text();
    field->clear();
    return QStringLiteral("0");
}

} // namespace

w_hysz::w_hysz(QWidget *parent) : w_renskin(QString::fromLatin1(names::w_hysz), parent)
{
    setWindowTitle(QStringLiteral("一卡通设置"));
    setFixedSize(units::toPixelsX(2555), units::toPixelsY(2068));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(37, 20, 2469, 560));
    cbx_1 = ui::make<QCheckBox>(this, "cbx_1", units::rect(110, 90, 530, 80));
    cbx_1->setText(QStringLiteral("启用会员积分"));
    cbx_1->setChecked(true);
    cb_1 = caption_buttons::caption(this, "cb_1", QStringLiteral("每消费"), units::rect(700, 84, 260, 92));
    em_1 = ui::make<QLineEdit>(this, "em_1", units::rect(960, 88, 300, 84));
    whole_yuan_input::guard(em_1, 4);
    cb_2 = caption_buttons::caption(this, "cb_2", QStringLiteral("元积一分"), units::rect(1260, 84, 300, 92));
    cbx_2 = ui::make<QCheckBox>(this, "cbx_2", units::rect(110, 220, 590, 80));
    cbx_2->setText(QStringLiteral("启用储值卡折兑比例"));
    cb_3 = caption_buttons::caption(this, "cb_3", QStringLiteral("折兑比例为"), units::rect(700, 214, 340, 92));
    em_2 = ui::make<QLineEdit>(this, "em_2", units::rect(1040, 218, 220, 84));
    // At most one digit before the point and two after it: "1.2", ".5" and an empty text pass,
    // "12" and "1.234" do not.
    em_2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d?(\\.\\d{0,2})?")), em_2));
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1", units::rect(110, 340, 1600, 180));
    mle_1->setPlainText(QStringLiteral("如:1.2即为100元现金折兑120元储值."));
    mle_1->setReadOnly(true);
    mle_1->setFocusPolicy(Qt::NoFocus);
    ui::setTextColour(mle_1, QColor(255, 0, 0));
    cb_4 = caption_buttons::command(this, "cb_4", QStringLiteral("保存"), units::rect(2040, 400, 330, 110));

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(37, 610, 2469, 1180));
    dw_1->setDataObject(onecard_list::dataw_hysz());
    dw_1->setCurrentRowColour(onecard_list::kCurrentRowColour);
    cb_5 = caption_buttons::command(this, "cb_5", QStringLiteral("添加"), units::rect(430, 1850, 330, 110));
    cb_6 = caption_buttons::command(this, "cb_6", QStringLiteral("修改"), units::rect(900, 1850, 330, 110));
    cb_7 = caption_buttons::command(this, "cb_7", QStringLiteral("删除"), units::rect(1370, 1850, 330, 110));
    cb_8 = caption_buttons::command(this, "cb_8", QStringLiteral("关闭"), units::rect(1840, 1850, 330, 110));
    ole_1->hide();

    ui::setTabOrder({cbx_1, em_1, cbx_2, em_2, cb_4, dw_1, cb_5, cb_6, cb_7, cb_8});

    // clicked carries the new check state, so it can drive setEnabled() directly; it fires for the
    // user's clicks, while values loaded from the database go through showLine().
    connect(cbx_1, &QCheckBox::clicked, em_1, &QLineEdit::setEnabled);
    connect(cbx_2, &QCheckBox::clicked, em_2, &QLineEdit::setEnabled);
    connect(cb_4, &QPushButton::clicked, this, &w_hysz::savePolicy);
    connect(cb_5, &QPushButton::clicked, this, &w_hysz::add);
    connect(cb_6, &QPushButton::clicked, this, &w_hysz::change);
    connect(cb_7, &QPushButton::clicked, this, &w_hysz::remove);
    connect(cb_8, &QPushButton::clicked, this, [this] { closeLater(); });
    connect(dw_1, &dw::DataWindow::clicked, this, [this](int row, const QString &) { select(row); });
}

void w_hysz::onOpen()
{
    w_renskin::onOpen();
    Transaction &members = db::sqlhy();
    // The transaction has to be set before retrieve(), which names none itself.
    dw_1->setTransObject(members);
    retrieve();
    dw_1->setReadOnly(true);
    const levels::StoredPolicy stored = levels::readPolicy(members);
    showLine(cbx_1, em_1, levels::pointsLine(stored.points));
    showLine(cbx_2, em_2, levels::ratioLine(stored.ratio));
}

void w_hysz::savePolicy()
{
    // Both values go into each save: with points on at "10" and the ratio off, the call gets "10"
    // and "0", and em_2 is left empty.
    const QString points = lineText(cbx_1, em_1);
    const QString ratio = lineText(cbx_2, em_2);
    if (levels::savePolicy(points, ratio))
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("会员消费设置操作成功."), msg::Icon::Information);
}

void w_hysz::select(int row)
{
    // Rows count from 1. A click that hits no row leaves the earlier selection as it was.
    if (row < 1 || row > dw_1->rowCount())
        return;
    li_row = row;
    ls_hydjbh = dw_1->store().itemString(row, QStringLiteral("hydjbh"));
    ls_hydj = dw_1->store().itemString(row, QStringLiteral("hydj"));
}

void w_hysz::retrieve(const std::optional<QString> &standOn)
{
    // A negative result is a failed read. It is reported, and the selection is cleared all the
    // same, since the rows it pointed to may be gone.
    if (dw_1->retrieve() < 0)
        msg::messageBox(QStringLiteral("错误"), dw_1->store().errorText(), msg::Icon::StopSign);
    li_row = 0;
    ls_hydjbh.clear();
    ls_hydj.clear();
    if (!standOn)
        return;
    const int row = dw_1->store().find(dw::where(QStringLiteral("hydjbh"), dw::Op::Eq, *standOn));
    if (row < 1)
        return;
    // Moves the current row only. select() is not called here, so li_row and ls_hydjbh stay
    // cleared until a row is clicked.
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
}

void w_hysz::add()
{
    // Emptied first, so that a result left by an earlier dialog is not taken for a level saved in
    // this one.
    message().clear();
    windows::openByName(QString::fromLatin1(names::w_hysz_xzhy));
    standOnSaved();
}

void w_hysz::change()
{
    // Empty means that no row has been clicked since the list was last read.
    if (ls_hydjbh.isEmpty())
        return;
    message().clear();
    windows::openByNameWithParm(QString::fromLatin1(names::w_hysz_xghy), ls_hydjbh);
    standOnSaved();
}

void w_hysz::standOnSaved()
{
    // A level dialog returns the number of the level it saved as a list of one.
    const QStringList saved = message().powerObjectParm.toStringList();
    // An empty list means that nothing was saved: the rows are not read again and the selection
    // stays.
    if (!saved.isEmpty())
        retrieve(saved.first());
}

void w_hysz::remove()
{
    // 0 is the value retrieve() leaves, so nothing is asked or deleted without a clicked row.
    if (li_row < 1)
        return;
    // The box returns the number of the button pressed; 1 is Yes, and any other answer keeps the
    // level.
    if (msg::messageBox(QStringLiteral("删除提示"), QStringLiteral("您确认要删除此项预定记录吗?"), msg::Icon::Question,
                        msg::Buttons::YesNo)
        != 1)
        return;
    // Only a completed removal reads the list again, which also clears the selection, so a second
    // press cannot name the deleted level. The other two outcomes keep rows and selection as they
    // are.
    switch (levels::remove(ls_hydjbh)) {
    case levels::Removal::InUse:
        msg::messageBox(QStringLiteral("提示"),
                        QStringLiteral("此会员等级正在使用,想要删除此会员等级请修改会员基本信息内会员等级设置."),
                        msg::Icon::Question);
        return;
    case levels::Removal::Failed:
        return;
    case levels::Removal::Removed:
        retrieve();
        return;
    }
}
