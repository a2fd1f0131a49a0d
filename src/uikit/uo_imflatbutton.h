#pragma once

#include "platform/controls.h"
#include "uikit/uo_tooltip.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRect>

// A flat push button that draws itself: a face in the colour of its look (or a tiled background
// bitmap), an optional picture beside, above, below or under the caption, and the caption.
// While the pointer is over it the button shows its hover look; while the left button holds it
// down (or Space or Enter while it has the focus) its pressed look. A mouse click raises
// `clicked` after the release, posted, so it arrives once the button shows its released look;
// a release outside the button raises nothing, and a double click raises one click. Keys click
// at once: Space (at its release) and Enter on the focused button, Enter that no control takes
// anywhere in the window on the default button and Esc on the cancel button, also while the
// button is hidden. The tag is shown as a tooltip when tooltiptype asks for one.
class uo_imflatbutton : public QPushButton, public ui::OwnTextRoom {
    Q_OBJECT
    Q_PROPERTY(QString tag READ tag WRITE setTag)
public:
    // A rectangle as left, top, right and bottom in pixels (right and bottom exclusive).
    struct tagrect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        QRect toRect() const { return QRect(left, top, right - left, bottom - top); }
        bool operator==(const tagrect &) const = default;
    };

    // Edge of a look: none, the frame in bordercolor, a raised or a sunken edge.
    enum class Edge { None, Frame, Raised, Sunken };
    // Picture of a look: none, the normal one, the hover one, the normal one greyed.
    enum class Picture { None, Normal, Hover, Disabled };
    // How the button looks now; colours are long colour values (blue * 65536 + green * 256 + red).
    struct Look {
        long face = 0;
        Edge edge = Edge::None;
        Picture picture = Picture::None;
        long caption = 0;
        bool shifted = false;    // picture and caption moved 1 pixel right and down
        bool focusRect = false;  // dotted rectangle 4 pixels inside the edge
    };

    // Size of a new button, in layout units.
    static constexpr int kDefaultWidth = 407;
    static constexpr int kDefaultHeight = 124;
    // Default colours: RGB(236, 233, 216), RGB(242, 238, 230), RGB(0, 128, 192), RGB(128, 128, 128).
    static constexpr long kColorBkOut = 14215660;
    static constexpr long kColorBkIn = 15134450;
    static constexpr long kColorBkDown = 15134450;
    static constexpr long kBorderColor = 12615680;
    static constexpr long kDisableFontColor = 8421504;
    // Values of tooltiptype.
    static constexpr int kNoTooltip = 0;
    static constexpr int kRectangleTooltip = 1;
    static constexpr int kBalloonTooltip = 2;

    explicit uo_imflatbutton(QWidget *parent = nullptr);
    explicit uo_imflatbutton(const QString &text, QWidget *parent = nullptr);
    ~uo_imflatbutton() override;

    // Places the button at x, y with the given size, all in layout units.
    void place(int x, int y, int width, int height);

    // Pictures by name (see image_handles.h): the normal look's, the hover look's and a
    // background bitmap tiled over the face. Empty means none.
    QString normalpicname() const { return m_normalpicname; }
    void setNormalpicname(const QString &name);
    QString mmovepicname() const { return m_mmovepicname; }
    void setMmovepicname(const QString &name);
    QString bkbmpname() const { return m_bkbmpname; }
    void setBkbmpname(const QString &name);
    // Side of the picture in pixels; 0 or less chooses it from the button's size. A larger
    // side than the button grows the button.
    int picsize() const { return m_picsize; }
    void setPicsize(int pixels);
    // 0 picture left of the caption, 1 above, 2 right, 3 below, 4 picture at the top-left corner
    // under a caption centred on the whole button, with no hover or pressed face or edge.
    int picAlign() const { return m_picAlign; }
    void setPicAlign(int align);
    // When on, every set-up (creation, resize, a new picture) takes the background colour of the
    // button's window as colorBkOut.
    bool parentcolor() const { return m_parentcolor; }
    void setParentcolor(bool on);

    long colorBkOut() const { return m_colorBkOut; }
    void setColorBkOut(long colour);
    long colorBkIn() const { return m_colorBkIn; }
    void setColorBkIn(long colour);
    long colorBkDown() const { return m_colorBkDown; }
    void setColorBkDown(long colour);
    bool border() const { return m_border; }
    void setBorder(bool on);
    long bordercolor() const { return m_bordercolor; }
    void setBordercolor(long colour);
    long fontcolor() const { return m_fontcolor; }
    void setFontcolor(long colour);
    long disablefontcolor() const { return m_disablefontcolor; }
    void setDisablefontcolor(long colour);
    long moveinfontcolor() const { return m_moveinfontcolor; }
    void setMoveinfontcolor(long colour);
    // 0 no tooltip, 1 rectangular, 2 balloon (the style the first tip fixes stays).
    int tooltiptype() const { return m_tooltiptype; }
    void setTooltiptype(int type) { m_tooltiptype = type; }
    bool havefocusrect() const { return m_havefocusrect; }
    void setHavefocusrect(bool on);

    // The tooltip text.
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Esc anywhere in the window clicks a cancel button (while a pop-up is shown over the window,
    // windows::closeOnEscapeFirst, it closes the pop-up instead); Enter a default one (setDefault).
    bool isCancel() const { return m_cancel; }
    void setCancel(bool cancel) { m_cancel = cancel; }

    // State: the pointer is over the button (hover), the button is armed (pressed).
    bool isCaptured() const { return ib_captured; }
    bool isPushedDown() const { return ib_pushdown; }
    // The pictures as loaded by the last set-up, and their side in pixels.
    QIcon normalPicture() const { return h_normalpic; }
    QIcon hoverPicture() const { return h_movepic; }
    int pictureSize() const { return ii_picsize; }
    // Where the caption is written (one line, centred, cut at its edges), in pixels; the
    // pressed look moves it 1 pixel right and down.
    QString roomText() const override { return text(); }
    QRect textRoom() const override;
    int textFlags() const override { return Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic; }
    bool hasBackgroundBitmap() const { return !m_bkbmp.isNull(); }
    Look look() const;

    // The button's own tooltip object.
    uo_tooltip &tooltip() { return m_tooltip; }
    // The window that holds the button, through any containers between them.
    QWidget *of_getparentwin() const;

    // Splits the client rectangle `cb` into the picture band and the caption area for `align`.
    static void of_getrect(int align, const tagrect &cb, tagrect &picrect, tagrect &textrect, int picsize);
    // Top-left corner of the picture in its band.
    static QPoint pictureOrigin(int align, const tagrect &picrect, int picsize);
    // Picture side chosen for a button of this size in pixels: 0.9 of the smaller side, cut to a
    // multiple of 8.
    static int autoPictureSize(int width, int height);

Q_SIGNALS:
    // The button took the keyboard focus (after repainting itself).
    void getfocus();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void of_init_draw();
    void of_destroyrc();
    int of_getpicsize();
    void of_loadbkbmp(const QString &as_bmp);
    // The background bitmap tiled over the face; `face` shows where no copy reaches.
    void drawBitmapBackground(QPainter &painter, const QColor &face) const;
    void drawEdge(QPainter &painter, Edge edge) const;
    void pointerAt(QPoint pos, bool leftDown);
    void pointerLeft();
    void tooltipStep(QPoint pos);
    void watchWindow();

    QString m_normalpicname = QStringLiteral("find.ico");
    QString m_mmovepicname;
    QString m_bkbmpname;
    int m_picsize = 0;
    int m_picAlign = 0;
    bool m_parentcolor = true;
    long m_colorBkOut = kColorBkOut;
    long m_colorBkIn = kColorBkIn;
    long m_colorBkDown = kColorBkDown;
    bool m_border = true;
    long m_bordercolor = kBorderColor;
    long m_fontcolor = 0;
    long m_disablefontcolor = kDisableFontColor;
    long m_moveinfontcolor = 0;
    int m_tooltiptype = kNoTooltip;
    bool m_havefocusrect = false;
    QString m_tag;
    bool m_cancel = false;

    bool ib_captured = false;
    bool ib_pushdown = false;
    bool m_spaceHeld = false;
    bool m_enterHeld = false;
    QIcon h_normalpic;
    QIcon h_movepic;
    int ii_picsize = 0;
    QImage m_bkbmp;

    uo_tooltip m_tooltip;
    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_watched;
};
