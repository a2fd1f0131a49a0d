/*
 * Runs the batch mode of the shared card form: the two ends of the range and the typed facts are
 * checked, the figures taken, a large range confirmed, and only then are the cards issued. A
 * refusal, a No or a failed issue returns early and leaves the form open with its entries.
 */
#include "members/onecard/w_plzjhy.h"

#include "hotel/card_events.h"
#include "members/onecard/batch_issue_data.h"
#include "members/onecard/names.h"
#include "platform/messagebox.h"

#include <QComboBox>
#include <QLineEdit>

w_plzjhy::w_plzjhy(QWidget *parent) : CardForm(QString::fromLatin1(names::w_plzjhy), CardForm::Mode::Batch, parent)
{
    setWindowTitle(QStringLiteral("批量发卡"));
}

void w_plzjhy::save()
{
    wf_clicked();
    batch_issue::Batch batch{sle_1->text(), sle_2->text(), typedFacts()};
    const batch_issue::Check failed = batch_issue::check(batch);
    switch (failed) {
    case batch_issue::Check::None:
        break;
    // A wrong order of the two numbers is refused at the start field, just like a bad start.
    case batch_issue::Check::Start:
    case batch_issue::Check::Order:
        refuse(sle_1, batch_issue::checkText(failed));
        return;
    case batch_issue::Check::End:
        refuse(sle_2, batch_issue::checkText(failed));
        return;
    case batch_issue::Check::Kind:
        refuse(ddlb_1, batch_issue::checkText(failed));
        return;
    case batch_issue::Check::Level:
        refuse(ddlb_4, batch_issue::checkText(failed));
        return;
    }
    if (!takeFigures(batch.shared))
        return;
    const qint64 cards = batch_issue::cardCount(batch);
    // A range of exactly kAskAbove cards goes through unasked; one card more brings the question,
    // and only answer 1, Yes, goes on.
    if (cards > batch_issue::kAskAbove
        && msg::messageBox(QStringLiteral("提示"), batch_issue::largeRangeQuestion(cards), msg::Icon::Question,
                           msg::Buttons::YesNo, 2)
               != 1)
        return;
    const batch_issue::Outcome outcome = batch_issue::issue(batch);
    if (!outcome.saved)
        return;
    msg::messageBox(QStringLiteral("提示"), batch_issue::kIssued);
    // Names the first card of the batch; the card list listens to this signal, reads itself again
    // and stands on that card.
    emit CardEvents::instance().accountSaved(outcome.first);
    closeLater();
}
