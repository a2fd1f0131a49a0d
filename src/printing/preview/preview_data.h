#pragma once

namespace dw {
class DataWindow;
}

namespace print_preview {

// Opens the print preview of a list or report as it is shown (unsaved edits and sort included).
// From a modal window the preview is made that window's own, so that it takes input while the
// modal window stays open.
void open(dw::DataWindow *shown);

} // namespace print_preview
