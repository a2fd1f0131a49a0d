/*
 * Changes size and weight, and the face if given, on a copy of the control's own font and sets it
 * back, so other attributes such as italics stay.
 */
#include "uikit/type_size.h"

#include <QWidget>

namespace ui {

namespace {

void setType(QWidget *control, QFont font, int points, QFont::Weight weight)
{
    font.setPointSize(points);
    font.setWeight(weight);
    control->setFont(font);
}

} // namespace

void setTypeSize(QWidget *control, int points, QFont::Weight weight)
{
    setType(control, control->font(), points, weight);
}

void setTypeSize(std::initializer_list<QWidget *> controls, int points, QFont::Weight weight)
{
    // Each control starts from its own font, so faces may differ.
    for (QWidget *control : controls)
        setTypeSize(control, points, weight);
}

void setTypeSize(QWidget *control, const QString &face, int points, QFont::Weight weight)
{
    QFont font = control->font();
    font.setFamily(face);
    setType(control, font, points, weight);
}

} // namespace ui
