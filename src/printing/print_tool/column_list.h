#pragma once

namespace dw {
class DataStore;
class Definition;
} // namespace dw

namespace print_tool {

class ReportCopy;

// The print tool's column list (`dw_1`): one row per printable column of the report, with its
// mark ("√" ticked, two blanks not), its heading text and its width and place at open.
const dw::Definition &d_printtool_columns();
inline constexpr char kTicked[] = "√";
inline constexpr char kUnticked[] = "  ";

// Lists the copy's printable objects: the columns and computed fields of the detail band that
// are shown, every one ticked, the one placed furthest right first. The heading is the text of
// the object's "_t" heading ("!" when it has none).
void fillColumnList(dw::DataStore &list, const ReportCopy &copy);
// Sets a row's mark (1 ticked, 0 not).
void mark(dw::DataStore &list, int row, bool ticked);
// Applies the list to the copy: a ticked object gets its width of open and its heading back, an
// unticked one is squeezed to no width and its heading hidden. Objects not listed are left alone.
void applyColumnList(const dw::DataStore &list, ReportCopy &copy);

} // namespace print_tool
