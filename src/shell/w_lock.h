#pragma once

#include "platform/windows.h"

#include <QPointer>
#include <QTimer>

class QGroupBox;
class QLabel;
class nvo_color_singlelineedit;
class uo_commandbutton;

// "系统已锁定": keeps the frame hidden until the logged-in operator types his password. The
// title shows the PC's clock, renewed every second. Closing the window in any other way ends
// the program at once: neither the frame's exit question nor its exit journal row runs.
class w_lock : public ResponseWindow {
    Q_OBJECT
public:
    // `frame` is the window hidden while locked; none given: the open frame.
    explicit w_lock(QWidget *frame = nullptr, QWidget *parent = nullptr);

    void onOpen() override;
    void onClose() override;

    // True once the right password was typed, just before the window closes.
    bool cflags = false;

    // "系统已锁定 " with the PC's short date and its time.
    static QString lockTitle();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void unlock();
    void showTitle();

    QPointer<QWidget> m_frame;
    QTimer m_timer;  // renews the title every second

    QGroupBox *gb_1;                  // framed by the operator's name
    QLabel *st_2;                     // caption of sle_1
    nvo_color_singlelineedit *sle_1;  // the password
    uo_commandbutton *cb_1;           // 确定: tries the password (also Enter and Esc)
};
