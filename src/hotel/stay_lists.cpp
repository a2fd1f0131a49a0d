/*
 * Defines the room lists that show the current stays of one guest number, each as a query with its
 * argument and its displayed columns. The Chinese and English lists come from one builder and
 * differ in name and headings only, while the third list has its own query and columns. Each
 * definition is built on the first call and shared by reference from then on.
 */
#include "hotel/stay_lists.h"

#include "platform/units.h"

namespace stay_lists {

namespace {

// The column names tie the display to the select list, so they stay Chinese in the English list
// too; only the headings are translated.
dw::Definition makeStayList(bool english)
{
    using dw::Column;
    auto heading = [english](const char *chinese, const char *inEnglish) {
        // The headings arrive as plain char literals, so the Chinese ones need decoding as UTF-8.
        return QString::fromUtf8(english ? inEnglish : chinese);
    };
    // The guest number's column is wider than the design's, for numbers of eleven characters.
    return dw::Definition(QString::fromLatin1(english ? "dw_kfkrrzb_bh_e" : "dw_kfkrrzb_bh"))
        .select(QStringLiteral("SELECT 客人编号, 房间名称, 床位使用数 FROM 客房客人入住表 WHERE 客人编号 = :a_krbh"),
                {QStringLiteral("a_krbh")})
        .column(Column(kGuestColumn).heading(heading("客人编号", "account no")).width(units::toPixelsX(460)))
        .column(Column(kRoomColumn).heading(heading("房间名称", "room name")).width(units::toPixelsX(340)))
        .column(Column(QStringLiteral("床位使用数"), dw::Type::Long)
                    .heading(heading("床位使用数", "beds"))
                    .width(units::toPixelsX(300)));
}

} // namespace

const dw::Definition &dw_kfkrrzb_bh()
{
    static const dw::Definition list = makeStayList(false);
    return list;
}

const dw::Definition &dw_kfkrrzb_bh_e()
{
    static const dw::Definition list = makeStayList(true);
    return list;
}

const dw::Definition &dw_kfkrrzb_bh2()
{
    using dw::Column;
    // The check-in time is selected and declared but hidden, so code using the list can read it
    // from a row without the operator seeing it.
    static const dw::Definition list =
        dw::Definition(QStringLiteral("dw_kfkrrzb_bh2"))
            .select(QStringLiteral("SELECT 房间名称, 床位使用数, 客人编号, 姓名, 入住时间 FROM 客房客人入住表 WHERE 客人编号 = :a_krbh"),
                    {QStringLiteral("a_krbh")})
            .column(Column(kRoomColumn).heading(QStringLiteral("房间名称")).width(units::toPixelsX(340)))
            .column(Column(QStringLiteral("床位使用数"), dw::Type::Long).heading(QStringLiteral("床位使用数")).width(units::toPixelsX(300)))
            .column(Column(kGuestColumn).heading(QStringLiteral("客人编号")).width(units::toPixelsX(460)))
            .column(Column(kNameColumn).heading(QStringLiteral("姓名")).width(units::toPixelsX(400)))
            .column(Column(kCheckInColumn, dw::Type::DateTime).hidden());
    return list;
}

} // namespace stay_lists
