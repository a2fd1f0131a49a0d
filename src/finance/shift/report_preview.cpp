/*
 * Opens the preview by name, handing over the report itself as a QObject pointer, then ties the
 * preview to a modal caller.
 */
#include "finance/shift/report_preview.h"

#include "platform/dw_control.h"
#include "platform/windows.h"
#include "printing/preview/names.h"

#include <QWindow>

void previewReport(dw::DataWindow *report)
{
    SheetWindow *preview =
        windows::openByNameWithParm(QString::fromLatin1(names::w_print_preview), QVariant::fromValue<QObject *>(report));
    QWidget *caller = report->window();
    // windowHandle() is null for a widget without a native window, so both are checked before use.
    if (!preview || !caller->isModal() || !caller->windowHandle() || !preview->windowHandle())
        return;
    preview->windowHandle()->setTransientParent(caller->windowHandle());
}
