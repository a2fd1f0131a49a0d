/*
 * Builds the labels, amount entry and buttons of the correction windows on the parent each is
 * given, and wraps their message boxes and closing; nothing here keeps state between calls or
 * touches the database.
 */
#include "finance/night_audit/correction_form.h"

#include "finance/night_audit/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_imflatbutton.h"

#include <QLabel>

namespace correction_form {

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    QLabel *l = ui::label(parent, name, text, geometry);
    // A fresh QFont replaces the label's font whole, so a weight or style set earlier does not
    // carry over.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    l->setFont(arial);
    ui::setTextColour(l, QColor(0, 0, 255));
    return l;
}

nvo_color_editmask *amountField(QWidget *parent, const QRect &geometry)
{
    auto *field = ui::make<nvo_color_editmask>(parent, "em_1", geometry);
    field->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###,###,###.00"));
    field->setSpin(true);
    field->setSpinRange(0, std::nullopt);
    return field;
}

void setAmount(nvo_color_editmask *field, Money amount)
{
    field->setText(amount.toPlain());
}

uo_imflatbutton *button(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *b = ui::named(new uo_imflatbutton(text, parent), name);
    b->setNormalpicname(QString());
    // In a Qt dialog an auto-default button can be pressed by Enter from another field, which here
    // could start a correction unasked.
    b->setAutoDefault(false);
    b->place(x, y, uo_imflatbutton::kDefaultWidth, uo_imflatbutton::kDefaultHeight);
    return b;
}

void show(const audit_corrections::Outcome &outcome)
{
    msg::messageBox(outcome.title, outcome.text, msg::Icon::Information);
}

bool confirmed(const QString &question)
{
    // The result is the pressed button's number: 1 is Yes, and any other value counts as a
    // refusal.
    return msg::messageBox(audit_corrections::kQuestionTitle, question, msg::Icon::Question, msg::Buttons::YesNo, 2) == 1;
}

void closeAndReload(ResponseWindow *window)
{
    window->closeLater();
    windows::raiseClicked(QString::fromLatin1(names::w_ys), QStringLiteral("cb_2"), windows::Raise::Queued);
}

} // namespace correction_form
