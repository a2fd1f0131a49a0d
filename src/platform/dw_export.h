#pragma once

#include "platform/dw_store.h"

#include <QString>
#include <optional>

class QWidget;

// Saving a DataWindow's shown rows to a file.
namespace dw {

// The plain-text export the report windows save under an ".xls" name: one line per shown row,
// the displayed text of each visible column (and each detail computed field) in double quotes
// (a quote inside doubled), separated by tabs, lines ended by CR LF, GBK text. An existing file
// is replaced. False when the file cannot be written.
bool saveAsText(const DataStore &store, const QString &path);

// The report windows' save: the operator names an ".xls" file ("请选择文件"), then saveAsText.
// None when he cancels; else whether the file was written (a failure is told, tellIfUnsaved).
std::optional<bool> saveAsTextChosen(const DataStore &store, QWidget *parent);

// A real spreadsheet (.xlsx): a heading line, then one line per shown row with every column,
// hidden ones too, numbers and times as such. False when the file cannot be written.
bool saveAsSpreadsheet(const DataStore &store, const QString &path);

// The platform's save dialog for an ".xlsx" file: the path chosen, none when the operator
// cancels.
std::optional<QString> spreadsheetNameChosen(QWidget *parent);

// After a save the operator asked for: when the file was not written he is told so, with the
// file's name ("文件保存失败！"). Returns `saved`.
bool tellIfUnsaved(bool saved, const QString &path);

} // namespace dw
