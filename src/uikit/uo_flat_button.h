#pragma once

#include <QFrame>
#include <QString>

class QLabel;

// A flat toolbar button: a small picture (`lv_1`) above a caption (`st_1`). Moving the mouse over
// it shows a thin raised frame (`ln_left`, `ln_top`, `ln_down`, `ln_right`); the frame sinks
// while the left button is held down on it and rises at the release, when `mouseup` runs the
// window's action. The button never hides its frame itself: the placing window calls
// uo_focuse(false) when the mouse is over anything else.
class uo_flat_button : public QFrame {
    Q_OBJECT
public:
    explicit uo_flat_button(QWidget *parent = nullptr);

    // Sets the caption and keeps the picture.
    void uo_setcaption(const QString &caption);
    // Sets the caption and the picture: 1 add, 2 delete, 3 find, 4 print, 5 close.
    void uo_setcaption(const QString &caption, int bmp);
    void uo_up() {}
    // Shows (true) or hides (false) the frame; its colours stay as they are.
    void uo_focuse(bool value);
    // The button's action, as a release over it runs it (Esc clicks a window's close button so).
    Q_INVOKABLE void click() { emit mouseup(); }

signals:
    // The mouse moved over the button (after the button showed its frame).
    void mousemove();
    // The left button was released over the button (after the frame rose): the button's action.
    void mouseup();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutControls();
    void setFrameColours(bool pressed);

    QLabel *m_picture;
    QLabel *m_caption;
    QWidget *m_left;
    QWidget *m_top;
    QWidget *m_down;
    QWidget *m_right;
};
