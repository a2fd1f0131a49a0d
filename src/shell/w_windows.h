#pragma once

#include <QMainWindow>

// The ancestor of the frame: an ordinary resizable top-level window with title bar, control
// menu, minimise and maximise boxes, the button-face background and the application's icon,
// centred on the screen. It has no behaviour of its own: its open and key events do nothing,
// so every hot key of the frame is an accelerator of its menu.
class w_windows : public QMainWindow {
    Q_OBJECT
public:
    explicit w_windows(QWidget *parent = nullptr);
};
