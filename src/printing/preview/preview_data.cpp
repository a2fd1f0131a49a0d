#include "printing/preview/preview_data.h"

#include "platform/dw_control.h"
#include "platform/window_for_caller.h"
#include "printing/preview/names.h"

namespace print_preview {

void open(dw::DataWindow *shown)
{
    shown->acceptText();
    windows::openByNameFor(shown, QString::fromLatin1(names::w_print_preview), QVariant::fromValue<QObject *>(shown));
}

} // namespace print_preview
