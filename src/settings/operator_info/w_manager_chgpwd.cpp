#include "settings/operator_info/w_manager_chgpwd.h"

#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/password_field.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/operator_info/password_change_data.h"
#include "uikit/w_renskin.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "settings/operator_info/names.h"

#include <QLabel>

namespace {

const QString kHint = QStringLiteral("提示");
const QString kWrongOld = QStringLiteral("旧密码输入错误，请重输！");

} // namespace

w_manager_chgpwd::w_manager_chgpwd(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_manager_chgpwd), parent)
{
    setWindowTitle(QStringLiteral("修改密码"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(units::toPixelsX(1454), units::toPixelsY(556));

    auto label = [this](const char *name, const QString &caption, int y) {
        auto *st = new QLabel(caption, this);
        st->setObjectName(QString::fromLatin1(name));
        st->setGeometry(units::rect(46, y + 12, 357, 72));
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return st;
    };
    auto edit = [this](const char *name, int y) {
        auto *sle = new nvo_color_singlelineedit(this);
        sle->setObjectName(QString::fromLatin1(name));
        sle->setGeometry(units::rect(430, y, 960, 88));
        ui::makePasswordField(sle);
        // The whole entry selected as it takes the focus, by a click too.
        ui::selectOnEntry(sle);
        return sle;
    };
    st_2 = label("st_2", QStringLiteral("旧密码(&O):"), 36);
    sle_1 = edit("sle_1", 36);
    st_1 = label("st_1", QStringLiteral("新密码(&N):"), 152);
    sle_2 = edit("sle_2", 152);
    st_3 = label("st_3", QStringLiteral("确认密码(&P):"), 268);
    sle_3 = edit("sle_3", 268);
    st_2->setBuddy(sle_1);
    st_1->setBuddy(sle_2);
    st_3->setBuddy(sle_3);

    cb_1 = new uo_commandbutton(QStringLiteral("确定(&Y)"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->place(576, 400, 370, 100);
    cb_1->setDefault(true);
    cb_2 = new uo_commandbutton(QStringLiteral("取消(&N)"), this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->place(1020, 400, 370, 100);
    cb_2->setCancel(true);
    setTabOrder(sle_1, sle_2);
    setTabOrder(sle_2, sle_3);
    setTabOrder(sle_3, cb_1);
    setTabOrder(cb_1, cb_2);

    ole_1 = new ole_skin(this);
    ole_1->hide();

    connect(cb_1, &QPushButton::clicked, this, &w_manager_chgpwd::confirm);
    connect(cb_2, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_manager_chgpwd::onOpen()
{
    skin_loading::loadShort(this, ole_1);
    setWindowTitle(QStringLiteral("【") + session::current().login_name + QStringLiteral("】修改密码"));
    sle_1->clear();
    sle_2->clear();
    sle_3->clear();
    sle_1->setFocus();
}

void w_manager_chgpwd::focusSelected(nvo_color_singlelineedit *edit)
{
    edit->setFocus();
    edit->selectAll();
}

void w_manager_chgpwd::confirm()
{
    const Session &g = session::current();

    // The old password exactly as typed, blanks included.
    const QString old = sle_1->text();
    if (text::trimSpaces(old).isEmpty() || !text::passwordMatches(g.login_pwd, old)) {
        if (trynum <= 1) {
            closeLater();
            msg::messageBox(kHint, kWrongOld);
            return;
        }
        --trynum;
        msg::messageBox(kHint, kWrongOld);
        focusSelected(sle_1);
        return;
    }

    if (sle_2->text() != sle_3->text()) {
        msg::messageBox(kHint, QStringLiteral("两次新密码输入不一致，请重输！"));
        focusSelected(sle_2);
        return;
    }
    if (const text::PasswordCheck check = text::checkNewPassword(sle_2->text()); !check.ok()) {
        msg::messageBox(kHint, check.message);
        focusSelected(sle_2);
        return;
    }

    if (!password_change::operatorOnFile(db::sqlca(), g.login_name)) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("读取系统数据错误！"));
        return;
    }

    if (msg::messageBox(kHint, QStringLiteral("你确认要更改密码？"), msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return;

    // A failure has been reported; the window closes either way.
    if (password_change::changeOwnPassword(sle_2->text()))
        msg::messageBox(QStringLiteral("成功"), QStringLiteral("你的密码修改成功，请记住你的新密码并保密！"));
    closeLater();
}
