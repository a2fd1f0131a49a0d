/*
 * Lets the user pick a graph type by clicking a picture of three rows of six cells. Presses on the
 * picture arrive through eventFilter, are turned from pixels into layout units and become a cell
 * counted from 1; pictureClicked stores that cell with its type name and puts the label on it. OK
 * or a double click emits gallery_ok, and uf_query_gallery then tells the stored choice.
 * labelPosition serves both the label and the captions of the drawn picture, so the two stay on
 * top of each other.
 */
#include "uikit/u_graph_gallery.h"

#include "platform/paths.h"
#include "platform/units.h"
#include "uikit/uo_imflatbutton.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>

#include <array>

namespace {

// Grid over the picture, layout units relative to the picture.
constexpr int kGridLeft = 25;
constexpr int kGridTop = 30;
// With the grid's left edge at 25, column 1 covers x 25 to 311 and column 2 starts at 312; column
// 6 ends at 1746, inside the 1795 wide picture.
constexpr int kCellWidth = 287;
constexpr int kCellHeight = 308;
constexpr int kColumns = 6;
constexpr int kRows = 3;

// Controls, layout units relative to the gallery.
constexpr int kPictureX = 23;
constexpr int kPictureY = 40;
// The picture is 20 units smaller each way and starts 14 right of and 8 below this corner, which
// leaves a white rim on every side.
constexpr QRect kFrame(9, 32, 1815, 1008);
constexpr int kLabelWidth = 201;
constexpr int kLabelHeight = 68;

// Row by row, so (3, 1) is index 12. "error" holds the place of the refused cell; without it the
// names of row 3 would shift by one.
const std::array<const char *, kRows * kColumns> kTypeNames = {
    "areagraph",     "bargraph",      "colgraph",      "linegraph",          "piegraph",           "scattergraph",
    "area3d",        "bar3dgraph",    "col3dgraph",    "line3d",             "pie3d",              "error",
    "barstackgraph", "colstackgraph", "bar3dobjgraph", "col3dobjgraph",      "barstack3dobjgraph", "colstack3dobjgraph"};
const std::array<const char *, kColumns> kLabels = {"Area", "Bar", "Column", "Line", "Pie", "Scatter"};
const std::array<const char *, kColumns> kRow3Labels = {"Bar", "Column", "Bar", "Column", "Bar", "Column"};

bool validCell(int row, int col)
{
    return row >= 1 && row <= kRows && col >= 1 && col <= kColumns;
}

// This cell lies inside the grid, so hitTest still returns it; clicking, querying and drawing each
// ask here to leave it out.
bool refusedCell(int row, int col)
{
    return row == 2 && col == 6;
}

// --- The drawn gallery picture ----------------------------------------------------------------

constexpr int kImageWidth = 392;
constexpr int kImageHeight = 248;
// Picture size in layout units (the image is stretched over it).
constexpr int kPictureWidth = kFrame.width() - 20;
constexpr int kPictureHeight = kFrame.height() - 20;

enum class Kind { Area, Bar, Column, Line, Pie, Scatter };
// depth puts a grey copy behind the shape; stacked adds a yellow part and affects bars and columns
// only.
struct Style {
    bool depth = false;
    bool stacked = false;
};

const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGrey(128, 128, 128);

// Layout units relative to the picture as image pixels.
QRectF imageRect(double x, double y, double w, double h)
{
    // About 0.218 across and 0.251 down. The picture label stretches the image back over the same
    // units, which undoes the unequal scales.
    const double sx = double(kImageWidth) / kPictureWidth;
    const double sy = double(kImageHeight) / kPictureHeight;
    return QRectF(x * sx, y * sy, w * sx, h * sy);
}

// Where a cell's caption sits: under the selection label of that cell.
QRectF captionRect(int row, int col)
{
    // Label positions count from the gallery's corner, the image from the picture's. Cell (1, 1)
    // has its label at (98, 268), so (75, 228) in the picture and about (16, 57) in image pixels.
    const QPoint label = u_graph_gallery::labelPosition(row, col);
    return imageRect(label.x() - kPictureX, label.y() - kPictureY, kLabelWidth, kLabelHeight);
}

// Both directions share one loop: "along" runs across the bars, "length" is how far each reaches
// from its axis, the left edge or the bottom.
void drawBars(QPainter &p, const QRectF &r, bool horizontal, Style style)
{
    const std::array<double, 3> sizes = {0.55, 0.9, 0.7};
    const std::array<QColor, 3> colours = {kNavy, kMaroon, kTeal};
    const double step = (horizontal ? r.height() : r.width()) / 3.0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // A fifth of each step stays free on both sides of a bar: for 30 pixels the step is 10 and
        // the bars start at 2, 12 and 22, each 6 wide.
        const double along = (horizontal ? r.top() : r.left()) + step * double(i) + step * 0.2;
        const double length = (horizontal ? r.width() : r.height()) * sizes[i];
        QRectF bar = horizontal ? QRectF(r.left(), along, length, step * 0.6)
                                : QRectF(along, r.bottom() - length, step * 0.6, length);
        if (style.depth) {
            p.setPen(Qt::black);
            p.setBrush(kGrey);
            // Drawn before the bar, which covers all but a strip at the top and right.
            p.drawRect(bar.translated(2, -2));
        }
        p.setPen(Qt::black);
        p.setBrush(colours[i]);
        p.drawRect(bar);
        if (style.stacked) {
            // The 40 percent nearest the axis: the left end of a lying bar, the foot of a standing
            // one.
            QRectF part = horizontal ? QRectF(bar.left(), bar.top(), bar.width() * 0.4, bar.height())
                                     : QRectF(bar.left(), bar.bottom() - bar.height() * 0.4, bar.width(),
                                              bar.height() * 0.4);
            p.setBrush(kYellow);
            p.drawRect(part);
        }
    }
}

void drawThumbnail(QPainter &p, const QRectF &box, Kind kind, Style style)
{
    p.save();
    const QRectF r = box.adjusted(3, 2, -3, -2);
    // A pie has no axes.
    if (kind != Kind::Pie) {
        p.setPen(Qt::black);
        p.drawLine(r.bottomLeft(), r.topLeft());
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    const QRectF plot = r.adjusted(2, 2, -2, -1);
    // Shared by the area and line graphs, as fractions of the plot so it fits any cell.
    const QPolygonF curve({QPointF(plot.left(), plot.bottom() - plot.height() * 0.3),
                           QPointF(plot.left() + plot.width() * 0.3, plot.top() + plot.height() * 0.3),
                           QPointF(plot.left() + plot.width() * 0.6, plot.bottom() - plot.height() * 0.45),
                           QPointF(plot.right(), plot.top())});
    switch (kind) {
    case Kind::Area: {
        QPolygonF area = curve;
        // The two bottom corners close the curve down to the axis, which makes it a fillable
        // shape.
        area << plot.bottomRight() << plot.bottomLeft();
        if (style.depth) {
            p.setPen(Qt::black);
            p.setBrush(kGrey);
            p.drawPolygon(area.translated(3, -3));
        }
        p.setPen(Qt::black);
        p.setBrush(kTeal);
        p.drawPolygon(area);
        break;
    }
    case Kind::Bar:
        drawBars(p, plot, true, style);
        break;
    case Kind::Column:
        drawBars(p, plot, false, style);
        break;
    case Kind::Line:
        if (style.depth) {
            p.setPen(QPen(kGrey, 3));
            p.drawPolyline(curve.translated(3, -3));
        }
        p.setPen(QPen(kRed, 2));
        p.drawPolyline(curve);
        break;
    case Kind::Pie: {
        // A square as high as the cell, centred across it, so a flat pie is round in image pixels.
        QRectF pie(r.center().x() - r.height() / 2, r.top(), r.height(), r.height());
        if (style.depth) {
            // Flattened to 60 percent; the grey ellipse 4 pixels lower then shows as the rim under
            // the slices.
            pie.setHeight(pie.height() * 0.6);
            p.setPen(Qt::black);
            p.setBrush(kGrey);
            p.drawEllipse(pie.translated(0, 4));
        }
        p.setPen(Qt::black);
        p.setBrush(kNavy);
        // Qt counts angles in sixteenths of a degree. The slices span 140, 90 and 130 degrees,
        // each starting where the last ended, and together close the circle.
        p.drawPie(pie, 90 * 16, 140 * 16);
        p.setBrush(kMaroon);
        p.drawPie(pie, 230 * 16, 90 * 16);
        p.setBrush(kYellow);
        p.drawPie(pie, 320 * 16, 130 * 16);
        break;
    }
    case Kind::Scatter:
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        // Fractions of the plot; taking 1.5 off centres each 3 pixel mark on its point.
        for (const QPointF &point : {QPointF(0.1, 0.7), QPointF(0.3, 0.4), QPointF(0.45, 0.8), QPointF(0.6, 0.3),
                                     QPointF(0.8, 0.55), QPointF(0.9, 0.15)})
            p.drawRect(QRectF(plot.left() + plot.width() * point.x() - 1.5,
                              plot.top() + plot.height() * point.y() - 1.5, 3, 3));
        break;
    }
    p.restore();
}

void drawGroup(QPainter &p, const QString &title, double left, double top, double right, double bottom)
{
    const QRectF frame(left, top, right - left, bottom - top);
    p.setPen(kGrey);
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    const QFontMetricsF metrics(p.font());
    const QRectF titleRect(left + 6, top - metrics.height() / 2, metrics.horizontalAdvance(title) + 4,
                           metrics.height());
    // Breaks the frame line behind the title. The fill must match the image's white ground and
    // come before the text.
    p.fillRect(titleRect, Qt::white);
    p.setPen(Qt::black);
    p.drawText(titleRect, Qt::AlignCenter, title);
}

} // namespace

u_graph_gallery::u_graph_gallery(QWidget *parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(128, 152, 176));
    setPalette(background);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("p_gallery"));
    m_picture->setScaledContents(true);
    m_picture->installEventFilter(this);

    // The label marks a choice only; presses on it go to the gallery, not the picture.
    m_label = new QLabel(QStringLiteral("none"), this);
    m_label->setObjectName(QStringLiteral("st_1"));
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setEnabled(false);
    m_label->setAutoFillBackground(true);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(9);
    labelFont.setWeight(QFont::Normal);
    m_label->setFont(labelFont);
    QPalette labelColours = m_label->palette();
    // The label is disabled, so it is drawn with the Disabled colours; setting only the active
    // group would leave it in the default greyed look.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        labelColours.setColor(group, QPalette::WindowText, Qt::white);
        labelColours.setColor(group, QPalette::Window, QColor(0, 0, 128));
    }
    m_label->setPalette(labelColours);
    m_label->hide();
    // Right of the picture, which ends at 1818; the hidden label waits here until the first valid
    // choice gives it a place.
    m_labelPos = QPoint(1861, 860);

    // Caption, picture and font are the class defaults on the OK button.
    m_ok = new uo_imflatbutton(this);
    m_ok->setObjectName(QStringLiteral("cb_ok"));
    m_ok->setParentcolor(false);
    m_ok->setDefault(true);
    m_cancel = new uo_imflatbutton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("cb_cancel"));
    m_cancel->setParentcolor(false);
    m_cancel->setCancel(true);

    // A sunken white frame behind the picture.
    m_frame = new QPlainTextEdit(this);
    m_frame->setObjectName(QStringLiteral("mle_1"));
    m_frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont frameFont(QStringLiteral("MS Sans Serif"));
    frameFont.setPointSize(8);
    frameFont.setWeight(QFont::Bold);
    m_frame->setFont(frameFont);
    QPalette frameColours = m_frame->palette();
    frameColours.setColor(QPalette::Base, Qt::white);
    m_frame->setPalette(frameColours);
    // Created last, the frame would otherwise cover the picture.
    m_frame->lower();
    m_label->raise();

    // Comes after the children are created: a new frame width can bring a ContentsRectChange, and
    // layoutControls then uses all five of them.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setTabOrder(m_cancel, m_ok);
    setTabOrder(m_ok, m_frame);

    connect(m_ok, &QAbstractButton::clicked, this, &u_graph_gallery::okClicked);
    connect(m_cancel, &QAbstractButton::clicked, this, &u_graph_gallery::gallery_cancel);

    m_picture->setPixmap(QPixmap::fromImage(galleryImage()));
    resize(units::toPixelsX(2217), units::toPixelsY(1100));
    layoutControls();
}

// Returns 1 with the type name for a valid choice, else 0. Row and column are written in both
// cases, but as_type is left as the caller passed it when the result is 0.
int u_graph_gallery::uf_query_gallery(int &ai_row, int &ai_col, QString &as_type) const
{
    ai_row = m_row;
    ai_col = m_col;
    // Cells count from 1, so anything lower means that no cell is chosen.
    if (refusedCell(m_row, m_col) || m_row < 1 || m_col < 1)
        return 0;
    as_type = m_graphType;
    return 1;
}

std::optional<u_graph_gallery::Cell> u_graph_gallery::hitTest(int x, int y)
{
    if (x < kGridLeft || x >= kGridLeft + kCellWidth * kColumns || y < kGridTop
        || y >= kGridTop + kCellHeight * kRows)
        return std::nullopt;
    // The bounds check above keeps both quotients in range. A click at (312, 30) gives (0 / 308 +
    // 1, 287 / 287 + 1), so row 1, column 2.
    return Cell{(y - kGridTop) / kCellHeight + 1, (x - kGridLeft) / kCellWidth + 1};
}

QString u_graph_gallery::typeName(int row, int col)
{
    if (!validCell(row, col))
        return {};
    // (2, 3) gives 2 + 6 * 1 = 8, "col3dgraph".
    return QLatin1String(kTypeNames[std::size_t((col - 1) + kColumns * (row - 1))]);
}

QString u_graph_gallery::labelText(int row, int col)
{
    if (!validCell(row, col))
        return {};
    return QLatin1String((row == 3 ? kRow3Labels : kLabels)[std::size_t(col - 1)]);
}

QPoint u_graph_gallery::labelPosition(int row, int col)
{
    // In gallery units, for cells counted from 1. Column 1 gives x 98 and each further one adds
    // 287; the rows give y 268, 586 and 904, 318 apart and so 10 more than the height of a
    // clickable cell.
    return QPoint(kCellWidth * col + kPictureX - 212, kCellHeight * row + 10 * row - 10 - kPictureY);
}

QImage u_graph_gallery::galleryImage()
{
    const QImage file(paths::inProgramFolder(QStringLiteral("images/graphtype.bmp")));
    // A missing or unreadable file gives a null image. Either picture is stretched to the same
    // size and clicked through the same grid, so a file must keep the cells where the constants
    // put them.
    return file.isNull() ? drawnGalleryImage() : file;
}

QImage u_graph_gallery::drawnGalleryImage()
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    p.setFont(font);

    // Top and bottom of each row's group frame in image pixels. Row 3 splits into three frames of
    // two columns each.
    constexpr std::array<std::array<int, 2>, kRows> bands = {{{8, 75}, {89, 156}, {172, 239}}};
    drawGroup(p, QStringLiteral("2D"), 5, bands[0][0], 383, bands[0][1]);
    drawGroup(p, QStringLiteral("3D"), 5, bands[1][0], 383, bands[1][1]);
    drawGroup(p, QStringLiteral("Stacked"), 5, bands[2][0], 124, bands[2][1]);
    drawGroup(p, QStringLiteral("Solid"), 135, bands[2][0], 254, bands[2][1]);
    drawGroup(p, QStringLiteral("Stacked/Solid"), 264, bands[2][0], 383, bands[2][1]);

    constexpr std::array<Kind, kColumns> kinds = {Kind::Area, Kind::Bar, Kind::Column,
                                                  Kind::Line, Kind::Pie, Kind::Scatter};
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            if (refusedCell(row, col))
                continue;
            const QRectF caption = captionRect(row, col);
            const double top = bands[std::size_t(row - 1)][0] + 12;
            // 36 pixels wide, centred on the caption, from 12 below the frame's top to 2 above the
            // caption. In row 1 that is y 20 to about 55.
            const QRectF thumbnail(caption.center().x() - 18, top, 36, caption.top() - 2 - top);
            Kind kind = kinds[std::size_t(col - 1)];
            Style style;
            if (row == 2)
                style.depth = true;
            if (row == 3) {
                // Odd columns are bars, even ones columns. The flags follow the group frames: 1
                // and 2 stacked, 3 and 4 solid, 5 and 6 both.
                kind = col % 2 == 1 ? Kind::Bar : Kind::Column;
                style.stacked = col <= 2 || col >= 5;
                style.depth = col >= 3;
            }
            drawThumbnail(p, thumbnail, kind, style);
            p.setPen(Qt::black);
            p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, labelText(row, col));
        }
    }
    return image;
}

void u_graph_gallery::beep()
{
    QApplication::beep();
}

// Watches the picture label. A press is acted on and still passed on to the label, while a double
// click ends here whichever button made it.
bool u_graph_gallery::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                const QPoint pos = mouse->position().toPoint();
                // The position is relative to the picture, as hitTest expects, so the picture's
                // own offset must not be taken off.
                pictureClicked(QPoint(units::toUnitsX(pos.x()), units::toUnitsY(pos.y())));
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The first click of the pair already chose the cell.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                okClicked();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void u_graph_gallery::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Controls are placed from the contents corner, so a changed frame width has to move them.
    if (event->type() == QEvent::ContentsRectChange)
        layoutControls();
}

void u_graph_gallery::pictureClicked(QPoint unitsPos)
{
    const std::optional<Cell> cell = hitTest(unitsPos.x(), unitsPos.y());
    // A miss hides the label but returns before the stored cell is touched, so uf_query_gallery
    // goes on telling the earlier choice.
    if (!cell) {
        m_label->hide();
        beep();
        return;
    }
    m_row = cell->row;
    m_col = cell->col;
    m_label->setText(labelText(m_row, m_col));
    m_label->hide();
    // The refused cell is stored all the same; this replaces an earlier choice and makes
    // uf_query_gallery return 0.
    if (refusedCell(m_row, m_col)) {
        beep();
    } else {
        m_labelPos = labelPosition(m_row, m_col);
        // Moves the label while it is still hidden, so it does not appear at its old place first.
        layoutControls();
        m_label->show();
    }
    m_graphType = typeName(m_row, m_col);
}

void u_graph_gallery::okClicked()
{
    // Sent whatever is chosen, even nothing; the receiver learns from uf_query_gallery whether
    // there is a valid choice.
    emit gallery_ok();
}

void u_graph_gallery::layoutControls()
{
    // Shifting everything by the contents corner keeps the controls clear of the gallery's own
    // border.
    const QPoint origin = contentsRect().topLeft();
    m_frame->setGeometry(units::rect(kFrame.x(), kFrame.y(), kFrame.width(), kFrame.height()).translated(origin));
    m_picture->setGeometry(
        units::rect(kPictureX, kPictureY, kPictureWidth, kPictureHeight).translated(origin));
    m_label->setGeometry(units::rect(m_labelPos.x(), m_labelPos.y(), kLabelWidth, kLabelHeight).translated(origin));
    m_ok->setGeometry(units::rect(1865, 80, 302, 92).translated(origin));
    m_cancel->setGeometry(units::rect(1865, 216, 302, 92).translated(origin));
}
