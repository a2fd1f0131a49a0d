/*
 * Builds the frame's plain base window in its constructor, setting a name and title that w_main
 * replaces with its own.
 */
#include "shell/w_windows.h"

#include "platform/units.h"

#include <QApplication>
#include <QScreen>

w_windows::w_windows(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("w_windows"));
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    resize(units::toPixelsX(1979), units::toPixelsY(1124));
    // Centring uses the window's own rect, so it follows the resize; without a screen no move is
    // made.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
