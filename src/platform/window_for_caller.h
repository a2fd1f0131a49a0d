#pragma once

#include <QString>
#include <QVariant>

class QWidget;
class SheetWindow;

namespace windows {

// Opens the named window of its own with `parm` (openByNameWithParm) from `caller`'s window, as
// the print preview opens: when that window is modal, the opened one is made its own, so that
// it takes input while the modal window stays open.
SheetWindow *openByNameFor(QWidget *caller, const QString &windowName, const QVariant &parm, bool *opened = nullptr);

} // namespace windows
