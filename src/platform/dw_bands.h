#pragma once

#include "platform/dw_definition.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QPainter;

namespace dw {

class DataStore;

// The lines a layout shows its rows in, and what its bands write in them: shared by the page
// layout (preview, paper, PDF) and the grid on screen, so that both show the same groups with
// the same header and trailer texts and totals.

// A line: a group's header, a detail row, a group's trailer or the summary.
struct BandLine {
    enum class Kind { GroupHeader, Detail, GroupTrailer, Summary };
    Kind kind;
    int row;      // the detail row, or the first row of the group (of all rows for the summary)
    int lastRow;  // the group's last row; the row itself for a detail line
};

bool hasGroupHeader(const Definition &definition);
bool hasGroupTrailer(const Definition &definition);
// Each group's header line, its detail lines and its trailer line, as far as the layout has
// them, in the store's current order (no summary line).
QVector<BandLine> bandLines(const DataStore &store);
// The height of a band's line: the height the layout sets, else its row height.
qreal bandLineHeight(const Definition &definition, Band band);

// The text a computed field shows in a scope.
QString computedText(const Computed &computed, const Scope &scope);

// A layout's font as pages print it: its point size as pixels at 96 dpi, the unit pages are
// drawn in, so that the painter's scale sizes it like everything else.
QFont printedFont(QFont font);
// The width a field placed in a band needs to print `text` whole in `font` (a printed font).
qreal placedTextWidth(const QFont &font, const QString &text);

// Something a band writes or draws in its line.
struct BandObject {
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    QString name;  // the text's, the field's or the column's (a label: "<column>_t"); empty for drawings
    QRectF rect;   // the room a text is written in; a line runs from topLeft to bottomRight
    QString text;  // the text, or the picture's file
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QFont font;    // the object's own; QFont() for the layout's
};

// Where a band's line lies: rectangles of the layout are placed from `originX` and `top`,
// texts and fields without a place take `left` and `width`, a field under a column takes the
// column's x and width as `columnSpan` gives them (none for a column not shown).
struct BandPlace {
    qreal top = 0;
    qreal height = 0;  // the line's
    qreal originX = 0;
    qreal left = 0;
    qreal width = 0;
    qreal detailHeight = 0;  // the height of a field under a column in the detail band
    std::function<std::optional<std::pair<qreal, qreal>>(const QString &column)> columnSpan;
};

// The room a computed field of a band takes in a line, before its padding; null when it has no place.
QRectF fieldRect(const Definition &definition, const Computed &computed, const BandPlace &place);
// What a band writes in a line: its drawings, placed columns, texts and computed fields, in
// the order they are drawn; a group header line starts with the group's header text. Header
// band texts are the page header's and are not among them.
QList<BandObject> bandObjects(const DataStore &store, Band band, const Scope &scope, const BandPlace &place);
// The header band's texts, as a page and the screen write them above the headings: a text
// without a place stacked from the top across `width` from `left`, each line 1.6 times its
// font's height; a placed one at its place moved by `origin`. `fontOf` gives the font a text is
// written in from its own; the objects keep their own.
QList<BandObject> headerTexts(const Definition &definition, const Scope &scope, qreal left, qreal width,
                              const QPointF &origin, const std::function<QFont(const QFont &own)> &fontOf);
// Where the headings start under the header band's texts.
qreal headerTextsBottom(const Definition &definition, const std::function<QFont(const QFont &own)> &fontOf);
// Draws the objects; `fontOf` gives the font a text is written in from its own.
void paintBandObjects(QPainter &painter, const QList<BandObject> &objects, const std::function<QFont(const QFont &own)> &fontOf);

} // namespace dw
