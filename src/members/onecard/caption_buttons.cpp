/*
 * Makes the dialogs' push buttons, with caption() building on command() and then taking the focus
 * away.
 */
#include "members/onecard/caption_buttons.h"

#include "platform/controls.h"

#include <QPushButton>

namespace caption_buttons {

QPushButton *command(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = ui::make<QPushButton>(parent, name, geometry);
    button->setText(text);
    // Inside a QDialog a push button is auto-default, and Enter would click it.
    button->setAutoDefault(false);
    return button;
}

QPushButton *caption(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    QPushButton *button = command(parent, name, text, geometry);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace caption_buttons
