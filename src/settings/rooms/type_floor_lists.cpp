/*
 * Refills two combo boxes with names read from the database while keeping the choice each one
 * showed.
 */
#include "settings/rooms/type_floor_lists.h"

#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "settings/rooms/rooms_data.h"

#include <QComboBox>

namespace rooms {
namespace {

bool fill(QComboBox *list, const NameList &names, const QString &failText)
{
    // Taken before clear(), which would lose it. With no current item nothing is restored, and for
    // a name no longer listed findText gives -1, again no selection.
    const QString shown = list->currentIndex() >= 0 ? list->currentText() : QString();
    list->clear();
    list->addItems(names.names);
    list->setCurrentIndex(shown.isEmpty() ? -1 : list->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (!names.complete)
        msg::messageBox(QStringLiteral("错误"), failText);
    return names.complete;
}

} // namespace

bool fillTypeAndFloorLists(QComboBox *types, QComboBox *floors)
{
    return fill(types, readTypeNames(db::sqlca()), kTypeListFailed)
           && fill(floors, readFloorNames(db::sqlca(), true), kFloorListFailed);
}

} // namespace rooms
