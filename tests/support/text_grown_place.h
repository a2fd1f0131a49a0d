#pragma once

#include "misplaced.h"
#include "platform/units.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>

// The size of the text a control writes, measured on this machine's fonts (a note's lines at
// its width); none for a control that writes none.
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
    else if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        return widest ? QSize(widest, list->fontMetrics().height()) : QSize(0, 0);
    } else if (const auto *note = qobject_cast<const QPlainTextEdit *>(control)) {
        if (note->toPlainText().isEmpty())
            return QSize(0, 0);
        return note->fontMetrics()
            .boundingRect(QRect(0, 0, note->width(), 0), Qt::TextWordWrap, note->toPlainText())
            .size();
    }
    if (text.isEmpty())
        return QSize(0, 0);
    return control->fontMetrics().boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, text).size();
}

using DesignPlaces = QList<std::pair<const char *, QRect>>;

// What of `places` (name and x, y, width, height in layout units) does not stand where it
// should on `window`. A control stands at its place, or, where this machine's fonts write its
// text larger than the place, larger about it by no more than its text measures. It may stand
// right of its place by no more than the controls left of it on its row grew, and lower only as
// far as a control above it grew over that place; nothing moves up or left.
inline QStringList offTheirPlaces(const QWidget *window, const DesignPlaces &places)
{
    struct Found {
        QString name;
        const QWidget *widget;
        QRect at, want;
    };
    QList<Found> found;
    QStringList off;
    for (const auto &[name, units] : places) {
        const QString control = QString::fromLatin1(name);
        const auto *widget = window->findChild<const QWidget *>(control);
        if (!widget) {
            off << control + QStringLiteral(" missing");
            continue;
        }
        found.append({control, widget, QRect(widget->mapTo(window, QPoint()), widget->size()),
                      units::rect(units.x(), units.y(), units.width(), units.height())});
    }
    const auto rowsMeet = [](const QRect &a, const QRect &b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); };
    const auto columnsMeet = [](const QRect &a, const QRect &b) { return a.left() <= b.right() && b.left() <= a.right(); };
    for (const Found &f : found) {
        if (f.at == f.want)
            continue;
        int rightward = 0;
        int downward = 0;
        for (const Found &other : found) {
            if (&other == &f)
                continue;
            if (other.want.left() < f.want.left() && rowsMeet(other.want, f.want))
                rightward += std::max(0, other.at.width() - other.want.width());
            // Pushed down only by a control above it that grew over its place.
            if (other.want.top() < f.want.top() && columnsMeet(other.want, f.want)
                && other.at.height() > other.want.height())
                downward = std::max(downward, other.at.bottom() + 1 - f.want.top());
        }
        const int dx = std::max(0, f.at.left() - f.want.left());
        const int dy = std::max(0, f.at.top() - f.want.top());
        const QRect moved = f.want.translated(std::min(dx, rightward), std::min(dy, downward));
        QSize text = writtenTextSize(f.widget);
        // A frame widens with what it holds.
        if (qobject_cast<const QGroupBox *>(f.widget)) {
            for (const Found &inside : found)
                if (&inside != &f && f.want.contains(inside.want))
                    text.rwidth() += std::max(0, inside.at.width() - inside.want.width());
        }
        const bool fits = f.at.left() <= moved.left() && f.at.right() >= moved.right() && f.at.top() <= moved.top()
            && f.at.bottom() >= moved.bottom() && f.at.width() - f.want.width() <= text.width()
            && f.at.height() - f.want.height() <= text.height();
        if (!fits)
            off << misplaced(f.name, f.at, f.want);
    }
    return off;
}

// How far the controls of `places` reach past their places on the right, in pixels: what a
// window widens by to hold them.
inline int widenedBy(const QWidget *window, const DesignPlaces &places)
{
    int most = 0;
    for (const auto &[name, units] : places) {
        if (const auto *widget = window->findChild<const QWidget *>(QString::fromLatin1(name))) {
            const int right = widget->mapTo(window, QPoint()).x() + widget->width();
            most = std::max(most, right - units::rect(units.x(), units.y(), units.width(), units.height()).right() - 1);
        }
    }
    return most;
}
