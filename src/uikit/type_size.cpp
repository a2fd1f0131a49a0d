#include "uikit/type_size.h"

#include <QWidget>

namespace ui {

void setTypeSize(QWidget *control, int points, QFont::Weight weight)
{
    QFont font = control->font();
    font.setPointSize(points);
    font.setWeight(weight);
    control->setFont(font);
}

void setTypeSize(std::initializer_list<QWidget *> controls, int points, QFont::Weight weight)
{
    for (QWidget *control : controls)
        setTypeSize(control, points, weight);
}

} // namespace ui
