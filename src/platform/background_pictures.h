#pragma once

#include <QString>

// The frame's background pictures: files of the folder "background" under the program folder,
// named by the per-PC setting mainbg (a plain file name).
namespace background_pictures {

QString folder();
// The full path of the picture `fileName` in that folder.
QString pathOf(const QString &fileName);

// A plain file name with a picture extension (jpg, jpeg, bmp or gif, any letter case): no
// folder separators, no "..", none of the characters Windows refuses in a name.
bool isPictureName(const QString &fileName);
// The chosen file lies in the folder already.
bool liesInFolder(const QString &path);
// Copies `source` into the folder as `fileName`, replacing a picture of that name (a link of
// that name is replaced, never written through). False when the name is not a picture name,
// the folder is missing or the copy fails.
bool copyIn(const QString &source, const QString &fileName);

} // namespace background_pictures
