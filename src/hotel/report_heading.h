#pragma once

#include "platform/report_span.h"

namespace reports {

// The heading of a report run now: hotel_name and hotel_area, the logged-in operator and the
// PC's clock.
Heading currentHeading();

} // namespace reports
