/*
 * Runs the dialog that creates an operator account, with optional personal details in a part that
 * unfolds below the buttons. The constructor builds the controls once; opening the window and each
 * successful add then go through the same reset, which empties the input and reads the levels
 * again. On confirmation the typed values are trimmed and checked, and only an account that passes
 * goes on to the database action. The dialog itself writes nothing: it turns the outcome into a
 * message, clears the fields at fault and moves the focus there.
 */
#include "settings/operators/w_manager_add.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/password_field.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/operators/names.h"
#include "settings/operators/operators_data.h"
#include "settings/operators/rights_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace {

// Positions and sizes are in layout units, which units::rect converts to pixels; the default width
// suits the captions in the left column.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int width = 283)
{
    auto *st = new QLabel(text, parent);
    st->setObjectName(QLatin1String(name));
    st->setGeometry(units::rect(x, y, width, 60));
    return st;
}

nvo_color_singlelineedit *edit(QWidget *parent, const char *name, int y)
{
    auto *sle = new nvo_color_singlelineedit(parent);
    sle->setObjectName(QLatin1String(name));
    sle->setGeometry(units::rect(352, y, 997, 80));
    sle->setText(QString());
    return sle;
}

nvo_color_editmask *digits(QWidget *parent, const char *name, int y)
{
    auto *em = new nvo_color_editmask(parent);
    em->setObjectName(QLatin1String(name));
    em->setGeometry(units::rect(352, y, 997, 80));
    // The mask is one '#' per permitted digit, 18 in all, so the length limit follows
    // kNumberDigits.
    em->setMask(nvo_color_editmask::MaskType::String, QString(operators::kNumberDigits, QLatin1Char('#')));
    em->setText(QString());
    return em;
}

} // namespace

w_manager_add::w_manager_add(QWidget *parent) : ResponseWindow(names::w_manager_add, parent)
{
    setWindowTitle(QStringLiteral("添加管理员"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Starts at the short height, which ends above the detail controls; switchDetails changes it
    // later.
    setFixedSize(units::toPixelsX(1413), units::toPixelsY(kShortHeight));

    st_2 = label(this, "st_2", QStringLiteral("用户名："), 64, 36);
    sle_1 = edit(this, "sle_1", 24);
    // The limit is the same constant that describes the name rule in operators_data.h, so field
    // and rule change together.
    sle_1->setLimit(operators::kNameBytes);
    st_1 = label(this, "st_1", QStringLiteral("密码："), 64, 136);
    sle_2 = edit(this, "sle_2", 124);
    st_3 = label(this, "st_3", QStringLiteral("密码确认："), 64, 236);
    sle_3 = edit(this, "sle_3", 224);
    for (nvo_color_singlelineedit *password : {sle_2, sle_3})
        ui::makePasswordField(password);
    st_4 = label(this, "st_4", QStringLiteral("等级："), 64, 336);
    ddlb_1 = new nvo_color_dropdownlist(this);
    ddlb_1->setObjectName(QStringLiteral("ddlb_1"));
    ddlb_1->setGeometry(units::rect(352, 324, 997, 80));

    cbx_1 = new QCheckBox(QStringLiteral("详细资料"), this);
    cbx_1->setObjectName(QStringLiteral("cbx_1"));
    cbx_1->setGeometry(units::rect(64, 468, 311, 60));
    cb_1 = new uo_commandbutton(QStringLiteral("确定"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->place(475, 464, 407, 88);
    cb_1->setDefault(true);
    cb_2 = new uo_commandbutton(QStringLiteral("取消"), this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->place(942, 464, 407, 88);
    cb_2->setCancel(true);

    gb_1 = new QGroupBox(this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->setGeometry(units::rect(64, 560, 1289, 36));
    st_9 = label(this, "st_9", QStringLiteral("注意：员工照片在附件中进行设置。"), 265, 608, 887);
    st_5 = label(this, "st_5", QStringLiteral("身份证："), 64, 700);
    em_1 = digits(this, "em_1", 700);
    st_6 = label(this, "st_6", QStringLiteral("电话："), 64, 792);
    em_2 = digits(this, "em_2", 792);
    st_7 = label(this, "st_7", QStringLiteral("住址："), 64, 884);
    sle_4 = edit(this, "sle_4", 884);
    st_8 = label(this, "st_8", QStringLiteral("说明："), 64, 976);
    sle_5 = edit(this, "sle_5", 976);
    for (nvo_color_singlelineedit *detail : {sle_4, sle_5})
        detail->setLimit(operators::kTextBytes);

    // The details come before the two buttons, so Tab runs through them first when they are shown
    // and passes over them while hidden.
    ui::setTabOrder({sle_1, sle_2, sle_3, ddlb_1, cbx_1, em_1, em_2, sle_4, sle_5, cb_1, cb_2});
    showDetails(false);

    // clicked fires for the user's action only, not for setChecked, which is why reset has to call
    // switchDetails itself.
    connect(cbx_1, &QCheckBox::clicked, this, &w_manager_add::switchDetails);
    connect(cb_1, &QPushButton::clicked, this, &w_manager_add::addAccount);
    connect(cb_2, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_manager_add::onOpen()
{
    reset();
}

bool w_manager_add::detailsShown() const
{
    return cbx_1->isChecked();
}

// Also runs after a successful add, so the window stays open for the next account with nothing
// left over from the last one.
void w_manager_add::reset()
{
    sle_1->clear();
    sle_2->clear();
    sle_3->clear();
    sle_1->setFocus();
    cbx_1->setChecked(false);
    // Must follow the unchecking above, because it reads the box to choose the height; it also
    // empties the four detail fields.
    switchDetails();

    ddlb_1->clear();
    // Read anew on each reset, so a level added or deleted in the meantime is taken into account.
    const auto levels = rights::levelNames(db::sqlca());
    // Only a failed read closes the window; an empty table passes on and leaves the list without a
    // selection.
    if (!levels) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("权限等级资料读取失败，请与系统管理员联系"));
        closeLater();
        return;
    }
    ddlb_1->addItems(*levels);
    ddlb_1->setCurrentIndex(levels->isEmpty() ? -1 : 0);
}

void w_manager_add::showDetails(bool shown)
{
    // Below the short window's edge the details are hidden, so that Tab does not go there.
    for (QWidget *detail : std::initializer_list<QWidget *>{gb_1, st_9, st_5, em_1, st_6, em_2, st_7, sle_4, st_8, sle_5})
        detail->setVisible(shown);
}

// Brings the window in line with the check box. The details are emptied in both directions, so
// values typed and then folded away do not reach the new account unseen.
void w_manager_add::switchDetails()
{
    sle_4->clear();
    sle_5->clear();
    em_1->setText(QString());
    em_2->setText(QString());
    const bool shown = cbx_1->isChecked();
    // The size is fixed, so unfolding means setting a new fixed height; the width stays the same.
    setFixedSize(units::toPixelsX(1413), units::toPixelsY(shown ? kTallHeight : kShortHeight));
    showDetails(shown);
    if (shown)
        em_1->setFocus();
    else
        sle_1->setFocus();
}

void w_manager_add::addAccount()
{
    // The values must follow the field order of NewAccount: all eight are QString, so a swapped
    // pair would still compile and end up in the wrong column.
    const operators::NewAccount account = operators::trimmed({sle_1->text(), sle_2->text(), sle_3->text(),
                                                               ddlb_1->currentText(), em_1->text(), em_2->text(),
                                                               sle_4->text(), sle_5->text()});
    const operators::AddCheck failed = operators::check(account);
    if (failed != operators::AddCheck::Passed) {
        msg::messageBox(QStringLiteral("提示"), operators::checkText(failed));
        // Only the input at fault is cleared. A password error empties both password fields, since
        // masked text cannot be compared by eye, while name, level and details stay.
        switch (failed) {
        case operators::AddCheck::NameEmpty:
        case operators::AddCheck::NameTooLong:
        case operators::AddCheck::NameCharacters:
            sle_1->clear();
            sle_1->setFocus();
            break;
        case operators::AddCheck::PasswordNotEncodable:
        case operators::AddCheck::PasswordTooShort:
        case operators::AddCheck::PasswordTooLong:
        case operators::AddCheck::PasswordsDiffer:
            sle_2->clear();
            sle_3->clear();
            sle_2->setFocus();
            break;
        case operators::AddCheck::NoLevel:
            ddlb_1->setFocus();
            break;
        // Cannot occur inside this branch; listed so that the switch names each value of the enum.
        case operators::AddCheck::Passed:
            break;
        }
        return;
    }

    switch (operators::addAccount(db::sqlca(), account, f_getdate())) {
    // A taken name shows up only in the database, after the input checks have passed; passwords,
    // level and details are kept for another try.
    case operators::AddResult::NameTaken:
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("员工用户名已经存在，请重新输入！"));
        sle_1->clear();
        sle_1->setFocus();
        return;
    case operators::AddResult::Added:
        msg::messageBox(QStringLiteral("操作成功"), QStringLiteral("添加管理员信息成功！"));
        reset();
        return;
    // No message here: a database failure has already been reported by the action, and the input
    // stays as typed so that the user can try again.
    case operators::AddResult::Refused:
    case operators::AddResult::Failed:
        return;
    }
}
