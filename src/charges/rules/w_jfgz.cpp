#include "charges/rules/w_jfgz.h"

#include "charges/rules/names.h"
#include "charges/rules/posting_rule_data.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

w_jfgz::w_jfgz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_jfgz), parent)
{
    setWindowTitle(QStringLiteral("计费规则"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(520, 230);

    gb_1 = ui::make<QGroupBox>(this, "gb_1", QRect(12, 8, 496, 160));
    gb_1->setTitle(QStringLiteral("房费计算规则"));
    rb_1 = ui::make<QRadioButton>(gb_1, "rb_1", QRect(16, 30, 470, 26));
    rb_1->setText(QStringLiteral("系统根据客人实住天数在退房时自动计算房费"));
    rb_1->setChecked(true);
    rb_2 = ui::make<QRadioButton>(gb_1, "rb_2", QRect(16, 72, 470, 26));
    rb_2->setText(QStringLiteral("每天通过夜审人工审查通过后手工过房费"));
    rb_3 = ui::make<QRadioButton>(gb_1, "rb_3", QRect(16, 114, 240, 26));
    rb_3->setText(QStringLiteral("系统自动夜审过房费 夜审时间："));
    em_1 = minuteField(gb_1, "em_1", QRect(258, 114, 80, 26));

    cb_1 = ui::make<QPushButton>(this, "cb_1", QRect(268, 184, 110, 32));
    cb_1->setText(QStringLiteral("确定(&Q)"));
    cb_2 = ui::make<QPushButton>(this, "cb_2", QRect(398, 184, 110, 32));
    cb_2->setText(QStringLiteral("退出(&E)"));

    connect(cb_1, &QPushButton::clicked, this, &w_jfgz::save);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_2);
}

void w_jfgz::onOpen()
{
    centre();
    // A rule that cannot be read, or a mode other than the three, leaves mode 1 shown.
    const posting_rule::Rule rule = posting_rule::readRule(db::sqlca());
    switch (rule.mode) {
    case posting_rule::AtCheckOut:
        rb_1->setChecked(true);
        break;
    case posting_rule::ByHandAfterAudit:
        rb_2->setChecked(true);
        break;
    case posting_rule::AtNightAudit:
        rb_3->setChecked(true);
        if (rule.yssj.isValid())
            em_1->setText(rule.yssj.time().toString(QStringLiteral("HH:mm")));
        break;
    default:
        break;
    }
}

int w_jfgz::chosenMode() const
{
    if (rb_3->isChecked())
        return posting_rule::AtNightAudit;
    if (rb_2->isChecked())
        return posting_rule::ByHandAfterAudit;
    return posting_rule::AtCheckOut;
}

void w_jfgz::save()
{
    if (posting_rule::saveRule(chosenMode(), em_1->time()))
        msg::messageBox(QStringLiteral("提示"), posting_rule::kSaved);
}
