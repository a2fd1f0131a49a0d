/*
 * Lets an operator on duty bind this PC to a front-desk terminal. onOpen fills the lists of
 * terminals and operators. The OK button runs registerTerminal, which checks the password through
 * operatorConfirmed, finds out whether the terminal is registered already, asks if so, and then
 * leaves the writing to terminal_registration::bindThisPc. Each step that fails or is declined
 * returns with the window still open, so the user can correct the entry and try again.
 */
#include "app/w_ztzdpz.h"

#include "app/terminal_registration_data.h"
#include "platform/messagebox.h"
#include "platform/password_field.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "app/names.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

w_ztzdpz::w_ztzdpz(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ztzdpz), parent)
{
    setWindowTitle(QStringLiteral("总台终端配置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    QFont font = this->font();
    font.setPointSize(9);

    st_1 = new QLabel(QStringLiteral("选择总台终端："), this);
    st_1->setObjectName(QStringLiteral("st_1"));
    ddlb_1 = new nvo_color_dropdownlist(this);
    ddlb_1->setObjectName(QStringLiteral("ddlb_1"));
    st_2 = new QLabel(QStringLiteral("当前值班员："), this);
    st_2->setObjectName(QStringLiteral("st_2"));
    ddlb_2 = new nvo_color_dropdownlist(this);
    ddlb_2->setObjectName(QStringLiteral("ddlb_2"));
    // The control has to sort, because the query in fillOperators sets no order.
    ddlb_2->setSorted(true);
    st_3 = new QLabel(QStringLiteral("值班员密码："), this);
    st_3->setObjectName(QStringLiteral("st_3"));
    sle_1 = new nvo_color_singlelineedit(this);
    sle_1->setObjectName(QStringLiteral("sle_1"));
    ui::makePasswordField(sle_1);
    cb_1 = new uo_commandbutton(QStringLiteral("确定"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_2 = new uo_commandbutton(QStringLiteral("退出"), this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    for (QWidget *control : std::initializer_list<QWidget *>{st_1, ddlb_1, st_2, ddlb_2, st_3, sle_1, cb_1, cb_2})
        control->setFont(font);
    st_1->setBuddy(ddlb_1);
    st_2->setBuddy(ddlb_2);
    st_3->setBuddy(sle_1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(st_1, 0, 0);
    grid->addWidget(ddlb_1, 0, 1);
    grid->addWidget(st_2, 1, 0);
    grid->addWidget(ddlb_2, 1, 1);
    grid->addWidget(st_3, 2, 0);
    grid->addWidget(sle_1, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnMinimumWidth(1, units::toPixelsX(800));
    setTabOrder(ddlb_1, ddlb_2);
    setTabOrder(ddlb_2, sle_1);
    setTabOrder(sle_1, cb_1);
    setTabOrder(cb_1, cb_2);

    connect(cb_1, &QPushButton::clicked, this, &w_ztzdpz::registerTerminal);
    connect(cb_2, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_ztzdpz::onOpen()
{
    fillTerminals();
    fillOperators();
    sle_1->clear();
    ddlb_1->setFocus();
}

// Both lists show the names as stored (the terminals in their names' order; the operators' list
// sorts itself); a read that fails leaves a list as far as it got.
void w_ztzdpz::fillTerminals()
{
    ddlb_1->clear();
    for (const Row &row : db::sqlca().select(QStringLiteral("SELECT zdh FROM u_zdszb ORDER BY zdh")))
        ddlb_1->addItem(row.text(QStringLiteral("zdh")));
    // An empty list gets index -1 and so an empty current text, which registerTerminal takes as
    // nothing chosen.
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
}

void w_ztzdpz::fillOperators()
{
    ddlb_2->clear();
    // The names are not trimmed here, because the chosen one goes back unchanged into the WHERE
    // clause of operatorConfirmed and has to equal the stored value.
    for (const Row &row : db::sqlca().select(QStringLiteral("SELECT 姓名 FROM 操作员工表")))
        ddlb_2->addItem(row.text(QStringLiteral("姓名")));
    ddlb_2->setCurrentIndex(ddlb_2->count() > 0 ? 0 : -1);
}

bool w_ztzdpz::operatorConfirmed(const QString &operatorName, const QString &typed)
{
    Transaction &sqlca = db::sqlca();
    const auto account = sqlca.selectOne(QStringLiteral("SELECT 密码 FROM 操作员工表 WHERE 姓名 = ? AND 禁止登录 = 0"),
                                         {operatorName});
    // A failed read also yields no account, so it has to be told apart first; otherwise it would
    // be reported as a wrong password. The typed password stays in the field in this case.
    if (sqlca.sqlcode == -1) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("读取操作员资料出错!\n") + sqlca.sqlerrtext, msg::Icon::StopSign);
        return false;
    }
    // The query finds no row for an unknown name or for an account barred from logging in. Both
    // get the same message as a wrong password, and the field is emptied for a new entry.
    if (!account || !text::passwordMatches(account->text(QStringLiteral("密码")), typed)) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("值班员密码错误或该账号禁止登录，请重新输入！"));
        sle_1->clear();
        sle_1->setFocus();
        return false;
    }
    return true;
}

// The question for a terminal registered already comes before the registration's transaction,
// which then runs as one action; this PC's terminal setting is written only once it is committed.
void w_ztzdpz::registerTerminal()
{
    const QString terminal = ddlb_1->currentText();
    const QString duty = ddlb_2->currentText();
    // Nothing is said when a list has no choice; the click just has no effect.
    if (terminal.isEmpty() || duty.isEmpty())
        return;
    // The password comes first, so the terminal's state is neither read nor shown for an operator
    // who is not confirmed.
    if (!operatorConfirmed(duty, text::trimSpaces(sle_1->text())))
        return;

    Transaction &sqlca = db::sqlca();
    // Three answers are possible: no value when the read failed, false for a free terminal and
    // true for a registered one. The empty case has to be handled before the value is used below.
    const std::optional<bool> registered = terminal_registration::isRegistered(sqlca, terminal);
    if (!registered) {
        msg::messageBox(QStringLiteral("错误"), sqlca.failureReason(QStringLiteral("读取总台终端资料出错!")),
                        msg::Icon::StopSign);
        return;
    }
    // Only the answer 1 goes on; any other result of the box leaves everything as it was. A free
    // terminal skips the question.
    if (*registered
        && msg::messageBox(QStringLiteral("询问"), QStringLiteral("该终端已有终端注册,是否继续对该机注册?"), msg::Icon::Question,
                           msg::Buttons::YesNo, 1)
            != 1)
        return;

    // The state read above decides how the terminal is bound, so it is passed along. Failed
    // returns with no message from here. SettingNotWritten means that the database part is saved
    // and only this PC's setting is missing, so the window does not report success. Only
    // Registered closes the window, with "1" for the caller.
    switch (terminal_registration::bindThisPc(terminal, duty, *registered)) {
    case terminal_registration::Outcome::Failed:
        return;
    case terminal_registration::Outcome::SettingNotWritten:
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("总台终端注册已保存，但本机的终端名称无法写入设置!"), msg::Icon::StopSign);
        return;
    case terminal_registration::Outcome::Registered:
        closeWithReturn(QStringLiteral("1"));
        return;
    }
}
