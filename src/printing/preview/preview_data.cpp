#include "printing/preview/preview_data.h"

#include "platform/dw_control.h"
#include "platform/windows.h"
#include "printing/preview/names.h"

#include <QWindow>

namespace print_preview {

void open(dw::DataWindow *shown)
{
    shown->acceptText();
    SheetWindow *preview = windows::openByNameWithParm(names::w_print_preview, QVariant::fromValue<QObject *>(shown));
    QWidget *caller = shown->window();
    if (!preview || !caller->isModal() || !caller->windowHandle() || !preview->windowHandle())
        return;
    preview->windowHandle()->setTransientParent(caller->windowHandle());
}

} // namespace print_preview
