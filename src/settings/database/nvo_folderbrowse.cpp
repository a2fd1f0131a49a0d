/*
 * Asks for a folder through the installed chooser or, without one, the platform's dialog, and
 * brings both answers to one form.
 */
#include "settings/database/nvo_folderbrowse.h"

#include "platform/file_dialogs.h"

#include <QDir>

namespace {

nvo_folderbrowse::Chooser *&installedChooser()
{
    // A plain pointer, not owned: whoever installs a chooser keeps it alive while it is installed.
    static nvo_folderbrowse::Chooser *chooser = nullptr;
    return chooser;
}

} // namespace

void nvo_folderbrowse::setChooser(Chooser *chooser)
{
    installedChooser() = chooser;
}

QString nvo_folderbrowse::browseforfolder(QWidget *awi_parent, const QString &as_caption) const
{
    const QString chosen = installedChooser()
                               ? installedChooser()->chooseFolder(awi_parent, as_caption)
                               : files::chooseFolder(as_caption, awi_parent);
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
}
