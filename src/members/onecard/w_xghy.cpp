/*
 * Loads one account into the shared card form and writes the typed values back. The account as
 * loaded is kept in m_loaded and handed to the save together with the typed values; while it is
 * empty, nothing can be saved. A successful save is announced through CardEvents before the form
 * closes.
 */
#include "members/onecard/w_xghy.h"

#include "hotel/card_events.h"
#include "members/onecard/card_issue_data.h"
#include "members/onecard/names.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A list shows a stored text only when it is one of its items.
void choose(QComboBox *list, const QString &text)
{
    // findText() gives -1 for a text not in the list, and index -1 leaves the box with no choice
    // rather than a wrong one.
    list->setCurrentIndex(list->findText(text));
}

} // namespace

w_xghy::w_xghy(QWidget *parent) : CardForm(QString::fromLatin1(names::w_xghy), CardForm::Mode::Change, parent)
{
    setWindowTitle(QStringLiteral("修改会员"));
}

void w_xghy::onOpen()
{
    CardForm::onOpen();
    // The opener passes the card number as the window's string parameter.
    ls_hybh = message().stringParm;
    m_loaded = card_change::load(db::sqlhy(), ls_hybh);
    if (m_loaded)
        showAccount(*m_loaded);
    // Set outside the condition, so the number shows even when no account was loaded.
    sle_1->setText(ls_hybh);
}

void w_xghy::showAccount(const card_change::Loaded &account)
{
    sle_2->setText(account.name);
    choose(ddlb_1, account.kind);
    choose(ddlb_3, account.sex);
    choose(ddlb_2, account.state);
    // An account without a valid birth date shows an empty field.
    em_3->setText(account.birth.isValid() ? account.birth.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    em_1->setText(QString::number(account.points));
    sle_3->setText(account.phone);
    em_2->setText(account.value.toPlain());
    choose(ddlb_4, account.level);
    mle_1->setPlainText(account.remark);
    sle_cs->setText(QString::number(account.uses));
    em_4->setText(QString::number(account.payments));
    // The goods as the picker hands them: an item code.
    if (ddlb_1->currentText() == card_issue::kCountCard)
        sle_sb->setText(card_change::goodsCodeOf(db::sqlca(), account.goods));
}

void w_xghy::save()
{
    wf_clicked();
    // The two password fields have to agree only for a stored-value card; for other kinds they are
    // not compared.
    if (ddlb_1->currentText() == card_issue::kStoredValueCard && sle_5->text() != sle_4->text()) {
        refuse(sle_5, card_issue::checkText(card_issue::Check::Password), msg::Icon::Question);
        return;
    }
    card_issue::CardFacts facts = typedFacts();
    if (!takeFigures(facts))
        return;
    if (sle_1->text().isEmpty() || facts.kind.isEmpty())
        return;
    // The account was not found at opening, so there is no loaded state to save against.
    if (!m_loaded) {
        msg::messageBox(QStringLiteral("错误"), card_change::goneText(ls_hybh), msg::Icon::StopSign);
        return;
    }
    // xfcs: digits only, as its mask takes them.
    const card_change::Typed typed{facts, em_4->text().toLongLong(), sle_5->text()};
    // On failure the form stays open with the typed values, and no listener is told of a change.
    if (!card_change::save(*m_loaded, typed))
        return;
    emit CardEvents::instance().accountSaved(ls_hybh);
    closeLater();
}
