#pragma once

#include "platform/dw_preview.h"
#include "platform/money.h"
#include "platform/windows.h"
#include "printing/preview/names.h"
#include "scripted_files.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

// What the tests of the ledger's report windows share: amounts written short, date fields
// typed into, and the report's print preview and export as the operator gets them.
namespace ledger_reports {

inline std::optional<Money> yuan(const char *amount)
{
    return Money::parse(QLatin1String(amount));
}

// Replaces a date field's text as the operator types it, and leaves the field.
inline void enter(QWidget &w, const char *field, const QString &text)
{
    auto *em = driver::child<nvo_color_editmask>(w, QString::fromLatin1(field));
    em->selectAll();
    QTest::keyClick(em, Qt::Key_Backspace);
    driver::type(em, text);
    driver::leave(em);
}

// The rows and texts the print preview that 打印 (cb_4) opened works on; null when none opened.
inline const dw::DataStore *printed(QWidget &w)
{
    driver::click(w, QStringLiteral("cb_4"));
    QWidget *preview = windows::find(names::w_print_preview);
    return preview ? &driver::child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store() : nullptr;
}

// 导出 (cb_2) clicked twice: the first dialog cancelled, the second answered with a file.
struct Export {
    bool cancelWrote = true;  // a file stood there after the cancelled dialog
    QStringList titles;       // of the dialogs shown
    QStringList filters;
    QByteArray written;       // the file after the second dialog
};
inline Export exportTwice(QWidget &w)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xls"));
    ScriptedFiles files;
    files.answer(QString()).answer(path);
    Export e;
    driver::click(w, QStringLiteral("cb_2"));
    e.cancelWrote = QFile::exists(path);
    driver::click(w, QStringLiteral("cb_2"));
    e.titles = files.titles();
    e.filters = files.filters();
    QFile saved(path);
    if (saved.open(QIODevice::ReadOnly))
        e.written = saved.readAll();
    return e;
}

} // namespace ledger_reports
