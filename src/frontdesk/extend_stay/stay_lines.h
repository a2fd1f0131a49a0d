#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QDateTime>
#include <QString>

namespace dw {
class DataStore;
}

// The guest's current stays as the extension windows list them (dw_khkrrz, English headings
// dw_khkrrz_e): 客房客人入住表 rows of the guest number a_krbh, columns in this order: 房间名称,
// 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, 预定价格, 入住说明,
// 记价方式, 序号; shown: room, beds in use, check-in time, planned days, discount, booked price,
// note and pricing ("按天" for "1", "按小时" for "2"). By 序号, so that the rows come in the
// order they were checked in.
namespace extend_stay {

const dw::Definition &dw_khkrrz();
const dw::Definition &dw_khkrrz_e();

// One stay as a line of the list holds it.
struct StayLine {
    qint64 id = 0;         // 序号
    QString room;          // 房间名称, trimmed
    int bedsUsed = 0;      // 床位使用数
    QString guest;         // 客人编号
    QString name;          // 姓名
    QString clerk;         // 入住处理服务员
    QDateTime checkIn;     // 入住时间
    int plannedDays = 0;   // 预住天数 (hours for a stay by the hour)
    int discount = 0;      // 折扣, shown only
    Money booked;          // 预定价格, the whole planned stay
    QString note;          // 入住说明, as stored
    QString pricing;       // 记价方式: "1" by the day, else by the hour
};

StayLine lineAt(const dw::DataStore &store, int row);

} // namespace extend_stay
