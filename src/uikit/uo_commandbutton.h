#pragma once

#include "platform/controls.h"

#include <QPointer>
#include <QPushButton>

// The push button of the work windows. It stands in a sunken grey frame 4 layout units wide
// that it paints itself, so the frame moves, resizes, hides and shows with the button; a click
// on the frame does nothing. A default button is clicked by Enter and a cancel button by Esc
// anywhere in its window (a focused push button takes Enter itself); "&Q" in the text gives
// the mnemonic Alt+Q.
class uo_commandbutton : public QPushButton, public ui::OwnTextRoom {
    Q_OBJECT
public:
    // Fill of the frame: RGB(198, 195, 198).
    static constexpr long kPanelColour = 13026246;
    // Width of the frame on each side, in layout units.
    static constexpr int kPanelMargin = 4;

    explicit uo_commandbutton(QWidget *parent = nullptr);
    explicit uo_commandbutton(const QString &text, QWidget *parent = nullptr);

    // Places the button face at x, y with the given size (layout units); the frame lies
    // around it, so the widget itself is 4 units larger on every side.
    void place(int x, int y, int width, int height);
    // The button face in the parent's pixel coordinates.
    QRect buttonGeometry() const;

    // Esc anywhere in the window clicks a cancel button; while a pop-up is shown over the window
    // (windows::closeOnEscapeFirst) it closes the pop-up instead.
    bool isCancel() const { return m_cancel; }
    void setCancel(bool cancel);

    // The window that holds the button, through any containers between them.
    QWidget *uf_getparentwin() const;

    // The caption is written as the style writes a push button's, on the face.
    QString roomText() const override { return text(); }
    QRect textRoom() const override;
    int textFlags() const override { return Qt::AlignCenter | Qt::TextShowMnemonic; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect faceRect() const;
    QMargins panelMargins() const;
    void watchWindow();

    bool m_cancel = false;
    QPointer<QWidget> m_window;
};
