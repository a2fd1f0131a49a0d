/*
 * Sets up the overdue reminder by giving the shared reminder window a sortable list and the
 * overdue report. On top of that it colours three columns and gives one heading its own sort. Both
 * additions read the hidden overdue number that buildOverdue stores in each row, not the text on
 * display.
 */
#include "reports/lists/w_search_awake.h"

#include "platform/dw_store.h"
#include "reports/lists/names.h"
#include "reports/lists/reminders_data.h"
#include "uikit/uo_dwsort.h"

#include <QColor>

namespace {

// The list ends at 100 + 1220 = 1320, 20 units above the buttons, which end at 1340 + 88 = 1428
// and so stay inside the 1460 high frame.
const ReminderWindow::Layout kLayout{.title = QStringLiteral("预住过期提醒"),
                                     .caption = QStringLiteral("房间过期（到期）列表"),
                                     .size = {2811, 1576},
                                     .frame = {0, 0, 2743, 1460},
                                     .captionAt = {37, 40},
                                     .list = {32, 100, 2670, 1220},
                                     .buttonsX = 1467,
                                     .buttonsY = 1340};

} // namespace

w_search_awake::w_search_awake(QWidget *parent)
    : ReminderWindow(QString::fromLatin1(names::w_search_awake), kLayout, new uo_dwsort, reminders::dw_search_awake2(),
                     &reminders::buildOverdue, parent)
{
    // Room type, name and overdue count: black when due today, red when overdue.
    const QStringList coloured{QStringLiteral("客房信息表_规格名称"), QStringLiteral("客人信息表_姓名"),
                               QStringLiteral("compute_1")};
    dw::DataWindow *list = dw_1;
    // The function holds a plain pointer to the list it is installed on. It runs per cell, and an
    // empty result means that this column gets no colour of its own.
    dw_1->setCellForeground([list, coloured](int row, const QString &column) -> std::optional<QColor> {
        if (!coloured.contains(column))
            return std::nullopt;
        // Stays not yet due were removed by buildOverdue, so a value that is not above 0 means due
        // today.
        return list->store().itemLong(row, QStringLiteral("overdue")) > 0 ? QColor(Qt::red) : QColor(Qt::black);
    });
    // The heading "过期天数" sorts by the days overdue, not by their text ("10天" after "2天"),
    // in the direction the click chose.
    uo_dwsort *sorted = sortedList();
    connect(sorted, &dw::DataWindow::headerClicked, this, [sorted](const QString &column) {
        if (column != QStringLiteral("compute_1"))
            return;
        // Ascending when sortType() is "A", which puts 2 days before 10. The key is replaced
        // first, and sort() then reorders the rows by it.
        sorted->store().setSort(
            QVector<dw::SortKey>{{QStringLiteral("overdue"), sorted->sortType() == QStringLiteral("A")}});
        sorted->store().sort();
    });
}

uo_dwsort *w_search_awake::sortedList() const
{
    // Valid because the constructor passes a new uo_dwsort to the base class, which keeps it as a
    // plain dw::DataWindow pointer. Passing another list type there would break this cast.
    return static_cast<uo_dwsort *>(dw_1);
}
