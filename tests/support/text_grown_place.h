#pragma once

#include "misplaced.h"
#include "platform/units.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QWidget>

// The size of the text a control writes, measured on this machine's fonts; empty for a control
// that writes none.
inline QSize writtenTextSize(const QWidget *control)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(control))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        text = button->text();
    else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        text = spin->text();
    else if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        text = edit->text();
    else if (const auto *list = qobject_cast<const QComboBox *>(control))
        text = list->currentText();
    if (text.isEmpty())
        return {};
    return control->fontMetrics().boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, text).size();
}

// Empty when the control named `name` stands at `units` (x, y, width, height in layout units)
// on `window`; else what is off. Where this machine's fonts write its text larger than that
// place, it may stand larger about it: it still covers the whole place, grows by no more than
// its text measures, and a label, which writes on all of itself, only in a direction its text
// does not fit.
inline QString offItsPlace(const QWidget *window, const char *name, const QRect &units)
{
    const QString control = QString::fromLatin1(name);
    const auto *widget = window->findChild<const QWidget *>(control);
    if (!widget)
        return control + QStringLiteral(" missing");
    const QRect at(widget->mapTo(window, QPoint()), widget->size());
    const QRect want = units::rect(units.x(), units.y(), units.width(), units.height());
    if (at == want)
        return {};
    const QSize text = writtenTextSize(widget);
    bool grown = at.contains(want) && at.width() - want.width() <= text.width()
        && at.height() - want.height() <= text.height();
    if (grown && qobject_cast<const QLabel *>(widget))
        grown = (at.width() == want.width() || text.width() > want.width())
            && (at.height() == want.height() || text.height() > want.height());
    return grown ? QString() : misplaced(control, at, want);
}
