#pragma once

#include "shell/menu_rights.h"

#include <QList>
#include <QString>

class uo_qq_pb;

// The shortcut groups and buttons of the frame's outlook bar, chosen from the operator's rights.
// Group and button ids are the same in both languages ("前台处理", "前台处理-14"); only the
// captions follow the language.
namespace outlook {

// Folder of the built-in pictures; a picture name is this base + "\images\<name>.bmp".
inline const QString kImageBase = QStringLiteral("e:\\tavrinel");

struct Button {
    QString id;
    QString caption;
    QString picture;
};

struct Group {
    QString id;
    QString caption;
    QList<Button> buttons;
};

// The groups and buttons the marks allow, in the order they are added; Chinese captions when
// `chinese`, English ones otherwise.
QList<Group> contents(const menu_rights::Marks &marks, bool chinese);

// Whether the marks allow the button `btnid` (an unknown id is not allowed).
bool allows(const menu_rights::Marks &marks, const QString &btnid);

// Every button id of the bar, whatever the rights, in table order.
QStringList allButtonIds();

// Replaces the bar's groups with `groups`, then sets the slide speed and draws the bar.
void fill(uo_qq_pb *bar, const QList<Group> &groups);

} // namespace outlook
