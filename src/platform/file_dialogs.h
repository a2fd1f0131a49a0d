#pragma once

#include <QString>

class QWidget;

// The open and save file dialogs (Qt's own, in the program's language, whatever the desktop's
// dialogs speak), with the runtime's filter text ("description,*.ext" pairs
// separated by commas) and results (1 chosen, 0 cancelled, -1 failed). Tests install a chooser
// that answers without a dialog.
namespace files {

class Chooser {
public:
    virtual ~Chooser() = default;
    // Returns the chosen path, or an empty text for cancel.
    virtual QString choose(bool save, const QString &title, const QString &defaultExtension, const QString &qtFilter) = 0;
};
void setChooser(Chooser *chooser);

// `path` receives the full path of the chosen file; a name without an extension gets
// `defaultExtension`.
int getFileSaveName(const QString &title, QString &path, const QString &defaultExtension, const QString &filter,
                    QWidget *parent = nullptr);
int getFileOpenName(const QString &title, QString &path, const QString &defaultExtension, const QString &filter,
                    QWidget *parent = nullptr);

// The folder chooser's dialog: the chosen folder, or an empty text for cancel. Like the file
// dialogs, it is Qt's own dialog in the program's language.
QString chooseFolder(const QString &title, QWidget *parent = nullptr);

// "PowerSoft Report (*.PSR),*.PSR,All (*.*),*.*" -> "PowerSoft Report (*.PSR);;All (*.*)".
QString qtFilter(const QString &runtimeFilter);

} // namespace files
