#pragma once

#include <QFont>
#include <QString>

#include <initializer_list>

class QWidget;

// The one way a window gives a control the type size its design writes it in. Kit controls
// (uo_commandbutton, nvo_color_editmask, uo_picbutton and the rest) carry a default face and
// size of their own, which a size set on their window does not reach; this sets the size and
// weight on the control itself and keeps its face.
namespace ui {

void setTypeSize(QWidget *control, int points, QFont::Weight weight = QFont::Normal);
void setTypeSize(std::initializer_list<QWidget *> controls, int points, QFont::Weight weight = QFont::Normal);
// The same for a control whose design also gives it another face than its class's.
void setTypeSize(QWidget *control, const QString &face, int points, QFont::Weight weight = QFont::Normal);

} // namespace ui
