/*
 * Writes a store's rows either as quoted, tab-separated text or as a real workbook, and wraps the
 * dialogs around that. The text export takes what the screen shows: visible columns, formatted,
 * plus detail computed fields. The workbook takes every column and keeps numbers and times as
 * typed cells. The text path runs in one call from dialog to failure message; for a workbook, the
 * name dialog, the save and the failure message are separate steps a caller combines.
 */
#include "platform/dw_export.h"

#include "platform/dw_format.h"
#include "platform/file_dialogs.h"
#include "platform/messagebox.h"
#include "platform/text.h"

#include <QDir>
#include <QSaveFile>
#include <xlsxwriter.h>

namespace dw {

bool saveAsText(const DataStore &store, const QString &path)
{
    const Definition &d = store.definition();
    QByteArray out;
    // Doubling the inner quotes keeps a value in one field: 5" becomes "5""". Tabs inside a value
    // are likewise covered by the outer quotes.
    auto quoted = [](QString value) {
        value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + value + QLatin1Char('"');
    };
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList values;
        for (const Column &column : d.columns()) {
            if (column.isVisible)
                values << quoted(displayText(column, store.item(row, column.name)));
        }
        for (const Computed &computed : d.computeds()) {
            // Only detail fields have a value per row; those of other bands are left out, as are
            // hidden fields and ones without an expression.
            if (computed.band == Band::Detail && computed.visible && computed.expression) {
                values << quoted(formatComputed(store.evaluate(computed.name, row), computed.format));
            }
        }
        out += text::toGbk(values.join(QLatin1Char('\t')));
        out += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    // commit() also returns false when the write before it failed, which is why that result is not
    // tested separately.
    return file.commit();
}

bool saveAsSpreadsheet(const DataStore &store, const QString &path)
{
    const QByteArray nativePath = QDir::toNativeSeparators(path).toLocal8Bit();
    // The workbook owns the sheet and formats created from it; workbook_close() frees them all, so
    // nothing may return between here and the end.
    lxw_workbook *workbook = workbook_new(nativePath.constData());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format *money = workbook_add_format(workbook);
    format_set_num_format(money, "0.00");
    lxw_format *when = workbook_add_format(workbook);
    format_set_num_format(when, "yyyy-mm-dd hh:mm:ss");

    const auto &columns = store.definition().columns();
    for (int c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns.at(c).headingText.toUtf8().constData(), bold);
        // Pixels become character widths at 7 pixels each, with a minimum of 8: 90 px gives about
        // 12.9, 40 px gives 8.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qMax(8.0, columns.at(c).widthPx / 7.0), nullptr);
    }
    for (int row = 1; row <= store.rowCount(); ++row) {
        // Store rows count from 1 and sheet rows from 0, so row 1 lands just below the heading
        // without an offset. Columns do need one: sheet column c is store column c + 1.
        const lxw_row_t r = lxw_row_t(row);
        for (int c = 0; c < columns.size(); ++c) {
            const Column &column = columns.at(c);
            const QVariant value = store.item(row, c + 1);
            // A null leaves its cell blank instead of writing 0 or an empty text.
            if (value.isNull())
                continue;
            const lxw_col_t col = lxw_col_t(c);
            // Coded values are written as their display text, even in a number column, so this
            // must come before the switch on type.
            if (!column.codes.isEmpty()) {
                worksheet_write_string(sheet, r, col, column.codes.display(value).toUtf8().constData(), nullptr);
                continue;
            }
            switch (column.type) {
            case Type::Long:
                worksheet_write_number(sheet, r, col, double(value.toLongLong()), nullptr);
                break;
            case Type::Decimal:
                // Cents are divided only here, for the cell: 1234 becomes 12.34.
                worksheet_write_number(sheet, r, col, double(Money::fromVariant(value).cents()) / 100.0, money);
                break;
            case Type::Real:
                worksheet_write_number(sheet, r, col, value.toDouble(), nullptr);
                break;
            case Type::DateTime:
            case Type::Date: {
                const QDateTime t = store.itemDateTime(row, column.name);
                lxw_datetime stamp = {t.date().year(), t.date().month(), t.date().day(),
                                      t.time().hour(), t.time().minute(), double(t.time().second())};
                worksheet_write_datetime(sheet, r, col, &stamp, when);
                break;
            }
            case Type::String:
                worksheet_write_string(sheet, r, col, value.toString().toUtf8().constData(), nullptr);
                break;
            }
        }
    }
    // The file is written at this point, so disk errors show up in this result and not in the
    // calls above.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// The result has three states: testing the optional itself tells whether a file was chosen, and
// the bool inside whether it was written.
std::optional<bool> saveAsTextChosen(const DataStore &store, QWidget *parent)
{
    QString path;
    if (files::getFileSaveName(QStringLiteral("请选择文件"), path, QStringLiteral("xls"),
                               QStringLiteral("EXCEL 文件 (*.xls),*.xls"), parent)
        != 1)
        return std::nullopt;
    return tellIfUnsaved(saveAsText(store, path), path);
}

std::optional<QString> spreadsheetNameChosen(QWidget *parent)
{
    QString path;
    if (files::getFileSaveName(QStringLiteral("另存为"), path, QStringLiteral("xlsx"),
                               QStringLiteral("Excel 文件 (*.xlsx),*.xlsx"), parent)
        != 1)
        return std::nullopt;
    return path;
}

// Passes `saved` through, so a caller can wrap it around the save and return the result directly.
bool tellIfUnsaved(bool saved, const QString &path)
{
    if (!saved)
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("文件保存失败！\n") + QDir::toNativeSeparators(path),
                        msg::Icon::StopSign);
    return saved;
}

} // namespace dw
