#pragma once

#include "frontdesk/registration/document_scan.h"
#include "frontdesk/registration/registration_form.h"

#include <QVector>

// What the walk-in registration adds to the shared form (registration_form.h): its two
// editions and its document buttons.
namespace walkin_registration {

const registration_form::Edition &edition(registration_form::Language language);

// A document button and the scan it runs.
struct ScanButton {
    const char *name;
    registration::DocumentScan kind;
};
// The scan buttons of an edition, in the order of the button column.
const QVector<ScanButton> &scanButtons(registration_form::Language language);

} // namespace walkin_registration
