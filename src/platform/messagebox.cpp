#include "platform/messagebox.h"

#include "platform/busy_cursor.h"

#include <QApplication>
#include <QGridLayout>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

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

// The width a desktop's title bar needs to write `title` whole: about two lines of its font
// high, it holds the window's icon and three buttons (minimise, maximise, close), each square,
// with a line's height of margin at each end. Qt sizes a box by its text and keeps only a
// little room for the title, so a short text's box showed its title cut to an ellipsis.
int titleBarWidth(const QString &title)
{
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int line = metrics.height();
    return metrics.horizontalAdvance(title) + 4 * (2 * line) + 2 * line;
}

void keepTitleWhole(QMessageBox &dialog)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(titleBarWidth(dialog.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

class ScreenHandler final : public Handler {
public:
    int show(const Box &box) override
    {
        QMessageBox dialog(dialogIcon(box.icon), box.title, box.text, QMessageBox::NoButton,
                           QApplication::activeWindow());
        keepTitleWhole(dialog);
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
