/*
 * Draws a small picture over a caption and surrounds them with four line widgets that imitate a
 * raised or sunken edge. Mouse events drive two separate things: uo_focuse decides whether the
 * lines show, and setFrameColours which of them are light and which dark. The children ignore the
 * mouse, so the handlers here see the input for the whole area. A left release inside the button
 * ends in the mouseup signal, which is where a window attaches its action.
 */
#include "uikit/uo_flat_button.h"

#include "platform/units.h"
#include "uikit/uo_picbutton.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);

// Small pictures in the order of the picture numbers 1 to 5.
constexpr std::array<const char *, 5> kSmallPictures = {"Insert5!", "DataManip!", "EditDataGrid!", "Print!",
                                                        "Exit!"};

QWidget *makeLine(QWidget *parent, const char *name)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QLatin1String(name));
    line->setAutoFillBackground(true);
    // The lines lie inside the button; without this a move or press on one of them would go to the
    // line instead of the button.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A vertical or horizontal line of 4 units thickness between two points in layout units.
QRect lineRect(int x1, int y1, int x2, int y2)
{
    constexpr int thickness = 4;
    // Equal x values mean a vertical line. The left line, (9, 4) to (9, 164), becomes 160 units
    // high and 4 wide; the thickness is held to at least one pixel so that rounding cannot make
    // the line vanish.
    if (x1 == x2)
        return QRect(units::toPixelsX(x1), units::toPixelsY(y1), std::max(1, units::toPixelsX(thickness)),
                     units::toPixelsY(y2 - y1));
    return QRect(units::toPixelsX(x1), units::toPixelsY(y1), units::toPixelsX(x2 - x1),
                 std::max(1, units::toPixelsY(thickness)));
}

} // namespace

uo_flat_button::uo_flat_button(QWidget *parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setColour(this, QPalette::Window, QColor(212, 208, 200));
    // Without tracking, moves arrive only while a mouse button is held, and the frame would not
    // appear on a plain hover.
    setMouseTracking(true);

    // Picture and caption take no mouse input: presses and moves over them reach the button.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("lv_1"));
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setAutoFillBackground(true);
    setColour(m_picture, QPalette::Window, QColor(192, 220, 192));

    m_caption = new QLabel(QStringLiteral("none"), this);
    m_caption->setObjectName(QStringLiteral("st_1"));
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_caption->setAutoFillBackground(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    m_caption->setFont(font);
    setColour(m_caption, QPalette::Window, m_caption->palette().color(QPalette::Button));

    m_left = makeLine(this, "ln_left");
    m_top = makeLine(this, "ln_top");
    m_down = makeLine(this, "ln_down");
    m_right = makeLine(this, "ln_right");
    setFrameColours(false);
    // The frame style can change the contents rectangle, which calls layoutControls through
    // changeEvent, so all six children must exist by this point.
    setFrameStyle(QFrame::Box | QFrame::Plain);

    resize(units::toPixelsX(197), units::toPixelsY(184));
    layoutControls();
    uo_focuse(false);
}

void uo_flat_button::uo_setcaption(const QString &caption)
{
    m_caption->setText(caption);
}

void uo_flat_button::uo_setcaption(const QString &caption, int bmp)
{
    uo_setcaption(caption);
    // A number outside the list shows no picture.
    QPixmap picture;
    // Picture numbers start at 1 and the array at 0: bmp 3 reads index 2, "EditDataGrid!".
    if (bmp >= 1 && bmp <= int(kSmallPictures.size()))
        picture = QPixmap(uikit::pictureResource(QLatin1String(kSmallPictures[std::size_t(bmp - 1)])));
    m_picture->setPixmap(picture);
}

void uo_flat_button::uo_focuse(bool value)
{
    for (QWidget *line : {m_top, m_down, m_left, m_right})
        line->setVisible(value);
}

void uo_flat_button::mouseMoveEvent(QMouseEvent *event)
{
    // While a press on this button lasts, moves arrive here from anywhere; only those over it count.
    if (!rect().contains(event->position().toPoint()))
        return;
    uo_focuse(true);
    emit mousemove();
}

void uo_flat_button::mousePressEvent(QMouseEvent *event)
{
    // Only the colours change here; whether the lines are visible is left to uo_focuse.
    if (event->button() == Qt::LeftButton)
        setFrameColours(true);
}

void uo_flat_button::mouseReleaseEvent(QMouseEvent *event)
{
    // A release away from the button leaves the frame sunk and does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    setFrameColours(false);
    emit mouseup();
}

void uo_flat_button::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The children are placed relative to the contents rectangle, so a change of the frame width
    // has to move them.
    if (event->type() == QEvent::ContentsRectChange)
        layoutControls();
}

void uo_flat_button::layoutControls()
{
    // Fixed positions, whatever size the window gives the button.
    const QPoint origin = contentsRect().topLeft();
    m_picture->setGeometry(units::rect(46, 24, 91, 68).translated(origin));
    m_caption->setGeometry(units::rect(27, 96, 128, 60).translated(origin));
    m_left->setGeometry(lineRect(9, 4, 9, 164).translated(origin));
    m_top->setGeometry(lineRect(14, 4, 178, 4).translated(origin));
    m_down->setGeometry(lineRect(14, 164, 178, 164).translated(origin));
    m_right->setGeometry(lineRect(174, 8, 174, 168).translated(origin));
}

void uo_flat_button::setFrameColours(bool pressed)
{
    // The light falls from the top left: raised means white top and left lines with grey bottom
    // and right ones, and pressed swaps the two pairs.
    setColour(m_top, QPalette::Window, pressed ? kShadow : kLight);
    setColour(m_down, QPalette::Window, pressed ? kLight : kShadow);
    setColour(m_left, QPalette::Window, pressed ? kShadow : kLight);
    setColour(m_right, QPalette::Window, pressed ? kLight : kShadow);
}
