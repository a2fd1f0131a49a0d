#pragma once

#include "platform/controls.h"

#include <QPointer>
#include <QPushButton>

class QLabel;

// The push button of the work windows. It sits in a sunken grey back panel, a static text 4
// layout units larger on every side that it lays under itself on its holder once, when it is
// first shown (or, when it is hidden then, when its window is first shown); the panel stays as
// it was made, wherever the button goes or whether it shows. A click on the panel does nothing.
// A default button is clicked by Enter and a cancel button by Esc anywhere in its window (a
// focused push button takes Enter itself); "&Q" in the text gives the mnemonic Alt+Q.
class uo_commandbutton : public QPushButton, public ui::OwnTextRoom {
    Q_OBJECT
public:
    // Fill of the back panel: RGB(198, 195, 198).
    static constexpr long kPanelColour = 13026246;
    // Width of the back panel beyond the button on each side, in layout units.
    static constexpr int kPanelMargin = 4;

    explicit uo_commandbutton(QWidget *parent = nullptr);
    explicit uo_commandbutton(const QString &text, QWidget *parent = nullptr);

    // Places the button at x, y with the given size (layout units).
    void place(int x, int y, int width, int height);

    // Esc anywhere in the window clicks a cancel button; while a pop-up is shown over the window
    // (windows::closeOnEscapeFirst) it closes the pop-up instead.
    bool isCancel() const { return m_cancel; }
    void setCancel(bool cancel);

    // The window that holds the button, through any containers between them.
    QWidget *uf_getparentwin() const;
    // Opens the back panel on the button's holder and lays it under the button, at the button's
    // place and visibility as they stand.
    void uf_stback();
    // The back panel, once it is made.
    QLabel *backPanel() const { return m_back; }

    // The caption is written as the style writes a push button's.
    QString roomText() const override { return text(); }
    QRect textRoom() const override;
    int textFlags() const override { return Qt::AlignCenter | Qt::TextShowMnemonic; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    bool m_cancel = false;
    QPointer<QWidget> m_window;
    QPointer<QLabel> m_back;
    bool m_backMade = false;
};
