#pragma once

#include "frontdesk/registration/registration_data.h"
#include "frontdesk/registration/registration_form.h"

#include <QDate>
#include <QString>
#include <optional>

// What the member registration adds to the shared form (registration_form.h): its two
// editions (Chinese and English) and what a member card fills in.
namespace member_registration {

const registration_form::Edition &edition(registration_form::Language language);

// What a member card fills in: the profile's name, sex and birth date over the account's, the
// account's points, the profile's document number, ethnic group and native place. A field
// with nothing here keeps what the form holds.
struct CardFill {
    std::optional<QString> name;
    std::optional<bool> male;
    std::optional<QDate> birth;
    std::optional<QString> points;
    std::optional<QString> documentNumber;
    std::optional<QString> ethnicGroup;
    std::optional<QString> nativePlace;
};
CardFill fillFromCard(const registration::Card &card);

} // namespace member_registration
