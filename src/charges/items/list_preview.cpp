/*
 * Takes over the cell still being edited, opens the preview with the list as its parameter, and
 * ties it to the calling window when that one is modal.
 */
#include "charges/items/list_preview.h"

#include "platform/dw_control.h"
#include "platform/windows.h"
#include "printing/preview/names.h"

#include <QApplication>
#include <QWindow>

void previewList(dw::DataWindow *list)
{
    list->acceptText();
    SheetWindow *preview = windows::openByNameWithParm(names::w_print_preview, QVariant::fromValue<QObject *>(list));
    QWidget *caller = list->window();
    if (!preview || !caller->isModal() || !caller->windowHandle() || !preview->windowHandle())
        return;
    preview->windowHandle()->setTransientParent(caller->windowHandle());
}
