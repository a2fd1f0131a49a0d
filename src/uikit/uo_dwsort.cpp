/*
 * Turns a click on a column heading into a sort of the list's store. sortByHeading compares the
 * clicked column with the remembered one and its direction, marks the header section through
 * markSection, then hands the new key to the store.
 */
#include "uikit/uo_dwsort.h"

#include "platform/text.h"
#include "uikit/f_dwcolor.h"

#include <QHeaderView>
#include <QTableView>

uo_dwsort::uo_dwsort(QWidget *parent) : dw::DataWindow(parent)
{
    setHeaderSort(false);  // the sort below replaces the control's own
    // Connected first, so the class's handling runs before any the window adds.
    connect(this, &dw::DataWindow::headerClicked, this, [this](const QString &column) {
        if (m_sortOnClick)
            sortByHeading(column + QStringLiteral("_t"));
    });
    f_dwcolor(this, 0);
    f_dwcolor(this, 7);
}

void uo_dwsort::sortByHeading(const QString &headingName)
{
    const QString name = headingName.trimmed();
    // Cuts the two bytes of the suffix, counted in GBK: "age_t" has 5 bytes, so 3 remain, "age".
    const QString column = text::leftGbkBytes(name, text::gbkLength(name) - 2);
    // Column numbers start at 1 and header sections at 0; a number of 0 becomes -1, which hides
    // the mark.
    const int section = store().columnNumber(column) - 1;

    if (column != is_ordercol) {
        is_ordercol = column;
        of_asc(section);
        is_sorttype = QStringLiteral("A");
    } else if (is_sorttype == QLatin1String("A")) {
        of_des(section);
        is_sorttype = QStringLiteral("D");
    } else {
        of_asc(section);
        is_sorttype = QStringLiteral("A");
    }
    store().setSort(QStringList{is_ordercol + QLatin1Char(' ') + is_sorttype});
    store().sort();
}

void uo_dwsort::of_asc(int section)
{
    markSection(section, Qt::AscendingOrder);
}

void uo_dwsort::of_des(int section)
{
    markSection(section, Qt::DescendingOrder);
}

void uo_dwsort::markSection(int section, Qt::SortOrder order)
{
    if (!grid())
        return;
    QHeaderView *header = grid()->horizontalHeader();
    header->setSortIndicatorShown(section >= 0);
    header->setSortIndicator(section, order);
}
