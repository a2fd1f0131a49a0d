// The current-row band of a DataWindow.
#pragma once

namespace dw {
class DataWindow;
}

// Marks the current row of `adw` with a band of the code's colour: 7 pale pink (RGB 255, 227,
// 231), 6 light blue (RGB 166, 202, 240); 0 removes the band. Other codes change nothing.
// Always returns true.
bool f_dwcolor(dw::DataWindow *adw, int ai_rfi_cd);
