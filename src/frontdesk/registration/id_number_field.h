#pragma once

class QWidget;

// The ID-number check of the registration windows (member registration in both languages,
// walk-in and group registration), on the fields they all name alike:
//   ddlb_3  document type (QComboBox)         sle_7  document number (QLineEdit)
//   sle_6   native place (QLineEdit)          sle_3  address (QLineEdit)
//   em_2    birth date (nvo_color_editmask, date mask "yyyy年mm月dd日")
//   rb_1    男, rb_2 女 (QRadioButton)
// The rules are id_number::check (hotel/id_number.h), and what the save refuses is
// id_number::refusalOnSave; this fills the fields and reports.
namespace id_number_field {

// Whether the check also fills 从何处 (sle_4, a QLineEdit) as it fills the native place: emptied
// at the start, the region's full name, emptied again on a wrong check character.
enum class Origin { Untouched, FromRegion };

// Runs the check on the window's fields as they stand: clears the native place (and 从何处 with
// Origin::FromRegion); for a 身份证 number fills native place and address from the region, the
// birth date and the sex, turns a 15-character number into its 18-character form (a wrong check
// character leaves the birth date as it was before the check), and on a refusal shows the message and puts the focus back on sle_7 with its whole text selected. The
// region's full name (代码全名 of 行政代码表) is read through sqlca; no row, or a failed read,
// fills nothing.
void runCheck(QWidget *window, Origin origin = Origin::Untouched);

// Runs the check whenever the operator has changed sle_7 and presses Enter or leaves it. Text
// the program puts into the field does not start it.
void connectCheck(QWidget *window, Origin origin = Origin::Untouched);

} // namespace id_number_field
