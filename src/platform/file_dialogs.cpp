/*
 * Asks for a path, either through Qt's dialog or through an installed chooser, and turns the
 * runtime's filter text into Qt's form on the way. Opening and saving share choose(), which
 * differs by its save flag. chooseFolder() opens a dialog even when a chooser is installed.
 */
#include "platform/file_dialogs.h"

#include "platform/busy_cursor.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace files {
namespace {
// Not owned: a chooser must outlive its installation, and setChooser(nullptr) brings the dialogs
// back.
Chooser *installed = nullptr;

// Qt's own dialog, never the desktop's: it speaks the program's language (the Qt catalogue the
// start installs), where the desktop's speaks the desktop's.
void speakProgramLanguage(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
}

QString chosenFile(QFileDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

int choose(bool save, const QString &title, QString &path, const QString &defaultExtension, const QString &filter,
           QWidget *parent)
{
    const busy_cursor::OverModal arrow;
    QString chosen;
    if (installed) {
        chosen = installed->choose(save, title, defaultExtension, qtFilter(filter));
    } else {
        // The caller's path goes in as the place where the dialog starts.
        QFileDialog dialog(parent, title, path, qtFilter(filter));
        speakProgramLanguage(dialog);
        if (save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(defaultExtension);
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        chosen = chosenFile(dialog);
    }
    // On cancel the caller's path keeps its old value.
    if (chosen.isEmpty())
        return 0;
    // A chooser's answer has not passed through the dialog's default suffix, so it is added here:
    // "report" with "psr" becomes "report.psr", while "report.txt" stays as it is.
    if (save && QFileInfo(chosen).suffix().isEmpty() && !defaultExtension.isEmpty())
        chosen += QLatin1Char('.') + defaultExtension;
    path = chosen;
    return 1;
}
} // namespace

void setChooser(Chooser *chooser)
{
    installed = chooser;
}

int getFileSaveName(const QString &title, QString &path, const QString &defaultExtension, const QString &filter, QWidget *parent)
{
    return choose(true, title, path, defaultExtension, filter, parent);
}

int getFileOpenName(const QString &title, QString &path, const QString &defaultExtension, const QString &filter, QWidget *parent)
{
    return choose(false, title, path, defaultExtension, filter, parent);
}

QString chooseFolder(const QString &title, QWidget *parent)
{
    const busy_cursor::OverModal arrow;
    QFileDialog dialog(parent, title);
    speakProgramLanguage(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenFile(dialog);
}

QString qtFilter(const QString &runtimeFilter)
{
    const QStringList parts = runtimeFilter.split(QLatin1Char(','));
    QStringList filters;
    // Takes whole pairs only: a last description without a pattern is dropped, and an empty filter
    // gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QString pattern = parts.at(i + 1).trimmed();
        // Qt reads the patterns from the parentheses, so "Text,*.txt" becomes "Text (*.txt)"; a
        // description that already has a parenthesis is kept, and its pattern part is not used.
        filters << (description.contains(QLatin1Char('(')) ? description : description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace files
