#pragma once

#include "frontdesk/registration/document_scan.h"
#include "frontdesk/registration/registration_form.h"

#include <QVector>

// What the walk-in registration adds to the shared form (registration_form.h): its two
// editions, its document buttons, and how the earlier-guest list under the name field moves.
namespace walkin_registration {

const registration_form::Edition &edition(registration_form::Language language);

// A document button and the scan it runs.
struct ScanButton {
    const char *name;
    registration::DocumentScan kind;
};
// The scan buttons of an edition, in the order of the button column.
const QVector<ScanButton> &scanButtons(registration_form::Language language);

// The row highlighted after an arrow key in a list of `rows` rows whose row `current` is
// highlighted (0: none): Down moves one row down and Up one row up, neither past the ends.
int rowAfterArrow(int current, int rows, bool down);

} // namespace walkin_registration
