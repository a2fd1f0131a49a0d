/*
 * Takes one line of the income and expense book from the fields, checks it and stores it in one
 * database operation. onOpen sets the starting values; save then checks the operator's right, the
 * amount and the date in that order, and the first failure shows a message and returns before
 * anything is written. Only a line that passes is assembled and inserted. The window stays open
 * after success and after failure alike.
 */
#include "finance/shift/w_szlr.h"

#include "finance/shift/income_book_data.h"
#include "finance/shift/names.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
constexpr int kFinanceRight = 12;
const QString kBadAmount = QStringLiteral("金额输入有误，请重新输入！");
} // namespace

w_szlr::w_szlr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_szlr), parent)
{
    // The complete set of flags is given, so the window can be minimised and closed but has no
    // maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("收支帐录入"));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", QRect(8, 8, 624, 140));
    // Row 1: the kind and the item.
    ui::label(this, "st_1", QStringLiteral("类别："), QRect(20, 30, 60, 24));
    rb_1 = ui::make<QRadioButton>(this, "rb_1", QRect(80, 30, 60, 24));
    // The captions are the same constants that save() stores as the kind of the line, so a changed
    // constant alters both the screen and new records.
    rb_1->setText(income_book::kIncome);
    // Radio buttons with the same parent exclude each other, so save() needs to look only at rb_1:
    // unchecked means expense.
    rb_2 = ui::make<QRadioButton>(this, "rb_2", QRect(140, 30, 60, 24));
    rb_2->setText(income_book::kExpense);
    ui::label(this, "st_2", QStringLiteral("项目："), QRect(220, 30, 60, 24));
    sle_xm = ui::make<QLineEdit>(this, "sle_xm", QRect(280, 30, 340, 24));
    // Row 2: the amount, the handler and the approver.
    ui::label(this, "st_3", QStringLiteral("金额："), QRect(20, 66, 60, 24));
    sle_je = ui::make<QLineEdit>(this, "sle_je", QRect(80, 66, 120, 24));
    ui::label(this, "st_4", QStringLiteral("经手人："), QRect(220, 66, 60, 24));
    sle_jsr = ui::make<QLineEdit>(this, "sle_jsr", QRect(280, 66, 120, 24));
    ui::label(this, "st_5", QStringLiteral("审定人："), QRect(420, 66, 60, 24));
    sle_spr = ui::make<QLineEdit>(this, "sle_spr", QRect(480, 66, 140, 24));
    // Row 3: the remark and the date.
    ui::label(this, "st_7", QStringLiteral("备注："), QRect(20, 102, 60, 24));
    sle_bz = ui::make<QLineEdit>(this, "sle_bz", QRect(80, 102, 300, 24));
    ui::label(this, "st_6", QStringLiteral("日期："), QRect(390, 102, 50, 24));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", QRect(440, 102, 180, 24));

    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("确  定"), this), "cb_1");
    cb_1->setGeometry(200, 160, 100, 30);
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("退  出"), this), "cb_2");
    cb_2->setGeometry(340, 160, 100, 30);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    resize(640, 204);

    // rb_2 is left out because the arrow keys move between the radio buttons of a group.
    ui::setTabOrder({rb_1, sle_xm, sle_je, sle_jsr, sle_spr, sle_bz, uo_1, cb_1, cb_2});
    connect(cb_1, &QPushButton::clicked, this, &w_szlr::save);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_2);
}

void w_szlr::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    // Only a proposal: save() takes the handler from this field, not from the session, so another
    // name can be typed over it.
    sle_jsr->setText(session::current().login_name);
    for (QLineEdit *field : {sle_xm, sle_je, sle_spr, sle_bz})
        field->clear();
    rb_1->setChecked(true);
    // The proposed day comes from this PC's clock, whereas save() adds the server's time of day to
    // whichever day is chosen.
    uo_1->of_setdatetime(pcNow());
    // The first keys go to the item.
    sle_xm->setFocus();
    centre();
}

void w_szlr::save()
{
    // The window may outlive the operator's login or his right.
    if (!session::rights(kFinanceRight)) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("你没有财务管理的权限！"));
        return;
    }
    QString beyond;
    const std::optional<Money> amount = Money::entered(sle_je->text().trimmed(), &beyond);
    if (!amount) {
        // Two kinds of refusal arrive here. If Money::entered left a text in beyond, that text is
        // shown; otherwise the general message for a bad amount appears.
        msg::messageBox(QStringLiteral("提示"), beyond.isEmpty() ? kBadAmount : beyond, msg::Icon::Exclamation);
        sle_je->setFocus();
        return;
    }
    // The picker's value arrives as text, and parsing is strict: 2024-02-30 gives an invalid date
    // and is refused below.
    const QDate day = QDate::fromString(f_getdata(uo_1), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("日期输入有误，请重新输入！"), msg::Icon::Exclamation);
        return;
    }
    income_book::Line line;
    line.kind = rb_1->isChecked() ? income_book::kIncome : income_book::kExpense;
    line.item = sle_xm->text().trimmed();
    line.amount = *amount;
    // The chosen day at the server's time of day, like every business time.
    line.at = QDateTime(day, f_getdate().time());
    line.handler = sle_jsr->text().trimmed();
    line.approver = sle_spr->text().trimmed();
    line.remark = sle_bz->text().trimmed();

    // Started only after all the checks, so refused input never opens an operation. The commit is
    // tried only if the insert succeeded, because || stops at the first failure.
    Operation op(db::sqlca());
    if (!income_book::insertLine(op, line) || !op.commit())
        return;  // rolled back and shown; the fields stay as typed
    msg::messageBox(QStringLiteral("提示"), QStringLiteral("录入成功!"));
}
