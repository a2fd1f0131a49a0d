/*
 * Issues a new card account from the form in stages: the typed facts are checked, the figures are
 * taken, and the account is written. A stage that fails ends the save, so accountSaved is emitted
 * and closeLater is called only after issue reports the account as saved.
 */
#include "members/onecard/w_zjhy.h"

#include "hotel/card_events.h"
#include "members/onecard/card_issue_data.h"
#include "members/onecard/names.h"

#include <QComboBox>
#include <QLineEdit>

w_zjhy::w_zjhy(QWidget *parent) : CardForm(QString::fromLatin1(names::w_zjhy), CardForm::Mode::Issue, parent)
{
    setWindowTitle(QStringLiteral("一卡通发卡"));
}

void w_zjhy::save()
{
    wf_clicked();
    card_issue::CardFacts facts = typedFacts();
    const card_issue::Check failed = card_issue::check(facts, sle_5->text());
    switch (failed) {
    case card_issue::Check::None:
        break;
    case card_issue::Check::Number:
        refuse(sle_1, card_issue::checkText(failed));
        return;
    case card_issue::Check::Kind:
        refuse(ddlb_1, card_issue::checkText(failed));
        return;
    case card_issue::Check::Level:
        refuse(ddlb_4, card_issue::checkText(failed));
        return;
    case card_issue::Check::Password:
        refuse(sle_5, card_issue::checkText(failed), msg::Icon::Question);
        return;
    }
    // The order matters: when takeFigures returns false, the || stops there and issue is not
    // called.
    if (!takeFigures(facts) || !card_issue::issue(facts).saved)
        return;
    emit CardEvents::instance().accountSaved(facts.number);
    closeLater();
}
