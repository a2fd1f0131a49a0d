#pragma once

namespace dw {
class DataWindow;
}

// Opens the print preview of a report as it is shown. From a modal window the preview is made
// that window's own, so that it takes input while the modal window stays open.
void previewReport(dw::DataWindow *report);
