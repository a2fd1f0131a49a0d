#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

// The buttons of the one-card dialogs.
namespace caption_buttons {

// A button that only shows a caption: it takes no focus and does nothing.
QPushButton *caption(QWidget *parent, const char *name, const QString &text, const QRect &geometry = {});
// A command button that Enter in a field never clicks through the dialog.
QPushButton *command(QWidget *parent, const char *name, const QString &text, const QRect &geometry = {});

} // namespace caption_buttons
