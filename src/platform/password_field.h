#pragma once

class QLineEdit;

namespace ui {

// Makes a field that sets or types an operator password: characters hidden, and at most
// text::kMaximumPasswordCharacters of them, the same in every such field.
void makePasswordField(QLineEdit *field);

} // namespace ui
