#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

class QTableView;

namespace dw {

class DataWindow;
struct Computed;

// A grid's summary band on screen: one line under the rows with the visible summary fields that
// stand under a column, each under its column as wide as it is, following the columns' widths
// and the sideways scroll. The fields see all rows the store shows.
class SummaryLine : public QWidget {
public:
    SummaryLine(DataWindow &window, QTableView &grid);

    // Whether the store's layout has a field to show here.
    static bool hasFields(const DataWindow &window);
    // The text a summary field shows; empty for a field not shown here.
    QString text(const QString &computedName) const;
    // A field as it is written: its text, in the room its column gives it (in this line's pixels;
    // to the line's end for a field drawn unclipped).
    struct Field {
        QString name;
        QString text;
        QString format;
        QRect room;
        Qt::Alignment alignment;
        QFont font;
    };
    QList<Field> fields() const;
    // The width a column needs to show `text` whole in this line.
    static int widthFor(const QFontMetrics &metrics, const QString &text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static bool shownHere(const Computed &computed);

    DataWindow &m_window;
    QTableView &m_grid;
};

} // namespace dw
