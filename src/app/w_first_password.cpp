#include "app/w_first_password.h"

#include "platform/messagebox.h"
#include "platform/password_field.h"
#include "platform/text.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "app/names.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

w_first_password::w_first_password(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_first_password), parent)
{
    setWindowTitle(QStringLiteral("设置系统管理员密码"));
    auto *grid = new QGridLayout(this);
    auto *st_0 = new QLabel(QStringLiteral("系统首先需要为〖系统管理员〗设置登录密码："), this);
    st_0->setObjectName(QStringLiteral("st_0"));
    grid->addWidget(st_0, 0, 0, 1, 2);
    auto *st_1 = new QLabel(QStringLiteral("密    码(&P):"), this);
    st_1->setObjectName(QStringLiteral("st_1"));
    sle_1 = new nvo_color_singlelineedit(this);
    sle_1->setObjectName(QStringLiteral("sle_1"));
    auto *st_2 = new QLabel(QStringLiteral("确认密码(&C):"), this);
    st_2->setObjectName(QStringLiteral("st_2"));
    sle_2 = new nvo_color_singlelineedit(this);
    sle_2->setObjectName(QStringLiteral("sle_2"));
    for (nvo_color_singlelineedit *edit : {sle_1, sle_2}) {
        edit->setText(QString());
        ui::makePasswordField(edit);
    }
    st_1->setBuddy(sle_1);
    st_2->setBuddy(sle_2);
    grid->addWidget(st_1, 1, 0);
    grid->addWidget(sle_1, 1, 1);
    grid->addWidget(st_2, 2, 0);
    grid->addWidget(sle_2, 2, 1);
    auto *buttons = new QHBoxLayout;
    cb_1 = new uo_commandbutton(QStringLiteral("确定(&Y)"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setDefault(true);
    cb_2 = new uo_commandbutton(QStringLiteral("取消(&N)"), this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->setCancel(true);
    buttons->addStretch();
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(cb_1, &QPushButton::clicked, this, &w_first_password::confirm);
    connect(cb_2, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_first_password::onOpen()
{
    sle_1->setFocus();
}

void w_first_password::confirm()
{
    const QString password = text::trimSpaces(sle_1->text());
    if (const text::PasswordCheck check = text::checkNewPassword(password); !check.ok()) {
        msg::messageBox(QStringLiteral("提示"), check.message);
        sle_1->clear();
        sle_2->clear();
        sle_1->setFocus();
        return;
    }
    if (password != text::trimSpaces(sle_2->text())) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("两次输入的密码不一致，请重新输入！"));
        sle_2->clear();
        sle_2->setFocus();
        return;
    }
    closeWithReturn(password);
}
