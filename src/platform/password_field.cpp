#include "platform/password_field.h"

#include "platform/text.h"

#include <QLineEdit>

namespace ui {

void makePasswordField(QLineEdit *field)
{
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(text::kMaximumPasswordCharacters);
}

} // namespace ui
