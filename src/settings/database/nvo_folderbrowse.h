#pragma once

#include <QString>

class QWidget;

// The folder chooser: a modal dialog over `awi_parent` that admits file-system folders only.
// Tests install a chooser that answers without a dialog.
class nvo_folderbrowse {
public:
    class Chooser {
    public:
        virtual ~Chooser() = default;
        // The chosen folder's full path, or an empty text for cancel.
        virtual QString chooseFolder(QWidget *parent, const QString &caption) = 0;
    };
    // nullptr restores the dialog.
    static void setChooser(Chooser *chooser);

    // The chosen folder's full path (native separators), or "" when nothing was chosen.
    QString browseforfolder(QWidget *awi_parent, const QString &as_caption) const;
};
