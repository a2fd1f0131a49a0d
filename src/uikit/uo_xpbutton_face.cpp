// Faces, layout and painting of the XP-style button.

#include "uikit/uo_xpbutton.h"

#include "platform/units.h"
#include "uikit/colors.h"

#include <QPainter>

#include <utility>

namespace {

using L = uo_xpbutton::Line;

// Border of the enabled faces: 0, 60, 120; of the disabled face: 200, 200, 184.
constexpr long kBorderColour = 7879680;
constexpr long kDisabledBorderColour = 12110024;
// Caption text: black in the normal face, 161, 161, 146 in the disabled face.
constexpr long kCaptionColour = 0;
constexpr long kDisabledCaptionColour = 9609633;

// Line colours of each face, indexed by uo_xpbutton::Line; the normal and pressed faces leave the
// third lines as they are.
constexpr long kNormalLines[] = {
    16579322, // top      250, 250, 252
    16570106, // left     250, 214, 252
    13479628, // right    204, 174, 205
    13479628, // bottom   204, 174, 205
    16579322, // top1     250, 250, 252
    16579322, // left1    250, 250, 252
    12506838, // right1   214, 214, 190
    12506838, // bottom1  214, 214, 190
};
constexpr long kFocusedLines[] = {
    16771280, // top      208, 232, 255
    15249552, // left     144, 176, 232
    9224352,  // right    160, 192, 140
    15248520, // bottom   136, 172, 232
    16307391, // top1     191, 212, 248
    15777952, // left1    160, 192, 240
    15249552, // right1   144, 176, 232
    15762536, // bottom1  104, 132, 240
};
constexpr long kRaisedLines[] = {
    13693183, // top      255, 240, 208
    9493759,  // left     255, 220, 144
    13479628, // right    204, 174, 205
    39144,    // bottom   232, 152, 0
    8968447,  // top1     255, 216, 136
    6868216,  // left1    248, 204, 104
    4766968,  // right1   248, 188, 72
    8968447,  // bottom1  255, 216, 136
    8968447,  // top2     255, 216, 136
    6868216,  // left2    248, 204, 104
    4766968,  // right2   248, 188, 72
    8968447,  // bottom2  255, 216, 136
};
constexpr long kLoweredLines[] = {
    12635344, // top      208, 204, 192
    13161688, // left     216, 212, 200
    8443135,  // right    255, 212, 128
    15790320, // bottom   240, 240, 240
    13687008, // top1     224, 216, 208
    13688032, // left1    224, 220, 208
    14738664, // right1   232, 228, 224
    14738664, // bottom1  232, 228, 224
};
constexpr long kDisabledLines[] = {
    12110024, 12110024, 12110024, 12110024, // outer lines 200, 200, 184
    15267064, 15267064, 15267064, 15267064, // second lines 248, 244, 232
};

// Picture box and caption sizes, in layout units.
constexpr int kPictureBoxWidth = 73;
constexpr int kPictureBoxHeight = 60;
constexpr int kCaptionHeight = 48;

struct LineUnits {
    int beginX, beginY, endX, endY;
};

// Where each bevel line runs for a button of w by h units.
LineUnits linePosition(int line, int w, int h)
{
    switch (line) {
    case L::Left: return {5, 8, 5, h - 8};
    case L::Right: return {w - 8, 8, w - 8, h - 10};
    case L::Top: return {8, 5, w - 10, 5};
    case L::Bottom: return {8, h - 8, w - 10, h - 8};
    case L::Left1: return {7, 8, 7, h - 8};
    case L::Left2: return {15, 8, 13, h - 8};
    case L::Top1: return {8, 7, w - 8, 7};
    case L::Top2: return {8, 12, w - 14, 12};
    case L::Right1: return {w - 12, 8, w - 12, h - 8};
    case L::Right2: return {w - 20, 8, w - 20, h - 4};
    case L::Bottom1: return {12, h - 11, w - 12, h - 11};
    default: return {12, h - 15, w - 12, h - 15}; // Bottom2
    }
}

QColor colour(long value, const QPalette &palette)
{
    return colors::toQColor(value, palette);
}

// The picture as the disabled face shows it: every pixel that is not white on a white ground
// becomes a dot of the shadow colour with a highlight dot below and to the right of it.
QImage embossed(const QPixmap &picture, const QColor &light, const QColor &dark)
{
    QImage onWhite(picture.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        QPainter p(&onWhite);
        p.drawPixmap(0, 0, picture);
    }
    QImage out(picture.width() + 1, picture.height() + 1, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QRgb white = qRgb(255, 255, 255);
    for (const auto &[dx, c] : {std::pair{1, light}, std::pair{0, dark}}) {
        for (int y = 0; y < onWhite.height(); ++y) {
            for (int x = 0; x < onWhite.width(); ++x) {
                if (onWhite.pixel(x, y) != white)
                    out.setPixel(x + dx, y + dx, c.rgb());
            }
        }
    }
    return out;
}

} // namespace

void uo_xpbutton::setFace(Face face, long border, long fill, const long *lines, int lineCount)
{
    m_face = face;
    m_borderColour = border;
    m_fillColour = fill;
    for (int i = 0; i < lineCount; ++i)
        m_lineColours[size_t(i)] = lines[i];
    m_pictureBackColour = fill;
    m_captionBackColour = fill;
    m_lowered = face == Face::Lowered;
    m_thirdLinesShown = face == Face::Raised;
    m_focusRectShown = face != Face::Disabled && m_focus;
    placePictureAndCaption(m_lowered);
    update();
}

void uo_xpbutton::placePictureAndCaption(bool lowered)
{
    // A fraction of a unit is cut off.
    const auto placed = [this, lowered](const char *plain, const char *pressed) {
        return int(of_calc(QLatin1String(lowered ? pressed : plain)));
    };
    m_picturePos = QPoint(placed("PictureX", "PictureX Lowered"), placed("PictureY", "PictureY Lowered"));
    m_captionPos = QPoint(placed("CaptionX", "CaptionX Lowered"), placed("CaptionY", "CaptionY Lowered"));
}

void uo_xpbutton::of_setposition()
{
    m_layoutSize = QSize(units::toUnitsX(width()), units::toUnitsY(height()));
    const auto placed = [this](const char *type) { return int(of_calc(QLatin1String(type))); };
    m_picturePos = m_pictureShown ? QPoint(placed("PictureX"), placed("PictureY")) : QPoint(0, 0);
    m_captionPos = QPoint(placed("CaptionX"), placed("CaptionY"));
    m_captionWidth = placed("Caption Width");
    const int right = units::toPixelsX(m_layoutSize.width() - 18);
    const int bottom = units::toPixelsY(m_layoutSize.height() - 15);
    m_focusRect = QRect(QPoint(5, 5), QPoint(right - 1, bottom - 1));
    update();
}

void uo_xpbutton::of_drawnormal()
{
    if (m_focus)
        setFace(Face::NormalFocused, kBorderColour, kRaisedColour, kFocusedLines, 8);
    else
        setFace(Face::Normal, kBorderColour, kRaisedColour, kNormalLines, 8);
    m_captionColour = kCaptionColour;
}

void uo_xpbutton::of_drawraised()
{
    setFace(Face::Raised, kBorderColour, kRaisedColour, kRaisedLines, LineCount);
}

void uo_xpbutton::of_drawlowered()
{
    setFace(Face::Lowered, kBorderColour, kLoweredColour, kLoweredLines, 8);
}

void uo_xpbutton::of_drawdisabled()
{
    setFace(Face::Disabled, kDisabledBorderColour, kDisabledColour, kDisabledLines, 8);
    m_captionColour = kDisabledCaptionColour;
}

double uo_xpbutton::of_calc(const QString &type) const
{
    const int w = units::toUnitsX(width());
    const int h = units::toUnitsY(height());
    const bool shown = m_pictureShown;
    // Beside the picture where it was put last.
    const int px = m_picturePos.x();
    const double captionY = (h - kCaptionHeight) * 0.5;
    if (type == QLatin1String("PictureX"))
        return shown ? 35 : 0;
    if (type == QLatin1String("PictureY"))
        return shown ? (h - kPictureBoxHeight) * 0.5 : 0;
    if (type == QLatin1String("PictureX Lowered"))
        return shown ? 40 : 0;
    if (type == QLatin1String("PictureY Lowered"))
        return shown ? (h - kPictureBoxHeight) * 0.5 + 5.0 : 0;
    if (type == QLatin1String("CaptionX"))
        return shown ? px + kPictureBoxWidth + 20 : 32;
    if (type == QLatin1String("CaptionY"))
        return captionY;
    if (type == QLatin1String("CaptionX Lowered"))
        return shown ? px + kPictureBoxWidth + 23 : 37;
    if (type == QLatin1String("CaptionY Lowered"))
        return captionY + 5.0;
    if (type == QLatin1String("Caption Width"))
        return shown ? w - kPictureBoxWidth - 100 : w - 58;
    return -1;
}

QRect uo_xpbutton::textRoom() const
{
    // The band is as high as the font's line where that is more than the design's 48 units, on
    // the same centre.
    const int designHeight = units::toPixelsY(kCaptionHeight);
    const int height = qMax(designHeight, ui::lineHeight(font()));
    const QRect band(units::toPixelsX(m_captionPos.x()), units::toPixelsY(m_captionPos.y()) - (height - designHeight) / 2,
                     units::toPixelsX(m_captionWidth), height);
    return band.intersected(rect());
}

void uo_xpbutton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    // The background and the lines stand where the last layout put them.
    const int w = m_layoutSize.width();
    const int h = m_layoutSize.height();
    const QRect face(0, 0, units::toPixelsX(w), units::toPixelsY(h));

    // Surround, then the rounded face with its border.
    p.fillRect(rect(), colour(m_backcolor, pal));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour(m_borderColour, pal), 1));
    p.setBrush(colour(m_fillColour, pal));
    p.drawRoundedRect(QRectF(face).adjusted(0.5, 0.5, -0.5, -0.5), units::toPixelsX(18) / 2.0,
                      units::toPixelsY(32) / 2.0);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);

    for (int line = 0; line < LineCount; ++line) {
        if (line >= Top2 && !m_thirdLinesShown)
            continue;
        const LineUnits u = linePosition(line, w, h);
        p.setPen(QPen(colour(m_lineColours[size_t(line)], pal), 1));
        p.drawLine(QPoint(units::toPixelsX(u.beginX), units::toPixelsY(u.beginY)),
                   QPoint(units::toPixelsX(u.endX), units::toPixelsY(u.endY)));
    }

    // The picture and the caption where the present face placed them.
    if (m_pictureShown) {
        const QRect box(units::toPixelsX(m_picturePos.x()), units::toPixelsY(m_picturePos.y()),
                        units::toPixelsX(kPictureBoxWidth), units::toPixelsY(kPictureBoxHeight));
        p.fillRect(box, colour(m_pictureBackColour, pal));
        if (!m_picture.isNull()) {
            QPixmap picture = m_picture;
            if (picture.width() > box.width() || picture.height() > box.height())
                picture = picture.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.save();
            p.setClipRect(box);
            if (m_face == Face::Disabled)
                p.drawImage(box.topLeft(), embossed(picture, pal.color(QPalette::Light), pal.color(QPalette::Dark)));
            else
                p.drawPixmap(box.topLeft(), picture);
            p.restore();
        }
    }

    const QRect caption = textRoom();
    if (caption.width() > 0) {
        p.fillRect(caption, colour(m_captionBackColour, pal));
        p.setPen(colour(m_captionColour, pal));
        p.setFont(font());
        p.drawText(caption, textFlags(), text());
    }

    const QRect focus = focusRect();
    if (m_focusRectShown && focus.isValid()) {
        p.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DotLine));
        p.drawRect(focus.adjusted(0, 0, -1, -1));
    }
}
