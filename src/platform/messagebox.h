#pragma once

#include <QString>

// The one message box of the program, with the runtime's semantics: a title, a text, an icon,
// a set of buttons and the default button (1 = first); returns the number of the button chosen
// (1, 2 or 3 from the left). Tests install a handler that records boxes and answers them.
namespace msg {

enum class Icon { Information, StopSign, Exclamation, Question, None };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct Box {
    QString title;
    QString text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::OK;
    int defaultButton = 1;
};

int buttonCount(Buttons buttons);

class Handler {
public:
    virtual ~Handler() = default;
    virtual int show(const Box &box) = 0;
};

int messageBox(const QString &title, const QString &text, Icon icon = Icon::Information,
               Buttons buttons = Buttons::OK, int defaultButton = 1);

// Replaces the handler; nullptr restores the dialog shown on screen.
void setHandler(Handler *handler);

} // namespace msg
