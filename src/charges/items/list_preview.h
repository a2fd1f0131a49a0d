#pragma once

namespace dw {
class DataWindow;
}

// Opens the print preview of a list, as it is shown (unsaved edits and sort included). From a
// modal window the preview is made that window's own, so that it takes input while the modal
// window stays open.
void previewList(dw::DataWindow *list);
