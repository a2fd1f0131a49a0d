#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

// Making the controls of a window: each carries its name (objectName), and its place when one
// is given (in pixels; units::rect converts the designs' layout units).
namespace ui {

template <typename T>
T *named(T *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

template <typename T>
T *make(QWidget *parent, const char *name, const QRect &geometry = {})
{
    T *control = named(new T(parent), name);
    if (!geometry.isNull())
        control->setGeometry(geometry);
    return control;
}

inline QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry = {})
{
    QLabel *control = make<QLabel>(parent, name, geometry);
    control->setText(text);
    return control;
}

} // namespace ui
