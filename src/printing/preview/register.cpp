#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "printing/preview/w_print_setup.h"

namespace printing_preview {

void registerWindows()
{
    windows::registerWindow(names::w_print_preview, [] { return new w_print_preview; });
    windows::registerResponseWindow(names::w_print_setup, [] { return new w_print_setup; });
}

} // namespace printing_preview
