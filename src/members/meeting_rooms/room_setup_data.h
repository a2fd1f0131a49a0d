#pragma once

#include "platform/dw_definition.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Operation;
class Transaction;
namespace dw {
class DataStore;
}

// The meeting-room list of the set-up (jd_hysb). Bookings and rentals name their room by its
// name, so a room keeps its name and its row while it has an open rental or bookings, and its
// state while it has an open rental; names are required and unique (blanks around them ignored).
namespace room_setup {

// d_hyssz: every room, edited in place; saved to jd_hysb by u_id. The state is chosen among
// "空闲", "在用" and "停用"; "占用" comes only from a rental (a room holding it shows it).
dw::Definition d_hyssz();

inline const QString kNameRequired = QStringLiteral("会议室名称不能为空!");
// "会议室名称【X】重复!" for the first name typed twice (blanks around names ignored); empty
// when there is none.
QString duplicateNameRefusal(const QStringList &names);
// "会议室【X】有未结算的租用,不能改名或删除!"
QString rentedRefusal(const QString &room);
// "会议室【X】有预定,不能改名或删除!"
QString bookedRefusal(const QString &room);
// "会议室【X】有未结算的租用,不能改变状态!"
QString rentedStateRefusal(const QString &room);

// What holds a room to its name and state.
struct RoomUse {
    qint64 openRentals = 0;
    qint64 bookings = 0;
};

// The list's rules: what counts as stored is the list as last read or saved, with each room's
// use read then; the save reads the use again under lock.
class RoomRules {
public:
    // The rows now hold what jd_hysb holds (just read or saved).
    void rowsStored(Transaction &t, const dw::DataStore &list);
    // Why `row` must stay (shown under "提示"), or nothing.
    QString deleteRefusal(const dw::DataStore &list, int row) const;
    // What the rows as typed break (shown under "提示", nothing written), or nothing.
    QString saveRefusal(const dw::DataStore &list) const;
    // The save's first step: the rooms the list renames, deletes or sets to another state,
    // locked and judged on their use now. False fails the save.
    bool guard(Operation &op, const dw::DataStore &list) const;

private:
    struct Stored {
        QString name;
        QString state;
        RoomUse use;
    };
    struct Change {
        qint64 id = 0;
        bool nameGone = false;      // renamed or deleted
        bool stateChanged = false;
    };
    QList<Change> changes(const dw::DataStore &list) const;
    static QString refusal(const QString &room, const Change &change, const RoomUse &use);

    QHash<qint64, Stored> m_stored;
};

} // namespace room_setup
