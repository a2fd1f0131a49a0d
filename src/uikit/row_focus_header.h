#pragma once

#include <QHeaderView>

namespace dw {
class DataWindow;
}

// The row focus indicator of a list: the margin left of the rows shows a pointer at the
// current row and nothing at the others.
class RowFocusHeader final : public QHeaderView {
    Q_OBJECT
public:
    // Installs the indicator in the list's grid (after its DataWindow object is set).
    static RowFocusHeader *install(dw::DataWindow &list);

    static inline const QString kPointer = QStringLiteral("▶");
    // What the margin shows beside `row`.
    QString mark(int row) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    explicit RowFocusHeader(dw::DataWindow &list);

    dw::DataWindow &m_list;
};
