#pragma once

#include "platform/controls.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

#include <array>

// Push button with the Windows XP look: a rounded face with three bevel lines along each edge,
// an optional picture on the left and a centred caption. Its faces follow the mouse and the
// keyboard focus (normal, focused, mouse-over, pressed, disabled).
//
// The caption comes from the tag ("确定(&Y)"): until the button is first shown, setting the tag
// sets the caption; afterwards only of_text() changes it. "&" marks the mnemonic (Alt+Y).
// The button is laid out when it is first shown and when a picture is set: its background, bevel
// lines, caption width and focus rectangle keep that layout, whatever its size later; each face
// places the picture and the caption again.
// `clicked` is emitted at once on a mouse release inside the button after a press on it, and on
// the release of Space pressed on the focused button. Enter on the focused button, Enter in the
// holding window when the button is the default, Esc there when it is the cancel button, and
// the mnemonic show the pressed face, hold the program for 50 ms, show the normal face and
// emit `clicked` before the key's handling returns. The arrow keys move the
// focus: Up and Left to the previous control, Down and Right to the next.
class uo_xpbutton : public QAbstractButton, public ui::OwnTextRoom {
    Q_OBJECT
    Q_PROPERTY(QString tag READ tag WRITE setTag)

public:
    enum class Face { Normal, NormalFocused, Raised, Lowered, Disabled };
    Q_ENUM(Face)

    // The bevel lines: outer, second and third (innermost, shown in the mouse-over face only).
    enum Line { Top, Left, Right, Bottom, Top1, Left1, Right1, Bottom1, Top2, Left2, Right2, Bottom2, LineCount };

    // Fills of the faces: normal and mouse-over, pressed, disabled.
    static constexpr long kRaisedColour = 15132904;   // 232, 232, 230
    static constexpr long kLoweredColour = 14213344;  // 224, 224, 216
    static constexpr long kDisabledColour = 15267064; // 248, 244, 232
    // How long a click from the keyboard holds the pressed face.
    static constexpr int kKeyClickMs = 50;

    explicit uo_xpbutton(QWidget *parent = nullptr);
    explicit uo_xpbutton(const QString &tag, QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    void setTag(const QString &tag);

    // Colour around the rounded face and behind the picture (until the next face drawing).
    void of_backcolor(long colour);
    // Back to the holder's background colour as it was when the button was first shown.
    void of_setcolor();
    // Sets the picture: only a name ending with "!" is taken and shown; any other name empties
    // picture_name() and leaves a picture already shown as it is.
    void of_addpicture(const QString &pictureName);
    // Shows the picture named by picture_name() and lays the button out again, or hides the
    // picture when there is none.
    void of_showpic();
    // Lays the button out for its present size.
    void of_setposition();
    // Sets the caption and its mnemonic.
    void of_text(const QString &text);
    // Enables or disables the button and draws the matching face.
    void of_enabled(bool enabled);
    // Moves the keyboard focus into the button.
    void of_setfoucs();
    // Enter anywhere in the holding window clicks a default button.
    void of_default(bool isDefault);
    // Esc anywhere in the holding window clicks a cancel button; while a pop-up is shown over the
    // window (windows::closeOnEscapeFirst) it closes the pop-up instead.
    void of_cancel(bool isCancel);
    bool isDefault() const { return m_default; }
    bool isCancel() const { return m_cancel; }

    // One placement of the picture or the caption, in layout units: "PictureX", "PictureY",
    // "CaptionX", "CaptionY", "Caption Width", and the pressed positions "PictureX Lowered",
    // "PictureY Lowered", "CaptionX Lowered", "CaptionY Lowered". Any other name gives -1.
    double of_calc(const QString &type) const;

    QString picture_name() const { return m_pictureName; }
    bool isPictureShown() const { return m_pictureShown; }
    // The colour around the face, and the holder's background taken when first shown.
    long backcolor() const { return m_backcolor; }
    long backgndcolor() const { return m_backgndcolor; }
    // The face drawn last.
    Face face() const { return m_face; }
    // The dotted focus rectangle of the last layout, in pixels; shown with the enabled faces
    // while focused.
    QRect focusRect() const { return m_focusRect; }
    // Where the caption is written on the present face (centred), in pixels: where the face put
    // it, as wide as the last layout made it.
    QString roomText() const override { return text(); }
    QRect textRoom() const override;
    int textFlags() const override { return Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic; }
    bool isFocusRectShown() const { return m_focusRectShown; }

    // The window that holds the button, through any containers between them.
    QWidget *holdingWindow() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Faces.
    void of_drawnormal();
    void of_drawraised();
    void of_drawlowered();
    void of_drawdisabled();
    void setFace(Face face, long border, long fill, const long *lines, int lineCount);
    // The picture first, then the caption, at the places of the plain or the pressed face.
    void placePictureAndCaption(bool lowered);

    void construct();
    void keyboardClick();
    void watchWindow();
    bool isInside(const QPoint &pos) const;

    QString m_tag;
    QString m_pictureName;
    QPixmap m_picture;
    bool m_pictureShown = false;
    bool m_constructed = false;
    bool m_default = false;
    bool m_cancel = false;

    // Interaction state.
    bool m_focus = false;    // the button holds the keyboard focus
    bool m_clicked = false;  // the left mouse button went down on the button and is still down
    bool m_mouseIn = false;  // the pointer was last seen over the button
    bool m_spacebar = false; // Space went down on the button and has not come up

    // What the last face drawing set.
    Face m_face = Face::Normal;
    long m_backcolor;
    long m_backgndcolor = 0;
    long m_borderColour = 0;
    long m_fillColour = kRaisedColour;
    long m_pictureBackColour = kRaisedColour;
    long m_captionBackColour = kRaisedColour;
    long m_captionColour = 0;
    std::array<long, LineCount> m_lineColours{};
    // The last layout: the size it was made for (layout units), the caption's width and the
    // focus rectangle; and where the last face put the picture and the caption.
    QSize m_layoutSize;
    int m_captionWidth = 0;
    QRect m_focusRect;
    QPoint m_picturePos;
    QPoint m_captionPos;
    bool m_thirdLinesShown = false;
    bool m_lowered = false;
    bool m_focusRectShown = false;

    QPointer<QWidget> m_window;
};
