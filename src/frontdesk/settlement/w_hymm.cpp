#include "frontdesk/settlement/w_hymm.h"

#include "frontdesk/settlement/names.h"
#include "hotel/stored_value.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kHint = QStringLiteral("提示");
const QString kWrongPassword = QStringLiteral("输入会员原密码不正确,请重新输入.");

QFont dialogFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    return font;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *control = ui::make<QPushButton>(parent, name, geometry);
    control->setText(text);
    control->setFont(dialogFont());
    // Enter is the password box's own: it never clicks a button through the dialog as well.
    control->setAutoDefault(false);
    return control;
}

} // namespace

w_hymm::w_hymm(QWidget *parent) : w_renskin(QString::fromLatin1(names::w_hymm), parent)
{
    setWindowTitle(QStringLiteral("会员密码"));
    setFixedSize(units::toPixelsX(1061), units::toPixelsY(592));

    cb_1 = button(this, "cb_1", QStringLiteral("会员密码:"), units::rect(50, 120, 300, 96));
    cb_1->setFocusPolicy(Qt::NoFocus);
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(370, 124, 610, 88));
    sle_1->setFont(dialogFont());
    // The card's password may be of any length: the box takes what is typed.
    sle_1->setEchoMode(QLineEdit::Password);
    cb_2 = button(this, "cb_2", QStringLiteral("确定"), units::rect(210, 330, 280, 104));
    cb_3 = button(this, "cb_3", QStringLiteral("取消"), units::rect(580, 330, 280, 104));
    setTabOrder(sle_1, cb_2);
    setTabOrder(cb_2, cb_3);

    connect(sle_1, &QLineEdit::returnPressed, this, [this] {
        cb_2->setFocus();
        cb_2->click();
    });
    connect(cb_2, &QPushButton::clicked, this, &w_hymm::check);
    connect(cb_3, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_hymm::onOpen()
{
    w_renskin::onOpen();
    ls_js = message().stringParm;
    sle_1->setFocus();
}

void w_hymm::check()
{
    Transaction &members = db::sqlhy();
    if (stored_value::passwordMatches(members, ls_js, sle_1->text())) {
        closeWithReturn(stored_value::kPasswordConfirmed);
        return;
    }
    sle_1->setFocus();
    sle_1->selectAll();
    // A card that cannot be read is refused like a wrong password, with the reason added.
    const QString reason = members.sqlcode == -1 ? QStringLiteral("\n") + members.failureReason() : QString();
    msg::messageBox(kHint, kWrongPassword + reason, msg::Icon::Question);
}
