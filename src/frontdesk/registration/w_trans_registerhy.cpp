/*
 * Builds the registration form for a guest with a card, adding the card number and points to the
 * shared fields. Leaving sle_hy runs lookUpCard, which reads the card through its own connection
 * and fills in whatever it finds. startEntry puts the focus in the card field so that this lookup
 * comes first, and addOwnFields passes the number on with the form's data.
 */
#include "frontdesk/registration/w_trans_registerhy.h"

#include "frontdesk/registration/member_registration.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace member_registration;
using registration_form::Language;

w_trans_registerhy::w_trans_registerhy(Language language, QWidget *parent)
    : RegistrationWindow(member_registration::edition(language), parent)
{
    st_25 = makeCaption("st_25");
    QPalette blue = st_25->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    st_25->setPalette(blue);
    sle_hy = makeEdit("sle_hy", 0);
    sle_hy->setReplacesGetFocus(true);
    sle_hy->setReplacesLoseFocus(true);
    st_26 = makeCaption("st_26");
    sle_8 = ui::make<QLineEdit>(gb_1, "sle_8");
    sle_8->setMinimumWidth(units::toPixelsX(560));

    // Five rows of label and field pairs, as the form groups them.
    const bool nationality = ddlb_gb != nullptr;
    // A cell names caption, field, starting column and, where wider, the field's span. sle_3
    // starts at 0 with its caption and spans 3 columns, so the next pair starts at 4. Without a
    // nationality field, ddlb_6 moves from 8 to 6 and spans 3, which ends the row at the same
    // column.
    QVector<Cell> fourth{{"st_8", "sle_3", 0, 3}, {"st_19", "sle_5", 4}};
    if (nationality)
        fourth << Cell{edition().nationalityCaption, "ddlb_gb", 6} << Cell{"st_20", "ddlb_6", 8};
    else
        fourth << Cell{"st_20", "ddlb_6", 6, 3};
    const QVector<QVector<Cell>> rows{
        {{"st_11", "st_1", 0}, {"st_25", "sle_hy", 2}, {"st_5", "sle_2", 4}, {nullptr, "gb_2", 6}, {"st_7", "em_1", 7}},
        {{"st_26", "sle_8", 0}, {"st_3", "ddlb_3", 2}, {"st_4", "sle_7", 4}, {"st_17", "ddlb_5", 6, 3}},
        {{"st_6", "ddlb_4", 0}, {"st_2", "sle_6", 2}, {"st_9", "em_2", 4}},
        fourth,
        {{"st_18", "sle_4", 0}, {"st_21", "ddlb_ywy", 2}, {"st_24", "ddlb_8", 4}, {"st_12", "ddlb_1", 6, 3}},
    };
    QStringList order{QStringLiteral("sle_2"), QStringLiteral("sle_hy")};
    if (nationality)
        order << QStringLiteral("ddlb_gb");
    order << QStringList{QStringLiteral("sle_8"), QStringLiteral("em_1"),   QStringLiteral("ddlb_3"),
                         QStringLiteral("sle_7"), QStringLiteral("ddlb_5"), QStringLiteral("ddlb_4"),
                         QStringLiteral("sle_6"), QStringLiteral("em_2"),   QStringLiteral("sle_4"),
                         QStringLiteral("sle_5"), QStringLiteral("ddlb_6"), QStringLiteral("sle_3"),
                         QStringLiteral("ddlb_ywy"), QStringLiteral("ddlb_1"), QStringLiteral("ddlb_8"),
                         QStringLiteral("ddlb_7"), QStringLiteral("sle_1"), QStringLiteral("ddlb_2"),
                         QStringLiteral("cb_1"),  QStringLiteral("cb_2"),   QStringLiteral("cb_3")};
    layOut(rows, {QStringLiteral("cb_1"), QStringLiteral("cb_2"), QStringLiteral("cb_3")}, order);

    // The lookup runs at each loss of focus, so returning to the card field and leaving it again
    // overwrites later corrections in the fields the card supplies.
    connect(sle_hy, &nvo_color_singlelineedit::losefocus, this, &w_trans_registerhy::lookUpCard);
}

void w_trans_registerhy::addOwnFields(registration_form::Form &form) const
{
    form.card = sle_hy->text();
}

void w_trans_registerhy::startEntry()
{
    sle_2->clear();
    sle_hy->clear();
    sle_hy->setFocus();
}

// Each value is optional, and one the card lacks leaves the operator's entry alone. Surrounding
// spaces are trimmed for the lookup only; the field keeps its text.
void w_trans_registerhy::lookUpCard()
{
    const CardFill fill = fillFromCard(registration::lookUpCard(db::sqlhy(), text::trimSpaces(sle_hy->text())));
    if (fill.name)
        sle_2->setText(*fill.name);
    // The outer test asks whether the sex is known, the inner one which it is: a stored false
    // still checks rb_2.
    if (fill.male)
        (*fill.male ? rb_1 : rb_2)->setChecked(true);
    if (fill.birth)
        em_2->setText(dateText(*fill.birth));
    if (fill.points)
        sle_8->setText(*fill.points);
    if (fill.documentNumber)
        sle_7->setText(*fill.documentNumber);
    if (fill.ethnicGroup) {
        // The list takes no typing: a group it does not hold leaves it as it is.
        if (const int found = itemShowing(ddlb_4, *fill.ethnicGroup); found >= 0)
            ddlb_4->setCurrentIndex(found);
    }
    if (fill.nativePlace)
        sle_6->setText(*fill.nativePlace);
}
