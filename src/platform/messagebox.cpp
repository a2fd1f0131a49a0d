#include "platform/messagebox.h"

#include "platform/busy_cursor.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>

namespace msg {
namespace {

Handler *installedHandler = nullptr;

QList<QMessageBox::StandardButton> standardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK: return {QMessageBox::Ok};
    case Buttons::OKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Buttons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case Buttons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    }
    return {QMessageBox::Ok};
}

QMessageBox::Icon dialogIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::StopSign: return QMessageBox::Critical;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

class ScreenHandler final : public Handler {
public:
    int show(const Box &box) override
    {
        QMessageBox dialog(dialogIcon(box.icon), box.title, box.text, QMessageBox::NoButton,
                           QApplication::activeWindow());
        const auto kinds = standardButtons(box.buttons);
        QList<QAbstractButton *> buttons;
        for (auto kind : kinds)
            buttons.append(dialog.addButton(kind));
        const int defaultIndex = qBound(1, box.defaultButton, int(buttons.size())) - 1;
        dialog.setDefaultButton(qobject_cast<QPushButton *>(buttons.at(defaultIndex)));
        dialog.exec();
        const int chosen = int(buttons.indexOf(dialog.clickedButton()));
        if (chosen >= 0)
            return chosen + 1;
        // Closed with Escape or the title bar: the cancelling button, else the last one.
        return int(buttons.size());
    }
};

} // namespace

int buttonCount(Buttons buttons)
{
    return int(standardButtons(buttons).size());
}

int messageBox(const QString &title, const QString &text, Icon icon, Buttons buttons, int defaultButton)
{
    static ScreenHandler screen;
    Handler *handler = installedHandler ? installedHandler : &screen;
    const busy_cursor::OverModal arrow;
    return handler->show(Box{title, text, icon, buttons, defaultButton});
}

void setHandler(Handler *handler)
{
    installedHandler = handler;
}

} // namespace msg
