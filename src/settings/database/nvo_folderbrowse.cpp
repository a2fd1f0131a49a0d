#include "settings/database/nvo_folderbrowse.h"

#include <QDir>
#include <QFileDialog>

namespace {

nvo_folderbrowse::Chooser *&installedChooser()
{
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
                               : QFileDialog::getExistingDirectory(awi_parent, as_caption, QString(), QFileDialog::ShowDirsOnly);
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
}
