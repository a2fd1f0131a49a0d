#pragma once

#include "platform/units.h"
#include "uikit/uo_comctl_datetime.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

// What a date picker of the designed size needs beyond its width to show its widest long date
// ("2026年12月28日") whole: the text against the line a shown picker of that size gives it, less
// the line's own margins.
inline int datesGrowth(int widthUnits, int heightUnits)
{
    QWidget holder;
    auto *picker = new uo_comctl_datetime(&holder);
    picker->setGeometry(units::rect(0, 0, widthUnits, heightUnits));
    holder.show();
    const QLineEdit *line = picker->findChild<QLineEdit *>();
    int widest = 0;
    for (int day = 10; day <= 31; ++day)
        widest = std::max(widest, line->fontMetrics().horizontalAdvance(QStringLiteral("2026年12月%1日").arg(day)));
    return std::max(0, widest + 4 - line->width());
}
