#include "uikit/list_foot.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

void setFootText(QAbstractScrollArea *list, QWidget *text)
{
    auto *foot = new QVBoxLayout(list);
    foot->addStretch();
    foot->addWidget(text);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The bar shows once it has a range to scroll; it is shown later, so its range tells.
    QScrollBar *bar = list->horizontalScrollBar();
    const QMargins margins = foot->contentsMargins();
    const auto clearBar = [list, foot, bar, margins] {
        const bool shown = list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
            || (list->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum());
        const int below = shown ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0;
        foot->setContentsMargins(margins.left(), margins.top(), margins.right(), margins.bottom() + below);
    };
    QObject::connect(bar, &QScrollBar::rangeChanged, list, clearBar);
    clearBar();
}

} // namespace ui
