/*
 * Describes the list of a guest's undo copies: one SELECT with a named argument and three columns
 * whose widths are converted from layout units to pixels.
 */
#include "frontdesk/check_out_undo/d_tfhf.h"

#include "platform/units.h"

namespace check_out_undo {

const dw::Definition &d_tfhf()
{
    using dw::Column;
    // Built on the first call; later calls return the same object.
    static const dw::Definition list =
        dw::Definition(QStringLiteral("d_tfhf"))
            .select(QStringLiteral("SELECT 客人编号, 房间名称, 床位使用数 FROM 客房客人入住表备份 WHERE 客人编号 = :a_bh"),
                    {QStringLiteral("a_bh")})
            .column(Column(kGuestColumn).heading(kGuestColumn).width(units::toPixelsX(460)))
            .column(Column(kRoomColumn).heading(kRoomColumn).width(units::toPixelsX(340)))
            .column(Column(QStringLiteral("床位使用数"), dw::Type::Long)
                        .heading(QStringLiteral("床位使用数"))
                        .width(units::toPixelsX(300)));
    return list;
}

} // namespace check_out_undo
